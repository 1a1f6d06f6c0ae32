#pragma once

// The format a formatting command of the rich-text editor asks of each selected character: bold,
// italic, underline and strike-out go when every selected character has them already (line
// breaks aside, unless there is nothing else), else all get them; a font, a size or a colour is
// set. aTag is the opening tag the command writes ("<B>", "<FN:Mono>", "<FS:7000>",
// "<FC:00FF00>").

#include "support/rich_text_shown.h"

#include <algorithm>

namespace qdx::test {

inline TRichTextFormat CommandedFormat(TRichTextFormat aFormat, const QString& aTag,
                                       const std::vector<TShownChar>& aSelected) {
    const auto toggled = [&](bool TRichTextFormat::*aField) {
        const bool text = std::any_of(aSelected.begin(), aSelected.end(),
                                      [](const TShownChar& c) { return c.Char != '\n'; });
        const bool all = std::all_of(aSelected.begin(), aSelected.end(), [&](const TShownChar& c) {
            return (text && c.Char == '\n') || c.Format.*aField;
        });
        aFormat.*aField = !all;
    };
    const QString value = aTag.mid(4, aTag.size() - 5);
    if (aTag == QLatin1String("<B>")) toggled(&TRichTextFormat::Bold);
    if (aTag == QLatin1String("<I>")) toggled(&TRichTextFormat::Italic);
    if (aTag == QLatin1String("<U>")) toggled(&TRichTextFormat::Underline);
    if (aTag == QLatin1String("<S>")) toggled(&TRichTextFormat::Strikeout);
    if (aTag.startsWith(QLatin1String("<FN:"))) aFormat.FontName = value;
    if (aTag.startsWith(QLatin1String("<FS:"))) aFormat.FontSize = value.toInt();
    if (aTag.startsWith(QLatin1String("<FC:")))
        aFormat.FontColor = 0xFF000000u | value.toUInt(nullptr, 16);
    return aFormat;
}

// Whether the characters of aAfter are those of aBefore, the ones in [aFrom, aTo) in the format
// aTag asks and all others in the format they had.
inline bool CommandedChars(const std::vector<TShownChar>& aBefore,
                           const std::vector<TShownChar>& aAfter, size_t aFrom, size_t aTo,
                           const QString& aTag) {
    if (aAfter.size() != aBefore.size()) return false;
    aTo = std::min(aTo, aBefore.size());
    aFrom = std::min(aFrom, aTo);
    const std::vector<TShownChar> selected(aBefore.begin() + static_cast<ptrdiff_t>(aFrom),
                                           aBefore.begin() + static_cast<ptrdiff_t>(aTo));
    for (size_t i = 0; i < aBefore.size(); ++i) {
        const bool inside = i >= aFrom && i < aTo;
        const TRichTextFormat wanted =
            inside ? CommandedFormat(aBefore[i].Format, aTag, selected) : aBefore[i].Format;
        if (aAfter[i].Char != aBefore[i].Char || !(aAfter[i].Format == wanted)) return false;
    }
    return true;
}

// Whether the characters of aAfter are those of aBefore in the formats they had, the ones of the
// paragraph around the caret aCaret (from after the line break before it up to the next one) in
// aAlign and all others in the alignment they had: what an alignment command asks.
inline bool AlignedChars(const std::vector<TShownChar>& aBefore,
                         const std::vector<TShownChar>& aAfter, size_t aCaret,
                         TQDXHorzAlign aAlign) {
    if (aAfter.size() != aBefore.size()) return false;
    size_t from = std::min(aCaret, aBefore.size()), to = from;
    while (from > 0 && aBefore[from - 1].Char != '\n')
        --from;
    while (to < aBefore.size() && aBefore[to].Char != '\n')
        ++to;
    for (size_t i = 0; i < aBefore.size(); ++i) {
        TShownChar wanted = aBefore[i];
        if (i >= from && i < to) wanted.Align = aAlign;
        if (!(aAfter[i] == wanted)) return false;
    }
    return true;
}

} // namespace qdx::test
