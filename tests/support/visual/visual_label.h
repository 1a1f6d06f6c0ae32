#pragma once

// A label whose items are the visual library's renderers, as the component's factory makes
// them from type numbers.

#include "runtime/model/label.h"
#include "support/label_stubs.h"

namespace qdx::test {

class TVisualLabel : public TVisualStubs<TQDXBaseLabel> {
public:
    TQDXBaseItem* CreateItemOfType(TQDXItemType aType, bool aPreview) override;
    TQDXBaseItem* AddBasePoint(int64_t x, int64_t y) override;
    TQDXBaseItem* AddBaseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override;
    void CreateElementFromStream(const QByteArray&) override {}
    // One record as the document reader reads it, its type number first.
    using TQDXBaseLabel::ReadItemRecord;
    // One object of a JSON document's "Items", as the document reader reads it.
    TQDXBaseItem* ReadJsonItem(TQDXItemType aType, const TJsonObject& aJson);

    // Only drawings have a scale.
    void SetDrawScale(int32_t aScale);
};

} // namespace qdx::test
