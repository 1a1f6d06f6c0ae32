/*
 * Passes the circle to the shared oval routines, provided the painter for screen or print is set.
 */
#include "visual/renderers/circle.h"

#include "visual/renderers/shared/oval.h"

namespace qdx::vcl {

void TQDXCircle::Draw(TQDXBaseDraw& aDraw) {
    if (AsDraw(aDraw).kC != nullptr) DrawOval(AsDraw(aDraw), *this);
}

void TQDXCircle::Print(TQDXBaseDraw& aDraw) {
    if (AsDraw(aDraw).aG != nullptr) PrintOval(AsDraw(aDraw), *this);
}

} // namespace qdx::vcl
