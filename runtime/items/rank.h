#pragma once

#include "runtime/core/interfaces.h"
#include "runtime/items/bound_item.h"
#include "runtime/model/item_2d.h"

namespace qdx {

// Rating marks between points 1 and 2: a row or column of Maximum equal marks of which the
// first Position are filled, the position fixed or bound to data. Draw and Print come from the
// renderer class.
class TQDXBaseRank : public TQDXBound2DItem, public IQDXWidthHeight, public IQDXKindProps {
public:
    // IQDXKindProps: the properties the inspector edits by slot.
    TQDXPropValue KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) override;
    TQDXBaseRank(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseRank(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

    TJsonObject WriteJson() const override;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    void WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType, float aFactor,
                  bool aID) override;
    void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                       TJsonArray& jA) override;
    void FillData(bool aCalc) override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;
    TQDXBase CenterPoint() const override;
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;

    void IniRank();

    float Gap() const { return fGap / 1000.0f; }
    void SetGap(float aValue);
    TQDXRankType RankType() const { return fRankType; }
    void SetRankType(TQDXRankType aValue);
    TAlphaColor EmptyColor() const { return fEmptyColor; }
    void SetEmptyColor(TAlphaColor aValue);
    uint16_t Position() const { return fPosition; }
    // The marks filled: the current record's whole number, clamped, or the item's own.
    uint16_t ShownMarks() const;
    void SetPosition(uint16_t aValue);
    uint16_t Maximum() const { return fMaximum; }
    void SetMaximum(uint16_t aValue);
    bool DrawEmpty() const { return fDrawEmpty; }
    void SetDrawEmpty(bool aValue);
    TQDXRankPos RankPos() const { return fRankPos; }
    void SetRankPos(TQDXRankPos aValue);
    void SetAngle(TQDXAngle aValue) override;

    // IQDXWidthHeight
    float GetHeight() const override { return TQDX2DItem::GetHeight(); }
    float GetWidth() const override { return TQDX2DItem::GetWidth(); }
    void SetHeight(float aValue) override { TQDX2DItem::SetHeight(aValue); }
    void SetWidth(float aValue) override { TQDX2DItem::SetWidth(aValue); }

    // IQDXData: the marks take no format.

protected:
    void TurnLeft() override;
    void TurnRight() override;
    TQDXMarkerSet BindingMarkers() const override { return TQDXMarkerSet::msIndicator; }
    bool BindingFormatted() const override { return false; }
    int32_t fGap = 1000;
    uint16_t fPosition = 3;
    uint16_t fMaximum = 5;
    TQDXRankType fRankType = TQDXRankType::rtSquare;
    TAlphaColor fEmptyColor = 0xFFFFFFFF;
    bool fDrawEmpty = true;
    TQDXRankPos fRankPos = TQDXRankPos::rpHorzLeft;
};

} // namespace qdx
