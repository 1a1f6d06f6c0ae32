#pragma once

#include "runtime/items/arc.h"
#include "visual/renderers/renderer.h"

namespace qdx::vcl {

class TQDXArc : public TQDXRenderer<TQDXArc, TQDXBaseArc> {
public:
    using TQDXRenderer::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;

private:
    // The directions of the terminators at handle 1 and handle 3, radians on the y-down page:
    // along the tangent, away from the arc.
    double StartDirection() const;
    double EndDirection() const;
};

} // namespace qdx::vcl
