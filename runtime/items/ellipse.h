#pragma once

#include "runtime/model/item_2d.h"

namespace qdx {

// An ellipse inside the rectangle spanned by its points 1 and 2.
class TQDXBaseEllipse : public TQDX2DItem {
public:
    TQDXBaseEllipse(TQDXBaseLabel* aOwner, bool aPreview)
        : TQDX2DItem(aOwner, TQDXItemType::itEllipse, aPreview) {}

    int64_t BaseCenterX() const { return GetPoint(1).bX() + fBaseRadioX; }
    int64_t BaseCenterY() const { return GetPoint(1).bY() + fBaseRadioY; }
    int32_t BaseRadioX() const { return fBaseRadioX; }
    int32_t BaseRadioY() const { return fBaseRadioY; }

    void UpdateBounds() override {
        fBaseRadioX = static_cast<int32_t>(std::abs(GetPoint(2).bX() - GetPoint(1).bX()) / 2);
        fBaseRadioY = static_cast<int32_t>(std::abs(GetPoint(2).bY() - GetPoint(1).bY()) / 2);
        TQDX2DItem::UpdateBounds();
    }

protected:
    int32_t fBaseRadioX = 0;
    int32_t fBaseRadioY = 0;
};

} // namespace qdx
