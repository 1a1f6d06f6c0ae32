#pragma once

// What the packaging outline's screen drawing and printing share: which styles show what, and
// how the isometric box is scaled into its area.

#include "runtime/core/item_enums.h"
#include "runtime/items/package_notation.h"

#include <algorithm>
#include <cmath>

namespace qdx::vcl::package {

// The edges rise at 30 degrees, taken in extended precision.
inline const double kCos30 = static_cast<double>(std::cos(0.5235987755982988731L));
inline const double kSin30 = static_cast<double>(std::sin(0.5235987755982988731L));

inline bool HasSizeTable(TQDXPackageStyle aStyle) {
    return aStyle == TQDXPackageStyle::psWireFrameDim || aStyle == TQDXPackageStyle::poSolidDim;
}

inline bool IsSolidStyle(TQDXPackageStyle aStyle) {
    return aStyle == TQDXPackageStyle::poSolidNoDim || aStyle == TQDXPackageStyle::poSolidDim;
}

// Only a positive width and length can be scaled: the drawing divides by both.
inline bool HasPlan(const TPackageNotation& aShape) {
    return aShape.Width > 0 && aShape.Length > 0 && std::isfinite(aShape.Width) &&
           std::isfinite(aShape.Length);
}

// The largest scale at which the projected box fits an area of aWidth x aHeight; 0 when the
// projection or the area is empty. The extent is taken unrounded on paper too, so that small
// sizes (a box in metres) scale as their multiples do.
inline double IsoScale(const TPackageNotation& aShape, double aWidth, double aHeight) {
    const double w = kCos30 * (double(aShape.Width) + aShape.Length);
    const double h = kSin30 * (double(aShape.Width) + aShape.Length) + aShape.Height;
    if (!(w > 0) || !(h > 0)) return 0;
    const double scale = std::min(aWidth / w, aHeight / h);
    return scale > 0 && std::isfinite(scale) ? scale : 0;
}

} // namespace qdx::vcl::package
