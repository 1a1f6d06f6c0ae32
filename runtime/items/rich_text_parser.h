#pragma once

// The public parser of rich-text markup, for hosts, over its own records: its default size is
// 3 mm, "FS" takes base units as written, only ":" separates a tag's value, and line feeds never
// break a line (only "BR" does).

#include "runtime/items/rich_text_format.h"

namespace qdx::types {

using TRichTextFormat = TRichTextFormatOf<3000>;
using TRichTextParsedSegment = qdx::TRichTextParsedSegment;
using TRichTextOpenTag = qdx::TRichTextOpenTag;

struct TRichTextDrawSegment {
    QString Text;
    int32_t FormatIdx = 0;
    int64_t bX = 0;
    int64_t bY = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    TQDXHorzAlign HorzAlign = TQDXHorzAlign::haLeft;
};

using TRichTextSegment = TRichTextSegmentOf<TRichTextFormat>;
using TRichTextLine = TRichTextLineOf<TRichTextSegment>;

struct TRichTextParseResult {
    std::vector<TRichTextFormat> Formats;
    std::vector<TRichTextParsedSegment> ParsedSegments;
    void Clear() {
        Formats.clear();
        ParsedSegments.clear();
    }
};

class TRichTextParser {
public:
    static TRichTextParseResult Parse(const QString& aText, const TRichTextFormat& aBaseFormat,
                                      TQDXHorzAlign aDefaultAlign);
    static bool ExtractTag(const QString& aText, int32_t& aPos, QString& aName, QString& aValue);
    static int32_t FindOrAddFormat(std::vector<TRichTextFormat>& aFormats,
                                   const TRichTextFormat& aFormat);
};

} // namespace qdx::types
