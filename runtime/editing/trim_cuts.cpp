/*
 * Measures positions along a segment or an arc as one number, so that crossings can be sorted and
 * the gap around a pick found. Segments use 0 to 1, arcs the angle travelled from their start. The
 * circle functions supply crossing points with t left at 0, and ArcPieceBetween turns a kept
 * parameter range back into three whole-unit points. Angle and crossing calculations are delegated
 * to TDraw2D, while tests that need exact integers use 128 bits here.
 */
#include "runtime/editing/trim_cuts.h"

#include "runtime/geometry/draw2d.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace qdx {

double TTrimSegment::Length2() const {
    const double dx = double(x2) - double(x1), dy = double(y2) - double(y1);
    return dx * dx + dy * dy;
}

// Projects the point onto the line: for (0, 0) to (10, 0) the point (5, 7) gives 50 / 100 = 0.5.
// Points beyond the ends give values below 0 or above 1. A segment without length divides 0 by 0,
// so callers test Length2() first, as CirclePointOfLine does.
double TTrimSegment::Param(int64_t aX, int64_t aY) const {
    using Wide = __int128;
    const Wide dx = Wide(x2) - x1, dy = Wide(y2) - y1;
    const Wide dot = (Wide(aX) - x1) * dx + (Wide(aY) - y1) * dy;
    return double(dot) / Length2();
}

double TTrimSegment::LineDistance(double aX, double aY) const {
    const double dx = double(x2) - double(x1), dy = double(y2) - double(y1);
    const double length = std::hypot(dx, dy);
    // Without a direction there is no line, so the distance to the single point is used.
    if (length == 0) return std::hypot(aX - double(x1), aY - double(y1));
    return std::fabs(dy * (aX - double(x1)) - dx * (aY - double(y1))) / length;
}

bool HasNearCut(const TTrimCuts& aCuts, int64_t aX, int64_t aY) {
    for (const TTrimCut& cut : aCuts)
        if (std::llabs(cut.x - aX) <= kTrimSameCut && std::llabs(cut.y - aY) <= kTrimSameCut)
            return true;
    return false;
}

void SortCuts(TTrimCuts& aCuts) {
    // Written as i + 1 < size() because size() - 1 would wrap round on an empty list. Equal
    // parameters may still change places: 2a, 2b, 1 becomes 1, 2b, 2a.
    for (size_t i = 0; i + 1 < aCuts.size(); ++i)
        for (size_t j = i + 1; j < aCuts.size(); ++j)
            if (aCuts[j].t < aCuts[i].t) std::swap(aCuts[i], aCuts[j]);
}

// Needs the cuts sorted by SortCuts. A value on a shared cut belongs to the lower gap: among 0,
// 0.4 and 1, the value 0.4 gives 0. Fewer than two cuts have no gap.
std::optional<size_t> CutGap(const TTrimCuts& aCuts, double aT) {
    for (size_t i = 0; i + 1 < aCuts.size(); ++i)
        if (aCuts[i].t <= aT && aT <= aCuts[i + 1].t) return i;
    return std::nullopt;
}

double AngleAbout(int64_t aCX, int64_t aCY, double aX, double aY) {
    return TDraw2D::NormalizeAngle(std::atan2(aY - double(aCY), aX - double(aCX)));
}

int64_t RoundUnit(double aValue) {
    // Follows the current floating-point rounding mode; in the default one 2.5 becomes 2 and 3.5
    // becomes 4.
    return static_cast<int64_t>(std::nearbyint(aValue));
}

double TTrimArc::Sweep() const {
    return Param(end);
}

double TTrimArc::Param(double aAngle) const {
    return TDraw2D::ArcParam(start, end, clockWise, aAngle);
}

std::optional<double> TTrimArc::ParamWithin(double aAngle, double aMargin) const {
    const double sweep = Sweep();
    double p = Param(aAngle);
    // Brings an angle just before the start back to a small negative value. With sweep 1, margin
    // 0.1 and an angle 0.05 before the start, p is about 6.23 and becomes -0.05. The first
    // condition keeps p unchanged near the end of an almost full circle, where it is already in
    // range.
    if (p > sweep + aMargin && p >= 2 * std::numbers::pi - aMargin) p -= 2 * std::numbers::pi;
    if (p < -aMargin || p > sweep + aMargin) return std::nullopt;
    return p;
}

double TTrimArc::AngleAt(double aP) const {
    // The result is not normalised and can pass 2π or fall below 0, which the sine and cosine in
    // XAt and YAt accept.
    return clockWise ? start + aP : start - aP;
}

int64_t TTrimArc::XAt(double aAngle) const {
    return cx + RoundUnit(double(r) * std::cos(aAngle));
}

int64_t TTrimArc::YAt(double aAngle) const {
    return cy + RoundUnit(double(r) * std::sin(aAngle));
}

double TTrimArc::PickParam(int64_t aX, int64_t aY) const {
    double angle = AngleAbout(cx, cy, double(aX), double(aY));
    const double s = TDraw2D::NormalizeAngle(start), e = TDraw2D::NormalizeAngle(end);
    // The strict comparison is what gives a tie to the start.
    if (!TDraw2D::ArcContainsAngle(s, e, angle, clockWise))
        angle = TDraw2D::AngleDiff(angle, e) < TDraw2D::AngleDiff(angle, s) ? e : s;
    return Param(angle);
}

double TTrimArc::CircleDistance(double aX, double aY) const {
    return std::fabs(std::hypot(aX - double(cx), aY - double(cy)) - double(r));
}

std::vector<TTrimCut> CircleCrossings(const TTrimArc& aTarget, const TTrimArc& aOther,
                                      const TTrimArc* aOn) {
    double x[2] = {0, 0}, y[2] = {0, 0};
    const int32_t n = TDraw2D::CircleCircleIntersections(
        double(aTarget.cx), double(aTarget.cy), double(aTarget.r), double(aOther.cx),
        double(aOther.cy), double(aOther.r), x[0], y[0], x[1], y[1]);
    std::vector<TTrimCut> points;
    for (int32_t i = 0; i < n; ++i) {
        // The arc test uses the unrounded point, so rounding cannot push a crossing past an arc
        // end.
        if (aOn != nullptr &&
            !TDraw2D::ArcContainsAngle(aOn->start, aOn->end,
                                       AngleAbout(aOn->cx, aOn->cy, x[i], y[i]), aOn->clockWise))
            continue;
        points.push_back({0.0, RoundUnit(x[i]), RoundUnit(y[i])});
    }
    return points;
}

std::optional<TTrimCut> CirclePointOfLine(const TTrimSegment& aLine, const TTrimArc& aCircle,
                                          int64_t aPX, int64_t aPY,
                                          const std::optional<double>& aTowardAngle) {
    // A radius up to 20000 gets the floor of 1000; a radius of 100000 gets 5000.
    const int64_t tol = std::max<int64_t>(1000, aCircle.r / 20);
    int64_t x[2] = {0, 0}, y[2] = {0, 0};
    const int16_t n = TDraw2D::LineCrossCircle(aLine.x1, aLine.y1, aLine.x2, aLine.y2, aCircle.cx,
                                               aCircle.cy, aCircle.r, x[0], y[0], x[1], y[1]);
    if (n == 0) {
        // Has to come before Param, which divides by the squared length.
        if (aLine.Length2() == 0) return std::nullopt;
        const double t = aLine.Param(aCircle.cx, aCircle.cy);
        const double fx = double(aLine.x1) + t * (double(aLine.x2) - double(aLine.x1));
        const double fy = double(aLine.y1) + t * (double(aLine.y2) - double(aLine.y1));
        if (aCircle.CircleDistance(fx, fy) > double(tol)) return std::nullopt;
        return TTrimCut{0.0, RoundUnit(fx), RoundUnit(fy)};
    }
    if (n == 1) return TTrimCut{0.0, x[0], y[0]};
    // Compares the sum of the x and y gaps with the tolerance, not the straight distance: gaps of
    // 600 and 500 make 1100 and miss a tolerance of 1000.
    if (std::llabs(x[0] - x[1]) + std::llabs(y[0] - y[1]) <= tol)
        return TTrimCut{0.0, (x[0] + x[1]) / 2, (y[0] + y[1]) / 2};
    // Gives radians with a wanted angle and units otherwise; the two values compared below come
    // from the same branch.
    const auto off = [&](int i) {
        if (aTowardAngle)
            return TDraw2D::AngleDiff(
                AngleAbout(aCircle.cx, aCircle.cy, double(x[i]), double(y[i])), *aTowardAngle);
        return std::hypot(double(x[i] - aPX), double(y[i] - aPY));
    };
    const int take = off(1) < off(0) ? 1 : 0;
    return TTrimCut{0.0, x[take], y[take]};
}

bool DefinesCircle(const TArcPiece& aPiece) {
    using Wide = __int128;
    // Twice the signed area of the triangle, taken in 128 bits because products of 64-bit
    // differences can exceed 64 bits. It is 0 exactly when the points are collinear or two
    // coincide.
    const Wide cross = (Wide(aPiece.x2) - aPiece.x1) * (Wide(aPiece.y3) - aPiece.y1) -
                       (Wide(aPiece.y2) - aPiece.y1) * (Wide(aPiece.x3) - aPiece.x1);
    return cross != 0;
}

std::optional<TArcPiece> ArcPieceBetween(const TTrimArc& aArc, double aP1, double aP2,
                                         const TTrimCut* aCutStart, const TTrimCut* aCutEnd) {
    // Also refuses parameters given in descending order, whose difference is negative.
    if (aP2 - aP1 < 0.000001) return std::nullopt;
    const double a1 = aArc.AngleAt(aP1), a2 = aArc.AngleAt(aP2);
    // Halving the parameters rather than two normalised angles keeps the middle point on the piece
    // even where it crosses angle 0.
    const double am = aArc.AngleAt((aP1 + aP2) / 2);
    TArcPiece piece{aArc.XAt(a1), aArc.YAt(a1), aArc.XAt(am),
                    aArc.YAt(am), aArc.XAt(a2), aArc.YAt(a2)};
    if (aCutStart != nullptr) piece.x1 = aCutStart->x, piece.y1 = aCutStart->y;
    if (aCutEnd != nullptr) piece.x3 = aCutEnd->x, piece.y3 = aCutEnd->y;
    // Checked after the cut points are put in, since they can make ends coincide. A full turn is
    // refused too, as its start and end are the same point.
    if (!DefinesCircle(piece)) return std::nullopt;
    return piece;
}

} // namespace qdx
