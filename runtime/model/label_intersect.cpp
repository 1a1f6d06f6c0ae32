// The label's side of the intersection cache. The worker computes on shapes copied here, on
// the user-interface thread, so edits and deletions never wait for it or race with it.

#include "runtime/editing/item_shape.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"

namespace qdx {

void TQDXBaseLabel::CheckIntersetions() {
    TIntersectCache::TShapes shapes;
    shapes.reserve(fItems.size());
    for (const auto& item : fItems) {
        if (!item->IsShown()) continue;
        TCrossShape shape;
        if (ItemCrossShape(*item, shape)) shapes.push_back(std::move(shape));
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
