/*
 * Checks the TDraw2D routines that derive new geometry from existing figures: parallel lines,
 * polygons and arcs, arrow wings and ticks, gauge angles, slot outlines, fitted rectangles and
 * curve control points. Expected values are worked out by hand from simple inputs, mostly along an
 * axis, so each one shows the side, the order of the points and the rounding. Integer forms are
 * compared exactly, float forms within a small tolerance. Several routines report a degenerate
 * input only by leaving their outputs alone, so those outputs start from a marker value.
 */
#include "runtime/geometry/draw2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace qdx;

namespace {

constexpr int64_t kParallelUnset = -777;
constexpr double kParallelPi = std::numbers::pi;

TQDXPto Pto(int64_t x, int64_t y) {
    TQDXPto p;
    p.SetBaseX(x);
    p.SetBaseY(y);
    return p;
}

// Turns the points into plain pairs, so that one comparison covers the number of vertices, their
// order and both coordinates.
std::vector<std::pair<int64_t, int64_t>> Coords(const TQDXPtoA& a) {
    std::vector<std::pair<int64_t, int64_t>> out;
    for (const auto& p : a)
        out.emplace_back(p.bX(), p.bY());
    return out;
}

// The offset follows the normal (-dy, dx) scaled to the distance, so direction matters: a line
// towards +x moves to +y, one towards +y moves to -x. A distance of 0 is refused with nothing
// written.
TEST(Draw2DParallels, DrawParallelLine) {
    int64_t a = kParallelUnset, b = kParallelUnset, c = kParallelUnset, d = kParallelUnset;
    EXPECT_FALSE(TDraw2D::DrawParallelLine(int64_t(0), 0, 100, 0, 0, a, b, c, d));
    EXPECT_EQ(a, kParallelUnset);
    ASSERT_TRUE(TDraw2D::DrawParallelLine(int64_t(0), 0, 100, 0, 10, a, b, c, d));
    EXPECT_EQ((std::vector<int64_t>{a, b, c, d}), (std::vector<int64_t>{0, 10, 100, 10}));
    ASSERT_TRUE(TDraw2D::DrawParallelLine(int64_t(0), 0, 0, 100, 10, a, b, c, d));
    EXPECT_EQ((std::vector<int64_t>{a, b, c, d}), (std::vector<int64_t>{-10, 0, -10, 100}));
    // A segment of no length has no parallel.
    a = kParallelUnset;
    EXPECT_FALSE(TDraw2D::DrawParallelLine(int64_t(5), 5, 5, 5, 10, a, b, c, d));
    EXPECT_EQ(a, kParallelUnset);
    float fa, fb, fc, fd;
    // Length 5 and distance 5 make the offset exactly (-4, 3), which gives (-4, 3) and (3 - 4, 4 +
    // 3) = (-1, 7).
    ASSERT_TRUE(TDraw2D::DrawParallelLine(0.f, 0.f, 3.f, 4.f, 5.f, fa, fb, fc, fd));
    EXPECT_FLOAT_EQ(fa, -4.f);
    EXPECT_FLOAT_EQ(fb, 3.f);
    EXPECT_FLOAT_EQ(fc, -1.f);
    EXPECT_FLOAT_EQ(fd, 7.f);
}

// The pick chooses the side and the distance only says how far. The routine returns nothing, so
// for the segment of no length at the end the untouched marker is the only sign that no parallel
// was made.
TEST(Draw2DParallels, DrawParalLineTowardsThePick) {
    struct Case {
        int64_t px, py;
        std::vector<int64_t> out;
    } cases[] = {
        {50, 20, {0, 10, 100, 10}},
        {50, -20, {0, -10, 100, -10}},
        {50, 0, {0, 10, 100, 10}}, // on the line: the perpendicular's side
    };
    for (const auto& c : cases) {
        int64_t x3 = kParallelUnset, y3 = kParallelUnset, x4 = kParallelUnset, y4 = kParallelUnset;
        TDraw2D::DrawParalLine(0, 0, 100, 0, c.px, c.py, 10, x3, y3, x4, y4);
        EXPECT_EQ((std::vector<int64_t>{x3, y3, x4, y4}), c.out) << c.px << "," << c.py;
    }
    int64_t x3 = kParallelUnset, y3 = kParallelUnset, x4 = kParallelUnset, y4 = kParallelUnset;
    TDraw2D::DrawParalLine(3, 3, 3, 3, 9, 9, 10, x3, y3, x4, y4);
    EXPECT_EQ(x3, kParallelUnset);
}

TEST(Draw2DParallels, PosMidParal) {
    int64_t x = kParallelUnset, y = kParallelUnset;
    TDraw2D::PosMidParal(int64_t(0), 0, 101, 0, 10, x, y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 10);
    TDraw2D::PosMidParal(int64_t(0), 0, -101, 0, 10, x, y);
    EXPECT_EQ(x, -50);
    EXPECT_EQ(y, -10);
    float fx, fy;
    TDraw2D::PosMidParal(0.f, 0.f, 101.f, 0.f, 10.f, fx, fy);
    EXPECT_FLOAT_EQ(fx, 50.5f);
    EXPECT_FLOAT_EQ(fy, 10.f);
}

// Each vertex moves along the normal of the edge that leaves it, and the last vertex uses the edge
// back to the first. Corners are not mitred: (100, 0) starts the edge towards (100, 100) and moves
// only in x, to (90, 0). The flag turns every offset round.
TEST(Draw2DParallels, PoligonParalel) {
    const TQDXPtoA square{Pto(0, 0), Pto(100, 0), Pto(100, 100), Pto(0, 100)};
    using V = std::vector<std::pair<int64_t, int64_t>>;
    EXPECT_EQ(Coords(TDraw2D::PoligonParalel(square, 10, false)),
              (V{{0, 10}, {90, 0}, {100, 90}, {10, 100}}));
    EXPECT_EQ(Coords(TDraw2D::PoligonParalel(square, 10, true)),
              (V{{0, -10}, {110, 0}, {100, 110}, {-10, 100}}));
    // A repeated vertex has no edge direction and stays.
    const TQDXPtoA repeated{Pto(0, 0), Pto(0, 0), Pto(100, 0)};
    EXPECT_EQ(Coords(TDraw2D::PoligonParalel(repeated, 10, false)),
              (V{{0, 0}, {0, 10}, {100, -10}}));
    EXPECT_TRUE(TDraw2D::PoligonParalel({}, 10, false).empty());
}

// The first three points define the arc, here a circle of radius 100 around the origin, and the
// fourth is the pick that selects growing or shrinking. The outputs start uninitialised, so the
// routine has to write all six even when collinear points define no circle.
TEST(Draw2DParallels, EquidistArcThroughPoints) {
    int64_t x4, y4, x5, y5, x6, y6;
    // Pick on the circle: the radius grows.
    TDraw2D::EquidistArc(100, 0, 0, 100, -100, 0, 0, -100, 10, x4, y4, x5, y5, x6, y6);
    EXPECT_EQ((std::vector<int64_t>{x4, y4, x5, y5, x6, y6}),
              (std::vector<int64_t>{110, 0, 0, 110, -110, 0}));
    // Pick inside: it shrinks; the sign of the distance does not matter.
    TDraw2D::EquidistArc(100, 0, 0, 100, -100, 0, 0, 0, -10, x4, y4, x5, y5, x6, y6);
    EXPECT_EQ((std::vector<int64_t>{x4, y4, x5, y5, x6, y6}),
              (std::vector<int64_t>{90, 0, 0, 90, -90, 0}));
    // Collinear points come back unchanged.
    TDraw2D::EquidistArc(0, 0, 50, 50, 100, 100, 0, 0, 10, x4, y4, x5, y5, x6, y6);
    EXPECT_EQ((std::vector<int64_t>{x4, y4, x5, y5, x6, y6}),
              (std::vector<int64_t>{0, 0, 50, 50, 100, 100}));
}

// This form takes the centre, radius and angles directly. Centre and angles pass through unchanged
// and only the radius moves: the pick (10, 120) is exactly 100 from the centre and gives 107, the
// centre itself gives 93, and the sign of the distance again plays no part.
TEST(Draw2DParallels, EquidistArcOnCentre) {
    int64_t cx, cy, r;
    float s, e;
    TDraw2D::EquidistArc(10, 20, 100, 0.5f, 2.5f, 7, 10, 120, cx, cy, r, s, e);
    EXPECT_EQ(cx, 10);
    EXPECT_EQ(cy, 20);
    EXPECT_EQ(r, 107); // on the circle: the larger radius
    EXPECT_EQ(s, 0.5f);
    EXPECT_EQ(e, 2.5f);
    TDraw2D::EquidistArc(10, 20, 100, 0.5f, 2.5f, -7, 10, 20, cx, cy, r, s, e);
    EXPECT_EQ(r, 93);
}

TEST(Draw2DParallels, EquidistArcInnerFlag) {
    int64_t x4, y4, x5, y5, x6, y6;
    // The corners of a near-equilateral triangle lie about 100 from their centroid (0, 0): a
    // circle about 10 wider (narrower inwards) at the first, the middle and the last angle.
    const int64_t h = 87; // 100·sin 60° rounded
    // The outer radius is about 110, and 110·cos 60° = 55 with 110·sin 60° ≈ 95. The coordinates
    // -95 and -96 differ because the rounded corners are not an exact circle.
    TDraw2D::EquidistArc(100, 0, -50, h, -50, -h, 10, false, x4, y4, x5, y5, x6, y6);
    EXPECT_EQ((std::vector<int64_t>{x4, y4, x5, y5, x6, y6}),
              (std::vector<int64_t>{110, 0, 55, -95, -55, -96}));
    // The inner radius is about 90, giving 90·cos 60° = 45 and 90·sin 60° ≈ 78.
    TDraw2D::EquidistArc(100, 0, -50, h, -50, -h, 10, true, x4, y4, x5, y5, x6, y6);
    EXPECT_EQ((std::vector<int64_t>{x4, y4, x5, y5, x6, y6}),
              (std::vector<int64_t>{90, 0, 45, 78, -45, 78}));
}

// The tip is the second point, and the last argument divides π to give the wing angle: 6 means
// 30°. With length 10 the wings end 10·cos 30° = 8.66 behind the tip and 10·sin 30° = 5 to each
// side, so x is 91.34, rounded to 91. A length of 0 is refused.
TEST(Draw2DArrows, WingsOnASegment) {
    int64_t a, b, c, d;
    EXPECT_TRUE(TDraw2D::DrawArrow(int64_t(0), 0, 100, 0, 10, a, b, c, d, 6.f));
    EXPECT_EQ((std::vector<int64_t>{a, b, c, d}), (std::vector<int64_t>{91, 5, 91, -5}));
    EXPECT_FALSE(TDraw2D::DrawArrow(int64_t(0), 0, 100, 0, 0, a, b, c, d, 6.f));
    float fa, fb, fc, fd;
    EXPECT_TRUE(TDraw2D::DrawArrow(0.f, 0.f, 100.f, 0.f, 10.f, fa, fb, fc, fd, 6.f));
    EXPECT_NEAR(fa, 100 - 8.660254, 1e-4);
    EXPECT_NEAR(fb, 5, 1e-4);
    EXPECT_NEAR(fc, 100 - 8.660254, 1e-4);
    EXPECT_NEAR(fd, -5, 1e-4);
}

// The two forms turn opposite ways. With ag90 the wings lie at +y, so the arrow points to -y; the
// float form with π/2 radians puts them at -y and points to +y. The argument order differs too:
// the enum follows the length, the radian angle precedes it.
TEST(Draw2DArrows, WingsAtAPoint) {
    struct Case {
        TQDXAngle angle;
        std::vector<int64_t> out;
    } cases[] = {
        {TQDXAngle::ag0, {91, 5, 91, -5}},
        {TQDXAngle::ag90, {105, 9, 95, 9}},
        {TQDXAngle::ag180, {109, -5, 109, 5}},
        {TQDXAngle::ag270, {95, -9, 105, -9}},
    };
    for (const auto& c : cases) {
        int64_t a, b, d, e;
        EXPECT_TRUE(TDraw2D::DrawArrow(int64_t(100), 0, 10, c.angle, a, b, d, e, 6.f));
        EXPECT_EQ((std::vector<int64_t>{a, b, d, e}), c.out) << int(c.angle);
    }
    float fa, fb, fc, fd;
    EXPECT_TRUE(TDraw2D::DrawArrow(100.f, 0.f, float(kParallelPi / 2), 10.f, fa, fb, fc, fd, 4.f));
    EXPECT_NEAR(fa, 100 - 7.0710678, 1e-4);
    EXPECT_NEAR(fb, -7.0710678, 1e-4);
    EXPECT_NEAR(fc, 100 + 7.0710678, 1e-4);
    EXPECT_NEAR(fd, -7.0710678, 1e-4);
}

TEST(Draw2DArrows, ArcArrowFollowsTheTangent) {
    int64_t a, b, c, d;
    // At (100, 0) a clockwise arc runs towards +y: the wings trail behind, above the tip.
    EXPECT_TRUE(TDraw2D::DrawArrowArc(0, 0, 100, 0, 10, a, b, c, d, true, 6.f));
    EXPECT_EQ((std::vector<int64_t>{a, b, c, d}), (std::vector<int64_t>{95, -9, 105, -9}));
    EXPECT_TRUE(TDraw2D::DrawArrowArc(0, 0, 100, 0, 10, a, b, c, d, false, 6.f));
    EXPECT_EQ((std::vector<int64_t>{a, b, c, d}), (std::vector<int64_t>{105, 9, 95, 9}));
    // Unlike DrawArrow, a length of 0 is reported as success here.
    EXPECT_TRUE(TDraw2D::DrawArrowArc(0, 0, 100, 0, 0, a, b, c, d, false, 6.f));
}

// A tick runs through the second point at 45° and reaches the given length on both sides, so it is
// 20 long in all: 10·cos 45° = 7.07 gives 93 and 107. DrawRight is the mirror image of DrawLeft.
TEST(Draw2DArrows, ObliqueTicks) {
    int64_t a, b, c, d;
    EXPECT_TRUE(TDraw2D::DrawLeft(int64_t(0), 0, 100, 0, 10, a, b, c, d));
    EXPECT_EQ((std::vector<int64_t>{a, b, c, d}), (std::vector<int64_t>{93, -7, 107, 7}));
    EXPECT_TRUE(TDraw2D::DrawRight(int64_t(0), 0, 100, 0, 10, a, b, c, d));
    EXPECT_EQ((std::vector<int64_t>{a, b, c, d}), (std::vector<int64_t>{93, 7, 107, -7}));
    float fa, fb, fc, fd;
    EXPECT_FALSE(TDraw2D::DrawLeft(0.f, 0.f, 100.f, 0.f, 0.f, fa, fb, fc, fd));
    EXPECT_TRUE(TDraw2D::DrawRight(0.f, 0.f, 100.f, 0.f, 10.f, fa, fb, fc, fd));
    EXPECT_NEAR(fa, 100 - 7.0710678, 1e-4);
    EXPECT_NEAR(fb, 7.0710678, 1e-4);
}

// For fill u the chord lies at height 2u - 1 on a unit circle. With a = asin(2u - 1), the segment
// starts at -a and sweeps π + 2a: u = 0.75 gives a = 30°, so -30° and 240°. At u = 0.5 the same
// half circle is expected the other way round, from π by -π instead of from 0 by π. The vert flag
// turns the start back by π/2 and leaves the sweep alone.
TEST(Draw2DGauges, AngleSegment) {
    struct Case {
        float u;
        bool radian, vert;
        float from, move;
    } cases[] = {
        {0.75f, true, false, float(-kParallelPi / 6), float(4 * kParallelPi / 3)},
        {1.0f, true, false, float(-kParallelPi / 2), float(2 * kParallelPi)},
        {0.0f, true, false, float(kParallelPi / 2), 0.f},
        {0.5f, true, false, 3.1415927f, -3.1415927f},
        {0.75f, false, false, -30.f, 240.f},
        {0.75f, true, true, float(-kParallelPi / 6 - kParallelPi / 2), float(4 * kParallelPi / 3)},
    };
    for (const auto& c : cases) {
        float from, move;
        TDraw2D::AngleSegment(c.u, c.radian, c.vert, from, move);
        EXPECT_NEAR(from, c.from, 1e-5) << c.u;
        EXPECT_NEAR(move, c.move, 1e-5) << c.u;
    }
}

// Gives the two ends of the chord as angles, not a start and a sweep. At u = 0.75 both ends have
// sine -0.5, at -150° and -30°; at 0.25 they have sine 0.5, at 150° and 30°. The vert flag
// therefore has to shift both values by -π/2.
TEST(Draw2DGauges, ArcSegment) {
    struct Case {
        float u;
        bool vert;
        float from, to;
    } cases[] = {
        {0.75f, false, float(kParallelPi / 6 - kParallelPi), float(-kParallelPi / 6)},
        {0.25f, false, float(kParallelPi - kParallelPi / 6), float(kParallelPi / 6)},
        {0.5f, false, -3.1415927f, 0.f},
        {0.5f, true, float(-3 * kParallelPi / 2), float(-kParallelPi / 2)},
    };
    for (const auto& c : cases) {
        float from, to;
        TDraw2D::ArcSegment(c.u, c.vert, from, to);
        EXPECT_NEAR(from, c.from, 1e-5) << c.u;
        EXPECT_NEAR(to, c.to, 1e-5) << c.u;
    }
}

TEST(Draw2DOutlines, CalculateSlotPolygon) {
    const TSlotPolygon along = TDraw2D::CalculateSlotPolygon(0, 0, 100, 0, 10);
    EXPECT_EQ(along,
              (TSlotPolygon{TPoint2D{0, 5}, TPoint2D{100, 5}, TPoint2D{100, -5}, TPoint2D{0, -5}}));
    // Without a direction there is no side to offset to, so the result is a square as wide as the
    // slot, centred on the point: 7 ± 2 and 8 ± 2.
    const TSlotPolygon point = TDraw2D::CalculateSlotPolygon(7, 8, 7, 8, 4);
    EXPECT_EQ(point,
              (TSlotPolygon{TPoint2D{5, 6}, TPoint2D{9, 6}, TPoint2D{9, 10}, TPoint2D{5, 10}}));
}

// The first two arguments act as proportions, not as a final size. 200 to 50 scaled to the width
// 1000 needs a height of 250, and the remaining 250 is split into 125 above and below. The float
// form keeps the half that integers lose: 10 + 501/2 = 260.5.
TEST(Draw2DOutlines, CenteredRect) {
    EXPECT_EQ(TDraw2D::CenteredRect(200, 50, TQDXRect{0, 0, 1000, 500}),
              (TQDXRect{0, 125, 1000, 375}));
    // The remaining width 1001 - 500 halves to 250 by truncation.
    EXPECT_EQ(TDraw2D::CenteredRect(100, 100, TQDXRect{0, 0, 1001, 500}),
              (TQDXRect{250, 0, 750, 500}));
    EXPECT_EQ(TDraw2D::CenteredRect(200, 50, TRectF{0, 0, 1000, 500}), (TRectF{0, 125, 1000, 375}));
    EXPECT_EQ(TDraw2D::CenteredRect(100, 100, TRectF{10, 10, 1011, 510}),
              (TRectF{260.5f, 10, 760.5f, 510}));
}

// The side codes choose the direction in which the curve leaves each end. Sides facing each other
// share the halfway line: 7 to 15 over a width of 101 puts both control points at x = 50. Halves
// are cut towards zero, so -101 gives -50 and -51 gives -25. Codes need not match exactly: 14 to 6
// behaves horizontally like 7 to 15.
TEST(Draw2DOutlines, CurvePoints) {
    struct Case {
        uint16_t pos1, pos2;
        TQDXBase p2;
        bool written;
        TQDXBase pt1, pt2;
    } cases[] = {
        {7, 15, {101, 51}, true, {50, 0}, {50, 51}},
        {3, 11, {101, 51}, true, {0, 25}, {101, 25}},
        // Top to right: out of each side, half the larger distance away.
        {3, 7, {101, 51}, true, {0, -50}, {151, 51}},
        {14, 6, {-101, 51}, true, {-50, 0}, {-50, 51}},
        {60, 3, {101, 51}, true, {50, 0}, {50, 51}},
        {11, 2, {101, -51}, true, {0, -25}, {101, -25}},
    };
    for (const auto& c : cases) {
        TQDXBase pt1{kParallelUnset, kParallelUnset}, pt2{kParallelUnset, kParallelUnset};
        TDraw2D::CurvePoints(TQDXBase{0, 0}, c.p2, c.pos1, c.pos2, pt1, pt2);
        const TQDXBase e1 = c.written ? c.pt1 : TQDXBase{kParallelUnset, kParallelUnset};
        const TQDXBase e2 = c.written ? c.pt2 : TQDXBase{kParallelUnset, kParallelUnset};
        EXPECT_EQ(pt1.X, e1.X) << c.pos1 << "->" << c.pos2;
        EXPECT_EQ(pt1.Y, e1.Y) << c.pos1 << "->" << c.pos2;
        EXPECT_EQ(pt2.X, e2.X) << c.pos1 << "->" << c.pos2;
        EXPECT_EQ(pt2.Y, e2.Y) << c.pos1 << "->" << c.pos2;
    }
}

} // namespace
