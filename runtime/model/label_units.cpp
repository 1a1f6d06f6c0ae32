// Length conversions between base units, millimetres and the label's display unit.

#include "runtime/core/units.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"

#include <algorithm>
#include <limits>

namespace qdx {

// With aRestric, decimetres, metres, feet and yards become millimetres; other units stay.
static TQDXUnits Restricted(TQDXUnits aUnit, bool aRestric) {
    if (!aRestric) return aUnit;
    switch (aUnit) {
    case TQDXUnits::unDM:
    case TQDXUnits::unM:
    case TQDXUnits::unFt:
    case TQDXUnits::unYd:
        return TQDXUnits::unMM;
    default:
        return aUnit;
    }
}

float TQDXBaseLabel::GetVal(int32_t aValue, bool aRestric) const {
    return GetValue(aValue, Restricted(fUnits, aRestric));
}

// Inverse of GetVal; both need the same aRestric, or the number is read in another unit.
int32_t TQDXBaseLabel::SetVal(float aValue, bool aRestric, const char* aProp) const {
    return LengthToBase(aValue, Restricted(fUnits, aRestric), aProp);
}

// At a draw scale of 2, 5000 base units give 2.5.
float TQDXBaseLabel::GetValMM(int64_t aValue) const {
    return static_cast<float>(static_cast<double>(aValue) /
                              (static_cast<double>(fMeasure->DrawScale()) * 1000.0));
}

int64_t TQDXBaseLabel::SetValMM(float aValue) const {
    return SetBaseValue(aValue);
}

// The inner quotient is the number of millimetres in one display unit.
float TQDXBaseLabel::GetValFromMM(float aValue) const {
    if (fUnits == TQDXUnits::unMM) return aValue;
    return static_cast<float>(static_cast<double>(aValue) /
                              (static_cast<double>(UnitFactor(fUnits)) / BaseUnitsPerMM));
}

// Converts only where the restriction replaced the unit: on a label in metres, 1500 (millimetres)
// gives 1.5.
float TQDXBaseLabel::UnitValue(float aValue, bool aRestric) const {
    if (!aRestric || Restricted(fUnits, true) == fUnits) return aValue;
    return GetValFromMM(aValue);
}

// Multiplied in 64 bits, then capped: a scale of 2,000,000 would give 4,000,000,000, beyond the
// 32-bit result.
int32_t TQDXBaseLabel::BaseMoveInc() const {
    const int64_t inc = static_cast<int64_t>(fMeasure->DrawScale()) * 2000;
    return static_cast<int32_t>(std::min<int64_t>(inc, std::numeric_limits<int32_t>::max()));
}

} // namespace qdx
