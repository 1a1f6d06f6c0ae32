#pragma once

#include "runtime/items/paragraph.h"
#include "visual/renderers/renderer.h"

namespace qdx::vcl {

class TQDXDraw;

// A text wrapped into its box. The screen draws the line table of CalcValues; the printer
// wraps again with its own font and, for a data-bound paragraph, fits the box to the text.
class TQDXParagraph : public TQDXRenderer<TQDXParagraph, TQDXBasePara> {
public:
    using TQDXRenderer::TQDXRenderer;
    explicit TQDXParagraph(TQDXBaseLabel* aOwner) : TQDXRenderer(aOwner, false) {}
    TQDXParagraph(TQDXBaseLabel* aOwner, TQDXLayer* aLayer) : TQDXRenderer(aOwner, aLayer, false) {}

    // The font height and interline a record that lacks them keeps: 6 mm and single spacing.
    void IniPara();
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;
    void CalcValues(int16_t aMode) override;
    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;
};

// A line's characters of aText, without its break characters.

} // namespace qdx::vcl
