#pragma once

#include "runtime/items/barcode.h"
#include "visual/render/barcode_draw.h"
#include "visual/render/draw.h"
#include "visual/renderers/renderer.h"

#include <optional>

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

    // The last value a print encoded, with every setting its bars read, and what came of it.
    struct TPrintKey {
        QByteArray fCode;
        TQDXBarType fType;
        bool fCheckSum, fIgnoreParentheses, fShowNumber;
        int32_t fBarWidth;
        float fFactor;
        bool operator==(const TPrintKey&) const = default;
    };
    struct TPrintedBars {
        TPrintKey fKey;
        bool fValid = false;
        QByteArray fPrepared;
        QByteArray fPattern;
        int32_t fWidth = 0;
    };
    std::optional<TPrintedBars> fPrinted;
    TPrintedDigits fDigits;
};

} // namespace qdx::vcl
