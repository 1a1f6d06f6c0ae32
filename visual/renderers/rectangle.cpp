#include "visual/renderers/rectangle.h"

#include "visual/render/angles.h"
#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/outlined_shape.h"

namespace qdx::vcl {

void TQDXRectangle::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr) return;
    const double rx = drw.GetDrawX(GetBaseRadio()), ry = drw.GetDrawY(GetBaseRadio());
    const bool round = GetRadio() != 0;
    const auto shape = [&](const QRectF& aBox) {
        if (round) return RoundRectPath(aBox, rx, ry);
        QPainterPath path;
        path.addRect(aBox);
        return path;
    };
    const QRectF box = ScreenBox(*this, drw);
    if (fFill && Alpha() != 0) {
        DrawOutlinedShape(drw, *this, fLineType, shape(box));
        return;
    }
    drw.kP.fIntervals.clear();
    drw.kP.fAntiAlias = true;
    if (GetPenWidth() <= 0) return;
    // The stroke's outer half would fall outside the box: move each side in by it.
    DrawBoxOutlineInside(drw, *this, fLineType, box, round, rx, ry);
}

void TQDXRectangle::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aG == nullptr) return;
    const QRectF box = PrintBox(*this, drw);
    QPainterPath path;
    if (GetRadio() > 0) {
        const double d = GetMMRadio() * drw.MMyToPto() * 2;
        path = RoundRectPath(box, d / 2, d / 2);
    } else {
        path.addRect(box);
    }
    path.setFillRule(Qt::OddEvenFill);
    PrintOutlinedShape(drw, *this, fLineType, path);
}

} // namespace qdx::vcl
