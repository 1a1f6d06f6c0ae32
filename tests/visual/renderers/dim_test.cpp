/*
 * Checks dimensions: where their lines, arcs, heads and texts are painted on screen, on paper and
 * in SVG. StyleDims gives each kind of stroke and the head fill a colour of its own, and Strokes,
 * Heads and Texts use those colours to sort the recorded operations of a pass into parts. The
 * style belongs to the label and not to the dimension, so a change through Style() reaches the
 * dimensions on that label; tests that need other settings side by side make a label for each
 * case. Changes to points, text or text position are followed by CalcValues before the result is
 * read, while colours and head settings are changed between passes without it.
 */
#include "renderer_suite.h"
#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/model/dim_style.h"
#include "support/visual/gui.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "svg_overlay.h"
#include "visual/component/factory.h"
#include "visual/renderers/dim.h"
#include "visual/renderers/renderer_table.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;
using enum TQDDimType;

constexpr int32_t kDimDpi = 300;
// The four colours are opaque and differ from each other, because the helpers compare the full
// ARGB value to decide what a painted shape is.
constexpr TAlphaColor kDimLine = 0xFF0000C0;
constexpr TAlphaColor kExtLine = 0xFF008000;
constexpr TAlphaColor kHead = 0xFFC00000;
constexpr TAlphaColor kHeadFill = 0xFF800080;

// There are 25400 base units to an inch, so 10000 of them (10 mm) are 118.1 pixels at 300 dpi. The
// fraction is kept, and tests round it or allow a tolerance.
double DimPx(int64_t aBase) {
    return double(aBase) * kDimDpi / 25400.0;
}

// The style every test starts from: a pinned font, heads filled in their own colours, and a
// colour for each kind of line so that a pass can be read back by colour.
void StyleDims(TQDXBaseLabel& aLabel) {
    TQDXDimStyle& style = *aLabel.GetActiveDimStyle();
    style.SetFontName(QStringLiteral("Liberation Sans"));
    style.SetFontHeight(3);
    style.SetDimColor(kDimLine);
    style.SetExtColor(kExtLine);
    style.SetHeadColor(kHead);
    style.SetFillColor(kHeadFill);
    // The filled arrow matters to the Heads helper, which finds heads by their fill colour; an
    // unfilled type would give it nothing to find.
    style.SetHeadType(TQDXTermType::ttFillArrow);
    style.SetHeadSize(3);
    style.SetDimPenWidth(0.3f);
    style.SetExtPenWidth(0.2f);
    style.SetExtSize(3);
}

class DimTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGui();
        StyleDims(fLabel);
    }

    TQDXDimStyle& Style() { return *fLabel.GetActiveDimStyle(); }

    // Shapes of a pass stroked in aColor without a fill (lines and arcs).
    std::vector<QRectF> Strokes(TQDXBaseItem& aItem, TQDXDrawState aState, TAlphaColor aColor) {
        // Paints the item anew and returns boxes in device pixels. Requiring an empty brush keeps
        // filled heads out, and the colour separates dimension lines from extension lines.
        std::vector<QRectF> out;
        for (const test::TPainted& p : fPass.Record(aItem, aState, kDimDpi))
            if (p.fText.isEmpty() && p.fBrush.style() == Qt::NoBrush &&
                p.fPen.style() != Qt::NoPen && p.fPen.color().rgba() == aColor)
                out.push_back(p.fTransform.map(p.fPath).boundingRect());
        return out;
    }
    // The filled heads of a pass.
    std::vector<QPolygonF> Heads(TQDXBaseItem& aItem, TQDXDrawState aState) {
        // Returns outlines and not boxes, in paint order, so that a caller can match the first
        // head to one end and the second to the other.
        std::vector<QPolygonF> out;
        for (const test::TPainted& p : fPass.Record(aItem, aState, kDimDpi))
            if (p.fText.isEmpty() && p.fBrush.style() != Qt::NoBrush &&
                p.fBrush.color().rgba() == kHeadFill)
                out.push_back(p.fTransform.map(p.fPath.toFillPolygon()));
        return out;
    }
    std::vector<test::TPainted> Texts(TQDXBaseItem& aItem, TQDXDrawState aState) {
        // Copies the entries, so the result stays usable after later passes.
        std::vector<test::TPainted> out;
        for (const test::TPainted& p : fPass.Record(aItem, aState, kDimDpi))
            if (!p.fText.isEmpty()) out.push_back(p);
        return out;
    }

    test::TVisualLabel fLabel;
    test::TRenderPass fPass;
};

// A new dimension read through the renderer table starts horizontal; its record sets the kind.
TEST_F(DimTest, ARecordSetsTheKindOfTheDimensionItMakes) {
    TQDXDim* made = TQDXFactory::AddBaseDimDiameter2(&fLabel, 25000, 25000, 10000, 1);
    QByteArray record;
    TBinaryWriter writer(record);
    made->WriteData(writer);
    // The table row has already settled the class, so ReadData gets the record without its first
    // four bytes.
    const QByteArray afterType = record.mid(4);
    TBinaryReader reader(afterType);
    const TRendererRow* row = RendererRow(TQDXItemType::itDim);
    ASSERT_NE(row, nullptr);
    // This one never reads the record. It shows the starting kind, so that the diameter kind found
    // further down must come from the data.
    auto* fresh = dynamic_cast<TQDXDim*>(row->create(&fLabel, false));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->DimType(), dmtHorz);
    auto* read = dynamic_cast<TQDXDim*>(row->create(&fLabel, false));
    ASSERT_NE(read, nullptr);
    read->ReadData(3100, reader, TQDXReadType::rdNormal);
    EXPECT_EQ(read->DimType(), dmtDiameter2);
    EXPECT_EQ(read->GetPoint(4).bX(), made->GetPoint(4).bX());
}

// Points 5, 7 and 6 on one line: no arc and no heads on either target, only the text, placed
// out from point 8 at its distance to point 7.
TEST_F(DimTest, CollinearAnglePointsShowOnlyTheText) {
    TQDXDim* dim =
        TQDXFactory::AddBaseDimAngle(&fLabel, 0, 0, 10000, 0, 0, 0, 0, 10000, 5000, 5000);
    ASSERT_NE(dim, nullptr);
    // Parallel legs leave points 5 to 7 where they are.
    dim->SetBase(3, 0, 5000);
    dim->SetBase(4, 10000, 5000);
    dim->SetBase(5, 0, 20000);
    dim->SetBase(7, 10000, 20000);
    dim->SetBase(6, 20000, 20000);
    dim->SetBase(8, 10000, 10000);
    dim->CalcValues(2);
    // Checked first because the count of one operation below is meant to be this text.
    ASSERT_FALSE(dim->ShownText().isEmpty());
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        const auto& painted = fPass.Record(*dim, state, kDimDpi);
        ASSERT_EQ(painted.size(), 1u) << Ord(state);
        EXPECT_FALSE(painted[0].fText.isEmpty()) << Ord(state);
    }
    // Straight below point 8, its baseline a little more than its distance to point 7 away,
    // on paper where the screen shows it.
    const QRect ink = test::InkBox(fPass.Raster(*dim, dsPrint, 600, kDimDpi));
    const QRect screen = test::InkBox(fPass.Raster(*dim, dsPreview, 600, kDimDpi));
    // Point 8 is at 10000, 10000 and point 7 lies 10000 units straight below it, so the text
    // starts at x = 10000 and is expected around y = 20000: its ink has to reach below that line
    // and begin above 24000.
    EXPECT_NEAR(ink.left(), DimPx(10000), 4);
    EXPECT_GT(ink.bottom(), DimPx(20000));
    EXPECT_LT(ink.top(), DimPx(24000));
    EXPECT_NEAR(ink.top(), screen.top(), 2);
    EXPECT_NEAR(ink.bottom(), screen.bottom(), 2);
    EXPECT_EQ(dim->TextAngle(), 0);
}

// The points are placed before the text is measured: one recalculation shows the new angle.
TEST_F(DimTest, OneRecalculationShowsTheCurrentAngle) {
    Style().SetFormat(QStringLiteral("0"));
    // The legs run from the origin along the x and the y axis, which makes 90 degrees.
    TQDXDim* dim =
        TQDXFactory::AddBaseDimAngle(&fLabel, 0, 0, 10000, 0, 0, 0, 0, 10000, 5000, 5000);
    dim->CalcValues(2);
    EXPECT_TRUE(dim->ShownText().startsWith(QStringLiteral("90")))
        << dim->ShownText().toStdString();
    // Moving the end of the second leg to 10000, 10000 halves the angle to 45. Point 8 then moves
    // to 9000, 3000, about 18 degrees from the first leg, so that it lies between the legs again.
    dim->SetBase(4, 10000, 10000);
    dim->SetBase(8, 9000, 3000);
    dim->CalcValues(2);
    EXPECT_TRUE(dim->ShownText().startsWith(QStringLiteral("45")))
        << dim->ShownText().toStdString();
    // The guard is down again: a second call recalculates.
    dim->SetBase(4, 10000, 5774);
    dim->CalcValues(2);
    EXPECT_TRUE(dim->ShownText().startsWith(QStringLiteral("30")))
        << dim->ShownText().toStdString();
}

// Crisp along the axes while edited, smooth in the preview; slanted ones always smooth.
TEST_F(DimTest, OnlyAxisDimensionsInTheEditorAreDrawnWithoutAntiAliasing) {
    // x2 and y2 are offsets from the first point at 5000, 5000. If one of them is 0 the dimension
    // runs along an axis.
    struct TCase {
        int64_t x2, y2;
        TQDXDrawState state;
        bool smooth;
    };
    const TCase cases[] = {
        {30000, 5000, dsLabel, true}, {30000, 5000, dsPreview, true}, {30000, 0, dsLabel, false},
        {30000, 0, dsPreview, true},  {0, 30000, dsLabel, false},     {0, 30000, dsPreview, true},
    };
    for (const TCase& c : cases) {
        test::TVisualLabel label;
        StyleDims(label);
        TQDXDim* dim =
            TQDXFactory::AddBaseDim(&label, 5000, 5000, 5000 + c.x2, 5000 + c.y2, 20000, 25000);
        dim->CalcValues(2);
        int strokes = 0;
        for (const test::TPainted& p : fPass.Record(*dim, c.state, kDimDpi))
            if (p.fText.isEmpty() && p.fBrush.style() == Qt::NoBrush) {
                ++strokes;
                EXPECT_EQ(p.fAntiAlias, c.smooth) << c.x2 << " " << c.y2 << " " << Ord(c.state);
            }
        // The dimension line and the two extension lines make three. Without this check the loop
        // would also pass if nothing had been stroked.
        EXPECT_GE(strokes, 3);
    }
}

TEST_F(DimTest, MiddleRemoveBreaksTheDimensionLineAtPoints9And10) {
    TQDXDim* dim = TQDXFactory::AddBaseDim(&fLabel, 5000, 20000, 45000, 20000, 25000, 30000);
    // The plain middle position comes first as the counterpart: the text sits on a line that stays
    // in one piece.
    Style().SetTextPos(TQDXTextPos::tpMiddle);
    dim->CalcValues(2);
    for (TQDXDrawState state : {dsPreview, dsPrint})
        EXPECT_EQ(Strokes(*dim, state, kDimLine).size(), 1u) << Ord(state);
    Style().SetTextPos(TQDXTextPos::tpMiddleRemove);
    dim->CalcValues(2);
    const int64_t y5 = dim->GetPoint(5).bY();
    // Points 5 and 6 are the ends of the dimension line, 9 and 10 the edges of the gap. These
    // assertions fix their order along the line, so the pixel checks below compare the right ends.
    ASSERT_EQ(dim->GetPoint(9).bY(), y5);
    const int64_t x9 = dim->GetPoint(9).bX(), x10 = dim->GetPoint(10).bX();
    ASSERT_LT(dim->GetPoint(5).bX(), x9);
    ASSERT_LT(x9, x10);
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        std::vector<QRectF> lines = Strokes(*dim, state, kDimLine);
        ASSERT_EQ(lines.size(), 2u) << Ord(state);
        // Sorted from left to right so that the checks do not depend on which half is painted
        // first.
        std::sort(lines.begin(), lines.end(),
                  [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
        EXPECT_NEAR(lines[0].left(), DimPx(dim->GetPoint(5).bX()), 1) << Ord(state);
        EXPECT_NEAR(lines[0].right(), DimPx(x9), 1) << Ord(state);
        EXPECT_NEAR(lines[1].left(), DimPx(x10), 1) << Ord(state);
        EXPECT_NEAR(lines[1].right(), DimPx(dim->GetPoint(6).bX()), 1) << Ord(state);
        // The gap concerns the dimension line alone; both extension lines are still there.
        EXPECT_EQ(Strokes(*dim, state, kExtLine).size(), 2u) << Ord(state);
    }
}

TEST_F(DimTest, AnEmptyTextLeavesTheLinesAndHeads) {
    TQDXDim* dim = TQDXFactory::AddBaseDim(&fLabel, 5000, 20000, 45000, 20000, 25000, 30000);
    Style().SetTextPos(TQDXTextPos::tpMiddleRemove);
    dim->SetTextMeasure(false);
    // With measuring off and no text of its own, the dimension has nothing to show. The assertion
    // on ShownText confirms this before the shapes are counted.
    dim->SetText(QString());
    dim->CalcValues(2);
    ASSERT_TRUE(dim->ShownText().isEmpty());
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        EXPECT_TRUE(Texts(*dim, state).empty()) << Ord(state);
        // The position asks for a gap, but without a text none is cut: one line, not two.
        EXPECT_EQ(Strokes(*dim, state, kDimLine).size(), 1u) << Ord(state);
        EXPECT_EQ(Strokes(*dim, state, kExtLine).size(), 2u) << Ord(state);
        EXPECT_EQ(Heads(*dim, state).size(), 2u) << Ord(state);
    }
}

TEST_F(DimTest, AnAngleTextIsNeverTurned) {
    TQDXDim* dim = TQDXFactory::AddBaseDimAngle(&fLabel, 0, 20000, 10000, 30000, 0, 20000, 0, 40000,
                                                3000, 35000);
    // The vertical text position is chosen because it is a setting that could turn the text.
    Style().SetTextPos(TQDXTextPos::tpVert);
    dim->CalcValues(2);
    EXPECT_EQ(dim->TextAngle(), 0);
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        const std::vector<test::TPainted> texts = Texts(*dim, state);
        ASSERT_EQ(texts.size(), 1u) << Ord(state);
        // In a QTransform m12 carries the sine of a rotation, so zero means that the text runs
        // level.
        EXPECT_EQ(texts[0].fTransform.m12(), 0) << Ord(state);
    }
}

TEST_F(DimTest, OnlyTheFirstDiameterFormHasTwoHeads) {
    // Pairs a factory call with the number of heads it should yield. The factory is stored as a
    // function because every case is built on a fresh label.
    struct TCase {
        std::function<TQDXDim*(TQDXBaseLabel*)> make;
        std::size_t heads;
    };
    const TCase cases[] = {
        {[](TQDXBaseLabel* l) { return TQDXFactory::AddBaseDimRadial1(l, 25000, 25000, 10000, 1); },
         1},
        {[](TQDXBaseLabel* l) { return TQDXFactory::AddBaseDimRadial2(l, 25000, 25000, 10000, 1); },
         1},
        {[](TQDXBaseLabel* l) {
             return TQDXFactory::AddBaseDimDiameter1(l, 25000, 25000, 10000, 1);
         },
         2},
        {[](TQDXBaseLabel* l) {
             return TQDXFactory::AddBaseDimDiameter2(l, 25000, 25000, 10000, 1);
         },
         1},
    };
    for (const TCase& c : cases) {
        test::TVisualLabel label;
        StyleDims(label);
        TQDXDim* dim = c.make(&label);
        dim->CalcValues(2);
        for (TQDXDrawState state : {dsPreview, dsPrint})
            EXPECT_EQ(Heads(*dim, state).size(), c.heads) << Ord(dim->DimType()) << Ord(state);
    }
}

// The wings of a head open by pi / ArrowOpen either side of its axis; 0 takes the usual 8.
TEST_F(DimTest, TheArrowOpeningSetsTheWings) {
    TQDXDim* dim = TQDXFactory::AddBaseDim(&fLabel, 5000, 20000, 45000, 20000, 25000, 30000);
    dim->CalcValues(2);
    // Paints again on every call and so picks up the opening set just before it. Without a head it
    // returns an empty box, which the width assertion catches before anything is divided by it.
    const auto firstHead = [&] {
        const std::vector<QPolygonF> heads = Heads(*dim, dsPreview);
        return heads.empty() ? QRectF() : heads[0].boundingRect();
    };
    Style().SetArrowOpen(8);
    const QRectF eight = firstHead();
    ASSERT_GT(eight.width(), 0);
    // The dimension is horizontal, so the box width is the length of the head and half its height
    // is the reach of one wing. Their ratio is the tangent of the half opening, about 0.414 for pi
    // / 8.
    EXPECT_NEAR(eight.height() / 2 / eight.width(), std::tan(std::numbers::pi / 8), 0.05);
    Style().SetArrowOpen(0);
    // The comparison applies only if the style keeps the 0. Used as a divisor it would give an
    // infinite angle and coordinates that are not numbers, which the isnan check looks for.
    if (Style().ArrowOpen() == 0) {
        const QRectF zero = firstHead();
        EXPECT_FALSE(std::isnan(zero.width()));
        EXPECT_NEAR(zero.width(), eight.width(), 0.01);
        EXPECT_NEAR(zero.height(), eight.height(), 0.01);
    }
}

// The head on each end of the arc lies along the tangent, its body toward the arc's inside and
// its tip outward, whichever way the arc turns.
TEST_F(DimTest, AngleHeadsPointAwayFromTheArcsInside) {
    // Both rounds span the same quarter from 10000, 10000 with the legs exchanged, so the arc's
    // two ends swap places.
    for (bool swapped : {false, true}) {
        test::TVisualLabel label;
        StyleDims(label);
        TQDXDim* dim = swapped
                           ? TQDXFactory::AddBaseDimAngle(&label, 10000, 10000, 10000, 40000, 10000,
                                                          10000, 40000, 10000, 25000, 25000)
                           : TQDXFactory::AddBaseDimAngle(&label, 10000, 10000, 40000, 10000, 10000,
                                                          10000, 10000, 40000, 25000, 25000);
        dim->CalcValues(2);
        for (TQDXDrawState state : {dsPreview, dsPrint}) {
            const std::vector<QPolygonF> heads = Heads(*dim, state);
            ASSERT_EQ(heads.size(), 2u) << swapped;
            for (std::size_t i = 0; i < 2; ++i) {
                // The first head belongs to point 5 and the second to point 6.
                const TQDXPto p = dim->GetPoint(int32_t(i) + 5);
                const QRectF box = heads[i].boundingRect();
                const QPointF tip(DimPx(p.bX()), DimPx(p.bY()));
                // On the x axis the body rises into the quarter (y grows); on the y axis it
                // runs right.
                if (p.bY() == 10000) {
                    // The tip may be off by 1.5 pixels, but the body must extend well past 10. A
                    // head of 3 mm is about 35 pixels long at 300 dpi, so one that pointed the
                    // wrong way would fail both checks.
                    EXPECT_GE(box.top(), tip.y() - 1.5) << swapped << Ord(state);
                    EXPECT_GT(box.bottom(), tip.y() + 10) << swapped << Ord(state);
                    // Lying along the tangent, the head is centred on its tip across the axis.
                    EXPECT_NEAR(box.center().x(), tip.x(), 1.5) << swapped << Ord(state);
                } else {
                    EXPECT_GE(box.left(), tip.x() - 1.5) << swapped << Ord(state);
                    EXPECT_GT(box.right(), tip.x() + 10) << swapped << Ord(state);
                    EXPECT_NEAR(box.center().y(), tip.y(), 1.5) << swapped << Ord(state);
                }
            }
        }
    }
}

// Screen, paper and the item's own SVG put the lines and the arc in the same place at 300 dpi
// within two pixels, at drawing scales 1 and 10, the arc through point 7 on all three. The heads
// come from the shared terminator drawing, whose printed outline lies half a pen inside the
// drawn one: screen and paper agree on them within four pixels. Screen and paper write the texts
// in the same box within two pixels, turned ones within three: the printer's em is whole pixels.
TEST_F(DimTest, ScreenPaperAndSvgAgree) {
    using TMake = std::function<TQDXDim*(TQDXBaseLabel*, int64_t)>;
    // Each factory multiplies its coordinates by k, which is the drawing scale. Raster gets the
    // same scale, and the picture should come out at the same size for 1 and 10.
    const std::pair<const char*, TMake> kinds[] = {
        {"horizontal",
         [](TQDXBaseLabel* l, int64_t k) {
             return TQDXFactory::AddBaseDim(l, 5000 * k, 20000 * k, 40000 * k, 20000 * k, 20000 * k,
                                            30000 * k);
         }},
        {"aligned",
         [](TQDXBaseLabel* l, int64_t k) {
             return TQDXFactory::AddBaseDim(l, 5000 * k, 10000 * k, 40000 * k, 30000 * k, 30000 * k,
                                            10000 * k);
         }},
        {"radius",
         [](TQDXBaseLabel* l, int64_t k) {
             return TQDXFactory::AddBaseDimRadial1(l, 20000 * k, 25000 * k, 12000 * k, -0.6f);
         }},
        {"outer radius",
         [](TQDXBaseLabel* l, int64_t k) {
             return TQDXFactory::AddBaseDimRadial2(l, 20000 * k, 25000 * k, 12000 * k, -0.6f);
         }},
        {"diameter",
         [](TQDXBaseLabel* l, int64_t k) {
             return TQDXFactory::AddBaseDimDiameter1(l, 20000 * k, 25000 * k, 12000 * k, -0.6f);
         }},
        {"outer diameter",
         [](TQDXBaseLabel* l, int64_t k) {
             return TQDXFactory::AddBaseDimDiameter2(l, 20000 * k, 25000 * k, 12000 * k, 2.5f);
         }},
        {"angle",
         [](TQDXBaseLabel* l, int64_t k) {
             return TQDXFactory::AddBaseDimAngle(l, 5000 * k, 40000 * k, 45000 * k, 40000 * k,
                                                 5000 * k, 40000 * k, 30000 * k, 10000 * k,
                                                 25000 * k, 30000 * k);
         }},
    };
    for (int32_t scale : {1, 10}) {
        for (const auto& [name, make] : kinds) {
            test::TVisualLabel label;
            label.SetDrawScale(scale);
            StyleDims(label);
            TQDXDimStyle& style = *label.GetActiveDimStyle();
            TQDXDim* dim = make(&label, scale);
            dim->CalcValues(2);
            const QString what = QStringLiteral("%1 at scale %2").arg(name).arg(scale);
            const auto raster = [&](TQDXDrawState aState) {
                return fPass.Raster(*dim, aState, 600, kDimDpi, scale);
            };
            // Lines and arcs alone.
            style.SetFontColor(0x00000000);
            style.SetHeadType(TQDXTermType::ttNone);
            const QImage drawn = raster(dsPreview), printed = raster(dsPrint);
            const QImage svg = test::RenderItemSvg(*dim, 600, kDimDpi, false);
            ASSERT_FALSE(svg.isNull()) << what.toStdString();
            // Uncovered looks in one direction, so every pair is tested both ways round. A line
            // missing from one image would otherwise go unnoticed when that image is the first
            // argument.
            for (const auto& [a, b] : {std::pair{&drawn, &printed}, std::pair{&printed, &drawn},
                                       std::pair{&drawn, &svg}, std::pair{&svg, &drawn}})
                EXPECT_EQ(test::Uncovered(*a, *b, 2), 0) << what.toStdString();
            if (dim->DimType() == dmtAngle) {
                const TQDXPto p7 = dim->GetPoint(7);
                // Points are in scaled base units while the images are not, so the pixel position
                // is divided by the scale.
                const int x7 = int(std::lround(DimPx(p7.bX()) / scale)),
                          y7 = int(std::lround(DimPx(p7.bY()) / scale));
                for (const QImage* image : {&drawn, &printed, &svg}) {
                    // Counts inked pixels in a square of 5 by 5 around point 7, which allows the
                    // arc to miss it by up to two pixels each way. Alpha 128 is the same limit
                    // that the ink box in barcode_images.h uses.
                    int inked = 0;
                    for (int dy = -2; dy <= 2; ++dy)
                        for (int dx = -2; dx <= 2; ++dx)
                            inked += qAlpha(image->pixel(x7 + dx, y7 + dy)) >= 128;
                    EXPECT_GT(inked, 0) << what.toStdString();
                }
            }
            // Heads: screen and paper.
            style.SetHeadType(TQDXTermType::ttFillArrow);
            const QImage drawnHeads = raster(dsPreview), printedHeads = raster(dsPrint);
            // Text is still transparent here, so the images hold just lines, arcs and heads.
            EXPECT_EQ(test::Uncovered(drawnHeads, printedHeads, 4), 0) << what.toStdString();
            EXPECT_EQ(test::Uncovered(printedHeads, drawnHeads, 4), 0) << what.toStdString();
            // Texts alone.
            if (dim->DimType() == dmtAngle) continue;
            // The reverse of the first step: now the text is opaque, and lines and extensions
            // become transparent, so that the ink box is the box of the text alone.
            style.SetFontColor(0xFF000000);
            style.SetHeadType(TQDXTermType::ttNone);
            style.SetDimColor(0x00000000);
            style.SetExtColor(0x00000000);
            const QRect screenText = test::InkBox(raster(dsPreview));
            const QRect paperText = test::InkBox(raster(dsPrint));
            ASSERT_FALSE(screenText.isEmpty()) << what.toStdString();
            const int reach = dim->TextAngle() == 0 ? 2 : 3;
            EXPECT_NEAR(screenText.left(), paperText.left(), reach) << what.toStdString();
            EXPECT_NEAR(screenText.top(), paperText.top(), reach) << what.toStdString();
            EXPECT_NEAR(screenText.right(), paperText.right(), reach) << what.toStdString();
            EXPECT_NEAR(screenText.bottom(), paperText.bottom(), reach) << what.toStdString();
        }
    }
}

// Bounds hold what a dimension paints: extension lines, arc, heads and text, turned or not, at
// drawing scales 1 and 10; the ink of a 300-dpi drawing stays within them widened by half the
// widest pen and a pixel.
TEST_F(DimTest, EveryKindDrawsWithinItsBounds) {
    using TMake = std::function<TQDXDim*(TQDXBaseLabel*, int64_t)>;
    // The factories scale their coordinates by k as the drawing scale grows, so a dimension keeps
    // its size on the raster. The set includes a steep dimension whose text is turned, since
    // turned text claims a differently shaped box.
    const std::pair<const char*, TMake> kinds[] = {
        {"horizontal",
         [](TQDXBaseLabel* l, int64_t k) {
             return TQDXFactory::AddBaseDim(l, 8000 * k, 20000 * k, 30000 * k, 22000 * k, 20000 * k,
                                            32000 * k);
         }},
        {"vertical, text turned",
         [](TQDXBaseLabel* l, int64_t k) {
             return TQDXFactory::AddBaseDim(l, 20000 * k, 10000 * k, 22000 * k, 30000 * k,
                                            32000 * k, 20000 * k);
         }},
        {"aligned",
         [](TQDXBaseLabel* l, int64_t k) {
             return TQDXFactory::AddBaseDim(l, 10000 * k, 10000 * k, 35000 * k, 30000 * k,
                                            30000 * k, 10000 * k);
         }},
        {"radius",
         [](TQDXBaseLabel* l, int64_t k) {
             return TQDXFactory::AddBaseDimRadial1(l, 25000 * k, 25000 * k, 8000 * k, -0.6f);
         }},
        {"outer radius",
         [](TQDXBaseLabel* l, int64_t k) {
             return TQDXFactory::AddBaseDimRadial2(l, 25000 * k, 25000 * k, 8000 * k, 2.0f);
         }},
        {"diameter",
         [](TQDXBaseLabel* l, int64_t k) {
             return TQDXFactory::AddBaseDimDiameter1(l, 25000 * k, 25000 * k, 8000 * k, -0.6f);
         }},
        {"outer diameter",
         [](TQDXBaseLabel* l, int64_t k) {
             return TQDXFactory::AddBaseDimDiameter2(l, 25000 * k, 25000 * k, 8000 * k, 2.5f);
         }},
        {"angle",
         [](TQDXBaseLabel* l, int64_t k) {
             return TQDXFactory::AddBaseDimAngle(l, 10000 * k, 35000 * k, 40000 * k, 35000 * k,
                                                 10000 * k, 35000 * k, 30000 * k, 12000 * k,
                                                 26000 * k, 26000 * k);
         }},
    };
    for (int32_t scale : {1, 10}) {
        for (const auto& [name, make] : kinds) {
            test::TVisualLabel label;
            label.SetDrawScale(scale);
            StyleDims(label);
            TQDXDim* dim = make(&label, scale);
            dim->CalcValues(2);
            const std::string what =
                QStringLiteral("%1 at scale %2").arg(name).arg(scale).toStdString();
            const QRect ink = test::InkBox(fPass.Raster(*dim, dsPreview, 600, kDimDpi, scale));
            // An empty picture has no extent to compare, so it must fail here and not slip through
            // the four limits below.
            ASSERT_FALSE(ink.isEmpty()) << what;
            const TQDXRect b = dim->BoundsRect();
            // Half the widest pen (0.3 mm) and the pixel the ink box rounds to.
            const double slack = DimPx(150) + 1;
            EXPECT_GE(ink.left(), DimPx(b.Left) / scale - slack) << what;
            EXPECT_GE(ink.top(), DimPx(b.Top) / scale - slack) << what;
            // QRect::right() names the last pixel inside the box, so one is added to get the outer
            // edge that the bounds describe. The same goes for bottom().
            EXPECT_LE(ink.right() + 1, DimPx(b.Right) / scale + slack) << what;
            EXPECT_LE(ink.bottom() + 1, DimPx(b.Bottom) / scale + slack) << what;
        }
    }
}

// Gives the shared suite a horizontal dimension 40 mm long. It is not passed through StyleDims, so
// it is drawn in the style the label brings along.
struct TDimRenderer {
    using TClass = TQDXDim;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        return TQDXFactory::AddBaseDim(&aLabel, 5000, 20000, 45000, 20000, 25000, 30000);
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Dimension, RendererSuite, TDimRenderer);

} // namespace
} // namespace qdx::vcl
