/*
 * Checks how TQDXCalc measures text, breaks it into lines and places them in a box. FontSettings,
 * reached through Use, sets the font that later CalcTxtSize, CalcTxtPts and CalcFlowTxtPoints
 * calls measure with, so a font must be set before anything is measured. The placing calls fill a
 * TxtLines list with character ranges and positions and return a height, or 0 when nothing fits.
 * Expected numbers follow from a cell height of 1000, so that a line step is 1000 too. The bitmap
 * variant sets its font by a call of its own.
 */
#include "support/visual/gui.h"
#include "visual/render/text_metrics.h"

#include <gtest/gtest.h>

#include <vector>

namespace qdx::vcl {
namespace {

struct TMetrics {
    int32_t fAsc = 0, fDes = 0, fUnd = 0, fLh = 0;
    double fRatio = 0;
};

// Makes the font current as well as returning its metrics, so tests that need only the first
// effect drop the result.
TMetrics Use(const QString& aFont, int32_t aHeight = 1000, bool aBold = false) {
    test::UseGui();
    TMetrics m;
    TQDXCalc::FontSettings(aFont, aHeight, aBold, false, m.fAsc, m.fDes, m.fUnd, m.fLh, m.fRatio);
    return m;
}

const QString Sans = QStringLiteral("Liberation Sans");

TEST(TextCalc, SameArgumentsHitTheCacheALetterCaseChangeMisses) {
    Use(Sans);
    const int32_t made = TQDXCalc::FontsMade();
    const TMetrics again = Use(Sans);
    EXPECT_EQ(TQDXCalc::FontsMade(), made);
    Use(QStringLiteral("liberation sans"));
    // Exactly one more font: the name is compared by case, though both spellings name one family.
    // The count is not checked after the switch back, which leaves open whether the first font was
    // still held.
    EXPECT_EQ(TQDXCalc::FontsMade(), made + 1);
    const TMetrics back = Use(Sans);
    EXPECT_EQ(back.fAsc, again.fAsc);
    EXPECT_EQ(back.fLh, 1000);
    EXPECT_EQ(back.fUnd, 0);
}

TEST(TextCalc, TheHeightIsTheCellAndWidthsScaleWithIt) {
    const TMetrics m = Use(Sans, 1000);
    EXPECT_NEAR(m.fAsc + m.fDes, 1000, 1);
    EXPECT_GT(m.fRatio, 0.8);
    EXPECT_LT(m.fRatio, 1.0);
    // Read before the next Use, which replaces the current font.
    const int32_t small = TQDXCalc::CalcTxtSize(QStringLiteral("Hamburg"));
    Use(Sans, 10000);
    // The small width is a whole number, so an error of up to one unit in it becomes ten once
    // multiplied; hence the tolerance.
    EXPECT_NEAR(TQDXCalc::CalcTxtSize(QStringLiteral("Hamburg")), small * 10, 10);
    EXPECT_EQ(TQDXCalc::CalcTxtSize(QString()), 0);
}

// A line's range: txF is the position of its first character counted from 1, txT the number of
// characters and not the last position. The space or break that ends a line counts with it: "ab
// cd" gives {1, 3} for "ab " and {4, 2} for "cd".
struct TLine {
    int32_t txF, txT;
    friend bool operator==(const TLine&, const TLine&) = default;
};

std::vector<TLine> Ranges(const TxtLines& aLines) {
    std::vector<TLine> ranges;
    for (const auto& line : aLines)
        ranges.push_back({line.txF, line.txT});
    return ranges;
}

// A box that holds "ab" or "cd" alone, but not both.
int32_t OneWordWidth() {
    // Measured in the current font, so Use must come first. The wider word plus one unit lets
    // either word fit with room to spare.
    return std::max(TQDXCalc::CalcTxtSize(QStringLiteral("ab")),
                    TQDXCalc::CalcTxtSize(QStringLiteral("cd"))) +
           1;
}

struct TWrapCase {
    const char* fText;
    bool fNarrow;
    int32_t fResultIsHeight; // 0: expect 0
    std::vector<TLine> fParagraph;
    std::vector<TLine> fFlow;
};

TEST(TextCalc, WrapsAtSpacesAndBreaks) {
    Use(Sans);
    // The two routines differ on "a\r\rb". The paragraph routine ends a line at each carriage
    // return, giving "a\r", "\r" and "b"; the flow routine takes the pair as one break, giving {1,
    // 3} and {4, 1}. Both take "\r\n" as one break. A first word wider than the box gives no lines
    // and a result of 0.
    const TWrapCase cases[] = {
        {"ab cd", true, 1, {{1, 3}, {4, 2}}, {{1, 3}, {4, 2}}},
        {"a\r\nb", false, 1, {{1, 3}, {4, 1}}, {{1, 3}, {4, 1}}},
        {"a\r\rb", false, 1, {{1, 2}, {3, 1}, {4, 1}}, {{1, 3}, {4, 1}}},
        {"abcabcabc", true, 0, {}, {}},
        // A too-wide word after a wrap gets a line of its own.
        {"ab abcabcabc", true, 1, {{1, 3}, {4, 9}}, {{1, 3}, {4, 9}}},
        // Leading spaces stay on a paragraph's first line only.
        {"  ab", false, 1, {{1, 4}}, {{1, 4}}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.fText);
        const int32_t width = c.fNarrow ? OneWordWidth() : 100000;
        TxtLines lines;
        const int32_t got = TQDXCalc::CalcTxtPts(text, nullptr, lines, width, 0, 0, 0,
                                                 TQDXHorzAlign::haLeft, TQDXVertAlign::vaTop, 1);
        EXPECT_EQ(got != 0, c.fResultIsHeight != 0) << c.fText;
        EXPECT_EQ(Ranges(lines), c.fParagraph) << c.fText;
        // The list still holds the paragraph's lines here, so the check below also needs the call
        // to replace them, not add to them.
        const int32_t flow = TQDXCalc::CalcFlowTxtPoints(text, nullptr, lines, width, 0, 0, 0,
                                                         TQDXFlowType::ftProcess, 1);
        EXPECT_EQ(flow != 0, c.fResultIsHeight != 0) << c.fText;
        EXPECT_EQ(Ranges(lines), c.fFlow) << c.fText;
    }
}

TEST(TextCalc, NeededHeightAndVerticalAlignment) {
    const TMetrics m = Use(Sans);
    const int32_t lh = 1000;
    TxtLines lines;
    // A box height of 0 sets no limit. Three lines with 150 above and below need 3 * 1000 + 2 *
    // 150 = 3300.
    EXPECT_EQ(TQDXCalc::CalcTxtPts(QStringLiteral("a\nb\nc"), nullptr, lines, 100000, 0, 0, 150,
                                   TQDXHorzAlign::haLeft, TQDXVertAlign::vaTop, 1),
              3 * lh + 2 * 150);

    TQDXCalc::CalcTxtPts(QStringLiteral("a"), nullptr, lines, 100000, 3 * lh, 0, 0,
                         TQDXHorzAlign::haLeft, TQDXVertAlign::vaCenter, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].bY, (3 * lh - (m.fAsc + m.fDes)) / 2);

    TQDXCalc::CalcTxtPts(QStringLiteral("a\nb"), nullptr, lines, 100000, 5 * lh, 0, 100,
                         TQDXHorzAlign::haLeft, TQDXVertAlign::vaBottom, 1);
    ASSERT_EQ(lines.size(), 2u);
    // bY is the top of a line's cell, not its baseline: with a cell of 1000 the last line starts
    // at 5000 - 100 - 1000 = 3900 and the first at 2900.
    EXPECT_EQ(lines[1].bY, 5 * lh - 100 - (m.fAsc + m.fDes));
    EXPECT_EQ(lines[0].bY, lines[1].bY - lh);

    // Too little height: the lines made stay at the top and the rest is dropped.
    TQDXCalc::CalcTxtPts(QStringLiteral("a\nb\nc"), nullptr, lines, 100000, 2 * lh, 0, 0,
                         TQDXHorzAlign::haLeft, TQDXVertAlign::vaBottom, 1);
    EXPECT_EQ(Ranges(lines), (std::vector<TLine>{{1, 2}, {3, 2}}));
    EXPECT_EQ(lines[0].bY, 0);
}

TEST(TextCalc, HorizontalAlignment) {
    Use(Sans);
    const int32_t w = TQDXCalc::CalcTxtSize(QStringLiteral("ab"));
    // The padding of 200 moves left and right aligned text but not centred text. For a width of
    // 900 the centre case gives 4550 and the right one 8900. A single justified line is placed as
    // a left aligned one.
    const std::pair<TQDXHorzAlign, int64_t> cases[] = {
        {TQDXHorzAlign::haLeft, 200},
        {TQDXHorzAlign::haJustify, 200},
        {TQDXHorzAlign::haCenter, (10000 - w) / 2},
        {TQDXHorzAlign::haRight, 10000 - w - 200},
    };
    for (const auto& [align, x] : cases) {
        TxtLines lines;
        TQDXCalc::CalcTxtPts(QStringLiteral("ab"), nullptr, lines, 10000, 0, 200, 0, align,
                             TQDXVertAlign::vaTop, 1);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].bX, x) << Ord(align);
    }
}

TEST(TextCalc, DecisionShapeCentresOneLineOnly) {
    Use(Sans);
    const int32_t lh = 1000;
    TxtLines lines;
    // With a height given, the result is that height, 8000, and not the 1000 the line needs.
    EXPECT_EQ(TQDXCalc::CalcFlowTxtPoints(QStringLiteral("a"), nullptr, lines, 20000, 8000, 0, 0,
                                          TQDXFlowType::ftDecision, 1),
              8000);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].bY, 8000 / 2 - lh / 2);
    EXPECT_EQ(lines[0].bX, (20000 - TQDXCalc::CalcTxtSize(QStringLiteral("a"))) / 2);

    // The decision is narrow at its top: the first line starts where the word fits.
    TQDXCalc::CalcFlowTxtPoints(QStringLiteral("a\nb"), nullptr, lines, 20000, 8000, 0, 0,
                                TQDXFlowType::ftDecision, 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].bY - lines[0].bY, lh);
    EXPECT_GT(lines[0].bY, 0);
    // Centring both lines as a block would put the second at exactly 4000, so this holds only if
    // the lines start higher than that.
    EXPECT_LT(lines[1].bY, 8000 / 2);

    // A rectangular shape spreads its spare height above and below.
    TQDXCalc::CalcFlowTxtPoints(QStringLiteral("a\nb"), nullptr, lines, 20000, 8000, 0, 0,
                                TQDXFlowType::ftProcess, 1);
    ASSERT_EQ(lines.size(), 2u);
    // Two lines leave 8000 - 2000 = 6000 spare, half of it above.
    EXPECT_EQ(lines[0].bY, 3000);
}

TEST(TextCalc, BitmapVariantMeasuresAtATenth) {
    test::UseGui();
    int32_t asc = 0, des = 0, und = 0;
    TQDXCalc::BitmapFontSettings(Sans, 200, false, false, asc, des, und);
    EXPECT_EQ(asc % 10, 0);
    // Unlike FontSettings, the height asked for is not the cell: 200 gives an ascent and descent
    // of about 230 together.
    EXPECT_NEAR(asc + des, 230, 20);
    TxtLines lines;
    // The padding of 30 moves the lines but is not counted in the result, which it is in
    // CalcTxtPts.
    EXPECT_EQ(TQDXCalc::CalcBitmapTxtPts(QStringLiteral("ab\ncd"), nullptr, lines, 100000, 0, 0, 30,
                                         TQDXHorzAlign::haLeft, TQDXVertAlign::vaTop),
              2 * 200);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].bY, 30);
    EXPECT_EQ(lines[1].bY, 230);

    // Right alignment ends at the padding; centring splits the spare height evenly.
    TQDXCalc::CalcBitmapTxtPts(QStringLiteral("ab"), nullptr, lines, 10000, 1000, 100, 0,
                               TQDXHorzAlign::haRight, TQDXVertAlign::vaCenter);
    ASSERT_EQ(lines.size(), 1u);
    // Centring goes by the line step of 200, not by ascent plus descent: (1000 - 200) / 2 = 400.
    EXPECT_EQ(lines[0].bY, 400);
    EXPECT_EQ(lines[0].bX % 10, 0);
    EXPECT_LT(lines[0].bX, 10000 - 100);
}

} // namespace
} // namespace qdx::vcl
