#pragma once

// What the text imports make on a label, through its item slots and the items' capability
// interfaces.

#include "runtime/core/types.h"

#include <QString>
#include <cstdint>

namespace qdx {
class TQDXBaseItem;
class TQDXBaseLabel;
} // namespace qdx

namespace qdx::vcl {

// A paragraph in the box of corner (x, y) and the given size, styled from the active layer,
// showing aText with the given alignment.
TQDXBaseItem* AddTextBox(TQDXBaseLabel& aOwner, int64_t x, int64_t y, int64_t aWidth,
                         int64_t aHeight, const QString& aText, TQDXHorzAlign aHorz,
                         TQDXVertAlign aVert);

// The item's font height in millimetres and weight; an item without a font keeps nothing.
void SetItemFont(TQDXBaseItem& aItem, float aHeight, bool aBold);

} // namespace qdx::vcl
