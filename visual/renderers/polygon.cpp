#include "visual/renderers/polygon.h"

#include "visual/render/view_clip.h"
#include "visual/renderers/shared/outlined_shape.h"
#include "visual/renderers/shared/point_paths.h"

#include <QPainter>

namespace qdx::vcl {

QPainterPath TQDXPolygon::GetPath(const TQDXDraw& drw) const {
    return ChainPath(*this, drw, true);
}

void TQDXPolygon::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr || NumPoints() < 2) return;
    const QPainterPath path = GetPath(drw);
    // Set before the fill too, so that the fill does not depend on the item drawn before.
    drw.kP.fAntiAlias = true;
    if (fFill) {
        drw.kP.fColor = fBackColor;
        drw.kP.fIntervals.clear();
        drw.kP.fStyle = TPaintStyle::psFill;
        drw.kP.Apply(*drw.kC);
        DrawPathInView(*drw.kC, path);
    }
    // Always outlined on screen, one pixel wide at pen width 0.
    DrawOutline(drw, *this, fLineType, path);
}

void TQDXPolygon::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aG == nullptr) return;
    PrintOutlinedShape(drw, *this, fLineType, PrintChainPath(*this, drw, true));
}

} // namespace qdx::vcl
