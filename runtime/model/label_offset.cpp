// Offset copies: a parallel line or chain, a concentric arc, circle or sector, a grown or shrunk
// rectangle or ellipse, each in the style of the item it copies. A copy that would leave the
// coordinate range or the 32-bit sizes is not made.

#include "runtime/core/kind_props.h"
#include "runtime/editing/act.h"
#include "runtime/editing/offset_shapes.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/base_item.h"
#include "runtime/model/item_figure.h"
#include "runtime/model/label.h"
#include "runtime/model/label_trim_steps.h"
#include "runtime/model/stored_range.h"

#include <cstdlib>
#include <span>
#include <vector>

namespace qdx {

namespace {

// The style a copy takes from its base, one capability each.
enum class TCopyColumn : uint8_t {
    Layer,
    Color,
    PenWidth,
    FillColor,
    Filled,
    CornerRadius,
    QuarterTurn,
    Sweep,
    Start,
    LineType,
};

void CopyKindSlot(TQDXBaseItem& aFrom, TQDXBaseItem& aTo, TQDXKindProp aSlot) {
    auto* from = dynamic_cast<IQDXKindProps*>(&aFrom);
    auto* to = dynamic_cast<IQDXKindProps*>(&aTo);
    if (from == nullptr || to == nullptr) return;
    const TQDXPropValue value = from->KindProp(aSlot, nullptr);
    if (!std::holds_alternative<std::monostate>(value)) to->KindProp(aSlot, &value);
}

template <class TCap, class TCopy>
void CopyCapability(TQDXBaseItem& aFrom, TQDXBaseItem& aTo, TCopy aCopy) {
    const auto* from = dynamic_cast<const TCap*>(&aFrom);
    auto* to = dynamic_cast<TCap*>(&aTo);
    if (from != nullptr && to != nullptr) aCopy(*from, *to);
}

void CopyColumn(TQDXBaseItem& aFrom, TQDXBaseItem& aTo, TCopyColumn aColumn) {
    switch (aColumn) {
    case TCopyColumn::Layer:
        aTo.SetLayer(aFrom.Layer());
        break;
    case TCopyColumn::Color:
        aTo.SetColor(aFrom.GetColor());
        break;
    case TCopyColumn::PenWidth:
        aTo.SetPenWidth(aFrom.GetPenWidth());
        break;
    case TCopyColumn::FillColor:
        CopyCapability<IQDXBack>(aFrom, aTo, [](const IQDXBack& aF, IQDXBack& aT) {
            aT.SetBackColor(aF.GetBackColor());
        });
        break;
    case TCopyColumn::Filled:
        CopyCapability<IQDXBack>(
            aFrom, aTo, [](const IQDXBack& aF, IQDXBack& aT) { aT.SetFilled(aF.GetFilled()); });
        break;
    case TCopyColumn::CornerRadius:
        CopyCapability<IQDXRadio>(aFrom, aTo, [](const IQDXRadio& aF, IQDXRadio& aT) {
            aT.SetBaseRadio(aF.GetBaseRadio());
        });
        break;
    case TCopyColumn::QuarterTurn:
        CopyCapability<IQDXAngle>(
            aFrom, aTo, [](const IQDXAngle& aF, IQDXAngle& aT) { aT.SetAngle(aF.GetAngle()); });
        break;
    case TCopyColumn::Sweep:
        CopyKindSlot(aFrom, aTo, TQDXKindProp::kpSectorGap);
        break;
    case TCopyColumn::Start:
        CopyKindSlot(aFrom, aTo, TQDXKindProp::kpSectorStart);
        break;
    case TCopyColumn::LineType:
        CopyCapability<IQDXStyle>(aFrom, aTo, [](const IQDXStyle& aF, IQDXStyle& aT) {
            aT.SetLineType(aF.GetLineType());
        });
        break;
    }
}

// Per kind, in the order they are copied: a sector's sweep goes before its start, since the
// start bounds the sweep it may take.
using TCol = TCopyColumn;
constexpr TCol kStrokeColumns[] = {TCol::Layer, TCol::Color, TCol::PenWidth, TCol::LineType};
constexpr TCol kAreaColumns[] = {TCol::Layer,     TCol::Color,  TCol::PenWidth,
                                 TCol::FillColor, TCol::Filled, TCol::LineType};
constexpr TCol kRectangleColumns[] = {TCol::Layer,   TCol::Color,        TCol::FillColor,
                                      TCol::Filled,  TCol::CornerRadius, TCol::PenWidth,
                                      TCol::LineType};
constexpr TCol kSectorColumns[] = {TCol::Layer,     TCol::Color,  TCol::PenWidth,
                                   TCol::FillColor, TCol::Filled, TCol::QuarterTurn,
                                   TCol::Sweep,     TCol::Start,  TCol::LineType};

// Per-kind: the properties each kind's parallel copy takes over from its original.
std::span<const TCopyColumn> ColumnsOf(TQDXItemType aType) {
    switch (aType) {
    case TQDXItemType::itPolygon:
    case TQDXItemType::itCircle:
    case TQDXItemType::itEllipse:
        return kAreaColumns;
    case TQDXItemType::itRectangle:
        return kRectangleColumns;
    case TQDXItemType::itSector:
        return kSectorColumns;
    default:
        return kStrokeColumns;
    }
}

std::vector<int64_t> FlatCopyPoints(const TQDXPtoA& aPoints) {
    std::vector<int64_t> flat;
    for (const TQDXPto& p : aPoints)
        flat.insert(flat.end(), {p.bX(), p.bY()});
    return flat;
}

} // namespace

TQDXBaseItem* TQDXBaseLabel::OffsetCopy(TQDXBaseItem* aBase, int64_t aX, int64_t aY) {
    if (aBase == nullptr || aBase->NumPoints() < 2) return nullptr;
    const int64_t d = TAct::Distance(0, 1);
    const TQDXItemType type = aBase->ItemType();
    const TQDXPto p1 = aBase->GetPoint(1), p2 = aBase->GetPoint(2);
    // The box centre and half sizes of a circle, sector or ellipse, halves toward zero.
    const int64_t cx = p1.bX() + (p2.bX() - p1.bX()) / 2, cy = p1.bY() + (p2.bY() - p1.bY()) / 2;
    const int64_t rx = (p2.bX() - p1.bX()) / 2, ry = (p2.bY() - p1.bY()) / 2;

    TTrimUndoGroup group(*this);
    TQDXBaseItem* copy = nullptr;
    // Per-kind algorithms: each kind's parallel copy is built by its own construction.
    switch (type) {
    case TQDXItemType::itLine: {
        int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        TDraw2D::DrawParalLine(p1.bX(), p1.bY(), p2.bX(), p2.bY(), aX, aY, d, x1, y1, x2, y2);
        if (!CoordsInRange({x1, y1, x2, y2})) return nullptr;
        copy = AddBaseLine(x1, y1, x2, y2);
        break;
    }
    case TQDXItemType::itPolyLine:
    case TQDXItemType::itPolygon: {
        const bool closed = type == TQDXItemType::itPolygon;
        TQDXPtoA points;
        aBase->Offset(d, aX, aY, closed, points);
        if (points.empty() || !PointsInRange(points)) return nullptr;
        copy = closed ? AddBasePolygon(FlatCopyPoints(points))
                      : AddBasePolyLine(FlatCopyPoints(points));
        break;
    }
    case TQDXItemType::itArc: {
        const auto* handles = dynamic_cast<const IQDXArcHandles*>(aBase);
        const TQDXFigure f = ItemFigure(*aBase);
        if (handles == nullptr || f.fKind != TQDXFigureKind::fkArc) return nullptr;
        const auto at = [&](int32_t i) { return handles->GetPto(i); };
        const TArcPiece moved = OffsetArcHandles(
            {at(1).bX(), at(1).bY(), at(2).bX(), at(2).bY(), at(3).bX(), at(3).bY()}, f.fCX, f.fCY,
            double(std::llabs(f.fR)), aX, aY, d);
        if (!CoordsInRange({moved.x1, moved.y1, moved.x2, moved.y2, moved.x3, moved.y3}))
            return nullptr;
        copy = AddBaseArc(moved.x1, moved.y1, moved.x2, moved.y2, moved.x3, moved.y3);
        break;
    }
    case TQDXItemType::itRectangle: {
        // A filled rectangle is hit anywhere inside, an unfilled one only along its outline.
        const bool inward = aBase->Pick(aX, aY, 0, false);
        const std::optional<TOffsetBox> box =
            OffsetRectangle(p1.bX(), p1.bY(), p2.bX(), p2.bY(), d, inward);
        if (!box || !CoordsInRange({box->x, box->y, box->w, box->h}) ||
            !CoordsInRange({box->x + box->w, box->y + box->h}) || !SizeInRange(box->w, box->h))
            return nullptr;
        copy = AddBaseRectangle(box->x, box->y, box->w, box->h);
        break;
    }
    case TQDXItemType::itCircle:
    case TQDXItemType::itSector: {
        const std::optional<int64_t> r =
            OffsetCircleRadius(rx, TDraw2D::Distance(aX, aY, cx, cy), d);
        if (!r || !RoundBoxInRange(cx, cy, *r, *r)) return nullptr;
        copy = type == TQDXItemType::itCircle ? AddBaseCircle(cx, cy, *r)
                                              : AddBaseSector(cx, cy, *r, 0, 360);
        break;
    }
    case TQDXItemType::itEllipse: {
        const bool inward = rx > 0 && ry > 0 && TDraw2D::PointInEllipse(cx, cy, rx, ry, aX, aY);
        const std::optional<TOffsetRadii> radii = OffsetEllipseRadii(rx, ry, d, inward);
        if (!radii || !RoundBoxInRange(cx, cy, radii->rx, radii->ry)) return nullptr;
        copy = AddBaseEllipse(cx, cy, radii->rx, radii->ry);
        break;
    }
    default:
        // Arrow lines, Bezier curves, dimensions and the other kinds get no copy.
        return nullptr;
    }
    for (const TCopyColumn column : ColumnsOf(type))
        CopyColumn(*aBase, *copy, column);
    return copy;
}

} // namespace qdx
