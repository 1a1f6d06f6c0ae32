#include "runtime/geometry/draw2d.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qdx;

namespace {

constexpr int64_t kTrimUnset = -777;
using Seg = std::vector<int64_t>;

TQDXPto TrimPto(int64_t x, int64_t y) {
    TQDXPto p;
    p.SetBaseX(x);
    p.SetBaseY(y);
    return p;
}

struct Out {
    int64_t x1 = kTrimUnset, y1 = kTrimUnset, x2 = kTrimUnset, y2 = kTrimUnset;
    Seg v() const { return {x1, y1, x2, y2}; }
};

TEST(Draw2DExtend, ExtendLinesIgnoresThePick) {
    struct Case {
        Seg seg;
        bool result;
        Seg out;
    } cases[] = {
        {{10, 0, 20, 0}, true, {10, 0, 100, 0}},   // X ahead of P4: P3 stays
        {{20, 0, 10, 0}, true, {10, 0, 100, 0}},   // X behind P3: P4 stays
        {{10, 0, 150, 0}, false, {10, 0, 150, 0}}, // already reaches the line
        {{0, 5, 10, 5}, true, {0, 5, 100, 5}},
    };
    for (const auto& c : cases)
        for (const auto& pick : {std::pair{0, 0}, std::pair{15, 0}, std::pair{500, -500}}) {
            Out o;
            EXPECT_EQ(TDraw2D::ExtendLines(100, -50, 100, 50, c.seg[0], c.seg[1], c.seg[2],
                                           c.seg[3], pick.first, pick.second, o.x1, o.y1, o.x2,
                                           o.y2),
                      c.result);
            EXPECT_EQ(o.v(), c.out);
        }
    Out o;
    EXPECT_FALSE(TDraw2D::ExtendLines(0, 50, 100, 50, 10, 0, 20, 0, 0, 0, o.x1, o.y1, o.x2, o.y2));
    EXPECT_EQ(o.v(), (Seg{10, 0, 20, 0}));
}

TEST(Draw2DExtend, ExtendLineToCircle) {
    struct Case {
        int32_t px, py;
        bool result;
        Seg out;
    } cases[] = {
        {40, 0, true, {-50, 0, 100, 0}},
        {0, 0, true, {-50, 0, 100, 0}}, // a tie moves P4
        {-40, 0, true, {-100, 0, 50, 0}},
    };
    for (const auto& c : cases) {
        Out o;
        EXPECT_EQ(TDraw2D::ExtendLineToCircle(0, 0, 100, -50, 0, 50, 0, c.px, c.py, o.x1, o.y1,
                                              o.x2, o.y2),
                  c.result);
        EXPECT_EQ(o.v(), c.out);
    }
    Out o;
    // Outside the circle and leading away from it: no crossing ahead.
    EXPECT_FALSE(
        TDraw2D::ExtendLineToCircle(0, 0, 100, 200, 0, 300, 0, 290, 0, o.x1, o.y1, o.x2, o.y2));
    EXPECT_EQ(o.v(), (Seg{200, 0, 300, 0}));
    EXPECT_FALSE(TDraw2D::ExtendLineToCircle(0, 0, 100, 5, 5, 5, 5, 0, 0, o.x1, o.y1, o.x2, o.y2));
    // Outside and leading towards it: the nearer crossing.
    EXPECT_TRUE(
        TDraw2D::ExtendLineToCircle(0, 0, 100, 300, 0, 200, 0, 210, 0, o.x1, o.y1, o.x2, o.y2));
    EXPECT_EQ(o.v(), (Seg{300, 0, 100, 0}));
}

TEST(Draw2DExtend, ExtendLineToEllipse) {
    Out o;
    EXPECT_TRUE(
        TDraw2D::ExtendLineToEllipse(0, 0, 200, 100, 0, 0, 0, 50, 0, 45, o.x1, o.y1, o.x2, o.y2));
    EXPECT_EQ(o.v(), (Seg{0, 0, 0, 100}));
    EXPECT_TRUE(TDraw2D::ExtendLineToEllipse(0, 0, 200, 100, -50, 0, 50, 0, -45, 0, o.x1, o.y1,
                                             o.x2, o.y2));
    EXPECT_EQ(o.v(), (Seg{-200, 0, 50, 0}));
    EXPECT_FALSE(
        TDraw2D::ExtendLineToEllipse(0, 0, 0, 100, -50, 0, 50, 0, -45, 0, o.x1, o.y1, o.x2, o.y2));
    EXPECT_EQ(o.v(), (Seg{-50, 0, 50, 0}));
}

TEST(Draw2DExtend, ExtendLineToRectangle) {
    Out o;
    EXPECT_TRUE(TDraw2D::ExtendLineToRectangle(100, 100, 0, 0, 20, 50, 40, 50, 39, 50, o.x1, o.y1,
                                               o.x2, o.y2));
    EXPECT_EQ(o.v(), (Seg{20, 50, 100, 50}));
    EXPECT_TRUE(TDraw2D::ExtendLineToRectangle(0, 0, 100, 100, 20, 50, 40, 50, 21, 50, o.x1, o.y1,
                                               o.x2, o.y2));
    EXPECT_EQ(o.v(), (Seg{0, 50, 40, 50}));
    // Outside and leading away: false, outputs as they came in.
    o = Out{};
    EXPECT_FALSE(TDraw2D::ExtendLineToRectangle(0, 0, 100, 100, 150, 50, 200, 50, 199, 50, o.x1,
                                                o.y1, o.x2, o.y2));
    EXPECT_EQ(o.v(), (Seg{kTrimUnset, kTrimUnset, kTrimUnset, kTrimUnset}));
    // A moving end on an edge stays there.
    EXPECT_TRUE(TDraw2D::ExtendLineToRectangle(0, 0, 100, 100, 20, 50, 100, 50, 99, 50, o.x1, o.y1,
                                               o.x2, o.y2));
    EXPECT_EQ(o.v(), (Seg{20, 50, 100, 50}));
}

TEST(Draw2DExtend, ExtendLineToPolyline) {
    const TQDXPtoA poly{TrimPto(100, 10), TrimPto(100, 200), TrimPto(300, 200)};
    Out o;
    EXPECT_TRUE(
        TDraw2D::ExtendLineToPolyline(poly, 20, 50, 40, 50, 39, 50, false, o.x1, o.y1, o.x2, o.y2));
    EXPECT_EQ(o.v(), (Seg{20, 50, 100, 50}));
    // Only the closing edge (300, 200)-(100, 10) lies ahead of the upward move.
    EXPECT_FALSE(TDraw2D::ExtendLineToPolyline(poly, 200, 190, 200, 180, 200, 181, false, o.x1,
                                               o.y1, o.x2, o.y2));
    EXPECT_TRUE(TDraw2D::ExtendLineToPolyline(poly, 200, 190, 200, 180, 200, 181, true, o.x1, o.y1,
                                              o.x2, o.y2));
    EXPECT_EQ(o.v(), (Seg{200, 190, 200, 105}));
    // Mended: a crossing at x <= 0 was refused; boundaries on and beyond the edge are reached.
    for (const int64_t x : {int64_t{-10}, int64_t{0}}) {
        const TQDXPtoA wall{TrimPto(x, -100), TrimPto(x, 100)};
        EXPECT_TRUE(TDraw2D::ExtendLineToPolyline(wall, 20, 50, 40, 50, 21, 50, false, o.x1, o.y1,
                                                  o.x2, o.y2));
        EXPECT_EQ(o.v(), (Seg{x, 50, 40, 50}));
    }
    EXPECT_FALSE(TDraw2D::ExtendLineToPolyline({TrimPto(1, 1)}, 20, 50, 40, 50, 21, 50, false, o.x1,
                                               o.y1, o.x2, o.y2));
}

TEST(Draw2DExtend, ExtendLineToArc) {
    // Lower half circle of radius 100 from (100, 0) through (0, 100) to (-100, 0).
    Out o;
    EXPECT_TRUE(TDraw2D::ExtendLineToArc(100, 0, 0, 100, -100, 0, 0, 0, 0, 50, 0, 45, o.x1, o.y1,
                                         o.x2, o.y2));
    EXPECT_EQ(o.v(), (Seg{0, 0, 0, 100}));
    // Upwards the first crossing (0, -100) misses the arc.
    EXPECT_FALSE(TDraw2D::ExtendLineToArc(100, 0, 0, 100, -100, 0, 0, 0, 0, -50, 0, -45, o.x1, o.y1,
                                          o.x2, o.y2));
    EXPECT_EQ(o.v(), (Seg{0, 0, 0, -50}));
    EXPECT_FALSE(TDraw2D::ExtendLineToArc(0, 0, 50, 50, 100, 100, 0, 0, 0, 50, 0, 45, o.x1, o.y1,
                                          o.x2, o.y2));
}

TEST(Draw2DTrim, TrimLineAtArc) {
    struct Case {
        Seg arc;
        Seg seg;
        int32_t px, py;
        bool result;
        Seg out;
    } cases[] = {
        // Upper half circle, picked in the middle: the tie takes the second root.
        {{100, 0, 0, -100, -100, 0}, {-150, 0, 150, 0}, 0, 0, true, {-100, 0, 150, 0}},
        // Picked near P5: the crossing nearest the pick replaces P5.
        {{100, 0, 0, -100, -100, 0}, {-150, 0, 150, 0}, 140, 0, true, {-150, 0, 100, 0}},
        // A vertical segment through the lower half only meets the arc at (0, 100).
        {{100, 0, 0, 100, -100, 0}, {0, -150, 0, 150}, 0, 120, true, {0, -150, 0, 100}},
        // The segment stops short of the circle.
        {{100, 0, 0, -100, -100, 0}, {-50, 0, 50, 0}, 0, 0, false, {-50, 0, 50, 0}},
        // Collinear arc points.
        {{0, 0, 1, 1, 2, 2}, {-150, 0, 150, 0}, 0, 0, false, {-150, 0, 150, 0}},
    };
    for (const auto& c : cases) {
        Out o;
        EXPECT_EQ(TDraw2D::TrimLineAtArc(c.arc[0], c.arc[1], c.arc[2], c.arc[3], c.arc[4], c.arc[5],
                                         c.seg[0], c.seg[1], c.seg[2], c.seg[3], c.px, c.py, o.x1,
                                         o.y1, o.x2, o.y2),
                  c.result);
        EXPECT_EQ(o.v(), c.out);
    }
}

TEST(Draw2DJoin, JoinLines) {
    int64_t a[8];
    std::fill(std::begin(a), std::end(a), kTrimUnset);
    EXPECT_TRUE(TDraw2D::JoinLines(0, 0, 100, 0, 150, -50, 150, -10, 20, 0, 150, -40, a[0], a[1],
                                   a[2], a[3], a[4], a[5], a[6], a[7]));
    EXPECT_EQ(Seg(a, a + 8), (Seg{0, 0, 150, 0, 150, -50, 150, 0}));
    // Picks beyond the crossing keep the far ends.
    EXPECT_TRUE(TDraw2D::JoinLines(0, 0, 100, 0, 50, -50, 50, 50, 80, 0, 50, 40, a[0], a[1], a[2],
                                   a[3], a[4], a[5], a[6], a[7]));
    EXPECT_EQ(Seg(a, a + 8), (Seg{100, 0, 50, 0, 50, 50, 50, 0}));
    // Near 3·10^9 base units the projections along the segments leave 64 bits.
    const int64_t G = 3'000'000'000;
    const int32_t pick = -2'000'000'000;
    EXPECT_TRUE(TDraw2D::JoinLines(-G, -G, 0, 0, -G, G, 0, G / 2, pick, pick, pick, -pick, a[0],
                                   a[1], a[2], a[3], a[4], a[5], a[6], a[7]));
    EXPECT_EQ(Seg(a, a + 8), (Seg{-G, -G, G / 3, G / 3, -G, G, G / 3, G / 3}));
    // Parallel segments come back as they were.
    EXPECT_FALSE(TDraw2D::JoinLines(0, 0, 100, 0, 0, 10, 100, 10, 0, 0, 0, 0, a[0], a[1], a[2],
                                    a[3], a[4], a[5], a[6], a[7]));
    EXPECT_EQ(Seg(a, a + 8), (Seg{0, 0, 100, 0, 0, 10, 100, 10}));
}

} // namespace
