#include "visual/renderers/sector.h"

#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/outlined_shape.h"
#include "visual/renderers/shared/oval.h"

namespace qdx::vcl {

QPainterPath TQDXSector::GetPath(const TQDXDraw& drw) const {
    const double cx = drw.GetDrawX(GetBaseCenterX()) + drw.DSX(),
                 cy = drw.GetDrawY(GetBaseCenterY()) + drw.DSY();
    const double rx = drw.GetDrawX(GetBaseRadio()), ry = drw.GetDrawY(GetBaseRadio());
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(cx, cy);
    OvalArcTo(path, QRectF(cx - rx, cy - ry, 2 * rx, 2 * ry), CalcStart(), fAngleGap);
    path.closeSubpath();
    return path;
}

void TQDXSector::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr) return;
    DrawOutlinedShape(drw, *this, fLineType,
                      IsFull() ? OvalPath(ScreenBox(*this, drw)) : GetPath(drw));
}

void TQDXSector::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aG == nullptr) return;
    if (IsFull()) {
        PrintOutlinedShape(drw, *this, fLineType, OvalPath(PrintBox(*this, drw)));
        return;
    }
    // The printed slice is circular, sized by the vertical resolution.
    const double x0 = drw.GetDrawX(GetBaseCenterX()) + drw.DX(),
                 y0 = drw.GetDrawY(GetBaseCenterY()) + drw.DY(), r = drw.GetDrawY(GetBaseRadio());
    // The arc joins the centre by a line of its own: a second line to the arc's start, a
    // rounding's length off it, would turn the corner's mitre into a bevel on paper.
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.moveTo(x0, y0);
    OvalArcTo(path, QRectF(x0 - r, y0 - r, 2 * r, 2 * r), CalcStart(), fAngleGap);
    path.closeSubpath();
    PrintOutlinedShape(drw, *this, fLineType, path);
}

} // namespace qdx::vcl
