/*
 * Wraps the shared markup parser for hosts that use their own format records. The base format is
 * converted on the way in and the resulting formats on the way out, while segments go straight
 * into the result. One dialect serves both the full parse and the reading of a single tag.
 */
#include "runtime/items/rich_text_parser.h"

#include "runtime/items/rich_text_markup.h"

#include <algorithm>

namespace qdx::types {

namespace {

constexpr TRichTextDialect kDialect{.EqualsSeparates = false, .SizeInMM = false};

} // namespace

TRichTextParseResult TRichTextParser::Parse(const QString& aText,
                                            const TRichTextFormat& aBaseFormat,
                                            TQDXHorzAlign aDefaultAlign) {
    TRichTextFormats formats;
    TRichTextParseResult result;
    ParseRichMarkup(aText, aBaseFormat.As<10000>(), aDefaultAlign, true, kDialect, formats,
                    result.ParsedSegments);
    result.Formats.reserve(formats.size());
    // Converted one for one and in order, so a position in the parser's list stays valid in the
    // result.
    for (const qdx::TRichTextFormat& format : formats)
        result.Formats.push_back(format.As<3000>());
    return result;
}

bool TRichTextParser::ExtractTag(const QString& aText, int32_t& aPos, QString& aName,
                                 QString& aValue) {
    return qdx::ExtractTag(aText, aPos, aName, aValue, kDialect);
}

int32_t TRichTextParser::FindOrAddFormat(std::vector<TRichTextFormat>& aFormats,
                                         const TRichTextFormat& aFormat) {
    // The first equal format wins; with two formats held and no match, the new one gets index 2.
    const auto found = std::find_if(aFormats.begin(), aFormats.end(), [&](const auto& aOther) {
        return TRichTextFormat::Equals(aOther, aFormat);
    });
    if (found != aFormats.end()) return static_cast<int32_t>(found - aFormats.begin());
    aFormats.push_back(aFormat);
    return static_cast<int32_t>(aFormats.size() - 1);
}

} // namespace qdx::types
