/*
 * Checks the painting of items made from a chain of points: polylines, polygons and Bezier curves.
 * Points go in as flat x, y lists in base units, the pass in fPass paints an item for screen or
 * paper, and the tests read the recorded operations by index. That makes the paint order part of
 * what is tested: fill before outline, the chain before its ends, and the start terminator before
 * the end one. The structs at the end hand a sample of each class to the shared renderer suite.
 */
#include "renderer_suite.h"
#include "support/visual/render_pass.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/renderers/bezier.h"
#include "visual/renderers/polygon.h"
#include "visual/renderers/polyline.h"

#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;

// 254 dpi: 10 pixels a millimetre, so 1000 base units are 10 pixels.
constexpr int32_t kChainDpi = 254;

// A QPainterPath stores a cubic as one CurveToElement followed by two data elements, so counting
// the first kind gives one per segment and not three.
int CountCurves(const QPainterPath& aPath) {
    int curves = 0;
    for (int i = 0; i < aPath.elementCount(); ++i)
        curves += aPath.elementAt(i).type == QPainterPath::CurveToElement;
    return curves;
}

class ChainRenderersTest : public ::testing::Test {
protected:
    // Starts each curve open and with a visible 0.3 mm pen; tests that need a filled curve or a
    // zero pen change it afterwards.
    TQDXBezier* Curve(const std::vector<int64_t>& aPoints) {
        TQDXBezier* curve = TQDXFactory::AddBaseBezier(&fLabel, aPoints);
        curve->SetFilled(false);
        curve->SetPenWidth(0.3f);
        return curve;
    }

    TQDXLabelVCL fLabel;
    test::TRenderPass fPass;
};

TEST_F(ChainRenderersTest, OnePointDrawsNothing) {
    const std::vector<int64_t> one{1000, 1000};
    TQDXBaseItem* items[] = {TQDXFactory::AddBasePolyLine(&fLabel, one),
                             TQDXFactory::AddPolygon(&fLabel, {1, 1})};
    for (TQDXBaseItem* item : items) {
        EXPECT_TRUE(fPass.Record(*item, dsPreview, kChainDpi).empty()) << Ord(item->ItemType());
    }
    // Nor is a one-point polyline printed: its terminator has no neighbour to point from.
    static_cast<TQDXPolyLine*>(items[0])->SetToType(TQDXTermType::ttArrow);
    EXPECT_TRUE(fPass.Record(*items[0], dsPrint, kChainDpi).empty());
}

TEST_F(ChainRenderersTest, PenZeroOutlines) {
    TQDXPolygon* polygon = TQDXFactory::AddBasePolygon(&fLabel, {0, 0, 5000, 0, 5000, 5000});
    polygon->SetFilled(false);
    polygon->SetPenWidth(0);
    const auto& screen = fPass.Record(*polygon, dsPreview, kChainDpi);
    ASSERT_EQ(screen.size(), 1u);
    // On screen a zero pen still leaves a polygon a line one pixel wide, while paper gets nothing.
    // A curve with a zero pen, further down, is painted on neither.
    EXPECT_DOUBLE_EQ(screen[0].fPen.widthF(), 1.0);
    EXPECT_TRUE(fPass.Record(*polygon, dsPrint, kChainDpi).empty());

    TQDXBezier* curve = Curve({0, 0, 1000, 2000, 3000, 2000, 4000, 0});
    curve->SetPenWidth(0);
    EXPECT_TRUE(fPass.Record(*curve, dsPreview, kChainDpi).empty());
    EXPECT_TRUE(fPass.Record(*curve, dsPrint, kChainDpi).empty());
}

// A filled curve is closed: it has no ends, on screen or on paper.
TEST_F(ChainRenderersTest, FilledCurveHasNoTerminators) {
    TQDXBezier* curve = Curve({1000, 1000, 2000, 3000, 4000, 3000, 5000, 1000});
    curve->SetFilled(true);
    curve->SetFromType(TQDXTermType::ttSquare);
    curve->SetToType(TQDXTermType::ttFillSquare);

    const auto screen = fPass.Record(*curve, dsPreview, kChainDpi);
    ASSERT_EQ(screen.size(), 2u); // fill and outline
    // Closed by a straight line from the last point back to point 1.
    const QPainterPath& fill = screen[0].fPath;
    // Point 1 is at 1000, 1000 base units, which is pixel 10, 10.
    EXPECT_EQ(QPointF(fill.elementAt(fill.elementCount() - 1)), QPointF(10, 10));
    EXPECT_EQ(fill.elementAt(fill.elementCount() - 1).type, QPainterPath::LineToElement);

    const auto paper = fPass.Record(*curve, dsPrint, kChainDpi);
    ASSERT_EQ(paper.size(), 2u); // fill and outline
    // With the odd-even rule, areas that the outline encloses twice stay empty.
    EXPECT_EQ(paper[0].fPath.fillRule(), Qt::OddEvenFill);

    // Open, the square at point 1 and the filled square (fill and outline) at point 4.
    curve->SetFilled(false);
    EXPECT_EQ(fPass.Record(*curve, dsPreview, kChainDpi).size(), 4u);
    const auto ends = fPass.Record(*curve, dsPrint, kChainDpi);
    ASSERT_EQ(ends.size(), 4u);
    // The order is the curve at 0, the start square at 1, then fill and outline of the end square
    // at 2 and 3. Their centres are points 1 and 4 in pixels.
    EXPECT_EQ(ends[1].fPath.boundingRect().center(), QPointF(10, 10));
    EXPECT_EQ(ends[3].fPath.boundingRect().center(), QPointF(50, 10));
}

TEST_F(ChainRenderersTest, CubicSegmentsFromTheirPoints) {
    // The points are x, y pairs, curves is the number of segments expected, and lastEnd is the
    // pixel where the path must stop. The first point starts the chain and each further three make
    // a segment, so n points give (n - 1) / 3 rounded down: 4 give 1, 7 give 2, and 5 or 6 still
    // give 1.
    struct TCase {
        std::vector<int64_t> points;
        int curves;
        QPointF lastEnd;
    };
    const TCase cases[] = {
        {{1000, 1000, 2000, 3000, 3000, 3000, 4000, 1000}, 1, {40, 10}},
        {{1000, 1000, 2000, 3000, 3000, 3000, 4000, 1000, 5000, 3000, 6000, 3000, 7000, 1000},
         2,
         {70, 10}},
        // A tail short of a segment is left out, never drawn toward (0, 0).
        {{1000, 1000, 2000, 3000, 3000, 3000, 4000, 1000, 5000, 3000}, 1, {40, 10}},
        {{1000, 1000, 2000, 3000, 3000, 3000, 4000, 1000, 5000, 3000, 6000, 3000}, 1, {40, 10}},
    };
    for (const TCase& c : cases) {
        TQDXBezier* curve = Curve(c.points);
        curve->SetToType(TQDXTermType::ttCircle);
        for (TQDXDrawState state : {dsPreview, dsPrint}) {
            const auto painted = fPass.Record(*curve, state, kChainDpi);
            // One operation for the curve and one for the circle at its end.
            ASSERT_EQ(painted.size(), 2u) << c.points.size();
            const QPainterPath& path = painted[0].fPath;
            EXPECT_EQ(CountCurves(path), c.curves) << c.points.size();
            EXPECT_EQ(QPointF(path.elementAt(path.elementCount() - 1)), c.lastEnd);
            // No point lies above pixel 10, so a smaller top would mean that the path was pulled
            // toward a missing point at the origin.
            EXPECT_GE(path.boundingRect().top(), 10) << c.points.size();
            if (c.curves == 2) {
                // Element 0 is the start and 1 to 3 are the first cubic, so 3 is the point where
                // the segments meet and 4 is the first control point of the second.
                EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(40, 10));
                EXPECT_EQ(QPointF(path.elementAt(4)), QPointF(50, 30));
            }
            // The end terminator sits on the last point drawn.
            EXPECT_EQ(painted[1].fPath.boundingRect().center(), c.lastEnd);
        }
    }
}

TEST_F(ChainRenderersTest, SelectionPatternForPolylinesNotCurves) {
    const std::vector<int64_t> points{0, 0, 10000, 0, 10000, 10000, 0, 10000};
    TQDXPolyLine* polyline = TQDXFactory::AddBasePolyLine(&fLabel, points);
    TQDXPolygon* polygon = TQDXFactory::AddBasePolygon(&fLabel, points);
    polygon->SetFilled(false);
    TQDXBezier* curve = Curve(points);
    curve->SetLineType(TQDLineType::ii41);
    struct TCase {
        TQDXBaseItem* item;
        QList<qreal> pixels;
    };
    // A selected polyline or polygon is drawn in the 12 and 6 pixel selection pattern, whereas the
    // curve keeps its own line type, here 40 and 10 pixels.
    const TCase cases[] = {{polyline, {12, 6}}, {polygon, {12, 6}}, {curve, {40, 10}}};
    for (const TCase& c : cases) {
        c.item->SetPenWidth(0.1f);
        c.item->SetState(TQDXItemState::isSelected);
        const auto painted = fPass.Record(*c.item, dsEdit, kChainDpi);
        ASSERT_FALSE(painted.empty());
        const QPen& pen = painted.back().fPen;
        QList<qreal> pixels;
        // Qt gives dash lengths in multiples of the pen width, so they are multiplied back to
        // pixels before they are compared.
        for (qreal dash : pen.dashPattern())
            pixels.append(dash * pen.widthF());
        EXPECT_EQ(pixels, c.pixels) << Ord(c.item->ItemType());
    }
}

TEST_F(ChainRenderersTest, PolylineEndsAndPrintedJoins) {
    TQDXPolyLine* polyline =
        TQDXFactory::AddBasePolyLine(&fLabel, {1000, 1000, 5000, 1000, 5000, 5000});
    polyline->SetPenWidth(0.5f);
    polyline->SetLineType(TQDLineType::ii22);
    polyline->SetToType(TQDXTermType::ttArrow);
    polyline->SetFromColor(0xFF00FF00);
    polyline->SetFromType(TQDXTermType::ttFillCircle);
    const auto paper = fPass.Record(*polyline, dsPrint, kChainDpi);
    // The chain, the filled circle (fill, outline) and two arrow wings.
    ASSERT_EQ(paper.size(), 5u);
    // Mitred as on screen and in every file: up to four half widths, bevelled beyond.
    EXPECT_EQ(paper[0].fPen.joinStyle(), Qt::SvgMiterJoin);
    EXPECT_EQ(paper[0].fPen.miterLimit(), 4.0);
    // The 0.5 mm pen is 5 pixels wide, so 4 pen widths are 20 pixels or 2 mm for both dash and
    // gap.
    EXPECT_EQ(paper[0].fPen.dashPattern(), (QList<qreal>{4, 4}));
    EXPECT_EQ(paper[1].fBrush.color(), QColor(0, 255, 0));
    // Entries 1 and 2 belong to the circle at the start; the wings follow as 3 and 4. They are
    // solid although the chain is dashed.
    for (int i = 3; i < 5; ++i) {
        // The wings at point 3 point back up toward point 2.
        EXPECT_EQ(paper[i].fPen.style(), Qt::SolidLine);
        // The last stretch runs down to point 3 at pixel 50, 50, so wings that open backwards must
        // reach above 50.
        EXPECT_LT(paper[i].fPath.boundingRect().top(), 50);
    }
    EXPECT_EQ(fPass.fDrw.aP.style(), Qt::SolidLine);
}

// Renderer suite samples: a chain that turns back on itself, outlined 0.5 mm wide.
template <class TItem> TItem* StrokedChain(TItem* aItem) {
    // SetColor goes through the base class, so the template does not depend on TItem offering it
    // under that name.
    aItem->SetPenWidth(0.5f);
    static_cast<TQDXBaseItem*>(aItem)->SetColor(0xFF102030);
    return aItem;
}

struct TPolyLineRenderer {
    using TClass = TQDXPolyLine;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        return StrokedChain(
            TQDXFactory::AddBasePolyLine(&aLabel, {10000, 10000, 40000, 15000, 20000, 40000}));
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(PolyLine, RendererSuite, TPolyLineRenderer);

// The fill is green and the outline dark blue, so the two can be told apart in the painted result.
struct TPolygonRenderer {
    using TClass = TQDXPolygon;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        TQDXPolygon* polygon = StrokedChain(
            TQDXFactory::AddBasePolygon(&aLabel, {10000, 10000, 40000, 15000, 20000, 40000}));
        polygon->SetFilled(true);
        polygon->SetBackColor(0xFF00FF00);
        return polygon;
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Polygon, RendererSuite, TPolygonRenderer);

// Four points make exactly one cubic segment.
struct TBezierRenderer {
    using TClass = TQDXBezier;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        return StrokedChain(TQDXFactory::AddBaseBezier(
            &aLabel, {10000, 10000, 20000, 5000, 40000, 20000, 30000, 40000}));
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Bezier, RendererSuite, TBezierRenderer);

} // namespace
} // namespace qdx::vcl
