// The walk's rows of the setters every kind has (the item base) and every kind with an area has
// (the area base), each walked on every kind that has it.

#include "runtime/core/item_kinds.h"
#include "runtime/model/item_2d.h"
#include "runtime/model/layer.h"
#include "setter_rows.h"

namespace qdx::vcl::test::setters_base {
namespace {

bool AnyKind(const TQDXBaseItem&) {
    return true;
}

bool WithArea(const TQDXBaseItem& aItem) {
    return dynamic_cast<const TQDX2DItem*>(&aItem) != nullptr;
}

// A kind whose width follows its content (a code) takes no width of the host's.
bool WithAreaWidth(const TQDXBaseItem& aItem) {
    return WithArea(aItem) && !HasKindTrait(aItem.ItemType(), TQDXKindTrait::ktFixedWidth);
}

// A kind whose pen and colour draw (a placed symbol draws with its definition's).
bool WithPen(const TQDXBaseItem& aItem) {
    return !HasKindTrait(aItem.ItemType(), TQDXKindTrait::ktNoPen);
}

TQDX2DItem& Area(TQDXBaseItem* aItem) {
    return dynamic_cast<TQDX2DItem&>(*aItem);
}

// A second layer to move to, and back.
TQDXLayer* OtherLayer(TQDXBaseLabel& aLabel, const TQDXBaseItem& aItem) {
    if (aLabel.GetLayersCount() < 2) aLabel.AddLayer();
    return aItem.Layer() == aLabel.GetLayer(1) ? aLabel.GetLayer(2) : aLabel.GetLayer(1);
}

const TSetterRows kBaseRows{
    {"TQDXBaseItem",
     "SetColor",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) { aItem->SetColor(aItem->GetColor() ^ 0x00C05010u); },
     WithPen},
    {"TQDXBaseItem",
     "SetPenWidth",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         aItem->SetPenWidth(aItem->GetPenWidth() < 0.5f ? 0.9f : 0.2f);
     },
     WithPen},
    {"TQDXBaseItem",
     "SetAngle",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) { aItem->SetAngle(NextOf(aItem->GetAngle(), 4)); },
     AnyKind},
    {"TQDXBaseItem",
     "SetOptions",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         TQDLayerOpts options = aItem->Options();
         options.Contains(TQDLayerOp::lopPrint) ? options.Exclude(TQDLayerOp::lopPrint)
                                                : options.Include(TQDLayerOp::lopPrint);
         aItem->SetOptions(options);
     },
     AnyKind},
    {"TQDXBaseItem",
     "SetLayer",
     {},
     [](TQDXBaseLabel& aLabel, TQDXBaseItem* aItem) {
         TQDXLayer* other = OtherLayer(aLabel, *aItem);
         other->SetColor(0xFF3050A0);
         aItem->SetLayer(other);
     },
     AnyKind},
    {"TQDXBaseItem",
     "SetID",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) { aItem->SetID(aItem->GetID() + QLatin1Char('x')); },
     AnyKind},
    {"TQDXBaseItem",
     "SetPointX",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) { aItem->SetPointX(1, aItem->GetPointX(1) + 1.5f); },
     AnyKind},
    {"TQDXBaseItem",
     "SetPointY",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) { aItem->SetPointY(1, aItem->GetPointY(1) + 1.5f); },
     AnyKind},
    {"TQDXBaseItem",
     "Move",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) { aItem->Move(2, 1, TQDXMoveOpt::moAll); },
     AnyKind},
    // The item's own quarter turn, the label's sheet as it was; the turn to the right passes the
    // same path, walked on the placed symbol, which turns its own angle with it.
    {"TQDXBaseItem",
     "RotateLeft",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) { aItem->RotateLeft(); },
     AnyKind},
    {"TQDXBaseItem",
     "RotateRight",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) { aItem->RotateRight(); },
     [](const TQDXBaseItem& aItem) { return aItem.ItemType() == TQDXItemType::itSymbol; }},
    {"TQDXBaseItem",
     "MoveToLayer",
     {},
     [](TQDXBaseLabel& aLabel, TQDXBaseItem* aItem) {
         aItem->MoveToLayer(OtherLayer(aLabel, *aItem));
     },
     AnyKind},
    {"TQDX2DItem",
     "SetFilled",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Area(aItem).SetBackColor(0xFF40A060);
         Area(aItem).SetFilled(!Area(aItem).GetFilled());
     },
     WithArea},
    {"TQDX2DItem",
     "SetBackColor",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Area(aItem).SetBackColor(Area(aItem).GetBackColor() ^ 0x00508030u);
     },
     WithArea},
    {"TQDX2DItem",
     "SetWidth",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) { Area(aItem).SetWidth(Area(aItem).GetWidth() + 2); },
     WithAreaWidth},
    {"TQDX2DItem",
     "SetHeight",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Area(aItem).SetHeight(Area(aItem).GetHeight() + 2);
     },
     WithArea},
    {"TQDX2DItem",
     "SetBaseWidth",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Area(aItem).SetBaseWidth(Area(aItem).BaseWidth() + 1500);
     },
     WithAreaWidth},
    {"TQDX2DItem",
     "SetBaseHeight",
     {},
     [](TQDXBaseLabel&, TQDXBaseItem* aItem) {
         Area(aItem).SetBaseHeight(Area(aItem).BaseHeight() + 1500);
     },
     WithArea},
};

const TSetterExempts kBaseExempts{
    {"TQDXBaseItem", "SetState", "the selection's state, not a property of the document"},
    {"TQDXBaseItem", "SetName", "names an item as it is made or pasted"},
    {"TQDXBaseItem", "SetPoint", "a raw store of a point, whose caller lays the item out"},
    {"TQDXBaseItem", "SetBase", "a raw store of a point, whose caller lays the item out"},
    {"TQDXBaseItem", "SetBaseX", "a raw store of a point, whose caller lays the item out"},
    {"TQDXBaseItem", "SetBaseY", "a raw store of a point, whose caller lays the item out"},
};

} // namespace
} // namespace qdx::vcl::test::setters_base
