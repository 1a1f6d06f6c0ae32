/*
 * Declares the ellipse as a renderer over its base item that supplies its own drawing and
 * printing.
 */
#pragma once

#include "runtime/items/ellipse.h"
#include "visual/renderers/renderer.h"

namespace qdx::vcl {

class TQDXEllipse : public TQDXRenderer<TQDXEllipse, TQDXBaseEllipse> {
public:
    using TQDXRenderer::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;
};

} // namespace qdx::vcl
