#pragma once

// A uniform grid over boxes, each grown by a slack to the right and downwards, that finds the
// boxes one box may meet without looking at the others. MeetingPairs sizes its grid by the same
// rule (GridFor); the crossing cache's worker keeps one of these over the shapes it holds and
// moves single boxes in it as items change.

#include "runtime/core/records.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace qdx {

int64_t GrownEdge(int64_t aEdge, int64_t aSlack);

// Maps one axis onto grid columns (or rows). Every step is monotone in the coordinate, so two
// ranges that share a point share a column; a coordinate beyond the grid falls into its edge.
struct TGridAxis {
    double Origin = 0;
    double Scale = 0;
    int32_t Count = 1;

    int32_t Cell(int64_t aValue) const;
};

struct TCellRange {
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// A box covering more cells than this is compared with every other box instead: one frame
// around the sheet must not fill the whole grid.
constexpr int64_t kMaxCellsPerBox = 64;

// About one box per cell, and no cell smaller than the average box, so that a box covers few
// cells and a cell holds few boxes. Inverted boxes have no place in a grid and are left out.
std::pair<TGridAxis, TGridAxis> GridFor(const std::vector<TQDXRect>& aBounds, int64_t aSlack);

// The cells of aBox grown by aSlack; false when it has none to itself (inverted, or covering
// more than kMaxCellsPerBox cells).
bool CellsOf(const TQDXRect& aBox, int64_t aSlack, const TGridAxis& ax, const TGridAxis& ay,
             TCellRange& aRange);

class TCrossGrid {
public:
    // Empties the grid and sizes it for boxes like aBounds.
    void Size(const std::vector<TQDXRect>& aBounds, int64_t aSlack);
    // Holds aBox under aSlot, which it must not hold yet.
    void Insert(uint32_t aSlot, const TQDXRect& aBox);
    void Erase(uint32_t aSlot);
    // Appends every slot held whose box may meet aBox, each once: those sharing a cell with it,
    // and those without cells of their own; all of them for a box without cells of its own.
    void Candidates(const TQDXRect& aBox, std::vector<uint32_t>& aOut) const;

private:
    struct TPlace {
        TCellRange Range;
        bool Held = false;
        bool Everywhere = false;
        // Where it stands in fEverywhere.
        uint32_t At = 0;
    };

    size_t CellIndex(int32_t x, int32_t y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(fX.Count) + static_cast<size_t>(x);
    }

    int64_t fSlack = 0;
    TGridAxis fX, fY;
    std::vector<std::vector<uint32_t>> fCells{1};
    std::vector<uint32_t> fEverywhere;
    std::vector<TPlace> fPlaces;
};

} // namespace qdx
