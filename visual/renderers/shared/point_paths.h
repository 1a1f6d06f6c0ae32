#pragma once

// Paths through an item's points, in screen pixels or in printer pixels.

#include "runtime/model/base_item.h"
#include "visual/render/draw.h"

#include <QPainterPath>

namespace qdx::vcl {

// Straight segments through points 1 to n, closed or open, in screen pixels.
QPainterPath ChainPath(const TQDXBaseItem& aItem, const TQDXDraw& drw, bool aClosed);
// The same in unrounded printer pixels, filled odd-even.
QPainterPath PrintChainPath(const TQDXBaseItem& aItem, const TQDXDraw& drw, bool aClosed);

} // namespace qdx::vcl
