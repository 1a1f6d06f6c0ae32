#include "runtime/editing/cross_pairs.h"

#include "runtime/editing/cross_grid.h"

#include <algorithm>
#include <numeric>

namespace qdx {

namespace {

// a <= b + aSlack, exact for any coordinates: the difference of a > b always fits unsigned.
bool Reaches(int64_t a, int64_t b, int64_t aSlack) {
    return a <= b ||
           static_cast<uint64_t>(a) - static_cast<uint64_t>(b) <= static_cast<uint64_t>(aSlack);
}

// The box numbers by left edge, boxes with equal left edges in their own order.
std::vector<uint32_t> OrderByLeft(const std::vector<TQDXRect>& aBounds) {
    std::vector<uint32_t> order(aBounds.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return aBounds[a].Left < aBounds[b].Left; });
    return order;
}

// Each cell's boxes side by side with what the pair test reads, so that a cell is read in one
// sweep of memory.
struct TCellEntry {
    TQDXRect Bounds;
    uint32_t Index;
    int32_t X1, Y1;
};

// The boxes by grid cell: cell c holds Members[Start[c]] to Members[Start[c + 1] - 1]. Boxes
// with no range in the grid (inverted, or covering too many cells) are in no cell; they are
// compared with every other box.
struct TCellIndex {
    std::vector<uint32_t> Start;
    std::vector<TCellEntry> Members;
    std::vector<uint32_t> Everywhere;
    std::vector<bool> IsEverywhere;
};

TCellIndex IndexCells(const std::vector<TQDXRect>& aBounds, int64_t aSlack, const TGridAxis& ax,
                      const TGridAxis& ay) {
    const size_t n = aBounds.size();
    TCellIndex index;
    std::vector<uint32_t>& everywhere = index.Everywhere;
    std::vector<TCellRange> cells(n);
    const size_t cellCount = static_cast<size_t>(ax.Count) * static_cast<size_t>(ay.Count);
    std::vector<uint32_t>& start = index.Start;
    start.assign(cellCount + 1, 0);
    for (uint32_t i = 0; i < n; ++i) {
        TCellRange& c = cells[i];
        if (!CellsOf(aBounds[i], aSlack, ax, ay, c)) {
            everywhere.push_back(i);
            continue;
        }
        for (int32_t y = c.Y1; y <= c.Y2; ++y)
            for (int32_t x = c.X1; x <= c.X2; ++x)
                ++start[static_cast<size_t>(y) * static_cast<size_t>(ax.Count) +
                        static_cast<size_t>(x) + 1];
    }
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<TCellEntry>& members = index.Members;
    members.resize(start.back());
    std::vector<bool>& isEverywhere = index.IsEverywhere;
    isEverywhere.assign(n, false);
    for (const uint32_t i : everywhere)
        isEverywhere[i] = true;
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (uint32_t i = 0; i < n; ++i) {
        if (isEverywhere[i]) continue;
        const TCellRange& c = cells[i];
        for (int32_t y = c.Y1; y <= c.Y2; ++y)
            for (int32_t x = c.X1; x <= c.X2; ++x)
                members[fill[static_cast<size_t>(y) * static_cast<size_t>(ax.Count) +
                             static_cast<size_t>(x)]++] = {aBounds[i], i, c.X1, c.Y1};
    }
    return index;
}

// The pairs of box numbers in the sweep's order: by the earlier box's rank, then the later's.
// aRanked holds (earlier rank, later rank), aOrder the box number of each rank. Sorted by
// buckets, since the pairs of one box are few.
std::vector<std::pair<uint32_t, uint32_t>>
InSweepOrder(const std::vector<std::pair<uint32_t, uint32_t>>& aRanked,
             const std::vector<uint32_t>& aOrder) {
    const size_t n = aOrder.size();
    std::vector<uint32_t> bucket(n + 1, 0);
    for (const auto& [a, b] : aRanked)
        ++bucket[a + 1];
    std::partial_sum(bucket.begin(), bucket.end(), bucket.begin());
    std::vector<uint32_t> later(aRanked.size());
    {
        std::vector<uint32_t> fill(bucket.begin(), bucket.end() - 1);
        for (const auto& [a, b] : aRanked)
            later[fill[a]++] = b;
    }
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    pairs.reserve(aRanked.size());
    for (uint32_t a = 0; a < n; ++a) {
        std::sort(later.begin() + bucket[a], later.begin() + bucket[a + 1]);
        for (uint32_t k = bucket[a]; k < bucket[a + 1]; ++k)
            pairs.emplace_back(aOrder[a], aOrder[later[k]]);
    }
    return pairs;
}

} // namespace

bool BoundsMeet(const TQDXRect& a, const TQDXRect& b, int64_t aSlack) {
    return Reaches(a.Left, b.Right, aSlack) && Reaches(b.Left, a.Right, aSlack) &&
           Reaches(a.Top, b.Bottom, aSlack) && Reaches(b.Top, a.Bottom, aSlack);
}

TCrossPairs MeetingPairs(const std::vector<TQDXRect>& aBounds, int64_t aSlack, size_t aMaxPairs,
                         const std::function<bool()>& aStopped) {
    TCrossPairs result;
    const size_t n = aBounds.size();
    if (n < 2) return result;

    // The rank of each box among the left edges gives the order of the pairs.
    const std::vector<uint32_t> order = OrderByLeft(aBounds);
    std::vector<uint32_t> rank(n);
    for (uint32_t r = 0; r < n; ++r)
        rank[order[r]] = r;

    const std::pair<TGridAxis, TGridAxis> grid = GridFor(aBounds, aSlack);
    const TGridAxis& ax = grid.first;
    const TGridAxis& ay = grid.second;
    const TCellIndex index = IndexCells(aBounds, aSlack, ax, ay);
    const std::vector<uint32_t>& start = index.Start;
    const std::vector<TCellEntry>& members = index.Members;
    const std::vector<uint32_t>& everywhere = index.Everywhere;
    const std::vector<bool>& isEverywhere = index.IsEverywhere;

    // Pairs as (earlier rank, later rank).
    std::vector<std::pair<uint32_t, uint32_t>> ranked;
    ranked.reserve(members.size());
    bool done = false;
    auto consider = [&](uint32_t a, const TQDXRect& aBox, uint32_t b, const TQDXRect& bBox) {
        if ((++result.Visited & 0xFFFF) == 0 && aStopped && aStopped()) {
            result.Stopped = done = true;
            return;
        }
        if (!BoundsMeet(aBox, bBox, aSlack)) return;
        ranked.emplace_back(std::min(rank[a], rank[b]), std::max(rank[a], rank[b]));
        if (ranked.size() >= aMaxPairs) result.Capped = done = true;
    };
    for (int32_t y = 0; y < ay.Count && !done; ++y) {
        for (int32_t x = 0; x < ax.Count && !done; ++x) {
            const size_t cell =
                static_cast<size_t>(y) * static_cast<size_t>(ax.Count) + static_cast<size_t>(x);
            for (uint32_t p = start[cell]; p < start[cell + 1] && !done; ++p) {
                const TCellEntry& ep = members[p];
                for (uint32_t q = p + 1; q < start[cell + 1] && !done; ++q) {
                    const TCellEntry& eq = members[q];
                    // A pair sharing several cells is taken in the first of them only.
                    if (std::max(ep.X1, eq.X1) != x || std::max(ep.Y1, eq.Y1) != y) continue;
                    consider(ep.Index, ep.Bounds, eq.Index, eq.Bounds);
                }
            }
        }
    }
    for (size_t e = 0; e < everywhere.size() && !done; ++e)
        for (uint32_t i = 0; i < n && !done; ++i)
            if (!isEverywhere[i] || (i > everywhere[e] && isEverywhere[i]))
                consider(everywhere[e], aBounds[everywhere[e]], i, aBounds[i]);

    if (result.Stopped) return result;
    result.Pairs = InSweepOrder(ranked, order);
    return result;
}

} // namespace qdx
