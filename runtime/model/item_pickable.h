#pragma once

namespace qdx {

class TQDXBaseItem;

// Whether pointer and rubber-band searches may find the item: its own options and its layer's
// both include visible and selectable.
bool IsPickable(const TQDXBaseItem& aItem);

} // namespace qdx
