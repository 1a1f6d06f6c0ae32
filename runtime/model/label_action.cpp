// The label's wrappers around the drawing-action state: each keeps the texts the change
// returns and tells the views and the host.

#include "runtime/core/item_kinds.h"
#include "runtime/editing/act.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"

namespace qdx {

TQDXEdAction TQDXBaseLabel::GetAction() const {
    return TAct::fCurAction;
}

TQDXEdState TQDXBaseLabel::GetState() const {
    return TAct::fCurState;
}

void TQDXBaseLabel::SetAction(TQDXEdAction Value) {
    if (Value != TQDXEdAction::eaMove && Value != TQDXEdAction::eaMoveText) ResetMultiDragPreview();
    // Another tool ends the in-place editing.
    if (Value != TQDXEdAction::eaEdText && Value != TQDXEdAction::eaMoveText) EndInPlace();
    if (Value == TQDXEdAction::eaEdText) {
        // Only a text or a rich text can be edited in place.
        const TQDXBaseItem* first = GetSelectionCount() > 0 ? GetSelection(1) : nullptr;
        const bool editable =
            first != nullptr && HasKindTrait(first->ItemType(), TQDXKindTrait::ktTextEdit);
        if (!editable) {
            fInfo = TAct::Reset();
            FireInfoEvent(true);
            return;
        }
    }
    if (Value == TQDXEdAction::eaSymbol) {
        if (TAct::fCurAction != Value) {
            fInfo = TAct::SetCurAction(Value);
            FireInfoEvent(true);
        }
        // The editor asks for the library symbol to place, every time.
        ChangeValue(TQDChange::chSelSymbol);
        return;
    }
    if (Value != TAct::fCurAction) {
        fInfo = TAct::SetCurAction(Value);
        ChangeValue(TQDChange::chCursor);
        FireInfoEvent(true);
    }
}

void TQDXBaseLabel::LastAction() {
    fInfo = TAct::SetLastAction();
    ClearSelection(true);
    if (TAct::fCurAction == TQDXEdAction::eaSymbol && CurrentLibSym() == nullptr)
        ChangeValue(TQDChange::chSelSymbol);
}

void TQDXBaseLabel::ResetAction() {
    fInfo = TAct::Reset();
    const bool selected = !fSelection.empty();
    ClearSelection(false);
    ChangeValue(TQDChange::chSelCur);
    // The editors learn of the cleared selection from chSelCur; the inspectors, which show it,
    // are told apart.
    if (selected) {
        NoteInspected();
        SendTo(TQDChange::chSelect, TQDDestUpdate::duInspector);
    }
    FireInfoEvent(true);
}

void TQDXBaseLabel::FlowAction(TQDXFlowType aType) {
    TAct::fCurFlowType = aType;
    SetAction(TQDXEdAction::eaFlow);
}

void TQDXBaseLabel::LinkAction(TQDLinkType aType) {
    TAct::fCurLinkType = aType;
    SetAction(aType == TQDLinkType::ltPolyline ? TQDXEdAction::eaPolyLink : TQDXEdAction::eaLink);
}

void TQDXBaseLabel::FireInfoEvent(bool aCheckEditors) {
    const TQDXMoveType move = TAct::fMoveType;
    if (TAct::fCurAction == TQDXEdAction::eaMove &&
        (move == TQDXMoveType::mtBezier || move == TQDXMoveType::mtBezierCtrl ||
         move == TQDXMoveType::mtPolyPoint))
        ChangeValue(TQDChange::chInspectPoint);
    if ((!aCheckEditors || fConEditors) && OnInfoMsg) OnInfoMsg(this, fInfo.aAction, fInfo.sState);
}

void TQDXBaseLabel::PaintEditor() {
    fUpdate = true;
    ChangeValue(TQDChange::chPaint);
}

} // namespace qdx
