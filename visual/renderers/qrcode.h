#pragma once

#include "runtime/items/qrcode.h"
#include "visual/renderers/renderer.h"

namespace qdx::vcl {

// Screen and exports draw the design symbol the model keeps; paper encodes each label's value.
class TQDXQRCode : public TQDXRenderer<TQDXQRCode, TQDXBaseQRCode> {
public:
    using TQDXRenderer::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;
};

} // namespace qdx::vcl
