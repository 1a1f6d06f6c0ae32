#pragma once

#include "runtime/model/base_item.h"

namespace qdx {

// The base of every kind with an area: a fill, and a width and height measured between points
// 1 and 2 (in either order).
class TQDX2DItem : public TQDXBaseItem, public IQDXSize, public IQDXBack {
public:
    TQDX2DItem(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aPreview);
    TQDX2DItem(TQDXBaseLabel* aOwner, TQDXItemType aType, TQDXLayer* aLayer, bool aPreview);

    TJsonObject WriteJson() const override;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                       TJsonArray& jA) override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;
    void CheckBaseBoundsMove(int64_t& aDx, int64_t& aDy, TQDXMoveOpt aOpt) override;
    using TQDXBaseItem::CheckBaseBoundsMove;
    void CalcValues(int16_t aMode) override { TQDXBaseItem::CalcValues(aMode); }

    // IQDXBack
    TAlphaColor GetBackColor() const override { return fBackColor; }
    bool GetFilled() const override { return fFill; }
    void SetFilled(bool aValue) override;
    void SetBackColor(TAlphaColor aValue) override;
    uint8_t Alpha() const { return static_cast<uint8_t>(fBackColor >> 24); }
    // A layer's style applied to its items (TQDXLayer::SetValues): without an undo step.
    void TakeLayerFill(TAlphaColor aValue);

    // IQDXSize. Label sizes are 32-bit, so are the item's.
    float GetHeight() const override;
    float GetWidth() const override;
    int32_t BaseWidth() const override;
    int32_t BaseHeight() const override;
    void SetHeight(float aValue) override;
    void SetWidth(float aValue) override;
    void SetBaseHeight(int32_t aValue) override;
    void SetBaseWidth(int32_t aValue) override;

    int64_t BaseScaleWidth() const;
    int64_t BaseScaleHeight() const;
    float GetWidthMM() const { return FromBase(BaseWidth()); }
    float GetHeightMM() const { return FromBase(BaseHeight()); }
    int32_t WidthPx(int32_t aDpi) const;
    int32_t HeightPx(int32_t aDpi) const;

protected:
    // The base pick; an unfilled item is hit only on a band of aGap plus the pen width along its
    // bounds, so that what lies inside it can be picked.
    bool PickOutline(int64_t aX, int64_t aY, int32_t aGap, bool aFlag);

    TAlphaColor fBackColor = 0xFFFFFFFF;
    bool fFill = true;
};

} // namespace qdx
