#include "runtime/items/headless_items.h"

#include "runtime/items/line.h"
#include "runtime/items/point.h"
#include "runtime/items/rectangle.h"
#include "runtime/items/table.h"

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
constexpr std::array<TKindRow, 4> Kinds = {{
    {TQDXItemType::itPoint, Create<TQDXBasePoint>},
    {TQDXItemType::itLine, Create<TQDXBaseLine>},
    {TQDXItemType::itRectangle, Create<TQDXBaseRectangle>},
    {TQDXItemType::itTable, Create<TQDXBaseTable>},
}};

} // namespace

TQDXBaseItem* CreateHeadlessItem(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aPreview) {
    const auto row = std::find_if(Kinds.begin(), Kinds.end(),
                                  [aType](const TKindRow& r) { return r.type == aType; });
    return row != Kinds.end() ? row->create(aOwner, aPreview) : nullptr;
}

} // namespace qdx
