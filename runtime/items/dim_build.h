#pragma once

// The dimension constructions: the kind and the eight points a dimension keeps, computed from a
// few input points, a circle or two lines. Headless code and the visual factory build their
// dimensions from these alike.

#include "runtime/core/records.h"
#include "runtime/core/types.h"

#include <cstdint>
#include <optional>

namespace qdx {

class TQDXBaseDim;
class TQDXBaseLabel;

struct TQDXDimBuild {
    TQDDimType type;
    TQDXPtoA points;
};

// A linear dimension from (x1, y1) to (x2, y2) placed toward (pX, pY), in the active style.
TQDXDimBuild DimLinear(const TQDXBaseLabel& aOwner, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                       int64_t pX, int64_t pY);
// The angle between the lines (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4), its arc through (pX, pY);
// none when the lines do not cross.
std::optional<TQDXDimBuild> DimAngle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                     int64_t y3, int64_t x4, int64_t y4, int64_t pX, int64_t pY);
// A radius or diameter dimension (aType one of the four radial and diameter forms) of the circle
// around (aCenterX, aCenterY), at aAngle radians, in the active style.
TQDXDimBuild DimCircle(const TQDXBaseLabel& aOwner, TQDDimType aType, int64_t aCenterX,
                       int64_t aCenterY, int64_t aRadius, float aAngle);

// Gives the new dimension aDim its points and the active layer's colour and pen width, as every
// line-like item is styled, then puts it in its place among the label's items.
void PlaceDim(TQDXBaseDim& aDim, const TQDXPtoA& aPoints);

} // namespace qdx
