#pragma once

#include "runtime/items/pdf417.h"
#include "visual/renderers/renderer.h"
#include "visual/renderers/shared/symbol_2d.h"

namespace qdx::vcl {

// Screen and exports draw the design symbol the model keeps; paper encodes each label's value.
class TQDXPDF417 : public TQDXRenderer<TQDXPDF417, TQDXBasePDF417> {
public:
    using TQDXRenderer::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;

private:
    struct TPrintKey {
        QByteArray fValue;
        bool fEscapes;
        TQDXPdf417CorrectionLevel fLevel;
        int16_t fRows, fCols;
        bool fTruncated;
        float fModuleX, fModuleY;
        bool operator==(const TPrintKey&) const = default;
    };
    TPrintedSymbol<TPrintKey> fPrinted;
};

} // namespace qdx::vcl
