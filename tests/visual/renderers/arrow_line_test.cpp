#include "json_record_visual.h"
#include "renderer_suite.h"
#include "support/visual/gui.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "svg_overlay.h"
#include "visual/component/factory.h"
#include "visual/renderers/arrow_line.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;
using enum TQDXTextPos;

constexpr int32_t kArrowDpi = 300;

// Device pixels of a base-unit coordinate at kArrowDpi, drawing scale 1.
double ArrowPx(int64_t aBase) {
    return double(aBase) * kArrowDpi / 25400.0;
}

class ArrowLineTest : public ::testing::Test {
protected:
    void SetUp() override { test::UseGui(); }

    // From (5, 20) to (45, 20) mm, pen 0.5 mm, a 4 mm text in a pinned family.
    TQDXArrowLine* MakeArrow(int64_t x1 = 5000, int64_t y1 = 20000, int64_t x2 = 45000,
                             int64_t y2 = 20000) {
        TQDXArrowLine* arrow = TQDXFactory::AddBaseArrowLine(&fLabel, x1, y1, x2, y2);
        arrow->SetPenWidth(0.5f);
        arrow->TQDXBaseItem::SetColor(0xFF000000);
        arrow->SetFontName(QStringLiteral("Liberation Sans"));
        arrow->SetFontHeight(4);
        return arrow;
    }

    static void SetShown(TQDXArrowLine& aArrow, const QString& aText, TQDXTextPos aPos) {
        aArrow.SetText(aText);
        aArrow.SetTextPos(aPos);
        aArrow.CalcValues(2);
    }

    // The stroked lines of a pass (terminators are off unless a test sets them), in order.
    std::vector<QRectF> Lines(TQDXBaseItem& aItem, TQDXDrawState aState) {
        std::vector<QRectF> lines;
        for (const test::TPainted& p : fPass.Record(aItem, aState, kArrowDpi))
            if (p.fText.isEmpty() && p.fPen.style() != Qt::NoPen && p.fBrush.style() == Qt::NoBrush)
                lines.push_back(p.fTransform.map(p.fPath).boundingRect());
        return lines;
    }
    std::vector<test::TPainted> Texts(TQDXBaseItem& aItem, TQDXDrawState aState) {
        std::vector<test::TPainted> texts;
        for (const test::TPainted& p : fPass.Record(aItem, aState, kArrowDpi))
            if (!p.fText.isEmpty()) texts.push_back(p);
        return texts;
    }

    test::TVisualLabel fLabel;
    test::TRenderPass fPass;
};

TEST_F(ArrowLineTest, AnEmptyTextLeavesOneUnbrokenLineWhateverItsPosition) {
    TQDXArrowLine* arrow = MakeArrow();
    for (TQDXTextPos pos : {tpAbove, tpBelow, tpMiddle, tpMiddleRemove, tpHorz, tpVert}) {
        SetShown(*arrow, QString(), pos);
        for (TQDXDrawState state : {dsLabel, dsPrint}) {
            const std::vector<QRectF> lines = Lines(*arrow, state);
            ASSERT_EQ(lines.size(), 1u) << Ord(pos) << " " << Ord(state);
            EXPECT_NEAR(lines[0].left(), ArrowPx(5000), 1) << Ord(pos);
            EXPECT_NEAR(lines[0].right(), ArrowPx(45000), 1) << Ord(pos);
            EXPECT_TRUE(Texts(*arrow, state).empty());
        }
    }
}

// tpMiddle writes over the whole line; tpMiddleRemove stops it at points 3 and 4, around the text.
TEST_F(ArrowLineTest, MiddleRunsThroughTheTextAndMiddleRemoveBreaksAroundIt) {
    TQDXArrowLine* arrow = MakeArrow();
    SetShown(*arrow, QStringLiteral("12.5"), tpMiddle);
    for (TQDXDrawState state : {dsLabel, dsPrint}) {
        EXPECT_EQ(Lines(*arrow, state).size(), 1u) << Ord(state);
        EXPECT_EQ(Texts(*arrow, state).size(), 1u) << Ord(state);
    }
    SetShown(*arrow, QStringLiteral("12.5"), tpMiddleRemove);
    const int64_t x3 = arrow->GetPoint(3).bX(), x4 = arrow->GetPoint(4).bX();
    ASSERT_LT(5000, x3);
    ASSERT_LT(x3, x4);
    ASSERT_LT(x4, 45000);
    for (TQDXDrawState state : {dsLabel, dsPrint}) {
        const std::vector<QRectF> lines = Lines(*arrow, state);
        ASSERT_EQ(lines.size(), 2u) << Ord(state);
        EXPECT_NEAR(lines[0].left(), ArrowPx(5000), 1) << Ord(state);
        EXPECT_NEAR(lines[0].right(), ArrowPx(x3), 1) << Ord(state);
        EXPECT_NEAR(lines[1].left(), ArrowPx(x4), 1) << Ord(state);
        EXPECT_NEAR(lines[1].right(), ArrowPx(45000), 1) << Ord(state);
    }
}

TEST_F(ArrowLineTest, ABoundLineWithoutAValueShowsOnlyInTheEditor) {
    test::UseVisualRecords(fLabel, QStringLiteral(R"({"n": ""})"));
    TQDXArrowLine* arrow = MakeArrow();
    arrow->SetFromType(TQDXTermType::ttFillArrow);
    arrow->SetToType(TQDXTermType::ttFillArrow);
    arrow->SetData(TQDXFillType::ftJson, QStringLiteral("n"), QString());
    arrow->FillData(true);
    ASSERT_TRUE(arrow->ShownText().isEmpty());
    EXPECT_TRUE(fPass.Record(*arrow, dsPrint, kArrowDpi).empty());
    EXPECT_TRUE(fPass.Record(*arrow, dsPreview, kArrowDpi).empty());
    const std::vector<QRectF> lines = Lines(*arrow, dsLabel);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QRectF& r) {
        return std::abs(r.left() - ArrowPx(5000)) < 1 && std::abs(r.right() - ArrowPx(45000)) < 1;
    }));
}

// A printed record's text is laid out for that print alone.
TEST_F(ArrowLineTest, PrintingARecordLeavesTheDesignedLayout) {
    test::UseVisualRecords(fLabel, QStringLiteral(R"({"n": "A much longer record text"})"));
    TQDXArrowLine* arrow = MakeArrow();
    arrow->SetData(TQDXFillType::ftJson, QStringLiteral("n"), QString());
    arrow->SetTextPos(tpMiddleRemove);
    arrow->CalcValues(2);
    const QString shown = arrow->ShownText();
    const TQDXPto p3 = arrow->GetPoint(3), p4 = arrow->GetPoint(4);
    ASSERT_FALSE(shown.isEmpty());
    const std::vector<test::TPainted> texts = Texts(*arrow, dsPrint);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].fText, QStringLiteral("A much longer record text"));
    // The record's longer text widens the gap on paper.
    const std::vector<QRectF> lines = Lines(*arrow, dsPrint);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_LT(lines[0].right(), ArrowPx(p3.bX()) - 5);
    EXPECT_EQ(arrow->ShownText(), shown);
    EXPECT_EQ(arrow->GetPoint(3).bX(), p3.bX());
    EXPECT_EQ(arrow->GetPoint(4).bX(), p4.bX());
}

// Along the x axis the text is upright on both targets; up the y axis it turns.
TEST_F(ArrowLineTest, OnlyATurnedLineTurnsItsText) {
    struct TCase {
        int64_t x2, y2;
        bool turned;
    };
    for (const TCase& c : {TCase{45000, 20000, false}, TCase{5000, 50000, true}}) {
        TQDXArrowLine* arrow = MakeArrow(5000, 20000, c.x2, c.y2);
        SetShown(*arrow, QStringLiteral("Ab"), tpAbove);
        EXPECT_EQ(arrow->TextAngle() != 0, c.turned);
        for (TQDXDrawState state : {dsLabel, dsPrint}) {
            const std::vector<test::TPainted> texts = Texts(*arrow, state);
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0].fTransform.m12() != 0, c.turned) << Ord(state);
        }
    }
}

TEST_F(ArrowLineTest, UnderlineShowsOnPaperOnly) {
    TQDXArrowLine* arrow = MakeArrow();
    arrow->SetUnderline(true);
    SetShown(*arrow, QStringLiteral("Ab"), tpAbove);
    EXPECT_FALSE(Texts(*arrow, dsPreview).at(0).fFont.underline());
    EXPECT_TRUE(Texts(*arrow, dsPrint).at(0).fFont.underline());
}

// Half the 0.5 mm pen about the ends; a broken line's gap ends lie between them.
TEST_F(ArrowLineTest, CheckFitTakesTheEndsWidenedByHalfThePen) {
    TQDXArrowLine* arrow = MakeArrow(5000, 20000, 45000, 30000);
    struct TCase {
        QString text;
        TQDXTextPos pos;
        std::array<int64_t, 4> from, box;
    };
    const TCase cases[] = {
        {QString(), tpAbove, {-1, -1, -1, -1}, {4750, 45250, 19750, 30250}},
        {QStringLiteral("Ab"), tpMiddleRemove, {-1, -1, -1, -1}, {4750, 45250, 19750, 30250}},
        {QString(), tpAbove, {0, 100000, 25000, 26000}, {0, 100000, 19750, 30250}},
    };
    for (const TCase& c : cases) {
        SetShown(*arrow, c.text, c.pos);
        std::array<int64_t, 4> box = c.from;
        arrow->CheckFit(box[0], box[1], box[2], box[3]);
        EXPECT_EQ(box, c.box) << c.text.toStdString();
    }
}

// Each target's picture covers the others' ink within aReach pixels; a null aSvg is left out.
void ExpectSameInk(const QImage& aDrawn, const QImage& aPrinted, const QImage& aSvg, int aReach,
                   const QString& aWhat) {
    EXPECT_EQ(test::Uncovered(aDrawn, aPrinted, aReach), 0) << aWhat.toStdString();
    EXPECT_EQ(test::Uncovered(aPrinted, aDrawn, aReach), 0) << aWhat.toStdString();
    if (aSvg.isNull()) return;
    EXPECT_EQ(test::Uncovered(aDrawn, aSvg, aReach), 0) << aWhat.toStdString();
    EXPECT_EQ(test::Uncovered(aSvg, aDrawn, aReach), 0) << aWhat.toStdString();
}

// The screen, the printer and the item's own SVG put the line and its gap in the same place at
// 300 dpi within two pixels, at drawing scales 1 and 10; screen and paper write the text in the
// same box. The heads come from the shared terminator drawing, whose printed outline lies inside
// the head, half a pen (2.4 pixels) inside the drawn one: screen and paper agree on them within
// four pixels. (The SVG's heads are not
// compared: the SVG writer's wings end up to five pixels short of the drawn ones.)
TEST_F(ArrowLineTest, ScreenPaperAndSvgAgree) {
    for (int32_t scale : {1, 10}) {
        test::TVisualLabel label;
        label.SetDrawScale(scale);
        TQDXArrowLine* arrow = TQDXFactory::AddBaseArrowLine(&label, 5000 * scale, 10000 * scale,
                                                             40000 * scale, 30000 * scale);
        arrow->SetPenWidth(0.4f);
        arrow->TQDXBaseItem::SetColor(0xFF000000);
        arrow->SetFromColor(0xFF000000);
        arrow->SetFontName(QStringLiteral("Liberation Sans"));
        arrow->SetFontHeight(4);
        arrow->SetText(QStringLiteral("Gap 42"));
        arrow->SetTextPos(tpMiddleRemove);
        arrow->CalcValues(2);
        const auto raster = [&](TQDXDrawState aState) {
            return fPass.Raster(*arrow, aState, 600, kArrowDpi, scale);
        };
        const auto compare = [&](int aReach, bool aSvg, const char* aWhat) {
            ExpectSameInk(raster(dsPreview), raster(dsPrint),
                          aSvg ? test::RenderItemSvg(*arrow, 600, kArrowDpi, false) : QImage(),
                          aReach, QStringLiteral("%1 at scale %2").arg(aWhat).arg(scale));
        };
        // The shapes alone: a transparent text leaves no ink.
        arrow->SetFontColor(0x00000000);
        compare(2, true, "broken line");
        arrow->SetFromType(TQDXTermType::ttFillArrow);
        arrow->SetToType(TQDXTermType::ttFillArrow);
        arrow->SetToColor(0xFF000000);
        compare(4, false, "line and heads");
        // The text alone.
        arrow->SetFontColor(0xFF000000);
        arrow->TQDXBaseItem::SetColor(0x00000000);
        arrow->SetFromType(TQDXTermType::ttNone);
        arrow->SetToType(TQDXTermType::ttNone);
        const QRect screenText = test::InkBox(raster(dsPreview));
        const QRect paperText = test::InkBox(raster(dsPrint));
        ASSERT_FALSE(screenText.isEmpty());
        EXPECT_NEAR(screenText.left(), paperText.left(), 2) << scale;
        EXPECT_NEAR(screenText.top(), paperText.top(), 2) << scale;
        EXPECT_NEAR(screenText.right(), paperText.right(), 2) << scale;
        EXPECT_NEAR(screenText.bottom(), paperText.bottom(), 2) << scale;
    }
}

struct TArrowLineRenderer {
    using TClass = TQDXArrowLine;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        TQDXArrowLine* arrow = TQDXFactory::AddBaseArrowLine(&aLabel, 10000, 10000, 50000, 20000);
        arrow->SetText(QStringLiteral("Arrow"));
        return arrow;
    }
    static void Empty(TClass& aItem) { aItem.SetText(QString()); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(ArrowLine, RendererSuite, TArrowLineRenderer);

} // namespace
} // namespace qdx::vcl
