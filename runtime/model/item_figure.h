#pragma once

// The figure of any item: the one a curve kind hands over (IQDXFigure), else the straight
// outline its kind row names. fkNone when the item has no points for it.

#include "runtime/core/interfaces.h"

namespace qdx {

class TQDXBaseItem;
struct TCrossShape;

TQDXFigure ItemFigure(const TQDXBaseItem& aItem);

// Copies the geometry of an item that crossings are computed for into aShape. False for kinds
// that take no part in crossings. The label hands these copies to the intersection cache.
bool ItemCrossShape(const TQDXBaseItem& aItem, TCrossShape& aShape);

// The point of an arc figure at aAngle (radians).
TQDXPto ArcFigurePoint(const TQDXFigure& aArc, double aAngle);

} // namespace qdx
