#pragma once

// What the records of every item kind share beyond the item base.

#include "runtime/core/types.h"

#include <cstdint>

namespace qdx {

class TQDXBaseItem;

// A stored dash pattern; ordinals outside the enumeration read as solid.
TQDLineType LineTypeOf(int64_t aValue);

// A pasted item lands 2 mm on paper (the label's BaseMoveInc) right of and
// below its original and joins the selection without notifying the views.
void PlacePasted(TQDXBaseItem& aItem);

} // namespace qdx
