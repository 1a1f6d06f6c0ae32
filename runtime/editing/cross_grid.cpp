/*
 * Sizes a grid from the boxes' common extent and mean size, then files slot numbers under the
 * cells each box touches. Size comes first and drops everything held, so slots must be inserted
 * again after it. Insert, Erase and Candidates all go through the same axes and slack, and each
 * slot's remembered place lets Erase undo an Insert without the box. Boxes with no cells to
 * themselves go to a separate list that joins every query's result.
 */
#include "runtime/editing/cross_grid.h"

#include <algorithm>
#include <cmath>

namespace qdx {

namespace {

constexpr int32_t kMaxCellsPerAxis = 4096;

// With 100 boxes over a span of 1000 and a mean extent of 250, the smaller of 10 and 4 gives 4
// cells, each 250 wide.
TGridAxis AxisFor(int64_t aLow, int64_t aHigh, double aMeanExtent, double aCellsWanted) {
    TGridAxis axis;
    axis.Origin = static_cast<double>(aLow);
    const double span = static_cast<double>(aHigh) - axis.Origin;
    // Without extent the axis keeps one cell and scale 0, so every value lands in cell 0 and
    // nothing divides by zero.
    if (!(span > 0)) return axis;
    const double count = std::clamp(std::min(aCellsWanted, span / std::max(aMeanExtent, 1.0)), 1.0,
                                    static_cast<double>(kMaxCellsPerAxis));
    axis.Count = static_cast<int32_t>(count);
    axis.Scale = axis.Count / span;
    return axis;
}

bool Inverted(const TQDXRect& r) {
    return r.Left > r.Right || r.Top > r.Bottom;
}

} // namespace

// Saturates instead of overflowing; aSlack must not be negative, or the subtraction itself could
// overflow.
int64_t GrownEdge(int64_t aEdge, int64_t aSlack) {
    return aEdge > INT64_MAX - aSlack ? INT64_MAX : aEdge + aSlack;
}

int32_t TGridAxis::Cell(int64_t aValue) const {
    const double cell = std::floor((static_cast<double>(aValue) - Origin) * Scale);
    // Clamped while still a double, since casting a value outside int32_t is undefined.
    return static_cast<int32_t>(std::clamp(cell, 0.0, static_cast<double>(Count - 1)));
}

std::pair<TGridAxis, TGridAxis> GridFor(const std::vector<TQDXRect>& aBounds, int64_t aSlack) {
    int64_t lowX = INT64_MAX, lowY = INT64_MAX, highX = INT64_MIN, highY = INT64_MIN;
    double sumW = 0, sumH = 0;
    size_t gridded = 0;
    for (const TQDXRect& r : aBounds) {
        if (Inverted(r)) continue;
        lowX = std::min(lowX, r.Left);
        lowY = std::min(lowY, r.Top);
        highX = std::max(highX, GrownEdge(r.Right, aSlack));
        highY = std::max(highY, GrownEdge(r.Bottom, aSlack));
        // Subtracted as doubles, because the width of a very large box can exceed int64_t.
        sumW += static_cast<double>(GrownEdge(r.Right, aSlack)) - static_cast<double>(r.Left);
        sumH += static_cast<double>(GrownEdge(r.Bottom, aSlack)) - static_cast<double>(r.Top);
        ++gridded;
    }
    if (gridded == 0) return {};
    const double perAxis = std::sqrt(static_cast<double>(gridded));
    const double meanW = sumW / static_cast<double>(gridded);
    const double meanH = sumH / static_cast<double>(gridded);
    return {AxisFor(lowX, highX, meanW, perAxis), AxisFor(lowY, highY, meanH, perAxis)};
}

bool CellsOf(const TQDXRect& aBox, int64_t aSlack, const TGridAxis& ax, const TGridAxis& ay,
             TCellRange& aRange) {
    if (Inverted(aBox)) return false;
    aRange = {ax.Cell(aBox.Left), ay.Cell(aBox.Top), ax.Cell(GrownEdge(aBox.Right, aSlack)),
              ay.Cell(GrownEdge(aBox.Bottom, aSlack))};
    // 8 by 8 cells still pass, 5 by 13 do not; aRange is filled in either case but counts only on
    // true.
    return int64_t{aRange.X2 - aRange.X1 + 1} * (aRange.Y2 - aRange.Y1 + 1) <= kMaxCellsPerBox;
}

void TCrossGrid::Size(const std::vector<TQDXRect>& aBounds, int64_t aSlack) {
    fSlack = aSlack;
    std::tie(fX, fY) = GridFor(aBounds, aSlack);
    fCells.assign(static_cast<size_t>(fX.Count) * static_cast<size_t>(fY.Count), {});
    fEverywhere.clear();
    fPlaces.clear();
}

void TCrossGrid::Insert(uint32_t aSlot, const TQDXRect& aBox) {
    if (aSlot >= fPlaces.size()) fPlaces.resize(aSlot + 1);
    TPlace& place = fPlaces[aSlot];
    place.Held = true;
    // The range is kept because Erase must visit exactly the cells filled here.
    place.Everywhere = !CellsOf(aBox, fSlack, fX, fY, place.Range);
    if (place.Everywhere) {
        place.At = static_cast<uint32_t>(fEverywhere.size());
        fEverywhere.push_back(aSlot);
        return;
    }
    const TCellRange& c = place.Range;
    for (int32_t y = c.Y1; y <= c.Y2; ++y)
        for (int32_t x = c.X1; x <= c.X2; ++x)
            fCells[CellIndex(x, y)].push_back(aSlot);
}

void TCrossGrid::Erase(uint32_t aSlot) {
    if (aSlot >= fPlaces.size() || !fPlaces[aSlot].Held) return;
    TPlace& place = fPlaces[aSlot];
    place.Held = false;
    if (place.Everywhere) {
        // The last entry fills the gap, so its At must follow; when aSlot is itself last, this
        // changes nothing.
        const uint32_t moved = fEverywhere.back();
        fEverywhere[place.At] = moved;
        fPlaces[moved].At = place.At;
        fEverywhere.pop_back();
        return;
    }
    const TCellRange& c = place.Range;
    for (int32_t y = c.Y1; y <= c.Y2; ++y)
        for (int32_t x = c.X1; x <= c.X2; ++x) {
            std::vector<uint32_t>& cell = fCells[CellIndex(x, y)];
            // Always found, as Insert put the slot into every cell of its range.
            const auto it = std::find(cell.begin(), cell.end(), aSlot);
            *it = cell.back();
            cell.pop_back();
        }
}

void TCrossGrid::Candidates(const TQDXRect& aBox, std::vector<uint32_t>& aOut) const {
    TCellRange q;
    if (!CellsOf(aBox, fSlack, fX, fY, q)) {
        for (uint32_t slot = 0; slot < fPlaces.size(); ++slot)
            if (fPlaces[slot].Held) aOut.push_back(slot);
        return;
    }
    for (int32_t y = q.Y1; y <= q.Y2; ++y)
        for (int32_t x = q.X1; x <= q.X2; ++x)
            for (const uint32_t slot : fCells[CellIndex(x, y)]) {
                // A box sharing several cells with aBox is taken in the first of them only.
                const TCellRange& c = fPlaces[slot].Range;
                // For query columns 2 to 5 and box columns 4 to 7, with rows 1 to 3 and 0 to 2,
                // only cell (4, 1) reports the slot.
                if (std::max(q.X1, c.X1) == x && std::max(q.Y1, c.Y1) == y) aOut.push_back(slot);
            }
    aOut.insert(aOut.end(), fEverywhere.begin(), fEverywhere.end());
}

} // namespace qdx
