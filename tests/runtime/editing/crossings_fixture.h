#pragma once

// The crossing cache as a test reads it, and the crossings a label's items should have.

#include "event_loop.h"

#include "runtime/editing/cross_pairs.h"
#include "runtime/editing/cross_shape.h"
#include "runtime/editing/intersections.h"
#include "runtime/model/base_item.h"
#include "runtime/model/item_figure.h"
#include "runtime/model/label.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace qdx::test {

using TCached = std::vector<std::tuple<int64_t, int64_t, int32_t, int32_t>>;

// The cache's points in its own order, as the snap to crossings reads them.
inline TCached Listed(const TIntersectCache& aCache) {
    TCached points;
    aCache.Read([&](const std::vector<TIntSecPoint>& aList) {
        for (const TIntSecPoint& p : aList)
            points.emplace_back(p.fPoint.bX(), p.fPoint.bY(), p.fID1, p.fID2);
    });
    return points;
}

inline TCached Cached(const TIntersectCache& aCache) {
    TCached points = Listed(aCache);
    std::sort(points.begin(), points.end());
    return points;
}

inline TCached Cached(const TQDXBaseLabel& aLabel) {
    return Cached(aLabel.Intersections());
}

// The shapes of the label's shown items, in list order.
inline std::vector<TCrossShape> ShownShapes(const TQDXBaseLabel& aLabel) {
    std::vector<TCrossShape> shapes;
    for (int32_t i = 1; i <= aLabel.GetItemsCount(); ++i) {
        TCrossShape shape;
        if (aLabel.GetItem(i)->IsShown() && ItemCrossShape(*aLabel.GetItem(i), shape))
            shapes.push_back(shape);
    }
    return shapes;
}

// The crossings of the label's shown items as they stand, every pair crossed here on the
// test's thread, sorted.
inline TCached Expected(const TQDXBaseLabel& aLabel) {
    const std::vector<TCrossShape> shapes = ShownShapes(aLabel);
    std::vector<TIntSecPoint> list;
    for (size_t i = 0; i < shapes.size(); ++i)
        for (size_t j = i + 1; j < shapes.size(); ++j)
            CrossShapes(shapes[i], shapes[j], list);
    TCached points;
    for (const TIntSecPoint& p : list)
        points.emplace_back(p.fPoint.bX(), p.fPoint.bY(), p.fID1, p.fID2);
    std::sort(points.begin(), points.end());
    return points;
}

// What a computation over all of the label's shown items lists, in its order: the pairs whose
// bounds meet as the sweep over their left edges meets them, each crossed the earlier item of
// the list first.
inline TCached Recomputed(const TQDXBaseLabel& aLabel) {
    const std::vector<TCrossShape> shapes = ShownShapes(aLabel);
    std::vector<TQDXRect> bounds;
    for (const TCrossShape& shape : shapes)
        bounds.push_back(shape.fBounds);
    std::vector<TIntSecPoint> list;
    for (const auto& [a, b] : MeetingPairs(bounds, kCrossSlack).Pairs)
        CrossShapes(shapes[std::min(a, b)], shapes[std::max(a, b)], list);
    TCached points;
    for (const TIntSecPoint& p : list)
        points.emplace_back(p.fPoint.bX(), p.fPoint.bY(), p.fID1, p.fID2);
    return points;
}

inline bool WaitIdle(const TQDXBaseLabel& aLabel) {
    return ProcessUntil([&] { return !aLabel.ComputActive(); });
}

} // namespace qdx::test
