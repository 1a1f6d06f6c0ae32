#pragma once

// Dash settings of the line types on screen (the paint) and on the printer (the pen).

#include "runtime/core/types.h"
#include "visual/render/draw.h"

#include <vector>

namespace qdx::vcl {

// Stroke style with the line type's dashes; in the label and edit states a selected or
// reference item gets its state's fixed pattern instead.
void AdjustLineType(TQDXDraw& drw, TQDLineType aType, TQDXItemState aState);
// aWidth: the item's pen width in millimetres.
void AdjustPrintLineType(TQDXDraw& drw, float aWidth, TQDLineType aType);
void AdjustPrintRoundCap(TQDXDraw& drw);
// The dash and gap lengths of a line type in millimetres (or pixels, for screen samples);
// empty for solid and for a value outside the enumeration.
std::vector<float> LineTypePattern(TQDLineType aType);

} // namespace qdx::vcl
