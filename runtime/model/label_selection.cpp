// The selection: adding and removing items, stepping through the items, in-place text editing
// and the drawing order of the selected items.

#include "runtime/core/errors.h"
#include "runtime/core/item_kinds.h"
#include "runtime/editing/act.h"
#include "runtime/model/base_item.h"
#include "runtime/model/item_pickable.h"
#include "runtime/model/label.h"
#include "runtime/model/layer.h"
#include "runtime/model/undo.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace qdx {

namespace {

bool IsTextKind(const TQDXBaseItem* aItem) {
    return HasKindTrait(aItem->ItemType(), TQDXKindTrait::ktTextEdit);
}

} // namespace

TQDXBaseItem* TQDXBaseLabel::Select() const {
    return fSelection.empty() ? nullptr : fSelection.front();
}

// No wrap-around: past the last pickable item nothing is selected. A first selected item that
// is not pickable itself is never met, so nothing changes.
bool TQDXBaseLabel::SelectStep(bool aForward) {
    if (fSelection.empty() || fItems.size() < 2) return false;
    const TQDXBaseItem* current = fSelection.front();
    bool met = false;
    const auto visit = [&](TQDXBaseItem* aItem) {
        if (!IsPickable(*aItem)) return false;
        if (!met) {
            met = aItem == current;
            return false;
        }
        SetSelection(aItem, TQDXItemState::isSelected);
        return true;
    };
    if (aForward) {
        for (const auto& item : fItems)
            if (visit(item.get())) return true;
    } else {
        for (auto it = fItems.rbegin(); it != fItems.rend(); ++it)
            if (visit(it->get())) return true;
    }
    return false;
}

bool TQDXBaseLabel::SelectNext() {
    return SelectStep(true);
}

bool TQDXBaseLabel::SelectPrior() {
    return SelectStep(false);
}

// The views open their in-place editor on chText; the item stays hidden while they do.
void TQDXBaseLabel::EditSelText() {
    if (fSelection.empty()) return;
    TQDXBaseItem* item = fSelection.front();
    BeginEditing(item);
    item->HideForAMoment(true);
    TAct::SetCurAction(TQDXEdAction::eaEdText);
    FireInfoEvent(true);
    ChangeValue(TQDChange::chText);
    item->HideForAMoment(false);
}

// A new place in the drawing order is an edit of the document like any other: it is saved, so
// it marks the document modified, and the views show it at the batch's end.
void TQDXBaseLabel::SendToBack() {
    if (fSelection.empty() || fItems.size() < 2) return;
    auto it = std::find_if(fItems.begin(), fItems.end(),
                           [this](const auto& item) { return item.get() == fSelection.front(); });
    if (it == fItems.end() || it == fItems.begin()) return;
    BeginUpdate(true);
    TQDXOrderCmd::AddCommand(it->get());
    std::rotate(fItems.begin(), it, it + 1);
    fBoundsIndex.Placed(*fItems.front());
    ChangeState(TQDXLabelState::lsUpdate, nullptr);
    EndUpdate();
}

void TQDXBaseLabel::BringToFront() {
    if (fSelection.empty() || fItems.size() < 2) return;
    auto it = std::find_if(fItems.begin(), fItems.end(),
                           [this](const auto& item) { return item.get() == fSelection.front(); });
    if (it == fItems.end() || it + 1 == fItems.end()) return;
    BeginUpdate(true);
    TQDXOrderCmd::AddCommand(it->get());
    std::rotate(it, it + 1, fItems.end());
    fBoundsIndex.Placed(*fItems.back());
    ChangeState(TQDXLabelState::lsUpdate, nullptr);
    EndUpdate();
}

// Stable, so the items of one layer keep their drawing order and a new item stays on top of
// its layer. A new order is a change of the list that every view draws, whatever asked for it
// (an item on another layer, the layers exchanged, the layers' order turned on).
void TQDXBaseLabel::SortItemsZLayer() {
    if (!fLayerZOrder || fLayers.size() <= 1) return;
    const auto byLayer = [this](const auto& a, const auto& b) {
        return LayerIdx(a->Layer()) < LayerIdx(b->Layer());
    };
    if (std::is_sorted(fItems.begin(), fItems.end(), byLayer)) return;
    std::stable_sort(fItems.begin(), fItems.end(), byLayer);
    fBoundsIndex.Invalidate();
    // The items drawn in another order reach beyond what an open edit recorded of them.
    if (EditNotesChanges()) NoteEditChange(nullptr);
    AskNotedPaint();
}

void TQDXBaseLabel::ItemLayerSet(const TQDXBaseItem& aItem) {
    CrossingsTouched(aItem);
    if (aItem.FromPreview() || !fLayerZOrder) return;
    // An edit that moves many items to another layer sorts them once.
    if (HasState(TQDXLabelState::lsUpdating))
        fLayerSortDue = true;
    else
        SortItemsZLayer();
}

void TQDXBaseLabel::RemoveFromSelection(const TQDXBaseItem* aItem) {
    std::erase(fSelection, aItem);
    std::erase(fLinks, aItem);
}

TQDXBaseItem* TQDXBaseLabel::GetSelection(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > GetSelectionCount())
        throw EQDXError(QStringLiteral("List index out of bounds (%1)").arg(aIndex - 1));
    return fSelection[static_cast<size_t>(aIndex - 1)];
}

bool TQDXBaseLabel::IsInSelection(int32_t aInID) const {
    return std::any_of(fSelection.begin(), fSelection.end(),
                       [aInID](const TQDXBaseItem* item) { return item->InID() == aInID; });
}

bool TQDXBaseLabel::Selected(const TQDXBaseItem* aItem) const {
    return std::find(fSelection.begin(), fSelection.end(), aItem) != fSelection.end();
}

void TQDXBaseLabel::AddToSelection(TQDXBaseItem* aValue, bool aNotify) {
    const auto add = [&] {
        aValue->SetState(TQDXItemState::isSelected);
        fSelection.push_back(aValue);
        if (OnSelectItem) OnSelectItem(this, aValue);
        if (aNotify) ChangeValue(TQDChange::chSelect);
    };
    // Without its notice it is a part of another change, which the views follow.
    if (aNotify)
        AsSelectionStep(add);
    else
        add();
}

void TQDXBaseLabel::SetSelection(TQDXBaseItem* aValue, TQDXItemState aState) {
    if (aValue == nullptr) return;
    AsSelectionStep([&] {
        ClearSelectionFor(aValue);
        aValue->SetState(aState);
        fSelection.push_back(aValue);
        if (OnSelectItem) OnSelectItem(this, aValue);
        FillSelPoints();
        if (fSelection.size() == 1 && IsTextKind(aValue))
            ChangeValue(TQDChange::chChText);
        else
            ChangeValue(TQDChange::chSelect);
    });
}

void TQDXBaseLabel::SetSelectionStep(const void* aView, TSelectionStep aStep) {
    std::erase_if(fSelectionSteps, [&](const auto& aKept) { return aKept.first == aView; });
    if (aStep) fSelectionSteps.emplace_back(aView, std::move(aStep));
}

void TQDXBaseLabel::AsSelectionStep(const std::function<void()>& aChange) {
    if (fSelectionSteps.empty()) {
        aChange();
        return;
    }
    // Each view's step holds the next one's; copied, as a view may go meanwhile.
    const std::vector<std::pair<const void*, TSelectionStep>> steps = fSelectionSteps;
    std::function<void(size_t)> from = [&](size_t aAt) {
        if (aAt == steps.size())
            aChange();
        else
            steps[aAt].second([&] { from(aAt + 1); });
    };
    from(0);
}

void TQDXBaseLabel::SelectAlone(TQDXBaseItem* aItem) {
    ClearSelectionFor(aItem);
    aItem->SetState(TQDXItemState::isSelected);
    fSelection.push_back(aItem);
    if (OnSelectItem) OnSelectItem(this, aItem);
    if (fEditorMode != TQDXEditorMode::emInteractive) FillSelPoints();
}

void TQDXBaseLabel::ScrollItem(TQDXBaseItem* aItem) {
    SelectAlone(aItem);
    ChangeValue(TQDChange::chScrollSelect);
}

void TQDXBaseLabel::ClearSelection(bool aNotify) {
    const auto clear = [&] {
        ResetMultiDragPreview();
        const bool madeLeaves = fMade.item != nullptr && Selected(fMade.item);
        if (!fSelection.empty()) {
            for (TQDXBaseItem* item : fSelection) {
                item->SetState(TQDXItemState::isNormal);
                if (OnUnSelectItem) OnUnSelectItem(this, item);
            }
            for (TQDXBaseItem* link : fLinks)
                link->SetState(TQDXItemState::isNormal);
            fSelection.clear();
            fLinks.clear();
        }
        fSelPoint.clear();
        if (madeLeaves) EndMaking();
        EndEditing();
        if (aNotify) ChangeValue(TQDChange::chSelect);
    };
    // Without its notice it is a part of another change, which the views follow.
    if (aNotify)
        AsSelectionStep(clear);
    else
        clear();
}

IQDXText* TQDXBaseLabel::GetTextObject() const {
    if (fSelection.empty() || !IsTextKind(fSelection.front())) return nullptr;
    return dynamic_cast<IQDXText*>(fSelection.front());
}

} // namespace qdx
