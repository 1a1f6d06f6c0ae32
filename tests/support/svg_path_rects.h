#pragma once

// The rectangles of a symbol's marks path, as the writers spell them: "M x y h width v height
// h -width z" for each.

#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <vector>

namespace qdx::test {

inline std::vector<QRectF> PathRects(const QString& aD) {
    static const QRegularExpression rect(
        QStringLiteral(R"(M(-?[\d.]+) (-?[\d.]+)h([\d.]+)v([\d.]+)h-([\d.]+)z)"));
    std::vector<QRectF> rects;
    for (const QRegularExpressionMatch& m : rect.globalMatch(aD)) {
        rects.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble(),
                           m.captured(3).toDouble(), m.captured(4).toDouble());
    }
    return rects;
}

} // namespace qdx::test
