// Crossings of lines, circles, ellipses and rectangles, and the hit tests of picking.

#include "runtime/geometry/draw2d.h"
#include "runtime/geometry/draw2d_math.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qdx {

using namespace draw2d_detail;

namespace {

// Whether a crossing found on the two lines lies on both segments (ends counted when EndLine).
bool OnBothSegments(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                    int64_t x4, int64_t y4, bool EndLine, int64_t xi, int64_t yi) {
    // With EndLine false, a crossing that coincides with any of the four ends does not count. The
    // comparison uses the rounded crossing, so one within rounding of an end is dropped as well.
    if (!EndLine && ((xi == x1 && yi == y1) || (xi == x2 && yi == y2) || (xi == x3 && yi == y3) ||
                     (xi == x4 && yi == y4)))
        return false;
    auto within = [](int64_t v, int64_t a, int64_t b) {
        return v >= std::min(a, b) && v <= std::max(a, b);
    };
    // The point is already known to be on both lines, so comparing it with the extent of each
    // segment is enough. The ends may come in any order.
    return within(xi, x1, x2) && within(yi, y1, y2) && within(xi, x3, x4) && within(yi, y3, y4);
}

// The same formulas in extended precision for coordinates whose cubic terms leave 128 bits.
bool FarCrossing(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3, int64_t x4,
                 int64_t y4, int64_t& xi, int64_t& yi) {
    using TWide = long double;
    // Each line is written as a·x + b·y = c, with a and b taken from its two points; f and g below
    // are the right-hand sides.
    const TWide a1 = TWide(y2) - TWide(y1), b1 = TWide(x1) - TWide(x2);
    const TWide a2 = TWide(y4) - TWide(y3), b2 = TWide(x3) - TWide(x4);
    const TWide e = a1 * b2 - a2 * b1;
    // The determinant is zero for parallel or coinciding lines, and also when one of them has no
    // length. The outputs are then left untouched.
    if (e == 0) return false;
    const TWide f = a1 * TWide(x1) + b1 * TWide(y1);
    const TWide g = a2 * TWide(x3) + b2 * TWide(y3);
    // Cramer's rule, with the division done in extended precision before narrowing to double.
    xi = RoundI64(double((b2 * f - b1 * g) / e));
    yi = RoundI64(double((a1 * g - a2 * f) / e));
    return true;
}

} // namespace

// With Cross false, the crossing of the endless lines counts wherever it lies; with Cross true it
// must be on both segments, and EndLine says whether their ends count.
bool TDraw2D::IntersectLines(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                             int64_t x4, int64_t y4, bool Cross, bool EndLine, int64_t& xi,
                             int64_t& yi) {
    // Exact wide products: the determinant test must see true zeros, and the numerators
    // leave the 64-bit range once coordinates reach about 10^9. Their cubic terms fit 128 bits
    // only below 2^40 units; coordinates beyond, which only damaged files hold, take the
    // extended-precision path.
    constexpr int64_t kExact = int64_t{1} << 40;
    bool far = false;
    for (const int64_t v : {x1, y1, x2, y2, x3, y3, x4, y4})
        far = far || v >= kExact || v <= -kExact;
    if (far) {
        if (!FarCrossing(x1, y1, x2, y2, x3, y3, x4, y4, xi, yi)) return false;
    } else {
        const Wide a1 = Wide(y2) - y1, b1 = Wide(x1) - x2;
        const Wide a2 = Wide(y4) - y3, b2 = Wide(x3) - x4;
        const Wide e = a1 * b2 - a2 * b1;
        if (e == 0) return false;
        const Wide f = a1 * x1 + b1 * y1;
        const Wide g = a2 * x3 + b2 * y3;
        const double de = double(e);
        // The numerators are exact and become doubles just for the division. For (0,0)-(10,10) and
        // (0,10)-(10,0), e is -200, f is 0, g is -100 and both numerators are -1000, so the
        // crossing is (5,5).
        xi = RoundI64(double(b2 * f - b1 * g) / de);
        yi = RoundI64(double(a1 * g - a2 * f) / de);
    }
    // The crossing has been written by now, so false from this test still leaves it in xi and yi.
    return !Cross || OnBothSegments(x1, y1, x2, y2, x3, y3, x4, y4, EndLine, xi, yi);
}

// Crosses the endless line through the two points, as t is not limited to 0..1. The result is the
// number of points, and p2 is meaningful when it is 2 or after a near miss.
int16_t TDraw2D::LineCrossCircle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t cx,
                                 int64_t cy, int64_t r, int64_t& p1x, int64_t& p1y, int64_t& p2x,
                                 int64_t& p2y) {
    const double dx = double(x2) - double(x1), dy = double(y2) - double(y1);
    // Putting the point (x1,y1) + t·(dx,dy) into the circle's equation gives A·t² + B·t + C = 0. A
    // is the squared length, so coinciding points stop here before the division by 2·A.
    const double A = dx * dx + dy * dy;
    if (A <= 1e-7) return 0;
    const double ex = double(x1) - double(cx), ey = double(y1) - double(cy);
    const double rr = double(r);
    const double B = 2 * (dx * ex + dy * ey);
    const double C = ex * ex + ey * ey - rr * rr;
    const double disc = B * B - 4 * A * C;
    // The middle between both roots, which is the foot of the perpendicular from the centre onto
    // the line.
    const double t0 = -B / (2 * A);
    if (disc < 0) {
        // A line that misses by a few units still touches: -disc <= 40·A·r is about r + 5.
        if (r == 0 || -disc > 40 * A * std::fabs(rr)) return 0;
        p1x = p2x = x1 + RoundI64(t0 * dx);
        p1y = p2y = y1 + RoundI64(t0 * dy);
        return 1;
    }
    // A tangent fills just p1, unlike the near miss above, which sets both points alike.
    if (std::fabs(disc) < 1e-7) {
        p1x = x1 + RoundI64(t0 * dx);
        p1y = y1 + RoundI64(t0 * dy);
        return 1;
    }
    const double root = std::sqrt(disc);
    // t1 is the larger root, so p1 lies farther along the direction from the first point to the
    // second. For (-10,0)-(10,0) and radius 5 about the origin, t1 is 0.75 and t2 is 0.25, giving
    // x = 5 and x = -5.
    const double t1 = (-B + root) / (2 * A), t2 = (-B - root) / (2 * A);
    p1x = x1 + RoundI64(t1 * dx);
    p1y = y1 + RoundI64(t1 * dy);
    p2x = x1 + RoundI64(t2 * dx);
    p2y = y1 + RoundI64(t2 * dy);
    return 2;
}

int16_t TDraw2D::LineCrossEllipse(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t cx,
                                  int64_t cy, int32_t rx, int32_t ry, int64_t& p1x, int64_t& p1y,
                                  int64_t& p2x, int64_t& p2y) {
    // Both radii are divisors below, so a flat ellipse reports no crossing.
    if (rx == 0 || ry == 0) return 0;
    const double dx = double(x2) - double(x1), dy = double(y2) - double(y1);
    const double rx2 = double(rx) * rx, ry2 = double(ry) * ry;
    // Dividing each axis by its radius turns the ellipse into a unit circle, and the steps are
    // then those of LineCrossCircle, again on the endless line.
    const double A = dx * dx / rx2 + dy * dy / ry2;
    if (A <= 1e-12) return 0;
    const double ex = double(x1) - double(cx), ey = double(y1) - double(cy);
    const double B = 2 * (dx * ex / rx2 + dy * ey / ry2);
    const double C = (ex / rx) * (ex / rx) + (ey / ry) * (ey / ry) - 1;
    const double disc = B * B - 4 * A * C;
    // There is no allowance for near misses here, in contrast to LineCrossCircle.
    if (disc < 0) return 0;
    if (std::fabs(disc) < 1e-7) {
        const double t0 = -B / (2 * A);
        p1x = x1 + RoundI64(t0 * dx);
        p1y = y1 + RoundI64(t0 * dy);
        return 1;
    }
    const double root = std::sqrt(disc);
    // The larger root comes first, as for circles. With (-10,0)-(10,0) and radii 5 and 3 about the
    // origin, A is 16, B is -16 and C is 3, so t1 is 0.75 and t2 is 0.25, at x = 5 and x = -5.
    const double t1 = (-B + root) / (2 * A), t2 = (-B - root) / (2 * A);
    p1x = x1 + RoundI64(t1 * dx);
    p1y = y1 + RoundI64(t1 * dy);
    p2x = x1 + RoundI64(t2 * dx);
    p2y = y1 + RoundI64(t2 * dy);
    return 2;
}

// Works on the segment, not the endless line, and returns 0 to 2. A segment wholly inside the
// rectangle meets no edge and gives 0. The rectangle's corners may come in any order.
int16_t TDraw2D::LineCrossRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                               int64_t y3, int64_t x4, int64_t y4, int64_t& p1x, int64_t& p1y,
                               int64_t& p2x, int64_t& p2y) {
    const int64_t left = std::min(x3, x4), right = std::max(x3, x4);
    const int64_t top = std::min(y3, y4), bottom = std::max(y3, y4);
    TQDXPto64 found[4];
    int count = 0;
    // A segment through a corner meets two edges at one point, which must count once. Each of the
    // four edge tests adds at most one point, so the array of four is large enough.
    auto collect = [&](int64_t x, int64_t y) {
        for (int i = 0; i < count; ++i)
            if (found[i].X == x && found[i].Y == y) return;
        found[count++] = {x, y};
    };
    const double dx = double(x2) - double(x1), dy = double(y2) - double(y1);
    auto vertical = [&](int64_t edge) {
        // A vertical segment is parallel to this edge and would divide by zero; the horizontal
        // edges find its crossings.
        if (x2 == x1) return;
        const double t = (double(edge) - double(x1)) / dx;
        const double y = double(y1) + t * dy;
        // The limits are checked on the unrounded y, and rounding happens when the point is
        // stored.
        if (t >= 0 && t <= 1 && y >= double(top) && y <= double(bottom)) collect(edge, RoundI64(y));
    };
    auto horizontal = [&](int64_t edge) {
        if (y2 == y1) return;
        const double t = (double(edge) - double(y1)) / dy;
        const double x = double(x1) + t * dx;
        if (t >= 0 && t <= 1 && x >= double(left) && x <= double(right)) collect(RoundI64(x), edge);
    };
    // This order decides which point becomes p1, so p1 is not necessarily the nearer one to the
    // segment's start.
    vertical(left);
    vertical(right);
    horizontal(top);
    horizontal(bottom);
    // Outputs without a matching point keep their old values, so callers must go by the returned
    // count.
    if (count >= 1) {
        p1x = found[0].X;
        p1y = found[0].Y;
    }
    if (count >= 2) {
        p2x = found[1].X;
        p2y = found[1].Y;
    }
    return int16_t(std::min(count, 2));
}

namespace {

// The crossing points of two circles; the count and the tolerance of near misses as the two
// public forms need them.
int CircleCrossing(double c1x, double c1y, double r1, double c2x, double c2y, double r2,
                   double aTol, double& p1x, double& p1y, double& p2x, double& p2y) {
    const double ddx = c2x - c1x, ddy = c2y - c1y;
    const double d = std::sqrt(ddx * ddx + ddy * ddy);
    // No crossing for a shared centre, circles too far apart, or one circle inside the other. aTol
    // loosens the last two limits, and the first also protects the divisions by d.
    if (d < 1e-10 || d > r1 + r2 + aTol || d < std::fabs(r1 - r2) - aTol) return 0;
    // The distance from the first centre, along the line of centres, to the chord through both
    // crossings. With both radii 5 and d = 6 it is 3, and half the chord, h, is 4.
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
    // Circles accepted through the tolerance may not really meet, which makes the difference
    // negative; zero then puts both points on the line of centres.
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    const double px = c1x + a * ddx / d, py = c1y + a * ddy / d;
    // The half chord laid at a right angle to the line of centres. For centres (0,0) and (6,0) in
    // the example above, the points are (3,4) and (3,-4).
    const double ox = (h / d) * -ddy, oy = (h / d) * ddx;
    p1x = px + ox;
    p1y = py + oy;
    p2x = px - ox;
    p2y = py - oy;
    // A short half chord is reported as a single touch, though both points are still set.
    return h < aTol ? 1 : 2;
}

} // namespace

// Allows a tolerance of one unit. With no crossing the outputs stay as they were, since the locals
// have no values to copy.
int16_t TDraw2D::CircleCrossCircle(int64_t c1x, int64_t c1y, int64_t r1, int64_t c2x, int64_t c2y,
                                   int64_t r2, int64_t& p1x, int64_t& p1y, int64_t& p2x,
                                   int64_t& p2y) {
    double ax, ay, bx, by;
    const int n = CircleCrossing(double(c1x), double(c1y), double(r1), double(c2x), double(c2y),
                                 double(r2), 1.0, ax, ay, bx, by);
    if (n == 0) return 0;
    p1x = RoundI64(ax);
    p1y = RoundI64(ay);
    p2x = RoundI64(bx);
    p2y = RoundI64(by);
    return int16_t(n);
}

int32_t TDraw2D::CircleCircleIntersections(double c1x, double c1y, double r1, double c2x,
                                           double c2y, double r2, double& px1, double& py1,
                                           double& px2, double& py2) {
    // The tolerance is 5 here, so circles whose half chord is shorter than that report one point,
    // where CircleCrossCircle may report two.
    return CircleCrossing(c1x, c1y, r1, c2x, c2y, r2, 5.0, px1, py1, px2, py2);
}

// Finds the foot of the perpendicular from the point onto the line. With Cross true the foot must
// also lie between the two ends.
bool TDraw2D::LinePerpenFromPoint(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t px,
                                  int64_t py, bool Cross, int32_t& xi, int32_t& yi) {
    auto within = [](double v, int64_t a, int64_t b) {
        return v >= double(std::min(a, b)) && v <= double(std::max(a, b));
    };
    if (x1 == x2) {
        // A point already on a vertical line has no perpendicular to draw and gives false, as does
        // the horizontal case below. A line of no length takes this branch.
        if (px == x1 || (Cross && !within(double(py), y1, y2))) return false;
        xi = RoundI32(double(x1));
        yi = RoundI32(double(py));
        return true;
    }
    if (y1 == y2) {
        if (py == y1 || (Cross && !within(double(px), x1, x2))) return false;
        xi = RoundI32(double(px));
        yi = RoundI32(double(y1));
        return true;
    }
    const double m = (double(y2) - double(y1)) / (double(x2) - double(x1));
    const double b = double(y1) - m * double(x1);
    // Where y = m·x + b meets the perpendicular with slope -1/m through the point. Horizontal
    // lines have returned already, so m is not zero. For (0,0)-(10,10) and the point (0,10) this
    // is 10 / 2 = 5.
    xi = RoundI32((double(py) + double(px) / m - b) / (m + 1 / m));
    // The rounded xi goes into the line equation, so the two coordinates belong together.
    yi = RoundI32(m * xi + b);
    if (!Cross) return true;
    // False here means that the foot is off the segment, but xi and yi already hold it.
    return within(xi, x1, x2) && within(yi, y1, y2);
}

// Tests the segment against the filled rectangle, borders included. aRect must have Left <= Right
// and Top <= Bottom, as its sides are not sorted here.
bool TDraw2D::RectangleIntersectLine(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2,
                                     const TQDXRect& aRect) {
    auto inside = [&](int64_t x, int64_t y) {
        return x >= aRect.Left && x <= aRect.Right && y >= aRect.Top && y <= aRect.Bottom;
    };
    if (inside(X1, Y1) || inside(X2, Y2)) return true;
    // Segments along an axis are settled by overlap of ranges, because the general case divides by
    // dx and dy.
    if (Y1 == Y2)
        return aRect.Top <= Y1 && Y1 <= aRect.Bottom && std::max(X1, X2) >= aRect.Left &&
               std::min(X1, X2) <= aRect.Right;
    if (X1 == X2)
        return aRect.Left <= X1 && X1 <= aRect.Right && std::max(Y1, Y2) >= aRect.Top &&
               std::min(Y1, Y2) <= aRect.Bottom;
    const double dx = double(X2) - double(X1), dy = double(Y2) - double(Y1);
    // A segment running left or up reaches the far side first, so the two values may need
    // swapping.
    auto sorted = [](double a, double b) { return a <= b ? std::pair(a, b) : std::pair(b, a); };
    const auto tx =
        sorted((double(aRect.Left) - double(X1)) / dx, (double(aRect.Right) - double(X1)) / dx);
    const auto ty =
        sorted((double(aRect.Top) - double(Y1)) / dy, (double(aRect.Bottom) - double(Y1)) / dy);
    // tx and ty are the stretches of t during which the line is between the vertical and between
    // the horizontal sides. They must overlap each other and the segment's own 0..1. For
    // (-5,5)-(5,15) and a rectangle 0..10, they are 0.5..1.5 and -0.5..0.5, which meet at the
    // corner (0,10).
    return tx.first <= ty.second && tx.second >= ty.first && std::max(tx.first, ty.first) <= 1 &&
           std::min(tx.second, ty.second) >= 0;
}

// Tests the outline of an arc that runs from start to end in growing angle. A rectangle lying
// within the circle without touching the arc does not count.
bool TDraw2D::ArcIntersectsRect(double CenterX, double CenterY, double Radius, double StartAngle,
                                double EndAngle, const TQDXRect& Rect) {
    const double start = NormalizeAngle(StartAngle);
    const double end = NormalizeAngle(EndAngle);
    const double minX = double(std::min(Rect.Left, Rect.Right));
    const double maxX = double(std::max(Rect.Left, Rect.Right));
    const double minY = double(std::min(Rect.Top, Rect.Bottom));
    const double maxY = double(std::max(Rect.Top, Rect.Bottom));
    auto inside = [&](double x, double y) {
        return x >= minX && x <= maxX && y >= minY && y <= maxY;
    };
    // An arc wholly inside the rectangle crosses no edge, so its ends have to be tested on their
    // own.
    for (const double a : {start, end})
        if (inside(CenterX + Radius * std::cos(a), CenterY + Radius * std::sin(a))) return true;
    auto onArc = [&](double a) {
        if (a < start) a += kTwoPi;
        // When start is greater than end the arc passes zero, so its end moves up one turn. From
        // 270° to 90°, an angle of 10° becomes 370° and lies below 450°.
        return start <= a && a <= (start > end ? end + kTwoPi : end);
    };
    const double L = double(Rect.Left), T = double(Rect.Top);
    const double R = double(Rect.Right), B = double(Rect.Bottom);
    const double edges[4][4] = {{L, T, R, T}, {R, T, R, B}, {R, B, L, B}, {L, B, L, T}};
    for (const auto& e : edges) {
        const double dx = e[2] - e[0], dy = e[3] - e[1];
        const double fx = e[0] - CenterX, fy = e[1] - CenterY;
        const double a = dx * dx + dy * dy;
        // An edge of no length would divide by zero.
        if (a == 0) continue;
        const double b = 2 * (fx * dx + fy * dy);
        const double c = fx * fx + fy * fy - Radius * Radius;
        const double disc = b * b - 4 * a * c;
        if (disc < 0) continue;
        const double root = std::sqrt(disc);
        // t runs along the edge, so values outside 0..1 are crossings beyond its corners. Those
        // that remain are on the circle, and onArc tells whether they are on the arc.
        for (const double t : {(-b + root) / (2 * a), (-b - root) / (2 * a)}) {
            if (t < 0 || t > 1) continue;
            const double x = e[0] + t * dx, y = e[1] + t * dy;
            if (onArc(NormalizeAngle(std::atan2(y - CenterY, x - CenterX)))) return true;
        }
    }
    return false;
}

// The ellipse counts as filled, so a rectangle inside it intersects too, as does one that merely
// touches it.
bool TDraw2D::EllipseIntersectsRect(int64_t CenterX, int64_t CenterY, double RadiusX,
                                    double RadiusY, const TQDXRect& Rect) {
    if (RadiusX < 0 || RadiusY < 0 || std::isnan(RadiusX) || std::isnan(RadiusY)) return false;
    // The sides are sorted because std::clamp below needs its lower limit not to exceed the upper
    // one.
    const TQDXRect r{std::min(Rect.Left, Rect.Right), std::min(Rect.Top, Rect.Bottom),
                     std::max(Rect.Left, Rect.Right), std::max(Rect.Top, Rect.Bottom)};
    if (RadiusX == 0 && RadiusY == 0) return r.Contains(CenterX, CenterY);
    // The box's half sizes are whole 32-bit numbers; a radius beyond that range has no box.
    const double limit = 2147483647.0;
    if (RadiusX > limit || RadiusY > limit) return false;
    const TQDXRect box{
        CenterX - int64_t(std::floor(RadiusX)), CenterY - int64_t(std::floor(RadiusY)),
        CenterX + int64_t(std::ceil(RadiusX)), CenterY + int64_t(std::ceil(RadiusY))};
    if (!box.IntersectsWith(r)) return false;
    // The point of the rectangle nearest to the centre, taken separately on each axis. Scaling by
    // the radii does not change which point that is, so testing this one is enough.
    const int64_t qx = std::clamp(CenterX, r.Left, r.Right);
    const int64_t qy = std::clamp(CenterY, r.Top, r.Bottom);
    // With one radius zero the ellipse is a segment on an axis, handled apart to avoid dividing by
    // zero.
    if (RadiusY == 0) return qy == CenterY && std::fabs(double(qx) - double(CenterX)) <= RadiusX;
    if (RadiusX == 0) return qx == CenterX && std::fabs(double(qy) - double(CenterY)) <= RadiusY;
    // For radii 10 and 5 about the origin and a rectangle whose nearest corner is (6,4), the sum
    // is 0.36 + 0.64 = 1, which still counts.
    const double nx = (double(qx) - double(CenterX)) / RadiusX;
    const double ny = (double(qy) - double(CenterY)) / RadiusY;
    return nx * nx + ny * ny <= 1;
}

// Both limits are excluded: with a gap of 3 around 10, the values 8 to 12 match, and a gap of 0
// matches nothing. The sums are made in 64 bits so that they cannot overflow near the 32-bit
// limits.
bool TDraw2D::CursorOnPos(int32_t x1, int32_t y1, int32_t posX, int32_t posY, int32_t gap) {
    const int64_t g = gap;
    return int64_t(x1) - g < posX && posX < int64_t(x1) + g && int64_t(y1) - g < posY &&
           posY < int64_t(y1) + g;
}

// Same open limits as CursorOnPos, but fractions count: 12.9 is within a gap of 3 around 10.
bool TDraw2D::CursorOnPosS(int32_t x1, int32_t y1, int32_t gap, float posX, float posY) {
    const double g = gap;
    return x1 - g < posX && posX < x1 + g && y1 - g < posY && posY < y1 + g;
}

// Distance to the segment with rounded ends, the gap itself included.
bool TDraw2D::PointInLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t posX,
                          int64_t posY, int32_t gap) {
    const double dx = double(x2) - double(x1), dy = double(y2) - double(y1);
    const double len2 = dx * dx + dy * dy;
    // A segment of no length keeps t at 0, so the distance is taken to its first end.
    double t = 0;
    if (len2 > 0)
        t = std::clamp(((double(posX) - double(x1)) * dx + (double(posY) - double(y1)) * dy) / len2,
                       0.0, 1.0);
    const double fx = double(x1) + t * dx - double(posX), fy = double(y1) + t * dy - double(posY);
    return std::sqrt(fx * fx + fy * fy) <= gap;
}

bool TDraw2D::PointOnSegment(double aX, double aY, double aSX, double aSY, double aEX, double aEY,
                             double aTol) {
    // The box around the segment grows by a whole number, while the distance test below uses aTol
    // as given. In the default rounding mode 2.5 becomes 2.
    const double e = std::nearbyint(aTol);
    if (aX < std::min(aSX, aEX) - e || aX > std::max(aSX, aEX) + e || aY < std::min(aSY, aEY) - e ||
        aY > std::max(aSY, aEY) + e)
        return false;
    const double dx = aEX - aSX, dy = aEY - aSY;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Too short to have a usable direction, so the point is compared with the start on each axis.
    if (length < 1e-9) return std::fabs(aX - aSX) <= aTol && std::fabs(aY - aSY) <= aTol;
    // The cross product divided by the length is the distance from the line; multiplying the
    // tolerance instead avoids the division.
    return std::fabs(dy * (aX - aSX) - dx * (aY - aSY)) <= aTol * length;
}

namespace {

double CentreDistance(int64_t cx, int64_t cy, int64_t posX, int64_t posY) {
    // Converting before subtracting avoids an overflow in 64-bit whole numbers.
    const double dx = double(posX) - double(cx), dy = double(posY) - double(cy);
    return std::sqrt(dx * dx + dy * dy);
}

// ((x - cx)/rx)² + ((y - cy)/ry)² <= 1 (or < 1 when strict); a zero radius flattens the
// ellipse to a segment on its axis, and a negative one leaves no ellipse.
bool InsideEllipse(double dx, double dy, double rx, double ry, bool aStrict) {
    if (rx < 0 || ry < 0) return false;
    if (rx == 0 || ry == 0) {
        // With both radii zero, this leaves the centre alone as the ellipse.
        const bool onAxis =
            rx == 0 ? dx == 0 && std::fabs(dy) <= ry : dy == 0 && std::fabs(dx) <= rx;
        // A flattened ellipse has no interior, so the strict test fails for all of its points.
        return !aStrict && onAxis;
    }
    const double v = (dx / rx) * (dx / rx) + (dy / ry) * (dy / ry);
    return aStrict ? v < 1 : v <= 1;
}

} // namespace

// The whole disc counts, widened by gap, with its border included.
bool TDraw2D::PointInCircle(int64_t cx, int64_t cy, int64_t r, int64_t posX, int64_t posY,
                            int32_t gap) {
    return CentreDistance(cx, cy, posX, posY) <= double(r) + gap;
}

bool TDraw2D::PointOnCircle(int64_t cx, int64_t cy, int64_t r, int64_t posX, int64_t posY,
                            int32_t gap) {
    const double d = CentreDistance(cx, cy, posX, posY);
    // A ring of gap to both sides of the outline. When gap is at least r, the lower limit is zero
    // or less and the centre counts as well.
    return double(r) - gap <= d && d <= double(r) + gap;
}

bool TDraw2D::PointInEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int64_t posX,
                             int64_t posY) {
    return InsideEllipse(double(posX) - double(cx), double(posY) - double(cy), double(rx),
                         double(ry), false);
}

bool TDraw2D::PointOnEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int64_t posX,
                             int64_t posY, int32_t gap) {
    // A division of whole numbers: a gap of 5 changes each radius by 2.
    const double g = gap / 2;
    const double dx = double(posX) - double(cx), dy = double(posY) - double(cy);
    // A hit lies inside the enlarged ellipse but not inside the reduced one. If a reduced radius
    // turns negative, InsideEllipse returns false and the whole interior becomes a hit.
    return InsideEllipse(dx, dy, double(rx) + g, double(ry) + g, false) &&
           !InsideEllipse(dx, dy, double(rx) - g, double(ry) - g, false);
}

// The ring test comes first, then the angle. Start and sweep are in radians, as they are compared
// with atan2 results and full turns.
bool TDraw2D::PointInArc(int64_t cx, int64_t cy, int64_t r, int64_t posX, int64_t posY,
                         int32_t aGap, double dgAngStart, double dgAngSweep) {
    const double d = CentreDistance(cx, cy, posX, posY);
    if (d < double(r) - aGap || d > double(r) + aGap) return false;
    if (std::fabs(dgAngSweep) >= kTwoPi) return true;
    const double a =
        NormalizeAngle(std::atan2(double(posY) - double(cy), double(posX) - double(cx)));
    // A negative sweep is turned into the same arc starting from its lower end, so the range
    // always grows from lo to hi.
    double lo = dgAngSweep < 0 ? dgAngStart + dgAngSweep : dgAngStart;
    lo -= kTwoPi * std::floor(lo / kTwoPi);
    const double hi = lo + std::fabs(dgAngSweep);
    // hi may exceed a full turn, so the point's angle is also tried one turn higher: with lo 3π/2
    // and a sweep of π, hi is 5π/2 and π/4 matches as 9π/4. The try one turn lower serves an angle
    // of exactly one turn against a range starting at zero.
    return (lo <= a && a <= hi) || (lo <= a + kTwoPi && a + kTwoPi <= hi) ||
           (lo <= a - kTwoPi && a - kTwoPi <= hi);
}

// Distances are taken to 101 points along the curve, not to the lines between them, and must be
// less than gap, so a gap of 0 matches nothing.
bool TDraw2D::PointInBezier(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                            int64_t x4, int64_t y4, int64_t x, int64_t y, int32_t gap) {
    for (int i = 0; i <= 100; ++i) {
        const double t = i / 100.0, u = 1 - t;
        // The weights of the four control points add up to 1: halfway they are 0.125, 0.375, 0.375
        // and 0.125. At the first and last step one weight is 1 and the others 0, so both ends are
        // tested exactly.
        const double b1 = u * u * u, b2 = 3 * u * u * t, b3 = 3 * u * t * t, b4 = t * t * t;
        const double bx = b1 * double(x1) + b2 * double(x2) + b3 * double(x3) + b4 * double(x4);
        const double by = b1 * double(y1) + b2 * double(y2) + b3 * double(y3) + b4 * double(y4);
        const double dx = bx - double(x), dy = by - double(y);
        if (std::sqrt(dx * dx + dy * dy) < gap) return true;
    }
    return false;
}

} // namespace qdx
