#pragma once

// A symbol's dark marks as few rectangles of the same ink: marks that touch along a row become
// one run, and runs of the same span in touching rows one column. Only exactly shared edges join,
// so the union, and every pixel of it, stays as it was.

#include "runtime/geometry/float_records.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace qdx {

// Marks that touch one after another in the list along a row become one.
inline std::vector<TRectF> JoinRuns(const std::vector<TRectF>& aMarks) {
    std::vector<TRectF> runs;
    for (const TRectF& mark : aMarks) {
        if (!runs.empty()) {
            TRectF& last = runs.back();
            if (last.Top == mark.Top && last.Bottom == mark.Bottom && last.Right == mark.Left) {
                last.Right = mark.Right;
                continue;
            }
        }
        runs.push_back(mark);
    }
    return runs;
}

// Rows first, then columns of equal runs. Marks come row by row, left to right, from the
// encoders; any other order is sorted into it first.
inline std::vector<TRectF> MergeMarks(std::vector<TRectF> aMarks) {
    const auto rowOrder = [](const TRectF& a, const TRectF& b) {
        return std::tie(a.Top, a.Bottom, a.Left) < std::tie(b.Top, b.Bottom, b.Left);
    };
    if (!std::is_sorted(aMarks.begin(), aMarks.end(), rowOrder))
        std::sort(aMarks.begin(), aMarks.end(), rowOrder);
    const std::vector<TRectF> runs = JoinRuns(aMarks);
    std::vector<TRectF> merged;
    merged.reserve(runs.size());
    // The columns that reach the foot of the row above, left to right, and those of this row.
    std::vector<size_t> open, next;
    for (size_t i = 0; i < runs.size();) {
        size_t k = 0;
        next.clear();
        const TRectF& first = runs[i];
        for (; i < runs.size() && runs[i].Top == first.Top && runs[i].Bottom == first.Bottom; ++i) {
            const TRectF& run = runs[i];
            while (k < open.size() && merged[open[k]].Left < run.Left)
                ++k;
            if (k < open.size()) {
                TRectF& column = merged[open[k]];
                if (column.Left == run.Left && column.Right == run.Right &&
                    column.Bottom == run.Top) {
                    column.Bottom = run.Bottom;
                    next.push_back(open[k++]);
                    continue;
                }
            }
            merged.push_back(run);
            next.push_back(merged.size() - 1);
        }
        std::swap(open, next);
    }
    return merged;
}

} // namespace qdx
