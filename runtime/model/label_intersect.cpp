// The label's side of the intersection cache. The worker computes on shapes copied here, on
// the user-interface thread, so edits and deletions never wait for it or race with it. After an
// edit only the items it touched are copied.

#include "runtime/core/cast_cache.h"
#include "runtime/editing/cross_shape.h"
#include "runtime/model/base_item.h"
#include "runtime/model/item_figure.h"
#include "runtime/model/label.h"

#include <QScopedValueRollback>

namespace qdx {

// Turns shown items into plain crossing shapes and passes them to fIntersect, either as one full
// request or as an update for the touched ids. Edits gather ids in fCrossTouched, then
// CheckEditCrossings raises fCrossEdit so that CheckIntersetions tries HandCrossChanges first and
// copies the whole list only if that answers false. Either way the touched ids are then taken and
// the list stamp stored, which the next update compares to see whether the item order must go
// along.
bool ItemCrossShape(const TQDXBaseItem& aItem, TCrossShape& aShape) {
    return ItemCrossShape(aItem, dynamic_cast<const IQDXFigure*>(&aItem), aShape);
}

// Takes the figure interface already looked up, so the loops below can pass what their cast cache
// answers. aShape is assigned only when the result is true.
bool ItemCrossShape(const TQDXBaseItem& aItem, const IQDXFigure* aOwn, TCrossShape& aShape) {
    TQDXFigure f = ItemFigure(aItem, aOwn);
    switch (f.fKind) {
    case TQDXFigureKind::fkSegments:
        aShape = TCrossShape::Segments(aItem.InID(), std::move(f.fSegments));
        return true;
    case TQDXFigureKind::fkCircle:
        aShape = TCrossShape::Circle(aItem.InID(), f.fCX, f.fCY, f.fR);
        return true;
    case TQDXFigureKind::fkArc:
        aShape = TCrossShape::Arc(aItem.InID(), f.fCX, f.fCY, f.fR, f.fStart, f.fEnd, f.fClockWise);
        return true;
    case TQDXFigureKind::fkEllipse:
        aShape = TCrossShape::Ellipse(aItem.InID(), f.fCX, f.fCY, f.fRX, f.fRY);
        return true;
    case TQDXFigureKind::fkNone:
        break;
    }
    return false;
}

void TQDXBaseLabel::CheckIntersetions() {
    // Outside an edit fCrossEdit is false, so HandCrossChanges is not even tried and every shown
    // item is copied.
    if (!fCrossEdit || !HandCrossChanges()) {
        TIntersectCache::TShapes shapes;
        std::vector<uint32_t> places;
        shapes.reserve(fItems.size());
        places.reserve(fItems.size());
        TCastCache<const IQDXFigure> asFigure;
        for (size_t i = 0; i < fItems.size(); ++i) {
            const TQDXBaseItem* shown = fItems[i].get();
            if (!shown->IsShown()) continue;
            TCrossShape shape;
            if (!ItemCrossShape(*shown, asFigure(shown), shape)) continue;
            shapes.push_back(std::move(shape));
            // The place is the index in fItems, not in shapes: with three items and the middle one
            // hidden, places holds 0 and 2.
            places.push_back(static_cast<uint32_t>(i));
        }
        fIntersect.Request(std::move(shapes), std::move(places));
    }
    fCrossTouched.Taken();
    fCrossListStamp = fBoundsIndex.ListChanges();
}

// The touched items' shapes go with their places in the item list, which the cache orders
// pairs by; the whole order only when the list changed since the cache was last told of it.
bool TQDXBaseLabel::HandCrossChanges() {
    if (fCrossTouched.All() || !fIntersect.TakesUpdates()) return false;
    // The index must match fItems before Place and ListChanges are read from it below.
    fBoundsIndex.Refresh(fItems);
    TCrossUpdate update;
    TCastCache<const IQDXFigure> asFigure;
    for (const int32_t id : fCrossTouched.IDs()) {
        const TQDXBaseItem* item = ItemByInID(id);
        TCrossShape shape;
        if (item != nullptr && item->IsShown() && ItemCrossShape(*item, asFigure(item), shape)) {
            update.Shapes.push_back(std::move(shape));
            update.Places.push_back(static_cast<uint32_t>(fBoundsIndex.Place(*item)));
        } else {
            // A deleted item, a hidden one and one without a crossing figure all end here.
            update.Gone.push_back(id);
        }
    }
    if (fBoundsIndex.ListChanges() != fCrossListStamp) {
        std::vector<int32_t> order;
        order.reserve(fItems.size());
        for (const auto& item : fItems)
            order.push_back(item->InID());
        update.Order = std::move(order);
    }
    // With nothing to tell, no update is sent, yet the answer stays true to spare a full request.
    // Order counts once set, even when the list has become empty.
    if (!update.Shapes.empty() || !update.Gone.empty() || update.Order)
        fIntersect.Update(std::move(update));
    return true;
}

void TQDXBaseLabel::CheckEditCrossings() {
    for (const TQDXBaseItem* item : fSelection)
        fCrossTouched.Touch(item->InID());
    for (const TQDXBaseItem* link : fLinks)
        fCrossTouched.Touch(link->InID());
    const QScopedValueRollback edit(fCrossEdit, true);
    CheckIntersetions();
}

void TQDXBaseLabel::CheckEditCrossings(const TQDXItemEditArea& aEdit) {
    // The listed items do not cover such an edit, so touching them would not be enough.
    if (aEdit.beyond) {
        CheckIntersetions();
        return;
    }
    for (const TQDXEditedItem& edited : aEdit.items)
        fCrossTouched.Touch(edited.item->InID());
    CheckEditCrossings();
}

void TQDXBaseLabel::CrossingsTouched(const TQDXBaseItem& aItem) {
    if (!aItem.FromPreview() && &aItem != fTurnedExactly) fCrossTouched.Touch(aItem.InID());
}

void TQDXBaseLabel::TerminarThread() {
    fIntersect.Terminate();
}

void TQDXBaseLabel::RemoveElementFromIntersections(int32_t aID) {
    fIntersect.Remove(aID);
    // Otherwise the next update would report the removed id as gone a second time.
    fCrossTouched.Forget(aID);
}

void TQDXBaseLabel::EmptyIntersect() {
    fIntersect.Clear();
}

int32_t TQDXBaseLabel::IntersectionCount() const {
    return fIntersect.Count();
}

} // namespace qdx
