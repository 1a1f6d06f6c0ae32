// Steps that change only the selection and the items it holds: a drag step, a move by the
// keyboard, a click or band of the selection tool, an inspector or dialog edit. Among thousands of
// items each redraws the kept sheet only where the selected items and what follows them were and
// are, not the whole view.

#include "runtime/editing/act.h"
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
    // A step within another (a drag of the text edited in place) hands what it leaves over to the
    // outer one.
    struct TGuard {
        TQDXBackEditor& surface;
        bool outer, outerAsked;
        ~TGuard() {
            surface.fDragStep = outer;
            const bool left = surface.fDragRepaint;
            surface.fDragRepaint = outerAsked || (outer && left);
            if (left && !outer) surface.update();
        }
    } guard{*this, fDragStep, fDragRepaint};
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
    if (redraw) {
        const std::vector<TQDXBaseItem*> moved = SelectedAndLinked();
        SheetChanged(sheetBefore | sheetAfter, FirstPlace({moved.begin(), moved.end()}));
    }
    if (asked) update(before | DragArea(sheetAfter));
}

void TQDXBackEditor::SelectionStep(const std::function<void()>& aPick) {
    // The overlays (grips, band, rulers) are drawn over the kept sheet at every paint, so the
    // whole view is repainted; only the sheet's redraw is limited.
    if (SelectedChange(aPick)) update();
}

void TQDXBackEditor::HostSelectionStep(const std::function<void()>& aChange) {
    const TQDXLabelVCL* label = fEditor->Kestro();
    // The label keeps one log of its notes: another view's step logging them takes this change
    // as its own, and this view draws the sheet afresh.
    if (fDragStep || label == nullptr || label->LoggingDrawnNotes()) {
        aChange();
        return;
    }
    SelectionStep(aChange);
}

bool TQDXBackEditor::EditingInPlace() const {
    const TQDXEdAction action = TAct::fCurAction;
    return fToolbarVisible || TAct::fDrawType == TQDXDrawType::dtText ||
           action == TQDXEdAction::eaEdText || action == TQDXEdAction::eaMoveText;
}

bool TQDXBackEditor::SelectedChange(const std::function<void()>& aChange) {
    TQDXLabelVCL* label = fEditor->Kestro();
    QImage::Format format;
    qreal ratio;
    SheetFormat(format, ratio);
    if (label == nullptr || !SheetKept()) return HoldRepaints(aChange) || label == nullptr;
    const uint64_t fixed = SheetParts(format, ratio, true).fixed;
    const uint64_t look = label->WholeChanges();
    // What every item draws, measured before the step, gives what an item it selects or lets go
    // drew as the sheet shows it.
    label->ItemsReaching({});
    std::vector<TQDXBaseItem*> selected;
    for (int32_t i = 1; i <= label->GetSelectionCount(); ++i)
        selected.push_back(label->GetSelection(i));
    const std::vector<TQDXBaseItem*> was = SelectedAndLinked();
    const QRegion before = SelectionArea();
    std::vector<const TQDXBaseItem*> noted;
    bool asked = false;
    {
        struct TLog {
            TQDXLabelVCL& label;
            ~TLog() { label.LogDrawnNotes(nullptr); }
        } log{*label};
        label->LogDrawnNotes(&noted);
        asked = HoldRepaints(aChange);
    }
    if (SheetKept()) return asked;
    // Only the items selected before or after the step, and the links that follow them, may have
    // changed, and the list not at all (an item freed is none to ask what it drew: a text left
    // empty at the end of its editing, a paste, draw the sheet afresh).
    const std::vector<TQDXBaseItem*> now = SelectedAndLinked();
    std::vector<const TQDXBaseItem*> own(was.begin(), was.end());
    own.insert(own.end(), now.begin(), now.end());
    std::sort(own.begin(), own.end());
    const bool listed = std::all_of(noted.begin(), noted.end(), [&](const TQDXBaseItem* aItem) {
        return aItem != nullptr && std::binary_search(own.begin(), own.end(), aItem);
    });
    if (listed && label->WholeChanges() == look && SheetParts(format, ratio, true).fixed == fixed)
        SheetChanged(before | SelectionArea() | Reselected(selected), FirstPlace(own));
    return true;
}

void TQDXBackEditor::EditingStep(const std::function<void()>& aChange) {
    if (!EditingInPlace()) {
        aChange();
        return;
    }
    if (SelectedChange(aChange)) update();
}

void TQDXBackEditor::FollowFocus() {
    if (fEditorGoing) return;
    const bool focus = hasFocus();
    if (focus == fFocusShown) return;
    // Painted by the caller: a focus event repaints the widget, a paint is under way.
    SelectedChange([&] { fFocusShown = focus; });
}

std::vector<TQDXBaseItem*> TQDXBackEditor::SelectedAndLinked() const {
    std::vector<TQDXBaseItem*> items;
    const TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr) return items;
    for (int32_t i = 1; i <= label->GetSelectionCount(); ++i)
        items.push_back(label->GetSelection(i));
    for (int32_t i = 1; i <= label->GetLinksCount(); ++i)
        items.push_back(label->GetLink(i));
    return items;
}

bool TQDXBackEditor::ItemsEdited() {
    TQDXLabelVCL* label = fEditor->Kestro();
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
        const TQDXRect now = label->KeptDrawnBounds(*edited.item);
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
    std::vector<const TQDXBaseItem*> items;
    for (const TQDXEditedItem& edited : edit->items)
        items.push_back(edited.item);
    if (!SheetChangedSince({*edit, fRepaints - own}, WithinView(area), FirstPlace(items)))
        return false;
    // The grips, rulers and marks are drawn over the kept sheet at every paint.
    update();
    return true;
}

} // namespace qdx::vcl
