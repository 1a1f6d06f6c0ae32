#pragma once

// Dash settings of the line types on screen (the paint) and on the printer (the pen).

#include "runtime/core/types.h"
#include "visual/render/draw.h"

namespace qdx::vcl {

// Stroke style with the line type's dashes; in the label and edit states a selected or
// reference item gets its state's fixed pattern instead.
void AdjustLineType(TQDXDraw& drw, TQDLineType aType, TQDXItemState aState);
// aWidth: the item's pen width in millimetres.
void AdjustPrintLineType(TQDXDraw& drw, float aWidth, TQDLineType aType);
void AdjustPrintRoundCap(TQDXDraw& drw);

} // namespace qdx::vcl
