// Angles, vector quantities, circles and arcs through points, rotations.

#include "runtime/geometry/draw2d.h"

#include "runtime/core/coord_range.h"
#include "runtime/geometry/draw2d_math.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qdx {

using namespace draw2d_detail;

// Angles already from zero to a full turn pass unchanged, so a full turn stays distinct from zero;
// ArcIntersectsRect relies on this to keep a whole circle whole. Other values lose whole turns
// through floor, which also lifts negatives: -π/2 gives floor(-0.25) = -1 and so 3π/2.
double TDraw2D::NormalizeAngle(double angle) {
    if (angle >= 0.0 && angle <= kTwoPi) return angle;
    return angle - kTwoPi * std::floor(angle / kTwoPi);
}

// The smaller angle between two directions, in radians. The inputs must lie within one turn of
// each other, since a single turn is folded back: 350° and 10° differ by 340°, which becomes 20°.
double TDraw2D::AngleDiff(double a, double b) {
    const double d = std::fabs(a - b);
    return d > kPi ? kTwoPi - d : d;
}

// Adds at most one turn, so both angles are expected in the same turn. Equal angles give 0, not a
// full circle.
double TDraw2D::SweepCCW(double aStart, double aEnd) {
    const double d = aEnd - aStart;
    return d < 0.0 ? d + kTwoPi : d;
}

// The result is positive in both directions, and clockwise means growing angles. From π/2 to π the
// clockwise sweep is π/2, while the other way the end drops to -π and the sweep is 3π/2. Equal
// angles give 0.
double TDraw2D::ArcSweep(double aStartAng, double aEndAng, bool aClockWise) {
    if (aClockWise) return (aStartAng > aEndAng ? aEndAng + kTwoPi : aEndAng) - aStartAng;
    return aStartAng - (aStartAng < aEndAng ? aEndAng - kTwoPi : aEndAng);
}

// How far the angle lies from the start when travelling in the arc's direction. It is measured as
// in ArcSweep, but after both angles are normalized, so callers may pass values outside one turn.
double TDraw2D::ArcParam(double startAng, double /*endAng*/, bool aClockWise, double ang) {
    const double s = NormalizeAngle(startAng);
    const double a = NormalizeAngle(ang);
    if (aClockWise) return (s > a ? a + kTwoPi : a) - s;
    return s - (s < a ? a - kTwoPi : a);
}

// The angles are compared as given, so all three must already be in the same turn. Both ends count
// as contained.
bool TDraw2D::ArcContainsAngle(double angStart, double angEnd, double angFind, bool ClockWise) {
    const double lo = std::min(angStart, angEnd);
    const double hi = std::max(angStart, angEnd);
    // True when the arc runs between the two angles without passing zero. Clockwise from 3π/2 to
    // π/2 does pass it, so the test flips to angles up to π/2 or from 3π/2 on. With equal ends,
    // clockwise accepts that one angle and the other direction accepts all.
    const bool inner = ClockWise ? angStart <= angEnd : angStart > angEnd;
    if (inner) return angFind >= lo && angFind <= hi;
    return angFind <= lo || angFind >= hi;
}

// The arc runs from the initial to the final angle in growing direction. Inputs may be in any
// turn, as they are wrapped here.
bool TDraw2D::IsAngleWithinArc(double angle, double initialAngle, double finalAngle) {
    // Wraps into -π up to, but not including, π, which puts the seam at the half turn.
    auto wrap = [](double a) { return a - kTwoPi * std::floor((a + kPi) / kTwoPi); };
    const double a = wrap(angle);
    const double i = wrap(initialAngle);
    const double f = wrap(finalAngle);
    if (i <= f) return a >= i && a <= f;
    // The arc crosses the seam. From 170° to -170°, an angle of 180° wraps to -180° and passes
    // through the second test.
    return a >= i || a <= f;
}

// The unsigned angle at the line's first end between the line and the point, from 0 to 180
// degrees. It does not tell on which side the point lies.
double TDraw2D::AnglePointToLine(int64_t pX, int64_t pY, int64_t ax1, int64_t ay1, int64_t ax2,
                                 int64_t ay2) {
    const double lx = double(ax2) - double(ax1), ly = double(ay2) - double(ay1);
    const double vx = double(pX) - double(ax1), vy = double(pY) - double(ay1);
    const double lengths = std::sqrt(lx * lx + ly * ly) * std::sqrt(vx * vx + vy * vy);
    // A line of no length, or a point on its first end, has no angle.
    if (lengths == 0.0) return 0.0;
    // Rounding can push the quotient slightly past 1 or -1, where acos would return NaN.
    const double c = std::clamp((lx * vx + ly * vy) / lengths, -1.0, 1.0);
    return std::acos(c) * 57.29577951308232;
}

// Horizontal and vertical distances stay in whole numbers and are exact before Saturate. Diagonals
// go through a double root, so very long ones are approximate. The offsets 3 and 4 give 5.
int64_t TDraw2D::Distance(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    if (x1 == x2 && y1 == y2) return 0;
    if (x1 == x2) return Saturate(y2 > y1 ? Wide(y2) - y1 : Wide(y1) - y2);
    if (y1 == y2) return Saturate(x2 > x1 ? Wide(x2) - x1 : Wide(x1) - x2);
    return RoundI64(std::sqrt(double(Dist2(x1, y1, x2, y2))));
}

int64_t TDraw2D::Int64Sqrt(int64_t aValue) {
    return static_cast<int64_t>(WideSqrt(aValue));
}

int64_t TDraw2D::DotProduct(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    // The products are summed as wide values, and Saturate alone turns the sum into 64 bits.
    return Saturate(Mul(x1, x2) + Mul(y1, y2));
}

double TDraw2D::Magnitude(int64_t x, int64_t y) {
    return std::sqrt(double(x) * double(x) + double(y) * double(y));
}

// Twice the signed area of the triangle 1, 2, 3, and zero when the points are in line. For (0,0),
// (1,0), (0,1) it is +1, the sign ArcAngles takes as clockwise.
double TDraw2D::CrossProduct(double x1, double y1, double x2, double y2, double x3, double y3) {
    return (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1);
}

// The direction (dx, dy) becomes (-dy, dx), a quarter turn that keeps the length: from (0,0) to
// (3,4) the result is (-4, 3). The differences must fit 64 bits.
TQDXPto64 TDraw2D::VectorPerpendicular(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2) {
    TQDXPto64 v;
    v.X = Y1 - Y2;
    v.Y = X2 - X1;
    return v;
}

TPointF TDraw2D::VectorPerpendicular(float X1, float Y1, float X2, float Y2) {
    TPointF v;
    v.X = Y1 - Y2;
    v.Y = X2 - X1;
    return v;
}

// Zero means the point is on the line through both ends, and the sign tells the side; swapping the
// ends flips it. The size grows with the line's length, so it is not a distance: for (0,0)-(10,0)
// and the point (5,3) it is 30.
int64_t TDraw2D::PointSide(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t PX, int64_t PY) {
    const Wide s = (Wide(Y1) - Y2) * (Wide(PX) - X1) + (Wide(X2) - X1) * (Wide(PY) - Y1);
    return Saturate(s);
}

// Distance to the endless line, not to the segment between the two points. A line of no length
// gives 0 for any point.
int64_t TDraw2D::DistancePointToLine(int64_t pX, int64_t pY, int64_t ax1, int64_t ay1, int64_t ax2,
                                     int64_t ay2) {
    const Wide a = Wide(ay2) - ay1;
    const Wide b = Wide(ax1) - ax2;
    const Wide len = WideSqrt(a * a + b * b);
    if (len == 0) return 0;
    // The line equation a·x + b·y + c evaluated at the point. For (0,0)-(10,0) and the point
    // (5,3), a is 0 and b is -10, so n is -30 and 30 / 10 gives 3.
    Wide n = a * pX + b * pY + Mul(ay1, ax2) - Mul(ax1, ay2);
    if (n < 0) n = -n;
    return Saturate(n / len);
}

// True when the point's y is smaller than the line's y at that x, and for a vertical line when the
// point is to its right. A point on the line gives false. The vertical case must come before the
// slope, which would divide by zero.
bool TDraw2D::PosPoint(float x1, float y1, float x2, float y2, float px, float py) {
    if (y1 == y2) return py < y1;
    if (x1 == x2) return px > x1;
    // For (0,0)-(10,10) and the point (5,2) the slope is 1, the line is at 5, and 5 > 2 gives
    // true.
    const double m = (double(y2) - y1) / (double(x2) - x1);
    return m * px + (y1 - m * x1) > py;
}

// The two points are the ends of a diameter: (0,0) and (6,8) give centre (3,4) and radius 5. The
// radius is measured from the unrounded midpoint. Coinciding points still succeed, with radius 0.
bool TDraw2D::CircleTwoPoints(double x1, double y1, double x2, double y2, int64_t& cx, int64_t& cy,
                              int64_t& r) {
    const double mx = (x1 + x2) / 2.0, my = (y1 + y2) / 2.0;
    cx = RoundI64(mx);
    cy = RoundI64(my);
    r = RoundI64(std::sqrt((x1 - mx) * (x1 - mx) + (y1 - my) * (y1 - my)));
    return true;
}

bool TDraw2D::CircleTwoPoints(double x1, double y1, double x2, double y2, float& cx, float& cy,
                              float& r) {
    const double mx = (x1 + x2) / 2.0, my = (y1 + y2) / 2.0;
    cx = float(mx);
    cy = float(my);
    // The centre keeps its fraction here, yet the radius is rounded to a whole number as in the
    // integer form.
    r = float(std::nearbyint(std::sqrt((x1 - mx) * (x1 - mx) + (y1 - my) * (y1 - my))));
    return true;
}

namespace {

// Points almost in line give a circle far beyond any drawing: one whose box leaves the
// coordinate range counts as none, since no document could hold it.
bool CircleInRange(double cx, double cy, double r) {
    const auto limit = static_cast<double>(kMaxCoord);
    // |cx| + r is the farthest the box reaches from zero, so one comparison covers both its left
    // and right edges. A NaN compares false and is rejected as well.
    return std::fabs(cx) + r <= limit && std::fabs(cy) + r <= limit;
}

// The centre of the circle through three points; false when they are collinear or coincide.
bool ThreePointCentre(double x1, double y1, double x2, double y2, double x3, double y3, double& cx,
                      double& cy) {
    // Subtracting the circle equations of points 1 and 2, and of 1 and 3, leaves two linear
    // equations for the centre, and d is their scaled determinant. For (0,0), (4,0), (0,4) d is
    // 32, e and f are -16, and the centre is (2,2).
    const double d = 2 * (x1 - x2) * (y1 - y3) - 2 * (y1 - y2) * (x1 - x3);
    if (d == 0.0 || !std::isfinite(d)) return false;
    const double e = x1 * x1 - x2 * x2 + y1 * y1 - y2 * y2;
    const double f = x1 * x1 - x3 * x3 + y1 * y1 - y3 * y3;
    cx = ((y1 - y3) * e - (y1 - y2) * f) / d;
    cy = ((x1 - x2) * f - (x1 - x3) * e) / d;
    return std::isfinite(cx) && std::isfinite(cy);
}

} // namespace

bool TDraw2D::CircleThreePoints(double x1, double y1, double x2, double y2, double x3, double y3,
                                int64_t& cx, int64_t& cy, int64_t& r) {
    double fx, fy;
    if (!ThreePointCentre(x1, y1, x2, y2, x3, y3, fx, fy)) return false;
    const double fr = std::sqrt((x1 - fx) * (x1 - fx) + (y1 - fy) * (y1 - fy));
    // This must come before the rounding, so that RoundI64 receives values within the coordinate
    // range.
    if (!CircleInRange(fx, fy, fr)) return false;
    r = RoundI64(fr);
    cx = RoundI64(fx);
    cy = RoundI64(fy);
    // A radius that rounds to 0 is a failure too, but by then the outputs have been written; the
    // earlier failures leave them alone.
    return r > 0;
}

bool TDraw2D::CircleThreePoints(double x1, double y1, double x2, double y2, double x3, double y3,
                                float& cx, float& cy, float& r) {
    double fx, fy;
    if (!ThreePointCentre(x1, y1, x2, y2, x3, y3, fx, fy)) return false;
    cx = float(fx);
    cy = float(fy);
    // The radius is measured from the centre after its narrowing to float, so it fits the centre
    // the caller receives. Unlike the integer form, this one has no range limit.
    const double dx = x1 - cx, dy = y1 - cy;
    r = float(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
    return r > 0;
}

namespace {

// Centre and radius of the arc P1 -> P2 -> P3 in double precision, from exact wide products;
// false for collinear points.
bool ArcCentre(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3, double& cx,
               double& cy, double& r) {
    // The products below fit 128 bits while every coordinate stays under 2^40 units; points a
    // kind derives may lie beyond (an angle's arc about a far vertex), and take long doubles.
    constexpr int64_t kExact = int64_t{1} << 40;
    bool far = false;
    for (const int64_t v : {x1, y1, x2, y2, x3, y3})
        far = far || v >= kExact || v <= -kExact;
    if (far) {
        using Long = long double;
        const Long ax = Long(x2) - x1, ay = Long(y2) - y1;
        const Long bx = Long(x3) - x2, by = Long(y3) - y2;
        const Long d = ax * by - ay * bx;
        if (d == 0) return false;
        // e is the difference of the squared distances of P2 and P1 from the origin, factored as
        // (x2-x1)(x2+x1) plus the same for y. It places the centre on the perpendicular bisector
        // of the first chord, and f does so for the second.
        const Long e = ax * (Long(x1) + x2) + ay * (Long(y1) + y2);
        const Long f = bx * (Long(x2) + x3) + by * (Long(y2) + y3);
        cx = double((by * e - ay * f) / (2 * d));
        cy = double((ax * f - bx * e) / (2 * d));
        const double dx = double(x2) - cx, dy = double(y2) - cy;
        r = std::sqrt(dx * dx + dy * dy);
        // Nearly collinear points can send the centre beyond what a double holds, which counts as
        // no arc.
        return std::isfinite(cx) && std::isfinite(cy) && std::isfinite(r);
    }
    const Wide ax = Wide(x2) - x1, ay = Wide(y2) - y1;
    const Wide bx = Wide(x3) - x2, by = Wide(y3) - y2;
    const Wide d = ax * by - ay * bx;
    // The arithmetic is in whole numbers, so zero here means exactly collinear or coinciding
    // points, with no tolerance.
    if (d == 0) return false;
    const Wide e = ax * (Wide(x1) + x2) + ay * (Wide(y1) + y2);
    const Wide f = bx * (Wide(x2) + x3) + by * (Wide(y2) + y3);
    // Below 2^40 the differences and sums stay under 2^41, e and f under 2^83, and this numerator
    // under 2^125. For (0,0), (4,0), (4,4) d, e and f are all 16, so cx is 64 / 32 = 2.
    cx = double(by * e - ay * f) / double(2 * d);
    cy = double(ax * f - bx * e) / double(2 * d);
    const double dx = double(x2) - cx, dy = double(y2) - cy;
    r = std::sqrt(dx * dx + dy * dy);
    return true;
}

// Takes the centre as the caller will return it, so the angles fit that centre rather than the
// unrounded one.
void ArcAngles(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3, double cx,
               double cy, double& angStart, double& angEnd, double& angSweep, bool& ClockWise) {
    angStart = TDraw2D::NormalizeAngle(std::atan2(double(y1) - cy, double(x1) - cx));
    angEnd = TDraw2D::NormalizeAngle(std::atan2(double(y3) - cy, double(x3) - cx));
    // The turn from P1 over P2 to P3 decides the direction; the two end angles alone would fit
    // either of the two arcs between them.
    ClockWise = TDraw2D::CrossProduct(double(x1), double(y1), double(x2), double(y2), double(x3),
                                      double(y3)) > 0;
    // The sign of the sweep follows the direction, positive for clockwise. A start of 3π/2 and an
    // end of π/2 differ by -π, which becomes +π when clockwise and stays -π otherwise.
    angSweep = angEnd - angStart;
    if (ClockWise && angSweep < 0)
        angSweep += kTwoPi;
    else if (!ClockWise && angSweep > 0)
        angSweep -= kTwoPi;
}

} // namespace

// On failure none of the outputs is written. The range test runs before rounding, so a nearly
// straight arc is refused instead of giving an unusable centre.
bool TDraw2D::ArcThreePoints(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                             int64_t& cx, int64_t& cy, int64_t& r, double& angStart, double& angEnd,
                             double& angSweep, bool& ClockWise) {
    double fx, fy, fr;
    if (!ArcCentre(x1, y1, x2, y2, x3, y3, fx, fy, fr) || !CircleInRange(fx, fy, fr)) return false;
    cx = RoundI64(fx);
    cy = RoundI64(fy);
    r = RoundI64(fr);
    ArcAngles(x1, y1, x2, y2, x3, y3, double(cx), double(cy), angStart, angEnd, angSweep,
              ClockWise);
    return true;
}

// Same steps as the integer form but without the range test, so very large circles are accepted.
// The radius keeps its fraction.
bool TDraw2D::ArcThreePoints(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                             float& cx, float& cy, float& r, double& angStart, double& angEnd,
                             double& angSweep, bool& ClockWise) {
    double fx, fy, fr;
    if (!ArcCentre(x1, y1, x2, y2, x3, y3, fx, fy, fr)) return false;
    cx = float(fx);
    cy = float(fy);
    r = float(fr);
    ArcAngles(x1, y1, x2, y2, x3, y3, double(cx), double(cy), angStart, angEnd, angSweep,
              ClockWise);
    return true;
}

namespace {

// About the origin, ag90 takes (10,0) to (0,-10). That is the opposite sense to a positive angle
// in the RotatePoint forms that take degrees, so the two cannot be swapped freely.
template <typename T> void QuarterTurn(T& x, T& y, T cx, T cy, TQDXAngle aAngle) {
    // Both old values are kept because x is overwritten before y is worked out from it.
    const T ox = x, oy = y;
    switch (aAngle) {
    case TQDXAngle::ag90:
        x = cx + (oy - cy);
        y = cy - (ox - cx);
        break;
    case TQDXAngle::ag180:
        x = 2 * cx - ox;
        y = 2 * cy - oy;
        break;
    case TQDXAngle::ag270:
        x = cx - (oy - cy);
        y = cy + (ox - cx);
        break;
    // Other values of the angle leave the point where it is.
    default:
        break;
    }
}

// Cosine and sine of an angle in degrees, converted to radians in single precision.
void DegreeTurn(float aAngle, double& c, double& s) {
    // The angle is a float, so a right angle gives a cosine that is tiny but not exactly zero. The
    // integer RotatePoint rounds such traces away for ordinary offsets.
    const float rad = aAngle * float(kPi / 180.0);
    c = std::cos(rad);
    s = std::sin(rad);
    c = float(c);
    s = float(s);
}

} // namespace

// Turning two opposite corners is enough, as a quarter turn keeps the sides parallel to the axes.
// The corners may trade places: 0,0-10,4 turned by ag90 about the origin gives 0,0-4,-10, and the
// swap restores Top -10 and Bottom 0.
void TDraw2D::Rotate(TRectF& Re, TPointF Center, TQDXAngle Angle) {
    QuarterTurn(Re.Left, Re.Top, Center.X, Center.Y, Angle);
    QuarterTurn(Re.Right, Re.Bottom, Center.X, Center.Y, Angle);
    if (Re.Left > Re.Right) std::swap(Re.Left, Re.Right);
    if (Re.Top > Re.Bottom) std::swap(Re.Top, Re.Bottom);
}

void TDraw2D::RotatePoint(TPoint& aPo, TPoint Center, TQDXAngle Angle) {
    QuarterTurn(aPo.rx(), aPo.ry(), Center.x(), Center.y(), Angle);
}

// A positive angle turns the x axis towards the y axis: (10,0) by 90 degrees about the origin
// gives (0,10). Rounding comes last, after the centre is added.
TPoint TDraw2D::RotatePoint(int32_t pX, int32_t pY, int32_t aCx, int32_t aCy, float aAngle) {
    double c, s;
    DegreeTurn(aAngle, c, s);
    const double dx = double(pX) - aCx, dy = double(pY) - aCy;
    return TPoint(RoundI32(aCx + dx * c - dy * s), RoundI32(aCy + dx * s + dy * c));
}

TPointF TDraw2D::RotatePoint(float pX, float pY, float aCx, float aCy, float aAngle) {
    double c, s;
    DegreeTurn(aAngle, c, s);
    const double dx = double(pX) - aCx, dy = double(pY) - aCy;
    TPointF p;
    p.X = float(aCx + dx * c - dy * s);
    p.Y = float(aCy + dx * s + dy * c);
    return p;
}

// Sorts the first three points by x and leaves any later ones alone. Shorter spans work too: i is
// smaller than j in all three calls, so checking j covers both indexes.
void TDraw2D::OrderPoints(std::span<TPoint> aPoint) {
    auto order = [&](size_t i, size_t j) {
        if (j < aPoint.size() && aPoint[i].x() > aPoint[j].x()) std::swap(aPoint[i], aPoint[j]);
    };
    // The first two steps bring the smallest x to the front and the third orders the rest: 5,3,1
    // becomes 3,5,1, then 1,5,3, then 1,3,5.
    order(0, 1);
    order(0, 2);
    order(1, 2);
}

} // namespace qdx
