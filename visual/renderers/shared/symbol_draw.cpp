// The interpreter of a symbol definition: one pass over the elements with the running state of
// the context, on the screen's painter and on the printer's alike, so that paper shows what the
// editor does (the pens, dashes, paths and texts the screen draws).

#include "visual/renderers/symbol.h"

#include "runtime/symbols/base_lib_symbol.h"
#include "runtime/symbols/sym_arc.h"
#include "runtime/symbols/sym_flags.h"
#include "runtime/symbols/sym_points.h"
#include "runtime/symbols/sym_round.h"
#include "runtime/symbols/sym_text.h"
#include "visual/render/angles.h"
#include "visual/render/line_types.h"
#include "visual/render/stroke_path.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/shared/oval.h"
#include "visual/renderers/shared/point_paths.h"
#include "visual/renderers/shared/symbol_elements.h"

#include <QPainter>
#include <optional>

namespace qdx::vcl {

namespace {

// Handed to AdjustLineType for each dash, so a symbol's lines do not follow the state of the item
// that shows it.
constexpr TQDXItemState kSymState = TQDXItemState::isNormal;

// One pass over a symbol. State elements change c, which is the draw state's own aConf and so
// outlives the pass; the drawing elements read it and set up kP before Paint. An open path is kept
// in fPath, which ends with the painter.
class TSymPainter {
public:
    TSymPainter(TQDXDraw& dr, QPainter& aCanvas, float aScale)
        : dr(dr), c(dr.aConf), fCanvas(aCanvas), fScale(aScale) {}

    void Element(const TQDXBaseSym& e);
    void LinkPoints(const TQDXBaseLibSymbol& aSymbol);

private:
    // The stroke width: unscaled pens keep their width whatever the painter's scale.
    float W() const {
        // With a painter scale of 2 and an unscaled pen of 4 pixels the width is 2, which the
        // painter doubles back to 4. A scale of 0 would divide by zero, so the width is then taken
        // as it is.
        const float w = dr.DrawBasePtoX(c.fPenWidth);
        return c.fScalePen || fScale == 0 ? w : w / fScale;
    }
    void Cap() { dr.kP.fCap = c.fRound ? Qt::RoundCap : Qt::FlatCap; }
    void Dash() { AdjustLineType(dr, c.fLinType, kSymState); }
    // Apply hands kP to the painter, so colour, style, width and dash must be set before this
    // call.
    void Paint(const QPainterPath& aPath) {
        dr.kP.Apply(fCanvas);
        DrawStroked(fCanvas, aPath);
    }
    // Drops the dash intervals, so a fill comes before StrokePath, which sets the dash again for
    // the outline.
    void FillPath(const QPainterPath& aPath) {
        dr.kP.fColor = c.fBColor;
        dr.kP.fIntervals.clear();
        dr.kP.fStyle = TPaintStyle::psFill;
        Paint(aPath);
    }
    void StrokePath(const QPainterPath& aPath) {
        Cap();
        dr.kP.fStrokeWidth = W();
        dr.kP.fStyle = TPaintStyle::psStroke;
        dr.kP.fColor = c.fFColor;
        Dash();
        Paint(aPath);
    }
    // Circles, ellipses and rectangles. With aAntiAlias false the smoothing stays as FreshPens
    // left it; it is not switched off.
    void Shape(const QPainterPath& aPath, bool aAntiAlias);
    // Polylines, Beziers and sectors: filled when closed and the state fills, outlined by a pen.
    void Figure(const QPainterPath& aPath, bool aFill) {
        dr.kP.fAntiAlias = true;
        if (aFill && c.fFill) FillPath(aPath);
        if (c.fPenWidth > 0) StrokePath(aPath);
    }
    QPainterPath ArcPath(const TQDXSymArc& e) const;
    void PathElement(const TQDXSymPath& e);
    void AddToPath(const TQDXBaseSym& e);

    TQDXDraw& dr;
    TQDXDrawConf& c;
    QPainter& fCanvas;
    float fScale;
    // Holds a value from a path's opening mark to its closing mark. Elements are collected only
    // while both this and the flag c.fPath are set.
    std::optional<QPainterPath> fPath;
};

void TSymPainter::Shape(const QPainterPath& aPath, bool aAntiAlias) {
    // Dashes end as the running state says, not as the pass's pen began.
    Cap();
    Dash();
    if (aAntiAlias) dr.kP.fAntiAlias = true;
    if (c.fFill) {
        dr.kP.fStyle = TPaintStyle::psFill;
        dr.kP.fColor = c.fBColor;
        Paint(aPath);
    }
    if (c.fPenWidth > 0) {
        dr.kP.fStyle = TPaintStyle::psStroke;
        dr.kP.fColor = c.fFColor;
        dr.kP.fStrokeWidth = W();
        Paint(aPath);
    }
}

// Points 4 and 5 of the arc are opposite corners of the circle's box. arcMoveTo goes to the start
// of the arc without drawing, so no line leads in from the origin.
QPainterPath TSymPainter::ArcPath(const TQDXSymArc& e) const {
    // The box of the arc's circle comes from the definition's own conversion, as in print.
    const QRectF box(SymPoint(e, 4, dr), SymPoint(e, 5, dr));
    QPainterPath path;
    path.arcMoveTo(box, QtDegrees(e.StartAngle()));
    ArcTo(path, box, e.StartAngle(), e.SweepAngle());
    return path;
}

// An opening mark starts an empty path and replaces one still open; fIniPath then makes the next
// collected element move to its first point instead of drawing to it. A closing mark without an
// open path paints nothing.
void TSymPainter::PathElement(const TQDXSymPath& e) {
    if (e.Open()) {
        c.fPath = true;
        c.fIniPath = true;
        fPath.emplace();
        return;
    }
    c.fPath = false;
    if (!fPath) return;
    QPainterPath path = std::move(*fPath);
    // A moved-from optional still holds a value, so it is emptied here; otherwise fPath would go
    // on counting as open.
    fPath.reset();
    // The figure is closed even if its last point is not its first. With the winding rule, parts
    // that it runs round twice in the same direction stay filled.
    path.closeSubpath();
    path.setFillRule(Qt::WindingFill);
    if (c.fFill) FillPath(path);
    if (c.fPenWidth > 0) StrokePath(path);
}

// Call only while fPath holds a value, as Element checks. The lambda start returns true when the
// point began the figure.
void TSymPainter::AddToPath(const TQDXBaseSym& e) {
    QPainterPath& path = *fPath;
    const auto start = [&](const QPointF& p) {
        if (c.fIniPath) {
            c.fIniPath = false;
            path.moveTo(p);
            return true;
        }
        return false;
    };
    switch (e.SymType()) {
    // Once the figure has begun, the line's first point is not read: after (0,0)-(10,0), a line
    // (10,5)-(10,20) runs straight from (10,0) to (10,20).
    case TQDXSymEle::syLine:
        start(SymPoint(e, 1, dr));
        path.lineTo(SymPoint(e, 2, dr));
        break;
    case TQDXSymEle::syPolyline: {
        const auto& p = static_cast<const TQDXSymPolyline&>(e);
        if (p.NumPoints() < 2) return;
        // Unlike a line, a polyline that follows other elements is joined to them by a line to its
        // first point.
        if (!start(SymPoint(e, 1, dr))) path.lineTo(SymPoint(e, 1, dr));
        for (uint16_t i = 2; i <= p.NumPoints(); ++i)
            path.lineTo(SymPoint(e, i, dr));
        break;
    }
    case TQDXSymEle::syArc: {
        const auto& a = static_cast<const TQDXSymArc&>(e);
        // An arc that begins the figure is added as its own circle arc. A later one rounds the
        // corner at point 2 on the way to point 3, with half the box width as radius: x values of
        // 10 and 30 give 10.
        if (c.fIniPath) {
            c.fIniPath = false;
            path.addPath(ArcPath(a));
        } else {
            const double r = (a.DrawX(5, dr) - a.DrawX(4, dr)) / 2;
            TangentArcTo(path, SymPoint(e, 2, dr), SymPoint(e, 3, dr), r);
        }
        break;
    }
    case TQDXSymEle::syBezier: {
        const auto& b = static_cast<const TQDXSymBezier&>(e);
        if (b.NumPoints() < 2) return;
        // When the figure has already begun, the curve leaves from the current point and the
        // Bezier's own first point is passed over.
        start(SymPoint(e, 1, dr));
        for (int32_t k = 2; k + 2 <= b.NumPoints(); k += 3)
            CurveTo(path, SymPoint(e, uint16_t(k), dr), SymPoint(e, uint16_t(k + 1), dr),
                    SymPoint(e, uint16_t(k + 2), dr));
        break;
    }
    default:
        break;
    }
}

// State elements end here after changing c, so they act on all later elements and draw nothing
// themselves.
void TSymPainter::Element(const TQDXBaseSym& e) {
    if (ApplySymState(c, e)) return;
    // An element draws from the running state alone, not from what the one before it drew.
    dr.FreshPens();
    const TQDXSymEle kind = e.SymType();
    // Only these four kinds join an open path. Others, such as circles and texts, are painted at
    // once, before the path itself, which is painted at its closing mark.
    if (c.fPath && fPath &&
        (kind == TQDXSymEle::syLine || kind == TQDXSymEle::syPolyline ||
         kind == TQDXSymEle::syArc || kind == TQDXSymEle::syBezier)) {
        AddToPath(e);
        return;
    }
    switch (kind) {
    // Lines and open arcs are stroked without a test of the pen width, while filled shapes get an
    // outline only from a width above 0.
    case TQDXSymEle::syLine: {
        dr.kP.fAntiAlias = true;
        dr.kP.fStrokeWidth = W();
        Cap();
        dr.kP.fColor = c.fFColor;
        Dash();
        QPainterPath path(SymPoint(e, 1, dr));
        path.lineTo(SymPoint(e, 2, dr));
        Paint(path);
        break;
    }
    case TQDXSymEle::syCircle: {
        const QPointF m = SymPoint(e, 1, dr);
        // Point 3 holds the radius in its x value. Using it for both directions keeps the circle
        // round where the two resolutions differ.
        const double r = e.DrawX(3, dr);
        Shape(OvalPath(QRectF(m.x() - r, m.y() - r, 2 * r, 2 * r)), true);
        break;
    }
    case TQDXSymEle::syEllipse: {
        const QPointF m = SymPoint(e, 1, dr);
        // Point 3 holds the two half axes, each converted for its own direction.
        const double rx = e.DrawX(3, dr), ry = e.DrawY(3, dr);
        Shape(OvalPath(QRectF(m.x() - rx, m.y() - ry, 2 * rx, 2 * ry)), false);
        break;
    }
    case TQDXSymEle::syRectangle: {
        const QRectF box(SymPoint(e, 1, dr), SymPoint(e, 2, dr));
        QPainterPath path;
        // Point 3 holds the corner radius. It is tested as stored in the definition, not after
        // conversion to pixels, and 0 means square corners.
        if (e.GetPointX(3) == 0) {
            path.addRect(box);
        } else {
            const double r = e.DrawX(3, dr);
            path = RoundRectPath(box, r, r);
        }
        Shape(path, true);
        break;
    }
    case TQDXSymEle::syPolyline: {
        const auto& p = static_cast<const TQDXSymPolyline&>(e);
        if (p.NumPoints() < 2) return;
        Figure(TQDXSymbol::GetPathPolyline(dr, p), p.IsPolygon());
        break;
    }
    case TQDXSymEle::syArc:
        dr.kP.fAntiAlias = true;
        dr.kP.fStrokeWidth = W();
        Cap();
        dr.kP.fColor = c.fFColor;
        Dash();
        Paint(ArcPath(static_cast<const TQDXSymArc&>(e)));
        break;
    case TQDXSymEle::syBezier: {
        const auto& b = static_cast<const TQDXSymBezier&>(e);
        if (b.NumPoints() < 2) return;
        Figure(TQDXSymbol::GetPathBezier(dr, b), b.Close());
        break;
    }
    case TQDXSymEle::sySector:
        Figure(TQDXSymbol::GetPathSector(dr, static_cast<const TQDXSymSector&>(e)), true);
        break;
    case TQDXSymEle::syText:
        dr.kP.fAntiAlias = true;
        PaintSymText(fCanvas, c, static_cast<const TQDXSymText&>(e), SymPoint(e, 1, dr),
                     c.fFontHeight * dr.MMyToPto(), false);
        break;
    case TQDXSymEle::syPath:
        PathElement(static_cast<const TQDXSymPath&>(e));
        break;
    default:
        break;
    }
}

// Links are numbered from 1 and are drawn after all elements, so they lie on top of the symbol.
void TSymPainter::LinkPoints(const TQDXBaseLibSymbol& s) {
    if (!dr.aDrawLinkPto || s.GetNumLinks() <= 0) return;
    dr.kP.fColor = dr.aLinkPoint;
    dr.kP.fStyle = TPaintStyle::psStroke;
    for (int32_t k = 1; k <= s.GetNumLinks(); ++k) {
        // A link at (5000, 3000) gets the box 4000 to 6000 by 2000 to 4000, a circle 2 mm across.
        const TQDXk l = s.GetLink(k);
        // 1 mm about the point, all four sides through the horizontal conversion.
        const QRectF box(QPointF(s.DrawX(l.bX() - 1000, dr), s.DrawX(l.bY() - 1000, dr)),
                         QPointF(s.DrawX(l.bX() + 1000, dr), s.DrawX(l.bY() + 1000, dr)));
        Paint(OvalPath(box));
    }
}

} // namespace

namespace {

void Interpret(TQDXDraw& dr, QPainter& aCanvas, const TQDXBaseLibSymbol& aSymbol, float aScale,
               bool aLinks) {
    TSymPainter painter(dr, aCanvas, aScale);
    for (int32_t i = 1; i <= aSymbol.GetItemsCount(); ++i)
        painter.Element(*aSymbol.GetItem(i));
    // A path still open at the end is dropped.
    dr.aConf.fPath = false;
    if (aLinks) painter.LinkPoints(aSymbol);
}

} // namespace

void TQDXSymbol::DrawSymbol(TQDXDraw& dr, const TQDXBaseLibSymbol* aSymbol, float aScale) {
    if (aSymbol == nullptr || dr.kC == nullptr) return;
    Interpret(dr, *dr.kC, *aSymbol, aScale, true);
}

// The overload with a scale prints through the same interpreter as the screen; the one without a
// scale uses TSymPaper.
void TQDXSymbol::PrintSymbol(TQDXDraw& dr, const TQDXBaseLibSymbol* aSymbol, float aScale) {
    if (aSymbol == nullptr || dr.aG == nullptr) return;
    // Connection points are the editor's marks: they never print.
    Interpret(dr, *dr.aG, *aSymbol, aScale, false);
}

// Point 1 is read unconditionally; the callers turn away polylines of fewer than two points.
QPainterPath TQDXSymbol::GetPathPolyline(const TQDXDraw& dr, const TQDXSymPolyline& e) {
    QPainterPath path(SymPoint(e, 1, dr));
    for (int32_t i = 2; i <= e.NumPoints(); ++i)
        path.lineTo(SymPoint(e, uint16_t(i), dr));
    if (e.IsPolygon()) path.closeSubpath();
    return path;
}

QPainterPath TQDXSymbol::GetPathBezier(const TQDXDraw& dr, const TQDXSymBezier& e) {
    // Whole cubic segments only: a trailing one or two points start no segment.
    QPainterPath path(SymPoint(e, 1, dr));
    // Each segment takes three points after the current one. With 8 points, k = 2 uses 2 to 4 and
    // k = 5 uses 5 to 7; k = 8 would need point 10, so point 8 is left out.
    for (int32_t k = 2; k + 2 <= e.NumPoints(); k += 3)
        CurveTo(path, SymPoint(e, uint16_t(k), dr), SymPoint(e, uint16_t(k + 1), dr),
                SymPoint(e, uint16_t(k + 2), dr));
    if (e.Close()) path.closeSubpath();
    return path;
}

// The path begins at the centre, so the arc is reached by one radius, and closing the subpath
// draws the other.
QPainterPath TQDXSymbol::GetPathSector(const TQDXDraw& dr, const TQDXSymSector& e) {
    const QPointF m = SymPoint(e, 1, dr);
    const double r = e.DrawX(3, dr);
    QPainterPath path(m);
    ArcTo(path, QRectF(m.x() - r, m.y() - r, 2 * r, 2 * r), e.Start(), e.Sweep());
    path.closeSubpath();
    return path;
}

} // namespace qdx::vcl
