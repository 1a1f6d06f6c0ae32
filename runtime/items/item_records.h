#pragma once

// What the records of every item kind share beyond the item base.

#include "runtime/core/stored_enums.h"

#include <cstdint>

namespace qdx {

class TQDXBaseItem;

// A pasted item lands 2 mm on paper (the label's BaseMoveInc) right of and
// below its original and joins the selection without notifying the views.
void PlacePasted(TQDXBaseItem& aItem);

} // namespace qdx
