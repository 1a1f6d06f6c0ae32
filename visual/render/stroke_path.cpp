#include "visual/render/stroke_path.h"

#include "runtime/geometry/wide_stroke.h"
#include "visual/render/closed_dashes.h"
#include "visual/render/curve_ends.h"
#include "visual/render/paint_engine.h"
#include "visual/render/view_clip.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qdx::vcl {

namespace {

// How far, in device pixels, the region's edges may stray from the stroke's, and how far a
// curve's polyline runs along its tangents at its ends.
constexpr qreal kTolerance = 0.1;
constexpr qreal kEndStep = 0.25;

TCurvePoint Point(const QPointF& aPoint) {
    return {aPoint.x(), aPoint.y()};
}

TCubicCurve CurveAt(const QPainterPath& aPath, int aIndex) {
    return {Point(aPath.elementAt(aIndex - 1)), Point(aPath.elementAt(aIndex)),
            Point(aPath.elementAt(aIndex + 1)), Point(aPath.elementAt(aIndex + 2))};
}

bool AnyTurnsInsideOut(const QPainterPath& aPath, qreal aWidth) {
    for (int i = 1; i + 2 < aPath.elementCount(); ++i)
        if (aPath.elementAt(i).type == QPainterPath::CurveToElement &&
            TurnsInsideOut(CurveAt(aPath, i), aWidth))
            return true;
    return false;
}

// aPath as runs of straight segments; a run that ends where it began is closed, as Qt's
// stroker takes it.
std::vector<TPolyline> Polylines(const QPainterPath& aPath, qreal aWidth, qreal aTolerance,
                                 qreal aEndStep) {
    std::vector<TPolyline> lines;
    for (int i = 0; i < aPath.elementCount(); ++i) {
        const QPainterPath::Element e = aPath.elementAt(i);
        if (e.type == QPainterPath::MoveToElement || lines.empty()) lines.emplace_back();
        std::vector<TCurvePoint>& points = lines.back().points;
        if (e.type == QPainterPath::CurveToElement) {
            AppendPolyline(points, CurveAt(aPath, i), aWidth, aTolerance, aEndStep);
            i += 2;
        } else {
            points.push_back(Point(e));
        }
    }
    for (TPolyline& line : lines) {
        const TCurvePoint a = line.points.front(), b = line.points.back();
        line.closed = line.points.size() > 2 && std::hypot(a.x - b.x, a.y - b.y) <= aTolerance;
    }
    return lines;
}

TStrokeStyle StyleOf(const QPen& aPen, qreal aTolerance) {
    TStrokeStyle style;
    style.width = aPen.widthF();
    style.cap = aPen.capStyle() == Qt::RoundCap    ? TStrokeStyle::TCap::tcRound
                : aPen.capStyle() == Qt::SquareCap ? TStrokeStyle::TCap::tcSquare
                                                   : TStrokeStyle::TCap::tcFlat;
    // Qt's own mitre limit counts in whole widths.
    style.miterLimit = aPen.joinStyle() == Qt::BevelJoin      ? 0
                       : aPen.joinStyle() == Qt::SvgMiterJoin ? aPen.miterLimit()
                                                              : 2 * aPen.miterLimit();
    if (aPen.style() != Qt::SolidLine) {
        // Qt counts dashes in widths, a width below one as one.
        const qreal unit = std::max<qreal>(aPen.widthF(), 1);
        for (const qreal length : aPen.dashPattern())
            style.dashes.push_back(length * unit);
        style.dashOffset = aPen.dashOffset() * unit;
    }
    style.tolerance = aTolerance;
    return style;
}

} // namespace

bool TurnsOvalInsideOut(const QRectF& aBox, qreal aWidth) {
    return OvalTurnsInsideOut(aBox.width() / 2, aBox.height() / 2, aWidth);
}

QPainterPath WideStrokeRegion(const QPainterPath& aPath, const QPen& aPen,
                              const QPainter& aPainter) {
    // Round joins and hairlines are left to the engines: no item strokes so.
    if (aPen.style() == Qt::NoPen || aPen.isCosmetic() || aPen.joinStyle() == Qt::RoundJoin)
        return {};
    const qreal width = aPen.widthF();
    const qreal scale = std::sqrt(std::abs(aPainter.deviceTransform().determinant()));
    if (!(width > 0) || !(scale > 0) || !AnyTurnsInsideOut(aPath, width)) return {};
    // An outline reaching far beyond a view would be worked out, and dashed, along its whole
    // length: the view's own cut strokes the little of it that can show.
    TRasterView view;
    if (FindRasterView(aPainter, view) && FarBeyond(view, aPath.controlPointRect())) return {};
    const qreal tolerance = kTolerance / scale;
    QPainterPath region;
    region.setFillRule(Qt::WindingFill);
    for (const auto& polygon : StrokeRegion(Polylines(aPath, width, tolerance, kEndStep / scale),
                                            StyleOf(aPen, tolerance))) {
        region.moveTo(polygon.front().x, polygon.front().y);
        for (size_t i = 1; i < polygon.size(); ++i)
            region.lineTo(polygon[i].x, polygon[i].y);
        region.closeSubpath();
    }
    return region;
}

namespace {

// The path a pen strokes: a dashed pen's dashes join where an outline closes (closed_dashes.h),
// and a solid pen's curves in a PDF end in pieces of themselves (curve_ends.h); nothing when it
// is aPath.
std::optional<QPainterPath> StrokedPath(const QPainterPath& aPath, const QPen& aPen,
                                        const QPainter& aPainter) {
    std::optional<QPainterPath> stroke = DashesJoinedAtClose(aPath, aPen);
    const qreal scale = std::sqrt(std::abs(aPainter.deviceTransform().determinant()));
    // A dashed pen's dashes are laid along the curves as Qt flattens them: pieces would move them.
    if (aPen.style() != Qt::SolidLine || !WritesPdf(aPainter) || !(scale > 0) ||
        aPainter.device() == nullptr)
        return stroke;
    const double unitsPerMM = aPainter.device()->logicalDpiX() / 25.4 / scale;
    return CurveEndsInPieces(stroke ? *stroke : aPath, unitsPerMM);
}

} // namespace

void DrawStroked(QPainter& aPainter, const QPainterPath& aPath) {
    const std::optional<QPainterPath> joined = StrokedPath(aPath, aPainter.pen(), aPainter);
    const QPainterPath& stroke = joined ? *joined : aPath;
    const QPainterPath region = WideStrokeRegion(stroke, aPainter.pen(), aPainter);
    if (region.isEmpty() && !joined) {
        DrawPathInView(aPainter, aPath);
        return;
    }
    if (aPainter.brush().style() != Qt::NoBrush) FillPathInView(aPainter, aPath, aPainter.brush());
    if (region.isEmpty())
        StrokePathInView(aPainter, stroke, aPainter.pen());
    else
        FillPathInView(aPainter, region, aPainter.pen().brush());
}

void StrokeAlike(QPainter& aPainter, const QPainterPath& aPath, const QPen& aPen) {
    const std::optional<QPainterPath> joined = StrokedPath(aPath, aPen, aPainter);
    const QPainterPath& stroke = joined ? *joined : aPath;
    const QPainterPath region = WideStrokeRegion(stroke, aPen, aPainter);
    if (region.isEmpty())
        StrokePathInView(aPainter, stroke, aPen);
    else
        FillPathInView(aPainter, region, aPen.brush());
}

} // namespace qdx::vcl
