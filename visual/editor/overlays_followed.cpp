// The transient overlays (the outline of a band or of the item being drawn, the snap marker and
// the typed-value box) are drawn at every paint from the input state, over the kept sheet. Steps
// may end them without asking for a repaint: a band released over nothing, or from the hole of a
// selected arc, selects nothing and reports nothing. So the surface keeps what they showed and
// repaints, after each input, wherever that changed. A band or drag whose release cannot come
// any more ends as that release would.

#include "runtime/editing/act.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/rulers.h"

#include <QFocusEvent>
#include <QHideEvent>
#include <cmath>

namespace qdx::vcl {

TQDXBackEditor::TOverlays TQDXBackEditor::ShownOverlays() const {
    TOverlays shown;
    if (fEditor->Kestro() == nullptr) return shown;
    if (TAct::fDrawType != TQDXDrawType::dtNone) {
        shown.shape = TAct::fDrawType;
        shown.step = TAct::fCurState;
        shown.from = PO;
        shown.to = LP;
        shown.centre = CO;
        shown.radius = PO2;
        shown.picked = TAct::NumPoints();
        if (shown.picked > 0) {
            shown.lastX = TAct::GetPointX(shown.picked - 1);
            shown.lastY = TAct::GetPointY(shown.picked - 1);
        }
        shown.link = fLink.draw;
    }
    if (fRef.draw) {
        shown.marker = true;
        shown.markerAt = QPoint(fRef.pX, fRef.pY);
        shown.markerType = fRef.fType;
    }
    if (fEditor->fBitText) {
        shown.box = true;
        shown.typed = fEditor->feText;
        shown.caret = fEditor->fPosInput;
        shown.boxRect = rText;
    }
    return shown;
}

QRegion TQDXBackEditor::OverlayArea(const TOverlays& aOverlays) const {
    // An outline may reach anywhere: a circle through three points, a dimension's offset line.
    if (aOverlays.shape != TQDXDrawType::dtNone) return rect();
    QRegion area;
    // The marker's box with its pen of 2 pixels, anti-aliased.
    if (aOverlays.marker) area += QRect(aOverlays.markerAt - QPoint(8, 8), QSize(17, 17));
    // The typed text is centred on the view and may run past its box when long.
    if (aOverlays.box)
        area += QRect(0, 0, width(), static_cast<int>(std::ceil(aOverlays.boxRect.bottom())) + 3);
    return area & rect();
}

void TQDXBackEditor::FollowOverlays() {
    const TOverlays shown = ShownOverlays();
    if (shown == fOverlays) return;
    const QRegion area = OverlayArea(fOverlays) | OverlayArea(shown);
    fOverlays = shown;
    if (!area.isEmpty()) update(area);
}

bool TQDXBackEditor::DragUnderWay() const {
    const TQDXEdAction action = TAct::fCurAction;
    return (action == TQDXEdAction::eaSelection && TAct::fCurState == TQDXEdState::edSelectDrag) ||
           action == TQDXEdAction::eaMove || action == TQDXEdAction::eaMoveText;
}

bool TQDXBackEditor::LeftButtonDrags() const {
    return DragUnderWay() || fDraggingRichTextSel || fEditor->Rulers()->DraggingAlign != 0;
}

void TQDXBackEditor::EndDrag() {
    // Not while the panel goes: it hides its children after its own parts are gone.
    if (!fDScroll.fReady || !DragUnderWay() || fEditor->Kestro() == nullptr) return;
    MouseUp(Qt::LeftButton, {}, LP.x(), LP.y());
}

void TQDXBackEditor::focusOutEvent(QFocusEvent* aEvent) {
    FollowFocus();
    QWidget::focusOutEvent(aEvent);
    // A popup of the surface's own (the size menu, the font list) gives the focus back.
    if (aEvent->reason() != Qt::PopupFocusReason && !fEditorGoing) EndDrag();
}

void TQDXBackEditor::focusInEvent(QFocusEvent* aEvent) {
    FollowFocus();
    QWidget::focusInEvent(aEvent);
}

void TQDXBackEditor::hideEvent(QHideEvent* aEvent) {
    QWidget::hideEvent(aEvent);
    EndDrag();
}

} // namespace qdx::vcl
