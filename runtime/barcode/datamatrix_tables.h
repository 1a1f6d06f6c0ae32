#pragma once

#include <cstdint>
#include <span>

namespace qdx::ecc200 {

// GF(256) with the field polynomial x^8 + x^5 + x^3 + x^2 + 1.
uint8_t GFMul(uint8_t a, uint8_t b);

// The Reed-Solomon generator of degree aDegree, the product of (x - 2^i) for i = 1..aDegree:
// aDegree + 1 coefficients, lowest power first, the leading 1 last. Empty for a degree that no
// symbol size uses.
std::span<const uint8_t> Generator(int aDegree);

} // namespace qdx::ecc200
