#pragma once

#include "runtime/editing/cross_shape.h"

namespace qdx {

class TQDXBaseItem;

// Copies the geometry of an item that crossings are computed for into aShape. False for kinds
// that take no part in crossings.
bool ItemCrossShape(const TQDXBaseItem& aItem, TCrossShape& aShape);

} // namespace qdx
