#pragma once

#include "runtime/model/item_2d.h"

namespace qdx {

// The base of the kinds drawn in their bounding box (circle, ellipse, sector): the box is stored
// as points 1 and 2, and the centre and radii are a cache that UpdateBounds rebuilds from it. A
// round kind (circle, sector) takes both radii from the box width. Its record after the 2D base
// holds the line type; the kind writes its type number through this class.
class TQDXRoundItem : public TQDX2DItem, public IQDXStyle, public IQDXCenter, public IQDXFigure {
public:
    TQDXRoundItem(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aRound, bool aPreview);
    TQDXRoundItem(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aRound, TQDXLayer* aLayer,
                  bool aPreview);

    TJsonObject WriteJson() const override;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    void UpdateBounds() override;
    // The circle and the ellipse: their centre and radii follow from the box.
    bool TurnsBack() const override {
        return (fItemType == TQDXItemType::itCircle || fItemType == TQDXItemType::itEllipse) &&
               PointsInOrder();
    }
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;
    TQDXBase CenterPoint() const override;
    // The rows of the circle and the ellipse.
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;

    // The cached centre and radii, base units.
    int64_t BaseCenterX() const { return fBaseX; }
    int64_t BaseCenterY() const { return fBaseY; }
    int32_t BaseRadioX() const { return fBaseRadioX; }
    int32_t BaseRadioY() const { return fBaseRadioY; }

    // IQDXCenter. The setters record their float command, keep the figure on the label at its
    // drawn size and rebuild the box.
    float GetCenterX() const override;
    float GetCenterY() const override;
    int32_t GetBaseCenterX() const override;
    int32_t GetBaseCenterY() const override;
    void SetCenterX(float aValue) override;
    void SetCenterY(float aValue) override;

    // IQDXStyle
    TQDLineType GetLineType() const override { return fLineType; }
    void SetLineType(TQDLineType aValue) override;
    TQDLineType LineType() const { return fLineType; }

protected:
    // The centre snap every round kind offers.
    bool SnapCentre(int64_t aX, int64_t aY, int32_t aGap, TQDXRef& aRef) const;
    // The centre row, limited by the label at its drawn size.
    void AddCenterRow(TQDXInpectorBaseTypes aBase, TJsonArray& jA) const;
    // The line row of the border.
    void AddLineRow(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes, TJsonArray& jA) const;
    // The box about the cached centre with the radii given, stored as aProp (bounds and cache
    // rebuilt); refused (errItemRange) beyond the coordinate range or the 32-bit sizes, before
    // anything changes.
    void PlaceBox(const TQDXStored<TQDXRoundItem>& aProp, int64_t aRadioX, int64_t aRadioY);
    void CheckBox(int64_t aRadioX, int64_t aRadioY) const;
    // A full circle of the cached centre and horizontal radius: its element, or what stands for
    // it under a pen wider than it (TSvgOutline::WideElements).
    QStringList CircleElements(TQDXExportSVG aType, float aFactor, bool aID) const;

    int64_t fBaseX = 0;
    int64_t fBaseY = 0;
    int32_t fBaseRadioX = 0;
    int32_t fBaseRadioY = 0;
    TQDLineType fLineType = TQDLineType::iiSolid;

private:
    void PlaceCentre(bool aHorz, float aValue);

    bool fRound;
};

} // namespace qdx
