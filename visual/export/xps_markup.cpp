/*
 * Turns Qt values into the attribute text of a fixed page. Coordinates and matrix entries go
 * through XpsNumber, so paths and transforms share one way of rounding and trimming. XpsPathData
 * walks a painter path once, remembering where the current subpath began and where it has got to,
 * which decides whether it is closed. Nothing is kept between calls.
 */
#include "visual/export/xps_markup.h"

#include <cmath>

namespace qdx::vcl {

namespace {

void AppendPoint(QByteArray& aOut, double aX, double aY) {
    aOut += XpsNumber(aX);
    aOut += ',';
    aOut += XpsNumber(aY);
}

} // namespace

// Rounds first, then formats with a fixed number of decimals and trims: 12.5 goes "12.500" to
// "12.5", and 3 goes "3.000" to "3." to "3". Trimming relies on a decimal point being there to
// stop at.
QByteArray XpsNumber(double aValue, int aDecimals) {
    const double unit = std::pow(10.0, aDecimals);
    double rounded = std::round(aValue * unit) / unit;
    // Negative zero compares equal to 0.0, so the assignment drops its sign; -0.0004 at three
    // decimals gets here as -0.0.
    if (rounded == 0.0) rounded = 0.0; // no "-0"
    QByteArray text = QByteArray::number(rounded, 'f', aDecimals);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.')) text.chop(1);
    return text;
}

QByteArray XpsColor(const QColor& aColor) {
    return aColor.toRgb().name(QColor::HexArgb).toUpper().toLatin1();
}

// At 300 dpi the plain page scale, 96 / 300, gives "0.32,0,0,0.32,0,0". The projective column is
// not written, so a perspective transform has to be applied to the geometry beforehand.
QByteArray XpsMatrix(const QTransform& aTransform) {
    QByteArray out;
    for (const double factor :
         {aTransform.m11(), aTransform.m12(), aTransform.m21(), aTransform.m22()})
        out += XpsNumber(factor, 6) + ',';
    return out + XpsNumber(aTransform.dx()) + ',' + XpsNumber(aTransform.dy());
}

QByteArray XpsPathData(const QPainterPath& aPath) {
    if (aPath.elementCount() == 0) return {};
    QByteArray out = aPath.fillRule() == Qt::WindingFill ? "F1" : "F0";
    QPointF start;
    QPointF last;
    int segments = 0;
    // Needs at least one segment, so a lone move is not closed. It runs at each new move for the
    // subpath before it and once after the loop for the last one.
    auto closeIfReturned = [&] {
        if (segments > 0 && last == start) out += " Z";
    };
    for (int i = 0; i < aPath.elementCount(); ++i) {
        const QPainterPath::Element& e = aPath.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            closeIfReturned();
            out += " M ";
            AppendPoint(out, e.x, e.y);
            start = last = e;
            segments = 0;
            break;
        case QPainterPath::LineToElement:
            out += " L ";
            AppendPoint(out, e.x, e.y);
            last = e;
            ++segments;
            break;
        case QPainterPath::CurveToElement: {
            // A curve takes three elements, two control points and the end point. If the last two
            // are missing, the whole path is given up as empty.
            if (i + 2 >= aPath.elementCount()) return {};
            const QPainterPath::Element& c2 = aPath.elementAt(i + 1);
            const QPainterPath::Element& end = aPath.elementAt(i + 2);
            out += " C ";
            AppendPoint(out, e.x, e.y);
            out += ' ';
            AppendPoint(out, c2.x, c2.y);
            out += ' ';
            AppendPoint(out, end.x, end.y);
            last = end;
            ++segments;
            // Skips the two data elements just read; the loop's own increment then reaches the
            // next command.
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    closeIfReturned();
    return out;
}

} // namespace qdx::vcl
