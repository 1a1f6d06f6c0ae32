#include "runtime/items/headless_items.h"

#include "runtime/items/bezier.h"
#include "runtime/items/line.h"
#include "runtime/items/point.h"
#include "runtime/items/polygon.h"
#include "runtime/items/polyline.h"
#include "runtime/items/rectangle.h"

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
constexpr std::array<TKindRow, 6> Kinds = {{
    {TQDXItemType::itPoint, Create<TQDXBasePoint>},
    {TQDXItemType::itLine, Create<TQDXBaseLine>},
    {TQDXItemType::itPolyLine, Create<TQDXBasePolyLine>},
    {TQDXItemType::itRectangle, Create<TQDXBaseRectangle>},
    {TQDXItemType::itPolygon, Create<TQDXBasePolygon>},
    {TQDXItemType::itBezier, Create<TQDXBaseBezier>},
}};

} // namespace

TQDXBaseItem* CreateHeadlessItem(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aPreview) {
    const auto row = std::find_if(Kinds.begin(), Kinds.end(),
                                  [aType](const TKindRow& r) { return r.type == aType; });
    return row != Kinds.end() ? row->create(aOwner, aPreview) : nullptr;
}

} // namespace qdx
