/*
 * Fills three stacked rectangles through the context's shared paint, which keeps the fill style
 * and the green afterwards.
 */
#include "visual/render/data_marker.h"

#include <QPainter>

namespace qdx::vcl {

void DrawData(TQDXDraw& drw, float aX, float aY) {
    if (drw.kC == nullptr) return;
    QPainter& canvas = *drw.kC;
    // Offsets count from aY: at aY 10, band(-4, -2) spans 6 to 8.
    const auto band = [&](float aTop, float aBottom) {
        canvas.drawRect(QRectF(QPointF(aX - 4, aY + aTop), QPointF(aX + 4, aY + aBottom)));
    };
    drw.kP.fStyle = TPaintStyle::psFill;
    drw.kP.fColor = 0xFF808080;
    drw.kP.Apply(canvas);
    band(-4, -2);
    band(2, 4);
    drw.kP.fColor = 0xFF90EE90;
    drw.kP.Apply(canvas);
    band(-2, 2);
}

} // namespace qdx::vcl
