#include "runtime/items/terminators.h"

#include "runtime/core/units.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/settings.h"
#include "runtime/model/undo_props.h"

#include <algorithm>

namespace qdx {

void TQDXTerminators::IniTerminators() {
    const TQDXSettings& settings = *fItem.QDXLab()->Settings();
    fFromType = TQDXTermType::ttNone;
    fToType = TQDXTermType::ttNone;
    fFromColor = settings.FillTermColor();
    fToColor = settings.FillTermColor();
    SetSizeFrom(settings.TermSize());
    SetSizeTo(settings.TermSize());
}

void TQDXTerminators::AssignStored(TQDXTermType aFromType, TQDXTermType aToType,
                                   TAlphaColor aFromColor, TAlphaColor aToColor, int32_t aSizeFrom,
                                   int32_t aSizeTo) {
    fFromType = aFromType;
    fToType = aToType;
    fFromColor = aFromColor;
    fToColor = aToColor;
    // Both readers hold the sizes to the setters' range.
    fSizeFrom = std::clamp(aSizeFrom, kMinSize, kMaxSize);
    fSizeTo = std::clamp(aSizeTo, kMinSize, kMaxSize);
}

float TQDXTerminators::GetSizeFrom() const {
    return GetBaseValue(fSizeFrom);
}

float TQDXTerminators::GetSizeTo() const {
    return GetBaseValue(fSizeTo);
}

void TQDXTerminators::SetFromType(TQDXTermType aValue) {
    SetType(fFromType, aValue, TQDXEnumSlot::esTermFrom);
}

void TQDXTerminators::SetToType(TQDXTermType aValue) {
    SetType(fToType, aValue, TQDXEnumSlot::esTermTo);
}

void TQDXTerminators::SetFromColor(TAlphaColor aValue) {
    SetColor(fFromColor, aValue, TQDXColorSlot::csTermFrom);
}

void TQDXTerminators::SetToColor(TAlphaColor aValue) {
    SetColor(fToColor, aValue, TQDXColorSlot::csTermTo);
}

void TQDXTerminators::SetSizeFrom(float aValue) {
    SetSize(fSizeFrom, aValue, TQDXBaseValueSlot::bvTermSizeFrom);
}

void TQDXTerminators::SetSizeTo(float aValue) {
    SetSize(fSizeTo, aValue, TQDXBaseValueSlot::bvTermSizeTo);
}

void TQDXTerminators::SetBaseSizeFrom(int32_t aValue) {
    SetBaseSize(fSizeFrom, aValue, TQDXBaseValueSlot::bvTermSizeFrom);
}

void TQDXTerminators::SetBaseSizeTo(int32_t aValue) {
    SetBaseSize(fSizeTo, aValue, TQDXBaseValueSlot::bvTermSizeTo);
}

void TQDXTerminators::SetType(TQDXTermType& aField, TQDXTermType aValue, TQDXEnumSlot aSlot) {
    if (aValue == aField) return;
    TQDXEnumValueCmd::AddCommand(&fItem, aSlot);
    aField = aValue;
}

void TQDXTerminators::SetColor(TAlphaColor& aField, TAlphaColor aValue, TQDXColorSlot aSlot) {
    if (aValue == aField) return;
    TQDXColorCmd::AddCommand(&fItem, aSlot);
    aField = aValue;
}

void TQDXTerminators::SetSize(int32_t& aField, float aValue, TQDXBaseValueSlot aSlot) {
    const int64_t base =
        MMToBase(aValue, aSlot == TQDXBaseValueSlot::bvTermSizeFrom ? "SizeFrom" : "SizeTo");
    if (base == aField) return;
    SetBaseSize(aField, base, aSlot);
}

void TQDXTerminators::SetBaseSize(int32_t& aField, int64_t aValue, TQDXBaseValueSlot aSlot) {
    const auto size = static_cast<int32_t>(std::clamp<int64_t>(aValue, kMinSize, kMaxSize));
    if (size == aField) return;
    TQDXBaseValueCmd::AddCommand(&fItem, aSlot);
    aField = size;
}

} // namespace qdx
