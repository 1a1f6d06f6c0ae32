#pragma once

// The crossing worker's own record of the shapes of the shown items, kept from one computation
// to the next, so that a change of a few items is crossed against their neighbours alone. Only
// the worker thread touches it.

#include "runtime/editing/cross_grid.h"
#include "runtime/editing/cross_shape.h"

#include <compare>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qdx {

class TCrossStore {
public:
    // Where a shape stands in the sweep that orders the cache: by left edge, then by its place
    // in the label's item list.
    struct TKey {
        int64_t Left = 0;
        uint32_t Place = 0;
        auto operator<=>(const TKey&) const = default;
    };
    // A pair of items by their keys, the earlier first: the cache holds the points of its pairs
    // in this order, and each pair's points as CrossShapes gives them, the item placed earlier
    // in the list first.
    using TPairKey = std::pair<TKey, TKey>;
    static TPairKey PairOf(const TKey& a, const TKey& b) {
        return a < b ? TPairKey{a, b} : TPairKey{b, a};
    }

    enum class TOrder { Kept, Moved, Broken };

    bool Valid() const { return fValid; }
    void Invalidate();
    // Holds aShapes, aPlaces[i] the place of aShapes[i] (their index when empty), as a full
    // computation found aMeetingPairs pairs of meeting bounds among them. False, and holds
    // nothing, when two shapes have one number: changes could not tell them apart.
    bool Reset(std::vector<TCrossShape>&& aShapes, const std::vector<uint32_t>& aPlaces,
               size_t aMeetingPairs);

    // Drops the shape of item aID; false when it holds none.
    bool Erase(int32_t aID);
    // Whether it holds this very shape at this place.
    bool Holds(const TCrossShape& aShape, uint32_t aPlace) const;
    // Holds aShape at aPlace instead of any shape of the same number, and appends to aMet the
    // slot of every other shape whose bounds meet its bounds. Answers its slot.
    uint32_t Insert(TCrossShape&& aShape, uint32_t aPlace, std::vector<uint32_t>& aMet);
    // Takes the places of the label's item list, given as every item's number in list order.
    // Shapes whose number is missing are dropped, their numbers appended to aDropped. Moved
    // when two shapes it keeps changed their order, Broken (and no longer valid) when a number
    // repeats.
    TOrder Reorder(const std::vector<int32_t>& aOrder, std::vector<int32_t>& aDropped);

    const TCrossShape& Shape(uint32_t aSlot) const { return fEntries[aSlot].Shape; }
    uint32_t Place(uint32_t aSlot) const { return fEntries[aSlot].Place; }
    TKey Key(uint32_t aSlot) const { return {Shape(aSlot).fBounds.Left, Place(aSlot)}; }
    // The key of item aID; false when it holds no shape of it.
    bool KeyOf(int32_t aID, TKey& aKey) const;
    // Appends the slot of every other shape whose bounds meet those of item aID's.
    void Neighbours(int32_t aID, std::vector<uint32_t>& aSlots) const;
    // How many pairs of the shapes held have meeting bounds.
    size_t MeetingPairs() const { return fMeetingPairs; }
    void Recounted(size_t aMeetingPairs) { fMeetingPairs = aMeetingPairs; }
    // The shapes held, by place: what a full computation takes.
    std::vector<const TCrossShape*> ByPlace() const;

private:
    struct TEntry {
        TCrossShape Shape;
        uint32_t Place = 0;
        bool Held = false;
    };

    void Regrid();

    std::vector<TEntry> fEntries;
    std::vector<uint32_t> fFree;
    std::unordered_map<int32_t, uint32_t> fSlots;
    TCrossGrid fGrid;
    // Shapes inserted since the grid was sized: past half of those held, it is sized again.
    size_t fInserted = 0;
    size_t fMeetingPairs = 0;
    bool fValid = false;
};

} // namespace qdx
