#pragma once

// The mark the editor shows on items bound to data.

#include "visual/render/draw.h"

namespace qdx::vcl {

// An 8 × 8 pixel square centred on (aX, aY): grey bands at top and bottom, light green between.
void DrawData(TQDXDraw& drw, float aX, float aY);

} // namespace qdx::vcl
