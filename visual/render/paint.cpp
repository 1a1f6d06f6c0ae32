#include "visual/render/paint.h"

#include <QPainter>
#include <algorithm>

namespace qdx::vcl {

QPen TQDXPaint::Pen() const {
    if (fStyle == TPaintStyle::psFill) return QPen(Qt::NoPen);
    QPen pen(QColor::fromRgba(fColor));
    pen.setWidthF(fStrokeWidth);
    pen.setCapStyle(fCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (!fIntervals.empty()) {
        // Qt counts dashes in pen widths (a width below one counts as one); ours are pixels.
        const qreal width = std::max<qreal>(fStrokeWidth, 1.0);
        QList<qreal> pattern;
        for (float interval : fIntervals)
            pattern.append(interval / width);
        pen.setDashPattern(pattern);
        pen.setDashOffset(fPhase / width);
    }
    return pen;
}

QBrush TQDXPaint::Brush() const {
    if (fStyle == TPaintStyle::psStroke) return QBrush(Qt::NoBrush);
    return QBrush(QColor::fromRgba(fColor));
}

void TQDXPaint::Apply(QPainter& aPainter) const {
    aPainter.setRenderHint(QPainter::Antialiasing, fAntiAlias);
    aPainter.setPen(Pen());
    aPainter.setBrush(Brush());
}

} // namespace qdx::vcl
