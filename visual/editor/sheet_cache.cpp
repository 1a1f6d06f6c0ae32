// The drawn sheet kept between paints: the margin, the sheet, the grid, the reference lines and
// the items, everything below the grips and marks. A paint of a view whose sheet has not changed
// copies it instead of drawing every item again; a drag step redraws into it only the area it
// changed. Whatever the key below does not capture draws the sheet afresh.

#include "runtime/core/records.h"
#include "runtime/editing/act.h"
#include "runtime/model/base_item.h"
#include "runtime/model/item_edit_area.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/grid.h"
#include "visual/editor/sel_colors.h"
#include "visual/render/draw.h"
#include "visual/render/paint.h"

#include <QBackingStore>
#include <QHash>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <cstring>

namespace qdx::vcl {
namespace {

void Mix(uint64_t& aHash, uint64_t aValue) {
    aHash ^= aValue + 0x9E3779B97F4A7C15ull + (aHash << 6) + (aHash >> 2);
}

void MixFloat(uint64_t& aHash, double aValue) {
    uint64_t bits = 0;
    std::memcpy(&bits, &aValue, sizeof bits);
    Mix(aHash, bits);
}

// One item's part of the key: its place, and its state and visibility folded into aLook.
uint64_t ItemKey(const TQDXBaseItem* aItem, const TQDXRect& aBounds, uint64_t aLook) {
    uint64_t h = reinterpret_cast<uintptr_t>(aItem);
    for (const int64_t v : {aBounds.Left, aBounds.Top, aBounds.Right, aBounds.Bottom})
        Mix(h, static_cast<uint64_t>(v));
    Mix(h, aLook);
    return h;
}

uint64_t ItemLook(bool aWithSelection, TQDXItemState aState, bool aShown) {
    const uint64_t state = aWithSelection ? static_cast<uint64_t>(aState) : 0;
    return state * 2 + (aShown ? 1 : 0);
}

} // namespace

struct TQDXBackEditor::TSheetCache {
    QImage image;
    uint64_t key = 0;
    bool valid = false;
    // Parts of the image a drag step changed, drawn again at the next paint.
    QRegion dirty;
    // Where those parts are drawn before they are copied into the image (see RedrawSheetParts).
    QImage scratch;
    // The render context's paint as the sheet pass left it, for the overlays of a copied sheet.
    TQDXPaint paint;
};

void TQDXBackEditor::TSheetCacheDeleter::operator()(TSheetCache* aCache) const {
    delete aCache;
}

// Everything the sheet's pixels depend on, folded into one value: the surface and its pixel
// format, the view (zoom, scrolling, sheet size), the editor's colours and grid, the repaints
// the editor was asked for, and each item's place, visibility and state. Zero while a text is
// edited in place or the rich-text toolbar shows: the sheet is then always drawn afresh. What an
// item edit changes (the repaints, the modified flag, the items' looks, added up) comes last, so
// that the key of the view as the edit found it is had from the same pass (SheetChangedSince).
TQDXBackEditor::TSheetParts TQDXBackEditor::SheetParts(QImage::Format aFormat, qreal aRatio,
                                                       bool aWithSelection) const {
    TSheetParts parts;
    const TQDXLabelVCL* label = fEditor->Kestro();
    if (fToolbarVisible || TAct::fCurAction == TQDXEdAction::eaEdText ||
        TAct::fCurAction == TQDXEdAction::eaMoveText)
        return parts;
    uint64_t h = 1;
    Mix(h, static_cast<uint64_t>(aFormat));
    MixFloat(h, aRatio);
    Mix(h, static_cast<uint64_t>(width()));
    Mix(h, static_cast<uint64_t>(height()));
    Mix(h, reinterpret_cast<uintptr_t>(label));
    Mix(h, hasFocus() ? 1 : 0);
    // A selection step changes these; of what it leaves on the sheet, only a text being edited in
    // place depends on the action, and only when that text is selected.
    parts.withSelection = aWithSelection;
    if (aWithSelection) {
        Mix(h, static_cast<uint64_t>(TAct::fCurAction));
        Mix(h, static_cast<uint64_t>(TAct::fCurState));
    }
    // A text being typed draws its caret and selection from the render context.
    Mix(h, static_cast<uint64_t>(fDrw->State()));
    Mix(h, qHash(fDrw->aTxt));
    for (const int32_t v : {fDrw->aPos, fDrw->aSelStart, fDrw->aSelEnd})
        Mix(h, static_cast<uint64_t>(static_cast<int64_t>(v)));
    MixFloat(h, Zoom());
    MixFloat(h, TranslateX());
    MixFloat(h, TranslateY());
    for (const int64_t v :
         {int64_t{fDScroll.sPosX}, int64_t{fDScroll.sPosY}, fDScroll.bWLab, fDScroll.bHLab,
          fDScroll.bSWLab, fDScroll.bSHLab, int64_t{fDPIX}, int64_t{fDPIY}})
        Mix(h, static_cast<uint64_t>(v));
    Mix(h, fEditor->MarginColor().rgba());
    Mix(h, fEditor->BackColor().rgba());
    Mix(h, fEditor->Options().Contains(TQDXEditorOption::eoResizeDataText) ? 1 : 0);
    const TQDXGrid* grid = fEditor->Grid();
    Mix(h, static_cast<uint64_t>(grid->Style()));
    Mix(h, static_cast<uint64_t>(grid->BaseIncX()));
    Mix(h, static_cast<uint64_t>(grid->BaseIncY()));
    Mix(h, grid->StepColor().rgba());
    Mix(h, grid->UnitsColor().rgba());
    Mix(h, fEditor->SelectionColors()->RefLine().rgba());
    if (label != nullptr) {
        Mix(h, static_cast<uint64_t>(label->Measure()->DrawScale()));
        for (int32_t i = 1; i <= label->NumRefLines(); ++i) {
            const TQDXRefLine line = label->GetRefLine(i);
            for (const int64_t v : {line.bX1(), line.bY1(), line.bX2(), line.bY2()})
                Mix(h, static_cast<uint64_t>(v));
        }
        Mix(h, static_cast<uint64_t>(label->ItemsCount()));
        for (int32_t i = 1; i <= label->ItemsCount(); ++i) {
            const TQDXBaseItem* item = label->GetItem(i);
            Mix(h, reinterpret_cast<uintptr_t>(item));
            parts.looks += ItemKey(item, item->BoundsRect(),
                                   ItemLook(aWithSelection, item->State(), item->IsShown()));
        }
    }
    parts.fixed = h;
    return parts;
}

uint64_t TQDXBackEditor::SheetKey(const TSheetParts& aParts, int aRepaints, bool aModified,
                                  uint64_t aLooks) {
    if (aParts.fixed == 0) return 0;
    uint64_t h = aParts.fixed;
    if (aParts.withSelection) Mix(h, static_cast<uint64_t>(aRepaints));
    Mix(h, aModified ? 1 : 0);
    Mix(h, aLooks);
    return h == 0 ? 1 : h;
}

uint64_t TQDXBackEditor::SheetKey(QImage::Format aFormat, qreal aRatio, bool aWithSelection) const {
    const TSheetParts parts = SheetParts(aFormat, aRatio, aWithSelection);
    const TQDXLabelVCL* label = fEditor->Kestro();
    return SheetKey(parts, fRepaints, label != nullptr && label->Modified(), parts.looks);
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

bool TQDXBackEditor::SheetChangedSince(const TSheetBefore& aBefore, const QRegion& aArea) {
    if (!fSheet || !fSheet->valid || fSheet->key == 0) return false;
    QImage::Format format;
    qreal ratio;
    SheetFormat(format, ratio);
    const TSheetParts parts = SheetParts(format, ratio, true);
    // The edited items' looks as the edit found them in place of their looks now.
    uint64_t looks = parts.looks;
    for (const TQDXEditedItem& edited : aBefore.edit.items) {
        const TQDXBaseItem* item = edited.item;
        looks += ItemKey(item, edited.bounds, ItemLook(true, edited.state, edited.shown)) -
                 ItemKey(item, item->BoundsRect(), ItemLook(true, item->State(), item->IsShown()));
    }
    if (fSheet->key != SheetKey(parts, aBefore.repaints, aBefore.edit.modified, looks))
        return false;
    fSheet->key = SheetKey(parts, fRepaints, fEditor->Kestro()->Modified(), parts.looks);
    fSheet->dirty += aArea;
    return true;
}

void TQDXBackEditor::SheetChanged(const QRegion& aArea) {
    QImage::Format format;
    qreal ratio;
    SheetFormat(format, ratio);
    fSheet->key = SheetKey(format, ratio);
    fSheet->dirty += aArea;
}

void TQDXBackEditor::DropSheet() {
    if (fSheet) fSheet->valid = false;
}

void TQDXBackEditor::DrawSheetInto(QImage& aImage, const QRegion& aArea, bool aClipGround) {
    QPainter painter(&aImage);
    DrawSheet(painter, aArea, aClipGround);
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
    if (sheet.scratch.size() != sheet.image.size() ||
        sheet.scratch.format() != sheet.image.format())
        sheet.scratch = QImage(sheet.image.size(), sheet.image.format());
    const qreal ratio = sheet.image.devicePixelRatio();
    sheet.scratch.setDevicePixelRatio(ratio);
    DrawSheetInto(sheet.scratch, aArea, true);
    const QRect pixels = sheet.image.rect();
    const qsizetype bytes = sheet.image.depth() / 8;
    for (const QRect& part : aArea) {
        // Rounded outwards: an item reaches a few pixels past whatever part it may show in.
        const QRect from =
            QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio).toAlignedRect() &
            pixels;
        for (int y = from.top(); y <= from.bottom(); ++y)
            std::memcpy(sheet.image.scanLine(y) + from.left() * bytes,
                        sheet.scratch.constScanLine(y) + from.left() * bytes,
                        static_cast<size_t>(from.width() * bytes));
    }
}

void TQDXBackEditor::paintEvent(QPaintEvent* aEvent) {
    QImage::Format format;
    qreal ratio;
    SheetFormat(format, ratio);
    const uint64_t key = SheetKey(format, ratio);
    if (key == 0 || width() <= 0 || height() <= 0) {
        DropSheet();
        QPainter painter(this);
        Draw(painter, aEvent->region());
        fChanges = {};
        return;
    }
    if (!fSheet) fSheet.reset(new TSheetCache);
    TSheetCache& sheet = *fSheet;
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (!sheet.valid || sheet.key != key || sheet.image.size() != pixels ||
        sheet.image.format() != format || sheet.image.devicePixelRatio() != ratio) {
        if (sheet.image.size() != pixels || sheet.image.format() != format)
            sheet.image = QImage(pixels, format);
        sheet.image.setDevicePixelRatio(ratio);
        sheet.valid = true;
        sheet.key = key;
        sheet.dirty = {};
        DrawSheetInto(sheet.image, rect(), false);
    } else if (!sheet.dirty.isEmpty()) {
        RedrawSheetParts(sheet.dirty);
        sheet.dirty = {};
    }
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
}

} // namespace qdx::vcl
