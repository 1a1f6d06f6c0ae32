/*
 * Draws an open chain of points with a terminator at either end, in screen pixels from GetPath or
 * in device units on paper. Both ways stroke the chain first and lay the terminators over it, and
 * both need two points or more.
 */
#include "visual/renderers/polyline.h"

#include "visual/render/colors.h"
#include "visual/render/line_types.h"
#include "visual/render/paint.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/end_terminators.h"
#include "visual/renderers/shared/point_paths.h"

#include <QPainter>

namespace qdx::vcl {

QPainterPath TQDXPolyLine::GetPath(const TQDXDraw& drw) const {
    return ChainPath(*this, drw, false);
}

void TQDXPolyLine::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    const int32_t n = NumPoints();
    if (drw.kC == nullptr || n < 2) return;
    // The paint in drw.kP is shared by the items, so every setting the stroke relies on is made
    // here before Apply hands it to the canvas.
    drw.kP.fColor = GetColor();
    drw.kP.fAntiAlias = true;
    drw.kP.fCap = Qt::FlatCap;
    drw.kP.fStrokeWidth = BasePtoY(GetPenWidth(), drw);
    AdjustLineType(drw, fLineType, State());
    drw.kP.Apply(*drw.kC);
    DrawPathInView(*drw.kC, GetPath(drw));
    // Each end goes with its neighbour, which gives the direction. With two points the list reads
    // 1, 2, 1, 2, so each end is the other's neighbour.
    DrawEndTerminators(drw, *this, GetColor(),
                       {GetPoint(1), GetPoint(2), GetPoint(n - 1), GetPoint(n)});
}

void TQDXPolyLine::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    const int32_t n = NumPoints();
    // One point makes no segment, and no neighbour for a terminator to point from.
    if (drw.aG == nullptr || n < 2) return;
    const float width = GetPenWidth();
    AdjustPrintLineType(drw, width, fLineType);
    drw.aP.setCapStyle(Qt::FlatCap);
    drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(GetColor())));
    SetQPenWidth(drw.aP, drw.DrawBasePtoX(width));
    SetStrokeJoin(drw.aP);
    QPolygonF chain;
    for (int32_t i = 1; i <= n; ++i)
        chain << PrintPoint(GetPoint(i), drw);
    drw.aG->setPen(drw.aP);
    DrawPolylineInView(*drw.aG, chain);
    // The chain may have left a dashed style on the pen; terminators are outlined solid.
    drw.aP.setStyle(Qt::SolidLine);
    PrintEndTerminators(drw, *this, {GetPoint(1), GetPoint(2), GetPoint(n - 1), GetPoint(n)});
}

} // namespace qdx::vcl
