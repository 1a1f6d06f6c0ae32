#pragma once

// The renderer class of each kind that has one. Every item the component holds is made here,
// empty, and then reads its record or JSON object itself (the label's readers do both), so a
// kind without a row cannot be created, read or pasted.

#include "runtime/core/types.h"

namespace qdx {
class TQDXBaseItem;
class TQDXBaseLabel;
} // namespace qdx

namespace qdx::vcl {

struct TRendererRow {
    TQDXItemType type;
    TQDXBaseItem* (*create)(TQDXBaseLabel* aOwner, bool aPreview);
};

// The row of a kind; nullptr when the kind has no renderer.
const TRendererRow* RendererRow(TQDXItemType aType);

// A new empty renderer of the kind on aOwner; nullptr when the kind has no renderer.
TQDXBaseItem* CreateRenderer(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aPreview);

} // namespace qdx::vcl
