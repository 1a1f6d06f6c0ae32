#pragma once

// The rich-text markup: tags that switch the format ("B", "I", "U", "S", "FN", "FS", "FC",
// "BC" and their closing forms), set a line's alignment ("L", "C", "R") and break lines ("BR").
// "<LT>" stands for a "<" of the text, since a "<" always opens a tag.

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

// Parses aText into distinct formats and runs, starting from aBase and aAlign; line breaks
// (CR, LF, a CR LF or LF CR pair) end a run's line unless aDropBreaks.
void ParseRichMarkup(const QString& aText, const TRichTextFormat& aBase, TQDXHorzAlign aAlign,
                     bool aDropBreaks, const TRichTextDialect& aDialect, TRichTextFormats& aFormats,
                     TRichTextParsedSegments& aSegments);

// The index of a format equal to aFormat, appended when there is none.
int32_t FindOrAddFormat(TRichTextFormats& aFormats, const TRichTextFormat& aFormat);

// Tidies markup before an item stores it: repeated tags collapse (not line breaks and escaped
// "<", which are characters of the text), a format closed and opened
// again across blanks joins, and crossing tags close in order.
QString NormalizeRichText(const QString& aText);

} // namespace qdx
