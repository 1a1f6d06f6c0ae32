#include "visual/import/flow_link_ends.h"

#include "runtime/core/interfaces.h"
#include "runtime/model/base_item.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <limits>

namespace qdx::vcl {

namespace {

// The middles of the sides, which every shape kind offers but the bottom of a start shape.
constexpr int16_t kTop = 3, kRight = 7, kBottom = 11, kLeft = 15;

// A side to run round, by index: below, above, right, left. Its middle position, the position
// nearer its far end (larger x or y) and the one nearer its near end, and whether it faces the
// larger coordinate.
struct TSide {
    int16_t middle, towardMore, towardLess;
    bool outwardMore;
};
constexpr TSide kSides[4] = {
    {kBottom, 10, 12, true}, {kTop, 4, 2, false}, {kRight, 8, 6, true}, {kLeft, 14, 16, false}};

// Whether the link tool, pointed at connection point aPos of aShape, picks that very position.
bool ToolPicks(const TQDXBaseItem& aShape, int16_t aPos) {
    auto* ends = dynamic_cast<IQDXLink*>(const_cast<TQDXBaseItem*>(&aShape));
    if (ends == nullptr) return false;
    const TQDXBase at = ends->LinkPoint(static_cast<uint16_t>(aPos));
    TQDLink picked;
    picked.Reset(true, true);
    return ends->CheckLink(at.X, at.Y, picked) && picked.PosFrom == aPos;
}

// The first of aPositions the tool picks on aShape; 0 for none.
int16_t FirstPicked(const TQDXBaseItem& aShape, std::initializer_list<int16_t> aPositions) {
    for (const int16_t pos : aPositions)
        if (ToolPicks(aShape, pos)) return pos;
    return 0;
}

TQDXBase PointOf(const TQDXBaseItem& aShape, int16_t aPos) {
    return dynamic_cast<const IQDXLink&>(aShape).LinkPoint(static_cast<uint16_t>(aPos));
}

// Whether the segment from a to b runs through the inside of aBox; along an edge is outside.
bool RunsThrough(const TQDXBase& a, const TQDXBase& b, const TQDXRect& aBox) {
    const double dx = static_cast<double>(b.X - a.X), dy = static_cast<double>(b.Y - a.Y);
    double enter = 0, leave = 1;
    // Narrows [enter, leave] to the part on the inner side of one edge: p * t < q.
    const auto clip = [&enter, &leave](double p, double q) {
        if (p == 0) return q > 0;
        const double t = q / p;
        if (p < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        return enter < leave;
    };
    return clip(-dx, static_cast<double>(a.X - aBox.Left)) &&
           clip(dx, static_cast<double>(aBox.Right - a.X)) &&
           clip(-dy, static_cast<double>(a.Y - aBox.Top)) &&
           clip(dy, static_cast<double>(aBox.Bottom - a.Y));
}

TQDXBase Centre(const TQDXRect& r) {
    return {r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2};
}

} // namespace

TFlowLinkPlanner::TFlowLinkPlanner(std::vector<const TQDXBaseItem*> aShapes, int64_t aGap)
    : fShapes(std::move(aShapes)), fGap(aGap) {}

TFlowLinkPlan TFlowLinkPlanner::Plan(const TQDXBaseItem& aFrom, const TQDXBaseItem& aTo) {
    if (&aFrom == &aTo) {
        // Out of the right side and round into the bottom (the top where there is no bottom).
        const bool below = ToolPicks(aFrom, kBottom);
        const TQDXBase a = PointOf(aFrom, kRight), b = PointOf(aFrom, below ? kBottom : kTop);
        const int64_t v = below ? b.Y + fGap : b.Y - fGap;
        return {kRight, below ? kBottom : kTop, {{a.X + fGap, a.Y}, {a.X + fGap, v}, {b.X, v}}};
    }
    const TQDXRect f = aFrom.BoundsRect(), t = aTo.BoundsRect();
    const bool apartX = f.Right <= t.Left || t.Right <= f.Left;
    const bool apartY = f.Bottom <= t.Top || t.Bottom <= f.Top;
    const int64_t dx = Centre(t).X - Centre(f).X, dy = Centre(t).Y - Centre(f).Y;
    const bool sideways = apartX ? !apartY || std::abs(dx) >= std::abs(dy) : !apartY;
    const bool forward = sideways ? dx >= 0 : dy >= 0;
    TFlowLinkPlan straight;
    if (sideways) {
        straight.FromPos = forward ? kRight : kLeft;
        straight.ToPos = forward ? kLeft : kRight;
    } else {
        straight.FromPos = forward ? kBottom : kTop;
        straight.ToPos = forward ? kTop : kBottom;
    }
    const bool picked = ToolPicks(aFrom, straight.FromPos) && ToolPicks(aTo, straight.ToPos);
    if (picked &&
        !InTheWay(PointOf(aFrom, straight.FromPos), PointOf(aTo, straight.ToPos), aFrom, aTo))
        return straight;
    TFlowLinkPlan round = Detour(aFrom, aTo, sideways, forward);
    return round.FromPos != 0 ? round : straight;
}

// Round the shapes in between: below a row (above where the ends have no bottom), right of a
// column (else left), leaving each end at its quarter towards the other.
TFlowLinkPlan TFlowLinkPlanner::Detour(const TQDXBaseItem& aFrom, const TQDXBaseItem& aTo,
                                       bool aSideways, bool aForward) {
    const int first = aSideways ? 0 : 2;
    for (const int sideIndex : {first, first + 1}) {
        const TSide& side = kSides[sideIndex];
        const int16_t exit =
            FirstPicked(aFrom, {aForward ? side.towardMore : side.towardLess, side.middle});
        const int16_t entry =
            FirstPicked(aTo, {aForward ? side.towardLess : side.towardMore, side.middle});
        if (exit == 0 || entry == 0) continue;
        const TQDXBase a = PointOf(aFrom, exit), b = PointOf(aTo, entry);
        // Along the span (u) and across it (v).
        const auto u = [aSideways](const TQDXBase& p) { return aSideways ? p.X : p.Y; };
        const auto at = [aSideways](int64_t aU, int64_t aV) {
            return aSideways ? TQDXBase{aU, aV} : TQDXBase{aV, aU};
        };
        const int64_t low = std::min(u(a), u(b)), high = std::max(u(a), u(b));
        // Clear of every shape the span passes.
        int64_t edge = side.outwardMore ? std::numeric_limits<int64_t>::min()
                                        : std::numeric_limits<int64_t>::max();
        for (const TQDXBaseItem* shape : fShapes) {
            const TQDXRect r = shape->BoundsRect();
            const int64_t first = aSideways ? r.Left : r.Top, last = aSideways ? r.Right : r.Bottom;
            if (last < low || first > high) continue;
            const int64_t far =
                side.outwardMore ? (aSideways ? r.Bottom : r.Right) : (aSideways ? r.Top : r.Left);
            edge = side.outwardMore ? std::max(edge, far) : std::min(edge, far);
        }
        const int64_t v =
            edge + (side.outwardMore ? 1 : -1) * fGap * TakeLane(sideIndex, low, high);
        return {exit, entry, {at(u(a), v), at(u(b), v)}};
    }
    return {};
}

bool TFlowLinkPlanner::InTheWay(const TQDXBase& a, const TQDXBase& b, const TQDXBaseItem& aFrom,
                                const TQDXBaseItem& aTo) const {
    return std::any_of(fShapes.begin(), fShapes.end(), [&](const TQDXBaseItem* aShape) {
        return aShape != &aFrom && aShape != &aTo && RunsThrough(a, b, aShape->BoundsRect());
    });
}

int32_t TFlowLinkPlanner::TakeLane(int aSide, int64_t aLow, int64_t aHigh) {
    std::vector<std::vector<std::pair<int64_t, int64_t>>>& lanes = fLanes[aSide];
    for (size_t lane = 0;; ++lane) {
        if (lane == lanes.size()) lanes.emplace_back();
        const bool free = std::none_of(lanes[lane].begin(), lanes[lane].end(), [&](const auto& s) {
            return s.first <= aHigh && aLow <= s.second;
        });
        if (!free) continue;
        lanes[lane].emplace_back(aLow, aHigh);
        return static_cast<int32_t>(lane + 1);
    }
}

} // namespace qdx::vcl
