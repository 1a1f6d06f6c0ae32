#pragma once

#include "runtime/items/text.h"
#include "visual/renderers/renderer.h"
#include "visual/renderers/shared/item_text.h"

#include <QSize>

namespace qdx::vcl {

class TQDXDraw;

// A single line of text. The screen font carries the item's horizontal scale; the printer
// compresses the text through the world transform instead.
class TQDXText : public TQDXRenderer<TQDXText, TQDXBaseText> {
public:
    using TQDXRenderer::TQDXRenderer;
    explicit TQDXText(TQDXBaseLabel* aOwner) : TQDXRenderer(aOwner, false) {}
    TQDXText(TQDXBaseLabel* aOwner, TQDXLayer* aLayer) : TQDXRenderer(aOwner, aLayer, false) {}

    float GetScale() const override { return fScaleX; }
    void CalcValues(int16_t aMode) override;
    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;

    // While edited in place: the caret's distance from the text start and its length, pixels.
    QSize Caret() const { return si; }

private:
    bool EditedInPlace(const TQDXDraw& drw) const;
    void MeasureFont();
    void DrawBox(TQDXDraw& drw);
    void DrawTextAt(TQDXDraw& drw, float x, float y, bool aEditing);

    QSize si;
    TKeptShape fKeptShape;
};

} // namespace qdx::vcl
