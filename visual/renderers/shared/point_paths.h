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

// A cubic curve from aPath's current point, or the lines it runs along when all its points lie
// on one line (runtime/geometry/straight_cubic.h).
void CurveTo(QPainterPath& aPath, const QPointF& c1, const QPointF& c2, const QPointF& aTo);

} // namespace qdx::vcl
