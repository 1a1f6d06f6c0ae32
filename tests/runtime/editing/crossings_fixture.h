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
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace qdx::test {

using TCorners = std::vector<std::pair<int64_t, int64_t>>;

// aItem laid on the given points, its bounds taken from them.
template <class TItem> TQDXBaseItem* Placed(TItem* aItem, const TCorners& aPoints) {
    TQDXPtoA points;
    for (const auto& [x, y] : aPoints)
        points.push_back(TQDXPto::DefineBase(x, y));
    aItem->AssignPoints(points);
    aItem->UpdateBounds();
    return aItem;
}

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

using TPairIDs = std::pair<int32_t, int32_t>;

// Every cached point matched to one of a full computation's of the same two items, at most a unit
// apart on each axis: the cache crosses the shapes where they stood before a turn and maps the
// points it found, which may round the other way than the turned shapes do.
inline std::string Unmatched(const TCached& aCached, const TCached& aExpected) {
    std::map<TPairIDs, std::vector<std::pair<int64_t, int64_t>>> left;
    for (const auto& [x, y, id1, id2] : aExpected)
        left[{id1, id2}].emplace_back(x, y);
    std::string failed;
    for (const auto& [x, y, id1, id2] : aCached) {
        auto& points = left[{id1, id2}];
        const int64_t px = x, py = y;
        const auto near = std::find_if(points.begin(), points.end(), [&](const auto& p) {
            return std::llabs(p.first - px) <= 1 && std::llabs(p.second - py) <= 1;
        });
        if (near == points.end()) {
            failed += " cached (" + std::to_string(x) + ", " + std::to_string(y) + ") of " +
                      std::to_string(id1) + "/" + std::to_string(id2) + ";";
            continue;
        }
        points.erase(near);
    }
    for (const auto& [pair, points] : left)
        for (const auto& [x, y] : points)
            failed += " missing (" + std::to_string(x) + ", " + std::to_string(y) + ") of " +
                      std::to_string(pair.first) + "/" + std::to_string(pair.second) + ";";
    return failed;
}

inline bool WaitIdle(const TQDXBaseLabel& aLabel) {
    return ProcessUntil([&] { return !aLabel.ComputActive(); });
}

} // namespace qdx::test
