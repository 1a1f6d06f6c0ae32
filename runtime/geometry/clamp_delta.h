#pragma once

namespace qdx {

// Shrinks a move delta so that a coordinate moved by it stays within 0..aLimit.
template <typename T> void ClampDelta(T& aDelta, T aCoord, T aLimit) {
    if (aDelta > 0) {
        if (aCoord == aLimit)
            aDelta = 0;
        else if (aCoord + aDelta > aLimit)
            aDelta = aLimit - aCoord;
    } else if (aDelta < 0 && aCoord + aDelta < 0) {
        aDelta = -aCoord;
    }
}

} // namespace qdx
