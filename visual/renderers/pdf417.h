#pragma once

#include "runtime/items/pdf417.h"
#include "visual/renderers/renderer.h"

namespace qdx::vcl {

// Screen and exports draw the design symbol the model keeps; paper encodes each label's value.
class TQDXPDF417 : public TQDXRenderer<TQDXPDF417, TQDXBasePDF417> {
public:
    using TQDXRenderer::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;
};

} // namespace qdx::vcl
