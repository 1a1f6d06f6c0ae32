// The printer interpreter of a symbol definition. Printed outlines always grow with the
// symbol (the pen is scaled with the page transform), rectangles print solid and the path
// mode collects lines only.

#include "visual/renderers/symbol.h"

#include "runtime/symbols/base_lib_symbol.h"
#include "runtime/symbols/sym_arc.h"
#include "runtime/symbols/sym_flags.h"
#include "runtime/symbols/sym_points.h"
#include "runtime/symbols/sym_round.h"
#include "runtime/symbols/sym_text.h"
#include "visual/render/angles.h"
#include "visual/render/colors.h"
#include "visual/render/line_types.h"
#include "visual/render/painter_save.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/shared/oval.h"
#include "visual/renderers/shared/symbol_elements.h"

#include <QPainter>
#include <cmath>
#include <optional>

namespace qdx::vcl {

namespace {

// One print pass. The constructor dereferences dr.aG, so the caller must have checked it. Pen and
// brush live in the draw state as aP and aB, and are passed from there to the fill and stroke
// helpers.
class TSymPaper {
public:
    explicit TSymPaper(TQDXDraw& dr) : dr(dr), c(dr.aConf), g(*dr.aG) {}

    void Element(const TQDXBaseSym& e);

private:
    // Sets colour and width only. Line style, cap and join must already be in the pen when Outline
    // is called.
    void UsePen() {
        dr.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(c.fFColor)));
        dr.aP.setWidthF(dr.DrawBasePtoX(c.fPenWidth));
    }
    void Dash() { AdjustPrintLineType(dr, c.fPenWidth, c.fLinType); }
    void Solid() { dr.aP.setStyle(Qt::SolidLine); }
    void Fill(const QPainterPath& aPath) {
        dr.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(c.fBColor)));
        FillPathInView(g, aPath, dr.aB);
    }
    void Outline(const QPainterPath& aPath) {
        UsePen();
        StrokePathInView(g, aPath, dr.aP);
    }
    // Fill when the state fills, outline when it has a pen.
    void Shape(const QPainterPath& aPath) {
        // The fill goes first: the outline is centred on the edge, and a later fill would cover
        // its inner half.
        if (c.fFill) Fill(aPath);
        if (c.fPenWidth > 0) Outline(aPath);
    }
    // Drawn whatever the pen width: open figures are at least a printer pixel.
    void OpenFigure(const QPainterPath& aPath) {
        Dash();
        AdjustPrintRoundCap(dr);
        SetStrokeJoin(dr.aP);
        Outline(aPath);
        // Puts the pen back to a solid line once the figure is stroked.
        Solid();
    }
    void Text(const TQDXSymText& e);
    void Line(const TQDXBaseSym& e);
    void Oval(const TQDXBaseSym& e);
    void Rectangle(const TQDXBaseSym& e);
    // The marks of a path: its start opens a figure, its end closes and paints it.
    void PathMark(const TQDXSymPath& e);

    TQDXDraw& dr;
    TQDXDrawConf& c;
    QPainter& g;
    std::optional<QPainterPath> fPath;
};

// The text goes to aC when there is one, else to the page painter. aC takes over the page's
// transform, so the same anchor lands on the same spot; this is done after the save so that the
// change stays local.
void TSymPaper::Text(const TQDXSymText& e) {
    QPainter& canvas = dr.aC != nullptr ? *dr.aC : g;
    TPainterSave save(canvas);
    if (&canvas != &g) canvas.setTransform(g.transform());
    // A character height in whole printer pixels; placed and turned as on screen.
    const double em = std::trunc(c.fFontHeight * dr.MMyToPto());
    canvas.setRenderHint(QPainter::Antialiasing, true);
    PaintSymText(canvas, c, e, SymPoint(e, 1, dr), em, c.fUnderline);
}

// Inside a path the line is only collected. Its first point is joined to the figure by a line, so
// after (0,0)-(10,0) a line (10,5)-(10,20) passes through (10,5). Outside a path it is stroked at
// once, whatever the pen width.
void TSymPaper::Line(const TQDXBaseSym& e) {
    if (c.fPath && fPath) {
        // Successive segments of one path form one figure.
        if (fPath->elementCount() == 0)
            fPath->moveTo(SymPoint(e, 1, dr));
        else
            fPath->lineTo(SymPoint(e, 1, dr));
        fPath->lineTo(SymPoint(e, 2, dr));
        return;
    }
    Dash();
    AdjustPrintRoundCap(dr);
    QPainterPath path(SymPoint(e, 1, dr));
    path.lineTo(SymPoint(e, 2, dr));
    Outline(path);
    Solid();
}

void TSymPaper::Oval(const TQDXBaseSym& e) {
    Solid();
    const QPointF m = SymPoint(e, 1, dr);
    const double rx = e.DrawX(3, dr);
    // A circle takes its horizontal radius for both directions and stays round where the
    // resolutions differ; an ellipse converts its vertical half axis by itself.
    const double ry = e.SymType() == TQDXSymEle::syCircle ? rx : e.DrawY(3, dr);
    const QPainterPath path = OvalPath(QRectF(m.x() - rx, m.y() - ry, 2 * rx, 2 * ry));
    if (c.fFill) Fill(path);
    if (c.fPenWidth > 0) {
        Dash();
        Outline(path);
    }
}

void TSymPaper::Rectangle(const TQDXBaseSym& e) {
    Solid();
    const QPointF p1 = SymPoint(e, 1, dr), p2 = SymPoint(e, 2, dr);
    QPainterPath path;
    // As on screen, 0 in the definition means square corners. FillRoundRectPath wants the diameter
    // of the corner circle, hence twice the radius: 3 pixels are passed as 6.
    if (e.GetPointX(3) == 0)
        path.addRect(QRectF(p1, p2));
    else
        path = TQDXSymbol::FillRoundRectPath(2 * e.DrawX(3, dr), float(p1.x()), float(p1.y()),
                                             float(p2.x()), float(p2.y()));
    Shape(path);
}

// Between the two marks only Line adds to fPath; other figures print at once. With the odd-even
// rule, an area the path runs round twice stays empty.
void TSymPaper::PathMark(const TQDXSymPath& e) {
    if (e.Open()) {
        c.fPath = true;
        fPath.emplace();
        fPath->setFillRule(Qt::OddEvenFill);
    } else {
        c.fPath = false;
        if (!fPath) return;
        QPainterPath path = std::move(*fPath);
        // Needed after the move, since the optional would otherwise still count as an open path
        // and Line tests it.
        fPath.reset();
        path.closeSubpath();
        if (c.fFill) Fill(path);
        if (c.fPenWidth > 0) {
            Dash();
            AdjustPrintRoundCap(dr);
            Outline(path);
        }
    }
}

// State elements change c and end here. FreshPens runs before each figure, so dashes, caps and
// joins set for one do not reach the next.
void TSymPaper::Element(const TQDXBaseSym& e) {
    if (ApplySymState(c, e)) return;
    // An element prints from the running state alone, not from what the one before it printed.
    dr.FreshPens();
    switch (e.SymType()) {
    case TQDXSymEle::syLine:
        Line(e);
        break;
    case TQDXSymEle::syCircle:
    case TQDXSymEle::syEllipse:
        Oval(e);
        break;
    case TQDXSymEle::syRectangle:
        Rectangle(e);
        break;
    case TQDXSymEle::syPolyline: {
        const auto& p = static_cast<const TQDXSymPolyline&>(e);
        if (p.NumPoints() < 2) return;
        // A polygon follows the fill flag and is outlined only by a pen wider than 0; an open
        // polyline is stroked at any width and never filled.
        if (p.IsPolygon()) {
            Dash();
            Shape(TQDXSymbol::FillPolygonPath(dr, p));
        } else {
            OpenFigure(TQDXSymbol::GetPathPolyline(dr, p));
        }
        break;
    }
    case TQDXSymEle::syArc: {
        const auto& a = static_cast<const TQDXSymArc&>(e);
        const QRectF box(SymPoint(e, 4, dr), SymPoint(e, 5, dr));
        QPainterPath path;
        path.arcMoveTo(box, QtDegrees(a.StartAngle()));
        ArcTo(path, box, a.StartAngle(), a.SweepAngle());
        OpenFigure(path);
        break;
    }
    case TQDXSymEle::syBezier: {
        const auto& b = static_cast<const TQDXSymBezier&>(e);
        if (b.NumPoints() < 2) return;
        const QPainterPath path = TQDXSymbol::FillBezierPath(dr, b);
        // Only a closed curve is filled, but the outline is drawn in either case and at any pen
        // width, after the fill so that it lies on top.
        if (b.Close() && c.fFill) Fill(path);
        OpenFigure(path);
        break;
    }
    case TQDXSymEle::sySector:
        Dash();
        Shape(TQDXSymbol::FillSectorPath(dr, static_cast<const TQDXSymSector&>(e)));
        break;
    case TQDXSymEle::syText:
        Text(static_cast<const TQDXSymText&>(e));
        break;
    case TQDXSymEle::syPath:
        PathMark(static_cast<const TQDXSymPath&>(e));
        break;
    default:
        break;
    }
}

} // namespace

// The check of aG must come before TSymPaper is built. Items run from 1 in painting order, each
// under the state left by those before it.
void TQDXSymbol::PrintSymbol(TQDXDraw& dr, const TQDXBaseLibSymbol* aSymbol) {
    if (aSymbol == nullptr || dr.aG == nullptr) return;
    TSymPaper paper(dr);
    for (int32_t i = 1; i <= aSymbol->GetItemsCount(); ++i)
        paper.Element(*aSymbol->GetItem(i));
    // aConf outlives the paper object and its fPath, so a path left open must not leave the flag
    // set for the next symbol.
    dr.aConf.fPath = false;
}

// Closes the figure without asking IsPolygon(), unlike GetPathPolyline, and needs at least one
// point.
QPainterPath TQDXSymbol::FillPolygonPath(const TQDXDraw& dr, const TQDXSymPolyline& e) {
    QPainterPath path(SymPoint(e, 1, dr));
    for (int32_t i = 2; i <= e.NumPoints(); ++i)
        path.lineTo(SymPoint(e, uint16_t(i), dr));
    path.closeSubpath();
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

// Same curve as on screen, closed only when the element says so; the fill rule is what differs.
QPainterPath TQDXSymbol::FillBezierPath(const TQDXDraw& dr, const TQDXSymBezier& e) {
    QPainterPath path = GetPathBezier(dr, e);
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

QPainterPath TQDXSymbol::FillSectorPath(const TQDXDraw& dr, const TQDXSymSector& e) {
    // The radius line ends where the arc starts.
    QPainterPath path = GetPathSector(dr, e);
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

// d is the diameter of the corner circles. The four quarter arcs go clockwise from the left end of
// the top-left corner, and the straight sides come from joining one arc to the next: with x1 = 0,
// x2 = 100 and d = 20 the top side runs from 10 to 90. Expects x1 <= x2, y1 <= y2 and d no larger
// than either side, or the corner boxes overlap.
QPainterPath TQDXSymbol::FillRoundRectPath(float d, float x1, float y1, float x2, float y2) {
    QPainterPath path;
    path.arcMoveTo(QRectF(x1, y1, d, d), QtDegrees(180));
    ArcTo(path, QRectF(x1, y1, d, d), 180, 90);
    ArcTo(path, QRectF(x2 - d, y1, d, d), 270, 90);
    ArcTo(path, QRectF(x2 - d, y2 - d, d, d), 0, 90);
    ArcTo(path, QRectF(x1, y2 - d, d, d), 90, 90);
    path.closeSubpath();
    return path;
}

} // namespace qdx::vcl
