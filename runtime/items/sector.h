#pragma once

#include "runtime/items/round_item.h"

namespace qdx {

// A pie slice of the circle in the square box between points 1 and 2: a start angle and a sweep
// in degrees, clockwise on the sheet, drawn from a start that follows the quarter turn. Draw and
// Print come from the renderer class.
class TQDXBaseSector : public TQDXRoundItem,
                       public IQDXRadio,
                       public IQDXAngle,
                       public IQDXKindProps {
public:
    // IQDXKindProps: the properties the inspector edits by slot.
    TQDXPropValue KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) override;
    TQDXBaseSector(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseSector(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

    bool Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) override;
    bool SearchRect(const TQDXRect& aRect, bool aCross) override;
    TQDXBaseItem* OffsetCopy(int64_t aDist, int64_t aPx, int64_t aPy) override;
    bool CheckPoint(int64_t aX, int64_t aY, int32_t aGap, TQDXSnap aSnap, TQDXRef& aRef) override;
    TJsonObject WriteJson() const override;
    void CheckFit(int64_t& aLeft, int64_t& aRight, int64_t& aTop, int64_t& aBottom) const override;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    void WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType, float aFactor,
                  bool aID) override;
    void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                       TJsonArray& jA) override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;
    // The box, and the circle of the box's width about its centre that a slice is drawn on: a
    // point set alone leaves the box out of square.
    void UpdateBounds() override;

    // Degrees. The start is kept within -359 to 360, the sweep within 0 to 360 less the
    // absolute start stored at that moment. Neither records an undo command.
    float StartAngle() const { return fAngleStart; }
    float SweepAngle() const { return fAngleGap; }
    void SetAngleStart(float aValue);
    void SetAngleGap(float aValue);
    // The start the slice is drawn from: the start less 90 degrees per quarter turn. Derived on
    // every call, so that it follows the turn whichever way it changes (undo included).
    float CalcStart() const;

    // IQDXAngle: the quarter turn turns the slice; the box stays.
    TQDXAngle GetAngle() const override { return fAngle; }
    void SetAngle(TQDXAngle aValue) override { TQDXBaseItem::SetAngle(aValue); }

    // IQDXRadio. No undo command; the radius is not limited by the label.
    float GetRadio() const override { return (GetPointX(2) - GetPointX(1)) / 2; }
    int32_t GetBaseRadio() const override { return fBaseRadioX; }
    void SetBaseRadio(int32_t aValue) override;
    void SetRadio(float aValue) override;

    // IQDXFigure: the slice's arc, or the whole circle for a full sweep.
    TQDXFigure Figure() const override;

protected:
    float fAngleStart = 0;
    float fAngleGap = 0;
};

} // namespace qdx
