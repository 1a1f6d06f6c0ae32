#pragma once

// Steps kept as lengths on the sheet (the grid step, the keyboard move step) and shown as
// real-world lengths in the display unit. A step stays within 100 base units and
// max(1000000 div S, 100), S being the drawing scale (1 when not positive).

#include "runtime/core/types.h"

#include <cstdint>

namespace qdx::vcl {

int64_t StepScale(int32_t aDrawScale);
int64_t MaxSheetStep(int32_t aDrawScale);
// Brings aStep into its range and stores it back; answers the real-world step in aUnit.
float SheetStepValue(int32_t& aStep, int32_t aDrawScale, TQDXUnits aUnit);
// The sheet step of a real-world value in aUnit, within its range.
int32_t SheetStepFromValue(float aValue, int32_t aDrawScale, TQDXUnits aUnit);
// The range's limits as real-world values in aUnit.
float MinSheetStepValue(int32_t aDrawScale, TQDXUnits aUnit);
float MaxSheetStepValue(int32_t aDrawScale, TQDXUnits aUnit);

} // namespace qdx::vcl
