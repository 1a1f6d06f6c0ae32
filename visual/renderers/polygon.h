#pragma once

#include "runtime/items/polygon.h"
#include "visual/render/draw.h"
#include "visual/renderers/renderer.h"

#include <QPainterPath>

namespace qdx::vcl {

class TQDXPolygon : public TQDXRenderer<TQDXPolygon, TQDXBasePolygon> {
public:
    using TQDXRenderer::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;
    // Its outline and the pen about it, whose joins are bevelled past the mitre limit.
    bool DrawsWithinPenReach() const override { return true; }
    // The closed outline in screen pixels.
    QPainterPath GetPath(const TQDXDraw& drw) const;
};

} // namespace qdx::vcl
