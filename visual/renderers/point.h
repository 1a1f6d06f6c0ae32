#pragma once

#include "runtime/items/point.h"
#include "visual/renderers/renderer.h"

namespace qdx::vcl {

// A point item is a circle mark on screen and in exports; it is never printed.
class TQDXPoint : public TQDXRenderer<TQDXPoint, TQDXBasePoint> {
public:
    using TQDXRenderer::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;
};

} // namespace qdx::vcl
