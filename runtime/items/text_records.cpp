// The text kind's binary record and JSON object.

#include "runtime/items/text.h"

#include "runtime/core/units.h"
#include "runtime/describe/json_members.h"
#include "runtime/describe/json_stored.h"
#include "runtime/items/item_records.h"
#include "runtime/model/label.h"

#include <algorithm>

namespace qdx {

// --- binary record

void TQDXBaseText::WriteData(TBinaryWriter& aWriter) const {
    // ReadData does not read this type number itself; it has to be consumed before ReadData starts
    // with the base part.
    aWriter.WriteInt32(Ord(TQDXItemType::itText));
    // The record carries no field names, so the order and the width of each value from here on
    // must match ReadData exactly. The measures are not written; the text has to be measured again
    // after reading.
    TQDXBaseItem::WriteData(aWriter);
    aWriter.WriteInt32(fFontHeight);
    aWriter.WriteInt32(fRadio);
    aWriter.WriteInt32(fDispWidth);
    aWriter.WriteInt32(fPaddingX);
    aWriter.WriteInt32(fPaddingY);
    aWriter.WriteSingle(fScaleX);
    aWriter.WriteBool(fBold);
    aWriter.WriteBool(fItalic);
    aWriter.WriteBool(fUnderline);
    aWriter.WriteBool(fStrikeout);
    aWriter.WriteString(fFontName);
    aWriter.WriteUInt32(fFontColor);
    aWriter.WriteUInt32(fBackColor);
    aWriter.WriteBool(fFill);
    aWriter.WriteString(fText);
    aWriter.WriteString(fBinding.fField);
    aWriter.WriteString(fBinding.fFormat);
    // Enums are stored by ordinal, here and in the JSON, so reordering their members would change
    // the meaning of saved documents.
    aWriter.WriteInt16(Ord(fBinding.fFillType));
    aWriter.WriteInt16(Ord(fHorzAlign));
    aWriter.WriteInt16(Ord(fVertAlign));
}

void TQDXBaseText::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDXBaseItem::ReadData(aVersion, aReader, aReadType);
    fFontHeight = std::max(aReader.ReadInt32(), kMinFontHeight);
    // The radius is taken as stored, without SetRadio's limit, because the record brings no
    // measured height to compare it with.
    fRadio = aReader.ReadInt32();
    // No range check is needed for the width: DispWidthLimited treats zero, negative values and
    // anything from fWidth upwards as no limit.
    fDispWidth = aReader.ReadInt32();
    fPaddingX = std::max(aReader.ReadInt32(), 0);
    fPaddingY = std::max(aReader.ReadInt32(), 0);
    // The scale is brought into the setter's range: SVG output divides by it.
    fScaleX = ScaleXInRange(aReader.ReadSingle());
    fBold = aReader.ReadBool();
    fItalic = aReader.ReadBool();
    fUnderline = aReader.ReadBool();
    fStrikeout = aReader.ReadBool();
    fFontName = aReader.ReadString();
    fFontColor = aReader.ReadUInt32();
    fBackColor = aReader.ReadUInt32();
    fFill = aReader.ReadBool();
    fText = aReader.ReadString();
    fBinding.fField = aReader.ReadString();
    fBinding.fFormat = aReader.ReadString();
    // The enumerator passed is the upper bound for the stored number; a member added after it
    // needs the bound moved here and in ReadJson.
    fBinding.fFillType = CheckedEnum(aReader.ReadInt16(), TQDXFillType::ftImg64, "fill type");
    fHorzAlign = CheckedEnum(aReader.ReadInt16(), TQDXHorzAlign::haJustify, "horizontal alignment");
    fVertAlign = CheckedEnum(aReader.ReadInt16(), TQDXVertAlign::vaBottom, "vertical alignment");
    // The shown text is not part of the record. It is derived once both fText and the binding are
    // read, so an item saved while showing data comes back with its field name.
    dText = ShownFor(fText);
    aIsData = fBinding.HasData();
    StateCalc();
}

// --- JSON

TJsonObject TQDXBaseText::WriteJson() const {
    TJsonObject json = TQDXBaseItem::WriteJson();
    json["HorzAlign"] = Ord(fHorzAlign);
    json["VertAlign"] = Ord(fVertAlign);
    // Written in base units, unlike the radius, the paddings and the font height, which are
    // divided by 1000 into millimetres.
    json["DispWidth"] = fDispWidth;
    json["ScaleX"] = SingleJson(fScaleX);
    json["Font"] = FontJson(
        {fFontName, fBold, fItalic, fUnderline, fStrikeout, fFontHeight / 1000.0, fFontColor});
    json["Radio"] = LengthJson(fRadio, 1000);
    json["PaddingX"] = LengthJson(fPaddingX, 1000);
    json["PaddingY"] = LengthJson(fPaddingY, 1000);
    json["Filled"] = fFill;
    json["BackColor"] = TJSONUtils::SetAlphaColor(fBackColor);
    // The fixed text is saved, not dText, so a value filled in from data does not reach the
    // document.
    json["Text"] = JsonText(fText);
    json["Data"] = BindingJson(fBinding);
    return json;
}

void TQDXBaseText::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDXBaseItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    // Moving the anchor and the paddings' setters place point 2 from the measures, which a read
    // item has not yet: the stored point stands until it is measured.
    TQDXPto stored = GetPoint(2);
    const TJsonArray& points = json.Objects("Points");
    // The second element is point 2. With fewer than two points, the point held after the base
    // class has read is kept.
    if (points.size() >= 2) {
        const TJsonMembers point = json.Element(points[1], "Points");
        // Coordinates are scaled by the item's unit, while the lengths further down use a fixed
        // 1000 per millimetre.
        const int64_t perUnit = UnitFactor(Units());
        stored =
            TQDXPto::DefineBase(StoredCoord(point, "X", perUnit), StoredCoord(point, "Y", perUnit));
    }
    // Members are assigned directly from here on. SetPaddingX would run UpdateBounds, and with
    // fWidth still 0 and a padding of 1000 at scale 1, point 2 would land just 2000 from point 1.
    fHorzAlign = json.Enum("HorzAlign", TQDXHorzAlign::haJustify);
    fVertAlign = json.Enum("VertAlign", TQDXVertAlign::vaBottom);
    fDispWidth = json.Int<int32_t>("DispWidth");
    fScaleX = ScaleXInRange(StoredSingle(json, "ScaleX"));
    const TJsonMembers font = json.Object("Font");
    fFontName = font.String("Name");
    fBold = font.Bool("Bold");
    fItalic = font.Bool("Italic");
    fUnderline = font.Bool("Underline");
    fStrikeout = font.Bool("Strikeout");
    // The same minimum as in ReadData, so both formats bring back the same height.
    fFontHeight = std::max(StoredLength<int32_t>(font, "FontHeight", 1000), kMinFontHeight);
    fFontColor = font.Color("FontColor");
    fRadio = StoredLength<int32_t>(json, "Radio", 1000);
    fPaddingX = std::max(StoredLength<int32_t>(json, "PaddingX", 1000), 0);
    fPaddingY = std::max(StoredLength<int32_t>(json, "PaddingY", 1000), 0);
    fFill = json.Bool("Filled");
    fBackColor = json.Color("BackColor");
    fText = json.String("Text");
    const TJsonMembers data = json.Object("Data");
    fBinding.fField = data.String("Field");
    fBinding.fFormat = data.String("Format");
    fBinding.fFillType = data.Enum("FillType", TQDXFillType::ftImg64);
    dText = ShownFor(fText);
    // Put back after the alignments are read, since the box depends on them as well as on point 2.
    SetPoint(2, stored);
    // Derived from the binding just read, as in ReadData, before the state is worked out.
    aIsData = fBinding.HasData();
    StateCalc();
}

} // namespace qdx
