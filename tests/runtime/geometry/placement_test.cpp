/*
 * Checks placement about an anchor for the four quarter turns and the alignments, then the split
 * of a panel into a strip and square cells. Several placement tests share the anchor (1000, 2000),
 * a 300 × 70 box and paddings of 10 and 5, so their tables differ where the functions treat
 * paddings differently: dropped when centred, kept for every alignment, or ignored unless above
 * zero. With y growing downward, text at ag90 reads up the page and at ag270 down it.
 */
#include "runtime/geometry/placement.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qdx;

namespace {

using A = TQDXAngle;
using H = TQDXHorzAlign;
using V = TQDXVertAlign;

// The order Left, Top, Right, Bottom is that of the table rows, so one comparison covers all four
// edges.
std::vector<int64_t> Of(const TQDXRect& r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}
std::vector<float> Of(const TRectF& r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}

// A 300 × 70 box anchored at (1000, 2000).
TEST(Placement, AdjustRectOverTurnsAndAlignments) {
    // Alignment turns with the text. At ag90 the box is 70 wide and 300 high: left-aligned it ends
    // at the anchor, 1700 to 2000, and right-aligned it starts there, 2000 to 2300. The vertical
    // alignment then works in x: vaCenter gives 1000 - 35 = 965 to 1035.
    struct Case {
        A a;
        H h;
        V v;
        std::vector<int64_t> out;
    } cases[] = {
        {A::ag0, H::haLeft, V::vaTop, {1000, 2000, 1300, 2070}},
        {A::ag0, H::haCenter, V::vaTop, {850, 2000, 1150, 2070}},
        {A::ag0, H::haRight, V::vaTop, {700, 2000, 1000, 2070}},
        {A::ag90, H::haLeft, V::vaTop, {1000, 1700, 1070, 2000}},
        {A::ag90, H::haCenter, V::vaTop, {1000, 1850, 1070, 2150}},
        {A::ag90, H::haRight, V::vaTop, {1000, 2000, 1070, 2300}},
        {A::ag180, H::haLeft, V::vaTop, {700, 1930, 1000, 2000}},
        {A::ag180, H::haCenter, V::vaTop, {850, 1930, 1150, 2000}},
        {A::ag180, H::haRight, V::vaTop, {1000, 1930, 1300, 2000}},
        {A::ag270, H::haLeft, V::vaTop, {930, 2000, 1000, 2300}},
        {A::ag270, H::haCenter, V::vaTop, {930, 1850, 1000, 2150}},
        {A::ag270, H::haRight, V::vaTop, {930, 1700, 1000, 2000}},
        {A::ag0, H::haLeft, V::vaBottom, {1000, 1930, 1300, 2000}},
        {A::ag90, H::haCenter, V::vaCenter, {965, 1850, 1035, 2150}},
        {A::ag270, H::haRight, V::vaBottom, {1000, 1700, 1070, 2000}},
        // Justified single-line boxes are placed like left-aligned ones at every turn.
        {A::ag0, H::haJustify, V::vaTop, {1000, 2000, 1300, 2070}},
        {A::ag90, H::haJustify, V::vaTop, {1000, 1700, 1070, 2000}},
        {A::ag180, H::haJustify, V::vaTop, {700, 1930, 1000, 2000}},
        {A::ag270, H::haJustify, V::vaTop, {930, 2000, 1000, 2300}},
    };
    for (const auto& c : cases) {
        TQDXRect r{1000, 2000, 1300, 2070};
        AdjustRect(r, c.h, c.v, c.a);
        EXPECT_EQ(Of(r), c.out) << int(c.a) << " " << int(c.h) << " " << int(c.v);
        // A reversed rectangle is normalized first.
        TQDXRect rev{1300, 2070, 1000, 2000};
        AdjustRect(rev, c.h, c.v, c.a);
        EXPECT_EQ(Of(rev), c.out);
        // Both sides of the box are even, so the float form has no fractions and can share the
        // integer table.
        TRectF f{1000, 2000, 1300, 2070};
        AdjustRect(f, c.h, c.v, c.a);
        EXPECT_EQ(Of(f), std::vector<float>(c.out.begin(), c.out.end()));
    }
}

TEST(Placement, AdjustRectHalvesByTruncation) {
    TQDXRect r{1000, 0, 1301, 11};
    // 301 / 2 gives 150 and 11 / 2 gives 5, so the box starts at 850 and -5. The far edges keep
    // the full size, 850 + 301 = 1151 and -5 + 11 = 6; halving each side separately would lose a
    // unit.
    AdjustRect(r, H::haCenter, V::vaCenter, A::ag0);
    EXPECT_EQ(Of(r), (std::vector<int64_t>{850, -5, 1151, 6}));
    TRectF f{1000, 0, 1301, 11};
    AdjustRect(f, H::haCenter, V::vaCenter, A::ag0);
    EXPECT_EQ(Of(f), (std::vector<float>{849.5f, -5.5f, 1150.5f, 5.5f}));
}

// Right-aligned, the padding pulls back from the anchor: 1000 - 300 - 10 = 690. Centred, it drops
// out on that axis alone: x is 1000 - 150 = 850 while y is still 2000 + 5. At ag90 the horizontal
// padding moves y, 2000 - 10 = 1990, and the vertical one moves x.
TEST(Placement, DrawTxtPosIgnoresPaddingWhenCentred) {
    struct Case {
        A a;
        H h;
        V v;
        float x, y;
    } cases[] = {
        {A::ag0, H::haLeft, V::vaTop, 1010, 2005},
        {A::ag0, H::haCenter, V::vaTop, 850, 2005},
        {A::ag0, H::haRight, V::vaTop, 690, 2005},
        {A::ag90, H::haLeft, V::vaTop, 1005, 1990},
        {A::ag90, H::haCenter, V::vaTop, 1005, 2150},
        {A::ag90, H::haRight, V::vaTop, 1005, 2310},
        {A::ag180, H::haLeft, V::vaTop, 990, 1995},
        {A::ag180, H::haCenter, V::vaTop, 1150, 1995},
        {A::ag180, H::haRight, V::vaTop, 1310, 1995},
        {A::ag270, H::haLeft, V::vaTop, 995, 2010},
        {A::ag270, H::haCenter, V::vaTop, 995, 1850},
        {A::ag270, H::haRight, V::vaTop, 995, 1690},
        {A::ag0, H::haCenter, V::vaCenter, 850, 1965},
        {A::ag0, H::haLeft, V::vaBottom, 1010, 1925},
        {A::ag90, H::haJustify, V::vaTop, 1005, 1990},
    };
    for (const auto& c : cases) {
        float x = -1, y = -1;
        // 300 and 70 are the text's own width and height at every turn, unlike the sizes DrawPos
        // takes.
        DrawTxtPos(x, y, 1000, 2000, 10, 5, 300, 70, c.h, c.v, c.a);
        EXPECT_EQ(x, c.x) << int(c.a) << " " << int(c.h) << " " << int(c.v);
        EXPECT_EQ(y, c.y) << int(c.a) << " " << int(c.h) << " " << int(c.v);
        int32_t ix = -1, iy = -1;
        PrintTxtPos(ix, iy, 1000, 2000, 10, 5, 300, 70, c.h, c.v, c.a);
        EXPECT_EQ(ix, int32_t(c.x));
        EXPECT_EQ(iy, int32_t(c.y));
    }
    // Integer halves truncate: a width of 301 centred starts 150 before the anchor.
    int32_t ix, iy;
    PrintTxtPos(ix, iy, 1000, 2000, 10, 5, 301, 71, H::haCenter, V::vaCenter, A::ag0);
    EXPECT_EQ(ix, 850);
    EXPECT_EQ(iy, 1965);
}

// The padding keeps its sign whatever the alignment: right-aligned at ag0 gives 1000 - 300 + 10 =
// 710, where DrawTxtPos gives 690, and centred 1000 - 150 + 10 = 860. The two functions are
// therefore not interchangeable.
TEST(Placement, DrawPosAlwaysAppliesPadding) {
    struct Case {
        A a;
        H h;
        V v;
        float x, y;
    } cases[] = {
        {A::ag0, H::haLeft, V::vaTop, 1010, 2005},
        {A::ag0, H::haCenter, V::vaTop, 860, 2005},
        {A::ag0, H::haRight, V::vaTop, 710, 2005},
        {A::ag90, H::haLeft, V::vaTop, 1005, 1990},
        {A::ag90, H::haCenter, V::vaTop, 1005, 2140},
        {A::ag90, H::haRight, V::vaTop, 1005, 2290},
        {A::ag180, H::haLeft, V::vaTop, 990, 1995},
        {A::ag180, H::haCenter, V::vaTop, 1140, 1995},
        {A::ag180, H::haRight, V::vaTop, 1290, 1995},
        {A::ag270, H::haLeft, V::vaTop, 995, 2010},
        {A::ag270, H::haCenter, V::vaTop, 995, 1860},
        {A::ag270, H::haRight, V::vaTop, 995, 1710},
        {A::ag0, H::haCenter, V::vaCenter, 860, 1970},
        {A::ag180, H::haJustify, V::vaTop, 990, 1995},
    };
    for (const auto& c : cases) {
        // The caller passes the box as it lies on the page.
        const bool upright = c.a == A::ag0 || c.a == A::ag180;
        float x = -1, y = -1;
        // Quarter turns pass 70 × 300, so right-aligned at ag90 gives y = 2000 + 300 - 10 = 2290.
        DrawPos(x, y, 1000, 2000, 10, 5, upright ? 300 : 70, upright ? 70 : 300, c.h, c.v, c.a);
        EXPECT_EQ(x, c.x) << int(c.a) << " " << int(c.h) << " " << int(c.v);
        EXPECT_EQ(y, c.y) << int(c.a) << " " << int(c.h) << " " << int(c.v);
    }
}

TEST(Placement, AdjustPosAppliesNegativePaddings) {
    struct Case {
        A a;
        H h;
        V v;
        float x, y;
    } cases[] = {
        {A::ag0, H::haLeft, V::vaTop, -10, -5},
        {A::ag0, H::haCenter, V::vaTop, 0, -5},
        {A::ag0, H::haRight, V::vaTop, 10, -5},
        {A::ag90, H::haLeft, V::vaTop, -5, 10},
        {A::ag90, H::haCenter, V::vaTop, -5, 0},
        {A::ag90, H::haRight, V::vaTop, -5, -10},
        {A::ag180, H::haLeft, V::vaTop, 10, 5},
        {A::ag180, H::haCenter, V::vaTop, 0, 5},
        {A::ag180, H::haRight, V::vaTop, -10, 5},
        {A::ag270, H::haLeft, V::vaTop, 5, -10},
        {A::ag270, H::haCenter, V::vaTop, 5, 0},
        {A::ag270, H::haRight, V::vaTop, 5, 10},
        {A::ag0, H::haLeft, V::vaBottom, -10, 5},
        {A::ag0, H::haLeft, V::vaCenter, -10, 0},
        // Upright, justified keeps the centred move; turned, it moves as left-aligned.
        {A::ag0, H::haJustify, V::vaTop, 0, -5},
        {A::ag90, H::haJustify, V::vaTop, -5, 10},
    };
    for (const auto& c : cases) {
        float x = 0, y = 0;
        // x and y start at 0, so the results are the bare moves. With -10 a left-aligned text goes
        // 10 against its reading direction and a right-aligned one 10 along it, so at ag90
        // left-aligned gives y = 10.
        AdjustPos(-10, -5, c.h, c.v, c.a, x, y);
        EXPECT_EQ(x, c.x) << int(c.a) << " " << int(c.h) << " " << int(c.v);
        EXPECT_EQ(y, c.y) << int(c.a) << " " << int(c.h) << " " << int(c.v);
    }
}

// x and y lead from the anchor to where the text starts: right-aligned at ag90 that is 300 down
// the page, or 300 - 10 = 290 with a positive padding. With vaBottom y is -5, the padding alone;
// the box height of 70 shows only in the rectangle.
TEST(Placement, AdjustRectPosIgnoresPaddingsNotAboveZero) {
    struct Case {
        A a;
        H h;
        V v;
        float padX, padY;
        float x, y;
    } cases[] = {
        {A::ag0, H::haLeft, V::vaTop, -10, -5, 0, 0},
        {A::ag0, H::haCenter, V::vaTop, -10, -5, -150, 0},
        {A::ag0, H::haRight, V::vaTop, 0, 0, -300, 0},
        {A::ag90, H::haLeft, V::vaTop, -10, -5, 0, 0},
        {A::ag90, H::haCenter, V::vaTop, -10, -5, 0, 150},
        {A::ag90, H::haRight, V::vaTop, -10, -5, 0, 300},
        {A::ag180, H::haLeft, V::vaTop, -10, -5, 0, 0},
        {A::ag180, H::haCenter, V::vaTop, -10, -5, 150, 0},
        {A::ag180, H::haRight, V::vaTop, -10, -5, 300, 0},
        {A::ag270, H::haLeft, V::vaTop, -10, -5, 0, 0},
        {A::ag270, H::haCenter, V::vaTop, -10, -5, 0, -150},
        {A::ag270, H::haRight, V::vaTop, -10, -5, 0, -300},
        // Positive paddings: the horizontal one always, the vertical one by the alignment.
        {A::ag0, H::haCenter, V::vaBottom, 10, 5, -140, -5},
        {A::ag0, H::haLeft, V::vaCenter, 10, 5, 10, 0},
        {A::ag90, H::haRight, V::vaTop, 10, 5, 5, 290},
        {A::ag270, H::haJustify, V::vaTop, 10, 5, -5, 10},
    };
    for (const auto& c : cases) {
        TRectF r{1000, 2000, 1300, 2070};
        float x = 0, y = 0;
        AdjustRectPos(r, c.padX, c.padY, c.h, c.v, c.a, x, y);
        EXPECT_EQ(x, c.x) << int(c.a) << " " << int(c.h) << " " << int(c.v);
        EXPECT_EQ(y, c.y) << int(c.a) << " " << int(c.h) << " " << int(c.v);
        TRectF placed{1000, 2000, 1300, 2070};
        AdjustRect(placed, c.h, c.v, c.a);
        // The rectangle must match AdjustRect's even in the rows with positive paddings, which
        // therefore move only x and y.
        EXPECT_EQ(r, placed);
    }
}

TEST(Placement, DrawPolyPos) {
    struct Case {
        A a;
        H h;
        float padX, padY;
        float x, y;
    } cases[] = {
        {A::ag0, H::haLeft, 10, 5, 110, 205},   {A::ag0, H::haCenter, 10, 5, -50, 205},
        {A::ag0, H::haRight, 10, 5, -210, 205}, {A::ag0, H::haRight, -10, -5, -200, 200},
        {A::ag90, H::haLeft, 10, 5, 105, 190},  {A::ag180, H::haLeft, 10, 5, 90, 195},
        {A::ag270, H::haCenter, 10, 5, 95, 50}, {A::ag0, H::haJustify, 10, 5, 110, 205},
    };
    for (const auto& c : cases) {
        // These go in as the anchor and come back as the position, so each row needs them set
        // afresh.
        float x = 100, y = 200;
        // Right-aligned gives 100 - 300 - 10 = -210, but -200 with negative paddings, which count
        // as 0. Centred at ag270 gives y = 200 - 150 = 50, without the horizontal padding.
        DrawPolyPos(x, y, c.padX, c.padY, 300, c.h, c.a);
        EXPECT_EQ(x, c.x) << int(c.a) << " " << int(c.h);
        EXPECT_EQ(y, c.y) << int(c.a) << " " << int(c.h);
    }
}

// A 90 × 30 panel at (10, 20).
const TRectF kPanel{10, 20, 100, 50};

// ntStyle2 gives what ntStyle1 gives a quarter turn earlier: its ag90 matches ag0, and its ag0
// matches ag270. The size is 8 less than the side the cells run along, 90 - 8 = 82 or 30 - 8 = 22,
// with 2 as the second argument.
TEST(NutriPanel, SizeAndFirstCell) {
    struct Case {
        A a;
        TQDXNutriType style;
        float size;
        std::vector<float> cell;
    } cases[] = {
        {A::ag0, TQDXNutriType::ntStyle1, 82, {10, 26, 28, 44}},    // left edge
        {A::ag90, TQDXNutriType::ntStyle1, 22, {46, 32, 64, 50}},   // bottom edge
        {A::ag180, TQDXNutriType::ntStyle1, 82, {82, 26, 100, 44}}, // right edge
        {A::ag270, TQDXNutriType::ntStyle1, 22, {46, 20, 64, 38}},  // top edge
        {A::ag0, TQDXNutriType::ntStyle2, 22, {46, 20, 64, 38}},
        {A::ag90, TQDXNutriType::ntStyle2, 82, {10, 26, 28, 44}},
        {A::ag180, TQDXNutriType::ntStyle2, 22, {46, 32, 64, 50}},
        {A::ag270, TQDXNutriType::ntStyle2, 82, {82, 26, 100, 44}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SizeScore(kPanel, 2, c.a, c.style), c.size) << int(c.a) << int(c.style);
        TRectF cell;
        // The cell is an 18 × 18 square centred across the row: (30 - 18) / 2 = 6 puts its top at
        // 26, and (90 - 18) / 2 = 36 puts its left at 46.
        ScoreRect(kPanel, cell, 18, c.a, c.style);
        EXPECT_EQ(Of(cell), c.cell) << int(c.a) << int(c.style);
    }
    EXPECT_EQ(SizeScore(TRectF{0, 0, 100, 30}, 2, A::ag0, TQDXNutriType::ntStyle1), 92);
}

TEST(NutriPanel, OffsetScoreRect) {
    struct Case {
        A a;
        TQDXNutriType style;
        float dx, dy;
    } cases[] = {
        {A::ag0, TQDXNutriType::ntStyle1, 20, 0},    {A::ag90, TQDXNutriType::ntStyle1, 0, -20},
        {A::ag180, TQDXNutriType::ntStyle1, -20, 0}, {A::ag270, TQDXNutriType::ntStyle1, 0, 20},
        {A::ag0, TQDXNutriType::ntStyle2, 0, 20},    {A::ag90, TQDXNutriType::ntStyle2, 20, 0},
        {A::ag180, TQDXNutriType::ntStyle2, 0, -20}, {A::ag270, TQDXNutriType::ntStyle2, -20, 0},
    };
    for (const auto& c : cases) {
        TRectF cell{100, 100, 118, 118};
        // The step leads away from the edge where ScoreRect puts the first cell, such as upward
        // from the bottom edge at ag90 in ntStyle1.
        OffsetScoreRect(cell, 20, c.a, c.style, false);
        EXPECT_EQ(Of(cell), (std::vector<float>{100 + c.dx, 100 + c.dy, 118 + c.dx, 118 + c.dy}))
            << int(c.a) << int(c.style);
        // The cell is not rebuilt in between, so the reversed step has to bring it back to its
        // start.
        OffsetScoreRect(cell, 20, c.a, c.style, true);
        EXPECT_EQ(Of(cell), (std::vector<float>{100, 100, 118, 118}));
    }
}

// The strip taken off is a third of the panel: 10 of 30 at the top for ag0, 30 of 90 at the left
// for ag90. Here ntStyle2 matches ntStyle1 a quarter turn later, the opposite of the cells. The
// text corner lies on that strip.
TEST(NutriPanel, AdjustNutriTitleAndTextCorner) {
    struct Case {
        A a;
        TQDXNutriType style;
        std::vector<float> rest;
        float tx, ty;
    } cases[] = {
        {A::ag0, TQDXNutriType::ntStyle1, {10, 30, 100, 50}, 10, 20},
        {A::ag90, TQDXNutriType::ntStyle1, {40, 20, 100, 50}, 10, 50},
        {A::ag180, TQDXNutriType::ntStyle1, {10, 20, 100, 40}, 100, 50},
        {A::ag270, TQDXNutriType::ntStyle1, {10, 20, 70, 50}, 100, 20},
        {A::ag0, TQDXNutriType::ntStyle2, {40, 20, 100, 50}, 10, 50},
        {A::ag90, TQDXNutriType::ntStyle2, {10, 20, 100, 40}, 100, 50},
        {A::ag180, TQDXNutriType::ntStyle2, {10, 20, 70, 50}, 100, 20},
        {A::ag270, TQDXNutriType::ntStyle2, {10, 30, 100, 50}, 10, 20},
    };
    for (const auto& c : cases) {
        TRectF p = kPanel;
        AdjustNutriTitle(p, c.a, c.style);
        EXPECT_EQ(Of(p), c.rest) << int(c.a) << int(c.style);
        float x, y;
        // Origin and size go in here, not edges, so the far corner is 10 + 90 = 100 and 20 + 30 =
        // 50.
        NutriTxtPos(x, y, 10, 20, 90, 30, c.a, c.style);
        EXPECT_EQ(x, c.tx);
        EXPECT_EQ(y, c.ty);
        int32_t ix, iy;
        NutriPrintTxtPos(ix, iy, 10, 20, 90, 30, c.a, c.style);
        EXPECT_EQ(ix, int32_t(c.tx));
        EXPECT_EQ(iy, int32_t(c.ty));
    }
}

} // namespace
