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

// Rows first, then columns of equal runs, whatever order the marks come in.
inline std::vector<TRectF> MergeMarks(std::vector<TRectF> aMarks) {
    std::sort(aMarks.begin(), aMarks.end(), [](const TRectF& a, const TRectF& b) {
        return std::tie(a.Top, a.Bottom, a.Left) < std::tie(b.Top, b.Bottom, b.Left);
    });
    std::vector<TRectF> runs = JoinRuns(aMarks);
    std::sort(runs.begin(), runs.end(), [](const TRectF& a, const TRectF& b) {
        return std::tie(a.Left, a.Right, a.Top) < std::tie(b.Left, b.Right, b.Top);
    });
    std::vector<TRectF> merged;
    merged.reserve(runs.size());
    for (const TRectF& run : runs) {
        if (!merged.empty()) {
            TRectF& last = merged.back();
            if (last.Left == run.Left && last.Right == run.Right && last.Bottom == run.Top) {
                last.Bottom = run.Bottom;
                continue;
            }
        }
        merged.push_back(run);
    }
    return merged;
}

} // namespace qdx
