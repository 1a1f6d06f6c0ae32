#pragma once

#include "runtime/items/bezier.h"
#include "visual/render/draw.h"
#include "visual/renderers/renderer.h"

#include <QPainterPath>

namespace qdx::vcl {

// Only complete cubic segments are drawn and printed: a point list of another length than
// 1 + 3k leaves its tail out, as the model's pick and exports do.
class TQDXBezier : public TQDXRenderer<TQDXBezier, TQDXBaseBezier> {
public:
    using TQDXRenderer::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;
    // In screen pixels, closed when filled.
    QPainterPath GetPath(const TQDXDraw& drw) const;
    // In printer pixels, odd-even, closed when filled.
    QPainterPath PrintBezierPath(const TQDXDraw& drw) const;

private:
    // Whether a curve is there at all: one complete segment at least.
    bool HasCurve() const { return CompletePoints() >= 4; }
};

} // namespace qdx::vcl
