/*
 * Builds whole ovals and arcs of them as painter paths, and draws a round item as a full oval on
 * either target. The screen call hands over the bare box, so the raster engine's own ellipse can
 * serve it, while the printer call passes a finished path.
 */
#include "visual/renderers/shared/oval.h"

#include "runtime/geometry/wide_stroke.h"

#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/outlined_shape.h"

#include <numbers>
#include <vector>

namespace qdx::vcl {

QPainterPath OvalPath(const QRectF& aBox) {
    QPainterPath path;
    path.addEllipse(aBox);
    return path;
}

void OvalArcTo(QPainterPath& aPath, const QRectF& aBox, double aStart, double aSweep) {
    constexpr double kRadians = std::numbers::pi / 180;
    // OvalArc takes a centre, half axes and radians: a box 40 by 20 gives half axes 20 and 10.
    const std::vector<TCubicCurve> arc =
        OvalArc(aBox.center().x(), aBox.center().y(), aBox.width() / 2, aBox.height() / 2,
                aStart * kRadians, aSweep * kRadians);
    // Without curves aPath stays untouched, even by the joining line.
    if (arc.empty()) return;
    if (aPath.elementCount() == 0)
        aPath.moveTo(arc.front().p0.x, arc.front().p0.y);
    else
        aPath.lineTo(arc.front().p0.x, arc.front().p0.y);
    for (const TCubicCurve& curve : arc)
        aPath.cubicTo(curve.p1.x, curve.p1.y, curve.p2.x, curve.p2.y, curve.p3.x, curve.p3.y);
}

void DrawOval(TQDXDraw& drw, const TQDXRoundItem& aItem) {
    DrawOutlinedShape(drw, aItem, aItem.LineType(), TScreenShape::Oval(ScreenBox(aItem, drw)));
}

void PrintOval(TQDXDraw& drw, const TQDXRoundItem& aItem) {
    PrintOutlinedShape(drw, aItem, aItem.LineType(), OvalPath(PrintBox(aItem, drw)));
}

} // namespace qdx::vcl
