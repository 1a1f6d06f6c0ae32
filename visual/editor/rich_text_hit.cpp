// A click on an edited rich text as a caret position, and the caret moved a line up or down.
// Widths are measured as the layout measured them and placed as the renderer places them, so a
// click lands on the glyph drawn.

#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"
#include "visual/render/draw.h"
#include "visual/render/text_metrics.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/shared/device_points.h"

#include <QTransform>
#include <algorithm>
#include <cmath>

namespace qdx::vcl {
namespace {

// One line of the layout: its segments [first, end), its top and bottom and where it starts,
// in drawing pixels; caret is the caret position of its first segment.
struct TCaretLine {
    size_t first = 0;
    size_t end = 0;
    double top = 0;
    double bottom = 0;
    double offset = 0;
    int32_t caret = 0;
};

// The layout of an edited rich text in drawing pixels.
class TRichCaretLayout {
public:
    // Lines are built in two passes: the first cuts the segments into lines and counts caret
    // positions, the second sets bottoms and starts, since a bottom needs the next line's top. The
    // object only borrows its three arguments, so it must not outlive them.
    TRichCaretLayout(const TQDXBaseRichText& aRichText, const TQDXBaseLabel& aLabel,
                     const TQDXDraw& aDraw)
        : fRich(aRichText), fLabel(aLabel), fDraw(aDraw) {
        const TRichTextDrawSegments& segments = fRich.DrawSegments();
        // At a quarter turn the text runs along the height of the box, so the room for a line is
        // the height less the vertical padding at both ends.
        const bool across =
            fRich.GetAngle() == TQDXAngle::ag90 || fRich.GetAngle() == TQDXAngle::ag270;
        const int64_t available = across
                                      ? fRich.BaseScaleHeight() - 2 * int64_t{fRich.GetBasePadY()}
                                      : fRich.BaseScaleWidth() - 2 * int64_t{fRich.GetBasePadX()};
        // Padding larger than the box would give a negative width, so it is held at zero.
        fWidth = std::max(0.0, static_cast<double>(fLabel.GetDrawValue(available, fDraw.Dpix())));
        int32_t caret = 0;
        for (size_t i = 0; i < segments.size(); ++i) {
            // Segments of one line share bY, so a changed value starts a new line. This relies on
            // the segments being stored line by line.
            if (i == 0 || segments[i].bY != segments[i - 1].bY) {
                if (!fLines.empty()) fLines.back().end = i;
                TCaretLine line;
                line.first = i;
                line.caret = caret;
                line.top = Y(segments[i].bY);
                fLines.push_back(line);
            }
            // A break takes one caret position, a wrap takes none. With "ab" on the first line,
            // the second starts at caret 3 after a break but at 2 after a wrap.
            caret += Length(i) + (segments[i].IsLineBreak ? 1 : 0);
        }
        if (fLines.empty()) return;
        fLines.back().end = segments.size();
        for (size_t l = 0; l < fLines.size(); ++l) {
            TCaretLine& line = fLines[l];
            // Each band reaches down to the next line's top, so no gap lies between lines. The
            // last line has no successor and takes its height from the font size of its first
            // segment.
            if (l + 1 < fLines.size()) {
                line.bottom = fLines[l + 1].top;
            } else {
                const TRichTextFormat format = Format(line.first);
                line.bottom = line.top + format.FontSize / 1000.0 * fDraw.MMyToPto() *
                                             fRich.GetRatio() * fRich.GetScaleX();
            }
            double sum = 0;
            for (size_t i = line.first; i < line.end; ++i)
                sum += Width(i);
            // The alignment of the first segment places the whole line, which is why the widths
            // are summed first.
            line.offset = RichLineStart(segments[line.first].HorzAlign, fWidth, sum);
        }
    }

    const std::vector<TCaretLine>& Lines() const { return fLines; }
    double Width(size_t i) const {
        return fLabel.GetDrawValue(int64_t{fRich.DrawSegments()[i].Width}, fDraw.Dpix());
    }
    int32_t Length(size_t i) const {
        return static_cast<int32_t>(fRich.DrawSegments()[i].Text.size());
    }
    // The layout is the last one drawn, so it may name a format the markup no longer has.
    TRichTextFormat Format(size_t i) const { return fRich.FormatOf(fRich.DrawSegments()[i]); }
    // The width of the first n characters of segment i, measured as the layout measured it.
    double Prefix(size_t i, int32_t n) const {
        // CalcTxtSize is given only the text, so FontSettings must run first to set the font it
        // measures with; the values handed back are not used here.
        const TRichTextFormat format = Format(i);
        int32_t ascent = 0, descent = 0, underline = 0, lineSize = 0;
        double ratio = 1;
        TQDXCalc::FontSettings(format.FontName, format.FontSize, format.Bold, format.Italic, ascent,
                               descent, underline, lineSize, ratio);
        const int32_t base = TQDXCalc::CalcTxtSize(fRich.DrawSegments()[i].Text.left(n));
        return fLabel.GetDrawValue(int64_t{base}, fDraw.Dpix());
    }
    // The caret position at the end of a line's text, before its final break.
    int32_t LineEnd(const TCaretLine& aLine) const {
        // A break inside the line counts, one on its last segment does not, as the position after
        // it belongs to the next line. A line starting at caret 3 with "cd" and a break ends at 5,
        // not 6.
        int32_t caret = aLine.caret;
        for (size_t i = aLine.first; i < aLine.end; ++i)
            caret += Length(i) + (i + 1 < aLine.end && fRich.DrawSegments()[i].IsLineBreak ? 1 : 0);
        return caret;
    }
    // The line whose band holds ry, else the nearest one (the first of equals).
    const TCaretLine& LineAt(double ry) const {
        // Needs at least one line, or best stays null. Both methods that build a layout return
        // early when there are no draw segments.
        const TCaretLine* best = nullptr;
        double distance = 0;
        for (const TCaretLine& line : fLines) {
            if (line.top <= ry && ry < line.bottom) return line;
            const double d = ry < line.top ? line.top - ry : ry - line.bottom;
            if (best == nullptr || d < distance) best = &line, distance = d;
        }
        return *best;
    }
    // The click in the unturned frame of the text area, from the origin the renderer draws at.
    QPointF ToTextFrame(QPointF aPoint) const {
        // The frame maps text coordinates to drawing pixels and is inverted at the end. Its origin
        // is the padded corner where the text begins, which differs for each angle.
        const QPointF p1 = ScreenPoint(fRich.GetPoint(1), fDraw);
        const QPointF p2 = ScreenPoint(fRich.GetPoint(2), fDraw);
        const double padX = fLabel.GetDrawValue(int64_t{fRich.GetBasePadX()}, fDraw.Dpix());
        const double padY = fLabel.GetDrawValue(int64_t{fRich.GetBasePadY()}, fDraw.Dpiy());
        // At a quarter turn the horizontal padding shifts the origin vertically and the vertical
        // one sideways, so each is converted with the resolution of the other axis.
        const double padXv = fLabel.GetDrawValue(int64_t{fRich.GetBasePadX()}, fDraw.Dpiy());
        const double padYh = fLabel.GetDrawValue(int64_t{fRich.GetBasePadY()}, fDraw.Dpix());
        QTransform frame;
        switch (fRich.GetAngle()) {
        case TQDXAngle::ag0:
            frame.translate(p1.x() + padX, p1.y() + padY);
            break;
        case TQDXAngle::ag90:
            frame.translate(p1.x() + padYh, p2.y() - padXv);
            break;
        case TQDXAngle::ag180:
            frame.translate(p2.x() - padX, p2.y() - padY);
            break;
        case TQDXAngle::ag270:
            frame.translate(p2.x() - padYh, p1.y() + padXv);
            break;
        }
        // The enum's values must count quarter turns. Rotating after translating turns the text
        // about its origin: at ag90 a point 5 pixels along the text lies 5 above the origin, and
        // the inverse gives back (5, 0).
        frame.rotate(-90.0 * static_cast<int>(fRich.GetAngle()));
        return frame.inverted().map(aPoint);
    }

private:
    double Y(int64_t bY) const { return fLabel.GetDrawValue(bY, fDraw.Dpiy()); }

    const TQDXBaseRichText& fRich;
    const TQDXBaseLabel& fLabel;
    const TQDXDraw& fDraw;
    double fWidth = 0;
    // In drawing order; together their ranges cover every segment once, without gaps.
    std::vector<TCaretLine> fLines;
};

} // namespace

// Looks only at the first selected item, counted from 1; further selected items are ignored. Null
// when nothing is selected or that item is no rich text.
TQDXBaseRichText* TQDXBackEditor::EditedRichText() const {
    const TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr || label->GetSelectionCount() < 1) return nullptr;
    TQDXBaseItem* item = label->GetSelection(1);
    if (item->ItemType() != TQDXItemType::itRichText) return nullptr;
    return dynamic_cast<TQDXBaseRichText*>(item);
}

bool TQDXBackEditor::CalcRichTextHitTestFromClick(int32_t X, int32_t Y, int32_t& aPos,
                                                  int32_t& aSegIdx, int32_t& aPosInSeg) {
    // Cleared first, so a failed hit test leaves zeros in all three.
    aPos = aSegIdx = aPosInSeg = 0;
    const TQDXBaseRichText* rich = EditedRichText();
    if (rich == nullptr || rich->DrawSegments().empty()) return false;
    SetupMeasure();
    const TRichCaretLayout layout(*rich, *fEditor->Kestro(), *fDrw);
    // Undoes the view's translation and zoom, then adds the drawing offset: X 230 with translation
    // 30, zoom 2 and DSX 50 gives 150.
    const QPointF at = layout.ToTextFrame(QPointF((X - TranslateX()) / Zoom() + fDrw->DSX(),
                                                  (Y - TranslateY()) / Zoom() + fDrw->DSY()));
    const double rx = at.x();
    const TCaretLine& line = layout.LineAt(at.y());

    int32_t caret = line.caret;
    aSegIdx = static_cast<int32_t>(line.first);
    if (rx < line.offset) {
        aPos = caret;
        return true;
    }
    double left = line.offset;
    for (size_t i = line.first; i < line.end; ++i) {
        const double width = layout.Width(i);
        if (left <= rx && rx < left + width) {
            const int32_t length = layout.Length(i);
            aSegIdx = static_cast<int32_t>(i);
            double previous = 0;
            for (int32_t n = 1; n <= length; ++n) {
                const double prefix = layout.Prefix(i, n);
                // The boundary is the middle of character n, so the caret goes to the nearer side.
                // With left 0 and prefixes 10 and 18 the middles are 5 and 14: rx 4 gives 0, 6
                // gives 1 and 15 falls through to 2.
                if (rx <= left + prefix - (prefix - previous) / 2) {
                    aPosInSeg = n - 1;
                    aPos = caret + n - 1;
                    return true;
                }
                previous = prefix;
            }
            aPosInSeg = length;
            aPos = caret + length;
            return true;
        }
        left += width;
        caret += layout.Length(i) + (rich->DrawSegments()[i].IsLineBreak ? 1 : 0);
    }
    // Right of all the text, the caret stays before the final break and so on the clicked line.
    aPos = layout.LineEnd(line);
    return true;
}

// A failed hit test also gives 0, which callers can't tell from a click at the start.
int32_t TQDXBackEditor::CalcRichTextCursorPosFromClick(int32_t X, int32_t Y) {
    int32_t pos = 0, segment = 0, offset = 0;
    return CalcRichTextHitTestFromClick(X, Y, pos, segment, offset) ? pos : 0;
}

// Finds the caret's segment, measures its x on its own line and looks for that x on the
// neighbouring line. Without text, or with no line in that direction, the position comes back
// unchanged.
int32_t TQDXBackEditor::CalcRichTextLineMove(int32_t aPosition, bool aUp) {
    const TQDXBaseRichText* rich = EditedRichText();
    if (rich == nullptr || rich->DrawSegments().empty()) return aPosition;
    SetupMeasure();
    const TRichCaretLayout layout(*rich, *fEditor->Kestro(), *fDrw);
    const TRichTextDrawSegments& segments = rich->DrawSegments();

    // Used when the position lies past the end of the text: the caret counts as standing after the
    // last segment.
    size_t s = segments.size() - 1;
    int32_t offset = layout.Length(s);
    for (size_t i = 0, start = 0; i < segments.size(); ++i) {
        const auto end = static_cast<int32_t>(start) + layout.Length(i);
        // A position shared by two segments goes to the end of the earlier one, so at a wrap the
        // caret counts as on the upper line. With "abc" wrapped before "def", position 3 is
        // segment 0, offset 3; after a break, "def" starts at 4.
        if (end >= aPosition) {
            s = i;
            offset = aPosition - static_cast<int32_t>(start);
            break;
        }
        start = static_cast<size_t>(end + (segments[i].IsLineBreak ? 1 : 0));
    }
    const std::vector<TCaretLine>& lines = layout.Lines();
    // Always found, since the lines cover every segment, so own is used without a check against
    // end().
    const auto own = std::find_if(lines.begin(), lines.end(),
                                  [&](const TCaretLine& l) { return s >= l.first && s < l.end; });
    double x = own->offset;
    for (size_t i = own->first; i < s; ++i)
        x += layout.Width(i);
    if (offset > 0) x += layout.Prefix(s, offset);

    // Lines have increasing tops, so the neighbour in the list is the target.
    const auto index = static_cast<size_t>(own - lines.begin());
    if (aUp ? index == 0 : index + 1 >= lines.size()) return aPosition;
    const TCaretLine& target = lines[aUp ? index - 1 : index + 1];
    int32_t q = target.caret;
    // The target line starts further right, as a centred or right-aligned one may, so its first
    // position is the nearest.
    if (target.offset > x) return q;
    double left = target.offset;
    for (size_t i = target.first; i < target.end; ++i) {
        const double width = layout.Width(i);
        if (left <= x && x < left + width) {
            // Unlike a click, this ignores the middle of a character: the caret goes before the
            // one x falls in. With prefixes 10 and 18, x 17 gives q + 1.
            for (int32_t n = 1; n <= layout.Length(i); ++n)
                if (x <= left + layout.Prefix(i, n)) return q + n - 1;
            return q + layout.Length(i);
        }
        left += width;
        q += layout.Length(i) + (segments[i].IsLineBreak ? 1 : 0);
    }
    return layout.LineEnd(target);
}

} // namespace qdx::vcl
