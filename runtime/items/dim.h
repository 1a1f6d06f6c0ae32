#pragma once

#include "runtime/core/interfaces.h"
#include "runtime/model/base_item.h"

namespace qdx {

class TQDXDimStyle;

// A dimension of a drawing: linear, radius, diameter or angle, drawn in the look of one of its
// label's dimension styles. Points 1 and 2 (1 to 4 for an angle) are measured, point 8 carries
// the placement; the label places points 3 to 8 and the renderer writes points 9 and 10, the
// text layout (fTxtWidth to fPTxtY), Draw and Print.
class TQDXBaseDim : public TQDXBaseItem, public IQDXDimStyled, public IQDXKindProps {
public:
    // IQDXKindProps: the properties the inspector edits by slot.
    TQDXPropValue KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) override;
    // A kind read from a record replaces the one given here.
    TQDXBaseDim(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseDim(TQDXBaseLabel* aOwner, TQDDimType aType, bool aPreview);
    TQDXBaseDim(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, TQDDimType aType, bool aPreview);

    bool Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) override;
    // Picked along its dimension line, which may leave the bounds.
    bool PicksWithinBounds() const override { return false; }
    bool CheckPoint(int64_t aX, int64_t aY, int32_t aGap, TQDXSnap aSnap, TQDXRef& aRef) override;
    TJsonObject WriteJson() const override;
    void CheckFit(int64_t& aLeft, int64_t& aRight, int64_t& aTop, int64_t& aBottom) const override;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    void WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType, float aFactor,
                  bool aID) override;
    void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                       TJsonArray& jA) override;
    void UpdateBounds() override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;
    void CalcValues(int16_t aMode) override;
    TQDXBase CenterPoint() const override;
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;
    void Move(float aX, float aY, TQDXMoveOpt aOpt) override;

    void IniDim(TQDDimType aType);

    // IQDXDimStyled
    int16_t IdDim() const override { return fIdDim; }
    TQDXDimStyle* DimStyle() const override { return fDimStyle; }
    void SetDimStyle(TQDXDimStyle* aValue) override;

    TQDDimType DimType() const override { return fDimType; }
    bool DimExt() const { return fDimExt; }
    void SetDimExt(bool aValue);
    bool TextMeasure() const { return fTextMeasure; }
    void SetTextMeasure(bool aValue);
    // The user text, shown while the value is not measured.
    QString GetText() const { return fText; }
    void SetText(const QString& aValue);
    // What is drawn, printed and written to SVG.
    QString ShownText() const { return fDText; }
    float TextAngle() const { return fAngleText; }

    // The circle through points 5, 7 and 6 of an angle; false when they are collinear.
    struct TDimArc {
        int64_t cx = 0, cy = 0, r = 0;
        double start = 0, end = 0, sweep = 0;
        bool clockWise = false;
    };
    bool AngleArc(TDimArc& aArc) const;

protected:
    // The measured value with the style's prefix or the kind's symbol and its suffix.
    QString MeasuredText() const;
    void WriteAngleSVG(QStringList& aElements, TQDXExportSVG aType, float aFactor, bool aID);
    // Widens the bounds to everything the kind paints: extension lines, arc, heads and text.
    void BoundPainted();

    TQDDimType fDimType = TQDDimType::dmtHorz;
    bool fDimExt = false;
    bool fTextMeasure = true;
    QString fText;
    QString fDText;
    TQDXDimStyle* fDimStyle = nullptr;
    int16_t fIdDim = 0;
    bool fCalcBusy = false;
    // Written by the renderer's layout.
    int32_t fTxtWidth = 0, fTxtAscent = 0, fTxtDescent = 0;
    float fAngleText = 0;
    double fRatio = 1.0;
    int64_t fTxtX = 0, fTxtY = 0, fPTxtX = 0, fPTxtY = 0;
};

} // namespace qdx
