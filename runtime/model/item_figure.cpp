/*
 * Gives an item's outline as a figure. An item that implements IQDXFigure supplies its own; for
 * others the segments are built from the item's points, in the way its kind names.
 */
#include "runtime/model/item_figure.h"

#include "runtime/core/item_kinds.h"
#include "runtime/model/base_item.h"

#include <cmath>

namespace qdx {

namespace {

TQDXSegment Side(const TQDXPto& a, const TQDXPto& b) {
    return {a.bX(), a.bY(), b.bX(), b.bY()};
}

std::vector<TQDXSegment> Outline(const TQDXBaseItem& aItem, const TQDXItemKind& aKind) {
    const auto p = [&](int32_t i) { return aItem.GetPoint(i); };
    const int32_t n = aItem.NumPoints();
    std::vector<TQDXSegment> s;
    switch (aKind.outline) {
    case TQDXOutline::olSegment:
        // Points count from 1, so segment 3 joins points 3 and 4 and needs n to be at least 4.
        if (n > aKind.segment) s.push_back(Side(p(aKind.segment), p(aKind.segment + 1)));
        break;
    case TQDXOutline::olOpenChain:
    case TQDXOutline::olClosedChain:
        for (int32_t k = 1; k < n; ++k)
            s.push_back(Side(p(k), p(k + 1)));
        // Four points give 1-2, 2-3, 3-4 and then 4-1; a single point gives no side.
        if (aKind.outline == TQDXOutline::olClosedChain && n > 1) s.push_back(Side(p(n), p(1)));
        break;
    case TQDXOutline::olBox:
        if (n >= 2) {
            const int64_t x1 = p(1).bX(), y1 = p(1).bY(), x2 = p(2).bX(), y2 = p(2).bY();
            s = {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
        }
        break;
    case TQDXOutline::olNone:
        break;
    }
    return s;
}

} // namespace

TQDXFigure ItemFigure(const TQDXBaseItem& aItem) {
    return ItemFigure(aItem, dynamic_cast<const IQDXFigure*>(&aItem));
}

TQDXFigure ItemFigure(const TQDXBaseItem& aItem, const IQDXFigure* aOwn) {
    if (aOwn != nullptr) return aOwn->Figure();
    TQDXFigure figure;
    figure.fSegments = Outline(aItem, ItemKind(aItem.ItemType()));
    // With no segments the figure keeps its default kind.
    if (!figure.fSegments.empty()) figure.fKind = TQDXFigureKind::fkSegments;
    return figure;
}

TQDXPto ArcFigurePoint(const TQDXFigure& aArc, double aAngle) {
    // The angle is in radians, and each offset is rounded to a whole base unit before the centre
    // is added.
    return TQDXPto::DefineBase(aArc.fCX + std::llround(aArc.fR * std::cos(aAngle)),
                               aArc.fCY + std::llround(aArc.fR * std::sin(aAngle)));
}

} // namespace qdx
