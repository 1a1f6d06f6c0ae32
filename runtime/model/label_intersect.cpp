// The label's side of the intersection cache. The worker computes on shapes copied here, on
// the user-interface thread, so edits and deletions never wait for it or race with it.

#include "runtime/core/cast_cache.h"
#include "runtime/editing/cross_shape.h"
#include "runtime/model/base_item.h"
#include "runtime/model/item_figure.h"
#include "runtime/model/label.h"

namespace qdx {

bool ItemCrossShape(const TQDXBaseItem& aItem, TCrossShape& aShape) {
    return ItemCrossShape(aItem, dynamic_cast<const IQDXFigure*>(&aItem), aShape);
}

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
    TIntersectCache::TShapes shapes;
    shapes.reserve(fItems.size());
    TCastCache<const IQDXFigure> asFigure;
    for (const auto& item : fItems) {
        if (!item->IsShown()) continue;
        TCrossShape shape;
        const TQDXBaseItem* shown = item.get();
        if (ItemCrossShape(*shown, asFigure(shown), shape)) shapes.push_back(std::move(shape));
    }
    fIntersect.Request(std::move(shapes));
}

void TQDXBaseLabel::TerminarThread() {
    fIntersect.Terminate();
}

void TQDXBaseLabel::RemoveElementFromIntersections(int32_t aID) {
    fIntersect.Remove(aID);
}

void TQDXBaseLabel::EmptyIntersect() {
    fIntersect.Clear();
}

int32_t TQDXBaseLabel::IntersectionCount() const {
    return fIntersect.Count();
}

} // namespace qdx
