#pragma once

// Formatting some characters of a rich text by rewriting its markup. A closing style tag ends
// the tag opened last, whatever its name, so a range can't simply be wrapped around characters
// that other ranges cross: each run of the characters between two tags gets the open tags
// closed before it and opened again after it, in the order they were opened. The markup keeps
// nesting, and every character outside keeps the format it showed.

#include "runtime/items/rich_text_markup.h"

#include <vector>

namespace qdx::vcl {

// A character of the plain text (a line break too) and the format it is shown in.
struct TStyledChar {
    TRichTextFormat Format;
    bool LineBreak = false;
};

std::vector<TStyledChar> StyledChars(const QString& aMarkup, const TRichTextFormat& aBase);

// Whether the characters [aStart, aEnd) all show the on/off style named aName ("B", "I", "U",
// "S"): the line breaks among them don't count, unless there is nothing else.
bool ShowsStyle(const std::vector<TStyledChar>& aChars, int32_t aStart, int32_t aEnd,
                const QString& aName);

struct TRestyled {
    QString Markup;
    // Some character's format changed.
    bool Changed = false;
};

// Gives the plain characters [aStart, aEnd) the style tag aOpenTag ("<B>", "<FN:Arial>", ...).
// An on/off style toggles: it goes when every character has it already, else all get it. A style
// with a value sets it.
TRestyled RestyledMarkup(const QString& aMarkup, const TRichTextFormat& aBase, int32_t aStart,
                         int32_t aEnd, const QString& aOpenTag);

// Gives the paragraph around the markup position aAt (from after the line break before it up to
// the next one) the alignment tag aTag ("L", "C" or "R"), and writes the alignment in force after
// it again, so the paragraphs that follow keep theirs. Every token is written ended: a tag left
// open at the end of the markup would take in a tag written after it.
QString RealignedMarkup(const QString& aMarkup, int32_t aAt, const QString& aTag);

} // namespace qdx::vcl
