// Steps that change only the selection and the items it holds: a drag step, a move by the
// keyboard, a click or band of the selection tool, an inspector edit. Among thousands of items
// each redraws the kept sheet only where the selected items and what follows them were and are,
// not the whole view.

#include "runtime/model/item_edit_area.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"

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

bool TQDXBackEditor::ItemsEdited() {
    const TQDXLabelVCL* label = fEditor->Kestro();
    const TQDXItemEditArea* edit = label != nullptr ? label->ClosingItemEdit() : nullptr;
    if (edit == nullptr || edit->beyond || !fDScroll.fReady || fDragStep) return false;
    // The repaints the edit's own changes asked for are covered by its area; any other change
    // since the sheet was drawn shows in the key, and the whole sheet is drawn again.
    const int own = fEditSerial == edit->serial ? fEditRepaints : 0;
    QRegion area;
    for (const TQDXEditedItem& edited : edit->items)
        area += BoundsArea(edited.bounds) | ItemArea(*edited.item);
    if (!SheetChangedSince({*edit, fRepaints - own}, WithinView(area))) return false;
    // The grips, rulers and marks are drawn over the kept sheet at every paint.
    update();
    return true;
}

} // namespace qdx::vcl
