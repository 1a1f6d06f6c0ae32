#include "runtime/editing/item_shape.h"

#include "runtime/items/arc.h"
#include "runtime/items/circle.h"
#include "runtime/items/ellipse.h"
#include "runtime/model/base_item.h"

namespace qdx {

namespace {

TCrossSegment Segment(const TQDXBaseItem& aItem, int32_t aFrom, int32_t aTo) {
    const TQDXPto a = aItem.GetPoint(aFrom);
    const TQDXPto b = aItem.GetPoint(aTo);
    return {a.bX(), a.bY(), b.bX(), b.bY()};
}

} // namespace

bool ItemCrossShape(const TQDXBaseItem& aItem, TCrossShape& aShape) {
    std::vector<TCrossSegment> segments;
    const int32_t count = aItem.NumPoints();
    switch (aItem.ItemType()) {
    case TQDXItemType::itLine:
    case TQDXItemType::itArrowLine:
        if (count < 2) return false;
        segments.push_back(Segment(aItem, 1, 2));
        break;
    case TQDXItemType::itDim:
        if (count < 6) return false;
        segments.push_back(Segment(aItem, 5, 6));
        break;
    case TQDXItemType::itPolyLine:
        for (int32_t k = 1; k < count; ++k)
            segments.push_back(Segment(aItem, k, k + 1));
        break;
    case TQDXItemType::itPolygon:
        for (int32_t k = 1; k < count; ++k)
            segments.push_back(Segment(aItem, k, k + 1));
        if (count > 1) segments.push_back(Segment(aItem, count, 1));
        break;
    case TQDXItemType::itRectangle: {
        if (count < 2) return false;
        const TQDXPto p1 = aItem.GetPoint(1);
        const TQDXPto p2 = aItem.GetPoint(2);
        const int64_t x1 = p1.bX(), y1 = p1.bY(), x2 = p2.bX(), y2 = p2.bY();
        segments = {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
        break;
    }
    case TQDXItemType::itCircle:
        if (const auto* circle = dynamic_cast<const TQDXBaseCircle*>(&aItem)) {
            aShape = TCrossShape::Circle(aItem.InID(), circle->BaseCenterX(), circle->BaseCenterY(),
                                         circle->GetBaseRadio());
            return true;
        }
        return false;
    case TQDXItemType::itArc:
        if (const auto* arc = dynamic_cast<const TQDXBaseArc*>(&aItem)) {
            aShape = TCrossShape::Arc(aItem.InID(), arc->BaseCenterX(), arc->BaseCenterY(),
                                      arc->BaseRadio(), arc->StartAngle(), arc->EndAngle(),
                                      arc->ClockWise());
            return true;
        }
        return false;
    case TQDXItemType::itEllipse:
        if (const auto* ellipse = dynamic_cast<const TQDXBaseEllipse*>(&aItem)) {
            aShape =
                TCrossShape::Ellipse(aItem.InID(), ellipse->BaseCenterX(), ellipse->BaseCenterY(),
                                     ellipse->BaseRadioX(), ellipse->BaseRadioY());
            return true;
        }
        return false;
    default:
        return false;
    }
    if (segments.empty()) return false;
    aShape = TCrossShape::Segments(aItem.InID(), std::move(segments));
    return true;
}

} // namespace qdx
