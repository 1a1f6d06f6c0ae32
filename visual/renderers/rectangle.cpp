#include "visual/renderers/rectangle.h"

#include "visual/render/angles.h"
#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/outlined_shape.h"

namespace qdx::vcl {

// The corners' radius on the target, in double as the box: the screen and paper run the same
// length of outline round each corner.
void TQDXRectangle::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr) return;
    const bool round = GetRadio() != 0;
    DrawBoxFrame(drw, *this, fLineType, ScreenBox(*this, drw),
                 round ? DeviceUnits(GetBaseRadio(), drw.DrawScale(), drw.Dpix()) : 0,
                 round ? DeviceUnits(GetBaseRadio(), drw.DrawScale(), drw.Dpiy()) : 0);
}

void TQDXRectangle::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aG == nullptr) return;
    const double r = GetRadio() > 0 ? DeviceUnits(GetBaseRadio(), drw.DrawScale(), drw.Dpiy()) : 0;
    PrintBoxFrame(drw, *this, fLineType, PrintBox(*this, drw), r, r);
}

} // namespace qdx::vcl
