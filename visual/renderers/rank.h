#pragma once

#include "runtime/items/rank.h"
#include "visual/renderers/renderer.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <vector>

namespace qdx::vcl {

class TQDXDraw;

// Rating marks. The row runs by the item's direction alone; marks are whole squares, and a box
// too small for marks of a positive size shows none.
class TQDXRank : public TQDXRenderer<TQDXRank, TQDXBaseRank> {
public:
    using TQDXRenderer::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;

    // Outlines of a mark filling aBox.
    static QPainterPath GetPathStar(const QRectF& aBox);
    static QPainterPath GetPathRhombus(const QRectF& aBox);

private:
    // The mark boxes from the first mark counted to the last, for the box whose top-left corner
    // lies at aOrigin on the device of drw.
    std::vector<QRectF> MarkBoxes(const QPointF& aOrigin, const TQDXBaseDraw& drw) const;
    QPainterPath MarkPath(const QRectF& aBox) const;
};

} // namespace qdx::vcl
