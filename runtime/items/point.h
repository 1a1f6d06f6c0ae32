#pragma once

#include "runtime/model/base_item.h"

namespace qdx {

// The point item: one position that links can attach to.
class TQDXBasePoint : public TQDXBaseItem, public IQDXLink {
public:
    TQDXBasePoint(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBasePoint(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

    float GetRefX(int32_t aIndex) const override;
    float GetRefY(int32_t aIndex) const override;
    bool Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) override;
    // Picked around its point, wherever its bounds were last set.
    bool PicksWithinBounds() const override { return false; }
    bool CheckPoint(int64_t aX, int64_t aY, int32_t aGap, TQDXSnap aSnap, TQDXRef& aRef) override;
    // The point has no SVG element.
    void WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType, float aFactor,
                  bool aID) override;
    void UpdateBounds() override;
    void WriteData(TBinaryWriter& aWriter) const override;
    TQDXBase CenterPoint() const override;
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;

    // IQDXLink
    TQDXBase LinkPoint(uint16_t aPos) const override;
    int32_t InternalID() const override { return InID(); }
    bool CheckLink(int64_t aX, int64_t aY, TQDLink& aLink) override;

private:
    void NameAsPoint();
};

} // namespace qdx
