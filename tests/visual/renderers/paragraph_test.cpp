/*
 * Paints a paragraph item into recorded paint steps and checks its box, text, underlines and line
 * layout in pixels. The fixture builds the item on fLabel; a test changes its settings, calls
 * CalcValues where the line table has to follow, and has fPass record a preview or a print. When
 * bound text is printed, it comes from the label's current record and TxtPoints is left as it was.
 * At the end a sample paragraph is handed to the shared RendererSuite.
 */
#include "json_record_visual.h"
#include "renderer_suite.h"
#include "runtime/model/measure.h"
#include "support/visual/gui.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "visual/component/factory.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/shared/item_text.h"

#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;

constexpr int32_t kParaDpi = 254; // 10 pixels a millimetre

class ParagraphRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGui();
        // 10 to 50 mm across, 10 to 30 mm down: pixels 100 to 500 and 100 to 300.
        fPara = TQDXFactory::AddBaseParagraph(&fLabel, 10000, 10000, 40000, 20000);
        fPara->SetFontName(QStringLiteral("Liberation Sans"));
        fPara->SetFontHeight(4);
        fPara->SetPenWidth(0.5f);
        fPara->SetFilled(true);
        // PrintedBox finds the box by exactly this colour, so the two values must change together.
        fPara->SetBackColor(0xFF00FF00);
        fPara->CalcValues(1);
    }

    // Keeps the text steps in the order they were painted, so texts[0] is the first text drawn.
    std::vector<test::TPainted> Texts(TQDXDrawState aState) {
        std::vector<test::TPainted> texts;
        for (const test::TPainted& p : fPass.Record(*fPara, aState, kParaDpi))
            if (!p.fText.isEmpty()) texts.push_back(p);
        return texts;
    }
    // The printed box: the shape filled with the paragraph's colour.
    QRectF PrintedBox() {
        // Each call prints again, so the box reflects the settings and the record of that moment.
        // If no shape has that fill, the result is an empty rectangle at 0, which fails the
        // callers' check for a top of 100.
        for (const test::TPainted& p : fPass.Record(*fPara, dsPrint, kParaDpi))
            if (p.fBrush.style() != Qt::NoBrush && p.fBrush.color().rgba() == 0xFF00FF00u)
                return p.fTransform.map(p.fPath).boundingRect();
        return {};
    }

    test::TVisualLabel fLabel;
    // Points to the item made on fLabel; the fixture itself never deletes it.
    TQDXParagraph* fPara = nullptr;
    test::TRenderPass fPass;
};

TEST_F(ParagraphRendererTest, EmptyTextDrawsOnlyItsBox) {
    fPara->SetText(QString());
    const auto painted = fPass.Record(*fPara, dsPreview, kParaDpi);
    // One step fills the box and one strokes its outline; a third would mean that empty text still
    // painted something.
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[0].fBrush.color().rgba(), 0xFF00FF00u);
    EXPECT_EQ(painted[0].fPath.boundingRect(), QRectF(100, 100, 400, 200));
    EXPECT_NE(painted[1].fPen.style(), Qt::NoPen);
}

TEST_F(ParagraphRendererTest, BrokenLinesDrawWithoutBreaksUnderlinedToTheirText) {
    fPara->SetUnderline(true);
    fPara->SetText(QStringLiteral("North  \r\nSouth"));
    fPara->CalcValues(1);
    const auto painted = fPass.Record(*fPara, dsPreview, kParaDpi);
    QStringList texts;
    std::vector<double> underlines;
    for (const test::TPainted& p : painted) {
        // The frame has a pen too, but its 0.5 mm make 5 pixels here, so a width of 1 picks out
        // the underlines.
        if (!p.fText.isEmpty())
            texts << p.fText;
        else if (p.fPen.style() != Qt::NoPen && p.fPen.widthF() == 1)
            underlines.push_back(p.fTransform.map(p.fPath).boundingRect().width());
    }
    EXPECT_EQ(texts, (QStringList{"North  ", "South"}));
    // The expected widths need the font at its drawn size: 4 mm times the pixels per millimetre of
    // the pass and the paragraph's ratio. The two trailing spaces count in the first underline,
    // the line break does not.
    const TScreenFont font(QStringLiteral("Liberation Sans"), false, false,
                           4 * fPass.fDrw.MMyToPto() * fPara->GetRatio());
    ASSERT_EQ(underlines.size(), 2u);
    EXPECT_NEAR(underlines[0], font.Width(QStringLiteral("North  ")), 0.01);
    EXPECT_NEAR(underlines[1], font.Width(QStringLiteral("South")), 0.01);
}

TEST_F(ParagraphRendererTest, QuarterTurnWrapsInTheExchangedBoxFromBottomLeft) {
    fPara->SetText(QStringLiteral("one two three four five six seven"));
    fPara->CalcValues(1);
    // The line count before the turn. Turned, the text runs along the 20 mm side instead of the 40
    // mm one and has to wrap more often.
    const size_t flat = fPara->TxtPoints().size();
    fPara->SetAngle(TQDXAngle::ag90);
    fPara->CalcValues(1);
    EXPECT_GT(fPara->TxtPoints().size(), flat);
    const auto texts = Texts(dsPreview);
    ASSERT_FALSE(texts.empty());
    const QPointF start = texts[0].fTransform.map(QPointF(0, 0));
    EXPECT_NEAR(start.x(), 100, 1);
    EXPECT_NEAR(start.y(), 300, 1);
    // Ten units along the text's own x axis: a negative y means it runs upwards, since pixel rows
    // count down.
    const QPointF along = texts[0].fTransform.map(QPointF(10, 0)) - start;
    EXPECT_LT(along.y(), 0);
}

TEST_F(ParagraphRendererTest, BoundBoxGrowsToLabelBottomOrShrinksUnaligned) {
    fPara->SetData(TQDXFillType::ftNone, QStringLiteral("{Note"), QString());
    fPara->SetVertAlign(TQDXVertAlign::vaBottom);
    test::UseVisualRecords(fLabel, QStringLiteral(R"({"Note": "%1"}, {"Note": "Short"})")
                                       .arg(QStringLiteral("many words ").repeated(30)));
    const double labelBottom = fLabel.GetPrintFromBase(
        fLabel.Measure()->GetSize(TQDXMeasureType::mtLabelHeight, false), kParaDpi);
    // Growth past 300 can only be seen if the label leaves room below the box.
    ASSERT_GT(labelBottom, 300);

    fPara->SetIncHeight(true);
    QRectF box = PrintedBox();
    EXPECT_EQ(box.top(), 100);
    EXPECT_GT(box.bottom(), 300);
    EXPECT_LE(box.bottom(), labelBottom);
    EXPECT_EQ(fPara->TxtPoints().size(), 0u) << "the screen's line table stays the design's";

    // The short record becomes current before the switches change, so the next print has little
    // text to fit.
    fLabel.Data()->Next();
    fPara->SetIncHeight(false);
    fPara->SetDecHeight(true);
    box = PrintedBox();
    EXPECT_EQ(box.top(), 100);
    EXPECT_LT(box.bottom(), 200);
    const auto texts = Texts(dsPrint);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_LT(texts[0].fTransform.map(texts[0].fAt).y(), 200) << "not moved to the bottom";
}

TEST_F(ParagraphRendererTest, DefaultsForARecordAreSixMillimetresSingleSpaced) {
    // A height other than the default goes in first, so reading back 6000 (6 mm at 1000 units
    // each) shows that IniPara replaced it.
    fPara->SetFontHeight(9);
    fPara->SetScaleX(1.5f);
    fPara->IniPara();
    EXPECT_EQ(fPara->BaseFontHeight(), 6000);
    EXPECT_EQ(fPara->Interline(), 1.0f);
}

TEST_F(ParagraphRendererTest, AStoredPaddingBeyondTheBoxLaysOutNoText) {
    fPara->SetText(QStringLiteral("Keep dry"));
    TJsonObject document = fLabel.GetJson();
    // 1,241,514,240 base units: twice that leaves 32 bits.
    for (const char* member : {"PaddingX", "PaddingY"}) {
        SCOPED_TRACE(member);
        TJsonObject padded = document;
        // Both sides together take 2,483,028,480 units, above the signed 32-bit limit of
        // 2,147,483,647. Wrapped, the sum would be -1,811,938,816, and subtracting that from the
        // box would leave huge room for text instead of none.
        padded["Items"][0][member] = 1241514.24;
        test::TVisualLabel loaded;
        loaded.LoadFromJson(padded);
        auto* para = dynamic_cast<TQDXParagraph*>(loaded.GetItem(1));
        ASSERT_NE(para, nullptr);
        para->CalcValues(1);
        EXPECT_TRUE(para->TxtPoints().empty());
        // The recorded steps are not examined; these calls only take the oversized padding through
        // both drawing paths.
        fPass.Record(*para, dsPreview, kParaDpi);
        fPass.Record(*para, dsPrint, kParaDpi);
    }
}

// What RendererSuite needs to build a paragraph. Empty is an optional extra: the line's traits do
// without it.
struct TParagraphRenderer {
    using TClass = TQDXParagraph;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        TQDXParagraph* para = TQDXFactory::AddBaseParagraph(&aLabel, 10000, 10000, 40000, 20000);
        para->SetFontName(QStringLiteral("Liberation Sans"));
        para->SetFontHeight(4);
        para->SetPenWidth(0.5f);
        para->SetText(QStringLiteral("Keep dry and away from the sun"));
        para->CalcValues(1);
        return para;
    }
    static void Empty(TClass& aItem) { aItem.SetText(QString()); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Paragraph, RendererSuite, TParagraphRenderer);

} // namespace
} // namespace qdx::vcl
