// The rich text's word wrap for printing: the runs are cut into words and blanks, measured by
// the caller's function and placed line by line; a word never breaks.

#include "runtime/core/units.h"
#include "runtime/items/rich_text.h"

namespace qdx {

namespace {

// Gathers one line's pieces at x positions counted from 0 and shifts them into alignment only when
// the line closes, since the offset depends on the line's full width. Pieces reach the caller's
// list through CloseLine alone.
class TPrintLayout {
public:
    TPrintLayout(TRichTextDrawSegments& aDraw, int64_t aMaxW, TQDXHorzAlign aAlign)
        : fDraw(aDraw), fMaxW(aMaxW), fAlign(aAlign) {}

    void Place(const QString& aText, int32_t aFormat, int32_t aWidth, int32_t aHeight) {
        fLine.push_back({aText, aFormat, x, y, aWidth, aHeight, fAlign, false});
        x += aWidth;
    }

    void CloseLine() {
        int64_t total = 0;
        for (const TRichTextDrawSegment& piece : fLine)
            total += piece.Width;
        // With 10000 to fill and 6000 used, centring shifts by 2000 and right alignment by 4000. A
        // line wider than the area gets a negative offset and overhangs on the left.
        int64_t offset = 0;
        if (fAlign == TQDXHorzAlign::haCenter)
            offset = (fMaxW - total) / 2;
        else if (fAlign == TQDXHorzAlign::haRight)
            offset = fMaxW - total;
        for (TRichTextDrawSegment& piece : fLine) {
            piece.bX += offset;
            fDraw.push_back(std::move(piece));
        }
        fLine.clear();
    }

    void NextLine(int32_t aHeight, float aInterline) {
        CloseLine();
        // Reads h before it is reset: a tallest format of 10000 at an interline of 1.5 moves y by
        // 15000.
        y += RoundHalfEven(static_cast<double>(h) * static_cast<double>(aInterline));
        x = 0;
        h = aHeight;
    }

    bool HasPieces() const { return !fLine.empty(); }
    // The alignment in force when the line closes shifts all of it, including pieces placed under
    // an earlier one.
    void SetAlign(TQDXHorzAlign aAlign) { fAlign = aAlign; }

    int64_t x = 0;
    int64_t y = 0;
    int32_t h = 0;

private:
    TRichTextDrawSegments& fDraw;
    TRichTextDrawSegments fLine;
    int64_t fMaxW;
    TQDXHorzAlign fAlign;
};

} // namespace

void TQDXBaseRichText::CalcPrintLayout(TRichTextParsedSegments aSegments, TRichTextFormats aFormats,
                                       TRichTextDrawSegments& aDraw, int64_t aMaxW, int64_t aMaxH,
                                       int32_t aBaseH, float aInterline, TQDXHorzAlign aAlign,
                                       const TQDXMeasureTextFunc& aMeasure) {
    aDraw.clear();
    TPrintLayout layout(aDraw, aMaxW, aAlign);
    const QString blank = QStringLiteral(" ");
    bool pending = false;
    // A run's closing blank keeps that run's format, so the next run's rules start at its word.
    int32_t pendingFormat = 0;
    for (const TRichTextParsedSegment& s : aSegments) {
        const TRichTextFormat& f = aFormats[static_cast<size_t>(s.FormatIdx)];
        const auto placeBlank = [&] {
            layout.Place(blank, s.FormatIdx, aMeasure(blank, f), f.FontSize);
        };
        layout.SetAlign(s.HorzAlign);
        // Done for a run without text too, so an empty line gets the height of its break's format.
        layout.h = std::max(layout.h, f.FontSize);
        if (pending && layout.x > 0) {
            const TRichTextFormat& before = aFormats[static_cast<size_t>(pendingFormat)];
            layout.Place(blank, pendingFormat, aMeasure(blank, before), before.FontSize);
            pending = false;
        }
        // Extra blanks give empty entries: "a  b" splits into "a", "" and "b", and skipping the
        // empty one leaves a single blank between the words.
        const QStringList words = s.Text.split(QLatin1Char(' '));
        bool leadingBlank = false;
        if (s.Text.startsWith(QLatin1Char(' ')) && layout.x > 0 && !pending) {
            placeBlank();
            leadingBlank = true;
        }
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QString& word = words[i];
            if (word.isEmpty()) continue;
            const bool afterLeadingBlank = i == 1 && leadingBlank && words[0].isEmpty();
            if (i > 0 && layout.x > 0 && !afterLeadingBlank) {
                const int32_t b = aMeasure(blank, f);
                const int32_t w = aMeasure(word, f);
                // At x 8000 with a blank of 500 and a limit of 10000, a word of 1500 still fits;
                // one of 2000 wraps and the blank before it is dropped.
                if (layout.x + b + w > aMaxW) {
                    layout.NextLine(f.FontSize, aInterline);
                    // Lines already closed stay in aDraw and the rest of the text is left out. The
                    // first line is not tested against aMaxH.
                    if (layout.y + layout.h > aMaxH) return;
                } else {
                    layout.Place(blank, s.FormatIdx, b, f.FontSize);
                }
            }
            layout.Place(word, s.FormatIdx, aMeasure(word, f), f.FontSize);
        }
        // The closing blank waits for the next run, so none is placed for it before a line break
        // or at the end of the text.
        pending = !s.Text.isEmpty() && s.Text.endsWith(QLatin1Char(' '));
        if (pending) pendingFormat = s.FormatIdx;
        if (s.IsLineBreak) {
            layout.NextLine(0, aInterline);
            pending = false;
            if (layout.y + aBaseH > aMaxH) return;
        }
    }
    if (layout.HasPieces()) layout.CloseLine();
}

} // namespace qdx
