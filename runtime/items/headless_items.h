#pragma once

// The item kinds with a Draw and a Print that do nothing, for programs that keep, convert and
// export documents without drawing them: hosts without a screen, tests, fuzzing, benchmarks.
// The visual library makes its drawing classes of the same kinds instead.

#include "runtime/core/types.h"

namespace qdx {

class TQDXBaseDraw;
class TQDXBaseItem;
class TQDXBaseLabel;

template <class TKind> class THeadless : public TKind {
public:
    using TKind::TKind;
    void Draw(TQDXBaseDraw&) override {}
    void Print(TQDXBaseDraw&) override {}
};

// A new item of the kind of aType, entered in aOwner as every item is; nullptr for a type
// number without a kind here, so that the reader can refuse the record.
TQDXBaseItem* CreateHeadlessItem(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aPreview);

} // namespace qdx
