// The Nutri-Score panel's binary record and JSON object.

#include "runtime/items/nutri.h"

#include "runtime/core/units.h"
#include "runtime/describe/json_stored.h"
#include "runtime/items/item_records.h"
#include "runtime/model/label.h"

namespace qdx {

namespace {

// ReadData and ReadJson both turn the stored number into a style here, so the two formats accept
// the same values.
TQDXNutriType NutriTypeOf(int64_t aValue) {
    return EnumOr(aValue, TQDXNutriType::ntStyle2, TQDXNutriType::ntStyle1);
}
TQDXHorzAlign TitleAlignOf(int64_t aValue) {
    return EnumOr(aValue, TQDXHorzAlign::haJustify, TQDXHorzAlign::haLeft);
}

// One UTF-8 character: the lead byte tells how many continuation bytes follow (at most three),
// and only those are read. A damaged sequence or a letter outside A to E reads as 'A'.
QChar ReadLetter(TBinaryReader& aReader) {
    const uint8_t lead = aReader.ReadByte();
    // Lead byte 0x43 needs nothing more and reads as 'C'; 0xC3 takes one further byte. Taking
    // exactly the bytes of the character matters because the next field follows at once, and one
    // byte too many or too few would shift the rest of the record.
    const int more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    QByteArray bytes(1, static_cast<char>(lead));
    bytes += aReader.ReadBytes(more);
    const QString text = QString::fromUtf8(bytes);
    // A character outside the basic plane becomes two QChars, so its size is 2 and it counts as no
    // letter.
    return NutriLetter(text.size() == 1 ? text.front() : QChar());
}

// The colour members in record order.
constexpr const char* kColorNames[TQDXBaseNutri::crCount] = {
    "A-Color", "B-Color", "C-Color", "D-Color", "E-Color", "TitleColor", "CharColor", "ValueColor"};

} // namespace

// --- binary record

void TQDXBaseNutri::WriteData(TBinaryWriter& aWriter) const {
    // ReadData does not read this type number back; its caller must have consumed it already, as
    // it is needed to choose the item's class.
    aWriter.WriteInt32(Ord(TQDXItemType::itNutriScore));
    TQDX2DItem::WriteData(aWriter);
    aWriter.WriteInt16(Ord(fNutriType));
    // The letter goes out without a length, one byte for 'A' to 'E'. ReadLetter finds its end from
    // the lead byte.
    aWriter.WriteBytes(QString(fValue).toUtf8());
    aWriter.WriteInt32(fMargin);
    aWriter.WriteInt32(fGap);
    aWriter.WriteInt32(fGapValue);
    aWriter.WriteInt32(fRadio);
    aWriter.WriteInt32(fInnerRadio);
    // Colours follow in TColorRole order without a count, so a change to the enum's order or size
    // changes the record's layout.
    for (const TAlphaColor color : fColors)
        aWriter.WriteUInt32(color);
    aWriter.WriteString(fBinding.fField);
    aWriter.WriteInt16(Ord(fBinding.fFillType));
    aWriter.WriteString(fTitle);
    aWriter.WriteBool(fShowTitle);
    aWriter.WriteInt16(Ord(fTitleAlign));
    aWriter.WriteBool(fBlackWhite);
}

void TQDXBaseNutri::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    // From here the reads mirror WriteData field by field. The record has no names or markers to
    // recover by, so both methods must change together.
    TQDX2DItem::ReadData(aVersion, aReader, aReadType);
    fNutriType = NutriTypeOf(aReader.ReadInt16());
    fValue = ReadLetter(aReader);
    fMargin = aReader.ReadInt32();
    fGap = aReader.ReadInt32();
    fGapValue = aReader.ReadInt32();
    fRadio = aReader.ReadInt32();
    fInnerRadio = aReader.ReadInt32();
    for (TAlphaColor& color : fColors)
        color = aReader.ReadUInt32();
    fBinding.fField = aReader.ReadString();
    fBinding.fFillType = FillTypeOf(aReader.ReadInt16());
    fTitle = aReader.ReadString();
    fShowTitle = aReader.ReadBool();
    fTitleAlign = TitleAlignOf(aReader.ReadInt16());
    fBlackWhite = aReader.ReadBool();
    // The flag is not stored; it is worked out again from the binding just read, so this must stay
    // after the field and the fill type.
    aIsData = fBinding.HasData();
}

// --- JSON

TJsonObject TQDXBaseNutri::WriteJson() const {
    TJsonObject json = TQDX2DItem::WriteJson();
    json["NutriType"] = Ord(fNutriType);
    json["Value"] = JsonText(QString(fValue));
    for (int i = 0; i < crCount; ++i)
        json[kColorNames[i]] = TJSONUtils::SetAlphaColor(fColors[i]);
    // The two radii are written in the label's units, while gap, value gap and margin use 1000
    // base units, one millimetre, whatever the label's unit is.
    const int64_t perUnit = UnitFactor(Units());
    json["Radio"] = LengthJson(fRadio, perUnit);
    json["CharRadio"] = LengthJson(fInnerRadio, perUnit);
    json["Gap"] = LengthJson(fGap, 1000);
    json["GapValue"] = LengthJson(fGapValue, 1000);
    json["Margin"] = LengthJson(fMargin, 1000);
    json["ShowTitle"] = fShowTitle;
    json["Title"] = JsonText(fTitle);
    json["TitleAlign"] = Ord(fTitleAlign);
    json["BlackWhite"] = fBlackWhite;
    json["Data"] = FieldJson(fBinding);
    return json;
}

void TQDXBaseNutri::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDX2DItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    fNutriType = NutriTypeOf(json.Int<int16_t>("NutriType"));
    const QString value = json.String("Value");
    // The first character counts and is not upper-cased; a missing or empty text gives 'A'.
    fValue = NutriLetter(value.isEmpty() ? QChar() : value.front());
    for (int i = 0; i < crCount; ++i)
        fColors[i] = json.Color(kColorNames[i]);
    // Units() must give the unit the object was written in, or both radii come back at another
    // size.
    const int64_t perUnit = UnitFactor(Units());
    fRadio = StoredLength<int32_t>(json, "Radio", perUnit);
    fInnerRadio = StoredLength<int32_t>(json, "CharRadio", perUnit);
    fGap = StoredLength<int32_t>(json, "Gap", 1000);
    fGapValue = StoredLength<int32_t>(json, "GapValue", 1000);
    fMargin = StoredLength<int32_t>(json, "Margin", 1000);
    fTitle = json.String("Title");
    fShowTitle = json.Bool("ShowTitle");
    fTitleAlign = TitleAlignOf(json.Int<int16_t>("TitleAlign"));
    fBlackWhite = json.Bool("BlackWhite");
    ReadFieldJson(json.Object("Data"), fBinding);
    aIsData = fBinding.HasData();
}

} // namespace qdx
