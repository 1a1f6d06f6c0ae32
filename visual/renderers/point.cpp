#include "visual/renderers/point.h"

#include "visual/render/draw.h"
#include "visual/render/line_types.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/shared/outlined_shape.h"

#include <QPainter>

namespace qdx::vcl {

void TQDXPoint::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    // The preview shows what prints, and a point never prints.
    if (drw.kC == nullptr || drw.State() == TQDXDrawState::dsPreview) return;
    drw.kP.fColor = GetColor();
    drw.kP.fCap = Qt::FlatCap;
    drw.kP.fStrokeWidth = BasePtoY(GetPenWidth(), drw);
    AdjustLineType(drw, TQDLineType::iiSolid, State());
    // 500 base units around the point, shrinking with the drawing scale like every length.
    const TQDXPto p = GetPoint(1);
    const QRectF mark(QPointF(p.DrawGapX(-500, drw) + drw.DSX(), p.DrawGapY(-500, drw) + drw.DSY()),
                      QPointF(p.DrawGapX(500, drw) + drw.DSX(), p.DrawGapY(500, drw) + drw.DSY()));
    drw.kP.Apply(*drw.kC);
    TScreenShape::Oval(mark).DrawOn(*drw.kC);
}

void TQDXPoint::Print(TQDXBaseDraw&) {}

} // namespace qdx::vcl
