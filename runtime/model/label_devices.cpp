// Lengths to device units of a given resolution (screen pixels, printer dots) and back.

#include "runtime/core/units.h"
#include "runtime/model/label.h"

namespace qdx {

namespace {

// Display units per inch of the lengths that renderers hand over. Drawings, flowcharts and
// interactive documents give millimetres whatever unit they show; labels give inches and
// centimetres as shown and every other unit as millimetres. Screen and printer take the same
// factor, so an item prints at the size it is drawn.
double UnitsPerInch(TQDXEditorMode aMode, TQDXUnits aUnits) {
    TQDXUnits unit = aMode == TQDXEditorMode::emLabelling ? aUnits : TQDXUnits::unMM;
    if (unit != TQDXUnits::unINCH && unit != TQDXUnits::unCM) unit = TQDXUnits::unMM;
    return static_cast<double>(BaseUnitsPerInch) / static_cast<double>(UnitFactor(unit));
}

} // namespace

float TQDXBaseLabel::GetDrawValue(float aValue, int32_t dpi) const {
    return static_cast<float>(aValue * static_cast<double>(dpi) /
                              UnitsPerInch(fEditorMode, fUnits));
}

float TQDXBaseLabel::GetDataDrawValue(float aValue, int32_t dpi) const {
    return static_cast<float>(aValue * UnitsPerInch(fEditorMode, fUnits) /
                              static_cast<double>(dpi));
}

int32_t TQDXBaseLabel::GetPrintValue(float aValue, int32_t dpi) const {
    return static_cast<int32_t>(
        RoundHalfEven(aValue * static_cast<double>(dpi) / UnitsPerInch(fEditorMode, fUnits)));
}

float TQDXBaseLabel::GetDataPrintValue(int32_t aValue, int32_t dpi) const {
    return static_cast<float>(aValue * UnitsPerInch(fEditorMode, fUnits) /
                              static_cast<double>(dpi));
}

int32_t TQDXBaseLabel::GetPrintFromBase(int64_t aValue, int32_t dpi) const {
    return static_cast<int32_t>(
        RoundHalfEven(static_cast<double>(aValue * dpi) / static_cast<double>(BaseUnitsPerInch)));
}

float TQDXBaseLabel::GetDrawValue(int64_t aBaseValue, int32_t dpi) const {
    return static_cast<float>(static_cast<double>(aBaseValue) * dpi /
                              static_cast<double>(BaseUnitsPerInch));
}

} // namespace qdx
