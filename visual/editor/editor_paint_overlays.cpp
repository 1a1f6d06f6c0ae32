// The outline of the item under construction: the rubber band that follows the pointer while
// the points of a new item are picked.

#include "runtime/core/units.h"
#include "runtime/editing/act.h"
#include "runtime/editing/action_table.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/dim_style.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/sel_colors.h"
#include "visual/render/angles.h"
#include "visual/render/draw.h"
#include "visual/render/line_types.h"

#include <QPainter>
#include <QPolygonF>
#include <array>
#include <cmath>
#include <cstdlib>

namespace qdx::vcl {
namespace {

QPointF OutlineMid(const QPointF& a, const QPointF& b) {
    return (a + b) / 2;
}

// The last point is joined to the first by drawPolygon, so callers name each corner once.
void DrawClosed(QPainter& aCanvas, std::initializer_list<QPointF> aPoints) {
    aCanvas.drawPolygon(QPolygonF(QList<QPointF>(aPoints)));
}

// What an outline painter reads: the canvas and the pen, the surface with its pressed point PO
// and pointer LP, the box between them and the step reached.
struct TOutline {
    QPainter& canvas;
    // The context's own paint, not a copy: what a painter changes here stays in fDrw after the
    // outline is drawn.
    TQDXPaint& paint;
    TQDXDraw& drw;
    const TQDXBackEditor& surface;
    // PO is x0, y0 and LP is x1, y1, unsorted: x1 is less than x0 after a drag to the left. dX and
    // dY are lengths without a sign.
    float x0, y0, x1, y1, dX, dY;
    // The pointer has left the pressed point's row and column.
    bool area;
    // The same two points sorted, for shapes that look alike whichever way the pointer was
    // dragged.
    QRectF box;
    TQDXEdState step;

    // Settings of the paint reach the canvas only through this call, so a line type or width must
    // be set before it.
    void Apply(bool aAntiAlias) const {
        paint.fAntiAlias = aAntiAlias;
        paint.Apply(canvas);
    }
    // Picked points are kept in base units and converted at each paint, so they follow the sheet
    // if the view is zoomed or scrolled between two picks. The index counts from 0.
    QPointF Picked(int32_t aIndex) const {
        return QPointF(surface.ScreenMMX(TAct::GetPointX(aIndex)),
                       surface.ScreenMMY(TAct::GetPointY(aIndex)));
    }
    void Circle(const QPointF& a, const QPointF& b, const QPointF& c) const {
        float cx, cy, r;
        // Three points in a line have no circle; when the helper returns false nothing is drawn
        // and cx, cy and r are not read.
        if (TDraw2D::CircleThreePoints(a.x(), a.y(), b.x(), b.y(), c.x(), c.y(), cx, cy, r))
            canvas.drawEllipse(QPointF(cx, cy), r, r);
    }
    // The square around the connection point under the pointer.
    void LinkSquare() const {
        if (!surface.fLink.draw) return;
        paint.fStrokeWidth = 2;
        paint.Apply(canvas);
        canvas.drawRect(QRectF(QPointF(x1 - 5, y1 - 5), QPointF(x1 + 6, y1 + 6)));
        // The width goes back to 1 on both the paint and the canvas, so that the thick pen does
        // not reach later strokes.
        paint.fStrokeWidth = 1;
        paint.Apply(canvas);
    }
};

using TOutlinePainter = void (*)(const TOutline&);

// Fills the rows of kinds without a rubber band, so that DrawOutline can call whatever row it
// finds without testing for null.
void PaintNothing(const TOutline&) {}

void PaintSelRect(const TOutline& o) {
    if (!o.area) return;
    // A drag right and down keeps the solid line set by DrawOutline; one that goes left or up gets
    // the line type ii0505. From 100, 100 to 60, 140 x1 is less than x0, so the type changes.
    if (!(o.x1 >= o.x0 && o.y1 >= o.y0))
        AdjustLineType(o.drw, TQDLineType::ii0505, TQDXItemState::isNormal);
    o.Apply(false);
    o.canvas.drawRect(o.box);
}

void PaintLine(const TOutline& o) {
    o.Apply(!o.surface.Editor()->OrtoLines());
    // A chain shows the segments between its stored points as well as the one in progress. With a
    // single stored point there is no finished segment yet.
    if (IsChainAction(TAct::fCurAction) && TAct::NumPoints() > 1)
        o.canvas.drawPath(o.surface.GetPath(TQDXDrawType::dtPolyline));
    if (o.surface.PO != o.surface.LP) o.canvas.drawLine(o.surface.PO, o.surface.LP);
}

void PaintRect(const TOutline& o) {
    if (!o.area) return;
    o.Apply(false);
    o.canvas.drawRect(o.box);
}

void PaintCircle(const TOutline& o) {
    if (!o.area) return;
    o.Apply(true);
    const QPoint &from = o.surface.PO, &to = o.surface.LP;
    // PO is the centre and the pointer lies on the rim: from 100, 100 to 130, 140 the radius is
    // 50.
    const float r = static_cast<float>(
        Distance(int64_t{from.x()}, int64_t{from.y()}, int64_t{to.x()}, int64_t{to.y()}));
    o.canvas.drawEllipse(QPointF(from), r, r);
}

void PaintCircle2P(const TOutline& o) {
    if (!o.area) return;
    o.Apply(true);
    float cx, cy, r;
    if (TDraw2D::CircleTwoPoints(o.x0, o.y0, o.x1, o.y1, cx, cy, r))
        o.canvas.drawEllipse(QPointF(cx, cy), r, r);
}

void PaintCircle3P(const TOutline& o) {
    o.Apply(true);
    // In this step only point 0 is read from the stored points and PO serves as the second; in the
    // other steps points 0 and 1 are both stored. The pointer is the third point either way.
    if (o.step == TQDXEdState::edPickSecond)
        o.Circle(o.Picked(0), o.surface.PO, o.surface.LP);
    else
        o.Circle(o.Picked(0), o.Picked(1), o.surface.LP);
}

void PaintArc3P(const TOutline& o) {
    // Anti-aliased like the other round outlines rather than whatever came before.
    o.Apply(true);
    // Until two stored points are used the preview is the whole circle; after that only the arc is
    // shown.
    if (o.step == TQDXEdState::edPickSecond) {
        o.Circle(o.Picked(0), o.surface.PO, o.surface.LP);
        return;
    }
    const QPointF a = o.Picked(0), b = o.Picked(1);
    float cx, cy, r;
    double start, end, sweep;
    bool clockwise;
    // The stored points are rounded to whole pixels first. When no arc can be found the outline is
    // left out for this paint, and the results are not used.
    if (!TDraw2D::ArcThreePoints(std::llround(a.x()), std::llround(a.y()), std::llround(b.x()),
                                 std::llround(b.y()), o.x1, o.y1, cx, cy, r, start, end, sweep,
                                 clockwise))
        return;
    const QRectF square(cx - r, cy - r, 2 * r, 2 * r);
    QPainterPath arc;
    // Moves to the arc's start first, since Qt joins an arc to the path's current point, which is
    // 0, 0 in an empty path. arcMoveTo is Qt's own and takes its angle through QtDegrees, while
    // ArcTo is handed plain degrees.
    arc.arcMoveTo(square, QtDegrees(qRadiansToDegrees(start)));
    ArcTo(arc, square, qRadiansToDegrees(start), qRadiansToDegrees(sweep));
    o.canvas.drawPath(arc);
}

// Shows the radii, not the ellipse. In the first step that is the line from PO to the pointer.
// Later one line runs level from CO to the x of PO2 and one upright from CO to the pointer's y:
// with CO 100, 100, PO2 150, 120 and LP 130, 60 they end at 150, 100 and 100, 60.
void PaintEllipse(const TOutline& o) {
    o.Apply(true);
    const TQDXBackEditor& s = o.surface;
    if (o.step == TQDXEdState::edPickRadioX) {
        o.canvas.drawLine(s.PO, s.LP);
    } else {
        o.canvas.drawLine(QPointF(s.PO2.x(), s.CO.y()), QPointF(s.CO));
        o.canvas.drawLine(QPointF(s.CO), QPointF(s.CO.x(), s.LP.y()));
    }
}

void PaintDiamond(const TOutline& o) {
    if (!o.area) return;
    o.Apply(true);
    const QRectF& box = o.box;
    const QPointF top = OutlineMid(box.topLeft(), box.topRight());
    const QPointF right = OutlineMid(box.topRight(), box.bottomRight());
    const QPointF bottom = OutlineMid(box.bottomLeft(), box.bottomRight());
    const QPointF left = OutlineMid(box.topLeft(), box.bottomLeft());
    // The middles of the box's sides: a box of 80 by 40 at 0, 0 gives 40, 0, then 80, 20, then 40,
    // 40 and 0, 20.
    DrawClosed(o.canvas, {top, right, bottom, left});
}

// The flowchart shapes whose outline has curves.
void PaintFlowPath(const TOutline& o) {
    if (!o.area) return;
    o.Apply(true);
    o.canvas.drawPath(o.surface.GetPath(TAct::fDrawType));
}

void PaintTerminator(const TOutline& o) {
    if (!o.area) return;
    o.Apply(false);
    // Qt limits each radius to half its side, so asking for the full height rounds the left and
    // right ends completely: in a box of 100 by 40 the radii become 40 across and 20 down.
    o.canvas.drawRoundedRect(o.box, o.dY, o.dY);
}

void PaintData(const TOutline& o) {
    if (!o.area) return;
    o.Apply(true);
    // The sides slant by an eighth of the width: from 0, 0 to 80, 40 the corners are 10, 0, then
    // 80, 0, then 70, 40 and 0, 40.
    DrawClosed(o.canvas,
               {{o.x0 + o.dX / 8, o.y0}, {o.x1, o.y0}, {o.x1 - o.dX / 8, o.y1}, {o.x0, o.y1}});
}

void PaintLink(const TOutline& o) {
    o.Apply(true);
    if (o.step == TQDXEdState::edPickSecond) o.canvas.drawLine(o.surface.PO, o.surface.LP);
    // Drawn in every step, so a connection point under the pointer is marked before the first end
    // is picked as well.
    o.LinkSquare();
}

void PaintPolyLink(const TOutline& o) {
    o.Apply(true);
    if (o.step == TQDXEdState::edPickNext && o.surface.PO != o.surface.LP)
        o.canvas.drawLine(o.surface.PO, o.surface.LP);
    o.LinkSquare();
}

void PaintHexagon(const TOutline& o) {
    if (!o.area) return;
    o.Apply(true);
    const float x0 = o.x0, y0 = o.y0, x1 = o.x1, y1 = o.y1, dX = o.dX, dY = o.dY;
    // The points of the hexagon take a quarter of the width at each end: from 0, 0 to 80, 40 the
    // top edge runs from 20 to 60 and the tips lie at 80, 20 and 0, 20.
    DrawClosed(o.canvas, {{x0 + dX / 4, y0},
                          {x1 - dX / 4, y0},
                          {x1, y0 + dY / 2},
                          {x1 - dX / 4, y1},
                          {x0 + dX / 4, y1},
                          {x0, y0 + dY / 2}});
}

void PaintFlowEllipse(const TOutline& o) {
    if (!o.area) return;
    o.Apply(true);
    o.canvas.drawEllipse(o.box);
}

void PaintStep(const TOutline& o) {
    if (!o.area) return;
    o.Apply(true);
    const float x0 = o.x0, y0 = o.y0, x1 = o.x1, y1 = o.y1, dX = o.dX, dY = o.dY;
    // An arrow band with a tip on the right and a notch of the same depth on the left: from 0, 0
    // to 80, 40 the tip is at 80, 20 and the notch at 10, 20.
    DrawClosed(o.canvas, {{x0, y0},
                          {x1 - dX / 8, y0},
                          {x1, y0 + dY / 2},
                          {x1 - dX / 8, y1},
                          {x0, y1},
                          {x0 + dX / 8, y0 + dY / 2}});
}

void PaintDim(const TOutline& o) {
    o.Apply(true);
    if (o.step == TQDXEdState::edPickSecond) {
        o.canvas.drawLine(o.surface.PO, o.surface.LP);
        return;
    }
    const TQDXLabelVCL* label = o.surface.Editor()->Kestro();
    if (label == nullptr) return;
    const TQDXDimStyle* style = label->GetActiveDimStyle();
    // The style's size times 1000 gives base units: 2.5 becomes 2500. Without an active style the
    // distance is zero.
    const int64_t ext =
        style != nullptr ? std::llround(static_cast<double>(style->GetExtSize()) * 1000) : 0;
    // A length, not a position: without the view's offsets.
    const int64_t distance = o.surface.ScreenMMX(ext) - o.surface.ScreenMMX(0);
    const QPointF a = o.Picked(0), b = o.Picked(1);
    int64_t x3, y3, x4, y4;
    // Given no canvas, this only fills in the two ends, which the line below then joins.
    TDraw2D::DrawParalLine(std::llround(a.x()), std::llround(a.y()), std::llround(b.x()),
                           std::llround(b.y()), o.x1, o.y1, distance, x3, y3, x4, y4);
    o.canvas.drawLine(QPointF(x3, y3), QPointF(x4, y4));
}

struct TOutlineRow {
    // Read only by the check in OutlineRowsInOrder; the lookup itself goes by position.
    TQDXDrawType type;
    TOutlinePainter paint;
};

// By rubber-band number; a static_assert below checks that each row sits at its own number.
constexpr std::array<TOutlineRow, static_cast<size_t>(TQDXDrawType::dtSector) + 1> kOutlinePainters{
    {
        {TQDXDrawType::dtNone, PaintNothing},
        {TQDXDrawType::dtSelRect, PaintSelRect},
        {TQDXDrawType::dtPoint, PaintNothing},
        {TQDXDrawType::dtLine, PaintLine},
        {TQDXDrawType::dtPolyline, PaintNothing},
        {TQDXDrawType::dtRect, PaintRect},
        {TQDXDrawType::dtCircle, PaintCircle},
        {TQDXDrawType::dtCircle2P, PaintCircle2P},
        {TQDXDrawType::dtCircle3P, PaintCircle3P},
        {TQDXDrawType::dtArc3P, PaintArc3P},
        {TQDXDrawType::dtText, PaintNothing},
        {TQDXDrawType::dtEllipse, PaintEllipse},
        {TQDXDrawType::dtDiamond, PaintDiamond},
        {TQDXDrawType::dtDocument, PaintFlowPath},
        {TQDXDrawType::dtTerminator, PaintTerminator},
        {TQDXDrawType::dtData, PaintData},
        {TQDXDrawType::dtLink, PaintLink},
        {TQDXDrawType::dtPolyLink, PaintPolyLink},
        {TQDXDrawType::dtHexagon, PaintHexagon},
        {TQDXDrawType::dtFlowEllipse, PaintFlowEllipse},
        {TQDXDrawType::dtStart, PaintFlowPath},
        {TQDXDrawType::dtStep, PaintStep},
        {TQDXDrawType::dtEnd, PaintFlowPath},
        {TQDXDrawType::dtDim, PaintDim},
        {TQDXDrawType::dtDimRad1, PaintNothing},
        {TQDXDrawType::dtDimRad2, PaintNothing},
        {TQDXDrawType::dtDimDia1, PaintNothing},
        {TQDXDrawType::dtDimDia2, PaintNothing},
        {TQDXDrawType::dtSector, PaintNothing},
    }};

// Catches a forgotten row as well as a swapped one: a missing row leaves the array's end zeroed,
// and type 0 matches only index 0.
consteval bool OutlineRowsInOrder() {
    for (size_t i = 0; i < kOutlinePainters.size(); ++i)
        if (static_cast<size_t>(kOutlinePainters[i].type) != i) return false;
    return true;
}
static_assert(OutlineRowsInOrder(), "each rubber band's painter sits at its number");

} // namespace

// Builds the outlines that are more than a plain polygon, in view pixels. dtPolyline is made from
// the stored points, the others from PO and LP as they stand, unsorted. A kind not handled here
// gives an empty path, which draws nothing.
QPainterPath TQDXBackEditor::GetPath(TQDXDrawType aType) const {
    QPainterPath path;
    const float x0 = PO.x(), y0 = PO.y(), x1 = LP.x(), y1 = LP.y();
    const float dX = std::abs(x1 - x0), dY = std::abs(y1 - y0);
    switch (aType) {
    case TQDXDrawType::dtPolyline:
        for (int32_t i = 0; i < TAct::NumPoints(); ++i) {
            const QPointF p(ScreenMMX(TAct::GetPointX(i)), ScreenMMY(TAct::GetPointY(i)));
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        break;
    case TQDXDrawType::dtDocument:
        path.moveTo(x0, y1);
        // One wave along the lower edge. From 0, 0 to 80, 40 the control points are 20, 50 and 60,
        // 30, so the curve dips below the edge in its left half and rises above it in its right.
        path.cubicTo(x0 + dX / 4, y1 + dY / 4, x1 - dX / 4, y1 - dY / 4, x1, y1);
        path.lineTo(x1, y0);
        path.lineTo(x0, y0);
        path.lineTo(x0, y1);
        break;
    case TQDXDrawType::dtStart:
        path.moveTo(x0 + dX / 8, y0);
        path.lineTo(x1 - dX / 8, y0);
        path.lineTo(x1, y0 + dY / 2);
        path.lineTo(x1 - dX / 8, y1);
        path.lineTo(x0 + dX / 8, y1);
        // Closes the shape with a bulge to the left. From 0, 0 to 80, 40 it starts and ends at x
        // 10 with both control points at x 0, so its middle reaches x 2.5.
        path.cubicTo(x0, y1 - dY / 4, x0, y0 + dY / 4, x0 + dX / 8, y0);
        break;
    case TQDXDrawType::dtEnd:
        path.moveTo(x1 - dX / 8, y1);
        path.lineTo(x0, y1);
        // The notch on the left goes in by an eighth of the width; the bulge that closes this
        // shape is on the right.
        path.lineTo(x0 + dX / 8, y0 + dY / 2);
        path.lineTo(x0, y0);
        path.lineTo(x1 - dX / 8, y0);
        path.cubicTo(x1, y0 + dY / 4, x1, y1 - dY / 4, x1 - dX / 8, y1);
        break;
    default:
        break;
    }
    return path;
}

// Puts the shared paint into a known state first, since the drawing before it may have left a
// dash, a width or a fill style behind. Anti-aliasing is not set here but by each painter through
// Apply.
void TQDXBackEditor::DrawOutline(QPainter& aCanvas) {
    TQDXPaint& paint = fDrw->kP;
    paint.fColor = fEditor->SelectionColors()->Draw().rgba() | 0xFF000000u;
    paint.fStyle = TPaintStyle::psStroke;
    paint.fIntervals.clear();
    paint.fPhase = 0;
    paint.fStrokeWidth = 1;
    const float x0 = PO.x(), y0 = PO.y(), x1 = LP.x(), y1 = LP.y();
    const TOutline outline{aCanvas,
                           paint,
                           *fDrw,
                           *this,
                           x0,
                           y0,
                           x1,
                           y1,
                           std::abs(x1 - x0),
                           std::abs(y1 - y0),
                           PO.x() != LP.x() && PO.y() != LP.y(),
                           QRectF(QPointF(PO), QPointF(LP)).normalized(),
                           TAct::fCurState};
    // The kind is the index, with no search and no range test, so fDrawType must not lie beyond
    // dtSector, the last row.
    kOutlinePainters[static_cast<size_t>(TAct::fDrawType)].paint(outline);
}

} // namespace qdx::vcl
