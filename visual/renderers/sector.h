#pragma once

#include "runtime/items/sector.h"
#include "visual/render/draw.h"
#include "visual/renderers/renderer.h"

#include <QPainterPath>

namespace qdx::vcl {

// An opening of exactly 360 degrees is the whole oval in the box, without radii.
class TQDXSector : public TQDXRenderer<TQDXSector, TQDXBaseSector> {
public:
    using TQDXRenderer::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;
    // The closed slice in screen pixels.
    QPainterPath GetPath(const TQDXDraw& drw) const;

private:
    bool IsFull() const { return fAngleGap == 360.0f; }
};

} // namespace qdx::vcl
