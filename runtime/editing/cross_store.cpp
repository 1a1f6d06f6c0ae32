/*
 * Keeps shapes in numbered slots between computations and finds which of them have meeting bounds.
 * Reset fills the store, after which Insert, Erase and Reorder change it piece by piece. A held
 * shape has its entry marked Held, its number in fSlots and its box in fGrid under the same slot;
 * a slot given up goes to fFree. Searches take candidates from the grid and confirm them with
 * BoundsMeet, and fMeetingPairs is adjusted by the same test as shapes come and go.
 */
#include "runtime/editing/cross_store.h"

#include "runtime/editing/cross_pairs.h"

#include <algorithm>

namespace qdx {

void TCrossStore::Invalidate() {
    fValid = false;
    fEntries.clear();
    fFree.clear();
    fSlots.clear();
    fGrid.Size({}, kCrossSlack);
    fInserted = 0;
    fMeetingPairs = 0;
}

// aPlaces must be empty or at least as long as aShapes. The pair count is stored as given, not
// checked here.
bool TCrossStore::Reset(std::vector<TCrossShape>&& aShapes, const std::vector<uint32_t>& aPlaces,
                        size_t aMeetingPairs) {
    Invalidate();
    fEntries.resize(aShapes.size());
    fSlots.reserve(aShapes.size());
    for (size_t i = 0; i < aShapes.size(); ++i) {
        // A repeated number makes emplace fail. The shapes before it have already been moved out
        // of aShapes, so the caller cannot use that list again after false.
        if (!fSlots.emplace(aShapes[i].fID, static_cast<uint32_t>(i)).second) {
            Invalidate();
            return false;
        }
        TEntry& entry = fEntries[i];
        entry.Shape = std::move(aShapes[i]);
        entry.Place = aPlaces.empty() ? static_cast<uint32_t>(i) : aPlaces[i];
        entry.Held = true;
    }
    Regrid();
    fMeetingPairs = aMeetingPairs;
    fValid = true;
    return true;
}

// Slot numbers stay as they are, so slots handed out earlier remain good. Entries not held are
// left out.
void TCrossStore::Regrid() {
    std::vector<TQDXRect> bounds;
    bounds.reserve(fSlots.size());
    for (const TEntry& entry : fEntries)
        if (entry.Held) bounds.push_back(entry.Shape.fBounds);
    fGrid.Size(bounds, kCrossSlack);
    for (uint32_t slot = 0; slot < fEntries.size(); ++slot)
        if (fEntries[slot].Held) fGrid.Insert(slot, fEntries[slot].Shape.fBounds);
    fInserted = 0;
}

bool TCrossStore::Erase(int32_t aID) {
    const auto found = fSlots.find(aID);
    if (found == fSlots.end()) return false;
    const uint32_t slot = found->second;
    fSlots.erase(found);
    // Taken out of the grid before the search, so that the shape does not count as meeting itself.
    // If it meets three others, fMeetingPairs falls by three.
    fGrid.Erase(slot);
    TEntry& entry = fEntries[slot];
    std::vector<uint32_t> candidates;
    fGrid.Candidates(entry.Shape.fBounds, candidates);
    for (const uint32_t other : candidates)
        if (BoundsMeet(entry.Shape.fBounds, fEntries[other].Shape.fBounds, kCrossSlack))
            --fMeetingPairs;
    // Cleared only now, as the search above still reads the entry's bounds.
    entry = TEntry{};
    fFree.push_back(slot);
    return true;
}

// The place counts too: unchanged geometry at another place answers false.
bool TCrossStore::Holds(const TCrossShape& aShape, uint32_t aPlace) const {
    const auto found = fSlots.find(aShape.fID);
    if (found == fSlots.end()) return false;
    const TEntry& entry = fEntries[found->second];
    return entry.Place == aPlace && SameShape(entry.Shape, aShape);
}

uint32_t TCrossStore::Insert(TCrossShape&& aShape, uint32_t aPlace, std::vector<uint32_t>& aMet) {
    // Takes the old shape's pairs off the count. Its slot lands last in fFree and is the first
    // taken below, so a replaced item keeps its slot.
    Erase(aShape.fID);
    // With 100 shapes held the limit is 64, so the 65th insertion sizes the grid again; with 1000
    // it is the 501st.
    if (++fInserted > std::max<size_t>(64, fSlots.size() / 2)) Regrid();
    uint32_t slot = 0;
    if (fFree.empty()) {
        slot = static_cast<uint32_t>(fEntries.size());
        // May move the entries in memory, so references from Shape and pointers from ByPlace do
        // not survive an insertion.
        fEntries.emplace_back();
    } else {
        slot = fFree.back();
        fFree.pop_back();
    }
    std::vector<uint32_t> candidates;
    // Searched before the shape enters the grid, which keeps its own slot out of aMet.
    fGrid.Candidates(aShape.fBounds, candidates);
    for (const uint32_t other : candidates)
        if (BoundsMeet(aShape.fBounds, fEntries[other].Shape.fBounds, kCrossSlack)) {
            aMet.push_back(other);
            ++fMeetingPairs;
        }
    fSlots.emplace(aShape.fID, slot);
    fGrid.Insert(slot, aShape.fBounds);
    // Must come last: the lines above still read the number and bounds of aShape, which is moved
    // from here.
    fEntries[slot] = {std::move(aShape), aPlace, true};
    return slot;
}

TCrossStore::TOrder TCrossStore::Reorder(const std::vector<int32_t>& aOrder,
                                         std::vector<int32_t>& aDropped) {
    std::vector<bool> seen(fEntries.size(), false);
    TOrder result = TOrder::Kept;
    bool first = true;
    uint32_t last = 0;
    for (size_t place = 0; place < aOrder.size(); ++place) {
        const auto found = fSlots.find(aOrder[place]);
        // An unknown number is skipped but still uses up its place: in the order 7, 5, 8 without a
        // shape for 5, item 8 gets place 2.
        if (found == fSlots.end()) continue;
        const uint32_t slot = found->second;
        if (seen[slot]) {
            Invalidate();
            return TOrder::Broken;
        }
        seen[slot] = true;
        TEntry& entry = fEntries[slot];
        // entry.Place is still the old place here. If items 7 and 8 stood at 0 and 1 and now come
        // as 8, 7, then 0 follows 1 and the order has moved.
        if (!first && entry.Place < last) result = TOrder::Moved;
        first = false;
        last = entry.Place;
        entry.Place = static_cast<uint32_t>(place);
    }
    // Numbers are gathered first, because Erase wipes the entry that holds them.
    std::vector<int32_t> missing;
    for (uint32_t slot = 0; slot < fEntries.size(); ++slot)
        if (fEntries[slot].Held && !seen[slot]) missing.push_back(fEntries[slot].Shape.fID);
    for (const int32_t id : missing)
        Erase(id);
    aDropped.insert(aDropped.end(), missing.begin(), missing.end());
    return result;
}

bool TCrossStore::KeyOf(int32_t aID, TKey& aKey) const {
    const auto found = fSlots.find(aID);
    if (found == fSlots.end()) return false;
    aKey = Key(found->second);
    return true;
}

// Unlike in Insert, the item is itself in the grid, so its own slot has to be skipped.
void TCrossStore::Neighbours(int32_t aID, std::vector<uint32_t>& aSlots) const {
    const auto found = fSlots.find(aID);
    if (found == fSlots.end()) return;
    const TQDXRect& bounds = fEntries[found->second].Shape.fBounds;
    std::vector<uint32_t> candidates;
    fGrid.Candidates(bounds, candidates);
    for (const uint32_t other : candidates)
        if (other != found->second &&
            BoundsMeet(bounds, fEntries[other].Shape.fBounds, kCrossSlack))
            aSlots.push_back(other);
}

// Slots are reused and so say nothing about list order, hence the sort. The pointers lead into
// fEntries and hold only until the store is changed.
std::vector<const TCrossShape*> TCrossStore::ByPlace() const {
    std::vector<uint32_t> held;
    held.reserve(fSlots.size());
    for (uint32_t slot = 0; slot < fEntries.size(); ++slot)
        if (fEntries[slot].Held) held.push_back(slot);
    std::sort(held.begin(), held.end(),
              [this](uint32_t a, uint32_t b) { return fEntries[a].Place < fEntries[b].Place; });
    std::vector<const TCrossShape*> shapes;
    shapes.reserve(held.size());
    for (const uint32_t slot : held)
        shapes.push_back(&fEntries[slot].Shape);
    return shapes;
}

} // namespace qdx
