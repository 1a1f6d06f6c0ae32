/*
 * Keeps the look of dimension lines as a style that a label owns and several dimensions can share.
 * Lengths are held as integers in thousandths of a millimetre, while the length setters and the
 * JSON form use millimetres. Setters hand their change to the owning label through StorePart or
 * ChangePart, with a descriptor that names Restyled as the follow-up, and Restyled has the label
 * lay out what uses the style. Loading and Assign write the fields directly and bypass that path.
 */
#include "runtime/model/dim_style.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/core/stored_enums.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_members.h"
#include "runtime/describe/json_stored.h"
#include "runtime/model/label.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace qdx {

namespace {

// The clamp runs in 64 bits before the narrowing, so a large length saturates instead of wrapping:
// 3000000000 with the full 32-bit limits gives 2147483647. Both limits must themselves fit in 32
// bits, and aLo must not exceed aHi.
int32_t Clamp32(int64_t aValue, int64_t aLo, int64_t aHi) {
    return static_cast<int32_t>(std::clamp(aValue, aLo, aHi));
}

// Limits for lengths that have no range of their own beyond what the 32-bit field can hold.
constexpr int64_t Int32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();

// A stored ordinal outside its enumeration is refused, not guessed at.
TQDLineType ReadLineType(int64_t aOrdinal) {
    // The enumerator passed is the upper bound of what is accepted, so a new one added after it is
    // refused until the bound moves, here and in ReadJson, which names the same bound again. The
    // text tells which setting was at fault.
    return CheckedEnum(aOrdinal, TQDLineType::ii411, "dimension style line type");
}
TQDXTermType ReadHeadType(int64_t aOrdinal) {
    return CheckedEnum(aOrdinal, TQDXTermType::ttCross, "dimension style head type");
}
TQDXTextPos ReadTextPos(int64_t aOrdinal) {
    return CheckedEnum(aOrdinal, TQDXTextPos::tpVert, "dimension style text position");
}
TQDXRadialStyle ReadRadialStyle(int64_t aOrdinal) {
    return CheckedEnum(aOrdinal, TQDXRadialStyle::rs04, "dimension style radial style");
}
TQDXUnits ReadUnit(int64_t aOrdinal) {
    return CheckedEnum(aOrdinal, TQDXUnits::unYd, "dimension style unit");
}

// Turns a stored length into millimetres for JSON: 1500 becomes 1.5. ReadJson converts back with
// BaseUnitsPerMM.
double MmJson(int32_t aBase) {
    return Round3(static_cast<double>(aBase) / 1000.0);
}

// Every dimension drawn in the style lays itself out again; the name draws nothing.
struct TDimStyleStored {
    // Used by Store and Change, so each setting that goes through them ends in Restyled.
    static constexpr TQDXPartStored<TQDXDimStyle> kDrawn{.reach = TQDXReach::rcStyled,
                                                         .then = &TQDXDimStyle::Restyled};
    // Names no follow-up, so renaming a style neither sets fChanged nor lays out dimensions.
    static constexpr TQDXPartStored<TQDXDimStyle> kName{.reach = TQDXReach::rcNone};
};

} // namespace

// IniDim has to come after fOwner is set, because it asks the label for its units, and before
// AsignId, because it puts fID back to 0. Without aAddID the ID stays 0 until something such as
// ReadData or ReadJson fills it in.
TQDXDimStyle::TQDXDimStyle(TQDXBaseLabel* aOwner, bool aAddID)
    : fOwner(aOwner), fName(TQDXMsg::GetPropValue(QStringLiteral("Default"))) {
    fOwner->AdoptDimStyle(this, false);
    IniDim();
    if (aAddID) AsignId();
}

TQDXDimStyle::TQDXDimStyle(TQDXBaseLabel* aOwner, const QString& aName, TAlphaColor aColor,
                           TAlphaColor aFillColor, bool aAddID, bool aSetActive)
    : fOwner(aOwner), fName(aName) {
    // From here the label has the style in its list, so AsignId below meets this very style among
    // the others and has to pass over it.
    fOwner->AdoptDimStyle(this, aSetActive);
    IniDim();
    // The colours are set after IniDim, which would otherwise overwrite them with its grey. aColor
    // serves both the dimension and the extension lines; the head colour keeps the default.
    fDimColor = aColor;
    fExtColor = aColor;
    fFillColor = aFillColor;
    if (aAddID) AsignId();
}

// Sets the defaults by writing the fields directly, so no change is reported to the label. The
// lengths are in thousandths of a millimetre: a head of 1500 is 1.5 mm, a pen of 100 is 0.1 mm and
// a font height of 4000 is 4 mm.
void TQDXDimStyle::IniDim() {
    fID = 0;
    fDimColor = fFillColor = fExtColor = fHeadColor = 0xFF808080;
    fDimLineType = fExtLineType = TQDLineType::iiSolid;
    fHeadType = TQDXTermType::ttFillArrow;
    fHeadSize = 1500;
    fDimPenWidth = fExtPenWidth = 100;
    fArrowOpen = 8;
    fBold = fItalic = fUnderline = false;
    fTextPos = TQDXTextPos::tpAbove;
    fRadialStyle = TQDXRadialStyle::rs01;
    fFontName = QStringLiteral("Arial");
    fFontHeight = 4000;
    fFontColor = 0xFF000000;
    fDimBreak = 0;
    fDimSpace = 5000;
    fExtGap = 1500;
    fExtSize = 5000;
    fFormat.clear();
    fSuffix.clear();
    // The unit follows the label at the moment of creation; nothing here ties it to a later change
    // of the label's units.
    fUnit = fOwner->Units();
}

// Takes one more than the highest ID among the label's other styles, so gaps are not filled: with
// 1, 2 and 7 in use the new style gets 8. The search starts from 0, so the first style gets 1. The
// label counts its styles from 1, hence the loop bounds.
void TQDXDimStyle::AsignId() {
    int32_t highest = 0;
    for (int32_t i = 1; i <= fOwner->GetDimStylesCount(); ++i) {
        const TQDXDimStyle* style = fOwner->GetDimStyle(i);
        if (style != this) highest = std::max<int32_t>(highest, style->ID());
    }
    fID = static_cast<int16_t>(highest + 1);
}

// Copies settings by plain assignment, without Store, so Restyled does not run and dimensions
// already drawn in this style are not laid out by this call. The style keeps its own ID and owner.
void TQDXDimStyle::Assign(const TQDXDimStyle& aSource) {
    if (&aSource == this) return;
    fName = aSource.fName;
    fDimColor = aSource.fDimColor;
    fFillColor = aSource.fFillColor;
    fExtColor = aSource.fExtColor;
    fDimLineType = aSource.fDimLineType;
    fExtLineType = aSource.fExtLineType;
    fHeadType = aSource.fHeadType;
    fDimPenWidth = aSource.fDimPenWidth;
    fExtPenWidth = aSource.fExtPenWidth;
    fBold = aSource.fBold;
    fItalic = aSource.fItalic;
    fUnderline = aSource.fUnderline;
    fFontHeight = aSource.fFontHeight;
    fFontName = aSource.fFontName;
    fFontColor = aSource.fFontColor;
    fTextPos = aSource.fTextPos;
    fRadialStyle = aSource.fRadialStyle;
    fDimBreak = aSource.fDimBreak;
    fDimSpace = aSource.fDimSpace;
    fExtGap = aSource.fExtGap;
    fFormat = aSource.fFormat;
    fSuffix = aSource.fSuffix;
    fUnit = aSource.fUnit;
}

// For settings taken exactly as given. A setting that must be limited, or that drags another one
// along, goes through Change instead.
template <typename T> void TQDXDimStyle::Store(T& aField, const T& aValue) {
    fOwner->StorePart(*this, TDimStyleStored::kDrawn, aField, aValue);
}

// Takes the assignment as a callable, so that a setter can limit the value or adjust several
// fields within one reported change. The setters compare old and new values before they call this.
template <typename F> void TQDXDimStyle::Change(F&& aStore) {
    fOwner->ChangePart(*this, TDimStyleStored::kDrawn, std::forward<F>(aStore));
}

// Named by kDrawn as what follows a change. It marks the style as changed, then has the label lay
// out the dimensions that use it, so the new field values must already be in place when it runs.
void TQDXDimStyle::Restyled() {
    fChanged = true;
    fOwner->LayOutStyled(this);
}

// Compares in stored units rather than in floating-point millimetres, and hands the converted
// value back in aBase so the caller need not convert twice. With 1500 stored, 1.5 mm is no
// difference. aBase is 64 bits wide and not yet limited; callers clamp it before storing.
bool TQDXDimStyle::Differs(float aMM, int32_t aStored, int64_t& aBase, const char* aProp) {
    aBase = MMToBase(aMM, aProp);
    return aBase != aStored;
}

void TQDXDimStyle::SetName(const QString& aValue) {
    fOwner->StorePart(*this, TDimStyleStored::kName, fName, aValue);
}

void TQDXDimStyle::SetFormat(const QString& aValue) {
    Store(fFormat, aValue);
}
void TQDXDimStyle::SetPrefix(const QString& aValue) {
    Store(fPrefix, aValue);
}
void TQDXDimStyle::SetSuffix(const QString& aValue) {
    Store(fSuffix, aValue);
}
void TQDXDimStyle::SetDimColor(TAlphaColor aValue) {
    Store(fDimColor, aValue);
}
void TQDXDimStyle::SetFillColor(TAlphaColor aValue) {
    Store(fFillColor, aValue);
}
void TQDXDimStyle::SetExtColor(TAlphaColor aValue) {
    Store(fExtColor, aValue);
}
void TQDXDimStyle::SetHeadColor(TAlphaColor aValue) {
    Store(fHeadColor, aValue);
}
void TQDXDimStyle::SetFontName(const QString& aValue) {
    Store(fFontName, aValue);
}
void TQDXDimStyle::SetFontColor(TAlphaColor aValue) {
    Store(fFontColor, aValue);
}
void TQDXDimStyle::SetBold(bool aValue) {
    Store(fBold, aValue);
}
void TQDXDimStyle::SetItalic(bool aValue) {
    Store(fItalic, aValue);
}
void TQDXDimStyle::SetUnderline(bool aValue) {
    Store(fUnderline, aValue);
}
void TQDXDimStyle::SetStrikeout(bool aValue) {
    Store(fStrikeout, aValue);
}
void TQDXDimStyle::SetDimLineType(TQDLineType aValue) {
    Store(fDimLineType, aValue);
}
void TQDXDimStyle::SetExtLineType(TQDLineType aValue) {
    Store(fExtLineType, aValue);
}
void TQDXDimStyle::SetTextPos(TQDXTextPos aValue) {
    Store(fTextPos, aValue);
}
void TQDXDimStyle::SetRadialStyle(TQDXRadialStyle aValue) {
    Store(fRadialStyle, aValue);
}
void TQDXDimStyle::SetHeadType(TQDXTermType aValue) {
    Store(fHeadType, aValue);
}
void TQDXDimStyle::SetUnits(TQDXUnits aValue) {
    Store(fUnit, aValue);
}

void TQDXDimStyle::SetArrowOpen(int16_t aValue) {
    if (aValue == fArrowOpen) return;
    // Values outside 4 to 22 go to the nearest limit: 30 is stored as 22.
    Change([&] { fArrowOpen = std::clamp<int16_t>(aValue, 4, 22); });
}

void TQDXDimStyle::SetDimPenWidth(float aValue) {
    int64_t base = 0;
    if (!Differs(aValue, fDimPenWidth, base, "DimPenWidth")) return;
    // The pen stays between 0.1 mm and 2 mm: a request for 3 mm arrives as 3000 and is stored as
    // 2000.
    Change([&] { fDimPenWidth = Clamp32(base, 100, 2000); });
}

void TQDXDimStyle::SetExtPenWidth(float aValue) {
    int64_t base = 0;
    if (!Differs(aValue, fExtPenWidth, base, "ExtPenWidth")) return;
    Change([&] { fExtPenWidth = Clamp32(base, 100, 2000); });
}

void TQDXDimStyle::SetFontHeight(float aValue) {
    int64_t base = 0;
    if (!Differs(aValue, fFontHeight, base, "FontHeight")) return;
    // Text height is held between 0.8 mm and 15 mm.
    Change([&] { fFontHeight = Clamp32(base, 800, 15000); });
}

void TQDXDimStyle::SetHeadSize(float aValue) {
    int64_t base = 0;
    if (!Differs(aValue, fHeadSize, base, "HeadSize")) return;
    // Heads are held between 0.5 mm and 10 mm.
    Change([&] { fHeadSize = Clamp32(base, 500, 10000); });
}

void TQDXDimStyle::SetDimBreak(float aValue) {
    int64_t base = 0;
    if (!Differs(aValue, fDimBreak, base, "DimBreak")) return;
    // Zero is a valid break and also the default; negative requests become 0, and 10 mm is the
    // most.
    Change([&] { fDimBreak = Clamp32(base, 0, 10000); });
}

void TQDXDimStyle::SetDimSpace(float aValue) {
    int64_t base = 0;
    if (!Differs(aValue, fDimSpace, base, "Length")) return;
    // Only the width of the field limits this length, so negative distances are kept.
    Change([&] { fDimSpace = Clamp32(base, Int32Min, Int32Max); });
}

void TQDXDimStyle::SetExtSize(float aValue) {
    int64_t base = 0;
    if (!Differs(aValue, fExtSize, base, "ExtSize")) return;
    // Size and gap change inside one callable, so the label sees a single change and the layout
    // that follows finds the two already matched. With a gap of 4500, a new size of 3 mm stores
    // 3000 and pulls the gap down to 2000. As the size is at least 2000, the reduced gap cannot
    // fall below 1000.
    Change([&] {
        fExtSize = Clamp32(base, 2000, 25000);
        // The gap keeps at least 1 mm of the extension line.
        if (fExtGap > fExtSize - 1000) fExtGap = fExtSize - 1000;
    });
}

// The upper limit depends on the current extension size, so when both are set, the size should
// come first. With a size of 5000, a gap of 4.5 mm arrives as 4500 and is cut to 4000; a negative
// gap becomes 0.
void TQDXDimStyle::SetExtGap(float aValue) {
    int64_t base = 0;
    if (!Differs(aValue, fExtGap, base, "ExtGap")) return;
    if (base < 0)
        base = 0;
    else if (base > int64_t{fExtSize} - 1000)
        base = int64_t{fExtSize} - 1000;
    else if (base > 15000)
        base = 15000;
    Change([&] { fExtGap = Clamp32(base, Int32Min, Int32Max); });
}

// The fields carry no names, so their order and widths are the format: ReadData must take them in
// exactly this sequence. Enumerations go out as 16-bit ordinals, and lengths as stored integers
// without conversion to millimetres.
void TQDXDimStyle::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt16(fID);
    aWriter.WriteString(fName);
    aWriter.WriteUInt32(fDimColor);
    aWriter.WriteUInt32(fFillColor);
    aWriter.WriteUInt32(fExtColor);
    aWriter.WriteUInt32(fHeadColor);
    aWriter.WriteInt16(static_cast<int16_t>(Ord(fDimLineType)));
    aWriter.WriteInt16(static_cast<int16_t>(Ord(fExtLineType)));
    aWriter.WriteInt16(Ord(fHeadType));
    aWriter.WriteInt32(fHeadSize);
    aWriter.WriteInt16(fArrowOpen);
    aWriter.WriteInt32(fDimPenWidth);
    aWriter.WriteInt32(fExtPenWidth);
    aWriter.WriteBool(fBold);
    aWriter.WriteBool(fItalic);
    aWriter.WriteBool(fUnderline);
    aWriter.WriteBool(fStrikeout);
    aWriter.WriteInt32(fFontHeight);
    aWriter.WriteString(fFontName);
    aWriter.WriteUInt32(fFontColor);
    aWriter.WriteInt16(Ord(fTextPos));
    aWriter.WriteInt16(Ord(fRadialStyle));
    aWriter.WriteInt32(fDimBreak);
    aWriter.WriteInt32(fDimSpace);
    aWriter.WriteInt32(fExtSize);
    aWriter.WriteInt32(fExtGap);
    aWriter.WriteString(fFormat);
    aWriter.WriteString(fPrefix);
    aWriter.WriteString(fSuffix);
    aWriter.WriteInt16(Ord(fUnit));
}

// Mirrors WriteData field by field. Ordinals are checked against their enumerations, but lengths
// and the arrow opening are taken as stored, without the limits of the setters. Direct assignment
// also means no layout is triggered while a label is being loaded.
void TQDXDimStyle::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    (void)aVersion;
    fID = aReader.ReadInt16();
    fName = aReader.ReadString();
    fDimColor = aReader.ReadUInt32();
    fFillColor = aReader.ReadUInt32();
    fExtColor = aReader.ReadUInt32();
    fHeadColor = aReader.ReadUInt32();
    fDimLineType = ReadLineType(aReader.ReadInt16());
    fExtLineType = ReadLineType(aReader.ReadInt16());
    fHeadType = ReadHeadType(aReader.ReadInt16());
    fHeadSize = aReader.ReadInt32();
    fArrowOpen = aReader.ReadInt16();
    fDimPenWidth = aReader.ReadInt32();
    fExtPenWidth = aReader.ReadInt32();
    fBold = aReader.ReadBool();
    fItalic = aReader.ReadBool();
    fUnderline = aReader.ReadBool();
    fStrikeout = aReader.ReadBool();
    fFontHeight = aReader.ReadInt32();
    fFontName = aReader.ReadString();
    fFontColor = aReader.ReadUInt32();
    fTextPos = ReadTextPos(aReader.ReadInt16());
    fRadialStyle = ReadRadialStyle(aReader.ReadInt16());
    fDimBreak = aReader.ReadInt32();
    fDimSpace = aReader.ReadInt32();
    fExtSize = aReader.ReadInt32();
    fExtGap = aReader.ReadInt32();
    fFormat = aReader.ReadString();
    fPrefix = aReader.ReadString();
    fSuffix = aReader.ReadString();
    fUnit = ReadUnit(aReader.ReadInt16());
    // A style just loaded counts as unchanged; only a later change through Restyled sets the flag.
    fChanged = false;
}

// Appends one object to aArray. Lengths are written in millimetres, and the text settings sit in a
// nested "Font" object, whose "Name" is the font and not the style. Key names must match those in
// ReadJson.
void TQDXDimStyle::WriteJson(TJsonArray& aArray) const {
    TJsonObject json = TJsonObject::object();
    json["ID"] = fID;
    json["Name"] = fName.toStdString();
    json["DimColor"] = TJSONUtils::SetAlphaColor(fDimColor);
    json["FillColor"] = TJSONUtils::SetAlphaColor(fFillColor);
    json["ExtColor"] = TJSONUtils::SetAlphaColor(fExtColor);
    json["HeadColor"] = TJSONUtils::SetAlphaColor(fHeadColor);
    json["DimLineType"] = Ord(fDimLineType);
    json["DimPenWidth"] = MmJson(fDimPenWidth);
    json["ExtLineType"] = Ord(fExtLineType);
    json["ExtPenWidth"] = MmJson(fExtPenWidth);
    json["HeadType"] = Ord(fHeadType);
    json["HeadSize"] = MmJson(fHeadSize);
    json["ArrowOpen"] = fArrowOpen;
    TJsonObject font = TJsonObject::object();
    font["Name"] = fFontName.toStdString();
    font["Bold"] = fBold;
    font["Italic"] = fItalic;
    font["Underline"] = fUnderline;
    font["Strikeout"] = fStrikeout;
    font["FontHeight"] = MmJson(fFontHeight);
    font["FontColor"] = TJSONUtils::SetAlphaColor(fFontColor);
    json["Font"] = std::move(font);
    json["TextPos"] = Ord(fTextPos);
    json["RadialStyle"] = Ord(fRadialStyle);
    json["DimBreak"] = MmJson(fDimBreak);
    json["DimSpace"] = MmJson(fDimSpace);
    json["ExtSize"] = MmJson(fExtSize);
    json["ExtGap"] = MmJson(fExtGap);
    json["Format"] = fFormat.toStdString();
    json["Prefix"] = fPrefix.toStdString();
    json["Suffix"] = fSuffix.toStdString();
    json["Unit"] = Ord(fUnit);
    aArray.push_back(std::move(json));
}

void TQDXDimStyle::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    (void)aVersion;
    TJsonMembers json(aJson, QStringLiteral("a dimension style"));
    // The nested object gets its own reader, since "Name" occurs at both levels with different
    // meanings.
    const TJsonMembers font = json.Object("Font");
    // Reads a length in millimetres into stored units, so 1.5 in the text becomes 1500. The source
    // is a parameter because the font height lies in the nested object and the other lengths in
    // the outer one.
    const auto mm = [](const TJsonMembers& aFrom, const char* aName) {
        return StoredLength<int32_t>(aFrom, aName, BaseUnitsPerMM);
    };

    fID = json.Int<int16_t>("ID");
    fName = json.String("Name");
    // The name is read early so that the record can be identified by it, instead of as just "a
    // dimension style", while the remaining members are read.
    json.SetRecord(QStringLiteral("dimension style \"%1\"").arg(fName));
    fDimColor = json.Color("DimColor");
    fFillColor = json.Color("FillColor");
    fExtColor = json.Color("ExtColor");
    fHeadColor = json.Color("HeadColor");
    // Ordinals are read at their stored width (16 bits) and refused outside the enumeration.
    fDimLineType = json.Enum("DimLineType", TQDLineType::ii411);
    fExtLineType = json.Enum("ExtLineType", TQDLineType::ii411);
    fHeadType = json.Enum("HeadType", TQDXTermType::ttCross);
    fFontName = font.String("Name");
    fBold = font.Bool("Bold");
    fItalic = font.Bool("Italic");
    fUnderline = font.Bool("Underline");
    fStrikeout = font.Bool("Strikeout");
    fTextPos = json.Enum("TextPos", TQDXTextPos::tpVert);
    fRadialStyle = json.Enum("RadialStyle", TQDXRadialStyle::rs04);
    fFormat = json.String("Format");
    fPrefix = json.String("Prefix");
    fSuffix = json.String("Suffix");
    fUnit = json.Enum("Unit", TQDXUnits::unYd);

    // As stored, without the setters' limits, as the binary reader takes them.
    fDimPenWidth = mm(json, "DimPenWidth");
    fExtPenWidth = mm(json, "ExtPenWidth");
    fHeadSize = mm(json, "HeadSize");
    fArrowOpen = json.Int<int16_t>("ArrowOpen");
    // Comes from the nested font object, unlike the lengths around it, to match where WriteJson
    // puts it.
    fFontHeight = mm(font, "FontHeight");
    fFontColor = font.Color("FontColor");
    fDimBreak = mm(json, "DimBreak");
    fDimSpace = mm(json, "DimSpace");
    fExtSize = mm(json, "ExtSize");
    fExtGap = mm(json, "ExtGap");
    fChanged = false;
}

} // namespace qdx
