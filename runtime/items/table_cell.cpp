// Table cells: setters with the notification each setting needs, and their records.

#include "runtime/items/table_cell.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/stored_enums.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_members.h"
#include "runtime/describe/json_stored.h"
#include "runtime/items/table.h"

#include <algorithm>

namespace qdx {

namespace {

// The settings of a cell are its table's and record no undo step. Its layout settings lay its
// column out again; the others draw it again. The header's and the footer's lines and the
// gradient no view draws.
struct TTableCellStored {
    static constexpr TQDXStored<TQDXBaseTable> kLayout{.report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseTable> kLook{.report = TQDXReport::rpRepaint};
    static constexpr TQDXStored<TQDXBaseTable> kUndrawn{.reach = TQDXReach::rcNone};
    // Used by the footer's border colour alone. The header's border colour goes through kUndrawn
    // and so asks for no repaint.
    static constexpr TQDXStored<TQDXBaseTable> kUndrawnRepaint{.reach = TQDXReach::rcNone,
                                                               .report = TQDXReport::rpRepaint};
};

} // namespace

// The column is not owned. The setters reach the table through fOwner->Owner() without a null
// check, so a cell needs a live column that belongs to a table before a setting is changed. Assign
// and the record readers do not touch the owner.
TQDXTableCell::TQDXTableCell(TQDXColumn* aOwner) : fOwner(aOwner) {}

// Writes the fields directly instead of going through the Store helpers, so nothing here asks for
// a new layout or repaint; that is left to the caller. The interline and font colour need no new
// clamp, because the source cell already holds them in their kept form. A style field added to the
// cell has to be added here too, or copies silently keep their old value.
void TQDXTableCell::Assign(const TQDXTableCell& aSource) {
    fHeight = aSource.fHeight;
    fFontHeight = aSource.fFontHeight;
    fFillBack = aSource.fFillBack;
    fBackColor = aSource.fBackColor;
    fHorzAlign = aSource.fHorzAlign;
    fVertAlign = aSource.fVertAlign;
    fBold = aSource.fBold;
    fItalic = aSource.fItalic;
    fUnderline = aSource.fUnderline;
    fStrikeout = aSource.fStrikeout;
    fWrapText = aSource.fWrapText;
    fFontName = aSource.fFontName;
    fFontColor = aSource.fFontColor;
    fGradient = aSource.fGradient;
    fGradColor = aSource.fGradColor;
    fInterline = aSource.fInterline;
}

// --- setters

// Every column is laid out again, not the cell's alone: a height may change its band, in which
// every column's cells are placed, and a later change of another column, in the same batch or
// before the next layout, would leave this one as it was laid out before.
template <class T, class V> void TQDXTableCell::StoreLayout(T& aField, const V& aValue) {
    // ChangePart relies on its caller having compared the value, so an equal one must leave here;
    // otherwise it would set off a new layout for nothing. Both sides are compared in stored form:
    // the setters convert lengths to base units first, and two lengths that give the same integer
    // count as no change.
    if (aField == aValue) return;
    TQDXBaseTable* table = fOwner->Owner();
    table->ChangePart(TTableCellStored::kLayout, [&] {
        aField = aValue;
        // Set inside the store, so that the new value and the request to lay out all columns
        // arrive together. A narrower request left from before, for one column only, is
        // overwritten by it.
        table->SetUpdate(-1);
    });
}

// For settings that leave the text's measurements alone, such as colours, underline and strikeout.
// The table's pending layout request is not touched. Like the other two Store templates it is
// defined only in this file, so the setters that use it have to stay here as well.
template <class T, class V> void TQDXTableCell::StoreLook(T& aField, const V& aValue) {
    if (aField == aValue) return;
    fOwner->Owner()->ChangePart(TTableCellStored::kLook, [&] { aField = aValue; });
}

template <class T, class V> void TQDXTableCell::StoreUndrawn(T& aField, const V& aValue) {
    if (aField == aValue) return;
    fOwner->Owner()->ChangePart(TTableCellStored::kUndrawn, [&] { aField = aValue; });
}

void TQDXTableCell::SetHeight(float aValue) {
    StoreLayout(fHeight, MMToBase(aValue, "Height"));
}
void TQDXTableCell::SetFontHeight(float aValue) {
    StoreLayout(fFontHeight, MMToBase(aValue, "FontHeight"));
}
void TQDXTableCell::SetBold(bool aValue) {
    // Bold, italic and the font name count as layout and not as look, because they change the
    // widths of the glyphs and with them where the lines break.
    StoreLayout(fBold, aValue);
}
void TQDXTableCell::SetItalic(bool aValue) {
    StoreLayout(fItalic, aValue);
}
void TQDXTableCell::SetFontName(const QString& aValue) {
    StoreLayout(fFontName, aValue);
}
void TQDXTableCell::SetHorzAlign(TQDXHorzAlign aValue) {
    StoreLayout(fHorzAlign, aValue);
}
void TQDXTableCell::SetVertAlign(TQDXVertAlign aValue) {
    StoreLayout(fVertAlign, aValue);
}
// Compared before the clamp.
void TQDXTableCell::SetInterline(float aValue) {
    // A value outside the range passes this test but can still end without a change: with 3
    // stored, a request for 5 differs, is clamped to 3, and StoreLayout then finds it equal. A NaN
    // differs from everything, so it goes on and is stored as 0.2.
    if (aValue == fInterline) return;
    StoreLayout(fInterline, TableInterline(aValue));
}
void TQDXTableCell::SetText(const QString& aValue) {
    StoreLayout(fText, aValue);
}
void TQDXTableCell::SetWrapText(bool aValue) {
    StoreLayout(fWrapText, aValue);
}
void TQDXTableCell::SetFillBack(bool aValue) {
    StoreLook(fFillBack, aValue);
}
void TQDXTableCell::SetFontColor(TAlphaColor aValue) {
    // Made opaque before the comparison: 0x00FF0000 becomes 0xFFFF0000, and if that is the colour
    // already stored nothing is repainted. A partly transparent 0x80FF0000 is kept as it is.
    StoreLook(fFontColor, OpaqueIfClear(aValue));
}
void TQDXTableCell::SetBackColor(TAlphaColor aValue) {
    // Unlike the font colour, a background without alpha is stored unchanged.
    StoreLook(fBackColor, aValue);
}
void TQDXTableCell::SetUnderline(bool aValue) {
    StoreLook(fUnderline, aValue);
}
void TQDXTableCell::SetStrikeout(bool aValue) {
    StoreLook(fStrikeout, aValue);
}
void TQDXTableCell::SetGradient(TQDXGradient aValue) {
    StoreUndrawn(fGradient, aValue);
}
void TQDXTableCell::SetGradColor(TAlphaColor aValue) {
    StoreUndrawn(fGradColor, aValue);
}

void TQDXColumnHeader::SetVisible(bool aValue) {
    StoreLayout(fVisible, aValue);
}

void TQDXColumnHeader::SetPenWidth(float aValue) {
    StoreUndrawn(fPenWidth, MMToBase(aValue, "PenWidth"));
}

void TQDXColumnHeader::SetBorderColor(TAlphaColor aValue) {
    StoreUndrawn(fBorderColor, aValue);
}

// Assign is not virtual and hides the one of the base. Called through a TQDXTableCell reference,
// it would copy only the common style and leave the visibility and the border as they were.
void TQDXColumnHeader::Assign(const TQDXColumnHeader& aSource) {
    TQDXTableCell::Assign(aSource);
    fBorderColor = aSource.fBorderColor;
    fPenWidth = aSource.fPenWidth;
    fVisible = aSource.fVisible;
}

void TQDXColumnFooter::SetFooter(TQDXFooter aValue) {
    StoreLayout(fFooter, aValue);
}

void TQDXColumnFooter::SetPenWidth(float aValue) {
    StoreUndrawn(fPenWidth, MMToBase(aValue, "PenWidth"));
}

void TQDXColumnFooter::SetBorderColor(TAlphaColor aValue) {
    if (aValue == fBorderColor) return;
    fOwner->Owner()->ChangePart(TTableCellStored::kUndrawnRepaint, [&] { fBorderColor = aValue; });
}

// The statistic's format shows in the previews and the print.
void TQDXColumnFooter::SetFormat(const QString& aValue) {
    if (aValue == fFormat) return;
    fOwner->Owner()->ChangePart(TTableCellStored::kLook, [&] { fFormat = aValue; });
}

void TQDXColumnFooter::Assign(const TQDXColumnFooter& aSource) {
    TQDXTableCell::Assign(aSource);
    fFooter = aSource.fFooter;
    fBorderColor = aSource.fBorderColor;
    fPenWidth = aSource.fPenWidth;
    fFormat = aSource.fFormat;
}

// --- binary records. WrapText is not stored: a cell read keeps its own.

void TQDXTableCell::WriteData(TBinaryWriter& aWriter) const {
    // The record has no names or lengths between its values, so this order and these widths are
    // the format. ReadData has to take the same types in the same order; a value added or moved on
    // one side only shifts all that follow it. The enums are written as ordinals, so reordering
    // their enumerators changes the meaning of stored records.
    aWriter.WriteInt32(fHeight);
    aWriter.WriteInt32(fFontHeight);
    aWriter.WriteInt16(Ord(fHorzAlign));
    aWriter.WriteInt16(Ord(fVertAlign));
    aWriter.WriteBool(fFillBack);
    aWriter.WriteUInt32(fBackColor);
    aWriter.WriteInt16(Ord(fGradient));
    aWriter.WriteUInt32(fGradColor);
    aWriter.WriteBool(fBold);
    aWriter.WriteBool(fItalic);
    aWriter.WriteBool(fUnderline);
    aWriter.WriteBool(fStrikeout);
    aWriter.WriteString(fFontName);
    aWriter.WriteUInt32(fFontColor);
    aWriter.WriteString(fText);
    aWriter.WriteSingle(fInterline);
}

void TQDXTableCell::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    (void)aVersion;
    // The fields are set directly, without ChangePart, so reading a record gives no notification
    // and requests no layout by itself.
    fHeight = aReader.ReadInt32();
    fFontHeight = aReader.ReadInt32();
    // The second argument is the last enumerator accepted and the third stands in for an ordinal
    // out of range. The substitutes here and for the other enums are the same values a new cell
    // starts with.
    fHorzAlign = EnumOr(aReader.ReadInt16(), TQDXHorzAlign::haJustify, TQDXHorzAlign::haLeft);
    fVertAlign = EnumOr(aReader.ReadInt16(), TQDXVertAlign::vaBottom, TQDXVertAlign::vaCenter);
    fFillBack = aReader.ReadBool();
    fBackColor = aReader.ReadUInt32();
    fGradient = EnumOr(aReader.ReadInt16(), TQDXGradient::grVert, TQDXGradient::grNone);
    fGradColor = aReader.ReadUInt32();
    fBold = aReader.ReadBool();
    fItalic = aReader.ReadBool();
    fUnderline = aReader.ReadBool();
    fStrikeout = aReader.ReadBool();
    fFontName = aReader.ReadString();
    // The same rule as in SetFontColor and in the JSON reader, so the font colour has a non-zero
    // alpha whichever way it came in.
    fFontColor = OpaqueIfClear(aReader.ReadUInt32());
    fText = aReader.ReadString();
    // Records are clamped like the setter's values, which keeps the interline within 0.2 to 3: a
    // stored 0 reads as 0.2 and a stored 5 as 3.
    fInterline = TableInterline(aReader.ReadSingle());
}

void TQDXColumnHeader::WriteData(TBinaryWriter& aWriter) const {
    // The common part comes first and the header's own values follow it; ReadData calls the base
    // first for the same reason. The footer's tail differs in content and order, so the two
    // records cannot be read as one another.
    TQDXTableCell::WriteData(aWriter);
    aWriter.WriteBool(fVisible);
    aWriter.WriteInt32(fPenWidth);
    aWriter.WriteUInt32(fBorderColor);
}

void TQDXColumnHeader::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    TQDXTableCell::ReadData(aVersion, aReader);
    fVisible = aReader.ReadBool();
    fPenWidth = aReader.ReadInt32();
    fBorderColor = aReader.ReadUInt32();
}

void TQDXColumnFooter::WriteData(TBinaryWriter& aWriter) const {
    TQDXTableCell::WriteData(aWriter);
    // The operation, pen width, colour and format follow the common part, in the order in which
    // ReadData takes them back.
    aWriter.WriteInt16(Ord(fFooter));
    aWriter.WriteInt32(fPenWidth);
    aWriter.WriteUInt32(fBorderColor);
    aWriter.WriteString(fFormat);
}

void TQDXColumnFooter::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    TQDXTableCell::ReadData(aVersion, aReader);
    fFooter = EnumOr(aReader.ReadInt16(), TQDXFooter::foStdDev, TQDXFooter::foNone);
    fPenWidth = aReader.ReadInt32();
    fBorderColor = aReader.ReadUInt32();
    fFormat = aReader.ReadString();
}

// --- JSON

TJsonObject TQDXTableFont::WriteJson() const {
    TJsonObject font;
    font["Name"] = JsonText(name);
    font["Bold"] = bold;
    font["Italic"] = italic;
    font["Underline"] = underline;
    font["Strikeout"] = strikeout;
    // The height is passed in base units together with the units per millimetre. ReadJson has to
    // use the same factor, or the font would change size on each round trip.
    font["FontHeight"] = LengthJson(height, BaseUnitsPerMM);
    font["FontColor"] = TJSONUtils::SetAlphaColor(color);
    return font;
}

TQDXTableFont TQDXTableFont::ReadJson(const TJsonMembers& aFont) {
    // Filled by position, in the order the struct declares its members. The four flags share one
    // type, so swapping two of them here or in the struct would still compile and would exchange,
    // say, bold and italic.
    return {aFont.String("Name"),
            aFont.Bool("Bold"),
            aFont.Bool("Italic"),
            aFont.Bool("Underline"),
            aFont.Bool("Strikeout"),
            StoredLength<int32_t>(aFont, "FontHeight", BaseUnitsPerMM),
            OpaqueIfClear(aFont.Color("FontColor"))};
}

TJsonObject TQDXTableCell::WriteJson() const {
    TJsonObject json;
    json["Height"] = LengthJson(fHeight, BaseUnitsPerMM);
    // The enums go into the JSON as ordinals too, so the order of the enumerators matters for it
    // as much as for the binary record.
    json["HorzAlign"] = Ord(fHorzAlign);
    json["VertAlign"] = Ord(fVertAlign);
    json["FillBackground"] = fFillBack;
    json["BackColor"] = TJSONUtils::SetAlphaColor(fBackColor);
    json["Gradient"] = Ord(fGradient);
    json["GradColor"] = TJSONUtils::SetAlphaColor(fGradColor);
    // Also filled by position, so the font height and colour come last here, although the cell
    // declares its fields in another order.
    json["Font"] =
        TQDXTableFont{fFontName, fBold, fItalic, fUnderline, fStrikeout, fFontHeight, fFontColor}
            .WriteJson();
    json["Text"] = JsonText(fText);
    json["Interline"] = fInterline;
    return json;
}

void TQDXTableCell::ReadJson(int32_t aVersion, const TJsonMembers& aJson) {
    (void)aVersion;
    // As with the binary record, the fields are set without notification. The wrap setting has no
    // member in the JSON either, so a cell keeps its own.
    fHeight = StoredLength<int32_t>(aJson, "Height", BaseUnitsPerMM);
    fHorzAlign =
        EnumOr(aJson.Int<int16_t>("HorzAlign"), TQDXHorzAlign::haJustify, TQDXHorzAlign::haLeft);
    fVertAlign =
        EnumOr(aJson.Int<int16_t>("VertAlign"), TQDXVertAlign::vaBottom, TQDXVertAlign::vaCenter);
    fFillBack = aJson.Bool("FillBackground");
    fBackColor = aJson.Color("BackColor");
    fGradient = EnumOr(aJson.Int<int16_t>("Gradient"), TQDXGradient::grVert, TQDXGradient::grNone);
    fGradColor = aJson.Color("GradColor");
    const TQDXTableFont font = TQDXTableFont::ReadJson(aJson.Object("Font"));
    fFontName = font.name;
    fBold = font.bold;
    fItalic = font.italic;
    fUnderline = font.underline;
    fStrikeout = font.strikeout;
    fFontHeight = font.height;
    fFontColor = font.color;
    fText = aJson.String("Text");
    fInterline = TableInterline(StoredSingle(aJson, "Interline"));
}

TJsonObject TQDXColumnHeader::WriteJson() const {
    TJsonObject json = TQDXTableCell::WriteJson();
    json["Visible"] = fVisible;
    json["PenWidth"] = LengthJson(fPenWidth, BaseUnitsPerMM);
    json["BorderColor"] = TJSONUtils::SetAlphaColor(fBorderColor);
    return json;
}

void TQDXColumnHeader::ReadJson(int32_t aVersion, const TJsonMembers& aJson) {
    TQDXTableCell::ReadJson(aVersion, aJson);
    fVisible = aJson.Bool("Visible");
    fPenWidth = StoredLength<int32_t>(aJson, "PenWidth", BaseUnitsPerMM);
    fBorderColor = aJson.Color("BorderColor");
}

TJsonObject TQDXColumnFooter::WriteJson() const {
    TJsonObject json = TQDXTableCell::WriteJson();
    // The statistic is stored under "Operation", not under the field's name; ReadJson looks for
    // the same key.
    json["Operation"] = Ord(fFooter);
    json["PenWidth"] = LengthJson(fPenWidth, BaseUnitsPerMM);
    json["BorderColor"] = TJSONUtils::SetAlphaColor(fBorderColor);
    json["Format"] = JsonText(fFormat);
    return json;
}

void TQDXColumnFooter::ReadJson(int32_t aVersion, const TJsonMembers& aJson) {
    TQDXTableCell::ReadJson(aVersion, aJson);
    fFooter = EnumOr(aJson.Int<int16_t>("Operation"), TQDXFooter::foStdDev, TQDXFooter::foNone);
    fPenWidth = StoredLength<int32_t>(aJson, "PenWidth", BaseUnitsPerMM);
    fBorderColor = aJson.Color("BorderColor");
    fFormat = aJson.String("Format");
}

} // namespace qdx
