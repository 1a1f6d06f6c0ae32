// Extend a segment to another shape, trim it back to an arc, join two segments.

#include "runtime/geometry/draw2d.h"
#include "runtime/geometry/draw2d_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qdx {

using namespace draw2d_detail;

namespace {

// Takes its coordinates by value, so a caller may pass variables that are also the outputs.
void Put(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t& ax1, int64_t& ay1, int64_t& ax2,
         int64_t& ay2) {
    ax1 = x1, ay1 = y1, ax2 = x2, ay2 = y2;
}

// True when the pick is strictly nearer to (ax, ay) than to (bx, by), by exact distances.
bool StrictlyNearer(int64_t px, int64_t py, int64_t ax, int64_t ay, int64_t bx, int64_t by) {
    // A tie gives false, so the end moved for a pick exactly midway depends on which end each
    // caller asks about.
    return Dist2(px, py, ax, ay) < Dist2(px, py, bx, by);
}

// The smallest root of A·u² + B·u + C' (given its discriminant) above 1e-10; false if none.
bool FirstRootAhead(double A, double B, double disc, double& u) {
    // Needs A above zero and disc not negative; both callers' checks come first. The parameter u
    // starts at the end being moved, so the small threshold drops crossings behind it and the one
    // it already stands on. Infinity stands for no crossing until a root qualifies.
    const double root = std::sqrt(disc);
    const double u1 = (-B + root) / (2 * A), u2 = (-B - root) / (2 * A);
    u = std::numeric_limits<double>::infinity();
    if (u1 > 1e-10) u = u1;
    if (u2 > 1e-10) u = std::min(u, u2);
    return std::isfinite(u);
}

// The way from b forward to a in growing angle. For two angles already in 0 … 2π the result is
// too: 0.5 from 6.0 is -5.5, which becomes about 0.78.
double PositiveDiff(double a, double b) {
    const double d = a - b;
    return d < 0 ? d + kTwoPi : d;
}

// An angle brought into 0 … 2π, 2π excluded.
double Wrap(double a) {
    // A tiny negative angle, such as -1e-20, rounds to exactly 2π after this step, which is why
    // the next line tests for it and returns 0.
    a -= kTwoPi * std::floor(a / kTwoPi);
    return a >= kTwoPi ? 0.0 : a;
}

} // namespace

// Lengthens the second segment (x3, y3)-(x4, y4) to where its line meets the line of the first.
// The pick is not used: the side on which the crossing lies decides which end moves. Where no
// extension is possible the segment is copied out and the result is false.
bool TDraw2D::ExtendLines(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                          int64_t x4, int64_t y4, int64_t /*px*/, int64_t /*py*/, int64_t& ax1,
                          int64_t& ay1, int64_t& ax2, int64_t& ay2) {
    int64_t xi, yi;
    if (!IntersectLines(x1, y1, x2, y2, x3, y3, x4, y4, false, false, xi, yi)) {
        Put(x3, y3, x4, y4, ax1, ay1, ax2, ay2);
        return false;
    }
    // The crossing lies on the segment's own line up to rounding, so being inside its bounding box
    // means it is already on the segment and there is nothing to extend.
    if (xi >= std::min(x3, x4) && xi <= std::max(x3, x4) && yi >= std::min(y3, y4) &&
        yi <= std::max(y3, y4)) {
        Put(x3, y3, x4, y4, ax1, ay1, ax2, ay2);
        return false;
    }
    // Positive when the crossing lies on the (x4, y4) side of (x3, y3). The kept end is written
    // first and the crossing second, so the direction can turn round: for (0,0)-(10,0) a crossing
    // at x = 15 gives (0,0)-(15,0), but one at x = -5 gives (10,0)-(-5,0).
    const Wide ahead = (Wide(xi) - x3) * (Wide(x4) - x3) + (Wide(yi) - y3) * (Wide(y4) - y3);
    if (ahead > 0)
        Put(x3, y3, xi, yi, ax1, ay1, ax2, ay2);
    else
        Put(x4, y4, xi, yi, ax1, ay1, ax2, ay2);
    return true;
}

// Moves the end nearer the pick outward along the segment to the first point of the circle ahead,
// and keeps the order of the ends. A tie moves the second end. The segment is copied out first, so
// a false result still leaves it in the outputs.
bool TDraw2D::ExtendLineToCircle(int64_t cx, int64_t cy, int64_t r, int64_t x3, int64_t y3,
                                 int64_t x4, int64_t y4, int64_t px, int64_t py, int64_t& ax1,
                                 int64_t& ay1, int64_t& ax2, int64_t& ay2) {
    Put(x3, y3, x4, y4, ax1, ay1, ax2, ay2);
    const bool moveFirst = StrictlyNearer(px, py, x3, y3, x4, y4);
    const int64_t ex = moveFirst ? x3 : x4, ey = moveFirst ? y3 : y4;
    const int64_t ox = moveFirst ? x4 : x3, oy = moveFirst ? y4 : y3;
    const double dx = double(ex) - double(ox), dy = double(ey) - double(oy);
    if (std::fabs(dx) < 1e-10 && std::fabs(dy) < 1e-10) return false;
    const double fx = double(ex) - double(cx), fy = double(ey) - double(cy);
    const double A = dx * dx + dy * dy;
    // The quadratic's u counts segment lengths beyond the moving end. For (0,0)-(10,0) with the
    // second end moving and a circle of radius 5 at (30,0), A is 100, B is -400 and disc is 10000;
    // the roots are 2.5 and 1.5, and the smaller puts the end at x = 25.
    const double B = 2 * (dx * fx + dy * fy);
    const double disc = B * B - 4 * A * (fx * fx + fy * fy - double(r) * double(r));
    double u;
    // A negative disc means the line misses the circle, and it must be tested before the square
    // root is taken.
    if (disc < 0 || !FirstRootAhead(A, B, disc, u)) return false;
    const int64_t nx = RoundI64(double(ex) + u * dx), ny = RoundI64(double(ey) + u * dy);
    if (moveFirst)
        ax1 = nx, ay1 = ny;
    else
        ax2 = nx, ay2 = ny;
    return true;
}

bool TDraw2D::ExtendLineToEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int64_t x1,
                                  int64_t y1, int64_t x2, int64_t y2, int64_t px, int64_t py,
                                  int64_t& ax1, int64_t& ay1, int64_t& ax2, int64_t& ay2) {
    Put(x1, y1, x2, y2, ax1, ay1, ax2, ay2);
    // The question is put for the second end here, so a tie moves the first end, the opposite of
    // ExtendLineToCircle.
    const bool moveSecond = Distance(px, py, x2, y2) < Distance(px, py, x1, y1);
    if (rx <= 0 || ry <= 0) return false;
    const int64_t ex = moveSecond ? x2 : x1, ey = moveSecond ? y2 : y1;
    const int64_t ox = moveSecond ? x1 : x2, oy = moveSecond ? y1 : y2;
    const double dx = double(ex) - double(ox), dy = double(ey) - double(oy);
    if (std::fabs(dx) < 1e-10 && std::fabs(dy) < 1e-10) return false;
    const double rx2 = double(rx) * double(rx), ry2 = double(ry) * double(ry);
    // Dividing by the squared radii turns the ellipse into a unit circle, so the rest follows the
    // circle case, with 1 as the squared radius in C. This is why radii of zero or less are
    // refused above.
    const double A = dx * dx / rx2 + dy * dy / ry2;
    if (std::fabs(A) < 1e-18) return false;
    const double fx = double(ex) - double(cx), fy = double(ey) - double(cy);
    const double B = 2 * (fx * dx / rx2 + fy * dy / ry2);
    const double C =
        (fx / double(rx)) * (fx / double(rx)) + (fy / double(ry)) * (fy / double(ry)) - 1;
    double disc = B * B - 4 * A * C;
    if (disc < 0) return false;
    // A nearly zero discriminant is taken as a tangent, so both roots fall together on the
    // touching point.
    if (disc < 1e-12) disc = 0;
    double u;
    if (!FirstRootAhead(A, B, disc, u)) return false;
    const int64_t nx = RoundI64(double(ex) + u * dx), ny = RoundI64(double(ey) + u * dy);
    if (moveSecond)
        ax2 = nx, ay2 = ny;
    else
        ax1 = nx, ay1 = ny;
    return true;
}

// Moves the end nearer the pick to the closest side of the rectangle ahead, whose corners may come
// in any order. The outputs are written only on success; on false they keep what the caller had,
// unlike in the circle and polyline cases.
bool TDraw2D::ExtendLineToRectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                    int64_t y3, int64_t x4, int64_t y4, int64_t px, int64_t py,
                                    int64_t& ax1, int64_t& ay1, int64_t& ax2, int64_t& ay2) {
    const double left = double(std::min(x1, x2)), right = double(std::max(x1, x2));
    const double top = double(std::min(y1, y2)), bottom = double(std::max(y1, y2));
    const bool moveSecond = StrictlyNearer(px, py, x4, y4, x3, y3);
    const int64_t fx = moveSecond ? x3 : x4, fy = moveSecond ? y3 : y4;
    const double dx = double(moveSecond ? x4 : x3) - double(fx);
    const double dy = double(moveSecond ? y4 : y3) - double(fy);
    if (dx == 0 && dy == 0) return false;
    double best = std::numeric_limits<double>::infinity();
    // Here r is measured from the fixed end, so 1 is the moving end and anything below would
    // shorten the segment. For (0,0)-(10,0) and a left side at x = 20, r is 2. The range check
    // keeps only crossings on the side itself, not on its extension, and a segment parallel to the
    // side is skipped to avoid dividing by zero.
    auto tryX = [&](double edge) {
        if (dx == 0) return;
        const double r = (edge - double(fx)) / dx;
        const double y = double(fy) + r * dy;
        if (r >= 1 && y >= top && y <= bottom) best = std::min(best, r);
    };
    auto tryY = [&](double edge) {
        if (dy == 0) return;
        const double r = (edge - double(fy)) / dy;
        const double x = double(fx) + r * dx;
        if (r >= 1 && x >= left && x <= right) best = std::min(best, r);
    };
    tryX(left);
    tryX(right);
    tryY(top);
    tryY(bottom);
    // Still infinite when no side lies ahead, so the far point is never computed from it.
    if (!std::isfinite(best)) return false;
    const int64_t nx = RoundI64(double(fx) + best * dx), ny = RoundI64(double(fy) + best * dy);
    if (moveSecond)
        Put(x3, y3, nx, ny, ax1, ay1, ax2, ay2);
    else
        Put(nx, ny, x4, y4, ax1, ay1, ax2, ay2);
    return true;
}

// Casts a ray from the end nearer the pick, away from the other end, and takes the nearest edge it
// meets. A tie moves the second end, and each false return leaves the original segment in the
// outputs.
bool TDraw2D::ExtendLineToPolyline(const TQDXPtoA& aPoints, int64_t x1, int64_t y1, int64_t x2,
                                   int64_t y2, int64_t px, int64_t py, bool isClose, int64_t& ax1,
                                   int64_t& ay1, int64_t& ax2, int64_t& ay2) {
    Put(x1, y1, x2, y2, ax1, ay1, ax2, ay2);
    const bool moveFirst = StrictlyNearer(px, py, x1, y1, x2, y2);
    const int64_t ex = moveFirst ? x1 : x2, ey = moveFirst ? y1 : y2;
    const double dx = double(ex) - double(moveFirst ? x2 : x1);
    const double dy = double(ey) - double(moveFirst ? y2 : y1);
    if ((std::fabs(dx) < 1e-10 && std::fabs(dy) < 1e-10) || aPoints.size() < 2) return false;
    double best = std::numeric_limits<double>::infinity();
    auto tryEdge = [&](const TQDXPto& q, const TQDXPto& q2) {
        const double wx = double(q2.bX()) - double(q.bX()), wy = double(q2.bY()) - double(q.bY());
        const double o = dx * wy - dy * wx;
        if (std::fabs(o) < 1e-10) return;
        const double qx = double(q.bX()) - double(ex), qy = double(q.bY()) - double(ey);
        // Solves end + t·d = q + s·w by cross products: t counts segment lengths ahead and s is
        // the place on the edge, 0 to 1. For (0,0)-(10,0) moving its second end against the edge
        // (20,-5)-(20,5), o is 100, t is 1 and s is 0.5, so the end goes to x = 20.
        const double t = (qx * wy - qy * wx) / o;
        const double s = (qx * dy - qy * dx) / o;
        if (t > 1e-6 && s >= 0 && s <= 1) best = std::min(best, t);
    };
    for (size_t i = 0; i + 1 < aPoints.size(); ++i)
        tryEdge(aPoints[i], aPoints[i + 1]);
    // The closing edge is tested only on request; an open polyline has no boundary between its
    // last and first points.
    if (isClose) tryEdge(aPoints.back(), aPoints.front());
    if (!std::isfinite(best) || best < 1e-6) return false;
    const int64_t nx = RoundI64(double(ex) + best * dx), ny = RoundI64(double(ey) + best * dy);
    // A hit less than a unit away can round back onto the end itself, and that counts as no
    // extension.
    if (nx == ex && ny == ey) return false;
    if (moveFirst)
        ax1 = nx, ay1 = ny;
    else
        ax2 = nx, ay2 = ny;
    // A boundary on the sheet's top or left edge, or beyond it, is reached like any other.
    return true;
}

// The first three points are the arc's start, a point on it and its end; the last two pairs are
// the segment. The circle is found from the three points, the ray is cut with it, and the hit must
// then lie within the arc.
bool TDraw2D::ExtendLineToArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                              int64_t y3, int64_t x4, int64_t y4, int64_t x5, int64_t y5,
                              int64_t px, int64_t py, int64_t& ax1, int64_t& ay1, int64_t& ax2,
                              int64_t& ay2) {
    Put(x4, y4, x5, y5, ax1, ay1, ax2, ay2);
    // Everything about the arc's start: squares of coordinates kilometres out would lose the
    // micrometres the centre is found from.
    const auto local = [&](int64_t v, int64_t origin) { return double(v - origin); };
    const double X1 = 0, Y1 = 0, X2 = local(x2, x1), Y2 = local(y2, y1);
    const double X3 = local(x3, x1), Y3 = local(y3, y1);
    const double f = 2 * (X1 * (Y2 - Y3) + X2 * (Y3 - Y1) + X3 * (Y1 - Y2));
    // Twice the cross product of the two chords from the start; near zero the points lie on one
    // line or coincide, and there is no circle to divide out.
    if (std::fabs(f) < 1e-10) return false;
    const double q1 = X1 * X1 + Y1 * Y1, q2 = X2 * X2 + Y2 * Y2, q3 = X3 * X3 + Y3 * Y3;
    const double cx = ((Y2 - Y3) * q1 + (Y3 - Y1) * q2 + (Y1 - Y2) * q3) / f;
    const double cy = (q1 * (X3 - X2) + q2 * (X1 - X3) + q3 * (X2 - X1)) / f;
    const double r = std::hypot(X1 - cx, Y1 - cy);
    const double a1 = Wrap(std::atan2(Y1 - cy, X1 - cx));
    const double a2 = Wrap(std::atan2(Y2 - cy, X2 - cx));
    const double a3 = Wrap(std::atan2(Y3 - cy, X3 - cx));
    // Going up in angle from a1, meeting the middle point before the last means the arc runs from
    // a1 to a3; otherwise it runs from a3 to a1. With a1 = 0°, a2 = 270° and a3 = 180° the arc
    // goes from 180° up to 360°, which contains 270°.
    const bool growing = PositiveDiff(a3, a1) >= PositiveDiff(a2, a1);
    const double start = growing ? a1 : a3, end = growing ? a3 : a1;

    const bool moveFirst = StrictlyNearer(px, py, x4, y4, x5, y5);
    const double ex = local(moveFirst ? x4 : x5, x1), ey = local(moveFirst ? y4 : y5, y1);
    const double dx = ex - local(moveFirst ? x5 : x4, x1);
    const double dy = ey - local(moveFirst ? y5 : y4, y1);
    if (std::fabs(dx) < 1e-10 && std::fabs(dy) < 1e-10) return false;
    const double fx = ex - cx, fy = ey - cy;
    const double A = dx * dx + dy * dy;
    const double B = 2 * (dx * fx + dy * fy);
    const double disc = B * B - 4 * A * (fx * fx + fy * fy - r * r);
    double u;
    if (disc < 0 || !FirstRootAhead(A, B, disc, u)) return false;
    const double hx = ex + u * dx, hy = ey + u * dy;
    const double angle = Wrap(std::atan2(hy - cy, hx - cx));
    // Compares how far the hit and the arc's end lie from its start, both in growing angle, so an
    // arc that crosses 0 needs no special case.
    if (PositiveDiff(end, start) < PositiveDiff(angle, start)) return false;
    // Rounds the small local value first and adds the integer origin afterwards, so a far-off
    // origin costs no precision.
    const int64_t nx = x1 + RoundI64(hx), ny = y1 + RoundI64(hy);
    if (moveFirst)
        ax1 = nx, ay1 = ny;
    else
        ax2 = nx, ay2 = ny;
    return true;
}

// Cuts the segment (x4, y4)-(x5, y5) where it crosses the arc through the first three points. The
// part on the pick's side is dropped: the end nearer the pick moves to the crossing and the other
// stays. On false the segment comes back unchanged.
bool TDraw2D::TrimLineAtArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                            int64_t x4, int64_t y4, int64_t x5, int64_t y5, int64_t px, int64_t py,
                            int64_t& ax1, int64_t& ay1, int64_t& ax2, int64_t& ay2) {
    Put(x4, y4, x5, y5, ax1, ay1, ax2, ay2);
    int64_t cx, cy, r;
    double angStart, angEnd, angSweep;
    bool clockWise;
    if (!ArcThreePoints(x1, y1, x2, y2, x3, y3, cx, cy, r, angStart, angEnd, angSweep, clockWise))
        return false;
    const float dx = float(x5 - x4), dy = float(y5 - y4);
    const double A = double(dx) * dx + double(dy) * dy;
    if (std::sqrt(A) < 1e-10) return false;
    // Where the pick falls along the segment, as a fraction from (x4, y4), held between 0 and 1;
    // it only serves to choose between two valid crossings.
    const double tau =
        std::clamp(((double(px) - double(x4)) * dx + (double(py) - double(y4)) * dy) / A, 0.0, 1.0);
    const double fx = double(x4) - double(cx), fy = double(y4) - double(cy);
    const double B = 2 * (dx * fx + dy * fy);
    const double disc = B * B - 4 * A * (fx * fx + fy * fy - double(r) * double(r));
    if (disc < 0) return false;
    const double root = std::sqrt(disc);
    const double s1 = (-B + root) / (2 * A), s2 = (-B - root) / (2 * A);
    // A crossing counts when it lies on the segment and on the arc. The angle is also tried 0.001
    // radian to each side, because the centre and radius are whole units and a crossing at the
    // arc's very end can fall just outside it.
    auto counts = [&](double s) {
        if (s < -1e-10 || s > 1.0000000001) return false;
        const double a =
            Wrap(std::atan2(double(y4) + s * dy - double(cy), double(x4) + s * dx - double(cx)));
        return ArcContainsAngle(angStart, angEnd, a, clockWise) ||
               ArcContainsAngle(angStart, angEnd, Wrap(a + 0.001), clockWise) ||
               ArcContainsAngle(angStart, angEnd, Wrap(a - 0.001), clockWise);
    };
    const bool c1 = counts(s1), c2 = counts(s2);
    double s;
    // With crossings at 0.2 and 0.8 on (0,0)-(100,0) and a pick at x = 90, tau is 0.9 and 0.8
    // wins; the pick is nearer the second end, so 0 to 80 remains.
    if (c1 && c2)
        s = std::fabs(s1 - tau) < std::fabs(s2 - tau) ? s1 : s2;
    else if (c1)
        s = s1;
    else if (c2)
        s = s2;
    else
        return false;
    const int64_t nx = RoundI64(double(x4) + s * dx), ny = RoundI64(double(y4) + s * dy);
    if (StrictlyNearer(px, py, x5, y5, x4, y4))
        ax2 = nx, ay2 = ny;
    else
        ax1 = nx, ay1 = ny;
    return true;
}

// Brings two segments to a common corner at the crossing of their lines, shortening or lengthening
// each as needed. Each has its own pick, on the part to keep. On success the crossing is the
// second point of both results. If the lines do not cross, both segments are copied out and the
// result is false.
bool TDraw2D::JoinLines(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                        int64_t x4, int64_t y4, int64_t px1, int64_t py1, int64_t px2, int64_t py2,
                        int64_t& ax1, int64_t& ay1, int64_t& ax2, int64_t& ay2, int64_t& ax3,
                        int64_t& ay3, int64_t& ax4, int64_t& ay4) {
    int64_t xi, yi;
    if (!IntersectLines(x1, y1, x2, y2, x3, y3, x4, y4, false, false, xi, yi)) {
        Put(x1, y1, x2, y2, ax1, ay1, ax2, ay2);
        Put(x3, y3, x4, y4, ax3, ay3, ax4, ay4);
        return false;
    }
    const Wide lenA = Dist2(x1, y1, x2, y2), lenB = Dist2(x3, y3, x4, y4);
    // This return comes before any output is written, unlike the one above.
    if (lenA == 0 || lenB == 0) return false;
    // Parameters along the segment share the positive divisor, so their numerators compare.
    auto along = [](int64_t qx, int64_t qy, int64_t sx, int64_t sy, int64_t ex, int64_t ey) {
        return (Wide(qx) - sx) * (Wide(ex) - sx) + (Wide(qy) - sy) * (Wide(ey) - sy);
    };
    // Keeps the start when the pick does not lie past the crossing, otherwise the end. On
    // (0,0)-(100,0) with the crossing at x = 60, a pick at 20 compares 2000 with 6000 and keeps
    // (0,0)-(60,0), while a pick at 80 keeps (100,0)-(60,0), which reverses the direction.
    if (along(px1, py1, x1, y1, x2, y2) <= along(xi, yi, x1, y1, x2, y2))
        Put(x1, y1, xi, yi, ax1, ay1, ax2, ay2);
    else
        Put(x2, y2, xi, yi, ax1, ay1, ax2, ay2);
    if (along(px2, py2, x3, y3, x4, y4) <= along(xi, yi, x3, y3, x4, y4))
        Put(x3, y3, xi, yi, ax3, ay3, ax4, ay4);
    else
        Put(x4, y4, xi, yi, ax3, ay3, ax4, ay4);
    return true;
}

} // namespace qdx
