// The rich text kind: its base format, the parse of its markup, its records and rows, and the
// mappings between caret positions in the markup and in the plain text.

#include "runtime/items/rich_text.h"

#include "runtime/items/rich_text_markup.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_props.h"

#include <algorithm>

namespace qdx {

namespace {

// The markup and the base format it starts from are parsed again at once (the caret mappings
// read the parse) and laid out again; aUndo is the step the setter records.
constexpr TQDXStored<TQDXBaseRichText> RichReparsed(void (*aUndo)(TQDXBaseItem&)) {
    return {.undo = aUndo, .report = TQDXReport::rpCalc, .then = &TQDXBaseRichText::ParseRichText};
}

// One descriptor for each property that influences the parse. They differ only in the undo step;
// the recalculation and the new parse are common to all.
struct TRichTextStored {
    static constexpr auto kMarkup = RichReparsed(UndoText<TQDXTxtSlot::tsText>);
    static constexpr auto kFontHeight = RichReparsed(nullptr);
    static constexpr auto kFontName = RichReparsed(UndoText<TQDXTxtSlot::tsFontName>);
    static constexpr auto kFontColor = RichReparsed(UndoColor<TQDXColorSlot::csFont>);
    static constexpr auto kBold = RichReparsed(UndoBool<TQDXBoolSlot::bsBold>);
    static constexpr auto kItalic = RichReparsed(UndoBool<TQDXBoolSlot::bsItalic>);
    static constexpr auto kUnderline = RichReparsed(UndoBool<TQDXBoolSlot::bsUnderline>);
    static constexpr auto kStrikeout = RichReparsed(UndoBool<TQDXBoolSlot::bsStrikeOut>);
};

} // namespace

TQDXBaseRichText::TQDXBaseRichText(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBasePara(aOwner, TQDXItemType::itRichText, aPreview) {
    IniRichText();
}

TQDXBaseRichText::TQDXBaseRichText(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXBasePara(aOwner, TQDXItemType::itRichText, aLayer, aPreview) {
    IniRichText();
}

// The lists cleared here are derived data: the formats, segments and lines are rebuilt from fText
// by ParseRichText.
void TQDXBaseRichText::IniRichText() {
    IniPara();
    fFormats.clear();
    fParsedSegments.clear();
    fDrawSegments.clear();
    fLines.clear();
}

// --- markup and base format

void TQDXBaseRichText::SetText(const QString& aValue) {
    // The normalised markup is what gets stored, so the caret mappings count positions in that
    // text, which can differ from aValue.
    Store(TRichTextStored::kMarkup, fText, NormalizeRichText(aValue));
}

void TQDXBaseRichText::SetFontHeight(float aValue) {
    Store(TRichTextStored::kFontHeight, fFontHeight, FontHeightBase(aValue));
}

// Like the other font setters, this changes the format the markup starts from. The parsed lines
// hold copies of their formats, so they show the change only after the new parse that Store
// triggers.
void TQDXBaseRichText::SetRichFontName(const QString& aValue) {
    Store(TRichTextStored::kFontName, fFontName, aValue);
}

void TQDXBaseRichText::SetRichFontColor(TAlphaColor aValue) {
    Store(TRichTextStored::kFontColor, fFontColor, aValue);
}

void TQDXBaseRichText::SetRichBold(bool aValue) {
    Store(TRichTextStored::kBold, fBold, aValue);
}

void TQDXBaseRichText::SetRichItalic(bool aValue) {
    Store(TRichTextStored::kItalic, fItalic, aValue);
}

void TQDXBaseRichText::SetRichUnderline(bool aValue) {
    Store(TRichTextStored::kUnderline, fUnderline, aValue);
}

void TQDXBaseRichText::SetRichStrikeout(bool aValue) {
    Store(TRichTextStored::kStrikeout, fStrikeout, aValue);
}

TRichTextFormat TQDXBaseRichText::BaseFormat() const {
    // The values are matched by position, so this list has to follow the field order of
    // TRichTextFormat.
    return {fFontName, fFontHeight, fFontColor, 0, fBold, fItalic, fUnderline, fStrikeout};
}

bool TQDXBaseRichText::ExtractTag(const QString& aText, int32_t& aPos, QString& aName,
                                  QString& aValue) {
    // The namespace qualifier is essential: without it the name would resolve to this member,
    // which would call itself endlessly.
    return qdx::ExtractTag(aText, aPos, aName, aValue);
}

void TQDXBaseRichText::ParseRichTextInto(const QString& aText, TRichTextFormats& aFormats,
                                         TRichTextParsedSegments& aSegments,
                                         bool aDropBreaks) const {
    // Writes only to the caller's lists, so other text can be parsed with this item's base format
    // while its own parse stays untouched.
    ParseRichMarkup(aText, BaseFormat(), fHorzAlign, aDropBreaks, TRichTextDialect{}, aFormats,
                    aSegments);
}

// Rebuilds the parse from fText and groups the segments into lines. A segment "ab" that carries a
// break, followed by "cd", gives two lines; a break on the last segment leaves an empty line at
// the end. Empty markup that yields no segments leaves no lines.
void TQDXBaseRichText::ParseRichText() {
    fLines.clear();
    ParseRichTextInto(fText, fFormats, fParsedSegments, false);
    if (fParsedSegments.empty()) return;
    fLines.push_back({{}, fParsedSegments.front().HorzAlign});
    for (const TRichTextParsedSegment& segment : fParsedSegments) {
        // An empty segment is dropped unless it carries a break. Keeping that one gives a blank
        // line a segment with a font format.
        if (!segment.Text.isEmpty() || segment.IsLineBreak) {
            const TRichTextFormat& format = fFormats[static_cast<size_t>(segment.FormatIdx)];
            fLines.back().Segments.push_back({segment.Text, format, 0, format.FontSize});
        }
        // The new line takes its alignment from the segment that holds the break.
        if (segment.IsLineBreak) fLines.push_back({{}, segment.HorzAlign});
    }
}

// --- data and records

void TQDXBaseRichText::FillData(bool aCalc) {
    if (!FromRecord()) return;
    // The value is taken as markup.
    fText = Shown(fText);
    // The assignment above bypasses SetText, so the parse has to be renewed by hand, and before
    // CalcValues works on the item.
    ParseRichText();
    if (aCalc) CalcValues(2);
}

void TQDXBaseRichText::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    // The base restores the markup and the base format; the parse is not read from the record but
    // derived again once both are in place.
    TQDXBasePara::ReadData(aVersion, aReader, aReadType);
    ParseRichText();
}

void TQDXBaseRichText::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDXBasePara::ReadJson(aVersion, aJson);
    ParseRichText();
}

void TQDXBaseRichText::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                     TJsonArray& jA) {
    TQDXInpectorBaseTypes base = aBase;
    // The memo row is withheld from the base class so that the rich text row below can take its
    // place. The exclusion works on a copy, because aBase is still tested for that row afterwards.
    TQDXBasePara::JsonInspector(base.Exclude(TQDXInsTypeBase::iyMemo), aTypes, jA);
    if (aBase.Contains(TQDXInsTypeBase::iyMemo) &&
        TJSONUtils::NotPropExists(jA, kKindBase, Ord(TQDXInsTypeBase::iyMemo)))
        TJSONUtils::AddPropMemo(jA, QStringLiteral("RichText"), fText, 1);
}

// --- plain text and caret positions

QString TQDXBaseRichText::GetPlainText() const {
    QString text;
    for (const TRichTextParsedSegment& segment : fParsedSegments) {
        text += segment.Text;
        // A break counts as exactly one character, in step with the caret mappings, which count it
        // as one shown token.
        if (segment.IsLineBreak) text += QLatin1Char('\n');
    }
    return text;
}

// Positions inside a token (a tag, a CR LF pair) belong before it.
int32_t TQDXBaseRichText::RichPosToPlainPos(int32_t aRichPos) const {
    if (aRichPos <= 0) return 0;
    int32_t count = 0;
    // Counts the shown tokens that end at or before the caret. With a three-character tag followed
    // by "ab", position 2 lies inside the tag and gives 0, position 4 gives 1 and position 5 gives
    // 2. A position past the end counts the whole text.
    for (int32_t i = 0; i < std::min<qsizetype>(aRichPos, fText.size());) {
        const TRichTextToken token = ReadRichToken(fText, i);
        if (token.Shown() && token.End <= aRichPos) ++count;
        i = token.End;
    }
    return count;
}

// A caret after a line break stays right after it, before the tags that open the next line.
int32_t TQDXBaseRichText::PlainPosToRichPos(int32_t aPlainPos) const {
    if (aPlainPos < 0 || fText.isEmpty()) return 0;
    int32_t p = 0;
    int32_t afterLast = 0;
    for (int32_t i = 0; i < fText.size();) {
        const TRichTextToken token = ReadRichToken(fText, i);
        i = token.End;
        if (!token.Shown()) continue;
        // Returns the start of the shown token itself, so the caret lands after any tags in front
        // of it. With a three-character tag followed by "ab", plain position 0 maps to 3.
        if (aPlainPos == p) return token.Start;
        ++p;
        afterLast = token.End;
        if (token.IsLineBreak() && aPlainPos == p) return token.End;
    }
    // Reached when no shown token starts at the position. Right after the last one the caret stays
    // before any closing tags; anything further goes to the end of the markup.
    return aPlainPos == p ? afterLast : static_cast<int32_t>(fText.size());
}

// Finds the drawn segment and the offset in it for a plain position. The result is false, with
// index -1, only when nothing has been laid out; positions outside the text are moved to its start
// or end.
bool TQDXBaseRichText::GetSegmentAtPlainPos(int32_t aPlainPos, int32_t& aSegIdx,
                                            int32_t& aPosInSeg) const {
    aSegIdx = -1;
    aPosInSeg = 0;
    if (fDrawSegments.empty()) return false;
    aSegIdx = 0;
    if (aPlainPos <= 0) return true;
    const auto count = static_cast<int32_t>(fDrawSegments.size());
    int32_t start = 0;
    for (int32_t i = 0; i < count; ++i) {
        const TRichTextDrawSegment& segment = fDrawSegments[static_cast<size_t>(i)];
        const auto n = static_cast<int32_t>(segment.Text.size());
        // A position on the border of two segments belongs to the end of the earlier one. For "ab"
        // and "cd" without a break, position 2 is segment 0, offset 2.
        if (aPlainPos <= start + n) {
            aSegIdx = i;
            aPosInSeg = aPlainPos - start;
            return true;
        }
        // A break takes up one plain position of its own. If "ab" ends with a break, "cd" starts
        // at 3, so position 3 is segment 1, offset 0.
        start += n + (segment.IsLineBreak ? 1 : 0);
        if (aPlainPos == start && i < count - 1) {
            aSegIdx = i + 1;
            return true;
        }
    }
    aSegIdx = count - 1;
    aPosInSeg = static_cast<int32_t>(fDrawSegments.back().Text.size());
    return true;
}

} // namespace qdx
