#include "visual/renderers/rectangle.h"

#include "visual/render/angles.h"
#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/outlined_shape.h"

namespace qdx::vcl {

void TQDXRectangle::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr) return;
    const bool round = GetRadio() != 0;
    DrawBoxFrame(drw, *this, fLineType, ScreenBox(*this, drw),
                 round ? drw.GetDrawX(GetBaseRadio()) : 0,
                 round ? drw.GetDrawY(GetBaseRadio()) : 0);
}

void TQDXRectangle::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aG == nullptr) return;
    const double r = GetRadio() > 0 ? GetMMRadio() * drw.MMyToPto() : 0;
    PrintBoxFrame(drw, *this, fLineType, PrintBox(*this, drw), r, r);
}

} // namespace qdx::vcl
