#pragma once

#include "runtime/items/rich_text.h"
#include "visual/renderers/renderer.h"
#include "visual/renderers/shared/item_text.h"

#include <QString>
#include <vector>

namespace qdx::vcl {

class TQDXDraw;
class TScreenFont;

// Where a line of aLineWidth starts in aAvailable for its alignment, never before 0.
template <class T> T RichLineStart(TQDXHorzAlign aAlign, T aAvailable, T aLineWidth) {
    T start = 0;
    if (aAlign == TQDXHorzAlign::haCenter)
        start = (aAvailable - aLineWidth) / 2;
    else if (aAlign == TQDXHorzAlign::haRight)
        start = aAvailable - aLineWidth;
    return start > 0 ? start : T{0};
}

// Formatted text in a box. CalcValues lays the parsed runs out word by word into the item's
// draw segments; the screen draws those, and so does the printer for a design text. A bound
// text is laid out again for every label with the printer's own measures.
class TQDXRichText : public TQDXRenderer<TQDXRichText, TQDXBaseRichText> {
public:
    using TQDXRenderer::TQDXRenderer;
    explicit TQDXRichText(TQDXBaseLabel* aOwner);
    TQDXRichText(TQDXBaseLabel* aOwner, TQDXLayer* aLayer);

    // The font height and interline a new item or a record that lacks them keeps: 6 mm and
    // single spacing.
    void IniRichPara();
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;
    void CalcValues(int16_t aMode) override;
    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;

    // Both draw in the turned and clipped coordinates Draw sets up, so Draw alone calls them.
    void DrawCaretAtPosition(TQDXDraw& drw, int32_t aPos);
    void DrawSelectionHighlight(TQDXDraw& drw, int32_t aStart, int32_t aEnd);

    // Where Draw puts a draw segment, in pixels from the text origin.
    struct TPlacedSegment {
        double x = 0;
        double width = 0;
        double top = 0;
        double baseline = 0;
        // Largest ascent plus largest descent of the segment's line.
        double lineHeight = 0;
        // Where the segment's line starts.
        double lineX = 0;
    };

private:
    // The text area along and across the text, in base units, before the layout's fallbacks.
    void TextArea(int64_t& aWidth, int64_t& aHeight) const;
    // The word wrap of the parsed runs into the text area, as the screen shows it.
    TRichTextDrawSegments ScreenLayout() const;
    // A bound text's word wrap into W by H printer pixels, measured with the printer's fonts;
    // aFormats gets the formats its segments name.
    TRichTextDrawSegments PrintLayout(TQDXDraw& drw, const QString& aText, int32_t W, int32_t H,
                                      TRichTextFormats& aFormats);
    // The cell-to-em ratio of the item's own font, which every format's em is scaled by.
    double MeasuredRatio() const;
    // The same in screen pixels, never negative.
    void ScreenTextArea(const TQDXDraw& drw, double& aWidth, double& aHeight) const;
    // The em of a format on screen: every format scales with the item font's cell-to-em ratio.
    double ScreenEm(const TQDXDraw& drw, const TRichTextFormat& aFormat) const;
    std::vector<TScreenFont> ScreenFonts(const TQDXDraw& drw) const;
    std::vector<TPlacedSegment> PlaceSegments(const TQDXDraw& drw,
                                              const std::vector<TScreenFont>& aFonts) const;
    void DrawRuns(TQDXDraw& drw, const std::vector<TScreenFont>& aFonts,
                  const std::vector<TPlacedSegment>& aPlaced);

    TPrintMeasures fPrintMeasures;
};

} // namespace qdx::vcl
