// The snap search under the pointer and the reference picks of the modify tools.

#include "runtime/core/item_kinds.h"
#include "runtime/editing/act.h"
#include "runtime/model/base_item.h"
#include "runtime/model/item_pickable.h"
#include "runtime/model/label.h"
#include "runtime/model/selected_ids.h"

#include <cstdlib>

namespace qdx {

namespace {

// Trim and extend are set apart because SearchRef offers them the selected items first, as things
// to cut.
bool Cutting(TQDXEdAction aAction) {
    return aAction == TQDXEdAction::eaTrim || aAction == TQDXEdAction::eaExtend;
}

// Whether the current tool takes the item as a reference or as the item to change.
bool ToolTakes(const TQDXBaseItem& aItem, TQDXEdAction aAction) {
    switch (ItemKind(aItem.ItemType()).refPick) {
    case TQDXRefPick::rkCut:
    case TQDXRefPick::rkMeasure:
        return true;
    // Kinds marked rkOffset answer to eaEquidist alone; rkCut and rkMeasure kinds pass whatever
    // the action is.
    case TQDXRefPick::rkOffset:
        return aAction == TQDXEdAction::eaEquidist;
    case TQDXRefPick::rkNone:
        break;
    }
    return false;
}

// An angle dimension may measure two segments of one chain: picking it again keeps it.
bool KeptForAngle(const TQDXBaseItem& aItem, TQDXEdAction aAction) {
    const TQDXOutline outline = ItemKind(aItem.ItemType()).outline;
    return aAction == TQDXEdAction::eaDimAng &&
           (outline == TQDXOutline::olOpenChain || outline == TQDXOutline::olClosedChain);
}

} // namespace

// Crossings come from the cached list, other snaps from asking each item in turn. Both walks run
// from the end and stop at the first hit, so the answer is the last match in the list, not the
// nearest one.
bool TQDXBaseLabel::SearchPoint(int64_t ax, int64_t ay, int32_t gap, TQDXSnap aSnap, TQDXRef& aRef,
                                bool aExcludeSelected) {
    if (aSnap == TQDXSnap::snCross) {
        const TSelectedIDs selected(fSelection);
        bool found = false;
        Intersections().Read([&](const std::vector<TIntSecPoint>& aPoints) {
            for (auto it = aPoints.rbegin(); it != aPoints.rend(); ++it) {
                if (aExcludeSelected &&
                    (selected.Contains(it->fID1) || selected.Contains(it->fID2)))
                    continue;
                const int64_t x = it->fPoint.bX();
                const int64_t y = it->fPoint.bY();
                // The reach is a square with its edge included: with ax = 100 and gap = 5, x = 105
                // is taken and 106 is not.
                if (std::llabs(ax - x) > gap || std::llabs(ay - y) > gap) continue;
                aRef.bX = x;
                aRef.bY = y;
                found = true;
                // This leaves only the lambda, so found carries the result out to SearchPoint.
                return;
            }
        });
        if (found) aRef.FindRef(TQDRefType::rtyRect);
        return found;
    }
    // fItems is in drawing order, so going backwards lets the topmost item answer first.
    for (auto it = fItems.rbegin(); it != fItems.rend(); ++it) {
        TQDXBaseItem& item = **it;
        if (aExcludeSelected && item.State() != TQDXItemState::isNormal) continue;
        if (!IsPickable(item)) continue;
        if (item.CheckPoint(ax, ay, gap, aSnap, aRef)) return true;
    }
    return false;
}

// With aApply the picked item goes to UpdateCurAction, and a refusal moves the search on to the
// item below. Without it the pick toggles the item as a reference. False means that nothing was
// taken.
bool TQDXBaseLabel::SearchRef(int64_t ax, int64_t ay, int32_t gap, TShiftState Shift, bool aApply) {
    (void)Shift;
    const TQDXEdAction action = TAct::fCurAction;
    if (aApply && Cutting(action)) {
        // A reference line can be cut by another; the tool may change the selection.
        const std::vector<TQDXBaseItem*> references = fSelection;
        for (TQDXBaseItem* item : references)
            if (ItemKind(item->ItemType()).refPick == TQDXRefPick::rkCut &&
                item->Pick(ax, ay, gap, false) && UpdateCurAction(item, ax, ay))
                return true;
    }
    // By position: a tool that declines may still have replaced items.
    for (size_t i = fItems.size(); i-- > 0;) {
        // If a declining tool shrinks the list from 10 items to 7 while i is 9, positions 8 and 7
        // are skipped and the walk resumes at 6.
        if (i >= fItems.size()) continue;
        TQDXBaseItem* item = fItems[i].get();
        if (!IsPickable(*item) || !ToolTakes(*item, action) || !item->Pick(ax, ay, gap, false))
            continue;
        const bool selected = item->State() != TQDXItemState::isNormal;
        if (aApply) {
            // Selected items that can be cut had their turn in the loop above.
            if (selected && Cutting(action)) continue;
            if (UpdateCurAction(item, ax, ay)) return true;
            continue;
        }
        if (selected && KeptForAngle(*item, action)) return true;
        if (selected) {
            item->SetState(TQDXItemState::isNormal);
            // The handler runs while the item is still in fSelection; on selecting, the item is
            // already in it.
            if (OnUnSelectItem) OnUnSelectItem(this, item);
            RemoveFromSelection(item);
        } else {
            item->SetState(TQDXItemState::isRef);
            fSelection.push_back(item);
            if (OnSelectItem) OnSelectItem(this, item);
        }
        FillRefPoints();
        ChangeValue(TQDChange::chSelect);
        return true;
    }
    return false;
}

} // namespace qdx
