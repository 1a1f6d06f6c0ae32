/*
 * Answers which preview copies stand in a cell by binary search over two sorted arrays, one
 * ordered by cell and one by cell and item number. Each lookup first lets Refresh rebuild both
 * arrays if they are stale, then returns a span into one of them. The spans hold plain pointers to
 * copies the list owns, so they must not be used after the list drops a copy or the index is
 * rebuilt.
 */
#include "runtime/model/preview_index.h"

#include "runtime/model/base_item.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace qdx {

std::span<TQDXBaseItem* const> TPreviewCopyIndex::Cell(const TCopies& aCopies, int32_t aRow,
                                                       int32_t aCol) {
    Refresh(aCopies);
    // The id of 0 is only a filler, as CellBefore compares row and column alone.
    return Find(fByCell, TPlace{aRow, aCol, 0}, CellBefore);
}

std::span<TQDXBaseItem* const> TPreviewCopyIndex::Copies(const TCopies& aCopies, int32_t aID,
                                                         int32_t aRow, int32_t aCol) {
    Refresh(aCopies);
    return Find(fByCopy, TPlace{aRow, aCol, aID}, CopyBefore);
}

bool TPreviewCopyIndex::CellBefore(const TPlace& a, const TPlace& b) {
    return std::tie(a.row, a.col) < std::tie(b.row, b.col);
}

bool TPreviewCopyIndex::CopyBefore(const TPlace& a, const TPlace& b) {
    return std::tie(a.row, a.col, a.id) < std::tie(b.row, b.col, b.id);
}

void TPreviewCopyIndex::Refresh(const TCopies& aCopies) {
    // Only the flag is looked at, not the list, so whoever changes the list has to call Invalidate
    // before the next lookup.
    if (!fStale) return;
    std::vector<TPlace> places;
    places.reserve(aCopies.size());
    for (const auto& copy : aCopies)
        places.push_back({copy->Row(), copy->Col(), copy->InID()});
    Sort(places, aCopies, CellBefore, fByCell);
    Sort(places, aCopies, CopyBefore, fByCopy);
    fStale = false;
}

void TPreviewCopyIndex::Sort(const std::vector<TPlace>& aPlaces, const TCopies& aCopies,
                             TBefore aBefore, TSorted& aSorted) {
    // A stable sort keeps the list's order among copies of one place.
    std::vector<size_t> order(aPlaces.size());
    // Positions are sorted instead of the copies, so the list itself stays untouched: places
    // (1,2), (1,1), (1,2) give the order 1, 0, 2.
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return aBefore(aPlaces[a], aPlaces[b]); });
    aSorted.places.clear();
    aSorted.items.clear();
    for (const size_t i : order) {
        aSorted.places.push_back(aPlaces[i]);
        aSorted.items.push_back(aCopies[i].get());
    }
}

std::span<TQDXBaseItem* const> TPreviewCopyIndex::Find(const TSorted& aSorted, const TPlace& aPlace,
                                                       TBefore aBefore) {
    // aBefore must be the order aSorted was sorted by. Among (1,1), (1,2), (1,2) a search for
    // (1,2) finds 1 to 3, so the span starts at items[1] and holds two; an absent place gives an
    // empty span.
    const auto [first, last] =
        std::equal_range(aSorted.places.begin(), aSorted.places.end(), aPlace, aBefore);
    return {aSorted.items.data() + (first - aSorted.places.begin()),
            static_cast<size_t>(last - first)};
}

} // namespace qdx
