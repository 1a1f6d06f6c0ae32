/*
 * Holds and serialises the elements that each carry one drawing value: a size, a colour, a line
 * type, a font name or a font scale. The writers put the element's type or code first, and
 * ApplyJson and ReadData fill the same field from either form. Line types and font scales from
 * outside pass through LineTypeOf or FontScaleInRange before they are kept.
 */
#include "runtime/symbols/sym_styles.h"

#include "runtime/core/stored_enums.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_stored.h"

#include <cmath>

namespace qdx {

float TQDXSymSize::GetSize() const {
    return GetBaseValue(fSize);
}

void TQDXSymSize::SetSize(float aMM) {
    fSize = MMToBase(aMM, "Size");
}

void TQDXSymSize::WriteJson(TJsonObject& jo) const {
    WriteType(jo);
    // Sizes are in millimetres here, not in the owner's unit as the coordinates of the primitives
    // are.
    jo[Key()] = LengthJson(fSize, BaseUnitsPerMM);
}

void TQDXSymSize::WriteData(TBinaryWriter& bW) const {
    WriteCode(bW);
    // A size takes 32 bits, where the coordinates of the primitives take 64; ReadData must match.
    bW.WriteInt32(fSize);
}

void TQDXSymSize::ReadData(int32_t, TBinaryReader& bR) {
    fSize = bR.ReadInt32();
}

void TQDXSymSize::ApplyJson(int32_t, const TSymMembers& aJson) {
    fSize = aJson.Size(Key());
}

void TQDXSymColor::WriteJson(TJsonObject& jo) const {
    WriteType(jo);
    jo["Color"] = TJSONUtils::SetAlphaColor(fColor);
}

void TQDXSymColor::WriteData(TBinaryWriter& bW) const {
    WriteCode(bW);
    bW.WriteUInt32(fColor);
}

void TQDXSymColor::ReadData(int32_t, TBinaryReader& bR) {
    fColor = bR.ReadUInt32();
}

void TQDXSymColor::ApplyJson(int32_t, const TSymMembers& aJson) {
    // The separate parts are needed only without "Color"; the call below reads the colour in both
    // cases.
    if (!aJson.Has("Color")) {
        aJson.Need("R");
        aJson.Need("G");
        aJson.Need("B");
    }
    SetColor(aJson.Color("Color"));
}

void TQDXSymLineType::WriteJson(TJsonObject& jo) const {
    WriteType(jo);
    jo["LineType"] = Ord(fLineType);
}

void TQDXSymLineType::WriteData(TBinaryWriter& bW) const {
    WriteCode(bW);
    bW.WriteInt32(Ord(fLineType));
}

void TQDXSymLineType::ReadData(int32_t, TBinaryReader& bR) {
    // Record and JSON both hold a plain number, so either reader converts it with LineTypeOf
    // before it is stored.
    fLineType = LineTypeOf(bR.ReadInt32());
}

void TQDXSymLineType::ApplyJson(int32_t, const TSymMembers& aJson) {
    SetLineType(LineTypeOf(aJson.Int<int32_t>("LineType")));
}

void TQDXSymFontName::WriteJson(TJsonObject& jo) const {
    WriteType(jo);
    jo["FontName"] = fName.toStdString();
}

void TQDXSymFontName::WriteData(TBinaryWriter& bW) const {
    WriteCode(bW);
    bW.WriteString(fName);
}

void TQDXSymFontName::ReadData(int32_t, TBinaryReader& bR) {
    fName = bR.ReadString();
}

void TQDXSymFontName::ApplyJson(int32_t, const TSymMembers& aJson) {
    SetName(aJson.String("FontName"));
}

// 3 gives 2, 0.1 gives 0.4 and 1.5 stays. The NaN test comes first because both comparisons are
// false for NaN, which would then be returned as it is.
float TQDXSymFontScale::FontScaleInRange(float aValue) {
    // Not a number keeps the glyphs as designed.
    if (std::isnan(aValue)) return 1.0f;
    const double value = aValue;
    if (value >= 2.0) return 2.0f;
    if (value <= 0.4) return 0.4f;
    return aValue;
}

void TQDXSymFontScale::SetFontScale(float aValue) {
    fScale = FontScaleInRange(aValue);
}

void TQDXSymFontScale::WriteJson(TJsonObject& jo) const {
    WriteType(jo);
    jo["FontScale"] = SingleJson(fScale);
}

void TQDXSymFontScale::WriteData(TBinaryWriter& bW) const {
    WriteCode(bW);
    bW.WriteSingle(fScale);
}

void TQDXSymFontScale::ReadData(int32_t, TBinaryReader& bR) {
    // Limited on reading as well, so a scale of 5 in a record becomes 2.
    fScale = FontScaleInRange(bR.ReadSingle());
}

void TQDXSymFontScale::ApplyJson(int32_t, const TSymMembers& aJson) {
    fScale = FontScaleInRange(aJson.Single("FontScale"));
}

} // namespace qdx
