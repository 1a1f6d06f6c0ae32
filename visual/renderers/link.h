#pragma once

#include "runtime/items/link.h"
#include "visual/renderers/renderer.h"

#include <QPainterPath>

namespace qdx::vcl {

class TQDXDraw;

// A connector between two shapes. The model routes it and computes its arc (CalcValues stays
// the model's); a link with an end that is unbound, or whose end item has left the label, is
// neither drawn nor printed.
class TQDXLink : public TQDXRenderer<TQDXLink, TQDXBaseLink> {
public:
    using TQDXRenderer::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;

private:
    // The line through p1, the route points and p2 on either target; aAt maps base units to
    // the device.
    template <class TMap> QPainterPath LinePath(TMap aAt);
    TQDXBase TermReference(bool aStart) const;
};

} // namespace qdx::vcl
