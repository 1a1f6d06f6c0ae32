/*
 * Checks how a text item is measured and drawn: the item is laid out, then either rastered to take
 * the box of its ink, or recorded so that the pens, brushes, texts and transforms of its painting
 * can be read. The fixture puts one text on a label at 20 mm, and its render pass carries the
 * editing state (focus, edited text, caret position) into the drawing. After a setter that changes
 * the width, CalcValues runs before the measured width is read. TTextRenderer at the end gives the
 * shared renderer suite a sample text and a way to empty it.
 */
#include "json_record_visual.h"
#include "renderer_suite.h"
#include "runtime/core/units.h"
#include "runtime/editing/act.h"
#include "support/visual/gui.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "visual/component/factory.h"
#include "visual/render/text_metrics.h"
#include "visual/renderers/text.h"

#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;

constexpr int32_t kTextDpi = 254; // 10 pixels a millimetre

// Reads what the renderer measured.
class TTextProbe : public TQDXText {
public:
    using TQDXText::TQDXText;
    int32_t BaseFontHeight() const { return fFontHeight; }
    int32_t MeasuredWidth() const { return fWidth; }
};

class TextRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGui();
        fText = new TTextProbe(&fLabel);
        // Both points start at the same spot, 20000 base units or 20 mm, which is pixel 200 at
        // kTextDpi; the caret test takes that 200 off again.
        fText->AssignPoints({TQDXPto::DefineBase(20000, 20000), TQDXPto::DefineBase(20000, 20000)});
        fText->SetFontName(QStringLiteral("Liberation Sans"));
        fText->SetFontHeight(5);
        fText->SetText(QStringLiteral("Hamburg"));
        fText->CalcValues(1);
    }
    // fCurAction is static, so an action left by the caret test would reach the tests run after
    // it.
    void TearDown() override { TAct::fCurAction = TQDXEdAction::eaNone; }

    QRect Ink(TQDXDrawState aState) {
        return test::InkBox(fPass.Raster(*fText, aState, 600, kTextDpi));
    }

    test::TVisualLabel fLabel;
    TTextProbe* fText = nullptr;
    test::TRenderPass fPass;
};

TEST_F(TextRendererTest, NewTextMeasuresAtTenMillimetresUnscaled) {
    // Made with new instead of the factory, so no layer value is applied and the probe shows the
    // item's own initial height: 10000 base units, 10 mm.
    auto* text = new TTextProbe(&fLabel);
    EXPECT_EQ(text->BaseFontHeight(), 10000);
    EXPECT_EQ(text->GetScale(), 1.0f);
    auto* made = TQDXFactory::AddBaseText(&fLabel, 1000, 2000);
    EXPECT_EQ(made->GetScale(), 1.0f);
    EXPECT_EQ(made->GetPoint(1).bX(), 1000);
}

TEST_F(TextRendererTest, HorizontalScaleHalvesWidthOnScreenAndPaper) {
    fText->CalcValues(1);
    const int32_t full = fText->MeasuredWidth();
    int32_t a = 0, d = 0, u = 0, lh = 0;
    double ratio = 0;
    // CalcTxtSize is given only the text, so the font has to be set up just before it; the height
    // 5000 is the fixture's 5 mm in base units.
    TQDXCalc::FontSettings(QStringLiteral("Liberation Sans"), 5000, false, false, a, d, u, lh,
                           ratio);
    EXPECT_EQ(full, TQDXCalc::CalcTxtSize(QStringLiteral("Hamburg")));
    const QRect printedFull = Ink(dsPrint);

    fText->SetScaleX(0.5f);
    fText->CalcValues(1);
    // A half goes to the even neighbour: a full width of 333 gives 166.5 and so 166.
    EXPECT_EQ(fText->MeasuredWidth(), RoundHalfEven(0.5 * full));
    const QRect printedHalf = Ink(dsPrint);
    EXPECT_NEAR(printedHalf.left(), printedFull.left(), 2);
    EXPECT_NEAR(printedHalf.width(), printedFull.width() / 2.0, 2);
    EXPECT_NEAR(Ink(dsPreview).width(), printedFull.width() / 2.0, 2);
}

TEST_F(TextRendererTest, DisplayWidthCutsOnlyTheLabelView) {
    const int whole = Ink(dsPreview).width();
    // More than 50 pixels must fall away, or the three alignments would keep nearly the same part.
    // With 180 pixels in all, 80 are cut: left keeps from 0, right from 80, centre from 40.
    ASSERT_GT(whole, 150);
    fText->SetDispWidth(10000); // 100 pixels
    struct Case {
        TQDXHorzAlign align;
        double keptFrom; // where the kept 100 pixels start, as a share of the cut-off part
    };
    for (const Case c : {Case{TQDXHorzAlign::haLeft, 0}, Case{TQDXHorzAlign::haRight, 1},
                         Case{TQDXHorzAlign::haCenter, 0.5}}) {
        fText->SetHorzAlign(c.align);
        const QRect full = Ink(dsPreview);
        EXPECT_NEAR(full.width(), whole, 1) << Ord(c.align);
        const QRect cut = Ink(dsLabel);
        EXPECT_LE(cut.width(), 100) << Ord(c.align);
        EXPECT_GE(cut.left(), full.left() + c.keptFrom * (whole - 100) - 2) << Ord(c.align);
        EXPECT_LE(cut.right(), full.left() + c.keptFrom * (whole - 100) + 101) << Ord(c.align);
        // In this loop whole names the draw state, not the pixel width; neither state may lose the
        // cut part.
        for (TQDXDrawState whole : {dsExport, dsPrint})
            EXPECT_GT(Ink(whole).width(), full.width() - 5) << Ord(c.align) << Ord(whole);
    }
}

TEST_F(TextRendererTest, CaretShowsOnlyWhileEditedWithFocus) {
    struct Case {
        TQDXEdAction action;
        bool selected, editable, focused;
        int32_t pos;
        bool caret;
    };
    using enum TQDXEdAction;
    // The first two rows meet every condition; each later row breaks just one of them: focus,
    // action, selection, editable.
    const Case cases[] = {
        {eaText, true, true, true, 3, true},     {eaEdText, true, true, true, 0, true},
        {eaEdText, true, true, false, 3, false}, {eaLine, true, true, true, 3, false},
        {eaEdText, false, true, true, 3, false}, {eaEdText, true, false, true, 3, false},
    };
    for (const Case& c : cases) {
        TAct::fCurAction = c.action;
        if (c.selected) {
            fLabel.AddToSelection(fText, false);
        } else {
            fLabel.ClearSelection(false);
        }
        fLabel.SetEditable(c.editable);
        fPass.fDrw.aFocused = c.focused;
        fPass.fDrw.aTxt = QStringLiteral("Hamburg");
        fPass.fDrw.aPos = c.pos;
        std::vector<QPainterPath> carets;
        // The caret is told from the letters by its opaque red pen, and its path is mapped to
        // device pixels to compare it with the ink.
        for (const test::TPainted& p : fPass.Record(*fText, dsLabel, kTextDpi))
            if (p.fPen.style() != Qt::NoPen && p.fPen.color().rgba() == 0xFFFF0000u)
                carets.push_back(p.fTransform.map(p.fPath));
        // An assert and not an expectation, since carets[0] is read below.
        ASSERT_EQ(carets.size(), c.caret ? 1u : 0u) << Ord(c.action) << c.pos;
        if (!c.caret) continue;
        EXPECT_EQ(fPass.fDrw.kP.fStrokeWidth, 1.0f);
        const QRectF line = carets[0].boundingRect();
        const QRect ink = test::InkBox(fPass.Raster(*fText, dsPreview, 600, kTextDpi));
        const double expected = c.pos == 0 ? 0 : fText->Caret().width();
        EXPECT_NEAR(line.left() - 200, expected, 1) << c.pos;
        EXPECT_NEAR(line.height(), fText->Caret().height(), 1);
        if (c.pos > 0) {
            EXPECT_LT(line.left(), ink.right());
        }
    }
}

TEST_F(TextRendererTest, QuarterTurnReadsBottomToTop) {
    fText->SetAngle(TQDXAngle::ag90);
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        bool found = false;
        for (const test::TPainted& p : fPass.Record(*fText, state, kTextDpi)) {
            if (p.fText.isEmpty()) continue;
            found = true;
            // Mapping two points and subtracting drops the shift and leaves the direction of the
            // line; device y grows downwards, so a negative y runs up the page.
            const QPointF along =
                p.fTransform.map(QPointF(10, 0)) - p.fTransform.map(QPointF(0, 0));
            EXPECT_NEAR(along.x(), 0, 1e-6) << Ord(state);
            EXPECT_LT(along.y(), 0) << Ord(state);
        }
        EXPECT_TRUE(found) << Ord(state);
    }
}

TEST_F(TextRendererTest, BoundTextMarksDataInLabelViewAndPrintsEachRecord) {
    fText->SetData(TQDXFillType::ftNone, QStringLiteral("{City"), QString());
    test::UseVisualRecords(fLabel, QStringLiteral(R"({"City": "Oslo"}, {"City": "Lima"})"));
    const auto greyMarks = [&](TQDXDrawState aState) {
        int n = 0;
        for (const test::TPainted& p : fPass.Record(*fText, aState, kTextDpi))
            n += p.fBrush.style() != Qt::NoBrush && p.fBrush.color().rgba() == 0xFF808080u;
        return n;
    };
    EXPECT_GT(greyMarks(dsLabel), 0);
    EXPECT_EQ(greyMarks(dsPreview), 0);
    EXPECT_EQ(greyMarks(dsExport), 0);

    const auto printed = [&] {
        QStringList texts;
        for (const test::TPainted& p : fPass.Record(*fText, dsPrint, kTextDpi))
            if (!p.fText.isEmpty()) texts << p.fText;
        return texts;
    };
    EXPECT_EQ(printed(), QStringList{"Oslo"});
    // Next moves the label's data to the second record; the same item then prints the other city
    // without being set again.
    fLabel.Data()->Next();
    EXPECT_EQ(printed(), QStringList{"Lima"});
}

struct TTextRenderer {
    using TClass = TQDXText;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        TQDXText* text = TQDXFactory::AddBaseText(&aLabel, 20000, 20000);
        text->SetFontName(QStringLiteral("Liberation Sans"));
        text->SetFontHeight(5);
        text->SetText(QStringLiteral("Hamburg"));
        text->CalcValues(1);
        return text;
    }
    static void Empty(TClass& aItem) { aItem.SetText(QString()); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Text, RendererSuite, TTextRenderer);

} // namespace
} // namespace qdx::vcl
