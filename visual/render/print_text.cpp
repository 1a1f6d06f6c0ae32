#include "visual/render/print_text.h"

#include "visual/render/colors.h"
#include "visual/render/draw.h"
#include "visual/render/view_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

namespace qdx::vcl {

void PrintText(TQDXDraw& drw, const QFont& aFont, TAlphaColor aColor, int32_t x, int32_t y,
               const QString& aText, int32_t aEscapement) {
    if (drw.aC == nullptr) return;
    QPainter& painter = *drw.aC;
    // Only what changes is put back, and lazily: a whole saved state restored would be handed to
    // the PDF engine at once, which writes it out even when nothing is drawn in it.
    const QTransform transform = painter.transform();
    const QFont font = painter.font();
    const QPen pen = painter.pen();
    painter.setTransform(drw.xM * drw.xPage);
    painter.translate(x, y);
    // Escapement turns counter-clockwise on the page; the painter's y axis points down.
    painter.rotate(-aEscapement / 10.0);
    painter.setFont(aFont);
    painter.setPen(QColor::fromRgba(AlphaColorToGPColor(aColor)));
    DrawTextInView(painter, QPointF(0, QFontMetricsF(aFont, painter.device()).ascent()), aText);
    painter.setTransform(transform);
    painter.setFont(font);
    painter.setPen(pen);
}

} // namespace qdx::vcl
