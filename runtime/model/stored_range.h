#pragma once

// What a maker or modify tool may leave in a document: only what both readers take back.

#include "runtime/core/coord_range.h"
#include "runtime/core/records.h"

#include <cstdint>
#include <initializer_list>
#include <limits>

namespace qdx {

inline bool CoordsInRange(std::initializer_list<int64_t> aValues) {
    for (const int64_t v : aValues)
        if (v < -kMaxCoord || v > kMaxCoord) return false;
    return true;
}

// The sizes of an item with an area are 32-bit.
inline bool SizeInRange(int64_t aWidth, int64_t aHeight) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    return aWidth >= -kMax && aWidth <= kMax && aHeight >= -kMax && aHeight <= kMax;
}

// The box (cx - rx, cy - ry) to (cx + rx, cy + ry) of a circle, sector or ellipse.
inline bool RoundBoxInRange(int64_t aCx, int64_t aCy, int64_t aRx, int64_t aRy) {
    if (!CoordsInRange({aCx, aCy, aRx, aRy})) return false;
    return CoordsInRange({aCx - aRx, aCx + aRx, aCy - aRy, aCy + aRy}) &&
           SizeInRange(2 * aRx, 2 * aRy);
}

inline bool PointsInRange(const TQDXPtoA& aPoints) {
    for (const TQDXPto& p : aPoints)
        if (!CoordsInRange({p.bX(), p.bY()})) return false;
    return true;
}

} // namespace qdx
