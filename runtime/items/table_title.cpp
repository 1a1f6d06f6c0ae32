// The table's title: setters that lay the table out again or repaint it, and its records.

#include "runtime/items/table_title.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/stored_enums.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_members.h"
#include "runtime/describe/json_stored.h"
#include "runtime/items/table.h"
#include "runtime/items/table_cell.h"
#include "runtime/model/label.h"

#include <algorithm>

namespace qdx {

namespace {

// The title's settings are its table's and record no undo step: those of its layout lay the
// table out again, the others draw it again.
struct TTableTitleStored {
    static constexpr TQDXStored<TQDXBaseTable> kLayout{.report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseTable> kLook{.report = TQDXReport::rpRepaint};
};

} // namespace

// Every column is laid out again below the title's band.
template <class T, class V> void TQDXBaseTitle::Recalculate(T& aField, const V& aValue) {
    // The comparison uses the stored form, so callers convert or normalise first. A font height of
    // 4 mm arrives as 4000, and if that is already held, neither a change nor a new layout
    // follows.
    if (aField == aValue) return;
    // The update mark is set inside the same change as the field, so the layout that this change
    // asks for does not rely on the old measurements.
    fOwner->ChangePart(TTableTitleStored::kLayout, [&] {
        aField = aValue;
        fOwner->SetUpdate(-1);
    });
}

// Unlike Recalculate, this leaves the table's update mark alone, so it suits only settings that
// cannot move or resize anything.
template <class T, class V> void TQDXBaseTitle::Repaint(T& aField, const V& aValue) {
    if (aField == aValue) return;
    fOwner->ChangePart(TTableTitleStored::kLook, [&] { aField = aValue; });
}

// fHeight is held in base units; GetVal converts it to the label's display unit, and SetHeight
// makes the reverse conversion.
float TQDXBaseTitle::GetHeight() const {
    return fOwner->QDXLab()->GetVal(fHeight, false);
}

// Reports what the renderer last passed to SetBaseSize, and 0 before the first time.
float TQDXBaseTitle::Ascent() const {
    return fOwner->QDXLab()->GetVal(fAscent, false);
}

float TQDXBaseTitle::Descent() const {
    return fOwner->QDXLab()->GetVal(fDescent, false);
}

// Visibility changes more than the drawing: a hidden title has height 0 for the table and takes no
// entry among its line positions.
void TQDXBaseTitle::SetVisible(bool aValue) {
    Recalculate(fVisible, aValue);
}
void TQDXBaseTitle::SetFillBack(bool aValue) {
    Repaint(fFillBack, aValue);
}
void TQDXBaseTitle::SetBackColor(TAlphaColor aValue) {
    Repaint(fBackColor, aValue);
}
// The colour is normalised before the comparison, so a value that normalises to the one already
// held changes nothing.
void TQDXBaseTitle::SetFontColor(TAlphaColor aValue) {
    Repaint(fFontColor, OpaqueIfClear(aValue));
}
void TQDXBaseTitle::SetFontName(const QString& aValue) {
    Recalculate(fFontName, aValue);
}
// Takes millimetres, unlike SetHeight, which takes the label's display unit.
void TQDXBaseTitle::SetFontHeight(float aValue) {
    Recalculate(fFontHeight, MMToBase(aValue, "FontHeight"));
}
void TQDXBaseTitle::SetBold(bool aValue) {
    Recalculate(fBold, aValue);
}
void TQDXBaseTitle::SetItalic(bool aValue) {
    Recalculate(fItalic, aValue);
}
void TQDXBaseTitle::SetUnderline(bool aValue) {
    Recalculate(fUnderline, aValue);
}
// Strikeout only repaints, while bold, italic and underline lay the table out again.
void TQDXBaseTitle::SetStrikeout(bool aValue) {
    Repaint(fStrikeout, aValue);
}
// The wrapped lines in fLines are not touched here; they stay those of the old text until the
// renderer calls SetLines.
void TQDXBaseTitle::SetText(const QString& aValue) {
    Recalculate(fText, aValue);
}
// The title's height is taken from the room for rows. In a box of 50000 with header and rows of
// 5000 and no footer, a title of 5000 leaves 8 rows, and one of 10000 leaves 7.
void TQDXBaseTitle::SetHeight(float aValue) {
    Recalculate(fHeight, fOwner->QDXLab()->SetVal(aValue, false, "TitleHeight"));
}
void TQDXBaseTitle::SetHorzAlign(TQDXHorzAlign aValue) {
    Recalculate(fHorzAlign, aValue);
}
void TQDXBaseTitle::SetVertAlign(TQDXVertAlign aValue) {
    Recalculate(fVertAlign, aValue);
}
// Compared before the clamp.
void TQDXBaseTitle::SetInterline(float aValue) {
    // A value beyond the limits passes this test, is then clamped, and is compared again in
    // Recalculate, so it changes nothing if the limit is already held.
    if (aValue == fInterline) return;
    Recalculate(fInterline, TableInterline(aValue));
}

void TQDXBaseTitle::SetBaseSize(int32_t aWidth, int32_t aAscent, int32_t aDescent, double aRatio) {
    (void)aWidth;
    // Plain assignments, because these are results of a layout: going through Recalculate would
    // mark the table for another one.
    fAscent = aAscent;
    fDescent = aDescent;
    fRatio = aRatio;
}

// --- records

void TQDXBaseTitle::WriteData(TBinaryWriter& aWriter) const {
    // The fields carry no names, so this order is the format and ReadData must follow it exactly.
    // Ascent, descent, ratio and the wrapped lines are left out because the renderer supplies
    // them.
    aWriter.WriteBool(fVisible);
    aWriter.WriteInt32(fHeight);
    aWriter.WriteInt32(fFontHeight);
    aWriter.WriteBool(fFillBack);
    aWriter.WriteUInt32(fBackColor);
    aWriter.WriteBool(fBold);
    aWriter.WriteBool(fItalic);
    aWriter.WriteBool(fUnderline);
    aWriter.WriteBool(fStrikeout);
    aWriter.WriteString(fFontName);
    aWriter.WriteUInt32(fFontColor);
    aWriter.WriteInt16(Ord(fHorzAlign));
    aWriter.WriteInt16(Ord(fVertAlign));
    aWriter.WriteSingle(fInterline);
    aWriter.WriteString(fText);
}

// Nothing is notified here; the table's ReadData recalculates once after its columns are read as
// well.
void TQDXBaseTitle::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    (void)aVersion;
    fVisible = aReader.ReadBool();
    fHeight = aReader.ReadInt32();
    fFontHeight = aReader.ReadInt32();
    fFillBack = aReader.ReadBool();
    fBackColor = aReader.ReadUInt32();
    fBold = aReader.ReadBool();
    fItalic = aReader.ReadBool();
    fUnderline = aReader.ReadBool();
    fStrikeout = aReader.ReadBool();
    fFontName = aReader.ReadString();
    fFontColor = OpaqueIfClear(aReader.ReadUInt32());
    // Ordinals outside the enum fall back to left here and to top for the vertical alignment.
    fHorzAlign = EnumOr(aReader.ReadInt16(), TQDXHorzAlign::haJustify, TQDXHorzAlign::haLeft);
    fVertAlign = EnumOr(aReader.ReadInt16(), TQDXVertAlign::vaBottom, TQDXVertAlign::vaTop);
    // The same limit as in SetInterline, so a record cannot bring in a spacing the setter would
    // not keep.
    fInterline = TableInterline(aReader.ReadSingle());
    fText = aReader.ReadString();
}

TJsonObject TQDXBaseTitle::WriteJson() const {
    TJsonObject json;
    json["Visible"] = fVisible;
    // The number written depends on the label's unit, so the same height gives different numbers
    // in labels with different units.
    json["Height"] = LengthJson(fHeight, UnitFactor(fOwner->QDXLab()->Units()));
    json["Text"] = JsonText(fText);
    json["HorzAlign"] = Ord(fHorzAlign);
    json["VertAlign"] = Ord(fVertAlign);
    json["Interline"] = fInterline;
    json["FillBackground"] = fFillBack;
    json["BackColor"] = TJSONUtils::SetAlphaColor(fBackColor);
    // The font is initialised by position, and four booleans stand side by side: reordering the
    // members of TQDXTableFont would swap styles without a compile error.
    json["Font"] =
        TQDXTableFont{fFontName, fBold, fItalic, fUnderline, fStrikeout, fFontHeight, fFontColor}
            .WriteJson();
    return json;
}

void TQDXBaseTitle::ReadJson(int32_t aVersion, const TJsonMembers& aJson) {
    (void)aVersion;
    fVisible = aJson.Bool("Visible");
    // Converted with the unit the label has now, so the label's unit must be set before its tables
    // are read, or the height is scaled wrongly.
    fHeight = StoredLength<int32_t>(aJson, "Height", UnitFactor(fOwner->QDXLab()->Units()));
    fText = aJson.String("Text");
    fHorzAlign =
        EnumOr(aJson.Int<int16_t>("HorzAlign"), TQDXHorzAlign::haJustify, TQDXHorzAlign::haLeft);
    fVertAlign =
        EnumOr(aJson.Int<int16_t>("VertAlign"), TQDXVertAlign::vaBottom, TQDXVertAlign::vaTop);
    fInterline = TableInterline(StoredSingle(aJson, "Interline"));
    fFillBack = aJson.Bool("FillBackground");
    fBackColor = aJson.Color("BackColor");
    // The font is read as a whole and then copied member by member into the title's own fields,
    // bypassing the setters and their notifications.
    const TQDXTableFont font = TQDXTableFont::ReadJson(aJson.Object("Font"));
    fFontName = font.name;
    fBold = font.bold;
    fItalic = font.italic;
    fUnderline = font.underline;
    fStrikeout = font.strikeout;
    fFontHeight = font.height;
    fFontColor = font.color;
}

} // namespace qdx
