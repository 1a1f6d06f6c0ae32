#include "visual/render/angles.h"

#include <algorithm>
#include <cmath>

namespace qdx::vcl {

QPainterPath RoundRectPath(const QRectF& aBox, double rx, double ry) {
    rx = std::min(rx, std::abs(aBox.width()) / 2);
    ry = std::min(ry, std::abs(aBox.height()) / 2);
    const double dx = 2 * rx, dy = 2 * ry;
    // From the top-left corner's end, as an SVG rectangle with rounded corners runs: a dashed
    // outline's dashes fall alike in both.
    QPainterPath path;
    path.moveTo(aBox.left() + rx, aBox.top());
    ArcTo(path, QRectF(aBox.right() - dx, aBox.top(), dx, dy), 270, 90);
    ArcTo(path, QRectF(aBox.right() - dx, aBox.bottom() - dy, dx, dy), 0, 90);
    ArcTo(path, QRectF(aBox.left(), aBox.bottom() - dy, dx, dy), 90, 90);
    ArcTo(path, QRectF(aBox.left(), aBox.top(), dx, dy), 180, 90);
    path.closeSubpath();
    return path;
}

} // namespace qdx::vcl
