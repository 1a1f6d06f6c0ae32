/*
 * Paints the editor surface's rulers and alignment guides through a recording painter and checks
 * the resulting shapes by pixel position, colour and text. A test binds the label, shows some
 * ruler sides, sets unit, zoom or options, and only then records, because a recording reflects the
 * settings at the moment it is made. Expected columns and rows mostly come from the surface's own
 * coordinate conversion, so these tests check what is drawn at a position more than the conversion
 * itself. The literal 18 that recurs in the expected boxes is the ruler thickness in pixels.
 */
#include "editor_paint_fixture.h"

#include "visual/component/factory.h"
#include "visual/editor/rulers.h"
#include "visual/editor/sel_colors.h"
#include "visual/renderers/rectangle.h"

#include <QFontMetricsF>
#include <cmath>
#include <optional>

namespace qdx::vcl::test {
namespace {

class EditorRulersTest : public EditorPaintTest {
protected:
    void BindWithRulers(TQDXShowRulers aSides = {TQDXShowRuler::rvLeft, TQDXShowRuler::rvTop}) {
        Bind(100, 50);
        fEditor.Rulers()->SetVisible(aSides);
    }
    // Each call paints again, so shapes taken before a change of settings do not show it.
    std::vector<TShape> Rulers() {
        return Record([&](QPainter& p) { Surface().PaintRulers(p); });
    }
    // The tick of the top ruler at column x: its length, if there is one.
    std::optional<qreal> TopTick(const std::vector<TShape>& aShapes, int x) {
        // Ticks of the top ruler stand on its inner edge, so a tick's box ends at exactly this row
        // and its height is the tick length.
        const int tw = View().tRuler;
        for (const TShape& shape : Stroked(aShapes, Qt::black))
            if (shape.fBox.width() == 0 && shape.fBox.left() == x && shape.fBox.bottom() == tw)
                return shape.fBox.height();
        return std::nullopt;
    }
    // The number centred on column x of the top ruler.
    QString TopNumber(const std::vector<TShape>& aShapes, int x) {
        // The text's start plus half its advance gives its centre, which may miss the column by
        // less than half a pixel. With no match the result is an empty string, which is how the
        // tick table writes "no number here".
        for (const TShape& text : Texts(aShapes)) {
            const qreal w = QFontMetricsF(text.fFont).horizontalAdvance(text.fText);
            if (text.fAt.y() < View().tRuler && std::abs(text.fAt.x() + w / 2 - x) < 0.5)
                return text.fText;
        }
        return {};
    }
};

struct TTickCase {
    const char* fName;
    TQDXUnits fUnit;
    TQDXZoom fZoom;
    // Expected distance between neighbouring ticks, and below it the distance between numbered
    // ones, both in the display unit.
    float fMinor;
    float fLabelStep;
    // Position in the display unit, tick length, number shown (empty for none).
    std::vector<std::tuple<float, qreal, QString>> fTicks;
    std::vector<float> fNoTick;
};

TEST_F(EditorRulersTest, TicksAndNumbersFollowUnitAndZoom) {
    const std::vector<TTickCase> cases{
        {"mm 100 %",
         TQDXUnits::unMM,
         TQDXZoom::zm100,
         2,
         10,
         {{2, 8, ""}, {4, 8, ""}, {6, 8, ""}, {8, 8, ""}, {10, 3, "10"}, {20, 3, "20"}},
         {1, 3, 5}},
        {"mm 500 %",
         TQDXUnits::unMM,
         TQDXZoom::zm500,
         0.5f,
         2,
         {{0.5f, 4, ""}, {1, 8, ""}, {1.5f, 4, ""}, {2, 3, "2"}, {4, 3, "4"}},
         {0.25f}},
        {"inch 100 %",
         TQDXUnits::unINCH,
         TQDXZoom::zm100,
         0.1f,
         0.5f,
         {{0.1f, 4, ""}, {0.2f, 4, ""}, {0.5f, 3, "0.5"}, {1, 3, "1"}, {1.5f, 3, "1.5"}},
         {0.05f}},
    };
    for (const TTickCase& c : cases) {
        SCOPED_TRACE(c.fName);
        BindWithRulers();
        fLabel.SetUnits(c.fUnit);
        fEditor.SetZoom(c.fZoom);
        const std::vector<TShape> shapes = Rulers();
        // Read after the recording above, so the steps are those the painted ticks were laid out
        // with.
        EXPECT_FLOAT_EQ(Surface().fIncS, c.fMinor);
        EXPECT_FLOAT_EQ(Surface().aPosT, c.fLabelStep);
        // Numbered ticks are expected to be the shortest. At 500 % in mm, 0.5 has length 4, 1 has
        // length 8, and 2 has length 3 with its number above.
        for (const auto& [at, length, number] : c.fTicks) {
            const int x = Surface().CoordDX(true, at);
            SCOPED_TRACE(at);
            EXPECT_EQ(TopTick(shapes, x), length);
            EXPECT_EQ(TopNumber(shapes, x), number);
        }
        for (float at : c.fNoTick)
            EXPECT_FALSE(TopTick(shapes, Surface().CoordDX(true, at))) << at;
    }
}

TEST_F(EditorRulersTest, MinorStepPointTwoPassesOverLabelStepHalf) {
    // At 125 % half a centimetre is 24 pixels, but the minor step 0.2 cannot be labelled by it.
    BindWithRulers();
    fLabel.SetUnits(TQDXUnits::unCM);
    fEditor.SetZoom(TQDXZoom::zm125);
    // Computes the steps directly, without painting. Half a unit is 2.5 minor steps of 0.2, so a
    // number there would have no tick, whereas 1 is exactly 5 steps.
    Surface().CheckTickPos(false);
    EXPECT_FLOAT_EQ(Surface().fIncS, 0.2f);
    EXPECT_FLOAT_EQ(Surface().pos02, 9);
    EXPECT_FLOAT_EQ(Surface().pos05, -1);
    EXPECT_FLOAT_EQ(Surface().aPosT, 1);
}

TEST_F(EditorRulersTest, TicksWithoutNumbersWhileNoLabelStepQualifies) {
    BindWithRulers();
    SetDrawScale(100000);
    fEditor.SetZoom(TQDXZoom::zm25);
    const std::vector<TShape> shapes = Rulers();
    // Zero means that no label step was found; the minor step is still set, so ticks appear
    // without text.
    EXPECT_EQ(Surface().aPosT, 0);
    EXPECT_FLOAT_EQ(Surface().fIncS, 1000);
    EXPECT_TRUE(Texts(shapes).empty());
    EXPECT_TRUE(TopTick(shapes, Surface().CoordDX(true, 0)).has_value());
}

TEST_F(EditorRulersTest, OnlyTheShownSidesGetABand) {
    BindWithRulers();
    const QColor band = fEditor.Rulers()->Color();
    const std::vector<TShape> bands = Filled(Rulers(), band);
    ASSERT_EQ(bands.size(), 2u);
    const int w = Surface().width(), h = Surface().height();
    // The index relies on paint order: left before top, and right before bottom further down.
    EXPECT_EQ(bands[0].fBox, QRectF(0, 0, 18, h));
    EXPECT_EQ(bands[1].fBox, QRectF(0, 0, w, 18));
    fEditor.Rulers()->SetVisible({});
    EXPECT_TRUE(Rulers().empty());
    fEditor.Rulers()->SetVisible({TQDXShowRuler::rvRight, TQDXShowRuler::rvBottom});
    const std::vector<TShape> far = Filled(Rulers(), band);
    ASSERT_EQ(far.size(), 2u);
    EXPECT_EQ(far[0].fBox, QRectF(w - 18, 0, 18, h));
    EXPECT_EQ(far[1].fBox, QRectF(0, h - 18, w, 18));
}

TEST_F(EditorRulersTest, TicksStopAtTheFarRulers) {
    Bind(500, 400);
    fEditor.Rulers()->SetVisible(
        {TQDXShowRuler::rvLeft, TQDXShowRuler::rvTop, TQDXShowRuler::rvBottom});
    const int w = Surface().width(), h = Surface().height();
    int left = 0, top = 0;
    qreal lastTop = 0;
    for (const TShape& tick : Stroked(Rulers(), Qt::black)) {
        // A left ruler tick is a flat line ending at the ruler's inner edge; a top ruler tick is
        // the same turned upright.
        if (tick.fBox.height() == 0 && tick.fBox.right() == 18) {
            ++left;
            EXPECT_LE(tick.fBox.top(), h - 18);
        }
        if (tick.fBox.width() == 0 && tick.fBox.bottom() == 18) {
            ++top;
            lastTop = std::max(lastTop, tick.fBox.left());
        }
    }
    // Without a right ruler the top one runs to the surface's edge.
    EXPECT_GT(lastTop, w - 18);
    // Every 2 mm of the visible sheet.
    EXPECT_GT(left, (h - 36 - 15) / 8 - 1);
    EXPECT_GT(top, (w - 36 - 15) / 8 - 1);
}

TEST_F(EditorRulersTest, SizeIsClampedToItsRange) {
    // Only the first pair is spelled out; it fixes the element type for the braces after it. The
    // range is 18 to 30: 40 drops to 30, 10 rises to 18, 24 stays.
    for (const auto& [given, stored] : {std::pair{40, 30}, {10, 18}, {24, 24}}) {
        fEditor.Rulers()->SetSize(given);
        EXPECT_EQ(fEditor.Rulers()->Size(), stored) << given;
    }
}

TEST_F(EditorRulersTest, ShowSizeMarksTheOneSelectedItem) {
    BindWithRulers();
    fEditor.Rulers()->SetShowSize(true);
    TQDXBaseItem* first = TQDXFactory::AddRectangle(&fLabel, 10, 5, 30, 20);
    TQDXBaseItem* second = TQDXFactory::AddRectangle(&fLabel, 50, 5, 10, 10);
    fLabel.AddToSelection(first, true);
    const QColor navy = fEditor.Rulers()->SizeColor();
    const std::vector<TShape> bands = Filled(Rulers(), navy);
    ASSERT_EQ(bands.size(), 2u);
    // Indexes 3 and 4 give the selection's vertical extent, 1 and 2 its horizontal one.
    const int y1 = Surface().CoordDY(true, fLabel.SizeSelection(3));
    const int y2 = Surface().CoordDY(true, fLabel.SizeSelection(4));
    const int x1 = Surface().CoordDX(true, fLabel.SizeSelection(1));
    const int x2 = Surface().CoordDX(true, fLabel.SizeSelection(2));
    EXPECT_NEAR(y1, Surface().CoordDY(true, 5), 1);
    // The mark is a strip two pixels thick along the ruler's inner edge, from 16 to 18.
    EXPECT_EQ(bands[0].fBox, QRectF(16, y1, 2, y2 - y1));
    EXPECT_EQ(bands[1].fBox, QRectF(x1, 16, x2 - x1, 2));
    fLabel.AddToSelection(second, true);
    // A second selected item removes both marks; they are not stretched over the pair.
    EXPECT_TRUE(Filled(Rulers(), navy).empty());
}

TEST_F(EditorRulersTest, GuidesAtTheirInitialPositions) {
    BindWithRulers();
    fEditor.Rulers()->SetShowAlign(true);
    const QColor align = fEditor.SelectionColors()->Align();
    const int x = Surface().CoordDX(true, 10);
    const int y = Surface().CoordDY(true, 10);
    // 10 mm from the sheet's edges.
    EXPECT_EQ(x - Surface().TranslateX(), 38);
    EXPECT_EQ(y - Surface().TranslateY(), 38);
    const std::vector<TShape> lines =
        Stroked(Record([&](QPainter& p) { Surface().DrawAlignLines(p); }), align);
    const int w = Surface().width(), h = Surface().height();
    ASSERT_EQ(lines.size(), 2u);
    // Guides begin where the rulers end and run to the far edge of the surface.
    EXPECT_EQ(lines[0].fBox, QRectF(x, 18, 0, h - 18));
    EXPECT_EQ(lines[1].fBox, QRectF(18, y, w - 18, 0));
    for (const TShape& line : lines) {
        // Qt measures dash lengths in pen widths, so with a width of 1 these are four pixels on
        // and four off.
        EXPECT_EQ(line.fPen.dashPattern(), (QList<qreal>{4, 4}));
        EXPECT_EQ(line.fPen.widthF(), 1);
        EXPECT_FALSE(line.fAntiAlias);
    }
    const std::vector<TShape> shapes = Rulers();
    const std::vector<TShape> marks = Filled(shapes, align);
    ASSERT_EQ(marks.size(), 2u);
    // Each mark is centred on its guide, four pixels to either side, and ends at 16, clear of the
    // strip that the size marks use.
    EXPECT_EQ(marks[0].fBox, QRectF(10, y - 4, 6, 8));
    EXPECT_EQ(marks[1].fBox, QRectF(x - 4, 10, 8, 6));
    int corner = 0;
    for (const TShape& text : Texts(shapes))
        if (text.fAt.x() < 18 && text.fAt.y() < 18 && text.fText == "10") ++corner;
    // One number for each guide, both in the square where the two rulers cross.
    EXPECT_EQ(corner, 2);
}

TEST_F(EditorRulersTest, GuideUnderARulerOrOffViewShowsNothing) {
    BindWithRulers();
    fEditor.Rulers()->SetShowAlign(true);
    // Left of the sheet by more than the margin: under the left ruler.
    fEditor.Rulers()->AlignLeft = -5000;
    // The fields count thousandths of a millimetre: -5000 is the -5 converted below, and this
    // value is 5000 mm, far past the view.
    fEditor.Rulers()->AlignTop = 5000000;
    const QColor align = fEditor.SelectionColors()->Align();
    // Confirms the setup: unless this column falls under the ruler, the empty results below would
    // not test that case.
    EXPECT_LT(Surface().CoordDX(true, -5), 18);
    EXPECT_TRUE(Stroked(Record([&](QPainter& p) { Surface().DrawAlignLines(p); }), align).empty());
    EXPECT_TRUE(Filled(Rulers(), align).empty());
}

} // namespace
} // namespace qdx::vcl::test
