/*
 * Turns an item's figure into the matching crossing shape, tagging it with the item's id and
 * passing on just the fields that kind of figure uses.
 */
#include "runtime/editing/item_shape.h"

#include "runtime/model/base_item.h"
#include "runtime/model/item_figure.h"

namespace qdx {

bool ItemCrossShape(const TQDXBaseItem& aItem, TCrossShape& aShape) {
    TQDXFigure f = ItemFigure(aItem);
    switch (f.fKind) {
    case TQDXFigureKind::fkSegments:
        // The figure is a local, so its segment list can be moved out.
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
    // Leaves aShape as the caller passed it.
    case TQDXFigureKind::fkNone:
        break;
    }
    return false;
}

} // namespace qdx
