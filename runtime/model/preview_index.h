#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace qdx {

class TQDXBaseItem;

// Where the label's preview copies of each cell are. A page fills the copies of each of its
// cells and draws each bound item's copy there: walking every copy for each cell and item made
// a page cost its cells times all the copies of the sheet.
//
// Copies made, placed or dropped mark the index stale; the next lookup sorts them once. Within
// a cell, and within an item's copies in a cell, the copies keep the preview list's order.
class TPreviewCopyIndex {
public:
    using TCopies = std::vector<std::unique_ptr<TQDXBaseItem>>;

    void Invalidate() { fStale = true; }
    // The copies placed in cell (aRow, aCol).
    std::span<TQDXBaseItem* const> Cell(const TCopies& aCopies, int32_t aRow, int32_t aCol);
    // The copies of the item numbered aID placed in cell (aRow, aCol).
    std::span<TQDXBaseItem* const> Copies(const TCopies& aCopies, int32_t aID, int32_t aRow,
                                          int32_t aCol);

private:
    struct TPlace {
        int32_t row, col, id;
    };
    // Copies sorted by place, beside their places; the second pair by place and number too.
    struct TSorted {
        std::vector<TPlace> places;
        std::vector<TQDXBaseItem*> items;
    };
    using TBefore = bool (*)(const TPlace&, const TPlace&);
    static bool CellBefore(const TPlace& a, const TPlace& b);
    static bool CopyBefore(const TPlace& a, const TPlace& b);
    static void Sort(const std::vector<TPlace>& aPlaces, const TCopies& aCopies, TBefore aBefore,
                     TSorted& aSorted);
    static std::span<TQDXBaseItem* const> Find(const TSorted& aSorted, const TPlace& aPlace,
                                               TBefore aBefore);
    void Refresh(const TCopies& aCopies);

    TSorted fByCell;
    TSorted fByCopy;
    bool fStale = true;
};

} // namespace qdx
