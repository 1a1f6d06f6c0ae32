#pragma once

// The plane geometry of offset copies of curves and boxes: a concentric arc, a circle's new
// radius, a shrunk or grown rectangle or ellipse. Base units, y growing downward. An inward copy
// that would leave no radius, width or height is not made (nullopt); only the arc keeps a
// radius of at least 1 unit instead. Nor is a copy that would shrink to a point, an item nobody
// could see or pick (an item of no size copied at no distance, an arc without a sweep).

#include "runtime/editing/trim_cuts.h"

#include <cstdint>
#include <optional>

namespace qdx {

// The three handles of an arc of radius aR about (aCX, aCY) moved to the copy's radius, each
// keeping its angle: r - aD with the side point inside the circle, else r + aD; below 1, 1.
// nullopt when the moved handles lie on no circle: they coincide (an arc of no radius or no
// sweep) or lie in a line.
std::optional<TArcPiece> OffsetArcHandles(const TArcPiece& aHandles, int64_t aCX, int64_t aCY,
                                          double aR, int64_t aPX, int64_t aPY, int64_t aD);

// The radius of the copy of a circle or sector of radius aR0 whose side point lies aDp from the
// centre: inward when aDp < aR0.
std::optional<int64_t> OffsetCircleRadius(int64_t aR0, int64_t aDp, int64_t aD);

// Left, top, width and height of the copy of the box between (aX1, aY1) and (aX2, aY2): shrunk
// by aD on every side when aInward, else grown.
struct TOffsetBox {
    int64_t x = 0, y = 0, w = 0, h = 0;
};
std::optional<TOffsetBox> OffsetRectangle(int64_t aX1, int64_t aY1, int64_t aX2, int64_t aY2,
                                          int64_t aD, bool aInward);

// The radii of the copy of an ellipse: both shrunk by aD when aInward, else grown.
struct TOffsetRadii {
    int64_t rx = 0, ry = 0;
};
std::optional<TOffsetRadii> OffsetEllipseRadii(int64_t aRX, int64_t aRY, int64_t aD, bool aInward);

} // namespace qdx
