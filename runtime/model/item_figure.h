#pragma once

// The figure of any item: the one a curve kind hands over (IQDXFigure), else the straight
// outline its kind row names. fkNone when the item has no points for it.

#include "runtime/core/interfaces.h"

namespace qdx {

class TQDXBaseItem;
struct TCrossShape;

TQDXFigure ItemFigure(const TQDXBaseItem& aItem);
// The same, for a caller that has cast the item to IQDXFigure itself (aOwn nullptr when it is
// not one), as a pass over many items does through a TCastCache.
TQDXFigure ItemFigure(const TQDXBaseItem& aItem, const IQDXFigure* aOwn);

// Copies the geometry of an item that crossings are computed for into aShape. False for kinds
// that take no part in crossings. The label hands these copies to the intersection cache.
bool ItemCrossShape(const TQDXBaseItem& aItem, TCrossShape& aShape);
bool ItemCrossShape(const TQDXBaseItem& aItem, const IQDXFigure* aOwn, TCrossShape& aShape);

// The point of an arc figure at aAngle (radians).
TQDXPto ArcFigurePoint(const TQDXFigure& aArc, double aAngle);

} // namespace qdx
