#pragma once

// Views that keep what they drew fold everything its pixels depend on into one value, a key they
// compare before they draw again.

#include <cstdint>
#include <cstring>

namespace qdx {

inline void MixKey(uint64_t& aKey, uint64_t aValue) {
    aKey ^= aValue + 0x9E3779B97F4A7C15ull + (aKey << 6) + (aKey >> 2);
}

inline void MixKeyFloat(uint64_t& aKey, double aValue) {
    uint64_t bits = 0;
    std::memcpy(&bits, &aValue, sizeof bits);
    MixKey(aKey, bits);
}

} // namespace qdx
