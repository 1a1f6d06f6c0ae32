#pragma once

// A symbol's dark marks handed to the painter as one filled path: one primitive for the engines
// instead of one per bar or module run, the same pixels.

#include "runtime/geometry/float_records.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <vector>

namespace qdx::vcl {

// The marks as subpaths of one path; the winding rule fills every one whatever its direction.
inline QPainterPath MarksPath(const std::vector<TRectF>& aMarks) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.reserve(static_cast<int>(aMarks.size()) * 5);
    for (const TRectF& r : aMarks)
        path.addRect(QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)));
    return path;
}

// Fills the marks, given in the painter's coordinates, without smoothing. The raster engine
// fills a rectangle that stays upright on the device between its edges rounded to whole pixels,
// but a path over the pixels whose centres it covers: the two part where an edge falls on half a
// pixel. There the marks are rounded as rectangles are and filled in device pixels, so that they
// keep the pixels they had one by one; vector devices take them as they are.
inline void FillMarks(QPainter& aPainter, std::vector<TRectF> aMarks, const QBrush& aBrush) {
    const QTransform device = aPainter.combinedTransform();
    const bool raster =
        aPainter.paintEngine() != nullptr && aPainter.paintEngine()->type() == QPaintEngine::Raster;
    // Quarter turns keep rectangles upright on the device.
    const bool upright = device.isAffine() && ((device.m12() == 0 && device.m21() == 0) ||
                                               (device.m11() == 0 && device.m22() == 0));
    if (!raster || !upright) {
        aPainter.fillPath(MarksPath(aMarks), aBrush);
        return;
    }
    const auto whole = [](double v) { return static_cast<float>(std::floor(v + 0.5)); };
    for (TRectF& r : aMarks) {
        const QRectF d = device.mapRect(QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)));
        r = {whole(d.left()), whole(d.top()), whole(d.right()), whole(d.bottom())};
    }
    aPainter.save();
    aPainter.resetTransform();
    aPainter.setViewTransformEnabled(false);
    aPainter.fillPath(MarksPath(aMarks), aBrush);
    aPainter.restore();
}

} // namespace qdx::vcl
