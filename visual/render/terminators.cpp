/*
 * Turns a terminator type, a point and a size into one geometric shape, then draws it by either of
 * two routes. Shape holds the geometry for both, so screen and printer differ in their pens and
 * painters, not in their outlines. DrawTermType sets up the paint kP and draws on kC;
 * PrintTermType and PrintArrowHead go through PrintTermShape, which uses the pen aP and brush aB
 * on aG. Both routes fill first and stroke afterwards, so the outline lies over the edge of the
 * fill. The paint or pen keeps the settings made here after the call.
 */
#include "visual/render/terminators.h"
#include "visual/render/stroke_path.h"
#include "visual/render/view_clip.h"

#include "runtime/core/units.h"
#include "runtime/geometry/draw2d.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace qdx::vcl {

namespace {

// A terminator as what it fills and outlines (closed shapes) and what it only strokes.
struct TTermShape {
    QPainterPath fClosed;
    QList<QLineF> fStrokes;
    bool fFilled = false;
};

bool IsFilled(TQDXTermType aType) {
    return aType == TQDXTermType::ttFillCircle || aType == TQDXTermType::ttFillArrow ||
           aType == TQDXTermType::ttFillSquare || aType == TQDXTermType::ttFillRhombus;
}

// The opening of an arrow when the caller hands over none (a damaged dimension style).
constexpr int16_t kDefaultOpening = 8;

// The wing points of an arrow at P with wings aLength long.
QPolygonF ArrowHead(QPointF P, QPointF Q, float aLength, int16_t aOpen, bool aAngle) {
    // Zero and negative openings both take the default.
    if (aOpen <= 0) aOpen = kDefaultOpening;
    float x1, y1, x2, y2;
    const auto px = static_cast<float>(P.x()), py = static_cast<float>(P.y());
    // With aAngle, Q.x() is passed as the direction and Q.y() is not used; otherwise Q goes in as
    // the point the line comes from and P as the tip.
    if (aAngle)
        TDraw2D::DrawArrow(px, py, static_cast<float>(Q.x()), aLength, x1, y1, x2, y2, aOpen);
    else
        TDraw2D::DrawArrow(static_cast<float>(Q.x()), static_cast<float>(Q.y()), px, py, aLength,
                           x1, y1, x2, y2, aOpen);
    // Shape relies on this order: the tip at index 0, the wings at 1 and 2.
    return QPolygonF({P, QPointF(x1, y1), QPointF(x2, y2)});
}

// A triangle moved in by aInset on every side: scaled about its incentre.
QPolygonF InsetTriangle(const QPolygonF& aTriangle, double aInset) {
    const QPointF &a = aTriangle[0], &b = aTriangle[1], &c = aTriangle[2];
    const double la = QLineF(b, c).length(), lb = QLineF(c, a).length(), lc = QLineF(a, b).length(),
                 perimeter = la + lb + lc;
    if (perimeter <= 0 || aInset <= 0) return aTriangle;
    // Each corner weighted by the length of the side opposite gives the incentre, which lies
    // equally far from all three sides; one scale factor therefore moves each side in by the same
    // distance.
    const QPointF centre = (a * la + b * lb + c * lc) / perimeter;
    const double area =
        std::abs((b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y())) / 2;
    const double inRadius = 2 * area / perimeter;
    // A triangle with sides 3, 4 and 5 has area 6 and perimeter 12, so its inradius is 1; an inset
    // of 0.25 gives k = 0.75. An inset beyond the inradius, or a flat triangle, shrinks it to the
    // centre point instead of turning it over.
    const double k = inRadius > 0 ? std::max(0.0, (inRadius - aInset) / inRadius) : 0;
    QPolygonF inset;
    for (const QPointF& p : aTriangle)
        inset << centre + (p - centre) * k;
    return inset;
}

// The shape at P with half extent s, its closed outline moved in by aInset.
TTermShape Shape(TQDXTermType aType, QPointF P, double s, const QPolygonF& aArrow, double aInset) {
    // Closed types go into fClosed and open ones into fStrokes, never both. The arrows take their
    // size from aArrow and ignore s; the other types ignore aArrow.
    TTermShape shape;
    shape.fFilled = IsFilled(aType);
    const double x = P.x(), y = P.y();
    const QLineF left(x - s, y - s, x + s, y + s), right(x + s, y - s, x - s, y + s);
    switch (aType) {
    case TQDXTermType::ttCircle:
    case TQDXTermType::ttFillCircle: {
        // Clamped at 0, so an inset larger than the shape leaves a point, not a negative radius.
        const double r = std::max(0.0, s - aInset);
        shape.fClosed.addEllipse(P, r, r);
        break;
    }
    case TQDXTermType::ttSquare:
    case TQDXTermType::ttFillSquare: {
        const double h = std::max(0.0, s - aInset);
        shape.fClosed.addRect(QRectF(x - h, y - h, 2 * h, 2 * h));
        break;
    }
    case TQDXTermType::ttRhombus:
    case TQDXTermType::ttFillRhombus: {
        // The edges run at 45 degrees: the corners move in by the inset times root two.
        const double h = std::max(0.0, s - aInset * std::numbers::sqrt2);
        shape.fClosed.addPolygon(QPolygonF(
            {QPointF(x, y - h), QPointF(x + h, y), QPointF(x, y + h), QPointF(x - h, y)}));
        // addPolygon leaves the outline open; closing it adds the last edge and a proper join at
        // the first corner.
        shape.fClosed.closeSubpath();
        break;
    }
    case TQDXTermType::ttArrow:
        shape.fStrokes = {QLineF(P, aArrow[1]), QLineF(P, aArrow[2])};
        break;
    case TQDXTermType::ttFillArrow:
        shape.fClosed.addPolygon(InsetTriangle(aArrow, aInset));
        shape.fClosed.closeSubpath();
        break;
    case TQDXTermType::ttLeftDia:
        shape.fStrokes = {left};
        break;
    case TQDXTermType::ttRightDia:
        shape.fStrokes = {right};
        break;
    case TQDXTermType::ttCross:
        shape.fStrokes = {left, right};
        break;
    default:
        break;
    }
    return shape;
}

// A range check that depends on the order of the enum: ttNone must come before the drawable types
// and ttCross must stay the last of them.
bool Known(TQDXTermType aType) {
    return aType > TQDXTermType::ttNone && aType <= TQDXTermType::ttCross;
}

} // namespace

void DrawTermType(TQDXDraw& drw, TQDXTermType aType, TAlphaColor aColor, TAlphaColor aFillColor,
                  float aSize, float aX, float aY, float aFromX, float aFromY, int16_t aOpen,
                  bool aAngle) {
    // Cleared ahead of the early return, so the paint is left solid even when nothing is drawn.
    drw.kP.fIntervals.clear();
    if (!Known(aType) || drw.kC == nullptr) return;
    const QPointF P(aX, aY), Q(aFromX, aFromY);
    // Wings are twice the half extent, rounded to whole pixels: an aSize of 3.2 gives 6.4, hence
    // 6.
    const auto wing = static_cast<float>(RoundHalfEven(2 * aSize));
    const TTermShape shape = Shape(aType, P, aSize, ArrowHead(P, Q, wing, aOpen, aAngle), 0);
    QPainter& canvas = *drw.kC;
    if (shape.fFilled) {
        drw.kP.fColor = aFillColor;
        drw.kP.fStyle = TPaintStyle::psFill;
        drw.kP.Apply(canvas);
        DrawPathInView(canvas, shape.fClosed);
    }
    // The stroke width is not set here, as it comes from the caller. Apply must run again after
    // these changes, because DrawStroked reads the pen from the painter, not from kP.
    drw.kP.fColor = aColor;
    drw.kP.fStyle = TPaintStyle::psStroke;
    drw.kP.fCap = Qt::FlatCap;
    drw.kP.Apply(canvas);
    // A circle under a pen wider than itself is the disc the pen covers on every output.
    if (!shape.fClosed.isEmpty()) DrawStroked(canvas, shape.fClosed);
    for (const QLineF& line : shape.fStrokes)
        DrawLineInView(canvas, line);
}

namespace {

// Expects aG to be non-null, which both callers check first.
void PrintTermShape(TQDXDraw& drw, const TTermShape& shape) {
    QPainter& printer = *drw.aG;
    // Set before setPen, since the painter takes a copy of the pen and would miss a later change.
    drw.aP.setCapStyle(Qt::FlatCap);
    if (shape.fFilled) FillPathInView(printer, shape.fClosed, drw.aB);
    // StrokeAlike is handed the pen, but the lines below are drawn with the painter's own.
    printer.setPen(drw.aP);
    printer.setBrush(Qt::NoBrush);
    if (!shape.fClosed.isEmpty()) StrokeAlike(printer, shape.fClosed, drw.aP);
    for (const QLineF& line : shape.fStrokes)
        DrawLineInView(printer, line);
}

} // namespace

void PrintTermType(TQDXDraw& drw, TQDXTermType aType, QPointF P, QPointF Q, float aSize,
                   int16_t aOpen, bool aAngle) {
    // Comes before the checks, so the caller's pen turns solid even for a type that draws nothing.
    drw.aP.setStyle(Qt::SolidLine);
    if (!Known(aType) || drw.aG == nullptr) return;
    const auto wing = static_cast<float>(RoundHalfEven(2 * aSize));
    PrintTermShape(drw, Shape(aType, P, aSize, ArrowHead(P, Q, wing, aOpen, aAngle), 0));
}

void PrintArrowHead(TQDXDraw& drw, TQDXTermType aType, QPointF aTip, QPointF aWing1,
                    QPointF aWing2) {
    drw.aP.setStyle(Qt::SolidLine);
    // Other types are turned away because the half extent passed below is 0, which would shrink
    // them to a point.
    if (drw.aG == nullptr || (aType != TQDXTermType::ttArrow && aType != TQDXTermType::ttFillArrow))
        return;
    // The three points stand in the order ArrowHead returns them, so Shape treats placed wings
    // like computed ones.
    PrintTermShape(drw, Shape(aType, aTip, 0, QPolygonF({aTip, aWing1, aWing2}), 0));
}

} // namespace qdx::vcl
