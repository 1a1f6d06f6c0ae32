/*
 * Paints a small indicator whose colours follow its state and whose symbol follows its type, fixed
 * at construction. A state change only requests a repaint, and in siNone the widget paints nothing
 * and reports size 0.
 */
#include "visual/editor/info_ed.h"

#include <QPainter>

namespace qdx::vcl {

TQDXInfoEd::TQDXInfoEd(QWidget* aOwner, TQDXTypeInfo aType) : QWidget(aOwner), fInfType(aType) {}

void TQDXInfoEd::SetState(TQDXStateInfo aValue) {
    if (fState == TQDXStateInfo::siNone) return;
    fState = aValue;
    update();
}

int TQDXInfoEd::Size() const {
    return fState != TQDXStateInfo::siNone ? height() : 0;
}

int TQDXInfoEd::AllSize() const {
    const int size = Size();
    return size > 0 ? size + 4 : size;
}

void TQDXInfoEd::paintEvent(QPaintEvent*) {
    if (fState == TQDXStateInfo::siNone) return;
    const bool on = fState == TQDXStateInfo::siOn;
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.fillRect(rect(), on ? BgrColor(0xFFFFFF) : BgrColor(0xC0C0C0));
    painter.setPen(on ? BgrColor(0) : BgrColor(0x808080));
    // The lines leave out their end point, as a move-to and line-to pair does.
    if (fInfType == TQDXTypeInfo::tiSnapToGrid) {
        painter.drawLine(w / 2, 2, w / 2, h - 3);
        painter.drawLine(2, h / 2, w - 3, h / 2);
        // Both corners are inclusive: a red square of 5 by 5 pixels over the crossing.
        if (on)
            painter.fillRect(QRect(QPoint(w / 2 - 2, h / 2 - 2), QPoint(w / 2 + 2, h / 2 + 2)),
                             BgrColor(0x0000FF));
    } else {
        // At height 20 step is 12: along y 2 to x 11, down x 12 to y 17, then along y 18 to x 19.
        const int step = h / 2 + 2;
        painter.drawLine(2, 2, step - 1, 2);
        painter.drawLine(step, 2, step, h - 3);
        painter.drawLine(step, h - 2, h - 1, h - 2);
    }
}

} // namespace qdx::vcl
