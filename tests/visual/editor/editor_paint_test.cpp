/*
 * Checks the editor's paint pass shape by shape: margin and sheet, the previews drawn while the
 * pointer moves, selection handles, reference lines, the typed value box and the snap marker. Most
 * tests set TAct's static state or the surface's own fields, record a pass and pick shapes out by
 * pen or brush colour. Expected places come from the surface's own conversions, from millimetres
 * at 96 dpi, or from plain pixel numbers. The last two tests paint real images instead, one
 * through the widget and one at a device pixel ratio of 2.
 */
#include "editor_paint_fixture.h"

#include "runtime/model/dim_style.h"
#include "visual/editor/sel_colors.h"
#include "visual/render/draw.h"

#include <QFontMetricsF>
#include <QImage>

namespace qdx::vcl::test {
namespace {

// A label whose grips a test lays down directly.
class TGripLabel : public TQDXLabelVCL {
public:
    void SetGrips(std::vector<TQDSelectionValue> aGrips) { fSelPoint = std::move(aGrips); }
    // Coordinates are thousandths of a millimetre. The count grows to cover aIndex and the slots
    // below it and never shrinks, so lines are set from index 0 up: 0 and then 1 gives a count of
    // 2.
    void SetRefLine(int aIndex, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        fRefLines[aIndex].SetBase1(x1, y1);
        fRefLines[aIndex].SetBase2(x2, y2);
        fNumRefLines = std::max(fNumRefLines, aIndex + 1);
    }
};

// The points of a path, in order, without its closing segment.
std::vector<QPointF> Vertices(const QPainterPath& aPath) {
    // Elements are copied unfiltered: a cubic gives its two control points and its end, and a
    // closing line gives the start point once more at the end.
    std::vector<QPointF> points;
    for (int i = 0; i < aPath.elementCount(); ++i)
        points.emplace_back(aPath.elementAt(i));
    return points;
}

class EditorPassTest : public EditorPaintTest {
protected:
    void SetUp() override {
        EditorPaintTest::SetUp();
        Bind(100, 50);
    }
    QColor DrawColor() { return fEditor.SelectionColors()->Draw(); }
    // aFrom becomes PO, where the drag began, and aTo becomes LP, the pointer. The preview is
    // known only by its pen colour, so the result holds whatever the pass strokes in the Draw
    // colour. The draw type stays set until TearDown, and a later pass in the same test shows the
    // preview again.
    std::vector<TShape> OutlineOf(TQDXDrawType aType, QPoint aFrom, QPoint aTo) {
        TAct::fDrawType = aType;
        Surface().PO = aFrom;
        Surface().LP = aTo;
        return Stroked(Pass(), DrawColor());
    }
};

// Built on the base fixture, since EditorPassTest binds a sheet in its SetUp.
TEST_F(EditorPaintTest, WithoutALabelOnlyTheMarginShows) {
    const std::vector<TShape> shapes = Pass();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].fBox, QRectF(Surface().rect()));
    EXPECT_EQ(shapes[0].fBrush.color(), fEditor.MarginColor());
}

TEST_F(EditorPassTest, SheetLiesWhereTheViewPutsIt) {
    const std::vector<TShape> sheet = Filled(Pass(), fEditor.BackColor());
    ASSERT_FALSE(sheet.empty());
    // 100 × 50 mm at 96 dpi, unrounded.
    const QRectF box = sheet.back().fBox;
    EXPECT_EQ(box.topLeft(), QPointF(Surface().TranslateX(), Surface().TranslateY()));
    // 100 mm comes to 377.95 pixels and 50 mm to 188.98, so the narrow tolerance fails a sheet
    // rounded to 378 by 189.
    EXPECT_NEAR(box.width(), 100 * 96 / 25.4, 1e-3);
    EXPECT_NEAR(box.height(), 50 * 96 / 25.4, 1e-3);
}

TEST_F(EditorPassTest, SelectionRectangleIsDashedOnlyWhenDraggedBackwards) {
    const QPoint from(300, 200);
    struct TCase {
        QPoint fTo;
        int fCount;
        bool fDashed;
    };
    // From (300, 200), one axis running backwards is enough for dashes: (400, 100) goes right but
    // up. (100, 200) stays on the starting row, so the band has no height and nothing is drawn.
    for (const TCase& c : {TCase{{400, 260}, 1, false}, TCase{{200, 100}, 1, true},
                           TCase{{400, 100}, 1, true}, TCase{{100, 200}, 0, false}}) {
        SCOPED_TRACE(c.fTo.x());
        const std::vector<TShape> outline = OutlineOf(TQDXDrawType::dtSelRect, from, c.fTo);
        ASSERT_EQ(static_cast<int>(outline.size()), c.fCount);
        if (c.fCount == 0) continue;
        EXPECT_EQ(outline[0].fBox, QRectF(QPointF(from), QPointF(c.fTo)).normalized());
        EXPECT_FALSE(outline[0].fAntiAlias);
        if (c.fDashed) {
            // ii0505: half a millimetre on and off at 96 dpi, from the band's start.
            const qreal w05 = Surface().Drw().w05;
            EXPECT_NEAR(w05, 96 / 25.4 / 2, 1e-4);
            // A pen counts its dash pattern in pen widths, so w05, about 1.89 pixels, gives half a
            // millimetre only on a pen one pixel wide.
            EXPECT_EQ(outline[0].fPen.dashPattern(), (QList<qreal>{w05, w05}));
            EXPECT_EQ(outline[0].fPen.dashOffset(), 0);
        } else {
            EXPECT_EQ(outline[0].fPen.style(), Qt::SolidLine);
        }
    }
}

TEST_F(EditorPassTest, CircleNeedsThePointerOffTheCentresRowAndColumn) {
    const QPoint centre(300, 200);
    EXPECT_TRUE(OutlineOf(TQDXDrawType::dtCircle, centre, {350, 200}).empty());
    EXPECT_TRUE(OutlineOf(TQDXDrawType::dtCircle, centre, {300, 260}).empty());
    // The pointer is 30 across and 40 down from the centre, so the radius is 50 and the box runs
    // from 250 to 350 and from 150 to 250.
    const std::vector<TShape> circle = OutlineOf(TQDXDrawType::dtCircle, centre, {330, 240});
    ASSERT_EQ(circle.size(), 1u);
    EXPECT_EQ(circle[0].fBox, QRectF(250, 150, 100, 100));
    EXPECT_TRUE(circle[0].fAntiAlias);
}

TEST_F(EditorPassTest, PolylineShowsItsPickedSegmentsAndTheRubberSegment) {
    TAct::fCurAction = TQDXEdAction::eaPolyline;
    // Picked points are kept in thousandths of a millimetre, while PO and LP are surface pixels.
    TAct::fPoints = {{10000, 10000, true}, {30000, 10000, true}, {30000, 30000, true}};
    // The last picked point in pixels: the rubber segment has to start where the picked path ends.
    const QPoint last(Surface().ScreenMMX(30000), Surface().ScreenMMY(30000));
    const std::vector<TShape> outline = OutlineOf(TQDXDrawType::dtLine, last, {500, 300});
    ASSERT_EQ(outline.size(), 2u);
    const std::vector<QPointF> picked = Vertices(outline[0].fPath);
    ASSERT_EQ(picked.size(), 3u);
    EXPECT_EQ(picked[0], QPointF(Surface().ScreenMMX(10000), Surface().ScreenMMY(10000)));
    EXPECT_EQ(picked[2], QPointF(last));
    EXPECT_EQ(Vertices(outline[1].fPath), (std::vector<QPointF>{last, {500, 300}}));
    // One picked point: only the rubber segment.
    TAct::fPoints.resize(1);
    EXPECT_EQ(OutlineOf(TQDXDrawType::dtLine, last, {500, 300}).size(), 1u);
}

TEST_F(EditorPassTest, FlowchartPreviewsFollowTheBox) {
    const QPoint po(100, 100), lp(180, 140);
    // dX = 80, dY = 40.
    struct TCase {
        TQDXDrawType fType;
        std::vector<QPointF> fVertices;
    };
    // Vertices are compared in path order, so the starting corner and the direction count too:
    // dtStart begins at the top left, (110, 100), and dtEnd at the bottom right, (170, 140). The
    // lists for dtDocument, dtStart and dtEnd include the return to their first point; the others
    // leave it out, and the loop below cuts it from what was drawn.
    const std::vector<TCase> cases{
        {TQDXDrawType::dtData, {{110, 100}, {180, 100}, {170, 140}, {100, 140}}},
        {TQDXDrawType::dtHexagon,
         {{120, 100}, {160, 100}, {180, 120}, {160, 140}, {120, 140}, {100, 120}}},
        {TQDXDrawType::dtStep,
         {{100, 100}, {170, 100}, {180, 120}, {170, 140}, {100, 140}, {110, 120}}},
        {TQDXDrawType::dtDiamond, {{140, 100}, {180, 120}, {140, 140}, {100, 120}}},
        // Move, cubic (two controls and an end), then lines.
        {TQDXDrawType::dtDocument,
         {{100, 140}, {120, 150}, {160, 130}, {180, 140}, {180, 100}, {100, 100}, {100, 140}}},
        {TQDXDrawType::dtStart,
         {{110, 100},
          {170, 100},
          {180, 120},
          {170, 140},
          {110, 140},
          {100, 130},
          {100, 110},
          {110, 100}}},
        {TQDXDrawType::dtEnd,
         {{170, 140},
          {100, 140},
          {110, 120},
          {100, 100},
          {170, 100},
          {180, 110},
          {180, 130},
          {170, 140}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fType));
        const std::vector<TShape> outline = OutlineOf(c.fType, po, lp);
        ASSERT_EQ(outline.size(), 1u);
        std::vector<QPointF> drawn = Vertices(outline[0].fPath);
        // A polygon comes back closed.
        if (drawn.size() > c.fVertices.size()) drawn.resize(c.fVertices.size());
        EXPECT_EQ(drawn, c.fVertices);
        // With the pointer on the starting row dY is 0, and a box without height gets no preview.
        EXPECT_TRUE(OutlineOf(c.fType, po, {180, 100}).empty());
    }
    EXPECT_TRUE(Surface().GetPath(TQDXDrawType::dtRect).isEmpty());
    const std::vector<TShape> terminator = OutlineOf(TQDXDrawType::dtTerminator, po, lp);
    ASSERT_EQ(terminator.size(), 1u);
    EXPECT_EQ(terminator[0].fBox, QRectF(100, 100, 80, 40));
    // Dragged from lp back to po, the ellipse must still land in the same box as a forward drag.
    const std::vector<TShape> ellipse = OutlineOf(TQDXDrawType::dtFlowEllipse, lp, po);
    ASSERT_EQ(ellipse.size(), 1u);
    EXPECT_EQ(ellipse[0].fBox, QRectF(100, 100, 80, 40));
}

TEST_F(EditorPassTest, DimensionPreviewIsOffsetByTheExtensionLength) {
    ASSERT_NE(fLabel.GetActiveDimStyle(), nullptr);
    // The 19 pixels expected below rest on this length, so a style with another one stops the test
    // here.
    ASSERT_FLOAT_EQ(fLabel.GetActiveDimStyle()->GetExtSize(), 5);
    TAct::fCurState = TQDXEdState::edPickThird;
    TAct::fPoints = {{10000, 10000, true}, {40000, 10000, true}};
    const int y = Surface().ScreenMMY(10000);
    const int x1 = Surface().ScreenMMX(10000), x2 = Surface().ScreenMMX(40000);
    // 5 mm is 19 pixels: a length, whatever the view's margin and scrolling.
    for (const int side : {1, -1}) {
        // The pointer only chooses the side. It is 60 pixels away from the picked points and 40 to
        // the right of the first, yet the line lies 19 pixels off (5 × 96 / 25.4 = 18.9) and runs
        // from one picked point to the other.
        const std::vector<TShape> outline =
            OutlineOf(TQDXDrawType::dtDim, {x1, y}, {x1 + 40, y + side * 60});
        ASSERT_EQ(outline.size(), 1u);
        EXPECT_EQ(outline[0].fBox, QRectF(x1, y + side * 19, x2 - x1, 0)) << side;
    }
}

TEST_F(EditorPassTest, LinkSquareFollowsThePointerAtWidthTwo) {
    TAct::fCurState = TQDXEdState::edPickSecond;
    Surface().fLink.draw = true;
    const std::vector<TShape> outline = OutlineOf(TQDXDrawType::dtLink, {100, 100}, {200, 150});
    ASSERT_EQ(outline.size(), 2u);
    // The square reaches from 5 pixels before the pointer to 6 after it on both axes: 200 - 5 =
    // 195 and 195 + 11 = 206.
    EXPECT_EQ(outline[1].fBox, QRectF(195, 145, 11, 11));
    EXPECT_EQ(outline[1].fPen.widthF(), 2);
}

// Puts a TGripLabel of the same 100 × 50 mm in place of the sheet bound by EditorPassTest.
// SetKestro comes after the base SetUp, so that the editor is left showing fGrips.
class EditorGripTest : public EditorPassTest {
protected:
    void SetUp() override {
        EditorPassTest::SetUp();
        fGrips.Measure()->SetLabelSizeMM(100, 50);
        fEditor.SetKestro(&fGrips);
    }
    TQDSelectionValue Grip(TQDXSelType aType, float x, float y, int16_t aPos = 0) {
        TQDSelectionValue grip;
        grip.SelType = aType;
        grip.X1 = x;
        grip.Y1 = y;
        grip.Pos = aPos;
        return grip;
    }
    // The shapes drawn by the handles alone.
    std::vector<TShape> Handles() {
        // Calling DrawSelPoints directly keeps sheet, rulers and previews out of the record, so a
        // test can count shapes exactly.
        return Record([&](QPainter& p) { Surface().DrawSelPoints(p); });
    }
    TGripLabel fGrips;
};

TEST_F(EditorGripTest, HandleMarksByGripKind) {
    const TQDXSelColors& colors = *fEditor.SelectionColors();
    // fPos1 names the polyline point being worked on: the grip with Pos 2 takes the Radio colour,
    // and the one with Pos 1 keeps the ordinary size colour.
    TAct::fPos1 = 2;
    fGrips.SetGrips({Grip(TQDXSelType::stPolyPoint, 10, 10, 1),
                     Grip(TQDXSelType::stPolyPoint, 20, 10, 2),
                     Grip(TQDXSelType::stSizeRectNW, 30, 10),
                     Grip(TQDXSelType::stDispWidth, 40, 10), Grip(TQDXSelType::stData, 50, 10)});
    const std::vector<TShape> shapes = Handles();
    // One shape for each grip, in the order they were laid down, which is what lets the indices
    // below stand for the grips.
    ASSERT_EQ(shapes.size(), 5u);
    const auto at = [&](float v) {
        return QPointF(Surface().CoordDX(true, v), Surface().CoordDY(true, 10));
    };
    // n is half the side: 3 gives a square of 6 by 6 pixels around the grip.
    const auto square = [](QPointF c, qreal n) {
        return QRectF(c.x() - n, c.y() - n, 2 * n, 2 * n);
    };
    EXPECT_EQ(shapes[0].fBox, square(at(10), 3));
    EXPECT_EQ(shapes[0].fBrush.color(), colors.SizeColor());
    EXPECT_EQ(shapes[1].fBox, square(at(20), 3));
    EXPECT_EQ(shapes[1].fBrush.color(), colors.Radio());
    EXPECT_EQ(shapes[2].fBox, square(at(30), 3));
    EXPECT_EQ(shapes[2].fBrush.color(), colors.SizeColor());
    const QPointF d = at(40);
    // The width handle is taller than wide, 8 by 12, and its orange and black are fixed, not taken
    // from the selection colours.
    EXPECT_EQ(shapes[3].fBox, QRectF(d.x() - 4, d.y() - 6, 8, 12));
    EXPECT_EQ(shapes[3].fBrush.color(), QColor(0xFF, 0xA5, 0x00));
    EXPECT_EQ(shapes[3].fPen.color(), QColor(Qt::black));
    const QPointF bar = at(50);
    // The bar does not surround its grip: it is centred across, but its lower edge lies on the
    // grip's height and its upper edge 2 pixels above.
    EXPECT_EQ(shapes[4].fBox, QRectF(bar.x() - 3, bar.y() - 2, 6, 2));
    // While a text is edited in place no handle shows.
    TAct::fCurAction = TQDXEdAction::eaEdText;
    EXPECT_TRUE(Handles().empty());
}

TEST_F(EditorGripTest, ReferenceLinesAreDashedHalfMillimetreHairlines) {
    const QColor color = fEditor.SelectionColors()->RefLine();
    EXPECT_TRUE(Stroked(Pass(), color).empty());
    fGrips.SetRefLine(0, 10000, 5000, 50000, 5000);
    fGrips.SetRefLine(1, 20000, 0, 20000, 40000);
    const std::vector<TShape> lines = Stroked(Pass(), color);
    ASSERT_EQ(lines.size(), 2u);
    const qreal tx = Surface().TranslateX(), ty = Surface().TranslateY(), mm = 96 / 25.4;
    // Positions are checked unrounded: 10 mm is 37.795 pixels past the sheet's left edge, not 38.
    EXPECT_NEAR(lines[0].fBox.left(), tx + 10 * mm, 1e-3);
    EXPECT_NEAR(lines[0].fBox.right(), tx + 50 * mm, 1e-3);
    EXPECT_NEAR(lines[0].fBox.top(), ty + 5 * mm, 1e-3);
    EXPECT_NEAR(lines[1].fBox.left(), tx + 20 * mm, 1e-3);
    EXPECT_NEAR(lines[1].fBox.height(), 40 * mm, 1e-3);
    const qreal w05 = Surface().Drw().w05;
    for (const TShape& line : lines) {
        // A cosmetic pen keeps its width under any transform, so the line stays a hairline when
        // the view is scaled.
        EXPECT_TRUE(line.fPen.isCosmetic());
        EXPECT_EQ(line.fPen.dashPattern(), (QList<qreal>{w05, w05}));
        // These dashes start one unit into the pattern, unlike the selection rectangle's, which
        // start at 0.
        EXPECT_EQ(line.fPen.dashOffset(), 1);
        EXPECT_FALSE(line.fAntiAlias);
    }
}

TEST_F(EditorPassTest, TypedValueBoxIsCentredWithItsCaretAfterTheTypedPrefix) {
    fEditor.feText = QStringLiteral("12,5");
    // The caret stands after two characters, between "12" and ",5".
    fEditor.fPosInput = 2;
    // Called by hand after the text and caret are set; the pass then draws the box that InputRect
    // reports.
    Surface().PrepareInput();
    EXPECT_TRUE(fEditor.fBitText);
    const QRectF box = Surface().InputRect();
    EXPECT_DOUBLE_EQ(box.center().x(), Surface().width() / 2.0);
    EXPECT_EQ(box.top(), 2);
    const std::vector<TShape> shapes = Pass();
    ASSERT_FALSE(Filled(shapes, Qt::white).empty());
    // The sheet may be filled white too, so the last white fill is taken: the box is painted over
    // the sheet.
    EXPECT_EQ(Filled(shapes, Qt::white).back().fBox, box);
    std::vector<TShape> texts;
    for (const TShape& text : Texts(shapes))
        if (text.fText == "12,5") texts.push_back(text);
    ASSERT_EQ(texts.size(), 1u);
    const QFontMetricsF metrics(texts[0].fFont);
    // The text's left end plus half its width must meet the middle of the box.
    EXPECT_NEAR(texts[0].fAt.x() + metrics.horizontalAdvance("12,5") / 2, box.center().x(), 0.01);
    const std::vector<TShape> caret = Stroked(shapes, QColor(255, 0, 0));
    ASSERT_EQ(caret.size(), 1u);
    // The caret stands one pixel past the measured width of "12", in the font the text was really
    // drawn with.
    EXPECT_NEAR(caret[0].fBox.left(), texts[0].fAt.x() + metrics.horizontalAdvance("12") + 1, 0.01);
    EXPECT_EQ(caret[0].fBox.top(), 2);
    // The box starts at 2, so its bottom is its height plus 2, and the caret ends 4 pixels above
    // that: a box 20 high spans 2 to 22 and its caret 2 to 18.
    EXPECT_EQ(caret[0].fBox.bottom(), box.height() - 2);
}

TEST_F(EditorPassTest, SnapMarkerByReferenceKind) {
    Surface().fRef.draw = true;
    Surface().fRef.pX = 200;
    Surface().fRef.pY = 150;
    const QColor color = fEditor.SelectionColors()->RefPoint();
    for (TQDRefType type : {TQDRefType::rtyRect, TQDRefType::rtyCircle, TQDRefType::rtyCross}) {
        Surface().fRef.fType = type;
        const std::vector<TShape> marker = Stroked(Pass(), color);
        ASSERT_EQ(marker.size(), type == TQDRefType::rtyCross ? 2u : 1u);
        for (const TShape& shape : marker)
            EXPECT_EQ(shape.fPen.widthF(), 2);
        // Rectangle and circle share one box around (200, 150). The cross is made of two strokes,
        // and the second spans 194 to 205, one pixel further left.
        if (type != TQDRefType::rtyCross)
            EXPECT_EQ(marker[0].fBox, QRectF(195, 145, 11, 11));
        else
            EXPECT_EQ(marker[1].fBox, QRectF(194, 145, 11, 11));
    }
}

TEST_F(EditorPassTest, TheWidgetPaintsThroughTheSamePass) {
    Surface().fRef.draw = true;
    Surface().fRef.pX = 200;
    Surface().fRef.pY = 150;
    const QImage shown = Surface().grab().toImage();
    // The points read below are logical coordinates, which match image pixels only at a ratio of
    // 1.
    ASSERT_EQ(shown.devicePixelRatio(), 1);
    EXPECT_EQ(shown.pixelColor(5, 5), fEditor.MarginColor());
    EXPECT_EQ(shown.pixelColor(Surface().TranslateX() + 5, Surface().TranslateY() + 5),
              fEditor.BackColor());
    // The middle of the left side of the marker's box, 5 pixels left of the reference point.
    EXPECT_EQ(shown.pixelColor(195, 150), fEditor.SelectionColors()->RefPoint());
}

TEST_F(EditorPassTest, DoubleDensityImageGetsEverythingAtTwiceItsPlace) {
    Surface().fRef.draw = true;
    Surface().fRef.pX = 200;
    Surface().fRef.pY = 150;
    Surface().fRef.fType = TQDRefType::rtyRect;
    QImage image(Surface().size() * 2, QImage::Format_ARGB32);
    // Draw is still given logical coordinates; the ratio makes the painter double them, so x = 195
    // lands on pixel 390.
    image.setDevicePixelRatio(2);
    {
        QPainter painter(&image);
        Surface().Draw(painter, Surface().rect());
    }
    const int tx = static_cast<int>(Surface().TranslateX());
    const int ty = static_cast<int>(Surface().TranslateY());
    // tx and ty were cut to whole numbers, and two image pixels make up for that: a sheet starting
    // at 15.9 begins at pixel 31.8, and 2 × 15 + 2 = 32 is already inside. The next check looks
    // just outside the same corner.
    EXPECT_EQ(image.pixelColor(2 * tx + 2, 2 * ty + 2), fEditor.BackColor());
    EXPECT_EQ(image.pixelColor(2 * tx - 2, 2 * ty - 2), fEditor.MarginColor());
    EXPECT_EQ(image.pixelColor(2 * 195, 2 * 150), fEditor.SelectionColors()->RefPoint());
    // The marker is hollow: its own centre still shows the sheet, even at double density.
    EXPECT_EQ(image.pixelColor(2 * 200, 2 * 150), fEditor.BackColor());
}

} // namespace
} // namespace qdx::vcl::test
