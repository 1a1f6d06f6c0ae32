// The label's undo and redo stacks.

#include "runtime/editing/act.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/undo.h"
#include "runtime/model/undo_group.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <utility>
#include <vector>

namespace qdx {

void TQDXBaseLabel::PushCommand(std::unique_ptr<TQDXCmd> aCommand) {
    // Within an edit of whole items the records it keeps are its step: a setter's own command
    // would make a second one. Items made or deleted meanwhile keep theirs.
    const TQDXCmdKind kind = aCommand->Kind();
    if (fItemEdit.depth > 0 && !fUndoing && !fRedoing && kind != TQDXCmdKind::ckCreate &&
        kind != TQDXCmdKind::ckDelete)
        return;
    // A new edit starts a new history branch: the redo stack would replay commands on items
    // and values that this edit has changed or removed.
    if (!fUndoing && !fRedoing) {
        KeepCellRedo();
        fRedo.clear();
    }
    if (fJoinedKeys != nullptr && !fUndoing && !fRedoing) fJoinedKeys->Add(*aCommand);
    // The edit's records join what it made or deleted.
    if (fItemEdit.depth > 0 && !fUndoing && !fRedoing && !fItemEdit.step)
        fItemEdit.step = aCommand->UndRedID();
    (fUndoing ? fRedo : fUndo).push_back(std::move(aCommand));
    // What is recorded changes the document, though a setter may report nothing (a dialog's
    // reordering of runs): it is unsaved, the previews learn of it, and what its item draws is
    // measured again when next asked for.
    TQDXBaseItem* receiver = (fUndoing ? fRedo : fUndo).back()->Receiver();
    if (receiver != nullptr) fBoundsIndex.Recorded(*receiver);
    AddState(TQDXLabelState::lsModified);
    FireUndoRedo();
}

void TQDXBaseLabel::FireUndoRedo() {
    if (OnUndoRedoEvent) OnUndoRedoEvent(this, fUndo.empty(), fRedo.empty());
}

namespace {

// Colour, point and whole-item commands change the geometry at once and need fresh bounds and
// grips.
bool MovesGeometry(TQDXCmdKind aKind) {
    return aKind == TQDXCmdKind::ckColor || aKind == TQDXCmdKind::ckPos ||
           aKind == TQDXCmdKind::ckBasePos || aKind == TQDXCmdKind::ckLinkPos ||
           aKind == TQDXCmdKind::ckItem;
}

} // namespace

void TQDXBaseLabel::SealUndo() {
    for (auto* stack : {&fUndo, &fRedo})
        if (!stack->empty()) stack->back()->Seal();
}

TQDXBaseLabel::TUndoGroup::TUndoGroup(TQDXBaseLabel& aLabel)
    : fLabel(aLabel), fWasOn(aLabel.fIncUnReID), fDepth(aLabel.fUndo.size()) {
    fLabel.fIncUnReID = false;
}

TQDXBaseLabel::TUndoGroup::~TUndoGroup() {
    fLabel.fIncUnReID = fWasOn;
    // Outside a batch the next command starts a new group; inside one the batch closes it.
    if (fWasOn && !fLabel.fUndoing && !fLabel.fRedoing && fLabel.fUndo.size() != fDepth)
        ++fLabel.fUnReID;
}

void TQDXBaseLabel::DiscardMade(TQDXBaseItem* aItem) {
    std::erase_if(fUndo, [aItem](const auto& aCommand) { return aCommand->Receiver() == aItem; });
    std::erase(fSelection, aItem);
    RemoveElementFromIntersections(aItem->InID());
    FreeItem(aItem);
    std::erase_if(fLinks, [this](TQDXBaseItem* aLink) { return !HasItem(aLink); });
    FireUndoRedo();
}

void TQDXBaseLabel::Undo() {
    ReplayGroup(fUndo, true);
}

void TQDXBaseLabel::Redo() {
    ReplayGroup(fRedo, false);
}

// Replays the newest group of a stack: the top command and those below it with its group number.
void TQDXBaseLabel::ReplayGroup(std::vector<std::unique_ptr<TQDXCmd>>& aStack, bool aUndo) {
    // An item still in making is made now; one left blank goes, and its going is what this
    // undo takes back.
    if (fMade.item != nullptr && EndMaking() && aUndo) return;
    // An existing item its editing emptied goes with the step that emptied it, which an undo
    // then takes back; one waiting to be redone may fill it again.
    if (fEdited != nullptr && fEdited->Blank() && (aUndo || aStack.empty())) EndEditing();
    if (aStack.empty()) return;
    // A cell open over the replay would put its typed value back when it is left: its edit ends
    // here (a step it left unchanged goes), and the inspector drops the cell when it shows the
    // values the replay leaves.
    if (fCellEdit) {
        EndCellEdit();
        if (aStack.empty()) {
            ChangeValue(TQDChange::chPropItem);
            return;
        }
    }
    // A group of commands on items changes only those items, which the index notes; a command
    // of the label's own (a quarter turn) may change anything.
    const int32_t group = aStack.back()->UndRedID();
    bool ofItems = true;
    for (auto it = aStack.rbegin(); it != aStack.rend(); ++it) {
        if (it != aStack.rbegin() && (*it)->UndRedID() != group) break;
        ofItems = ofItems && (*it)->Receiver() != nullptr;
    }
    const QScopedValueRollback noted(fNotedSteps, fNotedSteps + (ofItems ? 1 : 0));
    bool refill = false;
    // By number: a later command of the group may free the item.
    std::vector<int32_t> moved;
    bool first = true;
    while (!aStack.empty() && (first || aStack.back()->UndRedID() == fUnReRef)) {
        std::unique_ptr<TQDXCmd> command = std::move(aStack.back());
        aStack.pop_back();
        if (first) fUnReRef = command->UndRedID();
        first = false;
        if (aUndo)
            command->Undo();
        else
            command->Redo();
        // A value put back need not be reported: what its item draws is asked again. Making
        // and deleting change the item list, which the index takes anew.
        const TQDXCmdKind kind = command->Kind();
        if (kind != TQDXCmdKind::ckCreate && kind != TQDXCmdKind::ckDelete &&
            command->Receiver() != nullptr)
            ItemChanged(*command->Receiver());
        if (MovesGeometry(command->Kind()) && command->Receiver() != nullptr) {
            command->Receiver()->UpdateBounds();
            if (kind == TQDXCmdKind::ckBasePos || kind == TQDXCmdKind::ckLinkPos)
                moved.push_back(command->Receiver()->InID());
            refill = true;
        }
    }
    // A link routes itself from its ends, which the commands may have moved, turned or brought
    // back: no command holds the route. Points are put back as they were stored, past the setters,
    // so what their item lays out from its geometry (a shape's text) is laid out again, as the
    // move did and a load does. In drawing order, found without reading every item.
    fBoundsIndex.Refresh(fItems);
    std::vector<std::pair<size_t, TQDXBaseItem*>> laid;
    for (TQDXBaseItem* link : fBoundsIndex.Connectors())
        laid.emplace_back(fBoundsIndex.Place(*link), link);
    for (const int32_t id : moved)
        if (TQDXBaseItem* item = ItemByInID(id)) laid.emplace_back(fBoundsIndex.Place(*item), item);
    std::sort(laid.begin(), laid.end());
    laid.erase(std::unique(laid.begin(), laid.end()), laid.end());
    for (const auto& [place, item] : laid)
        item->CalcValues(2);
    // What the replay recorded on the other stack is one step, closed like any other.
    SealUndo();
    if (refill) FillSelPoints();
    Refresh();
    // The snap to crossings sees the items as the replay left them.
    CheckEditCrossings();
    // The inspector shows the selection's values as the replay left them.
    if (!fSelection.empty()) ChangeValue(TQDChange::chPropItem);
    // The editor's copy of a text edited in place, which leaving the editing writes back, takes
    // what the replay left; with the text gone from the selection the editing ends.
    if (TAct::fCurAction == TQDXEdAction::eaEdText) {
        if (GetTextObject() != nullptr) {
            ChangeValue(TQDChange::chChText);
        } else {
            fInfo = TAct::Reset();
            ChangeValue(TQDChange::chClearSelect);
            FireInfoEvent(true);
        }
    }
    FireUndoRedo();
}

} // namespace qdx
