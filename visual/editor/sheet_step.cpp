/*
 * Converts a step between its length on the sheet and the real-world length shown to the user,
 * multiplying by the drawing scale one way and dividing by it the other, with the sheet step
 * clamped on both paths.
 */
#include "visual/editor/sheet_step.h"

#include "runtime/core/units.h"

#include <algorithm>

namespace qdx::vcl {
namespace {

int32_t ClampSheetStep(int64_t aStep, int32_t aDrawScale) {
    return static_cast<int32_t>(std::clamp<int64_t>(aStep, 100, MaxSheetStep(aDrawScale)));
}

} // namespace

int64_t StepScale(int32_t aDrawScale) {
    return aDrawScale > 0 ? aDrawScale : 1;
}

int64_t MaxSheetStep(int32_t aDrawScale) {
    // At scale 500 the limit is 2000. Above 10000 the quotient drops under 100, and std::clamp
    // needs its upper bound not below its lower one.
    return std::max<int64_t>(1000000 / StepScale(aDrawScale), 100);
}

float SheetStepValue(int32_t& aStep, int32_t aDrawScale, TQDXUnits aUnit) {
    aStep = ClampSheetStep(aStep, aDrawScale);
    return GetValue(StepScale(aDrawScale) * aStep, aUnit);
}

int32_t SheetStepFromValue(float aValue, int32_t aDrawScale, TQDXUnits aUnit) {
    return ClampSheetStep(SetValue(aValue, aUnit) / StepScale(aDrawScale), aDrawScale);
}

float MinSheetStepValue(int32_t aDrawScale, TQDXUnits aUnit) {
    return GetValue(StepScale(aDrawScale) * 100, aUnit);
}

float MaxSheetStepValue(int32_t aDrawScale, TQDXUnits aUnit) {
    return GetValue(MaxSheetStep(aDrawScale) * StepScale(aDrawScale), aUnit);
}

} // namespace qdx::vcl
