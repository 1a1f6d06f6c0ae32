#pragma once

// What every renderer class shares: the class-level readers through which the document and
// stream readers create an item of the renderer's own class.

#include "runtime/core/binary_reader.h"
#include "runtime/core/types.h"
#include "runtime/describe/json_utils.h"

#include <cstdint>

namespace qdx {
class TQDXBaseLabel;
}

namespace qdx::vcl {

// Creates a T (a preview copy for rdPreview) and lets it read its record. An exception from
// the record leaves the item in its label, where the label's load guard deals with it.
template <class T>
T* ReadRenderer(TQDXBaseLabel* aOwner, int32_t aVersion, TBinaryReader& aReader,
                TQDXReadType aReadType) {
    T* item = new T(aOwner, aReadType == TQDXReadType::rdPreview);
    item->ReadData(aVersion, aReader, aReadType);
    return item;
}

template <class T>
T* ReadRendererJson(TQDXBaseLabel* aOwner, int32_t aVersion, const TJsonObject& aJson) {
    T* item = new T(aOwner, false);
    item->ReadJson(aVersion, aJson);
    return item;
}

} // namespace qdx::vcl
