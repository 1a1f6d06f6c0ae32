// An operation over the selection whose undo would change nothing leaves no undo step.

#include "runtime/model/change_step.h"

#include "runtime/model/undo.h"

#include <algorithm>
#include <utility>

namespace qdx {

TQDXBaseLabel::TChangeStep::TChangeStep(TQDXBaseLabel& aLabel)
    : fLabel(aLabel), fStart(aLabel.fUndo.size()), fFrom(fStart), fWasModified(aLabel.Modified()),
      fRedo(std::exchange(aLabel.fRedo, {})) {}

TQDXBaseLabel::TChangeStep::~TChangeStep() {
    Close();
}

void TQDXBaseLabel::TChangeStep::Joins(int32_t aStep) {
    const auto& undo = fLabel.fUndo;
    while (fFrom > 0 && undo[fFrom - 1]->UndRedID() == aStep)
        --fFrom;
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
    fChanged = !undoesNothing || fFrom < fStart;
    if (undoesNothing) undo.erase(from, undo.end());
    if (!fChanged && !fWasModified) fLabel.RemoveState(TQDXLabelState::lsModified);
    // A step recorded starts a new branch of the history; without one the old branch stays.
    if (undo.size() > fStart) return fChanged;
    const bool redoBack = !fRedo.empty();
    fLabel.fRedo = std::move(fRedo);
    if (undoesNothing || redoBack) fLabel.FireUndoRedo();
    return fChanged;
}

} // namespace qdx
