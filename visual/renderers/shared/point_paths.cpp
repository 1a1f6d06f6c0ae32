#include "visual/renderers/shared/point_paths.h"

#include "visual/renderers/shared/device_points.h"

namespace qdx::vcl {

namespace {

template <class TMap> QPainterPath Chain(const TQDXBaseItem& aItem, bool aClosed, TMap aMap) {
    QPainterPath path;
    const int32_t n = aItem.NumPoints();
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

} // namespace qdx::vcl
