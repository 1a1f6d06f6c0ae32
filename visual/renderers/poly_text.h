#pragma once

#include "runtime/items/poly_text.h"
#include "visual/renderers/renderer.h"

#include <QRectF>
#include <cstdint>

namespace qdx::vcl {

class TQDXDraw;

// Screen and exports show the design code the model prepared; paper encodes each label's joined
// runs afresh into locals, so the item keeps the design's code and size.
class TQDXPolyText : public TQDXRenderer<TQDXPolyText, TQDXBasePoly> {
public:
    using TQDXRenderer::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;
    void CalcValues(int16_t aMode) override;

private:
    void DrawBox(TQDXDraw& drw) const;
    void DrawRuns(TQDXDraw& drw) const;
    void DrawModules(TQDXDraw& drw) const;
    void PrintRuns(TQDXDraw& drw) const;
    void PrintCode1D(TQDXDraw& drw) const;
    void PrintModules(TQDXDraw& drw) const;
    // The box R of a print, anchored at point 1, filled and framed.
    void PrintBox(TQDXDraw& drw, const QRectF& aBox) const;
};

} // namespace qdx::vcl
