// Hit testing: clicks, rubber bands, items by number or identifier, circles for the radial
// dimensions, link connection points, and the links attached to the selection.

#include "runtime/core/cast_cache.h"
#include "runtime/core/item_kinds.h"
#include "runtime/editing/act.h"
#include "runtime/model/base_item.h"
#include "runtime/model/fetch_ahead.h"
#include "runtime/model/item_pickable.h"
#include "runtime/model/label.h"
#include "runtime/model/layer.h"
#include "runtime/model/selected_ids.h"

namespace qdx {

namespace {

bool OptionsPickable(TQDLayerOpts aOpts) {
    return aOpts.Contains(TQDLayerOp::lopVisible) && aOpts.Contains(TQDLayerOp::lopSelectable);
}

// Edited in place as one line of text, not a laid-out rich text.
bool SingleLineText(const TQDXBaseItem& aItem) {
    return HasKindTrait(aItem.ItemType(), TQDXKindTrait::ktTextEdit) &&
           HasKindTrait(aItem.ItemType(), TQDXKindTrait::ktOwnBounds);
}

} // namespace

// An item can be picked only if its own options and those of its layer both have the visible and
// selectable flags. With no layer, its own options decide alone.
bool IsPickable(const TQDXBaseItem& aItem) {
    if (!OptionsPickable(aItem.Options())) return false;
    return aItem.Layer() == nullptr || OptionsPickable(aItem.Layer()->Options());
}

// True means an item was hit, even when Shift took it out of the selection. False means empty
// space, and the select press in PickEditor then feeds the point to the action state.
bool TQDXBaseLabel::SearchSelection(int64_t ax, int64_t ay, int32_t gap, TShiftState Shift,
                                    bool aRefLines) {
    if (Shift.Contains(TShiftKey::ssShift) && TAct::fCurAction == TQDXEdAction::eaEdText) {
        // Ends the in-place editing as a plain press does, before the search, as a text left
        // blank goes: one that stays remains selected beside what is hit, where typing no
        // longer reaches it.
        TAct::Reset();
        EndInPlace();
    }
    TQDXBaseItem* hit = nullptr;
    fBoundsIndex.Refresh(fItems);
    const TItemBoundsIndex::TClick click(ax, ay, gap);
    // Walks the index from its end, so of overlapping items the later one is hit. The test reads i
    // before lowering it: with three items the body sees 2, 1 and 0, and with none it does not
    // run.
    for (size_t i = fBoundsIndex.Size(); i-- > 0 && hit == nullptr;) {
        if (fBoundsIndex.Misses(i, click)) continue;
        TQDXBaseItem* item = fBoundsIndex.Item(i);
        if (IsPickable(*item) && item->Pick(ax, ay, gap, true)) hit = item;
    }

    if (hit == nullptr) {
        if (!fSelection.empty()) {
            if (TAct::fCurAction == TQDXEdAction::eaEdText) TAct::Reset();
            ClearSelection(true);
        }
        return false;
    }

    const bool shift = Shift.Contains(TShiftKey::ssShift);
    // The state decides, not membership of fSelection, so a link that FillLinkList marked as
    // attached counts as selected here too.
    const bool selected = hit->State() != TQDXItemState::isNormal;
    // A plain press on a selected item leaves the selection whole, so several items can be moved
    // together. Where editing is not allowed no move starts, but the press is still reported.
    if (selected && !shift) {
        if (Editable()) {
            fInfo = TAct::SetMove(TQDXMoveType::mtObjects, 0);
            FireInfoEvent(true);
        }
        ChangeValue(TQDChange::chPickSel);
        return true;
    }
    if (!selected) {
        // A press on another item ends the text edited in place; the item hit opens its own
        // in-place editing below when it is a text.
        if (TAct::fCurAction == TQDXEdAction::eaEdText) TAct::Reset();
        if (!shift) ClearSelection(false);
        AddToSelection(hit, false);
    } else {
        // Shift on a selected item takes it out again. Its state is back to normal before the
        // handler is called, and the handler runs before RemoveFromSelection.
        hit->SetState(TQDXItemState::isNormal);
        if (OnUnSelectItem) OnUnSelectItem(this, hit);
        RemoveFromSelection(hit);
    }
    if (aRefLines) FillRefLines();
    FillSelPoints();
    FillLinkList();
    // The size is tested first because Shift may just have emptied the selection, and front()
    // needs an element. Shift that leaves a single text behind also opens its editing; a text
    // whose IsData() is true is not edited in place.
    if (fSelection.size() == 1 && SingleLineText(*fSelection.front()) && Editable() &&
        !fSelection.front()->IsData())
        EditSelText();
    else
        ChangeValue(TQDChange::chSelect);
    return true;
}

// Adds to the selection without clearing it first. False means the band took nothing new, even if
// items are still selected.
bool TQDXBaseLabel::SearchRectangle(const TQDXRect& aRect, bool aCross) {
    bool added = false;
    for (auto it = fItems.rbegin(); it != fItems.rend(); ++it) {
        FetchAhead(it, fItems.rend());
        TQDXBaseItem& item = **it;
        // Already selected by an earlier band: listed once.
        if (item.State() != TQDXItemState::isNormal) continue;
        if (!IsPickable(item) || !item.SearchRect(aRect, aCross)) continue;
        AddToSelection(&item, false);
        added = true;
    }
    if (!added) return false;
    FillSelPoints();
    FillLinkList();
    const TQDXBaseItem* first = fSelection.front();
    if (fSelection.size() == 1 && HasKindTrait(first->ItemType(), TQDXKindTrait::ktTextEdit) &&
        !first->IsData())
        EditSelText();
    else
        ChangeValue(TQDChange::chSelect);
    return true;
}

bool TQDXBaseLabel::SearchSelectedText(int64_t ax, int64_t ay, int32_t gap, TShiftState Shift) {
    (void)Shift;
    if (fSelection.empty()) return false;
    TQDXBaseItem* first = fSelection.front();
    if (!IsPickable(*first) || !first->Pick(ax, ay, gap, false)) return false;
    fInfo = TAct::SetMove(TQDXMoveType::mtText, 0);
    FireInfoEvent(true);
    ChangeValue(TQDChange::chPickSel);
    return true;
}

bool TQDXBaseLabel::PickItem(TQDXBaseItem* aItem, int64_t bx, int64_t by, int32_t gap, bool aInt) {
    return aItem != nullptr && aItem->Pick(bx, by, gap, aInt);
}

// Identifiers match without regard to case, and the first of several equal ones in item order is
// returned.
TQDXBaseItem* TQDXBaseLabel::SearchItem(const QString& aID, bool aScrollToView) {
    for (const auto& item : fItems) {
        if (item->GetID().compare(aID, Qt::CaseInsensitive) != 0) continue;
        if (aScrollToView) ScrollItem(item.get());
        return item.get();
    }
    return nullptr;
}

TQDXBaseItem* TQDXBaseLabel::ElementByID(const QString& aID, bool aSelect) {
    TQDXBaseItem* item = SearchItem(aID, false);
    if (item == nullptr || !aSelect) return item;
    SelectAlone(item);
    ChangeValue(TQDChange::chSelect);
    return item;
}

bool TQDXBaseLabel::SearchLink(int64_t ax, int64_t ay, TQDLink& aLink) {
    aLink.Reset(false, TAct::fCurState == TQDXEdState::edPickFirst);
    for (auto it = fItems.rbegin(); it != fItems.rend(); ++it) {
        if (!IsPickable(**it)) continue;
        auto* link = dynamic_cast<IQDXLink*>(it->get());
        if (link == nullptr) continue;
        // Set before the check, so a search that fails leaves it on the last candidate tried.
        iSLink = link;
        if (link->CheckLink(ax, ay, aLink)) return true;
    }
    return false;
}

// Per-kind: the radial dimensions measure circles only.
bool TQDXBaseLabel::SearchCircleAt(int64_t ax, int64_t ay, int32_t gap) {
    for (const auto& item : fItems) {
        if (item->ItemType() != TQDXItemType::itCircle) continue;
        const auto* centre = dynamic_cast<const IQDXCenter*>(item.get());
        const auto* radius = dynamic_cast<const IQDXRadio*>(item.get());
        if (centre == nullptr || radius == nullptr || !item->Pick(ax, ay, gap, false)) continue;
        // Stores the circle's own centre and radius, not the press point, so what is measured does
        // not depend on where within the gap the press fell.
        TAct::DataPto(1, centre->GetBaseCenterX(), centre->GetBaseCenterY(), radius->GetBaseRadio(),
                      0, 0.0f, 0.0f);
        return true;
    }
    return false;
}

// Rebuilds fLinks with the connectors that have at least one end on a selected item: with item 4
// selected, a link from 4 to 9 is listed and one from 7 to 9 is not.
void TQDXBaseLabel::FillLinkList() {
    const TSelectedIDs selected(fSelection);
    // A link that is itself selected keeps its state.
    for (TQDXBaseItem* link : fLinks)
        if (!selected.Contains(link->InID())) link->SetState(TQDXItemState::isNormal);
    // Cleared only after the loop above, which needs the old list to find the links to unmark.
    fLinks.clear();
    TCastCache<const IQDXConnector> asConnector;
    fBoundsIndex.Refresh(fItems);
    const std::vector<TQDXBaseItem*>& links = fBoundsIndex.Connectors();
    for (auto it = links.begin(); it != links.end(); ++it) {
        FetchAhead(it, links.end());
        TQDXBaseItem* item = *it;
        const auto* ends = asConnector(static_cast<const TQDXBaseItem*>(item));
        if (ends == nullptr ||
            (!selected.Contains(ends->FromID()) && !selected.Contains(ends->ToID())))
            continue;
        // Marked as selected but kept in fLinks, not added to fSelection.
        item->SetState(TQDXItemState::isSelected);
        fLinks.push_back(item);
    }
}

} // namespace qdx
