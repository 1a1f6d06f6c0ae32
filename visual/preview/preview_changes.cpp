// The page the preview keeps between drawings. A step of the editor changes a few items among
// thousands: the page is drawn again only where those items drew as it was drawn and draw now, in
// every label of the page, and only with the items (and data copies) whose drawing reaches there,
// in their order. Those parts are drawn under the same clip and transform as a whole pass into an
// image of the view's size and copied from there, so that their pixels are a whole pass's. Whatever
// else the page depends on (the view, the sheet, the label's settings, the page shown, what the
// data copies took from the data) is folded into a key, and any change of it, or a change of the
// items the bounds index cannot name, draws the page whole.

#include "runtime/core/key_mix.h"
#include "runtime/data/data.h"
#include "runtime/model/back_surf.h"
#include "runtime/model/base_item.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "visual/component/label_vcl.h"
#include "visual/export/export_page.h"
#include "visual/preview/preview.h"
#include "visual/render/image_parts.h"
#include "visual/render/partial_check.h"

#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <unordered_set>

namespace qdx::vcl {

namespace {

// Past this many parts an area is drawn as its bounding box: thousands of parts cost more to clip
// to and to test every item against.
constexpr int kMostParts = 256;
// Device coordinates are kept within this before they are rounded to pixels.
constexpr double kFarPixels = 1e6;
// What any drawing may leave beyond its measure on the view: anti-aliased edges, hairlines, the
// rounding to pixels.
constexpr int kEdgeReach = 3;

bool Meet(const TQDXRect& a, const TQDXRect& b) {
    return a.Left <= b.Right && a.Right >= b.Left && a.Top <= b.Bottom && a.Bottom >= b.Top;
}

} // namespace

uint64_t TQDXBasePreview::PageKey() const {
    uint64_t h = 1;
    const QSize client = ClientSize();
    for (const int64_t v :
         {int64_t{client.width()}, int64_t{client.height()}, int64_t{fBackSurf.format()},
          int64_t{DMX()}, int64_t{DMY()}, int64_t{cw}, int64_t{ch}, int64_t{fDPIX}, int64_t{fDPIY},
          int64_t{fMargin}})
        MixKey(h, static_cast<uint64_t>(v));
    MixKeyFloat(h, fZScale);
    MixKey(h, fBackColor.rgba());
    const TQDXLabelVCL* label = fBaseLab;
    MixKey(h, reinterpret_cast<uintptr_t>(label));
    if (label == nullptr) return h;
    // Whatever marks the document modified without an item's note is counted here; the rest
    // (the background's colours, the page shown, the run's counts) is read.
    MixKey(h, label->WholeChanges());
    MixKey(h, static_cast<uint64_t>(label->Units()));
    MixKey(h, static_cast<uint64_t>(label->EditorMode()));
    MixKey(h, static_cast<uint64_t>(label->Angle()));
    const TQDXMeasure& sheet = *label->Measure();
    for (const TQDXMeasureType type :
         {TQDXMeasureType::mtPaperWidth, TQDXMeasureType::mtPaperHeight,
          TQDXMeasureType::mtLabelWidth, TQDXMeasureType::mtLabelHeight,
          TQDXMeasureType::mtMarginLeft, TQDXMeasureType::mtMarginTop, TQDXMeasureType::mtGapHorz,
          TQDXMeasureType::mtGapVert})
        MixKey(h, static_cast<uint64_t>(sheet.GetSize(type, false)));
    for (const int64_t v :
         {int64_t{sheet.Rows()}, int64_t{sheet.Columns()}, int64_t{sheet.DrawScale()},
          int64_t{sheet.ContinousPaper()}, static_cast<int64_t>(sheet.LabelType())})
        MixKey(h, static_cast<uint64_t>(v));
    MixKeyFloat(h, sheet.GetInnerCircle());
    for (int32_t i = 1; i <= label->GetLayersCount(); ++i) {
        const TQDXLayer* layer = label->GetLayer(i);
        MixKey(h, reinterpret_cast<uintptr_t>(layer));
        MixKey(h, layer->Options().ToBits());
    }
    const TQDXBackSurf& back = *label->BackSurf();
    for (const uint64_t v : {uint64_t{back.Color()}, uint64_t{back.ToColor()},
                             static_cast<uint64_t>(back.Style()), uint64_t{back.Print()}})
        MixKey(h, v);
    MixKey(h, qHash(back.FileImage()));
    const TQDXBasePrintInfo& info = *label->PrintInfo();
    for (const int64_t v :
         {int64_t{info.CurrentPage()}, int64_t{info.CurrentLabel()}, int64_t{info.PagesToPrint()},
          int64_t{info.LabelsToPrint()}, int64_t{info.FirstRow()}, int64_t{info.FirstCol()},
          static_cast<int64_t>(info.FillType())})
        MixKey(h, static_cast<uint64_t>(v));
    return h;
}

bool TQDXBasePreview::CopiesToRenew() const {
    const TQDXLabelVCL& label = *fBaseLab;
    if (fKeptKey == 0 || fSince.Whole() || PageKey() != fKeptPage ||
        label.Data()->RecordsMayDiffer())
        return true;
    std::unordered_set<int32_t> copied;
    for (int32_t i = 1; i <= label.GetPreviewCount(); ++i)
        copied.insert(label.GetPreviewItem(i)->InID());
    return std::any_of(fSince.Changes().begin(), fSince.Changes().end(),
                       [&](const TDrawnSince::TChange& aChange) {
                           if (aChange.item == nullptr) return copied.contains(aChange.id);
                           return aChange.item->IsData() || copied.contains(aChange.item->InID());
                       });
}

void TQDXBasePreview::KeepCopiesBefore() {
    if (fSince.Whole() || !fCopiesMeasured) return;
    for (TDrawnSince::TChange& change : fSince.Changes())
        if (!change.copiesBefore)
            change.copiesBefore =
                CopiesKept(change.item != nullptr ? change.item->InID() : change.id);
}

void TQDXBasePreview::MeasureCopies(const std::function<bool(int32_t aID)>& aWhich) {
    const TQDXLabelVCL& label = *fBaseLab;
    for (int32_t i = 1; i <= label.GetPreviewCount(); ++i) {
        const TQDXBaseItem& copy = *label.GetPreviewItem(i);
        if (aWhich(copy.InID()))
            fCopyBoxes[{copy.InID(), copy.Row(), copy.Col()}].push_back(copy.DrawnBounds());
    }
}

std::vector<TDrawnSince::TCellBox> TQDXBasePreview::CopiesKept(int32_t aID) const {
    std::vector<TDrawnSince::TCellBox> kept;
    for (auto at = fCopyBoxes.lower_bound({aID, INT32_MIN, INT32_MIN});
         at != fCopyBoxes.end() && at->first.id == aID; ++at)
        for (const TQDXRect& box : at->second)
            kept.push_back({at->first.row, at->first.col, box});
    return kept;
}

void TQDXBasePreview::MeasureDrawn() {
    // A slice well within a frame, so that input waiting meanwhile is taken in time.
    constexpr std::chrono::milliseconds kSlice{4};
    if (fBaseLab && !fBaseLab->MeasureDrawnUntil(std::chrono::steady_clock::now() + kSlice))
        fMeasureTimer.start();
}

int TQDXBasePreview::MarkReach() const {
    const double zoom = fZScale * fDPIX / 96.0;
    return kEdgeReach + static_cast<int>(std::ceil(5 * zoom));
}

int TQDXBasePreview::ReachOf(const TQDXBaseItem& aItem) const {
    // A shape and its pen's stroke are drawn here as they were measured, under the view's scale:
    // nothing of them keeps its size in pixels, as a hinted glyph does.
    return aItem.DrawsWithinPenReach() ? kEdgeReach : MarkReach();
}

QRect TQDXBasePreview::DeviceRect(const TQDXRect& aBox, const TQDXPageCell& aCell,
                                  int aReach) const {
    const double scale = std::max(fBaseLab->Measure()->DrawScale(), 1) * 25400.0;
    const auto device = [&](int64_t aBase, float aStart, int aMargin, int aDpi) {
        const double v = aMargin + fZScale * (aStart + static_cast<double>(aBase) * aDpi / scale);
        return std::clamp(v, -kFarPixels, kFarPixels);
    };
    const double x1 = device(std::min(aBox.Left, aBox.Right), aCell.dsx, DMX(), fDPIX);
    const double x2 = device(std::max(aBox.Left, aBox.Right), aCell.dsx, DMX(), fDPIX);
    const double y1 = device(std::min(aBox.Top, aBox.Bottom), aCell.dsy, DMY(), fDPIY);
    const double y2 = device(std::max(aBox.Top, aBox.Bottom), aCell.dsy, DMY(), fDPIY);
    return QRect(
        QPoint(static_cast<int>(std::floor(x1)) - aReach,
               static_cast<int>(std::floor(y1)) - aReach),
        QPoint(static_cast<int>(std::ceil(x2)) + aReach, static_cast<int>(std::ceil(y2)) + aReach));
}

std::vector<TQDXRect> TQDXBasePreview::CellParts(const QRegion& aArea, const TQDXPageCell& aCell,
                                                 const TQDXRect& aExtent) const {
    const double scale = std::max(fBaseLab->Measure()->DrawScale(), 1) * 25400.0;
    const auto base = [&](int aPixels, float aStart, int aMargin, int aDpi, bool aUp) {
        const double v = ((aPixels - aMargin) / fZScale - aStart) * scale / aDpi;
        return static_cast<int64_t>(aUp ? std::ceil(v) : std::floor(v));
    };
    // Widened by the marks' reach and two pixels for the rounding of the conversions, so that an
    // item whose drawing may show in the area by DeviceRect meets it.
    const int widen = MarkReach() + 2;
    std::vector<TQDXRect> parts;
    for (const QRect& part : aArea) {
        const QRect r = part.adjusted(-widen, -widen, widen + 1, widen + 1);
        const TQDXRect inCell = TQDXRect::Create(base(r.left(), aCell.dsx, DMX(), fDPIX, false),
                                                 base(r.top(), aCell.dsy, DMY(), fDPIY, false),
                                                 base(r.right(), aCell.dsx, DMX(), fDPIX, true),
                                                 base(r.bottom(), aCell.dsy, DMY(), fDPIY, true));
        if (!Meet(inCell, aExtent)) continue;
        parts.push_back(TQDXRect::Create(
            std::max(inCell.Left, aExtent.Left), std::max(inCell.Top, aExtent.Top),
            std::min(inCell.Right, aExtent.Right), std::min(inCell.Bottom, aExtent.Bottom)));
    }
    return parts;
}

bool TQDXBasePreview::RedrawChanges(uint64_t aKey, QRegion& aDrawn) {
    fItemsRedrawn = 0;
    if (fKeptKey == 0 || aKey != fKeptKey || fSince.Whole() || fBackSurf.isNull()) return false;
    if (fSince.Changes().empty()) return true;
    TQDXLabelVCL& label = *fBaseLab;
    FitImage(fScratch, fBackSurf);
    const QRect paper(DMX(), DMY(), cw, ch);
    std::optional<QPainter> canvas;
    canvas.emplace(&fScratch);
    BeginItems(*canvas);
    const std::vector<TQDXPageCell> cells = SheetPageCells(label, fDrw);

    // Where each changed item drew as the page was drawn and draws now: its own drawing, repeated
    // in every label, or its data copies, each in its own. The copies of an item left unchanged
    // draw as the ones before them: each copy of the page is measured once after a whole drawing,
    // and those of the changed items again.
    if (!fCopiesMeasured) MeasureCopies([](int32_t) { return true; });
    fCopiesMeasured = true;
    std::unordered_set<int32_t> changed;
    std::vector<std::vector<TDrawnSince::TCellBox>> before;
    for (const TDrawnSince::TChange& change : fSince.Changes()) {
        const int32_t id = change.item != nullptr ? change.item->InID() : change.id;
        changed.insert(id);
        before.push_back(change.copiesBefore ? *change.copiesBefore : CopiesKept(id));
    }
    std::erase_if(fCopyBoxes, [&](const auto& aKept) { return changed.contains(aKept.first.id); });
    MeasureCopies([&](int32_t aID) { return changed.contains(aID); });
    // What each drew, with the reach of its kind.
    std::vector<std::pair<TQDXRect, int>> boxes;
    std::vector<std::pair<TDrawnSince::TCellBox, int>> copyBoxes;
    for (size_t i = 0; i < fSince.Changes().size(); ++i) {
        const TDrawnSince::TChange& change = fSince.Changes()[i];
        const std::vector<TDrawnSince::TCellBox> now =
            CopiesKept(change.item != nullptr ? change.item->InID() : change.id);
        // A freed item's kind is not known any more.
        const int reach = change.item != nullptr ? ReachOf(*change.item) : MarkReach();
        for (const TDrawnSince::TCellBox& copy : before[i])
            copyBoxes.push_back({copy, reach});
        for (const TDrawnSince::TCellBox& copy : now)
            copyBoxes.push_back({copy, reach});
        if (change.before && before[i].empty()) boxes.emplace_back(*change.before, reach);
        if (change.item != nullptr && now.empty())
            boxes.emplace_back(label.KeptDrawnBounds(*change.item), reach);
    }
    std::vector<QRect> rects;
    // Where the changes reach in each label, drawn there.
    std::vector<std::vector<QRect>> cellRects(cells.size());
    for (size_t c = 0; c < cells.size(); ++c) {
        const TQDXPageCell& cell = cells[c];
        for (const auto& [box, reach] : boxes)
            cellRects[c].push_back(DeviceRect(box, cell, reach));
        for (const auto& [copy, reach] : copyBoxes)
            if (copy.row == cell.row && copy.col == cell.column)
                cellRects[c].push_back(DeviceRect(copy.box, cell, reach));
        rects.insert(rects.end(), cellRects[c].begin(), cellRects[c].end());
    }
    QRegion area;
    if (rects.size() > kMostParts) {
        QRect bounding;
        for (const QRect& rect : rects)
            bounding |= rect;
        area = bounding;
    } else {
        for (const QRect& rect : rects)
            area += rect;
    }
    // Nothing is drawn beyond the paper.
    area &= paper;
    if (area.rectCount() > kMostParts) area = area.boundingRect();
    aDrawn = area;
    if (area.isEmpty()) return true;
    if (RedrawOverUnder(aKey, cells, cellRects, area, canvas)) {
        aDrawn = area;
        CheckPartial();
        return true;
    }

    // The items whose drawing reaches the area in some label, found once among the index's
    // entries, then for each label apart; and the data copies whose drawing reaches it there.
    const TQDXRect extent = label.DrawnExtent();
    std::vector<TQDXRect> all;
    if (extent.Left <= extent.Right)
        for (const TQDXPageCell& cell : cells) {
            const std::vector<TQDXRect> parts = CellParts(area, cell, extent);
            all.insert(all.end(), parts.begin(), parts.end());
        }
    const std::vector<TQDXBaseItem*> reaching =
        all.empty() ? std::vector<TQDXBaseItem*>{} : label.ItemsReaching(all);
    std::vector<std::pair<TQDXRect, int>> reachingBoxes;
    reachingBoxes.reserve(reaching.size());
    for (TQDXBaseItem* item : reaching)
        reachingBoxes.emplace_back(label.KeptDrawnBounds(*item), ReachOf(*item));
    const auto drawingOrder = [&](TQDXBaseItem* a, TQDXBaseItem* b) {
        return label.DrawingPlace(*a) < label.DrawingPlace(*b);
    };
    std::vector<std::vector<TQDXBaseItem*>> drawn(cells.size());
    std::vector<TQDXBaseItem*> copied, merged;
    for (size_t c = 0; c < cells.size(); ++c) {
        // The index's items come in drawing order; each is kept where its drawing reaches the
        // area in this label, as the copies are.
        std::vector<TQDXBaseItem*>& items = drawn[c];
        for (size_t i = 0; i < reaching.size(); ++i)
            if (const auto& [box, reach] = reachingBoxes[i];
                area.intersects(DeviceRect(box, cells[c], reach)))
                items.push_back(reaching[i]);
        copied.clear();
        for (TQDXBaseItem* copy : label.PreviewCell(cells[c].row, cells[c].column)) {
            const auto kept = fCopyBoxes.find({copy->InID(), cells[c].row, cells[c].column});
            if (kept == fCopyBoxes.end() ||
                std::none_of(kept->second.begin(), kept->second.end(), [&](const TQDXRect& aBox) {
                    return area.intersects(DeviceRect(aBox, cells[c], ReachOf(*copy)));
                }))
                continue;
            if (TQDXBaseItem* item = label.SearchItem(copy->InID(), false)) copied.push_back(item);
        }
        if (copied.empty()) continue;
        // The few items whose copies reach the area join them in their places.
        std::sort(copied.begin(), copied.end(), drawingOrder);
        merged.clear();
        std::merge(items.begin(), items.end(), copied.begin(), copied.end(),
                   std::back_inserter(merged), drawingOrder);
        merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
        items.swap(merged);
    }

    for (const std::vector<TQDXBaseItem*>& items : drawn)
        fItemsRedrawn += items.size();
    FillGround(*canvas, area);
    DrawSheetPageItems(label, fDrw, TQDLayerOpts{TQDLayerOp::lopPrint}, cells,
                       [&](size_t aCell) { return std::span<TQDXBaseItem* const>(drawn[aCell]); });
    canvas.reset();
    CopyParts(fScratch, fBackSurf, area);
    CheckPartial();
    return true;
}

void TQDXBasePreview::BeginItems(QPainter& aCanvas) {
    // The painter as RenderPage leaves it for the items.
    aCanvas.setRenderHint(QPainter::Antialiasing, true);
    aCanvas.setClipRect(QRect(DMX(), DMY(), cw, ch));
    aCanvas.translate(DMX(), DMY());
    aCanvas.scale(fZScale, fZScale);
    SetupDraw(aCanvas);
}

void TQDXBasePreview::FillGround(QPainter& aCanvas, const QRegion& aArea) {
    // The ground as RenderPage fills it, in the area alone: plain fills come out alike.
    aCanvas.save();
    aCanvas.setClipping(false);
    aCanvas.resetTransform();
    const QRect paper(DMX(), DMY(), cw, ch);
    const QColor paperColour = QColor::fromRgba(fBaseLab->BackSurf()->Color());
    for (const QRect& part : aArea) {
        aCanvas.fillRect(part, QColor(fBackColor.rgb()));
        aCanvas.fillRect(part & paper, paperColour);
    }
    aCanvas.restore();
}

void TQDXBasePreview::CheckPartial() {
    if (!TPartialCheck::On()) return;
    QImage whole(fBackSurf.size(), fBackSurf.format());
    QPainter painter(&whole);
    RenderPage(painter);
    painter.end();
    TPartialCheck::Compare("preview", fBackSurf, whole);
}

} // namespace qdx::vcl
