/*
 * Paints small pixmaps in code, a tagged crosshair for cursors and line glyphs for buttons. Both
 * functions first fill the pixmap with transparency, since a new QPixmap starts with undefined
 * content, and both need a running QGuiApplication.
 */
#include "visual/resources/editor_art.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace qdx::vcl {

QPixmap CursorArt(const QString& aTag) {
    QPixmap art(32, 32);
    art.fill(Qt::transparent);
    QPainter painter(&art);
    // A white halo under the black strokes keeps the cursor visible on dark and light sheets.
    for (const auto& [color, width] :
         {std::pair{QColor(Qt::white), 3}, std::pair{QColor(Qt::black), 1}}) {
        painter.setPen(QPen(color, width));
        // The arms stop at 5 and resume at 9, leaving the pixel under the hot spot open.
        painter.drawLine(7, 0, 7, 5);
        painter.drawLine(7, 9, 7, 14);
        painter.drawLine(0, 7, 5, 7);
        painter.drawLine(9, 7, 14, 7);
    }
    QString tag = aTag;
    if (tag.startsWith(QStringLiteral("KS_"))) tag = tag.mid(3);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(7);
    font.setBold(true);
    painter.setFont(font);
    const QRect box(11, 17, 21, 10);
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    // An outlined rectangle covers one pixel more than its size; unshrunk, the right edge would
    // fall on x 32, outside the pixmap.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    // Four characters at most: "KS_POLYGON" shows "POLY".
    painter.drawText(box, Qt::AlignCenter, tag.left(4));
    return art;
}

QPixmap GlyphArt(const QString& aName) {
    QPixmap art(16, 16);
    art.fill(Qt::transparent);
    QPainter painter(&art);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(64, 64, 64), 1.5));
    if (aName == QStringLiteral("SETTINGS")) {
        for (int tooth = 0; tooth < 8; ++tooth) {
            // Teeth stand 45 degrees apart, from radius 4 to 7; tooth 0 runs from (12, 8) to (15,
            // 8).
            const double angle = tooth * std::numbers::pi / 4;
            painter.drawLine(QPointF(8 + 4 * std::cos(angle), 8 + 4 * std::sin(angle)),
                             QPointF(8 + 7 * std::cos(angle), 8 + 7 * std::sin(angle)));
        }
        painter.drawEllipse(QPointF(8, 8), 4.5, 4.5);
        painter.drawEllipse(QPointF(8, 8), 1.5, 1.5);
    } else if (aName == QStringLiteral("ROTATE")) {
        QPainterPath arc;
        arc.arcMoveTo(QRectF(2.5, 2.5, 11, 11), 90);
        // Starts at the top and sweeps 270 degrees counterclockwise to the right side, leaving the
        // upper right quarter open for the arrowhead.
        arc.arcTo(QRectF(2.5, 2.5, 11, 11), 90, 270);
        painter.drawPath(arc);
        // Set only after the arc, because drawPath would fill it with the brush.
        painter.setBrush(QColor(64, 64, 64));
        painter.drawPolygon(QPolygonF({QPointF(8, 0.5), QPointF(12, 3), QPointF(8, 5.5)}));
    }
    return art;
}

} // namespace qdx::vcl
