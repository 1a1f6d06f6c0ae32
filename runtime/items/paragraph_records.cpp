// The paragraph kind's binary record and JSON object, each with the renderer's
// line table so that a loaded document shows its text before the first recalculation.

#include "runtime/items/paragraph.h"

#include "runtime/core/msg.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_members.h"
#include "runtime/describe/json_stored.h"
#include "runtime/items/item_records.h"
#include "runtime/items/txt_lines_records.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"

#include <algorithm>

namespace qdx {

// --- binary record

void TQDXBasePara::WriteData(TBinaryWriter& aWriter) const {
    // The kind number goes ahead of the base record, and ReadData begins with the base record, so
    // whoever calls ReadData must already have consumed this number.
    aWriter.WriteInt32(Ord(fItemType));
    TQDX2DItem::WriteData(aWriter);
    // The record carries no field names or lengths, so the order and width of these writes are the
    // format itself. ReadData has to mirror them one by one; a field moved or resized on one side
    // shifts every value read after it.
    aWriter.WriteInt32(fFontHeight);
    aWriter.WriteInt32(fRadio);
    aWriter.WriteInt32(fPaddingX);
    aWriter.WriteInt32(fPaddingY);
    aWriter.WriteSingle(fInterline);
    aWriter.WriteBool(fBold);
    aWriter.WriteBool(fItalic);
    aWriter.WriteBool(fUnderline);
    aWriter.WriteBool(fStrikeout);
    aWriter.WriteString(fFontName);
    aWriter.WriteUInt32(fFontColor);
    aWriter.WriteString(fText);
    aWriter.WriteString(fBinding.fField);
    aWriter.WriteString(fBinding.fFormat);
    aWriter.WriteBool(fIncHeight);
    aWriter.WriteBool(fDecHeight);
    // Enumerations are stored as 16-bit ordinals, so renumbering the enumerators would change the
    // meaning of records already written.
    aWriter.WriteInt16(Ord(fBinding.fFillType));
    aWriter.WriteInt16(Ord(fHorzAlign));
    aWriter.WriteInt16(Ord(fVertAlign));
    WriteTxtLines(aWriter, aTxtPoints);
}

void TQDXBasePara::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDX2DItem::ReadData(aVersion, aReader, aReadType);
    fFontHeight = aReader.ReadInt32();
    fRadio = aReader.ReadInt32();
    fPaddingX = aReader.ReadInt32();
    fPaddingY = aReader.ReadInt32();
    // InterlineInRange is applied here and in ReadJson, so both stored forms admit the same range.
    fInterline = InterlineInRange(aReader.ReadSingle());
    fBold = aReader.ReadBool();
    fItalic = aReader.ReadBool();
    fUnderline = aReader.ReadBool();
    fStrikeout = aReader.ReadBool();
    fFontName = aReader.ReadString();
    fFontColor = aReader.ReadUInt32();
    fText = aReader.ReadString();
    fBinding.fField = aReader.ReadString();
    fBinding.fFormat = aReader.ReadString();
    fIncHeight = aReader.ReadBool();
    fDecHeight = aReader.ReadBool();
    // Each ordinal is checked against the enumerator named beside it. ReadJson names the same
    // three bounds, so a change to an accepted range has to be made in both readers.
    fBinding.fFillType = CheckedEnum(aReader.ReadInt16(), TQDXFillType::ftImg64, "fill type");
    fHorzAlign = CheckedEnum(aReader.ReadInt16(), TQDXHorzAlign::haJustify, "horizontal alignment");
    fVertAlign = CheckedEnum(aReader.ReadInt16(), TQDXVertAlign::vaBottom, "vertical alignment");
    aTxtPoints = ReadTxtLines(aReader);
    // This flag is not in the record. It is derived from the binding, so it must come after the
    // field, format and fill type have been read.
    aIsData = fBinding.HasData();
    // Comes last because by now each stored field, the line table included, holds its loaded
    // value.
    StateCalc();
}

// --- JSON

TJsonObject TQDXBasePara::WriteJson() const {
    TJsonObject json = TQDX2DItem::WriteJson();
    json["HorzAlign"] = Ord(fHorzAlign);
    json["VertAlign"] = Ord(fVertAlign);
    // The font height is held in thousandths: 3500 is written as 3.5, and ReadJson multiplies by
    // the same 1000 to get it back.
    json["Font"] = FontJson(
        {fFontName, fBold, fItalic, fUnderline, fStrikeout, fFontHeight / 1000.0, fFontColor});
    // The radius is scaled by the factor of the item's units, while the paddings use a fixed 1000.
    // ReadJson applies the same pair of factors, so Units() must answer the same on loading as on
    // saving for the radius to come back unchanged.
    json["Radio"] = LengthJson(fRadio, UnitFactor(Units()));
    json["PaddingX"] = LengthJson(fPaddingX, 1000);
    json["PaddingY"] = LengthJson(fPaddingY, 1000);
    json["BackColor"] = TJSONUtils::SetAlphaColor(fBackColor);
    json["Text"] = JsonText(fText);
    json["Data"] = BindingJson(fBinding);
    json["Interline"] = SingleJson(fInterline);
    json["IncreaseHeight"] = fIncHeight;
    json["DecreaseHeight"] = fDecHeight;
    json["TextPos"] = TxtLinesJson(aTxtPoints);
    return json;
}

// Lengths, the font height and the interline go through their setters and so through their
// clamps; the other members are read into the fields with the ranges the binary record stores.
void TQDXBasePara::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDX2DItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    fHorzAlign = json.Enum("HorzAlign", TQDXHorzAlign::haJustify);
    fVertAlign = json.Enum("VertAlign", TQDXVertAlign::vaBottom);
    // Units() is asked after the base class has read its part.
    fRadio = StoredLength<int32_t>(json, "Radio", UnitFactor(Units()));
    fPaddingX = StoredLength<int32_t>(json, "PaddingX", 1000);
    fPaddingY = StoredLength<int32_t>(json, "PaddingY", 1000);
    const TJsonMembers font = json.Object("Font");
    fFontName = font.String("Name");
    fBold = font.Bool("Bold");
    fItalic = font.Bool("Italic");
    fUnderline = font.Bool("Underline");
    fStrikeout = font.Bool("Strikeout");
    fFontHeight = StoredLength<int32_t>(font, "FontHeight", 1000);
    fFontColor = font.Color("FontColor");
    fLineSize = json.Int<int32_t>("LineSize");
    fInterline = InterlineInRange(StoredSingle(json, "Interline"));
    fIncHeight = json.Bool("IncreaseHeight");
    fDecHeight = json.Bool("DecreaseHeight");
    fText = json.String("Text");
    const TJsonMembers data = json.Object("Data");
    fBinding.fField = data.String("Field");
    fBinding.fFormat = data.String("Format");
    fBinding.fFillType = data.Enum("FillType", TQDXFillType::ftImg64);
    // As in ReadData, the flag follows the three binding members it is computed from.
    aIsData = fBinding.HasData();
    aTxtPoints = ReadTxtLinesJson(json);
    StateCalc();
}

} // namespace qdx
