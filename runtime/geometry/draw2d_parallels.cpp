// Parallels, offset polygons, equidistant arcs, arrow heads, gauge sectors, slots, fitted boxes
// and the corners of orthogonal links.

#include "runtime/geometry/draw2d.h"
#include "runtime/geometry/draw2d_math.h"

#include <algorithm>
#include <cmath>

namespace qdx {

using namespace draw2d_detail;

// Moves both ends by the same offset along the perpendicular (y1 - y2, x2 - x1), scaled to the
// distance. The sign of the distance picks the side: (0,0)-(10,0) at 5 gives (0,5)-(10,5), and at
// -5 gives (0,-5)-(10,-5). On false the four outputs stay unwritten, so the caller must test the
// result before reading them.
bool TDraw2D::DrawParallelLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t distance,
                               int64_t& x1p, int64_t& y1p, int64_t& x2p, int64_t& y2p) {
    // A zero distance is reported as a failure, not answered with a copy of the segment.
    if (distance == 0) return false;
    // Widened to double before the subtraction, so ends at opposite extremes cannot overflow
    // int64.
    const double px = double(y1) - double(y2), py = double(x2) - double(x1);
    const double L = std::sqrt(px * px + py * py);
    // A segment of no length has no direction to be parallel to.
    if (L == 0) return false;
    const double ox = double(distance) * px / L, oy = double(distance) * py / L;
    x1p = RoundI64(double(x1) + ox);
    y1p = RoundI64(double(y1) + oy);
    x2p = RoundI64(double(x2) + ox);
    y2p = RoundI64(double(y2) + oy);
    return true;
}

// Same construction as the integer overload, but in single precision and without rounding; the
// outputs are again left alone on false.
bool TDraw2D::DrawParallelLine(float x1, float y1, float x2, float y2, float distance, float& x1p,
                               float& y1p, float& x2p, float& y2p) {
    if (distance == 0) return false;
    const float px = y1 - y2, py = x2 - x1;
    const float L = std::sqrt(px * px + py * py);
    if (L == 0) return false;
    const float ox = distance * px / L, oy = distance * py / L;
    x1p = x1 + ox;
    y1p = y1 + oy;
    x2p = x2 + ox;
    y2p = y2 + oy;
    return true;
}

namespace {

// The segment's perpendicular scaled to the distance and rounded; false for a segment of no
// length.
bool ScaledPerpendicular(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t aDistance,
                         int64_t& vx, int64_t& vy) {
    // The side the result points to is whatever VectorPerpendicular chooses; callers that need a
    // certain side must flip the sign themselves, as DrawParalLine does.
    const TQDXPto64 v = TDraw2D::VectorPerpendicular(X1, Y1, X2, Y2);
    const double L = std::sqrt(double(v.X) * double(v.X) + double(v.Y) * double(v.Y));
    // Guards the divisions below; vx and vy stay unset here, so callers must return before using
    // them.
    if (L == 0) return false;
    vx = RoundI64(double(v.X) * double(aDistance) / L);
    vy = RoundI64(double(v.Y) * double(aDistance) / L);
    return true;
}

} // namespace

// Puts the parallel on the side of the point (PX, PY), found by comparing signs with PointSide. A
// segment of no length leaves the outputs as the caller had them, and no result reports it. A zero
// distance is not refused here: the offset is then zero and the segment comes back unchanged.
void TDraw2D::DrawParalLine(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t PX, int64_t PY,
                            int64_t Distance, int64_t& X3, int64_t& Y3, int64_t& X4, int64_t& Y4) {
    int64_t vx, vy;
    if (!ScaledPerpendicular(X1, Y1, X2, Y2, Distance, vx, vy)) return;
    // Only a negative side flips the offset, so a point exactly on the line, if its side is 0,
    // keeps the unflipped perpendicular.
    if (PointSide(X1, Y1, X2, Y2, PX, PY) < 0) {
        vx = -vx;
        vy = -vy;
    }
    X3 = X1 + vx;
    Y3 = Y1 + vy;
    X4 = X2 + vx;
    Y4 = Y2 + vy;
}

// Gives the midpoint of the parallel without building it. No point chooses the side here, so it
// follows from the sign of Distance and the direction of the perpendicular. The position is left
// unwritten for a segment of no length.
void TDraw2D::PosMidParal(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t Distance,
                          int64_t& aPosX, int64_t& aPosY) {
    int64_t vx, vy;
    if (!ScaledPerpendicular(X1, Y1, X2, Y2, Distance, vx, vy)) return;
    // Equal to halving (X1 + vx) + (X2 + vx), with the sum taken wide so that it cannot overflow.
    // The division truncates toward zero: a sum of 5 gives 2 and a sum of -5 gives -2.
    aPosX = Saturate((Wide(X1) + X2 + 2 * Wide(vx)) / 2);
    aPosY = Saturate((Wide(Y1) + Y2 + 2 * Wide(vy)) / 2);
}

// Float twin of the integer overload: the midpoint is not rounded, and a zero-length segment again
// leaves the outputs untouched.
void TDraw2D::PosMidParal(float X1, float Y1, float X2, float Y2, float Distance, float& aPosX,
                          float& aPosY) {
    const TPointF v = VectorPerpendicular(X1, Y1, X2, Y2);
    const float L = std::sqrt(v.X * v.X + v.Y * v.Y);
    if (L == 0) return;
    const float vx = v.X * Distance / L, vy = v.Y * Distance / L;
    aPosX = ((X1 + vx) + (X2 + vx)) / 2;
    aPosY = ((Y1 + vy) + (Y2 + vy)) / 2;
}

// Moves each vertex by aDist along the normal of the edge that leaves it; the edge arriving at the
// vertex plays no part. The result has as many vertices as the input, in the same order, and an
// empty polygon gives an empty result because the loop never runs.
TQDXPtoA TDraw2D::PoligonParalel(const TQDXPtoA& aPoints, int64_t aDist, bool aIn) {
    TQDXPtoA result(aPoints.size());
    for (size_t i = 0; i < aPoints.size(); ++i) {
        const TQDXPto& p = aPoints[i];
        // The modulo pairs the last vertex with the first, so the point list is treated as closed
        // and need not repeat its first point.
        const TQDXPto& q = aPoints[(i + 1) % aPoints.size()];
        const double dx = double(q.bX()) - double(p.bX()), dy = double(q.bY()) - double(p.bY());
        const double L = std::sqrt(dx * dx + dy * dy);
        // A vertex equal to the next one has no edge direction and stays where it is.
        if (L == 0) {
            result[i] = p;
            continue;
        }
        // The edge direction turned a quarter: an edge running towards +x moves its vertex towards
        // +y. With aDist 10, a vertex (0,0) followed by (100,0) goes to (0,10), or to (0,-10) when
        // aIn is set. The side therefore depends on the order of the vertices as well as on aIn.
        double ox = -dy * double(aDist) / L, oy = dx * double(aDist) / L;
        if (aIn) {
            ox = -ox;
            oy = -oy;
        }
        result[i].SetBaseX(RoundI64(double(p.bX()) + ox));
        result[i].SetBaseY(RoundI64(double(p.bY()) + oy));
    }
    return result;
}

void TDraw2D::EquidistArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                          int64_t px, int64_t py, int32_t aDist, int64_t& x4, int64_t& y4,
                          int64_t& x5, int64_t& y5, int64_t& x6, int64_t& y6) {
    // Written first so that the early return below hands back the three points unchanged.
    x4 = x1, y4 = y1, x5 = x2, y5 = y2, x6 = x3, y6 = y3;
    const double X1 = double(x1), Y1 = double(y1), X2 = double(x2), Y2 = double(y2);
    const double X3 = double(x3), Y3 = double(y3);
    const double g = (X2 - X1) * (Y3 - Y2) - (X3 - X2) * (Y2 - Y1);
    // g is the cross product of the two chords; it vanishes when the points lie on one line or two
    // neighbours coincide, and it is a divisor below.
    if (std::fabs(g) < 1e-10) return;
    const double h = X1 * X1 + Y1 * Y1 - X2 * X2 - Y2 * Y2;
    const double l = X2 * X2 + Y2 * Y2 - X3 * X3 - Y3 * Y3;
    const double cx = (h * (Y3 - Y2) - l * (Y2 - Y1)) / (2 * g);
    const double cy = (l * (X2 - X1) - h * (X3 - X2)) / (2 * g);
    const double r = std::hypot(X1 - cx, Y1 - cy);
    const double pick = std::hypot(double(px) - cx, double(py) - cy);
    const double dist = std::fabs(double(aDist));
    // The sign of aDist is ignored; the pick decides. Nearer to (cx, cy) than r gives -dist,
    // otherwise +dist, so a pick at exactly r moves the points outward.
    const double move = (r > pick ? r - dist : r + dist) - r;
    // Slides a point along its ray from (cx, cy) by the signed move. A point lying on (cx, cy) has
    // no ray; its zero vector is used undivided, which leaves it in place instead of producing
    // NaN.
    auto shift = [&](double x, double y, int64_t& ox, int64_t& oy) {
        const double vx = x - cx, vy = y - cy;
        const double len = std::hypot(vx, vy);
        const double ux = len == 0 ? vx : vx / len, uy = len == 0 ? vy : vy / len;
        ox = RoundI64(x + ux * move);
        oy = RoundI64(y + uy * move);
    };
    shift(X1, Y1, x4, y4);
    shift(X2, Y2, x5, y5);
    shift(X3, Y3, x6, y6);
}

// For an arc given by centre, radius and angles, only the radius changes; centre and angles are
// passed through. With r 100 and aDist 10, a pick 80 from the centre gives 90, and a pick 100 or
// more away gives 110.
void TDraw2D::EquidistArc(int64_t cx, int64_t cy, int64_t r, float angStart, float angEnd,
                          int32_t aDist, int64_t px, int64_t py, int64_t& cxo, int64_t& cyo,
                          int64_t& ro, float& angStartO, float& angEndO) {
    cxo = cx;
    cyo = cy;
    angStartO = angStart;
    angEndO = angEnd;
    const double pick = std::hypot(double(px) - double(cx), double(py) - double(cy));
    const double dist = std::fabs(double(aDist));
    ro = RoundI64(pick < double(r) ? double(r) - dist : double(r) + dist);
}

// Here aIner chooses the sign instead of a pick point, and aDist keeps its own sign. The work is
// done about the mean of the three points, with their mean distance to it as the radius before the
// change. The outputs are placed by angle at the start, middle and end of the sweep, so the second
// one is not a shifted copy of (x2, y2).
void TDraw2D::EquidistArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                          int32_t aDist, bool aIner, int64_t& x4, int64_t& y4, int64_t& x5,
                          int64_t& y5, int64_t& x6, int64_t& y6) {
    const double X[3] = {double(x1), double(x2), double(x3)};
    const double Y[3] = {double(y1), double(y2), double(y3)};
    const double gx = (X[0] + X[1] + X[2]) / 3, gy = (Y[0] + Y[1] + Y[2]) / 3;
    double r = 0;
    for (int i = 0; i < 3; ++i)
        r += std::hypot(X[i] - gx, Y[i] - gy);
    r = r / 3 + (aIner ? -double(aDist) : double(aDist));
    const double A = std::atan2(Y[0] - gy, X[0] - gx);
    double W = std::atan2(Y[2] - gy, X[2] - gx) - A;
    // The difference of two atan2 results can reach a full turn either way; this brings it to the
    // shorter way round. From 170° to -170° the raw value is -340° and becomes 20°.
    while (W > kPi)
        W -= kTwoPi;
    while (W < -kPi)
        W += kTwoPi;
    if (aIner) W = -W;
    auto at = [&](double a, int64_t& ox, int64_t& oy) {
        ox = RoundI64(gx + r * std::cos(a));
        oy = RoundI64(gy + r * std::sin(a));
    };
    at(A, x4, y4);
    at(A + W / 2, x5, y5);
    at(A + W, x6, y6);
}

namespace {

// Wings of an arrow head at the tip (tx, ty) pointing along theta; integer forms round each
// product before subtracting it from the tip.
void IntWings(int64_t tx, int64_t ty, double theta, int32_t arrowSize, float S, int64_t& x1p,
              int64_t& y1p, int64_t& x2p, int64_t& y2p) {
    // S divides a half turn, so a larger S makes a narrower head: 6 puts each wing 30° off the
    // shaft. With arrowSize 10, theta 0 and the tip at (100,100) the wings fall at (91,105) and
    // (91,95).
    const double delta = kPi / double(S);
    x1p = tx - RoundI64(arrowSize * std::cos(theta - delta));
    y1p = ty - RoundI64(arrowSize * std::sin(theta - delta));
    x2p = tx - RoundI64(arrowSize * std::cos(theta + delta));
    y2p = ty - RoundI64(arrowSize * std::sin(theta + delta));
}

// Works in double and narrows only the finished coordinates, so no rounding to units takes place.
void FloatWings(float tx, float ty, double theta, float arrowSize, float S, float& x1p, float& y1p,
                float& x2p, float& y2p) {
    const double delta = kPi / double(S);
    x1p = float(tx - arrowSize * std::cos(theta - delta));
    y1p = float(ty - arrowSize * std::sin(theta - delta));
    x2p = float(tx - arrowSize * std::cos(theta + delta));
    y2p = float(ty - arrowSize * std::sin(theta + delta));
}

// Angles here are in a system with y growing downwards, so ag90 has to be negative to point up,
// towards smaller y. A value without its own case points along +x.
double QuarterDirection(TQDXAngle angle) {
    switch (angle) {
    case TQDXAngle::ag90:
        return -kPi / 2;
    case TQDXAngle::ag180:
        return kPi;
    case TQDXAngle::ag270:
        return kPi / 2;
    default:
        return 0;
    }
}

} // namespace

// The tip is (x2, y2) and the head points away from (x1, y1). Coinciding points give atan2(0, 0),
// which is 0, so the head then points along +x. The wings are written even when the result is
// false; false only says that arrowSize is not positive.
bool TDraw2D::DrawArrow(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t arrowSize,
                        int64_t& x1p, int64_t& y1p, int64_t& x2p, int64_t& y2p, float S) {
    const double theta = std::atan2(double(y2) - double(y1), double(x2) - double(x1));
    IntWings(x2, y2, theta, arrowSize, S, x1p, y1p, x2p, y2p);
    return arrowSize > 0;
}

bool TDraw2D::DrawArrow(float x1, float y1, float x2, float y2, float arrowSize, float& x1p,
                        float& y1p, float& x2p, float& y2p, float S) {
    const double theta = std::atan2(double(y2) - y1, double(x2) - x1);
    FloatWings(x2, y2, theta, arrowSize, S, x1p, y1p, x2p, y2p);
    return arrowSize > 0;
}

// The tip is (x1, y1) itself, and the direction comes from the quarter turn, not from a second
// point.
bool TDraw2D::DrawArrow(int64_t x1, int64_t y1, int32_t arrowSize, TQDXAngle angle, int64_t& x1p,
                        int64_t& y1p, int64_t& x2p, int64_t& y2p, float S) {
    IntWings(x1, y1, QuarterDirection(angle), arrowSize, S, x1p, y1p, x2p, y2p);
    return arrowSize > 0;
}

// The angle goes straight to the sine and cosine, so it is in radians and grows from +x towards
// +y, without the sign change QuarterDirection makes.
bool TDraw2D::DrawArrow(float x1, float y1, float angle, float arrowSize, float& x1p, float& y1p,
                        float& x2p, float& y2p, float S) {
    FloatWings(x1, y1, angle, arrowSize, S, x1p, y1p, x2p, y2p);
    return arrowSize > 0;
}

// The head sits at (px, py) and points along the tangent, a quarter turn from the radius. With y
// down, adding π/2 is clockwise on screen: for a point right of the centre the head points down.
// Unlike the DrawArrow overloads this returns true whatever the arrowSize.
bool TDraw2D::DrawArrowArc(int64_t cx, int64_t cy, int64_t px, int64_t py, int32_t arrowSize,
                           int64_t& x1p, int64_t& y1p, int64_t& x2p, int64_t& y2p, bool clockWise,
                           float S) {
    double theta = std::atan2(double(py) - double(cy), double(px) - double(cx)) +
                   (clockWise ? kPi / 2 : 3 * kPi / 2);
    // Removes floating-point residue when the tangent runs along +x, which happens for a clockwise
    // arrow directly above the centre, where -π/2 and π/2 cancel.
    if (std::fabs(theta) < 1e-4) theta = 0;
    IntWings(px, py, theta, arrowSize, S, x1p, y1p, x2p, y2p);
    return true;
}

namespace {

// Builds a stroke through (x2, y2), turned by aTurn from the segment's direction. The offset is
// rounded once and used with both signs, so (x2, y2) stays the exact middle. arrowSize is half the
// stroke: size 10 at 45° on a segment towards +x runs from (-7,-7) to (+7,+7) about the end.
bool IntTick(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t arrowSize, double aTurn,
             int64_t& x1p, int64_t& y1p, int64_t& x2p, int64_t& y2p) {
    const double phi = std::atan2(double(y2) - double(y1), double(x2) - double(x1)) + aTurn;
    const int64_t ox = RoundI64(arrowSize * std::cos(phi));
    const int64_t oy = RoundI64(arrowSize * std::sin(phi));
    x1p = x2 - ox;
    y1p = y2 - oy;
    x2p = x2 + ox;
    y2p = y2 + oy;
    return arrowSize > 0;
}

bool FloatTick(float x1, float y1, float x2, float y2, float arrowSize, double aTurn, float& x1p,
               float& y1p, float& x2p, float& y2p) {
    const double phi = std::atan2(double(y2) - y1, double(x2) - x1) + aTurn;
    const double ox = arrowSize * std::cos(phi), oy = arrowSize * std::sin(phi);
    x1p = float(x2 - ox);
    y1p = float(y2 - oy);
    x2p = float(x2 + ox);
    y2p = float(y2 + oy);
    return arrowSize > 0;
}

} // namespace

// DrawLeft and DrawRight differ only in the sign of the 45° turn, so their strokes are
// perpendicular to each other.
bool TDraw2D::DrawLeft(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t arrowSize,
                       int64_t& x1p, int64_t& y1p, int64_t& x2p, int64_t& y2p) {
    return IntTick(x1, y1, x2, y2, arrowSize, kPi / 4, x1p, y1p, x2p, y2p);
}

bool TDraw2D::DrawLeft(float x1, float y1, float x2, float y2, float arrowSize, float& x1p,
                       float& y1p, float& x2p, float& y2p) {
    return FloatTick(x1, y1, x2, y2, arrowSize, kPi / 4, x1p, y1p, x2p, y2p);
}

bool TDraw2D::DrawRight(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t arrowSize,
                        int64_t& x1p, int64_t& y1p, int64_t& x2p, int64_t& y2p) {
    return IntTick(x1, y1, x2, y2, arrowSize, -kPi / 4, x1p, y1p, x2p, y2p);
}

bool TDraw2D::DrawRight(float x1, float y1, float x2, float y2, float arrowSize, float& x1p,
                        float& y1p, float& x2p, float& y2p) {
    return FloatTick(x1, y1, x2, y2, arrowSize, -kPi / 4, x1p, y1p, x2p, y2p);
}

namespace {

constexpr float kPiF = 3.1415927f;

} // namespace

// Start and sweep of the arc bounding a circular segment whose height is the fraction aUPercent of
// the diameter. The value runs from 0 to 1, not to 100; outside that range asin gives NaN. A
// fraction of 0.75 gives asin(0.5) = 30°, so the arc starts at -30° and sweeps 240°; 0.25 starts
// at 30° and sweeps 120°.
void TDraw2D::AngleSegment(float aUPercent, bool aRadian, bool aVert, float& angFrom,
                           float& angMove) {
    const float u = aUPercent;
    if (u > 0.5f) {
        const float t = std::asin(2 * u - 1);
        angFrom = -t;
        angMove = kPiF + 2 * t;
    } else if (u < 0.5f) {
        const float s = std::asin(1 - 2 * u);
        angFrom = s;
        angMove = kPiF - 2 * s;
    } else {
        // Exactly half is the same half circle, walked backwards from π, hence the negative sweep.
        angFrom = kPiF;
        angMove = -kPiF;
    }
    // The quarter turn is in radians, so it must come before the conversion to degrees.
    if (aVert) angFrom -= kPiF / 2;
    if (!aRadian) {
        angFrom = angFrom * 180.0f / kPiF;
        angMove = angMove * 180.0f / kPiF;
    }
}

// Gives the two ends of the arc AngleSegment describes, as angles in radians, with no sweep. For
// 0.75 they are -150° and -30°: the first is AngleSegment's end, -30° + 240° = 210°, less a full
// turn.
void TDraw2D::ArcSegment(float aUPercent, bool aVert, float& angFrom, float& angTo) {
    const float u = aUPercent;
    if (u > 0.5f) {
        const float t = std::asin(2 * u - 1);
        angFrom = t - kPiF;
        angTo = -t;
    } else if (u < 0.5f) {
        const float s = std::asin(1 - 2 * u);
        angTo = s;
        angFrom = kPiF - s;
    } else {
        angFrom = -kPiF;
        angTo = 0;
    }
    if (aVert) {
        angFrom -= kPiF / 2;
        angTo -= kPiF / 2;
    }
}

// Four corners of the band of width Diameter around the axis, in ring order; the rounded ends are
// not part of it. (0,0)-(10,0) with Diameter 4 gives (0,2), (10,2), (10,-2), (0,-2). An axis of no
// length gives a square of side Diameter centred on the point.
TSlotPolygon TDraw2D::CalculateSlotPolygon(double X1, double Y1, double X2, double Y2,
                                           double Diameter) {
    const double h = Diameter / 2;
    const double L = std::hypot(X2 - X1, Y2 - Y1);
    if (L == 0)
        return {TPoint2D{X1 - h, Y1 - h}, TPoint2D{X1 + h, Y1 - h}, TPoint2D{X1 + h, Y1 + h},
                TPoint2D{X1 - h, Y1 + h}};
    const double nx = -(Y2 - Y1) * h / L, ny = (X2 - X1) * h / L;
    return {TPoint2D{X1 + nx, Y1 + ny}, TPoint2D{X2 + nx, Y2 + ny}, TPoint2D{X2 - nx, Y2 - ny},
            TPoint2D{X1 - nx, Y1 - ny}};
}

TRectF TDraw2D::CenteredRect(float OriginalWidth, float OriginalHeight, const TRectF& WindowRect) {
    const double ww = WindowRect.Right - WindowRect.Left;
    const double wh = WindowRect.Bottom - WindowRect.Top;
    // The smaller ratio makes both sides fit and keeps the proportions: 200 by 100 in a 100 by 100
    // window scales by 0.5 to 100 by 50, leaving 25 above and below.
    const double scale = std::min(ww / OriginalWidth, wh / OriginalHeight);
    const double w = OriginalWidth * scale, h = OriginalHeight * scale;
    const double left = WindowRect.Left + (ww - w) / 2, top = WindowRect.Top + (wh - h) / 2;
    return TRectF{float(left), float(top), float(left + w), float(top + h)};
}

TQDXRect TDraw2D::CenteredRect(float OriginalWidth, float OriginalHeight,
                               const TQDXRect& WindowRect) {
    const int64_t ww = WindowRect.GetWidth(), wh = WindowRect.GetHeight();
    const double scale = std::min(double(ww) / OriginalWidth, double(wh) / OriginalHeight);
    const int64_t w = RoundI64(OriginalWidth * scale), h = RoundI64(OriginalHeight * scale);
    // The halved gap truncates, so an odd remainder ends up at the right or bottom: width 50 in
    // 101 leaves 25 and 26. The far edges are built from left and top plus the rounded size, so
    // that size is kept exactly.
    const int64_t left = WindowRect.Left + (ww - w) / 2, top = WindowRect.Top + (wh - h) / 2;
    return TQDXRect{left, top, left + w, top + h};
}

void TDraw2D::CurvePoints(const TQDXBase& p1, const TQDXBase& p2, uint16_t aPos1, uint16_t aPos2,
                          TQDXBase& pt1, TQDXBase& pt2) {
    auto in = [](uint16_t v, uint16_t lo, uint16_t hi) { return v >= lo && v <= hi; };
    // The side codes overlap at the corners, so the order of the tests matters: 5 with 13
    // satisfies this test and the vertical one below, and is handled here. A code above 50 at
    // either end also forces this case.
    const bool horizontal =
        ((aPos1 == 0 || in(aPos1, 5, 9)) && (aPos2 <= 1 || in(aPos2, 13, 16))) ||
        ((aPos1 == 1 || in(aPos1, 13, 16)) && in(aPos2, 5, 9)) || aPos1 > 50 || aPos2 > 50;
    if (horizontal) {
        // Both control points share the middle X, so the curve leaves and arrives horizontally.
        const int64_t m = p1.X + (p2.X - p1.X) / 2;
        pt1 = TQDXBase{m, p1.Y};
        pt2 = TQDXBase{m, p2.Y};
        return;
    }
    if ((in(aPos1, 0, 5) && in(aPos2, 9, 13)) || (in(aPos1, 9, 13) && in(aPos2, 0, 5))) {
        const int64_t m = p1.Y + (p2.Y - p1.Y) / 2;
        pt1 = TQDXBase{p1.X, m};
        pt2 = TQDXBase{p2.X, m};
        return;
    }
    // Any other pair: each control point lies out from its end, across the end's side, half
    // the larger distance between the ends away, so the curve leaves and enters there.
    const int64_t reach = std::max(std::abs(p2.X - p1.X), std::abs(p2.Y - p1.Y)) / 2;
    // The corner codes 1, 5, 9 and 13 count as top or bottom here. For ends (0,0) and (100,40) the
    // reach is 50: code 3 on the first gives (0,-50) and code 7 on the second gives (150,40).
    const auto out = [&](const TQDXBase& aAt, uint16_t aPos, const TQDXBase& aOther) {
        if (in(aPos, 1, 5)) return TQDXBase{aAt.X, aAt.Y - reach};
        if (in(aPos, 9, 13)) return TQDXBase{aAt.X, aAt.Y + reach};
        if (in(aPos, 6, 8)) return TQDXBase{aAt.X + reach, aAt.Y};
        if (in(aPos, 14, 16)) return TQDXBase{aAt.X - reach, aAt.Y};
        // No side: towards the other end.
        return TQDXBase{aAt.X + (aOther.X >= aAt.X ? reach : -reach), aAt.Y};
    };
    pt1 = out(p1, aPos1, p2);
    pt2 = out(p2, aPos2, p1);
}

} // namespace qdx
