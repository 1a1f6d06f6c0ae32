// The caret and the selection of a rich text edited in place. Both stand where Draw put each
// segment, plus the measured width of the characters before the position, so they meet the
// drawn glyphs.

#include "runtime/core/units.h"
#include "runtime/model/label.h"
#include "visual/render/draw.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/shared/item_text.h"

#include <QPainter>
#include <algorithm>

namespace qdx::vcl {

// The plain position is resolved to a segment and an offset in it, and the caret is then placed
// with the fonts and placements the selection highlight also uses. Nothing is drawn when there are
// no segments, no canvas, or no segment for the position.
void TQDXRichText::DrawCaretAtPosition(TQDXDraw& drw, int32_t aPos) {
    const TRichTextDrawSegments& segments = DrawSegments();
    if (segments.empty() || drw.kC == nullptr) return;
    int32_t index = 0, offset = 0;
    if (!GetSegmentAtPlainPos(aPos, index, offset) || index < 0) return;
    const std::vector<TScreenFont> fonts = ScreenFonts(drw);
    const std::vector<TPlacedSegment> placed = PlaceSegments(drw, fonts);

    double x = 0, top = 0;
    const TRichTextDrawSegment* segment = &segments[static_cast<size_t>(index)];
    if (aPos >= GetPlainText().size() && segments.back().IsLineBreak) {
        // After a final line break the caret opens the next line.
        segment = &segments.back();
        // The new line has no segment of its own, so its top is the last segment's bY plus one
        // scaled font size, added in base units before the conversion to pixels. A bY of 6000 with
        // a FontSize of 6000 at scale 1 gives 12000.
        const TRichTextFormat format = FormatOf(*segment);
        x = placed.back().lineX;
        top = fOwner->GetDrawValue(
            segment->bY + RoundHalfEven(static_cast<double>(GetScaleX()) * format.FontSize),
            drw.Dpiy());
    } else {
        const TScreenFont& font = fonts[static_cast<size_t>(segment->FormatIdx)];
        // Offset 0 measures an empty string and leaves the caret at the segment's left edge.
        x = placed[static_cast<size_t>(index)].x + font.Width(segment->Text.left(offset));
        top = placed[static_cast<size_t>(index)].top;
    }
    const double height = ScreenEm(drw, FormatOf(*segment));
    drw.kP.fColor = 0xFFFF0000;
    drw.kP.fStyle = TPaintStyle::psStroke;
    drw.kP.fStrokeWidth = 1;
    drw.kP.fIntervals.clear();
    drw.kP.Apply(*drw.kC);
    DrawLineInView(*drw.kC, QPointF(x, top), QPointF(x, top + height));
}

// The ends may come in either order. They are turned into a segment and an offset each, then one
// rectangle is filled per segment between them.
void TQDXRichText::DrawSelectionHighlight(TQDXDraw& drw, int32_t aStart, int32_t aEnd) {
    const TRichTextDrawSegments& segments = DrawSegments();
    if (aStart == aEnd || segments.empty() || drw.kC == nullptr) return;
    if (aStart > aEnd) std::swap(aStart, aEnd);

    // Plain positions count a line break as one character, as the caret's do.
    const auto count = static_cast<int32_t>(segments.size());
    int32_t startSeg = -1, startOff = 0, endSeg = -1, endOff = 0, sum = 0;
    for (int32_t i = 0; i < count; ++i) {
        const TRichTextDrawSegment& segment = segments[static_cast<size_t>(i)];
        const int32_t end = sum + static_cast<int32_t>(segment.Text.size());
        // At a boundary the start goes to the later segment and the end stays in the earlier one.
        // With "abc" and "de" on one line, 3 to 5 starts at offset 0 of "de", while 0 to 3 ends at
        // offset 3 of "abc".
        if (startSeg < 0 && end > aStart) startSeg = i, startOff = aStart - sum;
        if (endSeg < 0 && end >= aEnd) endSeg = i, endOff = aEnd - sum;
        sum = end + (segment.IsLineBreak ? 1 : 0);
    }
    if (endSeg < 0) endSeg = count - 1, endOff = static_cast<int32_t>(segments.back().Text.size());
    if (startSeg < 0) startSeg = 0, startOff = 0;

    const std::vector<TScreenFont> fonts = ScreenFonts(drw);
    const std::vector<TPlacedSegment> placed = PlaceSegments(drw, fonts);
    drw.kP.fColor = 0x400078D7;
    drw.kP.fStyle = TPaintStyle::psFill;
    drw.kP.fIntervals.clear();
    drw.kP.Apply(*drw.kC);
    for (int32_t i = startSeg; i <= endSeg; ++i) {
        const TRichTextDrawSegment& segment = segments[static_cast<size_t>(i)];
        const TScreenFont& font = fonts[static_cast<size_t>(segment.FormatIdx)];
        const TPlacedSegment& at = placed[static_cast<size_t>(i)];
        const auto length = static_cast<int32_t>(segment.Text.size());
        // A start on a line break gives a negative offset: after "abc" and a break the next
        // segment begins at 4, so position 3 becomes -1 there and is clamped to 0.
        const int32_t from = i == startSeg ? std::clamp(startOff, 0, length) : 0;
        const int32_t to = i == endSeg ? std::clamp(endOff, 0, length) : length;
        const double left = at.x + font.Width(segment.Text.left(from));
        const double right = at.x + font.Width(segment.Text.left(to));
        if (right <= left) continue;
        // The height of the whole line keeps the band even across formats of different sizes.
        const double height = at.lineHeight > 0 ? at.lineHeight : ScreenEm(drw, FormatOf(segment));
        DrawRectInView(*drw.kC, QRectF(left, at.top, right - left, height));
    }
}

} // namespace qdx::vcl
