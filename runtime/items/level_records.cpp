// The level gauge's binary record and JSON object.

#include "runtime/items/level.h"

#include "runtime/describe/json_stored.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/items/item_records.h"
#include "runtime/model/label.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qdx {

namespace {

// Both readers pass the stored number through this one check, so a binary record and a JSON object
// with the same number give the same gauge type.
TQDXLevelType LevelTypeOf(int64_t aValue) {
    return EnumOr(aValue, TQDXLevelType::ltRadialVert, TQDXLevelType::ltFluidVert);
}

} // namespace

// --- binary record

void TQDXBaseLevel::WriteData(TBinaryWriter& aWriter) const {
    // ReadData has no matching read for this number: it starts at the base record, so the reader
    // has to stand past the type number when ReadData is called.
    aWriter.WriteInt32(Ord(TQDXItemType::itLevel));
    TQDX2DItem::WriteData(aWriter);
    // From here on nothing in the record names a field. Order and width are the whole format, so a
    // field added, moved or widened here needs the same change in ReadData, or each later field is
    // read from the wrong bytes.
    aWriter.WriteInt16(Ord(fLevelType));
    aWriter.WriteUInt32(fValueColor);
    aWriter.WriteBool(fBold);
    aWriter.WriteBool(fItalic);
    aWriter.WriteBool(fUnderline);
    aWriter.WriteBool(fStrikeout);
    aWriter.WriteString(fFontName);
    aWriter.WriteInt32(fFontHeight);
    aWriter.WriteUInt32(fFontColor);
    aWriter.WriteSingle(fValue);
    aWriter.WriteSingle(fMaximum);
    aWriter.WriteString(fText);
    aWriter.WriteString(fBinding.fField);
    aWriter.WriteString(fBinding.fFormat);
    aWriter.WriteInt16(Ord(fBinding.fFillType));
    aWriter.WriteSingle(fAngleGap);
}

// Value, maximum and gap are kept as stored; the SVG output holds them within the gauge.
void TQDXBaseLevel::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDX2DItem::ReadData(aVersion, aReader, aReadType);
    fLevelType = LevelTypeOf(aReader.ReadInt16());
    fValueColor = aReader.ReadUInt32();
    fBold = aReader.ReadBool();
    fItalic = aReader.ReadBool();
    fUnderline = aReader.ReadBool();
    fStrikeout = aReader.ReadBool();
    fFontName = aReader.ReadString();
    // A stored height below kMinFontHeight is raised to it, so loading and saving such a record
    // changes the height.
    fFontHeight = std::max(aReader.ReadInt32(), kMinFontHeight);
    fFontColor = aReader.ReadUInt32();
    fValue = aReader.ReadFiniteSingle("value");
    fMaximum = aReader.ReadFiniteSingle("maximum");
    fText = aReader.ReadString();
    fBinding.fField = aReader.ReadString();
    fBinding.fFormat = aReader.ReadString();
    fBinding.fFillType = FillTypeOf(aReader.ReadInt16());
    fAngleGap = aReader.ReadFiniteSingle("angle gap");
    // The data flag is not in the record. It is derived from the binding and so has to follow the
    // binding's fields.
    aIsData = fBinding.HasData();
    // These two run last, once text, font, value and binding all hold what was read; called
    // earlier they would work from a mix of old and new fields.
    AdjustText();
    StateCalc();
}

// --- JSON

TJsonObject TQDXBaseLevel::WriteJson() const {
    TJsonObject json = TQDX2DItem::WriteJson();
    json["LevelType"] = Ord(fLevelType);
    json["ValueColor"] = TJSONUtils::SetAlphaColor(fValueColor);
    // The height is held in thousandths of the JSON unit: a field of 3500 is written as 3.5.
    json["Font"] = FontJson(
        {fFontName, fBold, fItalic, fUnderline, fStrikeout, fFontHeight / 1000.0, fFontColor});
    json["Value"] = fValue;
    json["Maximum"] = fMaximum;
    json["Text"] = JsonText(fText);
    json["Data"] = JsonText(fBinding.fField);
    json["Format"] = JsonText(fBinding.fFormat);
    json["FillType"] = Ord(fBinding.fFillType);
    json["AngleGap"] = SingleJson(fAngleGap);
    return json;
}

void TQDXBaseLevel::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDX2DItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    // Read at 16 bits, the width the binary record uses for the same field.
    fLevelType = LevelTypeOf(json.Int<int16_t>("LevelType"));
    fValueColor = json.Color("ValueColor");
    const TQDXFontJson font = ReadFontJson(json.Object("Font"));
    fFontName = font.fName;
    fBold = font.fBold;
    fItalic = font.fItalic;
    fUnderline = font.fUnderline;
    fStrikeout = font.fStrikeout;
    // FontHeightBase brings the JSON height back to the field's unit before the minimum is
    // applied, because kMinFontHeight is in that unit.
    fFontHeight = std::max(FontHeightBase(font), kMinFontHeight);
    fFontColor = font.fColor;
    fValue = StoredSingle(json, "Value");
    fMaximum = StoredSingle(json, "Maximum");
    fText = json.String("Text");
    fBinding.fField = json.String("Data");
    fBinding.fFormat = json.String("Format");
    fBinding.fFillType = FillTypeOf(json.Int<int16_t>("FillType"));
    fAngleGap = StoredSingle(json, "AngleGap");
    // The same closing steps as in ReadData, in the same order, so an item comes out alike from
    // either format.
    aIsData = fBinding.HasData();
    AdjustText();
    StateCalc();
}

} // namespace qdx
