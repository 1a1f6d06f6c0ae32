#include "runtime/model/bounds_index.h"

#include "runtime/core/item_kinds.h"
#include "runtime/model/base_item.h"

#include <algorithm>
#include <limits>

namespace qdx {

namespace {

constexpr int64_t kLowest = std::numeric_limits<int64_t>::min();
constexpr int64_t kHighest = std::numeric_limits<int64_t>::max();

// A negative gap narrows no pick below the bounds themselves.
int64_t Below(int64_t aValue, int64_t aGap) {
    return aValue < kLowest + aGap ? kLowest : aValue - aGap;
}
int64_t Above(int64_t aValue, int64_t aGap) {
    return aValue > kHighest - aGap ? kHighest : aValue + aGap;
}

TQDXRect PickBox(const TQDXBaseItem& aItem) {
    static const TQDXRect plane = TQDXRect::Create(kLowest, kLowest, kHighest, kHighest);
    return aItem.PicksWithinBounds() ? aItem.BoundsRect() : plane;
}

} // namespace

TItemBoundsIndex::TClick::TClick(int64_t aX, int64_t aY, int32_t aGap) {
    const int64_t gap = std::max(aGap, 0);
    left = Below(aX, gap);
    top = Below(aY, gap);
    right = Above(aX, gap);
    bottom = Above(aY, gap);
}

void TItemBoundsIndex::Invalidate() {
    fStale = true;
    fMoved.clear();
    ++fListChanges;
}

void TItemBoundsIndex::Moved(const TQDXBaseItem& aItem) {
    if (fStale) return;
    const size_t slot = aItem.fBoundsSlot;
    if (slot >= fItems.size() || fItems[slot] != &aItem) return;
    // Past a quarter of the items a rebuild costs less than the entries one by one.
    if (fMoved.size() > fItems.size() / 4) {
        fStale = true;
        fMoved.clear();
        return;
    }
    fMoved.push_back(slot);
}

void TItemBoundsIndex::Refresh(const std::vector<std::unique_ptr<TQDXBaseItem>>& aItems) {
    if (!fStale && fItems.size() == aItems.size()) {
        for (const size_t slot : fMoved)
            fPickBoxes[slot] = PickBox(*fItems[slot]);
        fMoved.clear();
        return;
    }
    fItems.clear();
    fPickBoxes.clear();
    fConnectors.clear();
    fMoved.clear();
    for (const auto& item : aItems) {
        if (HasKindTrait(item->ItemType(), TQDXKindTrait::ktConnector))
            fConnectors.push_back(item.get());
        item->fBoundsSlot = fItems.size();
        fItems.push_back(item.get());
        fPickBoxes.push_back(PickBox(*item));
    }
    fStale = false;
}

} // namespace qdx
