#pragma once

// Device conversions shared by the drawing target and the point records.

#include <cstdint>

namespace qdx::detail {

// Drawing scale × 25400 in 32-bit arithmetic.
int32_t ScaledInch(int32_t aDrawScale);
// Screen pixels from base units, value divided by scale × 25400 first.
float ScreenFromBase(int64_t aValue, int32_t aDrawScale, int32_t aDpi);
// Screen pixels from base units, value × dpi formed first.
float ScreenFromBaseProductFirst(int64_t aValue, int32_t aDrawScale, int32_t aDpi);
// Whole printer pixels from base units, value × dpi formed first.
int64_t PrinterFromBase(int64_t aValue, int32_t aDrawScale, int32_t aDpi);
double PixelsFromMM(float aMM, int32_t aDpi);

} // namespace qdx::detail
