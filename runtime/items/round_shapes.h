#pragma once

// What the circle-like kinds (circle, ellipse, sector, arc) share: the centre and radii cached
// from a bounding box, the centre clamp, disc picking, tangent snapping and the closing part of
// their SVG elements.

#include "runtime/core/colors.h"
#include "runtime/core/records.h"
#include "runtime/core/types.h"
#include "runtime/describe/svg.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace qdx {

class TQDXBaseItem;

// Centre and half sizes of the box between points 1 and 2, halved toward zero.
struct TQDXRoundBox {
    int64_t cx = 0, cy = 0, rx = 0, ry = 0;
};
TQDXRoundBox RoundBox(const TQDXBaseItem& aItem);

// The radius of a concentric copy of a circle or sector at aDist on the side of (aPx, aPy);
// nullopt when the copy cannot be made or its box would leave the coordinate range.
std::optional<int64_t> ConcentricRadius(const TQDXRoundBox& aBox, int64_t aDist, int64_t aPx,
                                        int64_t aPy);

// A centre coordinate kept so that a radius of aRadius stays within 0 to aLimit; the low edge is
// tested first, so a figure larger than the label ends flush with the far edge.
int64_t ClampCentre(int64_t aValue, int64_t aRadius, int64_t aLimit);
// The centre of a box of radius aRadius kept within the coordinate range, which a drawing's
// sheet may exceed.
int64_t CentreInRange(int64_t aValue, int64_t aRadius);
// Refuses (errItemRange) the box of radii aRx, aRy about (aCx, aCy) beyond the coordinate range
// or the 32-bit sizes.
void CheckRoundBox(int64_t aCx, int64_t aCy, int64_t aRx, int64_t aRy);

// Whether (aX, aY) lies within aGap of the centre on both axes.
bool NearCentre(int64_t aX, int64_t aY, int64_t aCx, int64_t aCy, int32_t aGap);

// Fills the snap reference with (aX, aY) and its type; always true.
bool SnapTo(TQDXRef& aRef, int64_t aX, int64_t aY, TQDRefType aType);

// A pick of a full circle: the outline band unless aSolid, else the whole disc.
bool PickDisc(bool aSolid, int64_t aCx, int64_t aCy, int64_t aR, int64_t aX, int64_t aY,
              int32_t aGap);

// The tangent snap of a circle, or of the part of it where aOnCurve holds (angles in radians,
// normalised): without a last point the circle's point toward the cursor, else the tangent point
// from the last point that is nearer the cursor.
bool SnapTangent(int64_t aCx, int64_t aCy, int64_t aR, int64_t aX, int64_t aY, int32_t aGap,
                 TQDXRef& aRef, const std::function<bool(double)>& aOnCurve);

// The end of a filled or outlined element after its last geometry attribute's closing quote:
// fill, stroke, pen width and dash pattern. Empty when the element is to be left out (no fill,
// no pen). aDashBlank puts a blank between the pen width and the dash pattern.
QString RoundPaint(const TQDXBaseItem& aItem, bool aFilled, TAlphaColor aBack, TQDLineType aLine,
                   float aFactor, bool aDashBlank);

// Rounded to the nearest whole number, halves to the even neighbour.
int64_t RoundEven(double aValue);

} // namespace qdx
