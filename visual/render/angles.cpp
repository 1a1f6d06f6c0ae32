#include "visual/render/angles.h"

namespace qdx::vcl {

QPainterPath RoundRectPath(const QRectF& aBox, double rx, double ry) {
    const double dx = 2 * rx, dy = 2 * ry;
    QPainterPath path;
    path.arcMoveTo(QRectF(aBox.left(), aBox.top(), dx, dy), QtDegrees(180));
    ArcTo(path, QRectF(aBox.left(), aBox.top(), dx, dy), 180, 90);
    ArcTo(path, QRectF(aBox.right() - dx, aBox.top(), dx, dy), 270, 90);
    ArcTo(path, QRectF(aBox.right() - dx, aBox.bottom() - dy, dx, dy), 0, 90);
    ArcTo(path, QRectF(aBox.left(), aBox.bottom() - dy, dx, dy), 90, 90);
    path.closeSubpath();
    return path;
}

} // namespace qdx::vcl
