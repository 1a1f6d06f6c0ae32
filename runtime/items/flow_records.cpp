// The flowchart shape's binary record and JSON object, each with the renderer's line table so
// that a loaded document shows its text before the first recalculation.

#include "runtime/items/flow.h"

#include "runtime/describe/json_stored.h"
#include "runtime/items/item_records.h"
#include "runtime/items/txt_lines_records.h"

namespace qdx {

// --- binary record: type number, 2D record, shape, style, alignment, paddings, shadow,
// gradient, font, interline, text, line table

void TQDXBaseFlow::WriteData(TBinaryWriter& aWriter) const {
    // ReadData in this class does not take this number; it starts with the 2D part, so the number
    // must have been consumed before.
    aWriter.WriteInt32(Ord(TQDXItemType::itFlow));
    TQDX2DItem::WriteData(aWriter);
    // The fields carry no tags, so ReadData must match both their order and their widths. The
    // shape takes 16 bits but the line type 32; reading either with the other width would shift
    // everything after it.
    aWriter.WriteInt16(Ord(fFlowType));
    aWriter.WriteInt32(Ord(fLineType));
    aWriter.WriteInt16(Ord(fHorzAlign));
    aWriter.WriteInt16(Ord(fVertAlign));
    aWriter.WriteInt32(fPaddingX);
    aWriter.WriteInt32(fPaddingY);
    aWriter.WriteUInt32(fShadowColor);
    aWriter.WriteInt32(fShadowDX);
    aWriter.WriteInt32(fShadowDY);
    aWriter.WriteInt16(Ord(fGradient));
    aWriter.WriteUInt32(fGradColor);
    aWriter.WriteInt32(fFontHeight);
    aWriter.WriteBool(fBold);
    aWriter.WriteBool(fItalic);
    aWriter.WriteBool(fUnderline);
    aWriter.WriteBool(fStrikeout);
    aWriter.WriteString(fFontName);
    aWriter.WriteUInt32(fFontColor);
    aWriter.WriteSingle(fInterline);
    aWriter.WriteString(fText);
    WriteTxtLines(aWriter, aTxtPoints);
}

// Stored values are taken as they stand (no clamps), except enumerations out of range, which
// read as their defaults.
void TQDXBaseFlow::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    // The base reads its part first, as WriteData wrote it. The fields below are then assigned
    // directly, not through the setters, so a load does not pass through Store or Change.
    TQDX2DItem::ReadData(aVersion, aReader, aReadType);
    // ftEnd is the upper bound: a shape value added after it would be read as a terminator until
    // the bound is moved.
    fFlowType = EnumOr(aReader.ReadInt16(), TQDXFlowType::ftEnd, TQDXFlowType::ftTerminator);
    fLineType = LineTypeOf(aReader.ReadInt32());
    fHorzAlign = EnumOr(aReader.ReadInt16(), TQDXHorzAlign::haJustify, TQDXHorzAlign::haCenter);
    fVertAlign = EnumOr(aReader.ReadInt16(), TQDXVertAlign::vaBottom, TQDXVertAlign::vaTop);
    fPaddingX = aReader.ReadInt32();
    fPaddingY = aReader.ReadInt32();
    fShadowColor = aReader.ReadUInt32();
    fShadowDX = aReader.ReadInt32();
    fShadowDY = aReader.ReadInt32();
    fGradient = EnumOr(aReader.ReadInt16(), TQDXGradient::grVert, TQDXGradient::grNone);
    fGradColor = aReader.ReadUInt32();
    // Raised to a minimum, unlike the paddings and shadow offsets above, which are assigned just
    // as they were read.
    fFontHeight = std::max(aReader.ReadInt32(), kMinFontHeight);
    fBold = aReader.ReadBool();
    fItalic = aReader.ReadBool();
    fUnderline = aReader.ReadBool();
    fStrikeout = aReader.ReadBool();
    fFontName = aReader.ReadString();
    fFontColor = aReader.ReadUInt32();
    // Two steps: the raw value is read against the wide stored limits, then brought into the range
    // the setter keeps, so a stored 9 becomes 4.
    fInterline = InterlineInRange(
        aReader.ReadSingleIn("interline", -kStoredFactorLimit, kStoredFactorLimit));
    fText = aReader.ReadString();
    aTxtPoints = ReadTxtLines(aReader);
    // Comes last, when the text, font and line table are all in place. The table just read can
    // serve until the recalculation replaces it.
    StateCalc();
}

// --- JSON

TJsonObject TQDXBaseFlow::WriteJson() const {
    TJsonObject json = TQDX2DItem::WriteJson();
    json["FlowType"] = Ord(fFlowType);
    json["LineType"] = Ord(fLineType);
    json["HorzAlign"] = Ord(fHorzAlign);
    json["VertAlign"] = Ord(fVertAlign);
    json["PaddingX"] = LengthJson(fPaddingX, 1000);
    json["PaddingY"] = LengthJson(fPaddingY, 1000);
    json["ShadowColor"] = TJSONUtils::SetAlphaColor(fShadowColor);
    json["ShadowDX"] = LengthJson(fShadowDX, 1000);
    json["ShadowDY"] = LengthJson(fShadowDY, 1000);
    json["Gradient"] = Ord(fGradient);
    json["GradColor"] = TJSONUtils::SetAlphaColor(fGradColor);
    // Strikeout travels in the font object with the other styles. The height is written in
    // thousands of base units, so 5000 becomes 5.
    json["Font"] = FontJson(
        {fFontName, fBold, fItalic, fUnderline, fStrikeout, fFontHeight / 1000.0, fFontColor});
    json["Interline"] = fInterline;
    json["Text"] = JsonText(fText);
    json["TextPos"] = TxtLinesJson(aTxtPoints);
    return json;
}

// Lengths and the interline go through their setters and so through their clamps; the other
// members are read into the fields with the ranges the binary record stores.
void TQDXBaseFlow::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDX2DItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    // Read as 16 bits, the width the binary record uses, and checked with the same bound and
    // default, so both formats accept the same shapes.
    fFlowType =
        EnumOr(json.Int<int16_t>("FlowType"), TQDXFlowType::ftEnd, TQDXFlowType::ftTerminator);
    fLineType = LineTypeOf(json.Int<int32_t>("LineType"));
    fHorzAlign =
        EnumOr(json.Int<int16_t>("HorzAlign"), TQDXHorzAlign::haJustify, TQDXHorzAlign::haCenter);
    fVertAlign =
        EnumOr(json.Int<int16_t>("VertAlign"), TQDXVertAlign::vaBottom, TQDXVertAlign::vaTop);
    // The divisor must match the 1000 that WriteJson uses, or lengths would change scale with each
    // save and load. The result goes straight into the field, without SetPaddingX.
    fPaddingX = StoredLength<int32_t>(json, "PaddingX", 1000);
    fPaddingY = StoredLength<int32_t>(json, "PaddingY", 1000);
    fShadowColor = json.Color("ShadowColor");
    fShadowDX = StoredLength<int32_t>(json, "ShadowDX", 1000);
    fShadowDY = StoredLength<int32_t>(json, "ShadowDY", 1000);
    fGradient = EnumOr(json.Int<int16_t>("Gradient"), TQDXGradient::grVert, TQDXGradient::grNone);
    fGradColor = json.Color("GradColor");
    const TJsonMembers font = json.Object("Font");
    fFontName = font.String("Name");
    fBold = font.Bool("Bold");
    fItalic = font.Bool("Italic");
    fUnderline = font.Bool("Underline");
    fStrikeout = font.Bool("Strikeout");
    // The same minimum as in ReadData, so a height that is too small loads alike from either
    // format.
    fFontHeight = std::max(StoredLength<int32_t>(font, "FontHeight", 1000), kMinFontHeight);
    fFontColor = font.Color("FontColor");
    fInterline = InterlineInRange(
        static_cast<float>(json.Float("Interline", -kStoredFactorLimit, kStoredFactorLimit)));
    fText = json.String("Text");
    // Takes the whole object, not one member, since the function finds the line table itself.
    aTxtPoints = ReadTxtLinesJson(json);
    StateCalc();
}

} // namespace qdx
