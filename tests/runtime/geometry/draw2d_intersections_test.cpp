/*
 * Checks how TDraw2D finds crossings, tests rectangles for overlap and decides whether a click
 * hits a figure. The crossing tests run a table of inputs, compare the returned flag or count,
 * then compare the output coordinates, which are preloaded with a marker value wherever an
 * untouched output matters. The rectangle and hit tests look at a yes or no answer and sit on both
 * sides of each tolerance, so a change from "less than" to "less or equal" shows up. Large
 * coordinates get their own cases, because products of 64-bit differences, or a cut to 32 bits,
 * would spoil results that look right near the origin.
 */
#include "runtime/geometry/draw2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace qdx;

namespace {

// Marker preloaded into outputs to prove that a call left them alone. No expected crossing uses
// it, and it also fits the int32_t outputs of LinePerpenFromPoint.
constexpr int64_t kUnset = -777;

// With cross set, the meeting point must lie on both segments; endLine decides whether a shared
// end counts. The point is written even when the answer is false: the segments that meet at (100,
// 0) are refused without endLine, yet xi and yi still hold 100 and 0. In the first row y = x/3
// meets y = 1 - x/3 at (1.5, 0.5), which rounds to (2, 0).
TEST(Draw2DCrossings, IntersectLines) {
    struct Case {
        int64_t x1, y1, x2, y2, x3, y3, x4, y4;
        bool cross, endLine, result;
        int64_t xi, yi;
    } cases[] = {
        // 1.5 and 0.5 round to even.
        {0, 0, 3, 1, 0, 1, 3, 0, false, false, true, 2, 0},
        // Meeting at a shared end: refused without the end test, accepted with it.
        {0, 0, 100, 0, 100, 0, 100, 50, true, false, false, 100, 0},
        {0, 0, 100, 0, 100, 0, 100, 50, true, true, true, 100, 0},
        // The infinite lines meet beyond the segments.
        {0, 0, 10, 0, 20, -5, 20, 5, false, false, true, 20, 0},
        {0, 0, 10, 0, 20, -5, 20, 5, true, true, false, 20, 0},
        {0, 0, 100, 100, 0, 100, 100, 0, true, false, true, 50, 50},
    };
    for (const auto& c : cases) {
        // Reset for each row, so a value left by the previous row cannot pass for a fresh result.
        int64_t xi = kUnset, yi = kUnset;
        EXPECT_EQ(TDraw2D::IntersectLines(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, c.cross,
                                          c.endLine, xi, yi),
                  c.result);
        EXPECT_EQ(xi, c.xi);
        EXPECT_EQ(yi, c.yi);
    }
    // Parallel lines: false and nothing written.
    int64_t xi = kUnset, yi = kUnset;
    EXPECT_FALSE(TDraw2D::IntersectLines(0, 0, 10, 0, 0, 5, 10, 5, false, false, xi, yi));
    EXPECT_EQ(xi, kUnset);
    // The first line is a single point here, so it has no direction and is treated like the
    // parallel pair. The outputs are not reset between the two calls, so the check on yi below
    // covers both.
    EXPECT_FALSE(TDraw2D::IntersectLines(0, 0, 0, 0, 0, 5, 10, 5, false, false, xi, yi));
    EXPECT_EQ(yi, kUnset);
}

// The diagonals span 4·10^9 units on each axis, so a product of two differences reaches 1.6·10^19,
// above the int64_t limit of about 9.22·10^18. The answer must still be exact to the unit, which
// the odd abscissa 2·10^9 + 1 checks.
TEST(Draw2DCrossings, IntersectLinesNearBillionUnits) {
    const int64_t G = 1'000'000'000;
    int64_t xi, yi;
    // ASSERT stops the test on failure, since xi and yi start uninitialised and would be
    // meaningless to compare.
    ASSERT_TRUE(
        TDraw2D::IntersectLines(-G, -G, 3 * G, 3 * G, -G, 3 * G, 3 * G, -G, true, false, xi, yi));
    EXPECT_EQ(xi, G);
    EXPECT_EQ(yi, G);
    ASSERT_TRUE(TDraw2D::IntersectLines(2 * G + 1, 7, 2 * G + 1, 3 * G, 0, 2 * G, 4 * G, 2 * G,
                                        true, false, xi, yi));
    EXPECT_EQ(xi, 2 * G + 1);
    EXPECT_EQ(yi, 2 * G);
}

// Damaged files can hold any 64-bit coordinate: the crossing stays defined (the sanitizer run
// checks the arithmetic) and still lies where the lines meet.
TEST(Draw2DCrossings, IntersectLinesAtTheEdgesOfTheRange) {
    // Half the maximum is 2^62 - 1, so the difference M - (-M) = 2^63 - 2 still just fits in
    // int64_t, while a product of two such differences does not.
    const int64_t M = std::numeric_limits<int64_t>::max() / 2;
    int64_t xi, yi;
    ASSERT_TRUE(TDraw2D::IntersectLines(-M, -M, M, M, -M, M, M, -M, true, false, xi, yi));
    EXPECT_EQ(xi, 0);
    EXPECT_EQ(yi, 0);
    const int64_t T = int64_t{1} << 50;
    ASSERT_TRUE(
        TDraw2D::IntersectLines(0, 0, 2 * T, 2 * T, 0, 2 * T, 2 * T, 0, true, true, xi, yi));
    EXPECT_EQ(xi, T);
    EXPECT_EQ(yi, T);
    // Here even the difference far - (-far) exceeds int64_t, so subtracting before widening would
    // already overflow.
    const int64_t far = std::numeric_limits<int64_t>::max();
    EXPECT_FALSE(TDraw2D::IntersectLines(-far, 0, far, 0, -far, 5, far, 5, false, false, xi, yi));
    // The true length is about 2.6·10^19, more than int64_t can hold, so the distance saturates at
    // the maximum instead of wrapping.
    EXPECT_EQ(TDraw2D::Distance(-far, -far, far, far), std::numeric_limits<int64_t>::max());
}

// A horizontal line runs from x = -200 to 200 past a circle of radius 100 at the origin. At y = 60
// the half chord is sqrt(100² - 60²) = 80, and the crossing nearer the line's second end comes
// first. A count of 1 does not tell whether the second point was written: the near miss at 104
// fills both, the tangent at 100 only the first.
TEST(Draw2DCrossings, LineCrossCircle) {
    struct Case {
        int64_t y;
        int16_t count;
        int64_t p1x, p1y, p2x, p2y;
    } cases[] = {
        // Misses by 4: counts as touching at the foot point, written to both outputs.
        {104, 1, 0, 104, 0, 104},
        {106, 0, kUnset, kUnset, kUnset, kUnset},
        // Tangent: one point, the second output untouched.
        {100, 1, 0, 100, kUnset, kUnset},
        {0, 2, 100, 0, -100, 0},
        {60, 2, 80, 60, -80, 60},
    };
    for (const auto& c : cases) {
        int64_t p1x = kUnset, p1y = kUnset, p2x = kUnset, p2y = kUnset;
        EXPECT_EQ(TDraw2D::LineCrossCircle(-200, c.y, 200, c.y, 0, 0, 100, p1x, p1y, p2x, p2y),
                  c.count)
            << c.y;
        EXPECT_EQ(p1x, c.p1x) << c.y;
        EXPECT_EQ(p1y, c.p1y) << c.y;
        EXPECT_EQ(p2x, c.p2x) << c.y;
        EXPECT_EQ(p2y, c.p2y) << c.y;
    }
    int64_t a = kUnset, b = kUnset, d = kUnset, e = kUnset;
    // A line of no length and, in the next call, a circle of radius 0 both give no crossing. The
    // check on a after them covers both calls.
    EXPECT_EQ(TDraw2D::LineCrossCircle(5, 5, 5, 5, 0, 0, 100, a, b, d, e), 0);
    EXPECT_EQ(TDraw2D::LineCrossCircle(-200, 1, 200, 1, 0, 0, 0, a, b, d, e), 0);
    EXPECT_EQ(a, kUnset);
}

// As with the circle, the crossing towards the line's second end comes first: x = 200 before -200,
// then y = 100 before -100.
TEST(Draw2DCrossings, LineCrossEllipse) {
    int64_t p1x = kUnset, p1y = kUnset, p2x = kUnset, p2y = kUnset;
    EXPECT_EQ(TDraw2D::LineCrossEllipse(-300, 0, 300, 0, 0, 0, 200, 100, p1x, p1y, p2x, p2y), 2);
    EXPECT_EQ(p1x, 200);
    EXPECT_EQ(p2x, -200);
    EXPECT_EQ(TDraw2D::LineCrossEllipse(0, -300, 0, 300, 0, 0, 200, 100, p1x, p1y, p2x, p2y), 2);
    EXPECT_EQ(p1y, 100);
    EXPECT_EQ(p2y, -100);
    // The earlier calls filled the second point, so it has to be reset before the tangent line can
    // show that it is left alone.
    p2x = p2y = kUnset;
    EXPECT_EQ(TDraw2D::LineCrossEllipse(-300, 100, 300, 100, 0, 0, 200, 100, p1x, p1y, p2x, p2y),
              1);
    EXPECT_EQ(p1x, 0);
    EXPECT_EQ(p1y, 100);
    EXPECT_EQ(p2x, kUnset);
    EXPECT_EQ(TDraw2D::LineCrossEllipse(-300, 101, 300, 101, 0, 0, 200, 100, p1x, p1y, p2x, p2y),
              0);
    // No radius, no ellipse.
    EXPECT_EQ(TDraw2D::LineCrossEllipse(-300, 0, 300, 0, 0, 0, 0, 100, p1x, p1y, p2x, p2y), 0);
}

TEST(Draw2DCrossings, LineCrossRect) {
    int64_t p1x = kUnset, p1y = kUnset, p2x = kUnset, p2y = kUnset;
    // Left and top edges meet at the same corner: reported once.
    EXPECT_EQ(TDraw2D::LineCrossRect(-10, -10, 10, 10, 0, 0, 100, 100, p1x, p1y, p2x, p2y), 1);
    EXPECT_EQ(p1x, 0);
    EXPECT_EQ(p1y, 0);
    EXPECT_EQ(p2x, kUnset);
    // Along the top edge: the crossings with the left and right edges.
    EXPECT_EQ(TDraw2D::LineCrossRect(-10, 0, 110, 0, 100, 100, 0, 0, p1x, p1y, p2x, p2y), 2);
    // The rectangle was passed with its corners swapped, (100, 100) before (0, 0), and the left
    // crossing is still reported first.
    EXPECT_EQ(p1x, 0);
    EXPECT_EQ(p1y, 0);
    EXPECT_EQ(p2x, 100);
    EXPECT_EQ(p2y, 0);
    // The line moves one unit in x over 120 in y. At y = 0 it is at 50 + 10/120 = 50.083, and at y
    // = 100 at 50 + 110/120 = 50.917, which rounds to 51.
    EXPECT_EQ(TDraw2D::LineCrossRect(50, -10, 51, 110, 0, 0, 100, 100, p1x, p1y, p2x, p2y), 2);
    EXPECT_EQ(p1x, 50); // 50.083 at the top edge
    EXPECT_EQ(p1y, 0);
    EXPECT_EQ(p2x, 51);
    EXPECT_EQ(p2y, 100);
    // The segment lies wholly inside. Its infinite line would leave through two corners, so the
    // count of 0 shows that only crossings within the segment are taken.
    EXPECT_EQ(TDraw2D::LineCrossRect(10, 10, 20, 20, 0, 0, 100, 100, p1x, p1y, p2x, p2y), 0);
}

// Both circles have radius 100 and the first is centred on the origin. Centres 201 apart leave a
// gap of 1, which counts as touching, with the one point written to both outputs; a gap of 2 does
// not. At 120 the crossings lie halfway, at x = 60, with y = ±sqrt(100² - 60²) = ±80. Coinciding
// circles share endless points and report 0.
TEST(Draw2DCrossings, CircleCrossCircle) {
    struct Case {
        int64_t c2x;
        int16_t count;
        int64_t p1x, p1y, p2x, p2y;
    } cases[] = {
        {201, 1, 100, 0, 100, 0},
        {202, 0, kUnset, kUnset, kUnset, kUnset},
        {120, 2, 60, 80, 60, -80},
        {0, 0, kUnset, kUnset, kUnset, kUnset},
    };
    for (const auto& c : cases) {
        int64_t p1x = kUnset, p1y = kUnset, p2x = kUnset, p2y = kUnset;
        EXPECT_EQ(TDraw2D::CircleCrossCircle(0, 0, 100, c.c2x, 0, 100, p1x, p1y, p2x, p2y), c.count)
            << c.c2x;
        EXPECT_EQ(p1x, c.p1x) << c.c2x;
        EXPECT_EQ(p1y, c.p1y) << c.c2x;
        EXPECT_EQ(p2x, c.p2x) << c.c2x;
        EXPECT_EQ(p2y, c.p2y) << c.c2x;
    }
    // The double version tolerates a wider gap than CircleCrossCircle: centres 204 apart still
    // touch, at the midpoint 102, and 206 apart do not.
    double a, b, d, e;
    EXPECT_EQ(TDraw2D::CircleCircleIntersections(0, 0, 100, 204, 0, 100, a, b, d, e), 1);
    EXPECT_DOUBLE_EQ(a, 102);
    EXPECT_EQ(TDraw2D::CircleCircleIntersections(0, 0, 100, 206, 0, 100, a, b, d, e), 0);
    EXPECT_EQ(TDraw2D::CircleCircleIntersections(0, 0, 100, 120, 0, 100, a, b, d, e), 2);
    EXPECT_DOUBLE_EQ(a, 60);
    EXPECT_DOUBLE_EQ(b, 80);
}

// Drops a perpendicular from (px, py) onto the line; cross demands that its foot lie on the
// segment. What a refusal leaves behind depends on the slope: for the vertical line the outputs
// stay unset, while for the diagonal the foot (200, 200) is written although the result is false.
// A point already on a vertical or horizontal line is refused even without cross.
TEST(Draw2DCrossings, LinePerpenFromPoint) {
    struct Case {
        int64_t x1, y1, x2, y2, px, py;
        bool cross, result;
        int32_t xi, yi;
    } cases[] = {
        {10, 0, 10, 100, 50, 40, true, true, 10, 40},
        {10, 0, 10, 100, 10, 40, false, false, kUnset, kUnset},
        {10, 0, 10, 100, 50, 140, true, false, kUnset, kUnset},
        {10, 0, 10, 100, 50, 140, false, true, 10, 140},
        {0, 10, 100, 10, 40, 50, true, true, 40, 10},
        {0, 10, 100, 10, 40, 10, false, false, kUnset, kUnset},
        {0, 0, 100, 100, 0, 100, true, true, 50, 50},
        {0, 0, 100, 100, 300, 100, true, false, 200, 200},
        {0, 0, 100, 100, 300, 100, false, true, 200, 200},
    };
    for (const auto& c : cases) {
        int32_t xi = kUnset, yi = kUnset;
        EXPECT_EQ(TDraw2D::LinePerpenFromPoint(c.x1, c.y1, c.x2, c.y2, c.px, c.py, c.cross, xi, yi),
                  c.result);
        EXPECT_EQ(xi, c.xi);
        EXPECT_EQ(yi, c.yi);
    }
}

// Touching a corner counts, as (100, 100)-(200, 300) shows. Two rows tell a real test from a
// comparison of bounding boxes: (-50, 60)-(60, -50) follows x + y = 10 and cuts the corner with
// both ends outside, while (-50, 10)-(10, -50) follows x + y = -40 and misses although its box
// overlaps the rectangle.
TEST(Draw2DRectTests, RectangleIntersectLine) {
    const TQDXRect r{0, 0, 100, 100};
    struct Case {
        int64_t x1, y1, x2, y2;
        bool hit;
    } cases[] = {
        {50, 50, 500, 500, true},    {100, 100, 200, 300, true}, {-10, 50, 110, 50, true},
        {-10, 150, 110, 150, false}, {50, -10, 50, 110, true},   {-50, 60, 60, -50, true},
        {-50, 10, 10, -50, false},   {-50, 40, 40, 130, true},   {150, 0, 200, 50, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDraw2D::RectangleIntersectLine(c.x1, c.y1, c.x2, c.y2, r), c.hit)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

TEST(Draw2DRectTests, ArcIntersectsRect) {
    // Angles are in radians, and the two values after the radius are the start and end angles, not
    // a start and a sweep as in PointInArc.
    constexpr double pi = std::numbers::pi;
    // Lower half circle (angles 0 to π grow towards +y).
    EXPECT_TRUE(TDraw2D::ArcIntersectsRect(0, 0, 100, 0, pi, TQDXRect{-10, 90, 10, 110}));
    // The full circle passes through this rectangle at (0, -100), but the arc covers only the
    // other half.
    EXPECT_FALSE(TDraw2D::ArcIntersectsRect(0, 0, 100, 0, pi, TQDXRect{-10, -110, 10, -90}));
    // An end point inside.
    EXPECT_TRUE(TDraw2D::ArcIntersectsRect(0, 0, 100, 0, pi, TQDXRect{95, -5, 105, 5}));
    // Inside the circle without reaching the arc.
    EXPECT_FALSE(TDraw2D::ArcIntersectsRect(0, 0, 100, 0, pi, TQDXRect{-10, -10, 10, 10}));
    // Across the zero angle, from 3π/2 to π/2.
    EXPECT_TRUE(
        TDraw2D::ArcIntersectsRect(0, 0, 100, 3 * pi / 2, pi / 2, TQDXRect{90, -10, 110, 10}));
    // Angle π lies outside the range that wraps through zero, so treating the pair as the plain
    // interval from π/2 to 3π/2 would wrongly hit here.
    EXPECT_FALSE(
        TDraw2D::ArcIntersectsRect(0, 0, 100, 3 * pi / 2, pi / 2, TQDXRect{-110, -10, -90, 10}));
}

TEST(Draw2DRectTests, EllipseIntersectsRect) {
    const TQDXRect r{0, 0, 100, 100};
    EXPECT_TRUE(TDraw2D::EllipseIntersectsRect(150, 50, 60, 10, r));
    EXPECT_FALSE(TDraw2D::EllipseIntersectsRect(150, 50, 40, 10, r));
    // Box overlaps the corner but the ellipse does not reach it.
    EXPECT_FALSE(TDraw2D::EllipseIntersectsRect(130, 130, 40, 40, r));
    // The corner (100, 100) is 28.3 from this centre, within the radius 40; from (130, 130) above
    // it is 42.4.
    EXPECT_TRUE(TDraw2D::EllipseIntersectsRect(120, 120, 40, 40, r));
    EXPECT_TRUE(TDraw2D::EllipseIntersectsRect(50, 50, 10, 10, TQDXRect{100, 100, 0, 0}));
    // Both radii 0: the rectangle's right edge is outside.
    EXPECT_FALSE(TDraw2D::EllipseIntersectsRect(100, 50, 0, 0, r));
    EXPECT_TRUE(TDraw2D::EllipseIntersectsRect(0, 50, 0, 0, r));
    // A flat ellipse: the segment (99, 50)-(159, 50) reaches the rectangle.
    EXPECT_TRUE(TDraw2D::EllipseIntersectsRect(129, 50, 30, 0, r));
    // The left tip is at 129 - 28.5 = 100.5, just past the right edge.
    EXPECT_FALSE(TDraw2D::EllipseIntersectsRect(129, 50, 28.5, 0, r));
    // A negative or an enormous radius is refused outright, even with the centre in the middle of
    // the rectangle.
    EXPECT_FALSE(TDraw2D::EllipseIntersectsRect(50, 50, -1, 10, r));
    EXPECT_FALSE(TDraw2D::EllipseIntersectsRect(50, 50, 1e12, 10, r));
}

// CursorOnPos compares each axis on its own and strictly: offsets of 4 and -4 pass with gap 5
// although the distance is 5.66, and an offset of exactly 5 fails. PointInLine measures true
// distance and includes the limit, so 5 away is a hit. CursorOnPosS takes the gap as its third
// argument, before the second point.
TEST(Draw2DHitTests, CursorAndLine) {
    EXPECT_TRUE(TDraw2D::CursorOnPos(10, 10, 14, 6, 5));
    EXPECT_FALSE(TDraw2D::CursorOnPos(10, 10, 15, 10, 5));
    EXPECT_TRUE(TDraw2D::CursorOnPosS(10, 10, 5, 14.9f, 5.1f));
    EXPECT_FALSE(TDraw2D::CursorOnPosS(10, 10, 5, 5.0f, 10.f));
    EXPECT_TRUE(TDraw2D::PointInLine(0, 0, 100, 0, 50, 5, 5));
    EXPECT_FALSE(TDraw2D::PointInLine(0, 0, 100, 0, 50, 6, 5));
    EXPECT_FALSE(TDraw2D::PointInLine(0, 0, 100, 0, 104, 4, 5)); // past the end, 5.66 away
    // A segment of no length acts as a point: (10, 11) is sqrt(9 + 16) = 5 from (7, 7), just
    // within the gap.
    EXPECT_TRUE(TDraw2D::PointInLine(7, 7, 7, 7, 10, 11, 5));
}

// Clicks anywhere in the coordinate range (up to 1,000 km out, far past 32 bits) keep their
// figures: a figure at one of them is hit, and one 2^32 units off it is not.
TEST(Draw2DHitTests, FarClicks) {
    // One kilometre is 10^9 units. A shift of kWrap leaves the low 32 bits unchanged, so code that
    // cut a coordinate to 32 bits would take the shifted click for the original.
    constexpr int64_t kKm = 1'000'000'000, kWrap = int64_t{1} << 32;
    using THit = bool (*)(int64_t, int64_t, int64_t);
    // Each hit function places its figure relative to o and moves the click onto it, so x = y = o
    // must be a hit for every kind of figure. The lambdas capture nothing, which lets them convert
    // to the plain function pointer THit.
    struct Case {
        const char* name;
        THit hit;
    } cases[] = {
        {"line", [](int64_t o, int64_t x,
                    int64_t y) { return TDraw2D::PointInLine(o, o, o + 100, o, x, y, 5); }},
        {"disc", [](int64_t o, int64_t x,
                    int64_t y) { return TDraw2D::PointInCircle(o, o, 100, x - 100, y, 4); }},
        {"circle", [](int64_t o, int64_t x,
                      int64_t y) { return TDraw2D::PointOnCircle(o, o, 100, x + 100, y, 4); }},
        {"ellipse",
         [](int64_t o, int64_t x, int64_t y) {
             return TDraw2D::PointOnEllipse(o, o, 200, 100, x + 200, y, 5);
         }},
        {"arc", [](int64_t o, int64_t x,
                   int64_t y) { return TDraw2D::PointInArc(o, o, 100, x + 100, y, 2, -0.5, 1); }},
        {"curve",
         [](int64_t o, int64_t x, int64_t y) {
             return TDraw2D::PointInBezier(o, o, o + 100, o, o + 200, o, o + 300, o, x, y, 5);
         }},
    };
    for (const Case& c : cases)
        for (const int64_t far : {5 * kKm, 500 * kKm, 1000 * kKm - 1000}) {
            // The smallest distance, 5·10^9, is already beyond 2^32. The largest stops 1000 units
            // short of 1,000 km, so the whole figure, up to 300 units long, stays in range.
            EXPECT_TRUE(c.hit(far, far, far)) << c.name << " at " << far;
            EXPECT_FALSE(c.hit(far, far + kWrap, far)) << c.name << " at " << far;
            EXPECT_FALSE(c.hit(0, kWrap, 0)) << c.name << ", a click " << kWrap << " away";
        }
}

// The point comes first, then the segment. Sideways the limit is inclusive: 2 away passes with gap
// 2, 2.5 does not. Past the end, 2 units out passes with gap 1.5 and 3 units out fails with gap
// 2.5, as a gap rounded half to even, to 2 in both cases, would give.
TEST(Draw2DHitTests, PointOnSegment) {
    EXPECT_TRUE(TDraw2D::PointOnSegment(102, 0, 0, 0, 100, 0, 1.5));
    EXPECT_FALSE(TDraw2D::PointOnSegment(103, 0, 0, 0, 100, 0, 2.5));
    EXPECT_TRUE(TDraw2D::PointOnSegment(50, 2, 0, 0, 100, 0, 2));
    EXPECT_FALSE(TDraw2D::PointOnSegment(50, 2.5, 0, 0, 100, 0, 2));
    EXPECT_TRUE(TDraw2D::PointOnSegment(5.5, 4.5, 5, 5, 5, 5, 1));
    EXPECT_FALSE(TDraw2D::PointOnSegment(6.5, 5, 5, 5, 5, 5, 1));
}

TEST(Draw2DHitTests, CirclesAndEllipses) {
    // The gap widens the disc, so 104 is the last hit for radius 100 and gap 4. PointOnCircle
    // accepts the same margin on either side, from 96 to 104.
    EXPECT_TRUE(TDraw2D::PointInCircle(0, 0, 100, 0, 104, 4));
    EXPECT_FALSE(TDraw2D::PointInCircle(0, 0, 100, 0, 105, 4));
    EXPECT_TRUE(TDraw2D::PointOnCircle(0, 0, 100, 96, 0, 4));
    EXPECT_FALSE(TDraw2D::PointOnCircle(0, 0, 100, 95, 0, 4));
    EXPECT_TRUE(TDraw2D::PointInEllipse(0, 0, 200, 100, 200, 0));
    // (150/200)² + (80/100)² = 0.5625 + 0.64 = 1.2025, above 1 and so outside, although the point
    // is within both radii.
    EXPECT_FALSE(TDraw2D::PointInEllipse(0, 0, 200, 100, 150, 80));
    // gap 5 gives a half gap of 2: the ring between radii (198, 98) and (202, 102).
    EXPECT_TRUE(TDraw2D::PointOnEllipse(0, 0, 200, 100, 202, 0, 5));
    EXPECT_FALSE(TDraw2D::PointOnEllipse(0, 0, 200, 100, 203, 0, 5));
    EXPECT_FALSE(TDraw2D::PointOnEllipse(0, 0, 200, 100, 197, 0, 5));
    EXPECT_TRUE(TDraw2D::PointOnEllipse(0, 0, 200, 100, 0, 99, 5));
    // The ring leaves out its inner edge: (0, 98) and (95, 0) lie on the inner ellipses.
    EXPECT_FALSE(TDraw2D::PointOnEllipse(0, 0, 200, 100, 0, 98, 5));
    EXPECT_FALSE(TDraw2D::PointOnEllipse(0, 0, 100, 50, 95, 0, 10));
    EXPECT_TRUE(TDraw2D::PointOnEllipse(0, 0, 100, 50, 96, 0, 10));
    EXPECT_TRUE(TDraw2D::PointOnEllipse(0, 0, 100, 50, 105, 0, 10));
    // Zero radii: the ellipse is its centre, with no division by zero.
    EXPECT_TRUE(TDraw2D::PointInEllipse(5, 5, 0, 0, 5, 5));
    EXPECT_FALSE(TDraw2D::PointInEllipse(5, 5, 0, 0, 6, 5));
    // With gap 4 the half gap is 2, so the ring around the bare centre reaches 2 units: 1 away is
    // a hit and 4 away is not.
    EXPECT_TRUE(TDraw2D::PointOnEllipse(5, 5, 0, 0, 6, 5, 4));
    EXPECT_FALSE(TDraw2D::PointOnEllipse(5, 5, 0, 0, 9, 5, 4));
}

TEST(Draw2DHitTests, PointInArc) {
    constexpr double pi = std::numbers::pi;
    // Places a point on the circle of radius 1000. Rounding moves it by less than one unit, so the
    // gap of 2 used below leaves the angle to decide the result.
    auto at = [](double angle, int32_t& x, int32_t& y) {
        x = int32_t(std::lround(1000 * std::cos(angle)));
        y = int32_t(std::lround(1000 * std::sin(angle)));
    };
    // A negative sweep runs backwards: start 0.5 with sweep -1 covers -0.5 to 0.5, so 6.0 (that
    // is, -0.28) is in and 5.0 is out. Start 6.0 with sweep 1 passes 2π and ends at about 0.72, so
    // 0.5 is in.
    struct Case {
        double start, sweep, angle;
        bool in;
    } cases[] = {
        {0.5, -1, 6.0, true},   {0.5, -1, 0, true},   {0.5, -1, 1.0, false}, {0.5, -1, 5.0, false},
        {1.0, 1, pi / 2, true}, {1.0, 1, 2.5, false}, {6.0, 1, 0.5, true},   {2, 2 * pi, 5, true},
    };
    for (const auto& c : cases) {
        int32_t x, y;
        at(c.angle, x, y);
        EXPECT_EQ(TDraw2D::PointInArc(0, 0, 1000, x, y, 2, c.start, c.sweep), c.in)
            << c.start << " " << c.sweep << " " << c.angle;
    }
    // The angle π/2 is inside the sweep, but the point is 10 units short of the radius with a gap
    // of only 5.
    EXPECT_FALSE(TDraw2D::PointInArc(0, 0, 1000, 0, 990, 5, 0, pi));
}

TEST(Draw2DHitTests, PointInBezier) {
    // A straight cubic with even controls samples the x axis every 3 units.
    EXPECT_TRUE(TDraw2D::PointInBezier(0, 0, 100, 0, 200, 0, 300, 0, 31, 4, 5));
    // Distance is taken to the samples, not to the curve. The nearest sample is (30, 0): (31, 4)
    // is 4.12 away and hits, while (31, 5) is 5.10 away and misses although the axis itself is
    // only 5 away.
    EXPECT_FALSE(TDraw2D::PointInBezier(0, 0, 100, 0, 200, 0, 300, 0, 31, 5, 5));
    // A point exactly at the gap from a sample is not a hit.
    EXPECT_FALSE(TDraw2D::PointInBezier(0, 0, 100, 0, 200, 0, 300, 0, 30, 5, 5));
    EXPECT_TRUE(TDraw2D::PointInBezier(0, 0, 100, 0, 200, 0, 300, 0, 30, 4, 5));
}

} // namespace
