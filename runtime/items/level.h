#pragma once

#include "runtime/core/interfaces.h"
#include "runtime/items/bound_item.h"
#include "runtime/model/item_2d.h"
#include "runtime/model/undo_props.h"

namespace qdx {

// What a gauge shows: the value and its caption.
struct TQDXLevelShown {
    float fValue = 0;
    QString fCaption;
};

// A level gauge: a disc (points 1 and 2 are the centre ± the radius) showing Value of Maximum as
// a fluid level or as a radial arc, with an optional caption. The value is fixed or bound to
// numeric data; the shown text is the value in percent of the maximum unless a caption is set.
// Draw and Print come from the renderer class.
class TQDXBaseLevel : public TQDXBound2DItem,
                      public IQDXSText,
                      public IQDXAngle,
                      public IQDXFont,
                      public IQDXRadio,
                      public IQDXCenter,
                      public IQDXValueColorUndo,
                      public IQDXKindProps {
public:
    // IQDXKindProps: the properties the inspector edits by slot.
    TQDXPropValue KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) override;
    TQDXBaseLevel(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseLevel(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

    bool Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) override;
    bool SearchRect(const TQDXRect& aRect, bool aCross) override;
    bool CheckPoint(int64_t aX, int64_t aY, int32_t aGap, TQDXSnap aSnap, TQDXRef& aRef) override;
    TJsonObject WriteJson() const override;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    void WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType, float aFactor,
                  bool aID) override;
    void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                       TJsonArray& jA) override;
    void UpdateBounds() override;
    void FillData(bool aCalc) override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;
    TQDXBase CenterPoint() const override;
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;

    void IniLevel();
    // The design text (caption or formatted value) and the data text from the stored value.
    void AdjustText();

    TQDXLevelType LevelType() const { return fLevelType; }
    void SetLevelType(TQDXLevelType aValue);
    float Value() const { return fValue; }
    void SetValue(float aValue);
    float Maximum() const { return fMaximum; }
    void SetMaximum(float aValue);
    float AngleGap() const { return fAngleGap; }
    void SetAngleGap(float aValue);
    bool Strikeout() const { return fStrikeout; }
    QString DText() const { return fDText; }
    QString PText() const { return fPText; }
    float ValData() const { return aValData; }
    // The value and caption the current record gives, without storing them; the design's own
    // while the binding finds no valid data.
    TQDXLevelShown RecordShown() const;
    int64_t BaseCenterX() const { return fBaseX; }
    int64_t BaseCenterY() const { return fBaseY; }
    int32_t BaseRadio() const { return fBaseRadio; }

    // IQDXSText: the fixed caption.
    QString GetText() const override { return fText; }
    void SetText(const QString& aValue) override;

    // IQDXAngle: turns the caption only.
    TQDXAngle GetAngle() const override { return fAngle; }
    void SetAngle(TQDXAngle aValue) override;

    // IQDXData
    void BindingSet(const QString& aOldFormat) override;

    // IQDXFont. The caption has no horizontal scale.
    float GetScaleX() const override { return 1.0f; }
    QString GetFontName() const override { return fFontName; }
    float GetFontHeight() const override { return fFontHeight / 1000.0f; }
    bool GetBold() const override { return fBold; }
    bool GetItalic() const override { return fItalic; }
    bool GetUnderline() const override { return fUnderline; }
    TAlphaColor GetFontColor() const override { return fFontColor; }
    void SetFontName(const QString& aValue) override;
    void SetFontColor(TAlphaColor aValue) override;
    // At least 1 mm.
    void SetFontHeight(float aValue) override;
    void SetScaleX(float aValue) override { (void)aValue; }
    void SetBold(bool aValue) override;
    void SetItalic(bool aValue) override;
    void SetUnderline(bool aValue) override;
    void SetStrikeout(bool aValue) override;

    // IQDXRadio: the box becomes the kept centre ± the radius.
    float GetRadio() const override;
    int32_t GetBaseRadio() const override;
    void SetBaseRadio(int32_t aValue) override;
    void SetRadio(float aValue) override;

    // IQDXCenter. The setters keep the disc on the label at its drawn size.
    float GetCenterX() const override;
    float GetCenterY() const override;
    int32_t GetBaseCenterX() const override;
    int32_t GetBaseCenterY() const override;
    void SetCenterX(float aValue) override;
    void SetCenterY(float aValue) override;

    // IQDXValueColorUndo
    TAlphaColor GetValueColor() const override { return fValueColor; }
    void SetValueColor(TAlphaColor aValue) override;

protected:
    void TurnLeft() override;
    void TurnRight() override;
    TQDXMarkerSet BindingMarkers() const override { return TQDXMarkerSet::msIndicator; }
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeout = false;
    QString fFontName;
    TAlphaColor fFontColor = 0xFF000000;
    TAlphaColor fValueColor = 0xFFFFD700;
    TQDXLevelType fLevelType = TQDXLevelType::ltFluidVert;
    float fValue = 50;
    float fMaximum = 100;
    QString fText;
    float fAngleGap = 0;
    int64_t fBaseX = 0;
    int64_t fBaseY = 0;
    int32_t fBaseRadio = 0;
    // Caption metrics and arc angles, written by the renderer.
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    int32_t fFontHeight = 5000;
    double fRatio = 1.0;
    float fAngleF = 0;
    float fAngleS = 0;
    QString fDText;
    QString fPText;
    float aValData = 0;

private:
    // aValue in percent of the maximum (the value itself without a maximum), formatted.
    QString ValueText(float aValue) const;
    void PlaceCentre(bool aHorz, float aValue);
    template <class T, class V>
    void StoreFont(const TQDXStored<TQDXBaseLevel>& aProp, T& aField, const V& aValue);
    void PlaceBox(int64_t aRadius);
};

// The part of the gauge that a value fills: 0 to 1; 0 for a value that is not a number and
// without a maximum.
float LevelFraction(float aValue, float aMaximum);

} // namespace qdx
