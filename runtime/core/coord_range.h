#pragma once

#include <cstdint>

namespace qdx {

// Every stored coordinate lies within -kMaxCoord to kMaxCoord base units (1,000 km), far beyond
// any sheet or drawing. Within it, sums and differences of a few coordinates, their products in
// the geometric routines and their conversion to doubles stay exact and in range; both document
// readers refuse a coordinate outside it, and so do the setters, the inspector and the typed
// coordinates of the editor.
constexpr int64_t kMaxCoord = 1'000'000'000'000;

// Every other length an item keeps (a size, radius, padding, pen width, font height, bar measure,
// gap or offset) lies within -kMaxLength to kMaxLength base units (2.1 km): the 32 bits its record
// keeps it in. Such a length times the largest drawing scale, added to a coordinate, stays some
// forty thousand times inside 64 bits; the setters refuse a length outside it.
constexpr int64_t kMaxLength = 2'147'483'647;

} // namespace qdx
