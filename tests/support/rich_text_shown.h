#pragma once

// What rich-text markup shows, character by character: each character of its plain text (a line
// break as a line feed) with the format and the alignment it is shown in. Two markups with the
// same list look the same, however their tags are written. The format starts from aBase.

#include "runtime/items/rich_text_markup.h"

#include <vector>

namespace qdx::test {

struct TShownChar {
    QChar Char;
    TRichTextFormat Format;
    TQDXHorzAlign Align = TQDXHorzAlign::haLeft;

    bool operator==(const TShownChar&) const = default;
};

inline std::vector<TShownChar> ShownChars(const QString& aMarkup,
                                          const TRichTextFormat& aBase = {}) {
    TRichTextFormats formats;
    TRichTextParsedSegments segments;
    ParseRichMarkup(aMarkup, aBase, TQDXHorzAlign::haLeft, false, TRichTextDialect{}, formats,
                    segments);
    std::vector<TShownChar> shown;
    for (const TRichTextParsedSegment& segment : segments) {
        const TRichTextFormat& format = formats.at(static_cast<size_t>(segment.FormatIdx));
        for (const QChar c : segment.Text)
            shown.push_back({c, format, segment.HorzAlign});
        if (segment.IsLineBreak) shown.push_back({QLatin1Char('\n'), format, segment.HorzAlign});
    }
    return shown;
}

} // namespace qdx::test
