#pragma once

// What the packaging outline's screen drawing and printing share: which styles show what, and
// how the isometric box is scaled into its area.

#include "runtime/core/item_enums.h"
#include "runtime/items/package_notation.h"

#include <algorithm>
#include <array>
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

// A corner of the box: each of width, length and height either 0 or the whole size.
struct TBoxCorner {
    bool w, l, h;
};

constexpr TBoxCorner kO{false, false, false}, kW{true, false, false}, kWL{true, true, false},
    kL{false, true, false}, kH{false, false, true}, kWH{true, false, true}, kWLH{true, true, true},
    kLH{false, true, true};

// The top, left and right faces, each corner in order.
inline constexpr std::array<std::array<TBoxCorner, 4>, 3> kBoxFaces = {{
    {kO, kW, kWL, kL},
    {kL, kO, kH, kLH},
    {kO, kH, kWH, kW},
}};

// The twelve edges in drawing order; the three at the hidden corner are drawn like the others.
inline constexpr std::array<std::array<TBoxCorner, 2>, 12> kBoxEdges = {{
    {kO, kW},
    {kW, kWL},
    {kWL, kL},
    {kL, kLH},
    {kL, kO},
    {kO, kH},
    {kH, kWH},
    {kW, kWH},
    {kWL, kWLH},
    {kLH, kH},
    {kWH, kWLH},
    {kWLH, kLH},
}};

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
