#pragma once

#include "runtime/items/package.h"
#include "visual/renderers/renderer.h"

#include <QFont>
#include <QRectF>

namespace qdx::vcl {

class TQDXDraw;

// A packaging outline: its frame, in two styles a table of the sizes at its left, and to the
// right an isometric box or, without a height, the flat part with its drill points and slots.
// A label whose notation did not parse, or whose sizes cannot be scaled into the frame, shows
// the frame and the size table alone. Draw and Print read the item and never change it: a
// bound record printed with a notation of its own is parsed into a notation of that label's.
class TQDXPackage : public TQDXRenderer<TQDXPackage, TQDXBasePackage> {
public:
    using TQDXRenderer::TQDXRenderer;

    // The ascent, descent and em ratio of the size table's and the captions' fonts.
    void CalcValues(int16_t aMode) override;
    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;
    // The names and values of the sizes in the left 35 % of the frame.
    void DrawSizes(TQDXDraw& drw) { DrawSizes(drw, fShape); }
    void PrintSizes(TQDXDraw& drw) { PrintSizes(drw, fShape); }

private:
    void DrawSizes(TQDXDraw& drw, const TPackageNotation& aShape);
    void PrintSizes(TQDXDraw& drw, const TPackageNotation& aShape);
    void DrawFrame(TQDXDraw& drw);
    void PrintFrame(TQDXDraw& drw);
    // aArea: where the box or the part is fitted, in device pixels or base units.
    void DrawBox(TQDXDraw& drw, const TPackageNotation& aShape, const QRectF& aArea);
    void DrawPanel(TQDXDraw& drw, const TPackageNotation& aShape, const QRectF& aArea);
    void PrintBox(TQDXDraw& drw, const TPackageNotation& aShape, const TQDXRect& aArea);
    void PrintPanel(TQDXDraw& drw, const TPackageNotation& aShape, const TQDXRect& aArea);
    // The caption font's em in device pixels, and its ascent and descent in base units.
    double CaptionEm(const TQDXDraw& drw) const;
    QFont CaptionFont(const TQDXDraw& drw) const;
    int32_t CaptionAscent() const;
    int32_t CaptionDescent() const;
};

} // namespace qdx::vcl
