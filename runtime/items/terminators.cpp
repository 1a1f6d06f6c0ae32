/*
 * Keeps the type, fill colour and size of the shapes at both ends of an open line, and passes each
 * edit to the item that owns them. The setters hand the item a field, the new value and a constant
 * naming the undo slot, so storing and undo follow the item's own path. Sizes take one more step:
 * millimetres become base units, which are clamped before they are stored. Loading a record
 * bypasses that path and writes the fields directly, with the same size limits.
 */
#include "runtime/items/terminators.h"

#include "runtime/core/units.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/settings.h"
#include "runtime/model/undo_props.h"

#include <algorithm>

namespace qdx {

namespace {

// What the terminators draw is drawn by the item they end.
struct TTerminatorsStored {
    // Each property needs its own slot, since the slot tells the undo command which value to
    // restore; a From slot used for a To property would restore the wrong end.
    static constexpr TQDXStored<TQDXBaseItem> kFromType{.undo = UndoEnum<TQDXEnumSlot::esTermFrom>};
    static constexpr TQDXStored<TQDXBaseItem> kToType{.undo = UndoEnum<TQDXEnumSlot::esTermTo>};
    static constexpr TQDXStored<TQDXBaseItem> kFromColor{.undo =
                                                             UndoColor<TQDXColorSlot::csTermFrom>};
    static constexpr TQDXStored<TQDXBaseItem> kToColor{.undo = UndoColor<TQDXColorSlot::csTermTo>};
    static constexpr TQDXStored<TQDXBaseItem> kSizeFrom{
        .undo = UndoBaseValue<TQDXBaseValueSlot::bvTermSizeFrom>};
    static constexpr TQDXStored<TQDXBaseItem> kSizeTo{
        .undo = UndoBaseValue<TQDXBaseValueSlot::bvTermSizeTo>};
};

} // namespace

void TQDXTerminators::IniTerminators() {
    // The defaults come from the label's settings, so the item must already belong to a label.
    const TQDXSettings& settings = *fItem.QDXLab()->Settings();
    fFromType = TQDXTermType::ttNone;
    fToType = TQDXTermType::ttNone;
    fFromColor = settings.FillTermColor();
    fToColor = settings.FillTermColor();
    // On a new item the sizes are still 0, so a setting of 3 mm becomes 3000, differs from the
    // field and is stored through the item.
    SetSizeFrom(settings.TermSize());
    SetSizeTo(settings.TermSize());
}

// Writes the fields without the item's Store, so loading records no undo step. Sizes outside the
// range are pulled in: 200 becomes 500 and 60000 becomes 50000.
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
    fItem.Store(TTerminatorsStored::kFromType, fFromType, aValue);
}

void TQDXTerminators::SetToType(TQDXTermType aValue) {
    fItem.Store(TTerminatorsStored::kToType, fToType, aValue);
}

void TQDXTerminators::SetFromColor(TAlphaColor aValue) {
    fItem.Store(TTerminatorsStored::kFromColor, fFromColor, aValue);
}

void TQDXTerminators::SetToColor(TAlphaColor aValue) {
    fItem.Store(TTerminatorsStored::kToColor, fToColor, aValue);
}

void TQDXTerminators::SetSizeFrom(float aValue) {
    SetSize(fSizeFrom, aValue, "SizeFrom", TTerminatorsStored::kSizeFrom);
}

void TQDXTerminators::SetSizeTo(float aValue) {
    SetSize(fSizeTo, aValue, "SizeTo", TTerminatorsStored::kSizeTo);
}

// Takes base units, so a restored size does not pass through a float conversion.
void TQDXTerminators::SetBaseSizeFrom(int32_t aValue) {
    SetBaseSize(fSizeFrom, aValue, TTerminatorsStored::kSizeFrom);
}

void TQDXTerminators::SetBaseSizeTo(int32_t aValue) {
    SetBaseSize(fSizeTo, aValue, TTerminatorsStored::kSizeTo);
}

void TQDXTerminators::SetSize(int32_t& aField, float aValue, const char* aName,
                              const TQDXStored<TQDXBaseItem>& aProp) {
    // With 500 held, 0.2 mm gives 200, which passes the test below and is clamped back to 500 in
    // SetBaseSize.
    const int64_t base = MMToBase(aValue, aName);
    if (base == aField) return;
    SetBaseSize(aField, base, aProp);
}

// The value stays 64 bits wide until it is clamped. Narrowing first could wrap a huge size into a
// negative one, which would then clamp to the minimum instead of the maximum.
void TQDXTerminators::SetBaseSize(int32_t& aField, int64_t aValue,
                                  const TQDXStored<TQDXBaseItem>& aProp) {
    fItem.Store(aProp, aField,
                static_cast<int32_t>(std::clamp<int64_t>(aValue, kMinSize, kMaxSize)));
}

} // namespace qdx
