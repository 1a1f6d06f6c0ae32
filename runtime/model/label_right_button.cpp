// The right button: it finishes a chain of points, ends the picking of a modify tool, inserts
// a vertex into the selected chain under the pointer, or repeats the last drawing action.

#include "runtime/core/item_kinds.h"
#include "runtime/editing/act.h"
#include "runtime/editing/action_table.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_props.h"

namespace qdx {

namespace {

bool TakesInsertedVertex(const TQDXBaseItem* aItem) {
    return HasKindTrait(aItem->ItemType(), TQDXKindTrait::ktGrowsPoints);
}

} // namespace

void TQDXBaseLabel::RightButton(int64_t bx, int64_t by, int64_t gap, TShiftState Shift) {
    (void)Shift;
    const TQDXEdAction action = TAct::fCurAction;
    const TQDXEdState state = TAct::fCurState;
    const auto pickGap = static_cast<int32_t>(gap);
    if (IsChainAction(action)) {
        if (state == TQDXEdState::edPickNext)
            CreateActionItem(false);
        else
            LastAction();
    } else if (action == TQDXEdAction::eaTrim || action == TQDXEdAction::eaExtend) {
        if (state == TQDXEdState::edPickRef || state == TQDXEdState::edTrim ||
            state == TQDXEdState::edExtend) {
            fInfo = TAct::Reset();
            ClearSelection(true);
        } else if (state == TQDXEdState::edPickNextRef) {
            fInfo = TAct::NextStep(true);
        }
    } else {
        TQDXBaseItem* item = fSelection.size() == 1 ? fSelection.front() : nullptr;
        if (item != nullptr && TakesInsertedVertex(item) && item->Pick(bx, by, pickGap, false)) {
            // The kind inserts the vertex; the undo step and the bounds are the caller's.
            TQDXElePosCmd::AddCommand(item);
            item->InsertPoint(bx, by, pickGap);
            item->UpdateBounds();
            item->StateUpdate();
            TAct::ResetPos();
            FillSelPoints();
            ChangeValue(TQDChange::chPropItem);
        } else {
            LastAction();
        }
    }
    ChangeValue(TQDChange::chCursor);
    FireInfoEvent(true);
}

} // namespace qdx
