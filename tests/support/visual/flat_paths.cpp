/*
 * Rebuilds a path with each cubic halved until its control points lie within 0.01 of the chord's
 * line. That distance is measured after aToDevice, but the points written stay in the path's own
 * coordinates, so the result still needs the transform.
 */
#include "support/visual/flat_paths.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace qdx::test {

namespace {

// Adds the lines of the cubic from the path's current point through b and c to d.
void AddCurve(QPainterPath& aFlat, const QTransform& aToDevice, const QPointF& a, const QPointF& b,
              const QPointF& c, const QPointF& d, int aDepth) {
    const QLineF chord(aToDevice.map(a), aToDevice.map(d));
    // When a and d map to one point the chord has no direction to measure from, so the distance to
    // that point counts.
    const auto off = [&](const QPointF& p) {
        const QPointF q = aToDevice.map(p);
        return chord.length() > 0 ? std::abs(chord.dx() * (q.y() - chord.y1()) -
                                             chord.dy() * (q.x() - chord.x1())) /
                                        chord.length()
                                  : QLineF(chord.p1(), q).length();
    };
    if (aDepth > 20 || std::max(off(b), off(c)) < 0.01) {
        aFlat.lineTo(d);
        return;
    }
    // Halves the cubic at its middle: for x values 0, 0, 8, 8, abc is 2, bcd is 6 and m, on the
    // curve, is 4.
    const QPointF ab = (a + b) / 2, bc = (b + c) / 2, cd = (c + d) / 2;
    const QPointF abc = (ab + bc) / 2, bcd = (bc + cd) / 2, m = (abc + bcd) / 2;
    AddCurve(aFlat, aToDevice, a, ab, abc, m, aDepth + 1);
    AddCurve(aFlat, aToDevice, m, bcd, cd, d, aDepth + 1);
}

} // namespace

QPainterPath Flattened(const QPainterPath& aPath, const QTransform& aToDevice) {
    QPainterPath flat;
    flat.setFillRule(aPath.fillRule());
    for (int i = 0; i < aPath.elementCount(); ++i) {
        const QPainterPath::Element e = aPath.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            flat.moveTo(e);
        } else if (e.type == QPainterPath::LineToElement) {
            flat.lineTo(e);
        } else {
            AddCurve(flat, aToDevice, flat.currentPosition(), e, aPath.elementAt(i + 1),
                     aPath.elementAt(i + 2), 0);
            // The two elements after a curve's first belong to it and are already read.
            i += 2;
        }
    }
    return flat;
}

} // namespace qdx::test
