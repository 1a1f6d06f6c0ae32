// The label's undo and redo stacks.

#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/undo.h"

namespace qdx {

void TQDXBaseLabel::PushCommand(std::unique_ptr<TQDXCmd> aCommand) {
    // A new edit starts a new history branch: the redo stack would replay commands on items
    // and values that this edit has changed or removed.
    if (!fUndoing && !fRedoing) fRedo.clear();
    (fUndoing ? fRedo : fUndo).push_back(std::move(aCommand));
    FireUndoRedo();
}

void TQDXBaseLabel::FireUndoRedo() {
    if (OnUndoRedoEvent) OnUndoRedoEvent(this, fUndo.empty(), fRedo.empty());
}

namespace {

// Colour and point commands change the geometry at once and need fresh bounds and grips.
bool MovesGeometry(int32_t aKind) {
    return aKind == 1 || aKind == 7 || aKind == 8 || aKind == 9;
}

} // namespace

void TQDXBaseLabel::Undo() {
    if (fUndo.empty()) return;
    bool refill = false;
    bool first = true;
    while (!fUndo.empty() && (first || fUndo.back()->UndRedID() == fUnReRef)) {
        std::unique_ptr<TQDXCmd> command = std::move(fUndo.back());
        fUndo.pop_back();
        if (first) fUnReRef = command->UndRedID();
        first = false;
        command->Undo();
        if (MovesGeometry(command->Kind()) && command->Receiver() != nullptr) {
            command->Receiver()->UpdateBounds();
            refill = true;
        }
    }
    if (refill) FillSelPoints();
    Refresh();
    FireUndoRedo();
}

void TQDXBaseLabel::Redo() {
    if (fRedo.empty()) return;
    bool refill = false;
    bool first = true;
    while (!fRedo.empty() && (first || fRedo.back()->UndRedID() == fUnReRef)) {
        std::unique_ptr<TQDXCmd> command = std::move(fRedo.back());
        fRedo.pop_back();
        if (first) fUnReRef = command->UndRedID();
        first = false;
        command->Redo();
        if (MovesGeometry(command->Kind()) && command->Receiver() != nullptr) {
            command->Receiver()->UpdateBounds();
            refill = true;
        }
    }
    if (refill) FillSelPoints();
    Refresh();
    FireUndoRedo();
}

} // namespace qdx
