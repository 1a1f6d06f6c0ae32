/*
 * Forwards painting, mouse presses and mouse moves to callbacks set by the owner, with positions
 * in widget coordinates; an unset callback is skipped.
 */
#include "visual/dialogs/paint_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace qdx::vcl {

TQDXPaintBox::TQDXPaintBox(QWidget* aParent) : QWidget(aParent) {
    // Without tracking, Qt would report moves only while a button is held.
    setMouseTracking(true);
}

void TQDXPaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (OnPaint) OnPaint(painter);
}

void TQDXPaintBox::mousePressEvent(QMouseEvent* aEvent) {
    if (OnMouseDown) OnMouseDown(aEvent->position().toPoint());
}

void TQDXPaintBox::mouseMoveEvent(QMouseEvent* aEvent) {
    if (OnMouseMove) OnMouseMove(aEvent->position().toPoint());
}

} // namespace qdx::vcl
