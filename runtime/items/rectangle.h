#pragma once

#include "runtime/model/item_2d.h"

namespace qdx {

// An axis-parallel rectangle between the corners at points 1 and 2, with an optional corner
// radius, fill and dash pattern. Draw and Print come from the renderer class.
class TQDXBaseRectangle : public TQDX2DItem,
                          public IQDXWidthHeight,
                          public IQDXStyle,
                          public IQDXRadio {
public:
    TQDXBaseRectangle(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseRectangle(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

    bool Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) override;
    bool CheckPoint(int64_t aX, int64_t aY, int32_t aGap, TQDXSnap aSnap, TQDXRef& aRef) override;
    TJsonObject WriteJson() const override;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    void WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType, float aFactor,
                  bool aID) override;
    void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                       TJsonArray& jA) override;
    void UpdateBounds() override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;
    TQDXBase CenterPoint() const override;
    TQDXBaseItem* OffsetCopy(int64_t aDist, int64_t aPx, int64_t aPy) override;
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;

    void IniRect();
    // The radius in millimetres at the drawing scale; 0 for square corners.
    float GetMMRadio() const;

    // IQDXRadio. SetRadio takes label units and keeps the radius within half the height.
    float GetRadio() const override;
    int32_t GetBaseRadio() const override { return fRadio; }
    void SetBaseRadio(int32_t aValue) override;
    void SetRadio(float aValue) override;
    // The radius in base units as the setter and both readers keep it: at most half the height.
    int32_t RadiusInRange(int32_t aBase) const;
    // Whatever makes the rectangle lower than its corners (an edit, a resize, a quarter turn)
    // bounds the radius as a reload does; UpdateBounds applies it.
    void KeepReadBounds() override { SetBaseRadio(RadiusInRange(fRadio)); }
    // Unless a turn would bound the radius by the width that becomes the height.
    bool TurnsBack() const override;
    float Radio() const { return GetRadio(); }

    // IQDXWidthHeight: the 2D base's size in label units, also reached as IQDXSize.
    float GetHeight() const override { return TQDX2DItem::GetHeight(); }
    float GetWidth() const override { return TQDX2DItem::GetWidth(); }
    void SetHeight(float aValue) override { TQDX2DItem::SetHeight(aValue); }
    void SetWidth(float aValue) override { TQDX2DItem::SetWidth(aValue); }

    // IQDXStyle
    TQDLineType GetLineType() const override { return fLineType; }
    void SetLineType(TQDLineType aValue) override;
    TQDLineType LineType() const { return fLineType; }

protected:
    int32_t fRadio = 0;
    TQDLineType fLineType = TQDLineType::iiSolid;
};

} // namespace qdx
