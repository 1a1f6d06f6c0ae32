// The barcode kind's binary record and JSON object.

#include "runtime/items/barcode.h"

#include "runtime/core/cp1252.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_members.h"
#include "runtime/describe/json_stored.h"
#include "runtime/items/item_records.h"
#include "runtime/model/label.h"

#include <algorithm>

namespace qdx {

// --- binary record

void TQDXBaseBarcode::WriteData(TBinaryWriter& aWriter) const {
    // The type number leads the record, yet ReadData begins with the 2D record, so a caller has to
    // consume this number before calling it.
    aWriter.WriteInt32(Ord(TQDXItemType::itBarcode));
    TQDX2DItem::WriteData(aWriter);
    aWriter.WriteInt32(Ord(fCodeType));
    aWriter.WriteInt32(Ord(fCheckType));
    aWriter.WriteInt32(Ord(f128Auto));
    // The alignment here and the fill type at the end take 16 bits, the other enums 32. ReadData
    // has to use the same widths, or every value after the mismatch is read from the wrong offset.
    aWriter.WriteInt16(Ord(fHorzAlign));
    aWriter.WriteInt32(fBarWidth);
    aWriter.WriteInt32(fBarHeight);
    aWriter.WriteInt32(fDistance);
    aWriter.WriteInt32(fPaddingX);
    aWriter.WriteInt32(fPaddingY);
    aWriter.WriteString(fFontName);
    aWriter.WriteInt32(fFontHeight);
    aWriter.WriteSingle(fFactor);
    aWriter.WriteBool(fShowNumber);
    aWriter.WriteBool(fCheckSum);
    aWriter.WriteBool(fIgnoreParentheses);
    // The code is held as CP1252 bytes and stored as text; ReadData converts it back with
    // StringToCp1252.
    aWriter.WriteString(Cp1252ToString(fCode));
    aWriter.WriteString(fBinding.fField);
    aWriter.WriteString(fBinding.fFormat);
    aWriter.WriteInt16(Ord(fBinding.fFillType));
}

void TQDXBaseBarcode::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    // The record has no names or tags, so the reads below must follow the writes of WriteData one
    // for one. aVersion and aReadType only reach the base part; the barcode's own fields have one
    // layout.
    TQDX2DItem::ReadData(aVersion, aReader, aReadType);
    fCodeType = BarTypeOf(aReader.ReadInt32());
    fCheckType = CheckTypeOf(aReader.ReadInt32());
    f128Auto = PlanOf(aReader.ReadInt32());
    fHorzAlign = HorzAlignOf(aReader.ReadInt16());
    // The accepted range starts at 0 and not at the minimum, so a stored width from 0 up to
    // kMinBarWidth loads as kMinBarWidth. The fields are assigned without their setters, which is
    // why the limits are applied here.
    fBarWidth = std::max(aReader.ReadInt32In("bar width", 0, kMaxBarWidth), kMinBarWidth);
    fBarHeight = std::max(aReader.ReadInt32(), kMinBarHeight);
    fDistance = aReader.ReadInt32In("distance", 0, kMaxBarDistance);
    // A negative quiet zone loads as 0; no upper limit is applied to it, nor to the bar height.
    fPaddingX = std::max(aReader.ReadInt32(), 0);
    fPaddingY = std::max(aReader.ReadInt32(), 0);
    fFontName = aReader.ReadString();
    fFontHeight = aReader.ReadInt32();
    fFactor = aReader.ReadSingle();
    fShowNumber = aReader.ReadBool();
    fCheckSum = aReader.ReadBool();
    fIgnoreParentheses = aReader.ReadBool();
    fCode = StringToCp1252(aReader.ReadString());
    fBinding.fField = aReader.ReadString();
    fBinding.fFormat = aReader.ReadString();
    fBinding.fFillType = FillTypeOf(aReader.ReadInt16());
    // Whether the item is data-bound is not stored but derived, so this has to follow the three
    // binding reads.
    aIsData = fBinding.HasData();
    // These two calls close both readers, after sizes, ratio, code and binding have all been
    // replaced, so neither meets a mixture of old and loaded fields.
    CheckFactor();
    StateCalc();
}

// --- JSON

TJsonObject TQDXBaseBarcode::WriteJson() const {
    TJsonObject json = TQDX2DItem::WriteJson();
    json["CodeType"] = Ord(fCodeType);
    json["CheckType"] = Ord(fCheckType);
    json["HorzAlign"] = Ord(fHorzAlign);
    json["AutoType128"] = Ord(f128Auto);
    // The 1000 is the scale between the integer field and the JSON number. ReadJson passes the
    // same scale to StoredLength, and the two must change together.
    json["BarWidth"] = LengthJson(fBarWidth, 1000);
    json["BarHeight"] = LengthJson(fBarHeight, 1000);
    json["Distance"] = LengthJson(fDistance, 1000);
    json["PaddingX"] = LengthJson(fPaddingX, 1000);
    json["PaddingY"] = LengthJson(fPaddingY, 1000);
    json["Factor"] = SingleJson(fFactor);
    json["Code"] = JsonText(Cp1252ToString(fCode));
    json["IgnoreParentheses"] = fIgnoreParentheses;
    json["CheckSum"] = fCheckSum;
    json["ShowNumber"] = fShowNumber;
    TJsonObject font = TJsonObject::object();
    font["Name"] = JsonText(fFontName);
    font["FontHeight"] = LengthJson(fFontHeight, 1000);
    json["Font"] = std::move(font);
    // ReadJson takes this object apart again under the names Field, Format and FillType.
    json["Data"] = BindingJson(fBinding);
    return json;
}

// Members are looked up by name, so their order in the object does not matter, unlike in the
// binary record. The minimums and ranges match those of ReadData, so both formats load the same
// limits.
void TQDXBaseBarcode::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDX2DItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    fCodeType = BarTypeOf(json.Int<int32_t>("CodeType"));
    fCheckType = CheckTypeOf(json.Int<int32_t>("CheckType"));
    fHorzAlign = HorzAlignOf(json.Int<int16_t>("HorzAlign"));
    f128Auto = PlanOf(json.Int<int32_t>("AutoType128"));
    fBarWidth = std::max(
        static_cast<int32_t>(StoredLength(json, "BarWidth", 1000, 0, kMaxBarWidth)), kMinBarWidth);
    fBarHeight = std::max(StoredLength<int32_t>(json, "BarHeight", 1000), kMinBarHeight);
    fDistance = static_cast<int32_t>(StoredLength(json, "Distance", 1000, 0, kMaxBarDistance));
    fPaddingX = std::max(StoredLength<int32_t>(json, "PaddingX", 1000), 0);
    fPaddingY = std::max(StoredLength<int32_t>(json, "PaddingY", 1000), 0);
    fFactor = StoredSingle(json, "Factor");
    fCode = StringToCp1252(json.String("Code"));
    fIgnoreParentheses = json.Bool("IgnoreParentheses");
    fCheckSum = json.Bool("CheckSum");
    fShowNumber = json.Bool("ShowNumber");
    const TJsonMembers font = json.Object("Font");
    fFontName = font.String("Name");
    fFontHeight = StoredLength<int32_t>(font, "FontHeight", 1000);
    const TJsonMembers data = json.Object("Data");
    fBinding.fField = data.String("Field");
    fBinding.fFormat = data.String("Format");
    fBinding.fFillType = FillTypeOf(data.Int<int16_t>("FillType"));
    // Derived from the binding just read, as in ReadData; the JSON holds no member for it.
    aIsData = fBinding.HasData();
    CheckFactor();
    StateCalc();
}

} // namespace qdx
