/*
 * Checks the static geometry helpers of TDraw2D against values worked out by hand: angles and
 * sweeps, distances and sides, circles and arcs through points, and rotations. Circle and arc
 * functions return whether a solution exists and write it to reference parameters, whose type
 * selects the whole-unit or the float overload. y grows down the page, so increasing angles run
 * clockwise as seen there, and the cw flag means just that. Several cases use coordinates of 10^9
 * and more, where products no longer fit 64 bits.
 */
#include "runtime/geometry/draw2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace qdx;

namespace {

constexpr double kPi = std::numbers::pi;

TEST(Draw2DAngles, NormalizeAngle) {
    // Results lie from 0 to 2π with both ends allowed, and input several turns away is brought
    // back too: -4π - 1 becomes 2π - 1.
    struct Case {
        double in, out;
    } cases[] = {
        {2 * kPi, 2 * kPi},          {0, 0}, {-kPi / 2, 3 * kPi / 2}, {7, 7 - 2 * kPi},
        {-4 * kPi - 1, 2 * kPi - 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(TDraw2D::NormalizeAngle(c.in), c.out, 1e-12) << c.in;
    // Compared exactly, because a full turn must stay a full turn and not collapse to 0.
    EXPECT_EQ(TDraw2D::NormalizeAngle(2 * kPi), 2 * kPi);
}

TEST(Draw2DAngles, DifferencesAndSweeps) {
    // The difference takes the short way across zero: 0.1 on each side makes 0.2.
    EXPECT_NEAR(TDraw2D::AngleDiff(0.1, 2 * kPi - 0.1), 0.2, 1e-12);
    EXPECT_NEAR(TDraw2D::AngleDiff(1, 2), 1, 1e-12);
    EXPECT_NEAR(TDraw2D::SweepCCW(1, 0.5), 2 * kPi - 0.5, 1e-12);
    EXPECT_NEAR(TDraw2D::SweepCCW(0.5, 1), 0.5, 1e-12);
    // Clockwise from 6 to 0.5 crosses zero; counter-clockwise goes the long way.
    EXPECT_NEAR(TDraw2D::ArcSweep(6, 0.5, true), 0.5 + 2 * kPi - 6, 1e-12);
    // With false the angle decreases, from 6 straight down to 0.5. The next case starts at 0.5 and
    // has to pass zero to reach 6, which leaves about 0.78.
    EXPECT_NEAR(TDraw2D::ArcSweep(6, 0.5, false), 5.5, 1e-12);
    EXPECT_NEAR(TDraw2D::ArcSweep(0.5, 6, false), 0.5 - (6 - 2 * kPi), 1e-12);
    // The end angle does not enter ArcParam.
    EXPECT_NEAR(TDraw2D::ArcParam(6, 123, true, 0.5), 0.5 + 2 * kPi - 6, 1e-12);
    // The start -π/2 equals 3π/2; going down from there to π takes π/2.
    EXPECT_NEAR(TDraw2D::ArcParam(-kPi / 2, 0, false, kPi), kPi / 2, 1e-12);
}

TEST(Draw2DAngles, ArcContainsAngle) {
    // With cw set, the arc runs from start to end by increasing angle, otherwise by decreasing
    // angle. From 2 to 1 clockwise it passes zero, so it holds 0.5 but not 1.5; the other way
    // round it holds 1.5. The start angle itself counts as inside.
    struct Case {
        double start, end, find;
        bool cw, in;
    } cases[] = {
        {1, 2, 1.5, true, true},   {1, 2, 3, true, false},   {1, 2, 1, true, true},
        {1, 2, 1.5, false, false}, {1, 2, 3, false, true},   {2, 1, 1.5, false, true},
        {2, 1, 0.5, true, true},   {2, 1, 1.5, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDraw2D::ArcContainsAngle(c.start, c.end, c.find, c.cw), c.in)
            << c.start << " " << c.end << " " << c.find << " " << c.cw;
}

TEST(Draw2DAngles, IsAngleWithinArc) {
    EXPECT_TRUE(TDraw2D::IsAngleWithinArc(0.5, 0, 1));
    EXPECT_FALSE(TDraw2D::IsAngleWithinArc(1.5, 0, 1));
    // 5.5 rad lies at -0.78 after wrapping, between -1 (= 2π - 1) and 1.
    EXPECT_TRUE(TDraw2D::IsAngleWithinArc(5.5, 2 * kPi - 1, 1));
    EXPECT_FALSE(TDraw2D::IsAngleWithinArc(3, 2 * kPi - 1, 1));
    // The end -2.5 is the same as 3.78, so 3 lies between 2.5 and it.
    EXPECT_TRUE(TDraw2D::IsAngleWithinArc(3, 2.5, -2.5));
}

TEST(Draw2DAngles, AnglePointToLine) {
    // The result is in degrees, measured at the line's first point between the line's direction
    // and the point given first.
    EXPECT_NEAR(TDraw2D::AnglePointToLine(0, 10, 0, 0, 10, 0), 90, 1e-9);
    EXPECT_NEAR(TDraw2D::AnglePointToLine(10, 10, 0, 0, 10, 0), 45, 1e-9);
    EXPECT_NEAR(TDraw2D::AnglePointToLine(-10, 0, 0, 0, 10, 0), 180, 1e-9);
    // A collinear point whose cosine rounds just above 1 still has angle 0, not NaN.
    EXPECT_EQ(TDraw2D::AnglePointToLine(3, 3, 0, 0, 1, 1), 0);
    // Degenerate input has a defined answer.
    EXPECT_EQ(TDraw2D::AnglePointToLine(5, 5, 0, 0, 0, 0), 0);
    // The point coincides with the corner of the angle, so there is no direction to measure and
    // the answer is 0.
    EXPECT_EQ(TDraw2D::AnglePointToLine(0, 0, 0, 0, 10, 0), 0);
}

TEST(Draw2DVectors, DistanceAndRoots) {
    EXPECT_EQ(TDraw2D::Distance(0, 0, 3, 4), 5);
    // The root of 2 is cut down to 1, not rounded.
    EXPECT_EQ(TDraw2D::Distance(0, 0, 1, 1), 1);
    EXPECT_EQ(TDraw2D::Distance(0, 0, 0, -7), 7);
    EXPECT_EQ(TDraw2D::Distance(5, 5, 5, 5), 0);
    // Far apart points whose squared distance leaves 64 bits.
    EXPECT_EQ(TDraw2D::Distance(-3'000'000'000, -4'000'000'000, 3'000'000'000, 4'000'000'000),
              10'000'000'000);
    EXPECT_EQ(TDraw2D::Int64Sqrt(99), 9);
    EXPECT_EQ(TDraw2D::Int64Sqrt(100), 10);
    // The square of 3,037,000,499, the largest whole number whose square fits a signed 64-bit
    // integer.
    EXPECT_EQ(TDraw2D::Int64Sqrt(9'223'372'030'926'249'001), 3'037'000'499);
    // A negative input gives 0.
    EXPECT_EQ(TDraw2D::Int64Sqrt(-4), 0);
    EXPECT_EQ(TDraw2D::DotProduct(1, 2, 3, 4), 11);
    EXPECT_DOUBLE_EQ(TDraw2D::Magnitude(3, 4), 5);
    EXPECT_DOUBLE_EQ(TDraw2D::CrossProduct(0, 0, 10, 0, 10, 10), 100);
}

// Whole-unit distances to a line are truncated. In the large case below, a point 123 above or
// below a 45 degree line is 123 / √2 = 86.97 away, so 86 is expected.
TEST(Draw2DVectors, PerpendicularSideAndDistance) {
    // The perpendicular of (dx, dy) is (-dy, dx), with its length kept: (100, 0) gives (0, 100),
    // and (0, 5) gives (-5, 0). The cast selects the 64-bit overload.
    const TQDXPto64 v = TDraw2D::VectorPerpendicular(int64_t(0), 0, 100, 0);
    EXPECT_EQ(v.X, 0);
    EXPECT_EQ(v.Y, 100);
    const TPointF f = TDraw2D::VectorPerpendicular(0.f, 0.f, 0.f, 5.f);
    EXPECT_EQ(f.X, -5.f);
    EXPECT_EQ(f.Y, 0.f);
    EXPECT_GT(TDraw2D::PointSide(0, 0, 100, 0, 50, 20), 0);
    EXPECT_LT(TDraw2D::PointSide(0, 0, 100, 0, 50, -20), 0);
    // The side is taken from the endless line, so a point beyond the segment's end still gives 0.
    EXPECT_EQ(TDraw2D::PointSide(0, 0, 100, 0, 500, 0), 0);
    EXPECT_EQ(TDraw2D::DistancePointToLine(50, 7, 0, 0, 100, 0), 7);
    EXPECT_EQ(TDraw2D::DistancePointToLine(0, 10, 0, 0, 10, 10), 7); // 7.07 truncated
    // A line of no length has no direction; the distance is then 0.
    EXPECT_EQ(TDraw2D::DistancePointToLine(3, 4, 1, 1, 1, 1), 0);
    // Near 10^9 base units the cross terms exceed 64 bits.
    EXPECT_EQ(TDraw2D::DistancePointToLine(3'000'000'000, 3'000'000'123, -3'000'000'000,
                                           -3'000'000'000, 3'000'000'000, 3'000'000'000),
              86);
    // The cross product is 6·10^9 squared, or 3.6·10^19. Wrapped to a signed 64-bit value it would
    // come out negative and put the point on the wrong side.
    EXPECT_GT(TDraw2D::PointSide(-3'000'000'000, -3'000'000'000, 3'000'000'000, 3'000'000'000,
                                 -3'000'000'000, 3'000'000'000),
              0);
}

TEST(Draw2DVectors, PosPoint) {
    // True means above the line, where y is smaller. For the vertical line further down, it means
    // to the right.
    EXPECT_TRUE(TDraw2D::PosPoint(0, 10, 100, 10, 50, 5));
    EXPECT_FALSE(TDraw2D::PosPoint(0, 10, 100, 10, 50, 15));
    EXPECT_TRUE(TDraw2D::PosPoint(10, 0, 10, 100, 20, 5));
    EXPECT_FALSE(TDraw2D::PosPoint(10, 0, 10, 100, 0, 5));
    // y = x: the point (10, 5) lies above it on the page.
    EXPECT_TRUE(TDraw2D::PosPoint(0, 0, 100, 100, 10, 5));
    EXPECT_FALSE(TDraw2D::PosPoint(0, 0, 100, 100, 5, 10));
}

TEST(Draw2DCircles, CircleTwoPoints) {
    // Starting at -1 shows that the zeros below were really written. The points are the ends of a
    // diameter, so the centre 0.5 and the radius 0.5 both become 0 in whole units.
    int64_t cx = -1, cy = -1, r = -1;
    EXPECT_TRUE(TDraw2D::CircleTwoPoints(0, 0, 1, 0, cx, cy, r));
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 0);
    EXPECT_EQ(r, 0);
    // The float variables select the float overload although the coordinates are whole numbers;
    // the centre then keeps its fraction, 1.5.
    float fx, fy, fr;
    EXPECT_TRUE(TDraw2D::CircleTwoPoints(0, 0, 3, 4, fx, fy, fr));
    EXPECT_EQ(fx, 1.5f);
    EXPECT_EQ(fy, 2.f);
    EXPECT_EQ(fr, 2.f);
}

TEST(Draw2DCircles, CircleThreePoints) {
    int64_t cx, cy, r;
    ASSERT_TRUE(TDraw2D::CircleThreePoints(100, 0, 0, 100, -100, 0, cx, cy, r));
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 0);
    EXPECT_EQ(r, 100);
    float fx, fy, fr;
    ASSERT_TRUE(TDraw2D::CircleThreePoints(10, 5, 5, 10, 0, 5, fx, fy, fr));
    EXPECT_EQ(fx, 5.f);
    EXPECT_EQ(fy, 5.f);
    EXPECT_EQ(fr, 5.f);
    // Collinear or coincident points have no circle: false, outputs untouched.
    cx = cy = r = 42;
    EXPECT_FALSE(TDraw2D::CircleThreePoints(0, 0, 50, 50, 100, 100, cx, cy, r));
    EXPECT_FALSE(TDraw2D::CircleThreePoints(7, 7, 7, 7, 7, 7, cx, cy, r));
    EXPECT_EQ(cx, 42);
    EXPECT_EQ(r, 42);
}

TEST(Draw2DCircles, ArcThreePoints) {
    // The middle point decides which way the arc runs. From (100, 0) to (-100, 0) by way of (0,
    // 100) the angle increases, giving a sweep of +π and cw true; by way of (0, -100) the sweep is
    // -π and cw false.
    struct Case {
        int64_t x1, y1, x2, y2, x3, y3;
        int64_t cx, cy, r;
        double start, end, sweep;
        bool cw;
    } cases[] = {
        {100, 0, 0, 100, -100, 0, 0, 0, 100, 0, kPi, kPi, true},
        {100, 0, 0, -100, -100, 0, 0, 0, 100, 0, kPi, -kPi, false},
        // The centre rounds to (0, 0) and the angles are measured from it.
        {1000, 0, 707, 707, 0, 1000, 0, 0, 1000, 0, kPi / 2, kPi / 2, true},
    };
    for (const auto& c : cases) {
        int64_t cx, cy, r;
        double s, e, w;
        bool cw;
        ASSERT_TRUE(
            TDraw2D::ArcThreePoints(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, cx, cy, r, s, e, w, cw));
        EXPECT_EQ(cx, c.cx);
        EXPECT_EQ(cy, c.cy);
        EXPECT_EQ(r, c.r);
        EXPECT_NEAR(s, c.start, 1e-12);
        EXPECT_NEAR(e, c.end, 1e-12);
        EXPECT_NEAR(w, c.sweep, 1e-12);
        EXPECT_EQ(cw, c.cw);
    }
    // Each output starts with its own value, so any write on the failing path shows up.
    int64_t cx = 1, cy = 2, r = 3;
    double s = 4, e = 5, w = 6;
    bool cw = true;
    EXPECT_FALSE(TDraw2D::ArcThreePoints(0, 0, 10, 10, 20, 20, cx, cy, r, s, e, w, cw));
    EXPECT_EQ(cx, 1);
    EXPECT_EQ(cy, 2);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(s, 4);
    EXPECT_EQ(e, 5);
    EXPECT_EQ(w, 6);
    EXPECT_TRUE(cw);
}

TEST(Draw2DCircles, ArcThreePointsFloatAndLargeCoordinates) {
    float fx, fy, fr;
    double s, e, w;
    bool cw;
    ASSERT_TRUE(TDraw2D::ArcThreePoints(1000, 0, 707, 707, 0, 1000, fx, fy, fr, s, e, w, cw));
    // (707, 707) lies about 999.85 from the origin, not 1000, which puts the true centre near
    // -0.36 on both axes.
    EXPECT_NEAR(fx, 0.0f, 0.5f);
    EXPECT_NE(fx, 0.0f); // single precision, not rounded to whole units
    EXPECT_TRUE(cw);
    // A half circle of radius 10^9 about (10^9, 10^9): its products leave 64 bits.
    const int64_t G = 1'000'000'000;
    int64_t cx, cy, r;
    ASSERT_TRUE(TDraw2D::ArcThreePoints(2 * G, G, G, 2 * G, 0, G, cx, cy, r, s, e, w, cw));
    EXPECT_EQ(cx, G);
    EXPECT_EQ(cy, G);
    EXPECT_EQ(r, G);
    EXPECT_NEAR(w, kPi, 1e-12);
}

TEST(Draw2DRotation, QuarterTurns) {
    // The named quarter turns run counter-clockwise on the page: ag90 takes the offset (10, 0) to
    // (0, -10).
    struct Case {
        TQDXAngle a;
        int x, y;
    } cases[] = {
        {TQDXAngle::ag0, 110, 100},
        {TQDXAngle::ag90, 100, 90},
        {TQDXAngle::ag180, 90, 100},
        {TQDXAngle::ag270, 100, 110},
    };
    for (const auto& c : cases) {
        TPoint p(110, 100);
        TDraw2D::RotatePoint(p, TPoint(100, 100), c.a);
        EXPECT_EQ(p, TPoint(c.x, c.y)) << int(c.a);
    }
    TRectF re{10, 20, 30, 25};
    TDraw2D::Rotate(re, TPointF{0, 0}, TQDXAngle::ag90);
    // ag90 maps (x, y) to (y, -x), so the corners become (20, -10) and (25, -30). The result is
    // put back in order, with the smaller value first on each axis.
    EXPECT_EQ(re, (TRectF{20, -30, 25, -10}));
    // Rotate changes the rectangle in place, so the next case has to start from a new one.
    re = TRectF{10, 20, 30, 25};
    TDraw2D::Rotate(re, TPointF{0, 0}, TQDXAngle::ag180);
    EXPECT_EQ(re, (TRectF{-30, -25, -10, -20}));
}

TEST(Draw2DRotation, RotateByDegrees) {
    // Turning by degrees runs clockwise on the page, the opposite of the named quarter turns: 90.f
    // gives (100, 110) where ag90 gives (100, 90). At 30 degrees, 108.66 rounds to 109.
    EXPECT_EQ(TDraw2D::RotatePoint(110, 100, 100, 100, 30.f), TPoint(109, 105));
    EXPECT_EQ(TDraw2D::RotatePoint(110, 100, 100, 100, 90.f), TPoint(100, 110));
    const TPointF f = TDraw2D::RotatePoint(110.f, 100.f, 100.f, 100.f, 30.f);
    EXPECT_NEAR(f.X, 108.660254f, 1e-4);
    EXPECT_NEAR(f.Y, 105.f, 1e-4);
}

TEST(Draw2DRotation, OrderPointsSortsFirstThree) {
    // Sorted by X, but only among the first three: {0, 4} stays last although its X is the
    // smallest.
    std::vector<TPoint> pts{{30, 1}, {10, 2}, {20, 3}, {0, 4}};
    TDraw2D::OrderPoints(pts);
    EXPECT_EQ(pts, (std::vector<TPoint>{{10, 2}, {20, 3}, {30, 1}, {0, 4}}));
    // Equal X keep their order; short arrays are not read past their end.
    std::vector<TPoint> ties{{5, 1}, {5, 2}, {1, 3}};
    TDraw2D::OrderPoints(ties);
    EXPECT_EQ(ties, (std::vector<TPoint>{{1, 3}, {5, 2}, {5, 1}}));
    std::vector<TPoint> two{{9, 0}, {1, 0}};
    TDraw2D::OrderPoints(two);
    EXPECT_EQ(two, (std::vector<TPoint>{{1, 0}, {9, 0}}));
}

} // namespace
