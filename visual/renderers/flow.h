#pragma once

#include "runtime/items/flow.h"
#include "visual/renderers/renderer.h"

#include <QPainterPath>
#include <QRectF>

namespace qdx::vcl {

class TQDXDraw;

// A flowchart shape. Both targets order the box's corners first, so a shape drawn from its
// bottom-right corner looks as one drawn from its top-left; its text starts the paddings
// inside that top-left corner, the paddings taken as millimetres whatever the label's unit.
class TQDXFlow : public TQDXRenderer<TQDXFlow, TQDXBaseFlow> {
public:
    using TQDXRenderer::TQDXRenderer;

    void CalcValues(int16_t aMode) override;
    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;

    // The screen outline of the kind in aBox (top-left to bottom-right); empty for the
    // terminator, process, predefined process and ellipse, which are drawn as figures.
    QPainterPath GetPath(const QRectF& aBox) const;
    // The printed outline in aBox, for every kind.
    QPainterPath GetPrintPath(const QRectF& aBox) const;

private:
    // What the screen fills and outlines: GetPath or the figure of the kinds it leaves out.
    QPainterPath ScreenShape(const QRectF& aBox) const;
    // The predefined process's two inner lines.
    static QPainterPath InnerLines(const QRectF& aBox);
};

} // namespace qdx::vcl
