#pragma once

// The items waiting for their recalculation until a batch closes, in the order they were queued.
// The set beside the list keeps queueing constant-time: a batch that adds thousands of items
// would otherwise search the whole list once per item.

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace qdx {

class TQDXBaseItem;

class TQDXPendingCalcs {
public:
    // false when the item is queued already.
    bool Add(TQDXBaseItem* aItem) {
        if (!fQueued.insert(aItem).second) return false;
        fOrder.push_back(aItem);
        return true;
    }
    void Remove(TQDXBaseItem* aItem) {
        if (fQueued.erase(aItem) == 0) return;
        std::erase(fOrder, aItem);
    }
    void Clear() {
        fOrder.clear();
        fQueued.clear();
    }
    std::size_t Size() const { return fOrder.size(); }
    bool Empty() const { return fOrder.empty(); }
    TQDXBaseItem* operator[](std::size_t aIndex) const { return fOrder[aIndex]; }

private:
    std::vector<TQDXBaseItem*> fOrder;
    std::unordered_set<TQDXBaseItem*> fQueued;
};

} // namespace qdx
