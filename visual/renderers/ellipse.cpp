/*
 * Hands the ellipse to the shared oval routines when the target's painter, kC or aG, is there.
 */
#include "visual/renderers/ellipse.h"

#include "visual/renderers/shared/oval.h"

namespace qdx::vcl {

void TQDXEllipse::Draw(TQDXBaseDraw& aDraw) {
    if (AsDraw(aDraw).kC != nullptr) DrawOval(AsDraw(aDraw), *this);
}

void TQDXEllipse::Print(TQDXBaseDraw& aDraw) {
    if (AsDraw(aDraw).aG != nullptr) PrintOval(AsDraw(aDraw), *this);
}

} // namespace qdx::vcl
