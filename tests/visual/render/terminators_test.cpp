/*
 * Checks the shapes drawn at line ends, and beside them the data marker and the font style flags.
 * A render pass runs a drawing lambda for a given draw state and returns either the recorded
 * strokes and fills or a raster image. DrawTermType takes its colours as arguments and its stroke
 * settings from kP, whereas PrintTermType takes pen and brush from aP and aB. Most terminator
 * tests therefore set up both targets with matching values and expect the same geometry from each.
 */
#include "support/visual/render_pass.h"
#include "visual/render/data_marker.h"
#include "visual/render/font_style.h"
#include "visual/render/terminators.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;
using enum TQDXTermType;

constexpr TAlphaColor kTermLine = 0xFF0000FF, kTermFill = 0xFF00FF00;

// The free end of each recorded stroke that starts at the terminator's point.
std::vector<QPointF> WingEnds(const std::vector<test::TPainted>& aPainted) {
    // The last path element is the free end only because a wing is a single line drawn outwards
    // from the point. Each path needs at least one element, as the index is the count less one.
    std::vector<QPointF> ends;
    for (const auto& p : aPainted)
        ends.push_back(p.fPath.elementAt(p.fPath.elementCount() - 1));
    return ends;
}

TEST(TerminatorsTest, ArrowWingsOnBothTargets) {
    test::TRenderPass pass;
    const auto screen = pass.Record(
        [](TQDXDraw& drw) {
            DrawTermType(drw, ttArrow, kTermLine, kTermFill, 5, 100, 100, 0, 100, 8, false);
        },
        dsPreview);
    const auto paper = pass.Record(
        [](TQDXDraw& drw) {
            drw.aP.setWidthF(2);
            PrintTermType(drw, ttArrow, QPointF(100, 100), QPointF(0, 100), 5, 8, false);
        },
        dsPrint);
    for (const auto* painted : {&screen, &paper}) {
        ASSERT_EQ(painted->size(), 2u);
        const auto ends = WingEnds(*painted);
        // 10 long at 22.5 degrees either side of the segment, pointing back.
        for (int i = 0; i < 2; ++i) {
            // A size of 5 gives wings of 10: 100 - 10 · cos 22.5° = 90.76 across, and 100 ± 10 ·
            // sin 22.5° = 96.17 and 103.83 down. The smaller and larger y are compared below
            // because the order of the two wings does not matter.
            EXPECT_NEAR(ends[i].x(), 90.76, 0.01);
            EXPECT_NEAR(QLineF(QPointF(100, 100), ends[i]).length(), 10, 1e-4);
        }
        EXPECT_NEAR(std::min(ends[0].y(), ends[1].y()), 96.17, 0.01);
        EXPECT_NEAR(std::max(ends[0].y(), ends[1].y()), 103.83, 0.01);
    }

    // With the direction flag the first "from" coordinate is the direction: pi points left.
    const auto angled = pass.Record(
        [](TQDXDraw& drw) {
            // An arrow heading left trails its wings to the right of its point, at 100 + 9.24 =
            // 109.24.
            DrawTermType(drw, ttArrow, kTermLine, kTermFill, 5, 100, 100, 3.14159265f, 0, 8, true);
        },
        dsPreview);
    for (const QPointF& end : WingEnds(angled))
        EXPECT_NEAR(end.x(), 109.24, 0.01);
}

TEST(TerminatorsTest, FilledCircleColoursAndPrintedAsOnScreen) {
    test::TRenderPass pass;
    const auto screen = pass.Record(
        [](TQDXDraw& drw) {
            drw.kP.fStrokeWidth = 2;
            DrawTermType(drw, ttFillCircle, kTermLine, kTermFill, 5, 50, 50, 0, 50, 8, false);
        },
        dsPreview);
    ASSERT_EQ(screen.size(), 2u);
    // The fill comes first and without a pen, then the outline without a brush, so the outline
    // lies on top and is not covered by the fill.
    EXPECT_EQ(screen[0].fBrush.color().rgba(), kTermFill);
    EXPECT_EQ(screen[0].fPen.style(), Qt::NoPen);
    EXPECT_EQ(screen[1].fPen.color().rgba(), kTermLine);
    EXPECT_EQ(screen[1].fBrush.style(), Qt::NoBrush);
    // The box is that of the path, radius 5 about (50, 50), and leaves the pen out; with the
    // 2-pixel pen the ink would run from 44 to 56.
    EXPECT_EQ(screen[1].fPath.boundingRect(), QRectF(45, 45, 10, 10));

    const auto paper = pass.Record(
        [](TQDXDraw& drw) {
            // Colours unlike the screen's show that the printed circle takes them from aP and aB.
            drw.aP = QPen(QColor(1, 2, 3), 2);
            drw.aB = QBrush(QColor(4, 5, 6));
            PrintTermType(drw, ttFillCircle, QPointF(50, 50), QPointF(0, 50), 5, 8, false);
        },
        dsPrint);
    ASSERT_EQ(paper.size(), 2u);
    EXPECT_EQ(paper[0].fBrush.color(), QColor(4, 5, 6));
    EXPECT_EQ(paper[1].fPen.color(), QColor(1, 2, 3));
    // The outline the screen strokes, the pen centred on it.
    EXPECT_EQ(paper[1].fPath.boundingRect(), QRectF(45, 45, 10, 10));
}

TEST(TerminatorsTest, ClosedShapesPrintTheInkTheScreenDraws) {
    // A 4-pixel pen at (50, 50), half size 10, on both targets.
    for (const TQDXTermType type :
         {ttSquare, ttFillSquare, ttRhombus, ttFillRhombus, ttCircle, ttFillArrow}) {
        test::TRenderPass pass;
        pass.Setup(dsPrint, 300);
        // Ink boxes include the pen, unlike path bounds: a circle of radius 10 under a 4-pixel pen
        // reaches from about 38 to 62. One pixel of difference is allowed on each side.
        const QRect printed = test::InkBox(pass.Raster(
            [type](TQDXDraw& drw) {
                // The printer pen as the print pass makes it: mitred joins.
                drw.aP.setColor(QColor(0, 0, 0));
                // The joins show in the box: at a right-angled corner pointing sideways, a mitre
                // of this pen reaches about 2.8 pixels past the path and a bevel about 1.4, which
                // is more than the tolerance.
                drw.aP.setWidthF(4);
                drw.aB = QBrush(QColor(0, 0, 0));
                PrintTermType(drw, type, QPointF(50, 50), QPointF(0, 50), 10, 8, false);
            },
            100));
        pass.Setup(dsPreview, 300);
        const QRect screen = test::InkBox(pass.Raster(
            [type](TQDXDraw& drw) {
                drw.kP.fStrokeWidth = 4;
                DrawTermType(drw, type, 0xFF000000, 0xFF000000, 10, 50, 50, 0, 50, 8, false);
            },
            100));
        // Two empty boxes would agree on every side, so the comparison means something only if
        // there is ink.
        EXPECT_FALSE(printed.isEmpty()) << Ord(type);
        EXPECT_NEAR(printed.left(), screen.left(), 1) << Ord(type);
        EXPECT_NEAR(printed.top(), screen.top(), 1) << Ord(type);
        EXPECT_NEAR(printed.right(), screen.right(), 1) << Ord(type);
        EXPECT_NEAR(printed.bottom(), screen.bottom(), 1) << Ord(type);
    }
}

TEST(TerminatorsTest, DashedLinesGetSolidTerminators) {
    test::TRenderPass pass;
    const auto screen = pass.Record(
        [](TQDXDraw& drw) {
            // The line's own dashes are set beforehand, as they are when a dashed line has just
            // been drawn; the terminator must not take them over.
            drw.kP.fIntervals = {4, 2};
            drw.kP.fStrokeWidth = 1;
            DrawTermType(drw, ttCross, kTermLine, kTermFill, 5, 50, 50, 0, 50, 8, false);
        },
        dsPreview);
    ASSERT_EQ(screen.size(), 2u);
    for (const auto& p : screen)
        EXPECT_EQ(p.fPen.style(), Qt::SolidLine);

    const auto paper = pass.Record(
        [](TQDXDraw& drw) {
            // Setting a pattern turns the pen's style into Qt::CustomDashLine, so the solid style
            // found below comes from PrintTermType.
            drw.aP.setDashPattern({4, 4});
            PrintTermType(drw, ttSquare, QPointF(50, 50), QPointF(0, 50), 5, 8, false);
        },
        dsPrint);
    // An unfilled shape is a single outline, where the filled circle above takes two steps.
    ASSERT_EQ(paper.size(), 1u);
    EXPECT_EQ(paper[0].fPen.style(), Qt::SolidLine);

    // ttNone, and a value past the enumeration, draw nothing.
    const auto none = pass.Record(
        [](TQDXDraw& drw) {
            DrawTermType(drw, ttNone, kTermLine, kTermFill, 5, 50, 50, 0, 50, 8, false);
            // The value is cast past the enumeration on purpose: an unknown type has to fall
            // through without a stroke.
            DrawTermType(drw, static_cast<TQDXTermType>(99), kTermLine, kTermFill, 5, 50, 50, 0, 50,
                         8, false);
        },
        dsPreview);
    EXPECT_TRUE(none.empty());
}

TEST(TerminatorsTest, DataMarkerBands) {
    test::TRenderPass pass;
    pass.Setup(dsEdit, 96);
    const QImage image = pass.Raster([](TQDXDraw& drw) { DrawData(drw, 10, 10); }, 20);
    const QRgb grey = 0xFF808080, green = 0xFF90EE90;
    for (int y = 4; y < 16; ++y) {
        // The marker covers pixels 6 to 13 both ways, centred on (10, 10). Its colour changes with
        // the row only: rows 6, 7, 12 and 13 are grey and rows 8 to 11 green across the full
        // width, so it is three bands and not a frame. The loops start and end two pixels outside
        // it to catch any spill, and exact equality leaves no room for blended edges.
        const QRgb want = (y < 6 || y >= 14) ? 0 : (y < 8 || y >= 12) ? grey : green;
        for (int x = 4; x < 16; ++x) {
            const QRgb expected = (x < 6 || x >= 14) ? 0 : want;
            EXPECT_EQ(image.pixel(x, y), expected) << x << ',' << y;
        }
    }
}

// The first flag sets the weight and the second the slant, each without touching the other.
TEST(TerminatorsTest, FontStyleFromFlags) {
    EXPECT_EQ(GetFontStyle(false, false), (TFontStyle{QFont::Normal, QFont::StyleNormal}));
    EXPECT_EQ(GetFontStyle(true, false), (TFontStyle{QFont::Bold, QFont::StyleNormal}));
    EXPECT_EQ(GetFontStyle(false, true), (TFontStyle{QFont::Normal, QFont::StyleItalic}));
    EXPECT_EQ(GetFontStyle(true, true), (TFontStyle{QFont::Bold, QFont::StyleItalic}));
}

} // namespace
} // namespace qdx::vcl
