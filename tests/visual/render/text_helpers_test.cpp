/*
 * Checks the free text functions: placing lines in a box, sizing text and drawing it into a
 * rectangle. The PrintTxtPoints tests share a fixture whose painter carries the font and reaches
 * the function through a TQDXDraw. The other tests build their own font or painter, or pass a font
 * name. Expected positions come from the box, the padding and a fixed line step; only widths are
 * taken from the font.
 */
#include "support/visual/gui.h"
#include "visual/render/draw.h"
#include "visual/render/text_helpers.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

class PrintTxtPointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGui();
        fPainter.begin(&fImage);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(40);
        fPainter.setFont(font);
        fDrw.aC = &fPainter;
    }
    int32_t Width(const QString& aText) {
        // Uses the painter's own font and device, so the expected widths are taken at the
        // resolution the painter has.
        return qRound(QFontMetricsF(fPainter.font(), fPainter.device()).horizontalAdvance(aText));
    }

    // Declared before the painter so that it is destroyed after it: a QPainter must end before its
    // device goes.
    QImage fImage{10, 10, QImage::Format_ARGB32};
    QPainter fPainter;
    TQDXDraw fDrw;
    TxtLines fLines;
};

TEST_F(PrintTxtPointsTest, TooLowABoxMakesNoLine) {
    // The box height, 40, comes before the width here, the reverse of CalcTxtPts. It is less than
    // the line step of 50, so not even one line fits.
    EXPECT_EQ(PrintTxtPoints(QStringLiteral("ab"), fDrw, fLines, 40, 1000, 50,
                             TQDXHorzAlign::haLeft, TQDXVertAlign::vaTop, false),
              0);
    EXPECT_TRUE(fLines.empty());
}

TEST_F(PrintTxtPointsTest, PlacesLinesByAlignment) {
    struct TCase {
        TQDXHorzAlign fH;
        TQDXVertAlign fV;
        bool fNoVAlign;
        int64_t fX, fY0, fY1;
    };
    const int32_t w = Width(QStringLiteral("ab"));
    // Two lines of 50 fill 100 of the 300, leaving 200 spare: centring starts at 100, bottom
    // alignment at 200. In the last row the flag overrides bottom alignment and the lines stay at
    // 0.
    const TCase cases[] = {
        {TQDXHorzAlign::haRight, TQDXVertAlign::vaTop, false, 1000 - w, 0, 50},
        {TQDXHorzAlign::haCenter, TQDXVertAlign::vaCenter, false, (1000 - w) / 2, 100, 150},
        {TQDXHorzAlign::haJustify, TQDXVertAlign::vaBottom, false, 0, 200, 250},
        {TQDXHorzAlign::haLeft, TQDXVertAlign::vaBottom, true, 0, 0, 50},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintTxtPoints(QStringLiteral("ab\ncd"), fDrw, fLines, 300, 1000, 50, c.fH, c.fV,
                                 c.fNoVAlign),
                  100);
        ASSERT_EQ(fLines.size(), 2u);
        EXPECT_EQ(fLines[0].bX, c.fX) << Ord(c.fH);
        EXPECT_EQ(fLines[0].bY, c.fY0) << Ord(c.fV);
        EXPECT_EQ(fLines[1].bY, c.fY1) << Ord(c.fV);
    }
}

TEST_F(PrintTxtPointsTest, StopsAtTheBoxAndAtATooWideFirstWord) {
    EXPECT_EQ(PrintTxtPoints(QStringLiteral("a\nb\nc"), fDrw, fLines, 120, 1000, 50,
                             TQDXHorzAlign::haLeft, TQDXVertAlign::vaBottom, false),
              100);
    EXPECT_EQ(fLines.size(), 2u);
    // A third line would need 150 of the 120 there are. Once text is dropped the lines stay at the
    // top; bottom alignment would have put them at 20 and 70.
    EXPECT_EQ(fLines[1].bY, 50);
    // The box is one unit too narrow for the second line's word, so the lines end after "a" and
    // the result is one step.
    EXPECT_EQ(PrintTxtPoints(QStringLiteral("a\nwide"), fDrw, fLines, 300, Width("wide") - 1, 50,
                             TQDXHorzAlign::haLeft, TQDXVertAlign::vaTop, false),
              50);
}

TEST(TextHelpers, CalcTxtPointsPlacesInBaseUnits) {
    test::UseGui();
    TQDXDraw drw;
    drw.SetDpix(254);
    drw.SetDpiy(254);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(20);
    TxtLines lines;
    // The result is in pixels, two steps of 25 without the padding, while the positions are in
    // base units: the second line is at (5 + 25) * 100 = 3000.
    EXPECT_EQ(CalcTxtPoints(QStringLiteral("ab\ncd"), drw, font, lines, 500, 0, 10, 5, 25,
                            TQDXHorzAlign::haLeft, TQDXVertAlign::vaTop),
              50);
    ASSERT_EQ(lines.size(), 2u);
    // 10 pixels a millimetre: base units are pixels × 100.
    EXPECT_EQ(lines[0].bX, 1000);
    EXPECT_EQ(lines[0].bY, 500);
    EXPECT_EQ(lines[1].bY, 3000);
    EXPECT_EQ(CalcTxtPoints(QStringLiteral("ab"), drw, font, lines, 500, 105, 0, 0, 25,
                            TQDXHorzAlign::haLeft, TQDXVertAlign::vaCenter),
              105);
    // Centred in pixels first: (105 - 25) / 2 = 40, then times 100. The result above is the box
    // height given, not the line's 25.
    EXPECT_EQ(lines[0].bY, 4000);
}

TEST(TextHelpers, FreeCalcTxtPtsMakesItsOwnFont) {
    test::UseGui();
    TxtLines lines;
    int32_t asc = 0, des = 0, und = 0;
    const int32_t h = CalcTxtPts(QStringLiteral("ab\ncd"), QStringLiteral("Liberation Sans"),
                                 nullptr, lines, 100000, 0, 0, 0, 1000, TQDXHorzAlign::haLeft,
                                 TQDXVertAlign::vaTop, false, false, asc, des, und);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_GT(asc, 800);
    // Without padding the second line's bY is one line step, so two lines take twice that.
    EXPECT_EQ(h, 2 * lines[1].bY);
    EXPECT_GE(lines[1].bY, asc + des);
}

TEST(TextHelpers, DrawTextRectGrowsOnlyWhenAsked) {
    test::UseGui();
    QImage image(200, 200, QImage::Format_ARGB32);
    QPainter painter(&image);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(20);
    painter.setFont(font);
    const QString tall = QStringLiteral("one two three four five six seven eight nine ten");
    const QRect box(0, 0, 60, 40);
    // The same text is drawn into the same box twice. Without growing the result stops at the box
    // height of 40; with it the wrapped text's full height comes back. The short text below shows
    // that the result can also be less than the box.
    EXPECT_EQ(
        DrawTextRect(painter, box, tall, TQDXHorzAlign::haLeft, TQDXVertAlign::vaTop, false, false),
        40);
    EXPECT_GT(
        DrawTextRect(painter, box, tall, TQDXHorzAlign::haLeft, TQDXVertAlign::vaTop, false, true),
        100);
    EXPECT_LT(DrawTextRect(painter, box, QStringLiteral("a"), TQDXHorzAlign::haLeft,
                           TQDXVertAlign::vaBottom, true, false),
              40);
    // One line's height, although the same text needs more than 100 when wrapped.
    EXPECT_EQ(DrawCenteredTextWithEllipsis(painter, tall, box),
              QFontMetrics(font, &image).height());
}

TEST(TextHelpers, SizeBaseTextAndSizeTextAgree) {
    test::UseGui();
    int32_t w1 = 0, a1 = 0, d1 = 0, w2 = 0, a2 = 0, d2 = 0;
    SizeBaseText(QStringLiteral("Label"), QStringLiteral("Liberation Sans"), true, false, 4321, w1,
                 a1, d1);
    SizeText(QStringLiteral("Label"), QStringLiteral("Liberation Sans"), true, false, 4321, w2, a2,
             d2);
    // SizeText gives a width in whole tens, so the two cannot be expected to agree to the unit; 15
    // allows for one such step and some rounding.
    EXPECT_NEAR(w1, w2, 15);
    EXPECT_NEAR(a1, a2, 15);
    EXPECT_EQ(w2 % 10, 0);
}

} // namespace
} // namespace qdx::vcl
