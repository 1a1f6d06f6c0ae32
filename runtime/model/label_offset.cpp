// Offset copies: the kind builds the copy (TQDXBaseItem::OffsetCopy), which then takes the style
// of the item it copies, by the kind table's copy style.

#include "runtime/core/item_kinds.h"
#include "runtime/core/kind_props.h"
#include "runtime/editing/act.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/label_trim_steps.h"

#include <span>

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

// By the kind table's copy style, in the order they are copied: a sector's sweep goes before
// its start, since the start bounds the sweep it may take.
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

std::span<const TCopyColumn> ColumnsOf(TQDXCopyStyle aStyle) {
    switch (aStyle) {
    case TQDXCopyStyle::csStroke:
        break;
    case TQDXCopyStyle::csArea:
        return kAreaColumns;
    case TQDXCopyStyle::csRectangle:
        return kRectangleColumns;
    case TQDXCopyStyle::csSector:
        return kSectorColumns;
    }
    return kStrokeColumns;
}

} // namespace

TQDXBaseItem* TQDXBaseLabel::OffsetCopy(TQDXBaseItem* aBase, int64_t aX, int64_t aY) {
    if (aBase == nullptr || aBase->NumPoints() < 2) return nullptr;
    TUndoGroup group(*this);
    // Each kind builds its parallel copy from its own geometry.
    TQDXBaseItem* copy = aBase->OffsetCopy(TAct::Distance(0, 1), aX, aY);
    if (copy == nullptr) return nullptr;
    for (const TCopyColumn column : ColumnsOf(ItemKind(aBase->ItemType()).copyStyle))
        CopyColumn(*aBase, *copy, column);
    // A smaller copy takes what of the style its size allows, as a reload would.
    copy->KeepReadBounds();
    return copy;
}

} // namespace qdx
