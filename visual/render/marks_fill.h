#pragma once

// A symbol's dark marks handed to the painter in one call: one primitive for the engines instead
// of one per bar or module run. The raster engine fills each rectangle as before, so every pixel
// stays; the PDF engine writes the rectangles as the subpaths of a single fill.

#include "runtime/geometry/float_records.h"

#include <QPainter>
#include <vector>

namespace qdx::vcl {

// Fills the marks, given in the painter's coordinates, with aBrush and no outline; the
// painter's pen and brush are as they were afterwards.
inline void FillMarks(QPainter& aPainter, const std::vector<TRectF>& aMarks, const QBrush& aBrush) {
    if (aMarks.empty()) return;
    std::vector<QRectF> rects;
    rects.reserve(aMarks.size());
    for (const TRectF& r : aMarks)
        rects.emplace_back(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom));
    const QPen pen = aPainter.pen();
    const QBrush brush = aPainter.brush();
    aPainter.setPen(Qt::NoPen);
    aPainter.setBrush(aBrush);
    aPainter.drawRects(rects.data(), static_cast<int>(rects.size()));
    aPainter.setPen(pen);
    aPainter.setBrush(brush);
}

} // namespace qdx::vcl
