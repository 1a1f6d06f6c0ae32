#pragma once

// The rich-text markup: tags that switch the format ("B", "I", "U", "S", "FN", "FS", "FC",
// "BC" and their closing forms), set a line's alignment ("L", "C", "R") and break lines ("BR").
// "<LT>" stands for a "<" of the text, since a "<" always opens a tag. A tag is read alike
// wherever it is written: "<br", "<BR:x>" and "<Lt=y>" are a line break and a "<" too.

#include "runtime/items/rich_text_format.h"

namespace qdx {

// How a parser reads the markup; the item's parser and the public one differ in these.
struct TRichTextDialect {
    // "=" separates a tag's value like ":".
    bool EqualsSeparates = true;
    // "FS" values from 1 to 100 are whole millimetres.
    bool SizeInMM = true;
};

// Reads the tag whose "<" stands at the 1-based aPos and moves aPos past it. The name comes
// upper-cased (ASCII letters), with "/" in front for a closing tag; the value as written. False,
// reading nothing, when aPos is outside the text or not on a "<".
bool ExtractTag(const QString& aText, int32_t& aPos, QString& aName, QString& aValue,
                const TRichTextDialect& aDialect = {});

// What one token of the markup stands for.
enum class TRichTextTokenKind : uint8_t {
    tkChar,    // a character of the text as written
    tkEscape,  // the "LT" tag in any form: a "<" of the text
    tkBreak,   // the "BR" tag in any form: a line break
    tkLineEnd, // a CR, an LF, or a CR LF or LF CR pair: a line break unless breaks are dropped
    tkTag,     // any other tag, an unknown one too: nothing of the text
};

// One token of the markup. Every reader of the markup takes it token by token (the parser, the
// caret positions, the normaliser, the editor), so all of them see the same characters.
struct TRichTextToken {
    TRichTextTokenKind Kind = TRichTextTokenKind::tkChar;
    // 0-based markup positions of the token's first character and after its last.
    int32_t Start = 0;
    int32_t End = 0;
    // A tag's name (upper-cased, "/" in front of a closing tag) and value, as ExtractTag reads.
    QString Name;
    QString Value;

    // One character of the plain text, where line breaks are kept.
    bool Shown() const { return Kind != TRichTextTokenKind::tkTag; }
    bool IsLineBreak() const {
        return Kind == TRichTextTokenKind::tkBreak || Kind == TRichTextTokenKind::tkLineEnd;
    }
    bool IsTag() const {
        return Kind == TRichTextTokenKind::tkEscape || Kind == TRichTextTokenKind::tkBreak ||
               Kind == TRichTextTokenKind::tkTag;
    }
};

// A style tag ("B", "I", "U", "S", "FN", "FS", "FC", "BC") saves the format in force and changes
// it. Its closing form ("/B", ...) restores the format saved last, whatever tag saved it: a
// closing tag's name does not say what it closes. Every reader of the markup takes tags so.
bool OpensFormat(const QString& aName);
bool ClosesFormat(const QString& aName);

// The format a style tag named aName (as ExtractTag reads it) with aValue sets over aFormat;
// aFormat itself for any other name.
TRichTextFormat StyledFormat(const TRichTextFormat& aFormat, const QString& aName,
                             const QString& aValue, const TRichTextDialect& aDialect = {});

// The token that begins at the 0-based aPos, which must lie inside aText.
TRichTextToken ReadRichToken(const QString& aText, int32_t aPos,
                             const TRichTextDialect& aDialect = {});

// All tokens of aText in order.
std::vector<TRichTextToken> RichTokens(const QString& aText, const TRichTextDialect& aDialect = {});

// aToken of aText as written, a tag ended with its ">": a tag left open at the end of the markup
// would take in whatever a rewrite puts after it.
QString EndedTokenText(const QString& aText, const TRichTextToken& aToken);

// Parses aText into distinct formats and runs, starting from aBase and aAlign; line breaks
// (CR, LF, a CR LF or LF CR pair) end a run's line unless aDropBreaks.
void ParseRichMarkup(const QString& aText, const TRichTextFormat& aBase, TQDXHorzAlign aAlign,
                     bool aDropBreaks, const TRichTextDialect& aDialect, TRichTextFormats& aFormats,
                     TRichTextParsedSegments& aSegments);

// The index of a format equal to aFormat, appended when there is none.
int32_t FindOrAddFormat(TRichTextFormats& aFormats, const TRichTextFormat& aFormat);

// Tidies markup before an item stores it, keeping every character in the format it was shown in:
// a style tag opened again over itself goes with the closing tag that ends it, a format closed and
// opened again at once stays open, closing tags with nothing to close go, a closing tag is named
// after the tag it closes, and repeats of the other tags collapse (not line breaks and escaped
// "<", which are characters of the text).
QString NormalizeRichText(const QString& aText);

} // namespace qdx
