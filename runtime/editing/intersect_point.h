#pragma once

#include "runtime/core/records.h"

#include <cstdint>

namespace qdx {

// One cached crossing of two items, by their internal numbers.
struct TIntSecPoint {
    TQDXPto fPoint;
    int32_t fID1 = 0;
    int32_t fID2 = 0;
};

} // namespace qdx
