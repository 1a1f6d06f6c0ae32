#include "visual/renderers/shared/outlined_shape.h"

#include "visual/render/colors.h"
#include "visual/render/line_types.h"

#include <QPainter>

namespace qdx::vcl {

void DrawOutline(TQDXDraw& drw, const TQDX2DItem& aItem, TQDLineType aLineType,
                 const QPainterPath& aShape) {
    drw.kP.fColor = aItem.GetColor();
    AdjustLineType(drw, aLineType, aItem.State());
    drw.kP.fStrokeWidth = BasePtoY(aItem.GetPenWidth(), drw);
    drw.kP.Apply(*drw.kC);
    drw.kC->drawPath(aShape);
}

void DrawOutlinedShape(TQDXDraw& drw, const TQDX2DItem& aItem, TQDLineType aLineType,
                       const QPainterPath& aShape) {
    drw.kP.fIntervals.clear();
    drw.kP.fAntiAlias = true;
    if (aItem.GetFilled() && aItem.Alpha() != 0) {
        drw.kP.fColor = aItem.GetBackColor();
        drw.kP.fStyle = TPaintStyle::psFill;
        drw.kP.Apply(*drw.kC);
        drw.kC->drawPath(aShape);
    }
    if (aItem.GetPenWidth() > 0) DrawOutline(drw, aItem, aLineType, aShape);
}

void PrintOutlinedShape(TQDXDraw& drw, const TQDX2DItem& aItem, TQDLineType aLineType,
                        const QPainterPath& aShape) {
    if (aItem.GetFilled()) {
        drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(aItem.GetBackColor())));
        drw.aG->fillPath(aShape, drw.aB);
    }
    const float width = aItem.GetPenWidth();
    if (width <= 0) return;
    drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(aItem.GetColor())));
    AdjustPrintLineType(drw, width, aLineType);
    drw.aP.setWidthF(drw.DrawBasePtoX(width));
    drw.aG->strokePath(aShape, drw.aP);
}

} // namespace qdx::vcl
