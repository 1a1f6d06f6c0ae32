#pragma once

// The stored type number of each kind with a renderer, and the three ways to make one: empty,
// from a binary record and from a JSON object. Every item the component holds comes from here,
// so a kind without a row cannot be created, read or pasted.

#include "runtime/core/binary_reader.h"
#include "runtime/core/types.h"
#include "runtime/describe/json_utils.h"

#include <cstdint>

namespace qdx {
class TQDXBaseItem;
class TQDXBaseLabel;
} // namespace qdx

namespace qdx::vcl {

struct TRendererRow {
    TQDXItemType type;
    TQDXBaseItem* (*create)(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseItem* (*read)(TQDXBaseLabel* aOwner, int32_t aVersion, TBinaryReader& aReader,
                          TQDXReadType aReadType);
    TQDXBaseItem* (*readFromJson)(TQDXBaseLabel* aOwner, int32_t aVersion,
                                  const TJsonObject& aJson);
};

// The row of a stored type number, masked to its kind as the readers take it; nullptr when
// the kind has no renderer.
const TRendererRow* RendererRow(int32_t aStoredType);

// A new empty renderer of the kind on aOwner; nullptr when the kind has no renderer.
TQDXBaseItem* CreateRenderer(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aPreview);

} // namespace qdx::vcl
