#include "runtime/items/headless_items.h"

#include "runtime/items/arc.h"
#include "runtime/items/circle.h"
#include "runtime/items/ellipse.h"
#include "runtime/items/line.h"
#include "runtime/items/point.h"
#include "runtime/items/rectangle.h"
#include "runtime/items/sector.h"

#include <algorithm>
#include <array>

namespace qdx {

namespace {

using TCreate = TQDXBaseItem* (*)(TQDXBaseLabel*, bool);

template <class TKind> TQDXBaseItem* Create(TQDXBaseLabel* aOwner, bool aPreview) {
    return new THeadless<TKind>(aOwner, aPreview);
}

struct TKindRow {
    TQDXItemType type;
    TCreate create;
};

// One row per kind the runtime has.
constexpr std::array<TKindRow, 7> Kinds = {{
    {TQDXItemType::itPoint, Create<TQDXBasePoint>},
    {TQDXItemType::itLine, Create<TQDXBaseLine>},
    {TQDXItemType::itRectangle, Create<TQDXBaseRectangle>},
    {TQDXItemType::itArc, Create<TQDXBaseArc>},
    {TQDXItemType::itCircle, Create<TQDXBaseCircle>},
    {TQDXItemType::itEllipse, Create<TQDXBaseEllipse>},
    {TQDXItemType::itSector, Create<TQDXBaseSector>},
}};

} // namespace

TQDXBaseItem* CreateHeadlessItem(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aPreview) {
    const auto row = std::find_if(Kinds.begin(), Kinds.end(),
                                  [aType](const TKindRow& r) { return r.type == aType; });
    return row != Kinds.end() ? row->create(aOwner, aPreview) : nullptr;
}

} // namespace qdx
