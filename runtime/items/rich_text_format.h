#pragma once

// The records of formatted text: the formats and runs the markup parses into, the pieces a
// layout places, and the lines the item groups its runs into.

#include "runtime/core/colors.h"
#include "runtime/core/types.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace qdx {

// One text format. The item's records start at 10 mm, the public parser's at 3 mm.
template <int32_t kDefaultSize> struct TRichTextFormatOf {
    QString FontName = QStringLiteral("Arial");
    // Base units, 1000 = 1 mm.
    int32_t FontSize = kDefaultSize;
    TAlphaColor FontColor = 0xFF000000;
    // Alpha 0 (the value 0 included): no background.
    TAlphaColor BackColor = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikeout = false;

    float FontMMSize() const { return static_cast<float>(FontSize / 1000.0); }
    void Reset() { *this = TRichTextFormatOf(); }
    void CopyFrom(const TRichTextFormatOf& aOther) { *this = aOther; }
    // All eight fields, the font name with letter case.
    bool operator==(const TRichTextFormatOf&) const = default;
    static bool Equals(const TRichTextFormatOf& a, const TRichTextFormatOf& b) { return a == b; }
    // The same format in the other set of records.
    template <int32_t kOther> TRichTextFormatOf<kOther> As() const {
        return {FontName, FontSize, FontColor, BackColor, Bold, Italic, Underline, Strikeout};
    }
};

using TRichTextFormat = TRichTextFormatOf<10000>;

struct TRichTextParsedSegment {
    QString Text;
    int32_t FormatIdx = 0;
    bool IsLineBreak = false;
    TQDXHorzAlign HorzAlign = TQDXHorzAlign::haLeft;
};

// A word or a blank placed by a layout; positions relative to the top left of the text area,
// base units at drawn size.
struct TRichTextDrawSegment {
    QString Text;
    int32_t FormatIdx = 0;
    int64_t bX = 0;
    int64_t bY = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    TQDXHorzAlign HorzAlign = TQDXHorzAlign::haLeft;
    // A line break follows the piece (the screen layout's mark).
    bool IsLineBreak = false;
    // The piece's font as the screen draws it: above and below its baseline, where its
    // underline lies below and its strike-out above the baseline, and their thickness. The
    // screen layout sets them, so the SVG puts baselines, backgrounds and rules where the
    // screen does.
    int32_t Ascent = 0;
    int32_t Descent = 0;
    int32_t UnderlinePos = 0;
    int32_t StrikeOutPos = 0;
    int32_t RuleWidth = 0;
};

template <class TFormat> struct TRichTextSegmentOf {
    QString Text;
    TFormat Format;
    int32_t Width = 0;
    int32_t Height = 0;
};

template <class TSegment> struct TRichTextLineOf {
    std::vector<TSegment> Segments;
    TQDXHorzAlign HorzAlign = TQDXHorzAlign::haLeft;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Ascent = 0;
    int32_t Descent = 0;
};

using TRichTextSegment = TRichTextSegmentOf<TRichTextFormat>;
using TRichTextLine = TRichTextLineOf<TRichTextSegment>;

// An entry of the normaliser's stack of open tags: the upper-case name without "/", and the value
// of a tag that carries one (upper-cased, but for a font name, whose letter case is kept).
struct TRichTextOpenTag {
    QString Name;
    QString ValueKey;
    // False for a tag opened again over the same tag: it is dropped, and so is its closing tag.
    bool Kept = true;
};

using TRichTextFormats = std::vector<TRichTextFormat>;
using TRichTextParsedSegments = std::vector<TRichTextParsedSegment>;
using TRichTextDrawSegments = std::vector<TRichTextDrawSegment>;

} // namespace qdx
