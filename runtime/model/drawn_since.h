#pragma once

// What changed on the sheet since a view last drew it, for a view that draws later than the
// changes it follows (a preview repaints once the input rests, after the editor and the other
// views have measured and redrawn): each item the bounds index noted since, with
// what it drew as the view last drew it, or that anything may have changed.

#include "runtime/core/records.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qdx {

class TQDXBaseItem;

class TDrawnSince {
public:
    // What a data copy of an item drew in the label of row and col.
    struct TCellBox {
        int32_t row = 0;
        int32_t col = 0;
        TQDXRect box;
    };
    struct TChange {
        // Null once the item is freed.
        const TQDXBaseItem* item = nullptr;
        // The item's number once it is freed: its data copies go by it.
        int32_t id = 0;
        // What it drew as the view last drew it; none when it is new since.
        std::optional<TQDXRect> before;
        // The data copies it had then, taken before the copies are made again.
        std::optional<std::vector<TCellBox>> copiesBefore;
        // Once it is freed, its place in the drawing order then, where the items after it now
        // begin; SIZE_MAX when the index did not hold the list as it stood.
        size_t place = SIZE_MAX;
    };

    // Past this many items the view draws everything again.
    static constexpr size_t kMostItems = 1024;

    // Anything may have changed: nothing was drawn yet, the list changed without naming its items,
    // an item noted has no measure of what it drew, or too many were noted.
    bool Whole() const { return fWhole; }
    std::vector<TChange>& Changes() { return fChanges; }
    const std::vector<TChange>& Changes() const { return fChanges; }
    // The view drew the sheet as it stands.
    void Restart();

    // aItem changed what it draws; aBefore is what it drew before, none when it drew nothing
    // (new since); aKnown false when that is not known. The first note of an item since the view
    // drew holds what the view shows of it.
    void Note(const TQDXBaseItem& aItem, std::optional<TQDXRect> aBefore, bool aKnown);
    // aItem, noted, is about to be freed from drawing place aPlace (SIZE_MAX: not known).
    void Freed(const TQDXBaseItem& aItem, int32_t aID, size_t aPlace);
    void Reach();

private:
    std::vector<TChange> fChanges;
    std::unordered_map<const TQDXBaseItem*, size_t> fAt;
    bool fWhole = true;
};

} // namespace qdx
