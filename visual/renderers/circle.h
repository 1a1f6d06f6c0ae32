#pragma once

#include "runtime/items/circle.h"
#include "visual/renderers/renderer.h"

namespace qdx::vcl {

class TQDXCircle : public TQDXRenderer<TQDXCircle, TQDXBaseCircle> {
public:
    using TQDXRenderer::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;
    // Its oval and the pen about it.
    bool DrawsWithinPenReach() const override { return true; }
};

} // namespace qdx::vcl
