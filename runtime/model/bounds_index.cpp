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

bool SameOrder(const std::vector<TQDXBaseItem*>& aKnown,
               const std::vector<std::unique_ptr<TQDXBaseItem>>& aItems) {
    return aKnown.size() == aItems.size() &&
           std::equal(aKnown.begin(), aKnown.end(), aItems.begin(),
                      [](const TQDXBaseItem* a, const auto& b) { return a == b.get(); });
}

} // namespace

TItemBoundsIndex::TClick::TClick(int64_t aX, int64_t aY, int32_t aGap) {
    const int64_t gap = std::max(aGap, 0);
    left = Below(aX, gap);
    top = Below(aY, gap);
    right = Above(aX, gap);
    bottom = Above(aY, gap);
}

void TItemBoundsIndex::Refresh(const std::vector<std::unique_ptr<TQDXBaseItem>>& aItems) {
    if (!fStale && SameOrder(fItems, aItems)) return;
    fItems.clear();
    fPickBoxes.clear();
    fConnectors.clear();
    const TQDXRect plane = TQDXRect::Create(kLowest, kLowest, kHighest, kHighest);
    for (const auto& item : aItems) {
        if (HasKindTrait(item->ItemType(), TQDXKindTrait::ktConnector))
            fConnectors.push_back(item.get());
        fItems.push_back(item.get());
        fPickBoxes.push_back(item->PicksWithinBounds() ? item->BoundsRect() : plane);
    }
    fStale = false;
}

} // namespace qdx
