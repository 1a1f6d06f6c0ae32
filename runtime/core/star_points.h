#pragma once

// Outline of the star drawn by rating marks: ten points in percent of the box it fills, in
// drawing order, joined into one closed figure.

#include <array>
#include <cstdint>

namespace qdx {

struct TQDXStarPoint {
    int32_t x;
    int32_t y;
};

inline constexpr std::array<TQDXStarPoint, 10> StarPoints = {{
    {50, 10},
    {65, 40},
    {100, 40},
    {70, 60},
    {85, 90},
    {50, 70},
    {15, 90},
    {30, 60},
    {0, 40},
    {35, 40},
}};

} // namespace qdx
