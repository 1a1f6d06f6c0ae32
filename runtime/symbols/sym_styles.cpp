#include "runtime/symbols/sym_styles.h"

#include "runtime/core/stored_enums.h"
#include "runtime/core/units.h"

namespace qdx {

float TQDXSymSize::GetSize() const {
    return GetBaseValue(fSize);
}

void TQDXSymSize::SetSize(float aMM) {
    fSize = ClampToInt32(SetBaseValue(aMM));
}

void TQDXSymSize::WriteJson(TJsonObject& jo) const {
    WriteType(jo);
    jo[Key()] = Round3(GetSize());
}

void TQDXSymSize::WriteData(TBinaryWriter& bW) const {
    WriteCode(bW);
    bW.WriteInt32(fSize);
}

void TQDXSymSize::ReadData(int32_t, TBinaryReader& bR) {
    fSize = bR.ReadInt32();
}

void TQDXSymSize::ApplyJson(int32_t, const TSymMembers& aJson) {
    SetSize(aJson.Size(Key()));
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

void TQDXSymFontScale::SetFontScale(float aValue) {
    const double value = aValue;
    if (value >= 2.0)
        fScale = 2.0f;
    else if (value <= 0.4)
        fScale = 0.4f;
    else
        fScale = aValue;
}

void TQDXSymFontScale::WriteJson(TJsonObject& jo) const {
    WriteType(jo);
    jo["FontScale"] = Round3(fScale);
}

void TQDXSymFontScale::WriteData(TBinaryWriter& bW) const {
    WriteCode(bW);
    bW.WriteSingle(fScale);
}

void TQDXSymFontScale::ReadData(int32_t, TBinaryReader& bR) {
    fScale = bR.ReadSingle();
}

void TQDXSymFontScale::ApplyJson(int32_t, const TSymMembers& aJson) {
    SetFontScale(aJson.Single("FontScale"));
}

} // namespace qdx
