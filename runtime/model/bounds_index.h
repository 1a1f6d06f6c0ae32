#pragma once

#include "runtime/core/records.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qdx {

class TQDXBaseItem;

// What a click tests first of every item, in the label's drawing order and side by side in
// memory. Items lie wherever they were allocated: a search over thousands of them that asked each
// one waited on memory at every step, where this reads a few bytes per item and asks only the
// items the click may hit.
//
// The label rebuilds the index when its item list changes (an item added, removed or moved in the
// drawing order); an item that sets its bounds has only its own entry taken again, so that an edit
// of one item among thousands costs that item, not the list.
class TItemBoundsIndex {
public:
    // A click at (aX, aY) with aGap base units of play.
    struct TClick {
        TClick(int64_t aX, int64_t aY, int32_t aGap);
        int64_t left, top, right, bottom;
    };

    // The label's item list changed.
    void Invalidate();
    // aItem set its bounds. An item the index does not hold (a preview copy) is no concern.
    void Moved(const TQDXBaseItem& aItem);
    void Refresh(const std::vector<std::unique_ptr<TQDXBaseItem>>& aItems);

    size_t Size() const { return fItems.size(); }
    TQDXBaseItem* Item(size_t aIndex) const { return fItems[aIndex]; }
    // Whether the item at aIndex surely does not answer aClick: it lies beyond the click's play
    // and its kind picks within its bounds.
    bool Misses(size_t aIndex, const TClick& aClick) const {
        const TQDXRect& box = fPickBoxes[aIndex];
        return box.Right < aClick.left || box.Left > aClick.right || box.Bottom < aClick.top ||
               box.Top > aClick.bottom;
    }
    // The links between items, in drawing order.
    const std::vector<TQDXBaseItem*>& Connectors() const { return fConnectors; }
    // Counts the changes of the item list, so that a copy of its order can tell it is stale.
    uint64_t ListChanges() const { return fListChanges; }

private:
    std::vector<TQDXBaseItem*> fItems;
    // An item's bounds, or the whole plane for a kind that may be picked outside them.
    std::vector<TQDXRect> fPickBoxes;
    std::vector<TQDXBaseItem*> fConnectors;
    // The places of the items whose bounds changed since the last refresh.
    std::vector<size_t> fMoved;
    bool fStale = true;
    uint64_t fListChanges = 0;
};

} // namespace qdx
