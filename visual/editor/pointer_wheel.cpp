// The wheel over the surface: Ctrl zooms, Shift scrolls across, anything else scrolls down.

#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace qdx::vcl {

// A sideways turn counts only when there is no vertical one, and its sign is then used the same
// way. An ignored event goes on to the parent widget.
void TQDXBackEditor::wheelEvent(QWheelEvent* aEvent) {
    const QPoint turn = aEvent->angleDelta();
    const int32_t delta = turn.y() != 0 ? turn.y() : turn.x();
    if (delta == 0 || !fEditor->Options().Contains(TQDXEditorOption::eoMouseWheel)) {
        aEvent->ignore();
        return;
    }
    WMMouseWheel(delta, aEvent->modifiers());
    aEvent->accept();
}

void TQDXBackEditor::WMMouseWheel(int32_t aDelta, Qt::KeyboardModifiers Shift) {
    if (!fEditor->Options().Contains(TQDXEditorOption::eoMouseWheel)) return;
    // Other flags, such as the keypad's, are masked off, and the comparisons below are exact: Ctrl
    // with Shift neither zooms nor scrolls across, it scrolls down.
    const Qt::KeyboardModifiers keys =
        Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (keys == Qt::KeyboardModifiers(Qt::ControlModifier)) {
        if (aDelta > 0)
            fEditor->IncZoom();
        else
            fEditor->DecZoom();
        return;
    }
    QScrollBar* bar = keys == Qt::KeyboardModifiers(Qt::ShiftModifier) ? fEditor->HorzScroll()
                                                                       : fEditor->VertScroll();
    if (!bar->isEnabled()) return;
    // Forwards goes back towards the start of the sheet.
    const int step = 10 * QApplication::wheelScrollLines();
    bar->setValue(bar->value() + (aDelta > 0 ? -step : step));
}

} // namespace qdx::vcl
