/*
 * Pins where a text 301 wide and 100 high lands on horizontal, vertical and oblique segments. The
 * same geometry goes through four functions that differ in what they hand back: rounded baseline,
 * corner and gap ends, unrounded floats, a box, or just a corner. The segments are all 1000 long,
 * so text centred along them runs from (1000 - 301) / 2 = 349.5 to 650.5 and results can be
 * compared between tests. Coordinates grow downward, so above means a smaller y.
 */
#include "runtime/geometry/placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace qdx;

namespace {

using P = TQDXTextPos;
// No expected position equals this value, so an output left unwritten cannot pass for a computed
// 0.
constexpr int64_t kSegmentUnset = -777;

// Font height 100, text width 301, ascent 80, descent 20.
struct Lines {
    std::vector<int64_t> gaps{kSegmentUnset, kSegmentUnset, kSegmentUnset, kSegmentUnset};
    std::vector<int64_t> base{kSegmentUnset, kSegmentUnset};
    std::vector<int64_t> corner{kSegmentUnset, kSegmentUnset};
    float angle = 99;

    // The members get their initial values before the body runs, so the vectors already have the
    // elements the call writes to.
    Lines(int64_t x1, int64_t y1, int64_t x2, int64_t y2, P aPos) {
        PosBaseLinesText(x1, y1, x2, y2, 100, 301, 80, 20, aPos, gaps[0], gaps[1], gaps[2], gaps[3],
                         base[0], base[1], corner[0], corner[1], angle);
    }
};

TEST(TextOnSegment, HorizontalSegment) {
    struct Case {
        int64_t x1, x2;
        P pos;
        // gaps holds end 1 as x, y and then end 2. On a horizontal or vertical line tpAbove and
        // tpBelow write all four as 0; on an oblique line they hold the text's real ends.
        std::vector<int64_t> gaps, base, corner;
        float angle;
    } cases[] = {
        {0, 1000, P::tpAbove, {0, 0, 0, 0}, {350, -20}, {350, -100}, 0},
        {0, 1000, P::tpBelow, {0, 0, 0, 0}, {350, 80}, {350, 0}, 0},
        // 349.5 and 650.5 round to even.
        {0, 1000, P::tpMiddle, {350, 0, 650, 0}, {350, 20}, {350, -50}, 0},
        {0, 1000, P::tpMiddleRemove, {350, 0, 650, 0}, {350, 20}, {350, -50}, 0},
        {0, 1000, P::tpHorz, {350, 0, 650, 0}, {350, 20}, {350, -50}, 0},
        {0, 1000, P::tpVert, {450, 0, 550, 0}, {510, 150}, {450, 150}, -1.5707964f},
        // Reversed: gap end 1 is the end nearer point 1, on the right.
        {1000, 0, P::tpMiddle, {650, 0, 350, 0}, {350, 20}, {350, -50}, 0},
    };
    for (const auto& c : cases) {
        const Lines l(c.x1, 0, c.x2, 0, c.pos);
        EXPECT_EQ(l.gaps, c.gaps) << c.x1 << " " << int(c.pos);
        EXPECT_EQ(l.base, c.base) << c.x1 << " " << int(c.pos);
        EXPECT_EQ(l.corner, c.corner) << c.x1 << " " << int(c.pos);
        EXPECT_EQ(l.angle, c.angle) << c.x1 << " " << int(c.pos);
    }
}

// The text starts at the lower end, y = 650.5, which rounds to the even 650, whichever way the
// segment is drawn; only the gap ends swap. Above lies to the left: the baseline is 20, the
// descent, left of the line and the corner 100.
TEST(TextOnSegment, VerticalSegmentReadsUpward) {
    struct Case {
        int64_t y1, y2;
        P pos;
        std::vector<int64_t> gaps, base, corner;
        float angle;
    } cases[] = {
        {0, 1000, P::tpAbove, {0, 0, 0, 0}, {-20, 650}, {-100, 650}, -1.5707964f},
        {0, 1000, P::tpBelow, {0, 0, 0, 0}, {80, 650}, {0, 650}, -1.5707964f},
        {0, 1000, P::tpMiddle, {0, 350, 0, 650}, {20, 650}, {-50, 650}, -1.5707964f},
        {0, 1000, P::tpVert, {0, 350, 0, 650}, {20, 650}, {-50, 650}, -1.5707964f},
        {1000, 0, P::tpMiddle, {0, 650, 0, 350}, {20, 650}, {-50, 650}, -1.5707964f},
        // Upright text on a vertical line; Round(-150.5) goes to the even -150.
        {0, 1000, P::tpHorz, {0, 450, 0, 550}, {-150, 510}, {-150, 450}, 0},
    };
    for (const auto& c : cases) {
        const Lines l(0, c.y1, 0, c.y2, c.pos);
        EXPECT_EQ(l.gaps, c.gaps) << c.y1 << " " << int(c.pos);
        EXPECT_EQ(l.base, c.base) << c.y1 << " " << int(c.pos);
        EXPECT_EQ(l.corner, c.corner) << c.y1 << " " << int(c.pos);
        EXPECT_EQ(l.angle, c.angle) << c.y1 << " " << int(c.pos);
    }
    // The single-precision constant, not -π/2 in double precision.
    const Lines l(0, 0, 0, 1000, P::tpMiddle);
    EXPECT_EQ(l.angle, -1.5707964f);
    EXPECT_NE(double(l.angle), -std::numbers::pi / 2);
}

TEST(TextOnSegment, ObliqueSegment) {
    // Along (0, 0)-(600, 800): direction (0.6, 0.8), upper normal (0.8, -0.6), the text start
    // S = (209.7, 279.6) and end (390.3, 520.4).
    const float theta = float(std::atan(800.0 / 600.0));
    // From S the baseline of tpAbove is 20 along the upper normal, (209.7 + 16, 279.6 - 12) =
    // (225.7, 267.6), and the corner 100 along it, (289.7, 219.6). With tpBelow the baseline is 80
    // the other way and the corner is S itself. For tpHorz the line meets y = 350 and 450 at x =
    // 262.5 and 337.5, which round to the even 262 and 338.
    struct Case {
        int64_t x1, y1, x2, y2;
        P pos;
        std::vector<int64_t> gaps, base, corner;
        float angle;
    } cases[] = {
        {0, 0, 600, 800, P::tpAbove, {210, 280, 390, 520}, {226, 268}, {290, 220}, theta},
        {0, 0, 600, 800, P::tpBelow, {210, 280, 390, 520}, {146, 328}, {210, 280}, theta},
        {0, 0, 600, 800, P::tpMiddle, {210, 280, 390, 520}, {186, 298}, {250, 250}, theta},
        {0, 0, 600, 800, P::tpMiddleRemove, {210, 280, 390, 520}, {186, 298}, {250, 250}, theta},
        // Drawn from the other end the text still reads left to right.
        {600, 800, 0, 0, P::tpAbove, {390, 520, 210, 280}, {226, 268}, {290, 220}, theta},
        // Upright text centred on the midpoint: the line stops at the box's top and bottom.
        {0, 0, 600, 800, P::tpHorz, {262, 350, 338, 450}, {150, 410}, {150, 350}, 0},
        {600, 800, 0, 0, P::tpHorz, {338, 450, 262, 350}, {150, 410}, {150, 350}, 0},
    };
    for (const auto& c : cases) {
        const Lines l(c.x1, c.y1, c.x2, c.y2, c.pos);
        EXPECT_EQ(l.gaps, c.gaps) << c.x1 << " " << int(c.pos);
        EXPECT_EQ(l.base, c.base) << c.x1 << " " << int(c.pos);
        EXPECT_EQ(l.corner, c.corner) << c.x1 << " " << int(c.pos);
        EXPECT_EQ(l.angle, c.angle) << c.x1 << " " << int(c.pos);
    }
}

TEST(TextOnSegment, PosTextInFloats) {
    float bx = -1, by = -1, g1x, g1y, g2x, g2y, angle;
    // Nothing is rounded here, and the gap ends are filled for tpAbove too, where PosBaseLinesText
    // gives zeros on the same segment.
    PosText(0, 0, 1000, 0, 80, 20, 301, P::tpAbove, bx, by, g1x, g1y, g2x, g2y, angle);
    EXPECT_EQ((std::vector<float>{bx, by, g1x, g1y, g2x, g2y, angle}),
              (std::vector<float>{349.5f, -20, 349.5f, 0, 650.5f, 0, 0}));
    // Point 1 is now the lower end, so gap end 1 is the one at 650.5.
    PosText(0, 1000, 0, 0, 80, 20, 301, P::tpBelow, bx, by, g1x, g1y, g2x, g2y, angle);
    EXPECT_EQ((std::vector<float>{bx, by, g1x, g1y, g2x, g2y, angle}),
              (std::vector<float>{80, 650.5f, 0, 650.5f, 0, 349.5f, -1.5707964f}));
    // Upright positions on an axis-parallel segment write only the coordinate along it.
    bx = by = -1;
    PosText(0, 0, 1000, 0, 80, 20, 301, P::tpHorz, bx, by, g1x, g1y, g2x, g2y, angle);
    EXPECT_EQ(bx, 349.5f);
    EXPECT_EQ(by, -1);
    PosText(0, 0, 600, 800, 80, 20, 301, P::tpMiddle, bx, by, g1x, g1y, g2x, g2y, angle);
    EXPECT_NEAR(bx, 185.7f, 1e-3);
    EXPECT_NEAR(by, 297.6f, 1e-3);
    EXPECT_NEAR(g1x, 209.7f, 1e-3);
    EXPECT_NEAR(g2y, 520.4f, 1e-3);
    EXPECT_EQ(angle, float(std::atan(800.f / 600.f)));
}

// tpHorz along a horizontal line gives the tpAbove box. Text across the line is centred on it, and
// its half width of 150.5 rounds to the even 150.
TEST(TextOnSegment, PosBaseTextBoxes) {
    struct Case {
        int64_t x2, y2;
        P pos;
        std::vector<int64_t> box; // left, right, top, bottom
    } cases[] = {
        {1000, 0, P::tpAbove, {350, 650, -100, 0}},
        {1000, 0, P::tpHorz, {350, 650, -100, 0}},
        {1000, 0, P::tpBelow, {350, 650, 0, 100}},
        {1000, 0, P::tpMiddle, {350, 650, -50, 50}},
        {1000, 0, P::tpVert, {450, 550, -150, 150}},
        {0, 1000, P::tpAbove, {-100, 0, 350, 650}},
        {0, 1000, P::tpBelow, {0, 100, 350, 650}},
        {0, 1000, P::tpMiddleRemove, {-50, 50, 350, 650}},
        {0, 1000, P::tpVert, {-50, 50, 350, 650}},
        {0, 1000, P::tpHorz, {-150, 150, 450, 550}},
        // Oblique segments are left alone.
        {600, 800, P::tpAbove, {kSegmentUnset, kSegmentUnset, kSegmentUnset, kSegmentUnset}},
    };
    for (const auto& c : cases) {
        std::vector<int64_t> box(4, kSegmentUnset);
        PosBaseText(0, 0, c.x2, c.y2, 100, 301, c.pos, box[0], box[1], box[2], box[3]);
        EXPECT_EQ(box, c.box) << c.x2 << " " << int(c.pos);
    }
}

TEST(TextOnSegment, PosPrintText) {
    struct Case {
        int32_t x2, y2;
        P pos;
        // tpHorz on a horizontal line sets only x and tpVert on a vertical one only y. The oblique
        // rows give the same corners as ObliqueSegment.
        int32_t x, y;
    } cases[] = {
        {1000, 0, P::tpAbove, 350, -100},         {1000, 0, P::tpBelow, 350, 0},
        {1000, 0, P::tpMiddle, 350, -50},         {1000, 0, P::tpHorz, 350, kSegmentUnset},
        {0, 1000, P::tpAbove, -100, 650},         {0, 1000, P::tpBelow, 0, 650},
        {0, 1000, P::tpVert, kSegmentUnset, 650}, {600, 800, P::tpAbove, 290, 220},
        {600, 800, P::tpMiddle, 250, 250},        {600, 800, P::tpBelow, 210, 280},
    };
    for (const auto& c : cases) {
        int32_t x = kSegmentUnset, y = kSegmentUnset;
        // Width comes before height here, the reverse of PosBaseText.
        PosPrintText(0, 0, c.x2, c.y2, 301, 100, c.pos, x, y);
        EXPECT_EQ(x, c.x) << c.x2 << " " << int(c.pos);
        EXPECT_EQ(y, c.y) << c.x2 << " " << int(c.pos);
    }
}

} // namespace
