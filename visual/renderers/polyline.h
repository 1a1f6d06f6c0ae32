/*
 * An open chain of points as a drawable item: the model class keeps the points and pen, this class
 * strokes them on screen and paper.
 */
#pragma once

#include "runtime/items/polyline.h"
#include "visual/render/draw.h"
#include "visual/renderers/renderer.h"

#include <QPainterPath>

namespace qdx::vcl {

class TQDXPolyLine : public TQDXRenderer<TQDXPolyLine, TQDXBasePolyLine> {
public:
    using TQDXRenderer::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;
    // The open chain in screen pixels.
    QPainterPath GetPath(const TQDXDraw& drw) const;
};

} // namespace qdx::vcl
