#pragma once

// English name and initial point count of every item kind.

#include "runtime/core/types.h"

#include <QString>
#include <cstdint>

namespace qdx {

// "None" for a value outside the enumeration.
QString NameItem(TQDXItemType aType);
// Points an item starts with; 0 when the list grows as points are added.
int16_t NumPointsItem(TQDXItemType aType);

} // namespace qdx
