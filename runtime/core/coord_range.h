#pragma once

#include <cstdint>

namespace qdx {

// Every stored coordinate lies within -kMaxCoord to kMaxCoord base units (1,000 km), far beyond
// any sheet or drawing. Within it, sums and differences of a few coordinates, their products in
// the geometric routines and their conversion to doubles stay exact and in range; both document
// readers refuse a coordinate outside it.
constexpr int64_t kMaxCoord = 1'000'000'000'000;

} // namespace qdx
