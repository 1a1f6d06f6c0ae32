// What lies under the items a run of steps changes, kept by the preview (TUnder). A step that
// changes the same items again (a value typed digit by digit, a drag, its undo and redo) redraws
// only those items and what lies over them, however many items lie under their area: a sheet's
// labels lie close, and the few pixels about a text at the top of a label reach thousands of the
// shapes along the bottom of the label above, which a page draws before that text.
//
// The page draws its labels one after the other, each with its items in drawing order. Where the
// changed items draw in one label (its part of the area) the page is laid in two: under them, the
// labels before and this label's items before the first of the changed ones; over them, the rest
// of this label and the labels after it. The parts of the labels must not meet (an item larger
// than its label may reach the next one's), or the page is redrawn as before. Each part is drawn
// apart into an image of the view's size without a clip, as a whole pass draws it, and copied from
// there (visual/render/image_parts.h). A kept drawing serves while the page's key and every item
// drawn in it stand as they were and no other item comes to lie under the changed ones there. An
// item freed alone is drawn over as a changed one is: what lay under it stays as it was. A whole
// drawing of the page renews each kept drawing instead of dropping it: just before it draws the
// first of its items in a label, the page holds what lies under them there.

#include "runtime/model/back_surf.h"
#include "runtime/model/base_item.h"
#include "runtime/model/print_info.h"
#include "visual/component/label_vcl.h"
#include "visual/export/export_page.h"
#include "visual/preview/preview.h"
#include "visual/render/image_parts.h"

#include <QPainter>
#include <algorithm>
#include <iterator>
#include <span>

namespace qdx::vcl {

namespace {

// Drawings kept for so many runs of steps at most, the oldest dropped first.
constexpr size_t kMostUnders = 4;
// Past this many parts a label's area is taken as its bounding box.
constexpr int kMostUnderParts = 64;

bool PartsApart(const std::vector<QRegion>& aParts) {
    for (size_t i = 0; i < aParts.size(); ++i)
        for (size_t j = i + 1; j < aParts.size(); ++j)
            if (aParts[i].intersects(aParts[j])) return false;
    return true;
}

bool BoxesMeet(const TQDXRect& a, const TQDXRect& b) {
    return a.Left <= b.Right && a.Right >= b.Left && a.Top <= b.Bottom && a.Bottom >= b.Top;
}

} // namespace

std::vector<TQDXBasePreview::TUnderPass>
TQDXBasePreview::UnderPasses(const std::vector<TQDXPageCell>& aCells,
                             const std::vector<QRegion>& aParts, size_t aFrom, bool aOver,
                             size_t& aDrawnCount) {
    TQDXLabelVCL& label = *fBaseLab;
    const TQDXRect extent = label.DrawnExtent();
    std::vector<TUnderPass> passes;
    std::vector<TQDXRect> all;
    size_t first = SIZE_MAX;
    if (extent.Left <= extent.Right)
        for (size_t t = 0; t < aCells.size(); ++t) {
            if (aParts[t].isEmpty()) continue;
            // Under the changed items: the labels before this one and its own items before them;
            // over them: the rest of its own and the labels after it.
            for (size_t c = aOver ? t : 0; c < (aOver ? aCells.size() : t + 1); ++c) {
                TUnderPass pass;
                pass.target = t;
                pass.cell = aCells[c];
                if (c == t) (aOver ? pass.first : pass.end) = aFrom;
                pass.parts = CellParts(aParts[t], aCells[c], extent);
                if (pass.parts.empty()) continue;
                all.insert(all.end(), pass.parts.begin(), pass.parts.end());
                first = std::min(first, pass.first);
                passes.push_back(std::move(pass));
            }
        }
    // The items that may reach any part, found once among the index's entries, then for each
    // pass apart, with the data copies whose drawing reaches there.
    const std::vector<TQDXBaseItem*> reaching =
        all.empty() ? std::vector<TQDXBaseItem*>{} : label.ItemsReaching(all, first, SIZE_MAX);
    std::vector<std::pair<TQDXRect, int>> boxes;
    std::vector<size_t> places;
    boxes.reserve(reaching.size());
    places.reserve(reaching.size());
    for (TQDXBaseItem* item : reaching) {
        boxes.emplace_back(label.KeptDrawnBounds(*item), ReachOf(*item));
        places.push_back(label.DrawingPlace(*item));
    }
    const auto drawingOrder = [&](TQDXBaseItem* a, TQDXBaseItem* b) {
        return label.DrawingPlace(*a) < label.DrawingPlace(*b);
    };
    for (TUnderPass& pass : passes) {
        const QRegion& part = aParts[pass.target];
        for (size_t i = 0; i < reaching.size(); ++i) {
            const TQDXRect& box = boxes[i].first;
            const int reach = boxes[i].second;
            if (places[i] >= pass.first && places[i] < pass.end &&
                std::any_of(pass.parts.begin(), pass.parts.end(),
                            [&](const TQDXRect& aPart) { return BoxesMeet(box, aPart); }) &&
                part.intersects(DeviceRect(box, pass.cell, reach)))
                pass.items.push_back(reaching[i]);
        }
        std::vector<TQDXBaseItem*> copied;
        for (TQDXBaseItem* copy : label.PreviewCell(pass.cell.row, pass.cell.column)) {
            const auto kept = fCopyBoxes.find({copy->InID(), pass.cell.row, pass.cell.column});
            if (kept == fCopyBoxes.end() ||
                std::none_of(kept->second.begin(), kept->second.end(), [&](const TQDXRect& aBox) {
                    return part.intersects(DeviceRect(aBox, pass.cell, ReachOf(*copy)));
                }))
                continue;
            if (TQDXBaseItem* item = label.SearchItem(copy->InID(), false)) {
                const size_t place = label.DrawingPlace(*item);
                if (place >= pass.first && place < pass.end) copied.push_back(item);
            }
        }
        if (!copied.empty()) {
            std::sort(copied.begin(), copied.end(), drawingOrder);
            std::vector<TQDXBaseItem*> merged;
            std::merge(pass.items.begin(), pass.items.end(), copied.begin(), copied.end(),
                       std::back_inserter(merged), drawingOrder);
            merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
            pass.items.swap(merged);
        }
        aDrawnCount += pass.items.size();
    }
    return passes;
}

bool TQDXBasePreview::RedrawOverUnder(uint64_t aKey, const std::vector<TQDXPageCell>& aCells,
                                      const std::vector<std::vector<QRect>>& aCellRects,
                                      QRegion& aArea, std::optional<QPainter>& aCanvas) {
    TQDXLabelVCL& label = *fBaseLab;
    std::vector<int32_t> ids;
    bool freed = false;
    size_t from = SIZE_MAX;
    bool picture = false;
    for (const TDrawnSince::TChange& change : fSince.Changes()) {
        freed = freed || change.item == nullptr;
        picture =
            picture || (change.item != nullptr && change.item->ItemType() == TQDXItemType::itImage);
        ids.push_back(change.item != nullptr ? change.item->InID() : change.id);
        if (change.item != nullptr) from = std::min(from, label.DrawingPlace(*change.item));
    }
    // An item freed alone (a Delete) leaves what lay under it as it was: the items after it
    // begin where it lay. Among other changes its place may have moved since.
    const bool freedAlone = freed && fSince.Changes().size() == 1;
    if (freedAlone) from = fSince.Changes().front().place;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    const QRect paper(DMX(), DMY(), cw, ch);
    std::vector<QRegion> parts(aCells.size());
    for (size_t c = 0; c < aCells.size(); ++c) {
        for (const QRect& rect : aCellRects[c])
            parts[c] += rect;
        parts[c] &= paper;
        if (parts[c].rectCount() > kMostUnderParts) parts[c] = parts[c].boundingRect() & paper;
    }
    // A kept drawing goes once this step changed what it holds: an item drawn in it (changed,
    // freed or moved in the drawing order), or one now reaching into its part of a label from an
    // earlier label, or from the same one before the items it lies under; and any of another
    // page or view. What lies over the items it was drawn for is drawn anew at every step, and
    // those items changing change nothing under them.
    std::erase_if(fUnders, [&](const TUnder& aUnder) {
        if (aUnder.key != aKey || aUnder.parts.size() != aCells.size()) return true;
        if (aUnder.ids == ids) return false;
        size_t first = SIZE_MAX;
        for (const TDrawnSince::TChange& change : fSince.Changes()) {
            const int32_t id = change.item != nullptr ? change.item->InID() : change.id;
            if (aUnder.drawn.contains(id)) return true;
            if (change.item != nullptr &&
                !std::binary_search(aUnder.ids.begin(), aUnder.ids.end(), id))
                first = std::min(first, label.DrawingPlace(*change.item));
        }
        for (size_t c = 0; c < aCells.size(); ++c)
            for (size_t t = c; t < aCells.size(); ++t)
                if ((c < t || first < aUnder.from) && parts[c].intersects(aUnder.parts[t]))
                    return true;
        return false;
    });
    // The last item freed leaves nothing of its label over it.
    const size_t places = static_cast<size_t>(label.ItemsCount()) + (freedAlone ? 1 : 0);
    // A label's picture is drawn under its items in every label: not laid apart here. Nor is a
    // picture item changed: its edge drawn over a kept drawing is not yet a whole pass's.
    if ((freed && !freedAlone) || picture || from >= places || label.IdxLayerBack() >= 1)
        return false;
    if (!PartsApart(parts)) return false;
    auto under = std::find_if(fUnders.begin(), fUnders.end(), [&](const TUnder& aUnder) {
        return aUnder.ids == ids && aUnder.from == from;
    });
    if (under != fUnders.end()) {
        std::vector<QRegion> grown = under->parts;
        for (size_t c = 0; c < aCells.size(); ++c)
            grown[c] += parts[c];
        // Laid afresh where the kept parts and the new ones of two labels would meet.
        if (!PartsApart(grown)) {
            fUnders.erase(under);
            under = fUnders.end();
        }
    }
    if (under == fUnders.end()) {
        if (fUnders.size() >= kMostUnders) fUnders.erase(fUnders.begin());
        TUnder fresh;
        fresh.ids = ids;
        fresh.from = from;
        fresh.key = aKey;
        fresh.parts.resize(aCells.size());
        FitImage(fresh.image, fBackSurf);
        fUnders.push_back(std::move(fresh));
        under = std::prev(fUnders.end());
    }
    aCanvas.reset();
    fItemsRedrawn = 0;

    // What lies under the changed items where the kept drawing does not reach yet.
    std::vector<QRegion> added(aCells.size());
    bool adding = false;
    for (size_t c = 0; c < aCells.size(); ++c) {
        added[c] = parts[c].subtracted(under->parts[c]);
        adding = adding || !added[c].isEmpty();
    }
    size_t undrawn = 0;
    if (adding) {
        const std::vector<TUnderPass> passes = UnderPasses(aCells, added, from, false, undrawn);
        for (const TUnderPass& pass : passes)
            for (const TQDXBaseItem* item : pass.items)
                under->drawn.insert(item->InID());
        DrawUnderPasses(added, passes, false, under->image);
        for (size_t c = 0; c < aCells.size(); ++c) {
            under->parts[c] += added[c];
            under->area += added[c];
        }
    }
    // The changed items and what lies over them, on what lies under them.
    DrawUnderPasses(parts, UnderPasses(aCells, parts, from, true, fItemsRedrawn), true,
                    under->image);
    fItemsRedrawn += undrawn;
    aArea = QRegion();
    for (const QRegion& part : parts)
        aArea += part;
    return true;
}

void TQDXBasePreview::DrawUnderPasses(const std::vector<QRegion>& aParts,
                                      const std::vector<TUnderPass>& aPasses, bool aOver,
                                      QImage& aUnder) {
    TQDXLabelVCL& label = *fBaseLab;
    for (size_t t = 0, at = 0; t < aParts.size(); ++t) {
        if (aParts[t].isEmpty()) continue;
        // The passes of this part, in page order.
        std::vector<TQDXPageCell> cells;
        std::vector<const std::vector<TQDXBaseItem*>*> items;
        for (; at < aPasses.size() && aPasses[at].target == t; ++at)
            if (!aPasses[at].items.empty()) {
                cells.push_back(aPasses[at].cell);
                items.push_back(&aPasses[at].items);
            }
        if (aOver) CopyParts(aUnder, fScratch, aParts[t]);
        {
            QPainter canvas(&fScratch);
            if (!aOver) FillGround(canvas, aParts[t]);
            BeginItems(canvas);
            DrawSheetPageItems(
                label, fDrw, TQDLayerOpts{TQDLayerOp::lopPrint}, cells,
                [&](size_t aCell) { return std::span<TQDXBaseItem* const>(*items[aCell]); });
        }
        CopyParts(fScratch, aOver ? fBackSurf : aUnder, aParts[t]);
    }
}

void TQDXBasePreview::RenderPageKeeping(QPainter& aCanvas, uint64_t aKey) {
    TQDXLabelVCL& label = *fBaseLab;
    if (fUnders.empty() || label.IdxLayerBack() >= 1) {
        fUnders.clear();
        RenderPage(aCanvas);
        return;
    }
    aCanvas.fillRect(fBackSurf.rect(), QColor(fBackColor.rgb()));
    aCanvas.setRenderHint(QPainter::Antialiasing, true);
    const QRect paper(DMX(), DMY(), cw, ch);
    aCanvas.fillRect(paper, QColor::fromRgba(label.BackSurf()->Color()));
    BeginItems(aCanvas);
    // The cells of the page as it is filled, as DrawSheetPage takes them.
    label.FillDataPage(label.PrintInfo()->CurrentPage());
    const std::vector<TQDXPageCell> cells = SheetPageCells(label, fDrw);
    const size_t count = static_cast<size_t>(label.GetItemsCount());
    std::vector<TQDXBaseItem*> items(count);
    for (size_t i = 0; i < count; ++i)
        items[i] = label.GetItem(static_cast<int32_t>(i) + 1);
    // A kept drawing stands while its items do, none of them a picture, at the place in the
    // drawing order of the first of them now, where they may have moved on the view meanwhile:
    // its parts are where it held what lay under them, which the page shows again just before it
    // draws that item in each label.
    std::erase_if(fUnders, [&](TUnder& aUnder) {
        if (aUnder.parts.size() != cells.size()) return true;
        size_t from = SIZE_MAX;
        for (const int32_t id : aUnder.ids) {
            const TQDXBaseItem* item = label.SearchItem(id, false);
            if (item == nullptr || item->ItemType() == TQDXItemType::itImage) return true;
            from = std::min(from, label.DrawingPlace(*item));
        }
        if (from >= count ||
            !std::binary_search(aUnder.ids.begin(), aUnder.ids.end(), items[from]->InID()))
            return true;
        aUnder.from = from;
        aUnder.key = aKey;
        aUnder.area = QRegion();
        // Kept beyond the paper too: a quarter turn draws the page across, and its undo back.
        for (QRegion& part : aUnder.parts) {
            part &= fBackSurf.rect();
            aUnder.area += part;
        }
        return aUnder.area.isEmpty();
    });
    // Each label drawn in runs of its items, one beginning at each kept drawing's place.
    std::vector<size_t> splits{0, count};
    for (const TUnder& under : fUnders)
        splits.push_back(under.from);
    std::sort(splits.begin(), splits.end());
    splits.erase(std::unique(splits.begin(), splits.end()), splits.end());
    struct TRun {
        size_t cell, first, end;
    };
    std::vector<TQDXPageCell> runCells;
    std::vector<TRun> runs;
    for (size_t c = 0; c < cells.size(); ++c)
        for (size_t s = 0; s + 1 < splits.size(); ++s) {
            runCells.push_back(cells[c]);
            runs.push_back({c, splits[s], splits[s + 1]});
        }
    for (TUnder& under : fUnders)
        FitImage(under.image, fBackSurf);
    DrawSheetPageItems(label, fDrw, TQDLayerOpts{TQDLayerOp::lopPrint}, runCells, [&](size_t aRun) {
        const TRun& run = runs[aRun];
        for (TUnder& under : fUnders)
            if (under.from == run.first) CopyParts(fBackSurf, under.image, under.parts[run.cell]);
        return std::span<TQDXBaseItem* const>(items.data() + run.first, run.end - run.first);
    });
    // What each holds, as far as a step's check needs it: the items, and those whose data copies
    // as measured now, that may reach its parts under its items, found by the bounds index alone.
    // Some may not reach them after all; they only make a step on them draw under it anew.
    MeasureCopies([](int32_t) { return true; });
    fCopiesMeasured = true;
    const TQDXRect extent = label.DrawnExtent();
    for (TUnder& under : fUnders) {
        under.drawn.clear();
        std::vector<TQDXRect> before, own;
        for (size_t t = 0; t < cells.size(); ++t) {
            if (under.parts[t].isEmpty()) continue;
            for (size_t c = 0; c <= t; ++c) {
                if (extent.Left <= extent.Right) {
                    const std::vector<TQDXRect> cellParts =
                        CellParts(under.parts[t], cells[c], extent);
                    (c < t ? before : own)
                        .insert((c < t ? before : own).end(), cellParts.begin(), cellParts.end());
                }
                for (TQDXBaseItem* copy : label.PreviewCell(cells[c].row, cells[c].column)) {
                    const auto kept =
                        fCopyBoxes.find({copy->InID(), cells[c].row, cells[c].column});
                    if (kept == fCopyBoxes.end() ||
                        std::none_of(kept->second.begin(), kept->second.end(),
                                     [&](const TQDXRect& aBox) {
                                         return under.parts[t].intersects(
                                             DeviceRect(aBox, cells[c], ReachOf(*copy)));
                                     }))
                        continue;
                    if (const TQDXBaseItem* item = label.SearchItem(copy->InID(), false);
                        item != nullptr && (c < t || label.DrawingPlace(*item) < under.from))
                        under.drawn.insert(item->InID());
                }
            }
        }
        if (!before.empty())
            for (const TQDXBaseItem* item : label.ItemsReaching(before))
                under.drawn.insert(item->InID());
        if (!own.empty())
            for (const TQDXBaseItem* item : label.ItemsReaching(own, 0, under.from))
                under.drawn.insert(item->InID());
    }
}

} // namespace qdx::vcl
