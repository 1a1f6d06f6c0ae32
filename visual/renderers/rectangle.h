#pragma once

#include "runtime/items/rectangle.h"
#include "visual/renderers/renderer.h"

namespace qdx::vcl {

// On screen an unfilled rectangle keeps its outline inside its box; a filled one, and every
// printed one, centres the outline on the box's edges.
class TQDXRectangle : public TQDXRenderer<TQDXRectangle, TQDXBaseRectangle> {
public:
    using TQDXRenderer::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;
    // Its frame, inside its box or on its edges.
    bool DrawsWithinPenReach() const override { return true; }
};

} // namespace qdx::vcl
