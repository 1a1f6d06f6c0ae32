// The link's geometry: the route of each link type, the arc through its middle point, arrow
// heads and the hit test. Every routine here needs both ends and skips an unbound link.

#include "runtime/items/link.h"

#include "runtime/core/units.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/label.h"
#include "runtime/model/settings.h"

#include <cmath>
#include <numbers>

namespace qdx {

namespace {

bool OnTop(int32_t aPos) {
    return aPos >= 1 && aPos <= 5;
}
bool OnRight(int32_t aPos) {
    return aPos >= 5 && aPos <= 9;
}
bool OnBottom(int32_t aPos) {
    return aPos >= 9 && aPos <= 13;
}
bool OnLeft(int32_t aPos) {
    return aPos == 1 || (aPos >= 13 && aPos <= 16);
}

// The point itself or a symbol's connection: no side. The start and the end are tested
// against different bounds; symbol positions begin at 51, so both separate them.
bool NoSideFrom(int32_t aPos) {
    return aPos == 0 || aPos > 49;
}
bool NoSideTo(int32_t aPos) {
    return aPos == 0 || aPos > 50;
}

int64_t HalfEvenMid(int64_t a, int64_t b) {
    return RoundHalfEven((static_cast<double>(a) + static_cast<double>(b)) / 2.0);
}

// Within aGap of the infinite line through a and b. A leg of no length has no direction and
// is never hit.
bool LegHit(const TQDXBase& a, const TQDXBase& b, int64_t x, int64_t y, int32_t aGap) {
    const double dx = static_cast<double>(b.X - a.X), dy = static_cast<double>(b.Y - a.Y);
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) return false;
    const double cross = dy * static_cast<double>(x) - dx * static_cast<double>(y) +
                         static_cast<double>(b.X) * static_cast<double>(a.Y) -
                         static_cast<double>(b.Y) * static_cast<double>(a.X);
    return RoundHalfEven(std::fabs(cross) / length) <= aGap;
}

bool Between(int64_t v, int64_t a, int64_t b) {
    return std::min(a, b) <= v && v <= std::max(a, b);
}

bool BezierHit(const TQDXBase& a, const TQDXBase& b, const TQDXBase& c, const TQDXBase& d,
               int64_t x, int64_t y, int32_t aGap) {
    return TDraw2D::PointInBezier(a.X, a.Y, b.X, b.Y, c.X, c.Y, d.X, d.Y, x, y, aGap);
}

// The unit step out of the side a position lies on; a corner counts as top or bottom, a
// point without a side steps towards the other end along x.
TQDXBase Outward(int32_t aPos, const TQDXBase& aAt, const TQDXBase& aOther) {
    if (NoSideFrom(aPos) || aPos > 16) return {aOther.X >= aAt.X ? 1 : -1, 0};
    if (OnTop(aPos)) return {0, -1};
    if (OnBottom(aPos)) return {0, 1};
    return {OnRight(aPos) ? 1 : -1, 0};
}

// Axis-parallel legs from a to b that leave a along aOutA and enter b against aOutB, one gap
// clear of each end where they must turn back.
std::vector<TQDXBase> OrthogonalRoute(const TQDXBase& a, const TQDXBase& aOutA, const TQDXBase& b,
                                      const TQDXBase& aOutB, int64_t aGap) {
    const bool aAlongX = aOutA.X != 0, bAlongX = aOutB.X != 0;
    const TQDXBase sa{a.X + aOutA.X * aGap, a.Y + aOutA.Y * aGap};
    const TQDXBase sb{b.X + aOutB.X * aGap, b.Y + aOutB.Y * aGap};
    // Whether aTo lies ahead of aFrom along the step aOut.
    const auto ahead = [](const TQDXBase& aFrom, const TQDXBase& aOut, const TQDXBase& aTo) {
        return (aTo.X - aFrom.X) * aOut.X + (aTo.Y - aFrom.Y) * aOut.Y >= 0;
    };
    if (aAlongX != bAlongX) {
        const TQDXBase corner = aAlongX ? TQDXBase{b.X, a.Y} : TQDXBase{a.X, b.Y};
        if (ahead(a, aOutA, corner) && ahead(b, aOutB, corner)) return {corner};
        if (aAlongX) return {{sa.X, a.Y}, {sa.X, sb.Y}, {b.X, sb.Y}};
        return {{a.X, sa.Y}, {sb.X, sa.Y}, {sb.X, b.Y}};
    }
    if (aOutA.X == aOutB.X && aOutA.Y == aOutB.Y) {
        // Both out of the same side: round the end further out.
        if (aAlongX) {
            const int64_t x = aOutA.X > 0 ? std::max(sa.X, sb.X) : std::min(sa.X, sb.X);
            return {{x, a.Y}, {x, b.Y}};
        }
        const int64_t y = aOutA.Y > 0 ? std::max(sa.Y, sb.Y) : std::min(sa.Y, sb.Y);
        return {{a.X, y}, {b.X, y}};
    }
    // Opposite sides: across the middle when they face each other, else around both ends.
    if (aAlongX) {
        if (ahead(a, aOutA, b)) {
            const int64_t mx = HalfEvenMid(a.X, b.X);
            return {{mx, a.Y}, {mx, b.Y}};
        }
        const int64_t my = HalfEvenMid(a.Y, b.Y);
        return {{sa.X, a.Y}, {sa.X, my}, {sb.X, my}, {sb.X, b.Y}};
    }
    if (ahead(a, aOutA, b)) {
        const int64_t my = HalfEvenMid(a.Y, b.Y);
        return {{a.X, my}, {b.X, my}};
    }
    const int64_t mx = HalfEvenMid(a.X, b.X);
    return {{a.X, sa.Y}, {mx, sa.Y}, {mx, sb.Y}, {b.X, sb.Y}};
}

} // namespace

void TQDXBaseLink::SetRoute(const std::vector<TQDXBase>& aRoute) {
    SetRouteLength(aRoute.size());
    for (size_t i = 0; i < aRoute.size(); ++i)
        fLinkPoints[i] = aRoute[i];
}

// An arc's circle follows the middle point the route gives it, as the link's layout keeps them.
void TQDXBaseLink::CalcLinkPoints(bool aUpdate) {
    if (!FetchEnds()) return;
    Route();
    if (fLinkType == TQDLinkType::ltArc) CalcArc();
    if (aUpdate) UpdateBounds();
}

void TQDXBaseLink::Route() {
    const int64_t gap = fOwner->Settings()->BaseLinkGap();
    switch (fLinkType) {
    case TQDLinkType::ltLeftRightTopBottom:
    case TQDLinkType::ltTopBottomLeftRight:
        if (p1.Y == p2.Y) {
            SetRouteLength(0);
        } else {
            SetRouteLength(1);
            fLinkPoints[0] = fLinkType == TQDLinkType::ltLeftRightTopBottom
                                 ? TQDXBase::Create(p2.X, p1.Y)
                                 : TQDXBase::Create(p1.X, p2.Y);
        }
        break;
    case TQDLinkType::ltStepLineTwoPto:
        StepRoute(gap);
        break;
    case TQDLinkType::ltArc:
        SetRouteLength(1);
        fLinkPoints[0] = TQDXBase::Create(HalfEvenMid(p1.X, p2.X), std::max(p1.Y, p2.Y) - gap);
        break;
    case TQDLinkType::ltRoundCorner:
        RoundCornerRoute();
        break;
    default:
        break;
    }
}

void TQDXBaseLink::StepRoute(int64_t aGap) {
    const int32_t from = fFromIndex, to = fToIndex;
    const int64_t mx = std::min(p1.X, p2.X) + std::abs(p1.X - p2.X) / 2;
    const auto two = [this](TQDXBase a, TQDXBase b) {
        SetRouteLength(2);
        fLinkPoints[0] = a;
        fLinkPoints[1] = b;
    };
    const auto one = [this](TQDXBase a) {
        SetRouteLength(1);
        fLinkPoints[0] = a;
    };
    const auto at = TQDXBase::Create;
    if (NoSideFrom(from) && NoSideTo(to)) {
        if (p1.X == p2.X || p1.Y == p2.Y)
            SetRouteLength(0);
        else
            two(at(mx, p1.Y), at(mx, p2.Y));
    } else if (OnTop(from) && OnTop(to)) {
        const int64_t y = std::min(p1.Y, p2.Y) - aGap;
        two(at(p1.X, y), at(p2.X, y));
    } else if (OnRight(from) && OnLeft(to)) {
        if (p1.Y == p2.Y)
            SetRouteLength(0);
        else
            two(at(mx, p1.Y), at(mx, p2.Y));
    } else if (OnBottom(from) && OnBottom(to)) {
        const int64_t y = std::max(p1.Y, p2.Y) + aGap;
        two(at(p1.X, y), at(p2.X, y));
    } else if (OnTop(from) && OnLeft(to)) {
        one(at(p1.X, p2.Y));
    } else if (OnTop(from) && OnBottom(to)) {
        const int64_t my = p2.Y + (p1.Y - p2.Y) / 2;
        two(at(p1.X, my), at(p2.X, my));
    } else if (OnRight(from) && OnTop(to)) {
        one(at(p2.X, p1.Y));
    } else if (OnBottom(from) && OnTop(to)) {
        const int64_t my = p1.Y + (p2.Y - p1.Y) / 2;
        two(at(p1.X, my), at(p2.X, my));
    } else if (OnTop(from) && OnRight(to)) {
        one(at(p1.X, p2.Y));
    } else {
        SetRoute(OrthogonalRoute(p1, Outward(from, p1, p2), p2, Outward(to, p2, p1), aGap));
    }
}

void TQDXBaseLink::RoundCornerRoute() {
    const int64_t dx = std::abs(p2.X - p1.X), dy = std::abs(p2.Y - p1.Y);
    const int64_t a = dx / 20, b = dy / 20, c = dx / 60, d = dy / 60, e = dx / 80, f = dy / 80;
    const int64_t mx = HalfEvenMid(p1.X, p2.X), my = HalfEvenMid(p1.Y, p2.Y);
    const int64_t sx = p2.X >= p1.X ? 1 : -1, sy = p2.Y >= p1.Y ? 1 : -1;
    fLinkPoints = {
        {p1.X + sx * a, p1.Y},
        {p1.X + sx * 2 * a, p1.Y},
        {p1.X + sx * 3 * a, p1.Y},
        {mx - sx * c, p1.Y + sy * f},
        {mx - sx * e, p1.Y + sy * d},
        {mx, my - sy * 2 * b},
        {mx, my - sy * b},
        {mx, my + sy * b},
        {mx, my + sy * 2 * b},
        {mx + sx * e, p2.Y - sy * d},
        {mx + sx * c, p2.Y - sy * f},
        {p2.X - sx * 3 * a, p2.Y},
        {p2.X - sx * 2 * a, p2.Y},
        {p2.X - sx * a, p2.Y},
    };
}

// A stored arc link whose route was written empty gets its middle point first. Three points in
// a line make no circle: the arc is then empty rather than the one from before, so that it
// follows from the ends alone, which is all that undo brings back.
void TQDXBaseLink::CalcArc() {
    if (!FetchEnds()) return;
    if (fLinkPoints.empty()) Route();
    const TQDXBase& mid = fLinkPoints[0];
    const bool startFirst = p1.X <= p2.X;
    const TQDXBase& a = startFirst ? p1 : p2;
    const TQDXBase& c = startFirst ? p2 : p1;
    int64_t cx = 0, cy = 0, r = 0;
    double start = 0, end = 0, sweep = 0;
    bool clockWise = false;
    TDraw2D::ArcThreePoints(a.X, a.Y, mid.X, mid.Y, c.X, c.Y, cx, cy, r, start, end, sweep,
                            clockWise);
    fCx = cx;
    fCy = cy;
    fRadio = r;
    fStart = start;
    fEnd = end;
    fSweep = sweep;
    fClockWise = clockWise;
}

double TQDXBaseLink::ArcTermAngle(bool aStart) const {
    const TQDXBase& at = aStart ? p1 : p2;
    const double t = std::atan2(static_cast<double>(fCx - at.X), static_cast<double>(at.Y - fCy));
    // The arc is computed from its end with the smaller x, and its sense runs from there: the
    // end it starts from points back along it, the other one forward.
    const bool arcStart = aStart == (p1.X <= p2.X);
    return arcStart == fClockWise ? t : t + std::numbers::pi;
}

void TQDXBaseLink::Arrow(int64_t aTipX, int64_t aTipY, int64_t aPrevX, int64_t aPrevY, int16_t aPos,
                         int32_t aSize, int64_t& x1p, int64_t& y1p, int64_t& x2p,
                         int64_t& y2p) const {
    constexpr float kSpread = 8.0f;
    switch (fLinkType) {
    case TQDLinkType::ltArc:
        TDraw2D::DrawArrowArc(fCx, fCy, aTipX, aTipY, aSize, x1p, y1p, x2p, y2p, fClockWise,
                              kSpread);
        return;
    case TQDLinkType::ltDirLine:
    case TQDLinkType::ltPolyline:
    case TQDLinkType::ltRoundCorner:
        TDraw2D::DrawArrow(aPrevX, aPrevY, aTipX, aTipY, aSize, x1p, y1p, x2p, y2p, kSpread);
        return;
    default:
        break;
    }
    TQDXAngle toward = TQDXAngle::ag0;
    if (aPos >= 2 && aPos <= 4)
        toward = TQDXAngle::ag270;
    else if (aPos >= 6 && aPos <= 8)
        toward = TQDXAngle::ag180;
    else if (aPos >= 10 && aPos <= 12)
        toward = TQDXAngle::ag90;
    else if ((aPos == 1 || aPos == 5) && OnTop(fFromIndex))
        toward = TQDXAngle::ag270;
    TDraw2D::DrawArrow(aTipX, aTipY, aSize, toward, x1p, y1p, x2p, y2p, kSpread);
}

bool TQDXBaseLink::Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) {
    if (!TQDXBaseItem::Pick(aX, aY, aGap, aFlag) || !FetchEnds()) return false;
    switch (fLinkType) {
    case TQDLinkType::ltDirLine:
        if (p1.X == p2.X) return Between(aY, p1.Y, p2.Y);
        if (p1.Y == p2.Y) return Between(aX, p1.X, p2.X);
        return LegHit(p1, p2, aX, aY, aGap);
    case TQDLinkType::ltArc:
        return TDraw2D::PointInArc(fCx, fCy, fRadio, aX, aY, aGap, fStart, fSweep);
    case TQDLinkType::ltCurve:
        TDraw2D::CurvePoints(p1, p2, static_cast<uint16_t>(fFromIndex),
                             static_cast<uint16_t>(fToIndex), pa, pb);
        return BezierHit(p1, pa, pb, p2, aX, aY, aGap);
    case TQDLinkType::ltRoundCorner: {
        if (fLinkPoints.size() != 14) return false;
        const std::vector<TQDXBase> c = Chain();
        for (size_t first = 0; first < 16; first += 4)
            if (BezierHit(c[first], c[first + 1], c[first + 2], c[first + 3], aX, aY, aGap))
                return true;
        return false;
    }
    default: {
        const std::vector<TQDXBase> c = Chain();
        for (size_t i = 1; i < c.size(); ++i)
            if (LegHit(c[i - 1], c[i], aX, aY, aGap)) return true;
        return false;
    }
    }
}

} // namespace qdx
