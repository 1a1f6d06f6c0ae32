#pragma once

// The figure of any item: the one a curve kind hands over (IQDXFigure), else the straight
// outline its kind row names. fkNone when the item has no points for it.

#include "runtime/core/interfaces.h"

namespace qdx {

class TQDXBaseItem;

TQDXFigure ItemFigure(const TQDXBaseItem& aItem);

// The point of an arc figure at aAngle (radians).
TQDXPto ArcFigurePoint(const TQDXFigure& aArc, double aAngle);

} // namespace qdx
