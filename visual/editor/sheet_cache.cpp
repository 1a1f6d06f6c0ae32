// The drawn sheet kept between paints: the margin, the sheet, the grid, the reference lines and
// the items, everything below the grips and marks. A paint of a view whose sheet has not changed
// copies it instead of drawing every item again; a drag step redraws into it only the area it
// changed. Whatever the key below does not capture draws the sheet afresh.

#include "runtime/core/key_mix.h"
#include "runtime/core/records.h"
#include "runtime/data/data.h"
#include "runtime/editing/act.h"
#include "runtime/model/base_item.h"
#include "runtime/model/item_edit_area.h"
#include "runtime/model/label.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/grid.h"
#include "visual/editor/sel_colors.h"
#include "visual/render/draw.h"
#include "visual/render/image_parts.h"
#include "visual/render/paint.h"
#include "visual/render/partial_check.h"

#include <QBackingStore>
#include <QHash>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <chrono>
#include <functional>
#include <utility>

namespace qdx::vcl {

struct TQDXBackEditor::TSheetCache {
    QImage image;
    uint64_t key = 0;
    bool valid = false;
    // Parts of the image a drag step changed, drawn again at the next paint.
    QRegion dirty;
    // What the last paint drew of the sheet: all of it, the parts changed, or nothing.
    QRegion drawn;
    // Where those parts are drawn before they are copied into the image (see RedrawSheetParts).
    QImage scratch;
    // The render context's paint as the sheet pass left it, for the overlays of a copied sheet.
    TQDXPaint paint;
    // The key's view part, and the item edit open and reaching no further than its items when
    // the sheet was drawn or last brought up to date: what changed since was that edit's own.
    uint64_t fixed = 0;
    uint32_t edit = 0;
    // The rest of what the key was made of, beside the counts of the items' changes, and the
    // label's count of list changes: a paint that finds only those counts changed, by the items
    // the label noted since (NotedChanged), draws the sheet again only where they drew and draw.
    uint64_t look = 0;
    TQDXEdAction action = TQDXEdAction::eaSelection;
    TQDXEdState step = TQDXEdState::edPickPoint;
    int repaints = 0;
    uint64_t states = 0;
    uint64_t labelLook = 0;
    uint64_t list = 0;
    // The first drawing place among the items the steps since the last paint changed.
    size_t changedFrom = SIZE_MAX;
    // What lies under the items a run of steps changes (a text typed into, a shape whose values
    // are typed, an item dragged): the sheet as a whole pass leaves it before it draws the item at
    // place underFrom, within underArea, for a list of underCount items. A step then draws those
    // items and the ones over them alone.
    QImage under;
    QRegion underArea;
    size_t underFrom = 0;
    int32_t underCount = -1;
};

void TQDXBackEditor::TSheetCacheDeleter::operator()(TSheetCache* aCache) const {
    delete aCache;
}

// Everything the sheet's pixels depend on, folded into one value: the surface and its pixel
// format, the view (zoom, scrolling, sheet size), the editor's colours and grid, the layers'
// options, the repaints the editor was asked for and the label's counts of the changes of what its
// items draw and of their states, and what a text edited in place shows beside its text. The counts
// cost nothing to read, so that a key is had without looking at the items.
TQDXBackEditor::TSheetParts TQDXBackEditor::SheetParts(QImage::Format aFormat, qreal aRatio,
                                                       bool aWithSelection) const {
    TSheetParts parts;
    const TQDXLabelVCL* label = fEditor->Kestro();
    uint64_t h = 1;
    MixKey(h, static_cast<uint64_t>(aFormat));
    MixKeyFloat(h, aRatio);
    MixKey(h, static_cast<uint64_t>(width()));
    MixKey(h, static_cast<uint64_t>(height()));
    MixKey(h, reinterpret_cast<uintptr_t>(label));
    MixKeyFloat(h, Zoom());
    MixKeyFloat(h, TranslateX());
    MixKeyFloat(h, TranslateY());
    for (const int64_t v :
         {int64_t{fDScroll.sPosX}, int64_t{fDScroll.sPosY}, fDScroll.bWLab, fDScroll.bHLab,
          fDScroll.bSWLab, fDScroll.bSHLab, int64_t{fDPIX}, int64_t{fDPIY}})
        MixKey(h, static_cast<uint64_t>(v));
    MixKey(h, fEditor->MarginColor().rgba());
    MixKey(h, fEditor->BackColor().rgba());
    MixKey(h, fEditor->Options().Contains(TQDXEditorOption::eoResizeDataText) ? 1 : 0);
    const TQDXGrid* grid = fEditor->Grid();
    MixKey(h, static_cast<uint64_t>(grid->Style()));
    MixKey(h, static_cast<uint64_t>(grid->BaseIncX()));
    MixKey(h, static_cast<uint64_t>(grid->BaseIncY()));
    MixKey(h, grid->StepColor().rgba());
    MixKey(h, grid->UnitsColor().rgba());
    MixKey(h, fEditor->SelectionColors()->RefLine().rgba());
    if (label != nullptr) {
        MixKey(h, static_cast<uint64_t>(label->Measure()->DrawScale()));
        // Bound items mark their reference point only while the label's data has records, which
        // a preview's or a print's run may find after the sheet was drawn.
        if (const TQDXData* data = label->Data()) MixKey(h, data->HasData() ? 1 : 0);
        for (int32_t i = 1; i <= label->NumRefLines(); ++i) {
            const TQDXRefLine line = label->GetRefLine(i);
            for (const int64_t v : {line.bX1(), line.bY1(), line.bX2(), line.bY2()})
                MixKey(h, static_cast<uint64_t>(v));
        }
        // A layer shown or hidden changes what its items show.
        for (int32_t i = 1; i <= label->GetLayersCount(); ++i) {
            const TQDXLayer* layer = label->GetLayer(i);
            MixKey(h, reinterpret_cast<uintptr_t>(layer));
            MixKey(h, layer->Options().ToBits());
        }
    }
    parts.fixed = h;
    parts.withSelection = aWithSelection;
    if (aWithSelection) parts.look = EditLook();
    return parts;
}

// A text being typed draws its caret and selection from the render context: only the edited
// item shows them, and a step of the selection redraws them where they were and are. Its state is
// not the sheet's: the pass sets it before it draws an item.
uint64_t TQDXBackEditor::EditLook() const {
    uint64_t h = 1;
    // Only a text being typed shows the focus, by its caret: a dialog opened over the editor
    // leaves its sheet as it was.
    const TQDXEdAction action = TAct::fCurAction;
    if (action == TQDXEdAction::eaText || action == TQDXEdAction::eaRichText ||
        action == TQDXEdAction::eaEdText)
        MixKey(h, fFocusShown ? 1 : 0);
    MixKey(h, qHash(fDrw->aTxt));
    for (const int32_t v : {fDrw->aPos, fDrw->aSelStart, fDrw->aSelEnd})
        MixKey(h, static_cast<uint64_t>(static_cast<int64_t>(v)));
    return h;
}

uint64_t TQDXBackEditor::LabelLook(bool aItems) const {
    const TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr) return 0;
    uint64_t h = 1;
    MixKey(h, reinterpret_cast<uintptr_t>(label));
    MixKey(h, aItems ? label->RestyleChanges() : label->WholeChanges());
    MixKey(h, static_cast<uint64_t>(label->Measure()->DrawScale()));
    MixKey(h, label->ShowDispWidthHandle() ? 1 : 0);
    if (const TQDXData* data = label->Data()) MixKey(h, data->HasData() ? 1 : 0);
    for (int32_t i = 1; i <= label->GetLayersCount(); ++i) {
        const TQDXLayer* layer = label->GetLayer(i);
        MixKey(h, reinterpret_cast<uintptr_t>(layer));
        MixKey(h, layer->Options().ToBits());
    }
    return h;
}

TQDXBackEditor::TSheetCounts TQDXBackEditor::SheetCounts() const {
    const TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr) return {fRepaints, 0, 0};
    return {fRepaints, label->DrawnChanges(), label->StateChanges()};
}

uint64_t TQDXBackEditor::SheetKey(const TSheetParts& aParts, const TSheetCounts& aCounts) {
    if (aParts.fixed == 0) return 0;
    uint64_t h = aParts.fixed;
    // A selection step changes these; of what it leaves on the sheet, only a text being edited
    // in place depends on the action and its caret, and only when that text is selected.
    if (aParts.withSelection) {
        MixKey(h, static_cast<uint64_t>(TAct::fCurAction));
        MixKey(h, static_cast<uint64_t>(TAct::fCurState));
        MixKey(h, static_cast<uint64_t>(aCounts.repaints));
        MixKey(h, aCounts.states);
        MixKey(h, aParts.look);
    }
    MixKey(h, aCounts.changes);
    return h == 0 ? 1 : h;
}

uint64_t TQDXBackEditor::SheetKey(QImage::Format aFormat, qreal aRatio, bool aWithSelection) const {
    return SheetKey(SheetParts(aFormat, aRatio, aWithSelection), SheetCounts());
}

uint32_t TQDXBackEditor::EditDrawnIn() const {
    const TQDXLabelVCL* label = fEditor->Kestro();
    const TQDXItemEditArea* edit = label != nullptr ? label->OpenItemEdit() : nullptr;
    return edit != nullptr && !edit->beyond ? edit->serial : 0;
}

// The format and pixel ratio of what the widget paints into, so that the kept sheet holds the
// very pixels a direct pass would leave there.
void TQDXBackEditor::SheetFormat(QImage::Format& aFormat, qreal& aRatio) const {
    aFormat = QImage::Format_ARGB32_Premultiplied;
    aRatio = devicePixelRatioF();
    QBackingStore* store = window()->backingStore();
    if (store == nullptr) return;
    const auto* device = dynamic_cast<const QImage*>(store->paintDevice());
    if (device != nullptr && device->format() != QImage::Format_Invalid) aFormat = device->format();
}

bool TQDXBackEditor::SheetKept() const {
    if (!fSheet || !fSheet->valid) return false;
    QImage::Format format;
    qreal ratio;
    SheetFormat(format, ratio);
    return fSheet->key != 0 && fSheet->key == SheetKey(format, ratio);
}

bool TQDXBackEditor::SheetChangedSince(const TSheetBefore& aBefore, const QRegion& aArea,
                                       size_t aFrom) {
    if (!fSheet || !fSheet->valid || fSheet->key == 0) return false;
    QImage::Format format;
    qreal ratio;
    SheetFormat(format, ratio);
    const TSheetParts parts = SheetParts(format, ratio, true);
    const TQDXItemEditArea& edit = aBefore.edit;
    const bool asFound =
        fSheet->key == SheetKey(parts, {aBefore.repaints, edit.changes, edit.states});
    // Drawn while the edit was open and reached no further than its items: what changed since,
    // with the repaints it asked for, was its own.
    const bool during = fSheet->edit == edit.serial && fSheet->fixed == parts.fixed;
    if (!asFound && !during) return false;
    KeySheet(parts);
    fSheet->edit = edit.serial;
    fSheet->dirty += aArea;
    fSheet->changedFrom = std::min(fSheet->changedFrom, aFrom);
    return true;
}

void TQDXBackEditor::SheetChanged(const QRegion& aArea, size_t aFrom) {
    QImage::Format format;
    qreal ratio;
    SheetFormat(format, ratio);
    KeySheet(SheetParts(format, ratio, true));
    fSheet->edit = 0;
    fSheet->dirty += aArea;
    fSheet->changedFrom = std::min(fSheet->changedFrom, aFrom);
}

void TQDXBackEditor::KeySheet(const TSheetParts& aParts) {
    TSheetCache& sheet = *fSheet;
    const TSheetCounts counts = SheetCounts();
    sheet.key = SheetKey(aParts, counts);
    sheet.fixed = aParts.fixed;
    sheet.look = aParts.look;
    sheet.action = TAct::fCurAction;
    sheet.step = TAct::fCurState;
    sheet.repaints = counts.repaints;
    sheet.states = counts.states;
    sheet.labelLook = LabelLook();
    const TQDXLabelVCL* label = fEditor->Kestro();
    sheet.list = label != nullptr ? label->ListChanges() : 0;
}

bool TQDXBackEditor::NotedChanged(const TSheetParts& aParts) {
    TSheetCache& sheet = *fSheet;
    TQDXLabelVCL* label = fEditor->Kestro();
    const TSheetCounts counts = SheetCounts();
    if (label == nullptr || fSince.Whole() || sheet.fixed != aParts.fixed ||
        sheet.look != aParts.look || sheet.action != TAct::fCurAction ||
        sheet.step != TAct::fCurState || sheet.repaints != counts.repaints ||
        sheet.states != counts.states || sheet.labelLook != LabelLook())
        return false;
    size_t from = SIZE_MAX;
    const QRegion area = NotedArea(&from);
    // Over a list changed since, what lay under an item is drawn again from the first item.
    if (label->ListChanges() != sheet.list) from = 0;
    SheetChanged(WithinView(area), from);
    return true;
}

QRegion TQDXBackEditor::NotedArea(size_t* aFrom) const {
    TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr || fSince.Whole()) return rect();
    QRegion area;
    for (const TDrawnSince::TChange& change : fSince.Changes()) {
        if (change.before) area += DrawnArea(*change.before);
        if (change.item == nullptr) continue;
        area += ItemArea(*change.item);
        if (aFrom != nullptr) *aFrom = std::min(*aFrom, label->DrawingPlace(*change.item));
    }
    return area;
}

size_t TQDXBackEditor::FirstPlace(const std::vector<const TQDXBaseItem*>& aItems) const {
    TQDXLabelVCL* label = fEditor->Kestro();
    size_t first = SIZE_MAX;
    if (label != nullptr)
        for (const TQDXBaseItem* item : aItems)
            first = std::min(first, label->DrawingPlace(*item));
    return first;
}

void TQDXBackEditor::DropSheet() {
    if (fSheet) fSheet->valid = false;
}

void TQDXBackEditor::DrawSheetInto(QImage& aImage, const QRegion& aArea, bool aClipGround,
                                   const TSheetLayer& aLayer) {
    QPainter painter(&aImage);
    DrawSheet(painter, aArea, aClipGround, aLayer);
    fSheet->paint = fDrw->kP;
    fDrw->kC = nullptr;
}

// Qt's raster engine draws otherwise under a clip: the dashes of a selection outline, a dashed
// line type or a reference line start elsewhere, the edges of thin or anti-aliased strokes blend
// otherwise, and a scaled picture samples otherwise. So the parts are drawn without a clip into an
// image of the sheet's size, where each of their pixels comes out as in a whole pass, and copied
// from there. Only the sheet's colour and grid, plain fills and level hairlines that come out
// alike, are clipped to the parts: across the whole view they would cost more than the items a
// drag step draws.
void TQDXBackEditor::RedrawSheetParts(const QRegion& aArea) {
    TSheetCache& sheet = *fSheet;
    FitImage(sheet.scratch, sheet.image);
    const size_t from = std::exchange(sheet.changedFrom, SIZE_MAX);
    if (!RedrawOverUnder(aArea, from)) {
        sheet.underCount = -1;
        DrawSheetInto(sheet.scratch, aArea, true);
    }
    CopyParts(sheet.scratch, sheet.image, aArea);
}

// A run of steps over the same items keeps what lies under the first of them (TSheetCache's
// under), drawn once for each part of the view as a step first reaches it: each step copies it
// and draws the items from that place on. The pixels are those of a whole pass, which draws the
// same items over the same pixels. Not while the reference lines of the selection, drawn under
// every item, move with it; false, drawing nothing, then.
bool TQDXBackEditor::RedrawOverUnder(const QRegion& aArea, size_t aFrom) {
    TSheetCache& sheet = *fSheet;
    TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr || aFrom == 0 || aFrom >= static_cast<size_t>(label->ItemsCount()) ||
        label->NumRefLines() > 0)
        return false;
    if (sheet.underCount != label->ItemsCount() || aFrom < sheet.underFrom ||
        sheet.under.size() != sheet.image.size() || sheet.under.format() != sheet.image.format()) {
        FitImage(sheet.under, sheet.image);
        sheet.underArea = {};
        sheet.underFrom = aFrom;
        sheet.underCount = label->ItemsCount();
    }
    const QRegion missing = aArea.subtracted(sheet.underArea);
    if (!missing.isEmpty()) {
        DrawSheetInto(sheet.scratch, missing, true, {true, 0, sheet.underFrom});
        CopyParts(sheet.scratch, sheet.under, missing);
        sheet.underArea += missing;
    }
    CopyParts(sheet.under, sheet.scratch, aArea);
    DrawSheetInto(sheet.scratch, aArea, true, {false, sheet.underFrom, SIZE_MAX});
    return true;
}

void TQDXBackEditor::paintEvent(QPaintEvent* aEvent) {
    FollowFocus();
    QImage::Format format;
    qreal ratio;
    SheetFormat(format, ratio);
    const TSheetParts parts = SheetParts(format, ratio, true);
    const uint64_t key = SheetKey(parts, SheetCounts());
    if (width() <= 0 || height() <= 0) {
        DropSheet();
        QPainter painter(this);
        Draw(painter, aEvent->region());
        fChanges = {};
        return;
    }
    if (!fSheet) fSheet.reset(new TSheetCache);
    TSheetCache& sheet = *fSheet;
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const auto fit = [&] {
        if (sheet.image.size() != pixels || sheet.image.format() != format)
            sheet.image = QImage(pixels, format);
        sheet.image.setDevicePixelRatio(ratio);
        sheet.dirty = {};
    };
    // Drawn into the image, never on the window's backing store, where the items would be drawn
    // under the widget's clip, which the raster engine draws otherwise (see RedrawSheetParts).
    const bool sameImage = sheet.image.size() == pixels && sheet.image.format() == format &&
                           sheet.image.devicePixelRatio() == ratio;
    if (!sheet.valid || !sameImage || (sheet.key != key && !NotedChanged(parts))) {
        fit();
        sheet.valid = true;
        KeySheet(parts);
        sheet.changedFrom = SIZE_MAX;
        sheet.underCount = -1;
        sheet.edit = EditDrawnIn();
        DrawSheetInto(sheet.image, rect(), false);
        sheet.drawn = rect();
        fSheetRedrawn = rect();
    } else if (!sheet.dirty.isEmpty()) {
        RedrawSheetParts(sheet.dirty);
        fSheetRedrawn += sheet.dirty;
        sheet.drawn = std::exchange(sheet.dirty, {});
        if (TPartialCheck::On()) {
            QImage whole;
            FitImage(whole, sheet.image);
            const TQDXPaint paint = sheet.paint;
            DrawSheetInto(whole, rect(), false);
            sheet.paint = paint;
            TPartialCheck::Compare("editor", sheet.image, whole);
        }
    } else {
        sheet.drawn = {};
    }
    // The sheet shows the items as they stand: the notes from now on are what changes it.
    if (TQDXLabelVCL* label = fEditor->Kestro()) label->DrewFollowed(fSince);
    // The widget's painter only once the sheet is drawn: a render into a pixmap shares its
    // painter, which another painter begun meanwhile would end.
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& part : aEvent->region())
        painter.drawImage(QRectF(part), sheet.image,
                          QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    SetupDraw(painter);
    fDrw->kP = sheet.paint;
    DrawOverlays(painter);
    fChanges = {};
    if (TQDXLabelVCL* label = fEditor->Kestro(); label != nullptr && label->DrawnUnmeasured())
        fMeasureTimer->start();
}

void TQDXBackEditor::FollowNotes(TQDXLabelVCL* aWas, TQDXLabelVCL* aNow) {
    if (aWas != nullptr) {
        aWas->UnfollowDrawn(&fSince);
        aWas->SetSelectionStep(this, {});
    }
    fSince.Reach();
    if (aNow != nullptr) {
        aNow->FollowDrawn(&fSince);
        aNow->SetSelectionStep(
            this, [this](const std::function<void()>& aChange) { HostSelectionStep(aChange); });
    }
}

QRegion TQDXBackEditor::SheetDrawn() const {
    return fSheet ? fSheet->drawn : QRegion();
}

void TQDXBackEditor::MeasureDrawn() {
    TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr) return;
    // A slice well within a frame, so that input waiting meanwhile is taken in time.
    constexpr std::chrono::milliseconds kSlice{4};
    if (!label->MeasureDrawnUntil(std::chrono::steady_clock::now() + kSlice))
        fMeasureTimer->start();
}

} // namespace qdx::vcl
