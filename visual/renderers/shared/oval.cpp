#include "visual/renderers/shared/oval.h"

#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/outlined_shape.h"

namespace qdx::vcl {

QPainterPath OvalPath(const QRectF& aBox) {
    QPainterPath path;
    path.addEllipse(aBox);
    return path;
}

void DrawOval(TQDXDraw& drw, const TQDXRoundItem& aItem) {
    DrawOutlinedShape(drw, aItem, aItem.LineType(), TScreenShape::Oval(ScreenBox(aItem, drw)));
}

void PrintOval(TQDXDraw& drw, const TQDXRoundItem& aItem) {
    PrintOutlinedShape(drw, aItem, aItem.LineType(), OvalPath(PrintBox(aItem, drw)));
}

} // namespace qdx::vcl
