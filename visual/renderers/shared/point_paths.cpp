/*
 * Turns an item's points into painter paths. One template walks the points, and the mapping passed
 * to it decides between screen and printer pixels; the two results also differ in fill rule, which
 * shows where an outline crosses itself.
 */
#include "visual/renderers/shared/point_paths.h"

#include "runtime/geometry/straight_cubic.h"
#include "visual/renderers/shared/device_points.h"

namespace qdx::vcl {

namespace {

template <class TMap> QPainterPath Chain(const TQDXBaseItem& aItem, bool aClosed, TMap aMap) {
    QPainterPath path;
    const int32_t n = aItem.NumPoints();
    // Points count from 1. Without any the path stays empty; a single one gives a move with no
    // segment.
    if (n < 1) return path;
    path.moveTo(aMap(aItem.GetPoint(1)));
    for (int32_t i = 2; i <= n; ++i)
        path.lineTo(aMap(aItem.GetPoint(i)));
    if (aClosed) path.closeSubpath();
    return path;
}

} // namespace

QPainterPath ChainPath(const TQDXBaseItem& aItem, const TQDXDraw& drw, bool aClosed) {
    QPainterPath path =
        Chain(aItem, aClosed, [&](const TQDXPto& p) { return ScreenPoint(p, drw); });
    // The screen keeps the path builder's non-zero rule; only the printer fills odd-even.
    path.setFillRule(Qt::WindingFill);
    return path;
}

QPainterPath PrintChainPath(const TQDXBaseItem& aItem, const TQDXDraw& drw, bool aClosed) {
    QPainterPath path = Chain(aItem, aClosed, [&](const TQDXPto& p) { return PrintPoint(p, drw); });
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

void CurveTo(QPainterPath& aPath, const QPointF& c1, const QPointF& c2, const QPointF& aTo) {
    // The curve starts where the path ends, so callers move or draw there first: an empty path
    // reports 0, 0.
    const QPointF from = aPath.currentPosition();
    const auto at = [](const QPointF& p) { return TLinePoint{p.x(), p.y()}; };
    const auto lines = StraightCubic(at(from), at(c1), at(c2), at(aTo));
    if (!lines) {
        aPath.cubicTo(c1, c2, aTo);
        return;
    }
    for (const TLinePoint& corner : *lines)
        aPath.lineTo(corner.x, corner.y);
}

} // namespace qdx::vcl
