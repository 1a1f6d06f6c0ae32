#pragma once

// What every renderer class shares: it derives from its kind's model class, takes over the
// model's constructors, and offers the class-level readers through which the document and
// stream readers create an item of the renderer's own class.

#include "runtime/core/binary_reader.h"
#include "runtime/core/types.h"
#include "runtime/describe/json_utils.h"

#include <cstdint>

namespace qdx {
class TQDXBaseLabel;
}

namespace qdx::vcl {

template <class TSelf, class TModel> class TQDXRenderer : public TModel {
public:
    using TModel::TModel;

    // A preview copy for rdPreview. An exception from the record leaves the item in its
    // label, where the label's load guard deals with it.
    static TSelf* Read(TQDXBaseLabel* aOwner, int32_t aVersion, TBinaryReader& aReader,
                       TQDXReadType aReadType) {
        TSelf* item = new TSelf(aOwner, aReadType == TQDXReadType::rdPreview);
        static_cast<TQDXBaseItem*>(item)->Read(aVersion, aReader, aReadType);
        return item;
    }

    static TSelf* ReadFromJson(TQDXBaseLabel* aOwner, int32_t aVersion, const TJsonObject& aJson) {
        TSelf* item = new TSelf(aOwner, false);
        static_cast<TQDXBaseItem*>(item)->ReadFromJson(aVersion, aJson);
        return item;
    }
};

} // namespace qdx::vcl
