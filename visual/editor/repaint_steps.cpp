// Steps that change only the selection and the items it holds: a drag step, a move by the
// keyboard, a click or band of the selection tool. Among thousands of items each redraws the kept
// sheet only where the selected items and what follows them were and are, not the whole view.

#include "visual/editor/back_editor.h"

#include <QImage>
#include <QRegion>

namespace qdx::vcl {

bool TQDXBackEditor::HoldRepaints(const std::function<void()>& aChange) {
    struct TGuard {
        TQDXBackEditor& surface;
        ~TGuard() {
            surface.fDragStep = false;
            if (surface.fDragRepaint) surface.update();
        }
    } guard{*this};
    fDragStep = true;
    fDragRepaint = false;
    aChange();
    const bool asked = fDragRepaint;
    fDragRepaint = false;
    return asked;
}

void TQDXBackEditor::SelectedItemsStep(const std::function<void()>& aChange) {
    const QRegion before = DragArea();
    const bool kept = SheetKept();
    const int32_t scrollX = fDScroll.sPosX, scrollY = fDScroll.sPosY;
    const float zoom = Zoom();
    if (!HoldRepaints(aChange)) return;
    if (fDScroll.sPosX != scrollX || fDScroll.sPosY != scrollY || Zoom() != zoom) {
        update();
        return;
    }
    const QRegion changed = before | DragArea();
    if (kept) SheetChanged(changed);
    update(changed);
}

void TQDXBackEditor::SelectionStep(const std::function<void()>& aPick) {
    QImage::Format format;
    qreal ratio;
    SheetFormat(format, ratio);
    const bool kept = SheetKept();
    const uint64_t rest = kept ? SheetKey(format, ratio, false) : 0;
    const QRegion before = kept ? DragArea() : QRegion();
    if (!HoldRepaints(aPick)) return;
    // The overlays (grips, band, rulers) are drawn over the kept sheet at every paint, so the
    // whole view is repainted; only the sheet's redraw is limited.
    if (rest != 0 && SheetKey(format, ratio, false) == rest) SheetChanged(before | DragArea());
    update();
}

} // namespace qdx::vcl
