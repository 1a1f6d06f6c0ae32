#pragma once

#include "runtime/items/barcode.h"
#include "visual/render/draw.h"
#include "visual/renderers/renderer.h"

namespace qdx::vcl {

// The font metrics and the design encoding live in the item and change in CalcValues; a print
// encodes each label's value afresh into locals and leaves them alone.
class TQDXBarcode : public TQDXRenderer<TQDXBarcode, TQDXBaseBarcode> {
public:
    using TQDXRenderer::TQDXRenderer;

    void CalcValues(int16_t aMode) override;
    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;

private:
    void DrawInvalid(TQDXDraw& drw);
    void PrintValue(TQDXDraw& drw);
};

} // namespace qdx::vcl
