/*
 * Strokes a straight line between the item's two points, on the canvas in Draw and on the print
 * painter in Print. Either pass returns at once without its painter, and otherwise loads the
 * item's colour, width and line type into the shared paint or pen before drawing.
 */
#include "visual/renderers/line.h"

#include "visual/render/colors.h"
#include "visual/render/draw.h"
#include "visual/render/line_types.h"
#include "visual/render/paint.h"
#include "visual/render/view_clip.h"

#include <QPainter>

namespace qdx::vcl {

void TQDXLine::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr) return;
    drw.kP.fColor = GetColor();
    drw.kP.fCap = Qt::FlatCap;
    drw.kP.fStrokeWidth = BasePtoY(GetPenWidth(), drw);
    AdjustLineType(drw, fLineType, State());
    drw.kP.fAntiAlias = true;
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    // Settings in kP reach the canvas only here, so this has to follow the last of them.
    drw.kP.Apply(*drw.kC);
    DrawLineInView(*drw.kC, QPointF(p1.DrawX(drw) + drw.DSX(), p1.DrawY(drw) + drw.DSY()),
                   QPointF(p2.DrawX(drw) + drw.DSX(), p2.DrawY(drw) + drw.DSY()));
}

void TQDXLine::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aG == nullptr) return;
    const float width = GetPenWidth();
    AdjustPrintLineType(drw, width, fLineType);
    drw.aP.setCapStyle(Qt::FlatCap);
    drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(GetColor())));
    SetQPenWidth(drw.aP, drw.DrawBasePtoX(width));
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    drw.aG->setPen(drw.aP);
    DrawLineInView(*drw.aG,
                   QPoint(static_cast<int>(p1.PrintX(drw) + drw.DX()),
                          static_cast<int>(p1.PrintY(drw) + drw.DY())),
                   QPoint(static_cast<int>(p2.PrintX(drw) + drw.DX()),
                          static_cast<int>(p2.PrintY(drw) + drw.DY())));
    // The pen is shared, so a dashed line must not leave its style to the next item.
    drw.aP.setStyle(Qt::SolidLine);
}

} // namespace qdx::vcl
