// The arrow line kind's binary record and JSON.

#include "runtime/items/arrow_line.h"

#include "runtime/core/stored_enums.h"
#include "runtime/describe/json_members.h"
#include "runtime/describe/json_stored.h"
#include "runtime/items/item_records.h"
#include "runtime/model/label.h"

#include <algorithm>

namespace qdx {

namespace {

// Bindings came with the 3100 documents.
constexpr int32_t kBindingVersion = 3100;

} // namespace

// --- binary record: type number, base record, terminators and line type, font, text, binding

void TQDXBaseArrowLine::WriteData(TBinaryWriter& aWriter) const {
    // The type number stands ahead of the base record, and ReadData has no read of its own for it.
    aWriter.WriteInt32(Ord(TQDXItemType::itArrowLine));
    TQDXBaseItem::WriteData(aWriter);
    aWriter.WriteInt16(Ord(fFromType));
    aWriter.WriteInt16(Ord(fToType));
    // The line type sits between the terminator types and their colours, while the arc's record
    // keeps it at the end. The two layouts cannot share one reading routine as they stand.
    aWriter.WriteInt32(Ord(fLineType));
    aWriter.WriteUInt32(fFromColor);
    aWriter.WriteUInt32(fToColor);
    aWriter.WriteInt32(fSizeFrom);
    aWriter.WriteInt32(fSizeTo);
    aWriter.WriteBool(fBold);
    aWriter.WriteBool(fItalic);
    aWriter.WriteBool(fUnderline);
    aWriter.WriteBool(fStrikeout);
    aWriter.WriteString(fFontName);
    aWriter.WriteInt32(fFontHeight);
    aWriter.WriteUInt32(fFontColor);
    aWriter.WriteString(fText);
    aWriter.WriteInt16(Ord(fTextPos));
    aWriter.WriteSingle(fAngleText);
    aWriter.WriteBool(fTextMeasure);
    // The binding is written without a condition, so the record must be stored under a version of
    // at least kBindingVersion. Under a lower one ReadData would stop before these fields and
    // leave them in the stream.
    aWriter.WriteString(fBinding.fField);
    aWriter.WriteString(fBinding.fFormat);
    aWriter.WriteInt16(Ord(fBinding.fFillType));
}

void TQDXBaseArrowLine::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDXBaseItem::ReadData(aVersion, aReader, aReadType);
    constexpr TQDXTermType kLastTerm = TQDXTermType::ttCross;
    const TQDXTermType from = CheckedEnum(aReader.ReadInt16(), kLastTerm, "terminator type");
    const TQDXTermType to = CheckedEnum(aReader.ReadInt16(), kLastTerm, "terminator type");
    // Read here, between the terminator values, because the stream can only be taken in the order
    // WriteData used.
    fLineType = LineTypeOf(aReader.ReadInt32());
    const TAlphaColor fromColor = aReader.ReadUInt32();
    const TAlphaColor toColor = aReader.ReadUInt32();
    const int32_t sizeFrom = aReader.ReadInt32();
    const int32_t sizeTo = aReader.ReadInt32();
    // The six terminator values are gathered first and handed over together, once the last of them
    // has been read.
    AssignStored(from, to, fromColor, toColor, sizeFrom, sizeTo);
    fBold = aReader.ReadBool();
    fItalic = aReader.ReadBool();
    fUnderline = aReader.ReadBool();
    fStrikeout = aReader.ReadBool();
    fFontName = aReader.ReadString();
    // A height below the minimum is raised to it, where a bad terminator type or text position
    // goes through CheckedEnum.
    fFontHeight = std::max(aReader.ReadInt32(), kMinFontHeight);
    fFontColor = aReader.ReadUInt32();
    fText = aReader.ReadString();
    // The last text position doubles as the upper bound, so a position added after tpVert needs
    // this line and the one in ReadJson changed.
    fTextPos = CheckedEnum(aReader.ReadInt16(), TQDXTextPos::tpVert, "text position");
    fAngleText = aReader.ReadSingleIn("text angle", -kStoredAngleLimit, kStoredAngleLimit);
    fTextMeasure = aReader.ReadBool();
    // Cleared before the version test, so that a record older than bindings cannot leave the item
    // with a binding it had before.
    fBinding = {};
    if (aVersion >= kBindingVersion) {
        fBinding.fField = aReader.ReadString();
        fBinding.fFormat = aReader.ReadString();
        fBinding.fFillType = CheckedEnum(aReader.ReadInt16(), TQDXFillType::ftImg64, "fill type");
    }
    // The flag is not in the record. It is derived from the binding just read and has to come
    // after it.
    aIsData = fBinding.HasData();
    // The shown text is not stored either. It starts as the fixed text, and a measured length or a
    // data value takes its place only when CalcValues or FillData runs.
    fDText = fText;
}

// --- JSON

TJsonObject TQDXBaseArrowLine::WriteJson() const {
    TJsonObject json = TQDXBaseItem::WriteJson();
    // Members are looked up by name, so their order is free here, unlike in the binary record. The
    // names must stay the same as in ReadJson.
    json["LineType"] = Ord(fLineType);
    json["FromType"] = Ord(fFromType);
    json["SizeFrom"] = LengthJson(BaseSizeFrom(), 1000);
    json["FromColor"] = TJSONUtils::SetAlphaColor(fFromColor);
    json["ToType"] = Ord(fToType);
    json["SizeTo"] = LengthJson(BaseSizeTo(), 1000);
    json["ToColor"] = TJSONUtils::SetAlphaColor(fToColor);
    // The height goes out in millimetres: 3500 base units become 3.5, and ReadJson returns to 3500
    // with the same factor of 1000.
    json["Font"] = FontJson(
        {fFontName, fBold, fItalic, fUnderline, fStrikeout, fFontHeight / 1000.0, fFontColor});
    json["Text"] = JsonText(fText);
    json["TextPos"] = Ord(fTextPos);
    // Whole, as the binary record keeps it: three decimals of a radian would turn the text.
    json["TextAngle"] = fAngleText;
    json["TextMeasure"] = fTextMeasure;
    json["Data"] = BindingJson(fBinding);
    return json;
}

void TQDXBaseArrowLine::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDXBaseItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    constexpr TQDXTermType kLastTerm = TQDXTermType::ttCross;
    fLineType = LineTypeOf(json.Int<int32_t>("LineType"));
    fFromType = json.Enum("FromType", kLastTerm);
    // Sizes out of range are drawn to the nearest limit and not refused.
    fSizeFrom = std::clamp(StoredLength<int32_t>(json, "SizeFrom", 1000), kMinSize, kMaxSize);
    fFromColor = json.Color("FromColor");
    fToType = json.Enum("ToType", kLastTerm);
    fSizeTo = std::clamp(StoredLength<int32_t>(json, "SizeTo", 1000), kMinSize, kMaxSize);
    fToColor = json.Color("ToColor");
    const TJsonMembers font = json.Object("Font");
    fFontName = font.String("Name");
    fBold = font.Bool("Bold");
    fItalic = font.Bool("Italic");
    fUnderline = font.Bool("Underline");
    fStrikeout = font.Bool("Strikeout");
    fFontHeight = std::max(StoredLength<int32_t>(font, "FontHeight", 1000), kMinFontHeight);
    fFontColor = font.Color("FontColor");
    fText = json.String("Text");
    fTextPos = json.Enum("TextPos", TQDXTextPos::tpVert);
    // The range is checked on the double, before it is narrowed to the float the item keeps.
    fAngleText = static_cast<float>(json.Float("TextAngle", -kStoredAngleLimit, kStoredAngleLimit));
    fTextMeasure = json.Bool("TextMeasure");
    fBinding = {};
    // The same threshold as in ReadData. For older documents the "Data" object is not even asked
    // for, and the empty binding above stands.
    if (aVersion >= kBindingVersion) {
        const TJsonMembers data = json.Object("Data");
        fBinding.fField = data.String("Field");
        fBinding.fFormat = data.String("Format");
        fBinding.fFillType = data.Enum("FillType", TQDXFillType::ftImg64);
    }
    // As after a binary read, the flag and the shown text are rebuilt from what was loaded, so
    // both forms leave the item in the same state.
    aIsData = fBinding.HasData();
    fDText = fText;
}

} // namespace qdx
