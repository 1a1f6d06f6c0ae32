// Steps that change only the selection and the items it holds: a drag step, a move by the
// keyboard, a click or band of the selection tool, an inspector or dialog edit. Among thousands of
// items each redraws the kept sheet only where the selected items and what follows them were and
// are, not the whole view.

#include "runtime/model/base_item.h"
#include "runtime/model/item_edit_area.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"

#include <QImage>
#include <QRegion>
#include <algorithm>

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
    // What the selection draws is measured from its drawing: once before the step and once
    // after it.
    const QRegion sheetBefore = SelectionArea();
    const QRegion before = DragArea(sheetBefore);
    const bool kept = SheetKept();
    const int32_t scrollX = fDScroll.sPosX, scrollY = fDScroll.sPosY;
    const float zoom = Zoom();
    const bool asked = HoldRepaints(aChange);
    if (fDScroll.sPosX != scrollX || fDScroll.sPosY != scrollY || Zoom() != zoom) {
        update();
        return;
    }
    // Whether or not the step asked for a repaint, what it changed is the selection's.
    const bool redraw = kept && !SheetKept();
    if (!redraw && !asked) return;
    const QRegion sheetAfter = SelectionArea();
    if (redraw) SheetChanged(sheetBefore | sheetAfter);
    if (asked) update(before | DragArea(sheetAfter));
}

void TQDXBackEditor::SelectionStep(const std::function<void()>& aPick) {
    QImage::Format format;
    qreal ratio;
    SheetFormat(format, ratio);
    const bool kept = SheetKept();
    const uint64_t rest = kept ? SheetKey(format, ratio, false) : 0;
    const QRegion before = kept ? SelectionArea() : QRegion();
    // An item drawn selected may draw otherwise than unselected (a picture's editor outline): what
    // every item draws as the kept sheet shows it is measured before the pick, for those it
    // selects or lets go.
    TQDXLabelVCL* label = fEditor->Kestro();
    std::vector<TQDXBaseItem*> was;
    if (kept && label != nullptr) {
        for (int32_t i = 1; i <= label->GetSelectionCount(); ++i)
            was.push_back(label->GetSelection(i));
        label->ItemsReaching({});
    }
    const bool asked = HoldRepaints(aPick);
    // A pick that asked for no repaint may still have changed the action (a press on the
    // selection starts a move): the kept sheet stays the view's all the same.
    if (rest != 0 && !SheetKept() && SheetKey(format, ratio, false) == rest)
        SheetChanged(before | SelectionArea() | Reselected(was));
    // The overlays (grips, band, rulers) are drawn over the kept sheet at every paint, so the
    // whole view is repainted; only the sheet's redraw is limited.
    if (asked) update();
}

bool TQDXBackEditor::ItemsEdited() {
    const TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr || !fDScroll.fReady || fDragStep) return false;
    const TQDXItemEditArea* edit = label->ClosingItemEdit();
    if (edit == nullptr) edit = label->OpenItemEdit();
    if (edit == nullptr || edit->beyond) return false;
    // Each item's drawing since the edit opened, which the kept sheet may show any of.
    if (fEditDrawnSerial != edit->serial || fEditDrawn.size() != edit->items.size()) {
        fEditDrawnSerial = edit->serial;
        fEditDrawn.clear();
        for (const TQDXEditedItem& edited : edit->items)
            fEditDrawn.push_back(edited.drawn);
    }
    QRegion area;
    for (size_t i = 0; i < edit->items.size(); ++i) {
        const TQDXEditedItem& edited = edit->items[i];
        const TQDXRect b = edited.bounds;
        // An item laid out since it opened may have drawn anywhere before.
        if (b.Left == b.Right && b.Top == b.Bottom) area += rect();
        const TQDXRect now = edited.item->DrawnBounds();
        TQDXRect& drawn = fEditDrawn[i];
        drawn = TQDXRect::Create(std::min({drawn.Left, drawn.Right, now.Left, now.Right}),
                                 std::min({drawn.Top, drawn.Bottom, now.Top, now.Bottom}),
                                 std::max({drawn.Left, drawn.Right, now.Left, now.Right}),
                                 std::max({drawn.Top, drawn.Bottom, now.Top, now.Bottom}));
        area += DrawnArea(drawn) | ItemArea(*edited.item);
    }
    // The repaints the edit's own changes asked for are covered by its area; any other change
    // since the sheet was drawn shows in the key, and the whole sheet is drawn again.
    const int own = fEditSerial == edit->serial ? fEditRepaints : 0;
    if (!SheetChangedSince({*edit, fRepaints - own}, WithinView(area))) return false;
    // The grips, rulers and marks are drawn over the kept sheet at every paint.
    update();
    return true;
}

} // namespace qdx::vcl
