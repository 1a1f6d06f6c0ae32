#pragma once

#include "runtime/items/qrcode.h"
#include "visual/renderers/renderer.h"
#include "visual/renderers/shared/symbol_2d.h"

namespace qdx::vcl {

// Screen and exports draw the design symbol the model keeps; paper encodes each label's value.
class TQDXQRCode : public TQDXRenderer<TQDXQRCode, TQDXBaseQRCode> {
public:
    using TQDXRenderer::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;

private:
    struct TPrintKey {
        QString fValue;
        TQRCodeEncoding fEncoding;
        float fModuleX, fModuleY;
        bool operator==(const TPrintKey&) const = default;
    };
    TPrintedSymbol<TPrintKey> fPrinted;
};

} // namespace qdx::vcl
