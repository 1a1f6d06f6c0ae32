/*
 * Adds screen and paper drawing to the model's line item, which supplies points and style.
 */
#pragma once

#include "runtime/items/line.h"
#include "visual/renderers/renderer.h"

namespace qdx::vcl {

class TQDXLine : public TQDXRenderer<TQDXLine, TQDXBaseLine> {
public:
    using TQDXRenderer::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;
};

} // namespace qdx::vcl
