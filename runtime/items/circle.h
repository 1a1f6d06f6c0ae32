#pragma once

#include "runtime/model/item_2d.h"

namespace qdx {

// A circle drawn in the square spanned by its points 1 and 2.
class TQDXBaseCircle : public TQDX2DItem {
public:
    TQDXBaseCircle(TQDXBaseLabel* aOwner, bool aPreview)
        : TQDX2DItem(aOwner, TQDXItemType::itCircle, aPreview) {}

    int64_t BaseCenterX() const { return GetPoint(1).bX() + GetBaseRadio(); }
    int64_t BaseCenterY() const { return GetPoint(1).bY() + GetBaseRadio(); }
    int32_t GetBaseRadio() const {
        return static_cast<int32_t>((GetPoint(2).bX() - GetPoint(1).bX()) / 2);
    }
};

} // namespace qdx
