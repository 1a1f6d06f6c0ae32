#pragma once

// What the records of every item kind share beyond the item base.

#include "runtime/core/stored_enums.h"

#include <cstdint>

namespace qdx {

class TQDXBaseItem;

// A stored enumeration: an ordinal outside 0 to aLast reads as the field's default, so that a
// damaged or newer document still opens with sensible values.
template <typename E> E EnumOr(int64_t aValue, E aLast, E aDefault) {
    if (aValue < 0 || aValue > static_cast<int64_t>(Ord(aLast))) return aDefault;
    return static_cast<E>(aValue);
}

// A pasted item lands 2 mm on paper (the label's BaseMoveInc) right of and
// below its original and joins the selection without notifying the views.
void PlacePasted(TQDXBaseItem& aItem);

} // namespace qdx
