#include "json_record_visual.h"
#include "renderer_suite.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "svg_overlay.h"
#include "visual/component/factory.h"
#include "visual/renderers/nutri.h"

#include <QPainterPath>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;

constexpr int32_t kNutriDpi = 254; // 10 pixels a millimetre
constexpr QRgb kTitleGrey = 0xFFBDC8D1;
constexpr QRgb kValueGreen = 0xFF90EE90;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
const QRgb kGradeColours[5] = {0xFF00862D, 0xFF5BBF00, 0xFFFFC800, 0xFFFE7000, 0xFFFF0000};

// What a pass painted of the badge, in page pixels.
struct TNutriPaint {
    struct TShape {
        QRectF box;
        QRgb fill = 0; // 0: outline only
        QRgb pen = 0;
    };
    struct TText {
        QString text;
        QRgb color;
        QRectF ink;  // the glyphs' outline box
        double turn; // degrees, counter-clockwise on the page
    };
    std::vector<TShape> shapes;
    std::vector<TText> texts;

    // The cells: the shapes after the item box.
    std::vector<TShape> Cells() const { return {shapes.begin() + 1, shapes.end()}; }
    std::vector<TText> Letters() const { return {texts.begin() + 1, texts.end()}; }
};

TNutriPaint Painted(const std::vector<test::TPainted>& aLog) {
    TNutriPaint paint;
    for (const test::TPainted& p : aLog) {
        if (!p.fText.isEmpty()) {
            QPainterPath glyphs;
            glyphs.addText(p.fAt, p.fFont, p.fText);
            const double turn =
                -std::atan2(p.fTransform.m12(), p.fTransform.m11()) * 180 / std::numbers::pi;
            paint.texts.push_back({p.fText, p.fPen.color().rgba(),
                                   p.fTransform.map(glyphs).boundingRect(), std::round(turn)});
            continue;
        }
        const QRgb fill = p.fBrush.style() == Qt::NoBrush ? 0 : p.fBrush.color().rgba();
        const QRgb pen = p.fPen.style() == Qt::NoPen ? 0 : p.fPen.color().rgba();
        const QRectF box = p.fTransform.map(p.fPath).boundingRect();
        // The printer fills the box and then strokes it: one shape of the badge.
        if (!paint.shapes.empty() && fill == 0 && paint.shapes.back().box == box)
            paint.shapes.back().pen = pen;
        else
            paint.shapes.push_back({box, fill, pen});
    }
    return paint;
}

class NutriTest : public ::testing::Test {
protected:
    void SetUp() override { fNutri = MakeNutri(fLabel, 40000, 20000); }

    // Corner (10, 10) mm, pen 0.5 mm, white fill; otherwise the kind's defaults.
    static TQDXNutriScore* MakeNutri(TQDXBaseLabel& aLabel, int64_t aWidth, int64_t aHeight) {
        TQDXNutriScore* nutri =
            TQDXFactory::AddBaseNutriScore(&aLabel, 10000, 10000, aWidth, aHeight);
        nutri->SetColor(kBlack);
        nutri->SetPenWidth(0.5f);
        nutri->SetFilled(true);
        nutri->SetBackColor(kWhite);
        return nutri;
    }

    TNutriPaint Paint(TQDXDrawState aState) {
        return Painted(fPass.Record(*fNutri, aState, kNutriDpi));
    }

    test::TVisualLabel fLabel;
    TQDXNutriScore* fNutri = nullptr;
    test::TRenderPass fPass;
};

void ExpectBox(const QRectF& aBox, double x, double y, double w, double h, const char* aWhat) {
    EXPECT_NEAR(aBox.left(), x, 0.5) << aWhat;
    EXPECT_NEAR(aBox.top(), y, 0.5) << aWhat;
    EXPECT_NEAR(aBox.width(), w, 0.5) << aWhat;
    EXPECT_NEAR(aBox.height(), h, 0.5) << aWhat;
}

// The letters centred on their cells and upright.
void ExpectLettersOnCells(const TNutriPaint& aPaint, double aTurn) {
    const auto cells = aPaint.Cells();
    const auto letters = aPaint.Letters();
    ASSERT_EQ(cells.size(), letters.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_NEAR(letters[i].ink.center().x(), cells[i].box.center().x(), 4) << i;
        EXPECT_NEAR(letters[i].ink.center().y(), cells[i].box.center().y(), 6) << i;
        EXPECT_EQ(letters[i].turn, aTurn) << i;
    }
}

TEST_F(NutriTest, DefaultsShowTitleBandAndTouchingCellsWithAGrownLast) {
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        SCOPED_TRACE(Ord(state));
        const TNutriPaint paint = Paint(state);
        ASSERT_EQ(paint.shapes.size(), 6u);
        // The panel is 12 to 48 mm across and 12 to 28 mm down; its top third holds the title.
        ASSERT_EQ(paint.texts.size(), 6u);
        const auto& title = paint.texts[0];
        EXPECT_EQ(title.text, QStringLiteral("NUTRI-SCORE"));
        EXPECT_EQ(title.color, kTitleGrey);
        EXPECT_EQ(title.turn, 0);
        EXPECT_GE(title.ink.top(), 120);
        EXPECT_LE(title.ink.bottom(), 120 + 160 / 3.0);
        EXPECT_NEAR(title.ink.left(), 120, 5);
        // Below the band and the value gap, 34 mm for five cells of 6.8 mm without gaps,
        // centred across the 8.67 mm left: B to E first, then A grown by 1 mm.
        const auto cells = paint.Cells();
        const double top = 183.33 + (86.67 - 68) / 2;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(cells[i].fill, kGradeColours[i + 1]) << i;
            ExpectBox(cells[i].box, 130 + 68 * (i + 1), top, 68, 68, "cell");
        }
        EXPECT_EQ(cells[4].fill, kGradeColours[0]);
        ExpectBox(cells[4].box, 120, top - 10, 88, 88, "grown A");
        const auto letters = paint.Letters();
        EXPECT_EQ(letters[4].text, QStringLiteral("A"));
        EXPECT_EQ(letters[4].color, kValueGreen);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(letters[i].color, kWhite) << i;
        ExpectLettersOnCells(paint, 0);
    }
}

TEST_F(NutriTest, CurrentLetterIsDrawnLastOverItsNeighbours) {
    fNutri->SetValue(u'C');
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        const TNutriPaint paint = Paint(state);
        QStringList order;
        for (const auto& letter : paint.Letters())
            order << letter.text;
        EXPECT_EQ(order.join(QString()), QStringLiteral("ABDEC")) << Ord(state);
        const auto cells = paint.Cells();
        ASSERT_EQ(cells.size(), 5u);
        EXPECT_EQ(cells[4].fill, kGradeColours[2]);
        EXPECT_NEAR(cells[4].box.left(), 266 - 10, 0.5) << Ord(state);
        EXPECT_NEAR(cells[4].box.width(), 88, 0.5) << Ord(state);
        EXPECT_EQ(paint.Letters()[4].color, kValueGreen) << Ord(state);
    }
}

TEST_F(NutriTest, SecondStyleTurnsTheTitleUpTheLeftAndStacksUprightLetters) {
    fNutri->SetBaseWidth(20000);
    fNutri->SetBaseHeight(40000);
    fNutri->SetNutriType(TQDXNutriType::ntStyle2);
    fNutri->SetValue(u'E');
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        SCOPED_TRACE(Ord(state));
        const TNutriPaint paint = Paint(state);
        ASSERT_EQ(paint.texts.size(), 6u);
        // The panel is 12 to 28 mm across and 12 to 48 mm down; the title reads upward in its
        // left third.
        const auto& title = paint.texts[0];
        EXPECT_EQ(title.turn, 90);
        EXPECT_GE(title.ink.left(), 120);
        EXPECT_LE(title.ink.right(), 120 + 160 / 3.0);
        EXPECT_GT(title.ink.height(), 3 * title.ink.width());
        EXPECT_NEAR(title.ink.bottom(), 480, 5);
        // Cells top to bottom from A, centred across what is right of the band.
        const auto cells = paint.Cells();
        ASSERT_EQ(cells.size(), 5u);
        const double left = 183.33 + (86.67 - 68) / 2;
        for (int i = 0; i < 4; ++i)
            ExpectBox(cells[i].box, left, 130 + 68 * i, 68, 68, "cell");
        ExpectBox(cells[4].box, left - 10, 130 + 68 * 4 - 10, 88, 88, "grown E");
        ExpectLettersOnCells(paint, 0);
    }
}

TEST_F(NutriTest, TurnedBadgeTurnsItsLettersAndRunsItsRowUpward) {
    fNutri->SetBaseWidth(20000);
    fNutri->SetBaseHeight(40000);
    fNutri->SetAngle(TQDXAngle::ag90);
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        SCOPED_TRACE(Ord(state));
        const TNutriPaint paint = Paint(state);
        ASSERT_EQ(paint.texts.size(), 6u);
        EXPECT_EQ(paint.texts[0].turn, 90);
        const auto cells = paint.Cells();
        ASSERT_EQ(cells.size(), 5u);
        // B to E climb from just above A, which sits at the bottom.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(cells[i].box.top() - cells[i + 1].box.top(), 68, 0.5) << i;
        EXPECT_NEAR(cells[4].box.bottom(), cells[0].box.bottom() + 68 + 10, 0.5);
        ExpectLettersOnCells(paint, 90);
    }
}

TEST_F(NutriTest, ThinPanelGivesCellsItsThicknessSetInAsIfWithoutGaps) {
    // 60 × 14 mm: a panel of 56 × 10 mm, 6.67 mm below the band, 4.67 mm inside the value gaps;
    // the row is 54 mm long, so cells of 4.67 mm are set in by (54 - 5 × 4.67) / 2 = 15.33 mm.
    fNutri->SetBaseWidth(60000);
    fNutri->SetBaseHeight(14000);
    fNutri->SetValue(u'E');
    for (const float gap : {0.0f, 1.0f}) {
        fNutri->SetGap(gap);
        for (TQDXDrawState state : {dsPreview, dsPrint}) {
            const auto cells = Paint(state).Cells();
            ASSERT_EQ(cells.size(), 5u);
            for (int i = 0; i < 4; ++i)
                ExpectBox(cells[i].box, 130 + 153.33 + i * (46.67 + 10 * gap), 163.33, 46.67, 46.67,
                          "cell");
        }
    }
}

TEST_F(NutriTest, BlackAndWhiteColours) {
    fNutri->SetBlackWhite(true);
    fNutri->SetValue(u'B');
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        SCOPED_TRACE(Ord(state));
        const TNutriPaint paint = Paint(state);
        EXPECT_EQ(paint.texts[0].color, kBlack);
        const auto cells = paint.Cells();
        ASSERT_EQ(cells.size(), 5u);
        const auto letters = paint.Letters();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(cells[i].fill, 0u) << i;
            EXPECT_EQ(cells[i].pen, kBlack) << i;
            EXPECT_EQ(letters[i].color, kBlack) << i;
        }
        EXPECT_EQ(cells[4].fill, kBlack);
        EXPECT_EQ(letters[4].color, kWhite);
    }
    // The box is only outlined, in black, on screen and on paper alike.
    fNutri->SetColor(0xFF0000FF);
    const auto screenBox = Paint(dsPreview).shapes[0];
    EXPECT_EQ(screenBox.fill, 0u);
    EXPECT_EQ(screenBox.pen, kBlack);
    const auto printedBox = Paint(dsPrint).shapes[0];
    EXPECT_EQ(printedBox.fill, 0u);
    EXPECT_EQ(printedBox.pen, kBlack);
}

TEST_F(NutriTest, TransparentFillOnScreenOutlinesTheBoxInsideIt) {
    fNutri->SetBackColor(0x00FFFFFF);
    // The 5-pixel pen's outer edge on the box's edge.
    ExpectBox(Paint(dsPreview).shapes[0].box, 102.5, 102.5, 395, 195, "outline");
    EXPECT_EQ(Paint(dsPreview).shapes[0].fill, 0u);
    // Filled, the outline straddles the box.
    fNutri->SetBackColor(kWhite);
    ExpectBox(Paint(dsPreview).shapes[0].box, 100, 100, 400, 200, "filled");
    fNutri->SetBackColor(0x00FFFFFF);
    fNutri->SetPenWidth(0);
    EXPECT_EQ(Paint(dsPreview).shapes.size(), 5u) << "no box, the cells alone";
}

TEST_F(NutriTest, PrintShowsTheLetterThePreviewFillsFromEachRecord) {
    fNutri->SetValue(u'B');
    fNutri->SetData(TQDXFillType::ftNone, QStringLiteral("{Grade"), QString());
    // A preview copy of the item, filled from each record as the merge fills it.
    TQDXNutriScore* copy = MakeNutri(fLabel, 40000, 20000);
    copy->SetData(TQDXFillType::ftNone, QStringLiteral("{Grade"), QString());
    test::UseVisualRecords(fLabel, QStringLiteral(R"({"Grade": "d"}, {"Grade": "Dx"},
                                                     {"Grade": "e"}, {"Grade": ""},
                                                     {"Grade": "z"})"));
    // Upper-cased and read by its first letter; anything outside A to E reads as A.
    for (const char16_t grade : {u'D', u'D', u'E', u'A', u'A'}) {
        SCOPED_TRACE(QString(QChar(grade)).toStdString());
        copy->FillData(true);
        EXPECT_EQ(copy->Value(), grade);
        const TNutriPaint paint = Paint(dsPrint);
        const auto cells = paint.Cells();
        ASSERT_EQ(cells.size(), 5u);
        EXPECT_EQ(cells.back().fill, kGradeColours[grade - u'A']);
        EXPECT_NEAR(cells.back().box.width(), 88, 0.5);
        EXPECT_EQ(paint.Letters().back().text, QString(QChar(grade)));
        EXPECT_EQ(paint.Letters().back().color, kValueGreen);
        EXPECT_EQ(fNutri->Value(), u'B') << "printing leaves the item as it is";
        fLabel.Data()->Next();
    }
}

TEST_F(NutriTest, MillimetreAndInchLabelsDrawAndPrintAlike) {
    test::TVisualLabel inchLabel;
    inchLabel.SetUnits(TQDXUnits::unINCH);
    TQDXNutriScore* inchNutri = MakeNutri(inchLabel, 40000, 20000);
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        const QImage mm = fPass.Raster(*fNutri, state, 700, 300);
        // Margins of 2 mm, not 2 inches: cells lie inside the box.
        const QRgb aGreen = mm.pixel(int(16.5 * 300 / 25.4), int(24 * 300 / 25.4));
        EXPECT_EQ(aGreen, kGradeColours[0]) << Ord(state);
        EXPECT_EQ(fPass.Raster(*inchNutri, state, 700, 300), mm) << Ord(state);
    }
}

// The shapes alone, under a band without a title, on the badge's white paper, with letters in
// the cells' ink; where the texts land is the text-position test's.
TEST_F(NutriTest, DrawingCoversTheSvgShapes) {
    fNutri->SetTitle(QString());
    fNutri->SetCharColor(kBlack);
    fNutri->SetValueColor(kBlack);
    for (TQDXNutriType style : {TQDXNutriType::ntStyle1, TQDXNutriType::ntStyle2}) {
        fNutri->SetNutriType(style);
        for (TQDXAngle angle : {TQDXAngle::ag0, TQDXAngle::ag90}) {
            const bool upright = angle == TQDXAngle::ag0;
            fNutri->SetBaseWidth(upright == (style == TQDXNutriType::ntStyle1) ? 40000 : 20000);
            fNutri->SetBaseHeight(upright == (style == TQDXNutriType::ntStyle1) ? 20000 : 40000);
            fNutri->SetAngle(angle);
            const QImage svg = test::RenderItemSvg(*fNutri, 700, 300, false);
            ASSERT_FALSE(svg.isNull());
            const QImage drawn = fPass.Raster(*fNutri, dsPreview, 700, 300);
            EXPECT_EQ(test::Uncovered(svg, drawn, 1, true), 0) << Ord(style) << Ord(angle);
            EXPECT_EQ(test::Uncovered(drawn, svg, 1, true), 0) << Ord(style) << Ord(angle);
        }
    }
}

struct TNutriRenderer {
    using TClass = TQDXNutriScore;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        TQDXNutriScore* nutri = TQDXFactory::AddBaseNutriScore(&aLabel, 10000, 10000, 40000, 20000);
        nutri->SetValue(QLatin1Char('C'));
        // The title's size follows its band's thickness, not its length, so a title may run
        // past a box turned across its shape; the suite's bounds checks look at the rest.
        nutri->SetShowTitle(false);
        return nutri;
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(NutriScore, RendererSuite, TNutriRenderer);

} // namespace
} // namespace qdx::vcl
