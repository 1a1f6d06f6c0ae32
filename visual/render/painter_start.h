#pragma once

// The parts of a painter's state that an item's drawing may change besides its pen, brush and
// clip, taken when a pass has set its painter up and put back before each item.

#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QTransform>

namespace qdx::vcl {

class TPainterStart {
public:
    // aPainter's state as it stands; nothing without an active painter.
    void Take(const QPainter* aPainter);
    // Sets back on aPainter each part that differs from what was taken, when aPainter is the
    // painter taken: a part read costs far less than a part set, and most items change none.
    void PutBack(QPainter* aPainter) const;

private:
    const QPainter* fPainter = nullptr;
    QTransform fTransform;
    QFont fFont;
    QPainter::RenderHints fHints;
    QPainter::CompositionMode fMode = QPainter::CompositionMode_SourceOver;
    qreal fOpacity = 1;
    QPoint fBrushOrigin;
    Qt::BGMode fBackgroundMode = Qt::TransparentMode;
    QBrush fBackground;
};

} // namespace qdx::vcl
