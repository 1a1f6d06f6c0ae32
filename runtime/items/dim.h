#pragma once

#include "runtime/model/base_item.h"

namespace qdx {

class TQDXDimStyle;

// A dimension: takes its look from a dimension style of its label, referred to by number.
class TQDXBaseDim : public TQDXBaseItem {
public:
    TQDXBaseDim(TQDXBaseLabel* aOwner, bool aPreview)
        : TQDXBaseItem(aOwner, TQDXItemType::itDim, aPreview) {}

    int16_t IdDim() const { return fIdDim; }
    TQDXDimStyle* DimStyle() const { return fDimStyle; }
    void SetDimStyle(TQDXDimStyle* aValue);

protected:
    int16_t fIdDim = 0;
    TQDXDimStyle* fDimStyle = nullptr;
};

} // namespace qdx
