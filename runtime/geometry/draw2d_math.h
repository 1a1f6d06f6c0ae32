#pragma once

// Internal arithmetic shared by the TDraw2D sources: rounding with halves to even that never
// hands a NaN or an out-of-range value to an integer conversion, and exact wide products for
// base-unit coordinates, whose squares and cross terms can leave the 64-bit range near 10^9.

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace qdx::draw2d_detail {

using Wide = __int128;

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Nearest integer, halves to even; NaN gives 0 and values beyond the range saturate.
inline int64_t RoundI64(double aValue) {
    if (std::isnan(aValue)) return 0;
    const double r = std::nearbyint(aValue);
    if (r >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (r <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(r);
}

inline int32_t RoundI32(double aValue) {
    if (std::isnan(aValue)) return 0;
    const double r = std::nearbyint(aValue);
    if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

inline int64_t Saturate(Wide aValue) {
    if (aValue > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
    if (aValue < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(aValue);
}

inline Wide Mul(int64_t a, int64_t b) {
    return static_cast<Wide>(a) * b;
}

// Square root of a non-negative wide integer, truncated toward zero.
inline Wide WideSqrt(Wide aValue) {
    if (aValue <= 0) return 0;
    Wide r = static_cast<Wide>(std::sqrt(static_cast<double>(aValue)));
    while (r > 0 && r * r > aValue)
        --r;
    while ((r + 1) * (r + 1) <= aValue)
        ++r;
    return r;
}

inline Wide WideAbs(Wide aValue) {
    return aValue < 0 ? -aValue : aValue;
}

// Squared distance of two base-unit points, exact below 2^62 units a side; beyond, which only
// damaged files reach, it saturates rather than overflow.
inline Wide Dist2(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    const Wide dx = static_cast<Wide>(x2) - x1;
    const Wide dy = static_cast<Wide>(y2) - y1;
    constexpr Wide kSide = Wide(1) << 62;
    if (WideAbs(dx) >= kSide || WideAbs(dy) >= kSide) return std::numeric_limits<Wide>::max();
    return dx * dx + dy * dy;
}

} // namespace qdx::draw2d_detail
