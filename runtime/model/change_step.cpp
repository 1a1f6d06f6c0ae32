// An operation over the selection whose undo would change nothing leaves no undo step.

#include "runtime/model/change_step.h"

#include "runtime/model/undo.h"

#include <algorithm>
#include <utility>

namespace qdx {

// A replay records on the other stack, and an edit of whole items keeps records instead of
// commands: neither has a step of its own to judge.
TQDXBaseLabel::TChangeStep::TChangeStep(TQDXBaseLabel& aLabel)
    : fLabel(aLabel), fStart(aLabel.fUndo.size()), fFrom(fStart), fWasModified(aLabel.Modified()),
      fMarks(aLabel.fModifiedMarks),
      fInert(aLabel.fUndoing || aLabel.fRedoing || aLabel.fItemEdit.depth > 0), fClosed(fInert) {
    if (!fInert) fRedo = std::exchange(aLabel.fRedo, {});
}

TQDXBaseLabel::TChangeStep::~TChangeStep() {
    if (fInert) return;
    Close();
    KeepStepBefore();
}

void TQDXBaseLabel::TChangeStep::Joins(int32_t aStep) {
    if (fInert) return;
    const auto& undo = fLabel.fUndo;
    while (fFrom > 0 && undo[fFrom - 1]->UndRedID() == aStep)
        --fFrom;
    // What the step was made over holds when nothing has marked the document since it closed.
    auto& before = fLabel.fStepBefore;
    if (before && before->step == aStep && before->marks == fMarks) fJoined = std::move(before);
    before.reset();
}

bool TQDXBaseLabel::TChangeStep::Close() {
    if (fClosed) return fChanged;
    fClosed = true;
    auto& undo = fLabel.fUndo;
    const auto from = undo.begin() + static_cast<std::ptrdiff_t>(fFrom);
    const bool undoesNothing =
        undo.size() > fFrom &&
        std::all_of(from, undo.end(), [](const auto& aCommand) { return aCommand->Holds(); });
    // Moves that joined a step and came back have moved what the step had moved.
    const bool joined = fFrom < fStart;
    fChanged = !undoesNothing || joined;
    if (undoesNothing) undo.erase(from, undo.end());
    if (undoesNothing && joined && fJoined) {
        // The document is back to what it was before the step it took back.
        if (!fJoined->modified) fLabel.RemoveState(TQDXLabelState::lsModified);
        fRedo = std::move(fJoined->redo);
        fJoined.reset();
    } else if (!fChanged && !fWasModified) {
        fLabel.RemoveState(TQDXLabelState::lsModified);
    }
    // A step recorded starts a new branch of the history; without one the old branch stays.
    if (undo.size() > fStart) return fChanged;
    const bool redoBack = !fRedo.empty();
    fLabel.fRedo = std::move(fRedo);
    if (undoesNothing || redoBack) fLabel.FireUndoRedo();
    return fChanged;
}

void TQDXBaseLabel::TChangeStep::KeepStepBefore() {
    auto& undo = fLabel.fUndo;
    auto& before = fLabel.fStepBefore;
    // Without a step of its own the operation leaves what is kept of the step below.
    if (undo.size() <= fFrom) return;
    before.reset();
    if (fJoined) {
        before = std::move(fJoined);
    } else if (fFrom == fStart) {
        before = TStepBefore{};
        before->modified = fWasModified;
        before->redo = std::move(fRedo);
    } else {
        return;
    }
    before->step = undo.back()->UndRedID();
    before->marks = fLabel.fModifiedMarks;
}

} // namespace qdx
