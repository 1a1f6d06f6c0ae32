#pragma once

#include "runtime/core/interfaces.h"
#include "runtime/items/bound_item.h"
#include "runtime/model/item_2d.h"

namespace qdx {

struct TRectF;

// A Nutri-Score panel between points 1 and 2: the grade letters A to E in coloured cells, one of
// them (the value, fixed or bound to data) enlarged, and an optional title band. The layout is
// computed from the fields each time; Draw and Print come from the renderer class.
class TQDXBaseNutri : public TQDXBound2DItem,
                      public IQDXWidthHeight,
                      public IQDXAngle,
                      public IQDXRadio,
                      public IQDXKindProps {
public:
    // IQDXKindProps: the properties the inspector edits by slot.
    TQDXPropValue KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) override;
    TQDXBaseNutri(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseNutri(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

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

    void IniNutri();

    // The letter as its index in the inspector's list, and back.
    int32_t ValChar() const;
    void SetValChar(int32_t aValue);

    TQDXNutriType NutriType() const { return fNutriType; }
    void SetNutriType(TQDXNutriType aValue);
    float Gap() const { return fGap / 1000.0f; }
    void SetGap(float aValue);
    float GapValue() const { return fGapValue / 1000.0f; }
    void SetGapValue(float aValue);
    float Margin() const { return fMargin / 1000.0f; }
    void SetMargin(float aValue);
    float InnerRadio() const;
    void SetInnerRadio(float aValue);
    float GetMMRadio() const { return fRadio / 1000.0f; }
    float GetMMInnerRadio() const { return fInnerRadio / 1000.0f; }
    QChar Value() const { return fValue; }
    // The letter shown: the current record's, upper-cased and read as a grade, or the item's own.
    QChar ShownLetter() const;
    void SetValue(QChar aValue);
    QString Title() const { return fTitle; }
    void SetTitle(const QString& aValue);
    TQDXHorzAlign GetTitleAlign() const { return fTitleAlign; }
    void SetTitleAlign(TQDXHorzAlign aValue);
    bool ShowTitle() const { return fShowTitle; }
    void SetShowTitle(bool aValue);
    bool BlackWhite() const { return fBlackWhite; }
    void SetBlackWhite(bool aValue);

    // The five letter colours, then the title's, the letters' and the selected letter's.
    enum TColorRole { crA, crB, crC, crD, crE, crTitle, crChar, crValue, crCount };
    TAlphaColor Color(TColorRole aRole) const { return fColors[aRole]; }
    void SetColor(TColorRole aRole, TAlphaColor aValue);
    using TQDXBaseItem::SetColor;
    TAlphaColor AColor() const { return fColors[crA]; }
    TAlphaColor BColor() const { return fColors[crB]; }
    TAlphaColor CColor() const { return fColors[crC]; }
    TAlphaColor DColor() const { return fColors[crD]; }
    TAlphaColor EColor() const { return fColors[crE]; }
    TAlphaColor TitleColor() const { return fColors[crTitle]; }
    TAlphaColor CharColor() const { return fColors[crChar]; }
    TAlphaColor ValueColor() const { return fColors[crValue]; }
    void SetAColor(TAlphaColor aValue) { SetColor(crA, aValue); }
    void SetBColor(TAlphaColor aValue) { SetColor(crB, aValue); }
    void SetCColor(TAlphaColor aValue) { SetColor(crC, aValue); }
    void SetDColor(TAlphaColor aValue) { SetColor(crD, aValue); }
    void SetEColor(TAlphaColor aValue) { SetColor(crE, aValue); }
    void SetTitleColor(TAlphaColor aValue) { SetColor(crTitle, aValue); }
    void SetCharColor(TAlphaColor aValue) { SetColor(crChar, aValue); }
    void SetValueColor(TAlphaColor aValue) { SetColor(crValue, aValue); }

    // IQDXRadio: the panel's corner radius, label units, at most half the height.
    float GetRadio() const override;
    int32_t GetBaseRadio() const override { return fRadio; }
    void SetBaseRadio(int32_t aValue) override;
    void SetRadio(float aValue) override;

    // IQDXWidthHeight
    float GetHeight() const override { return TQDX2DItem::GetHeight(); }
    float GetWidth() const override { return TQDX2DItem::GetWidth(); }
    void SetHeight(float aValue) override { TQDX2DItem::SetHeight(aValue); }
    void SetWidth(float aValue) override { TQDX2DItem::SetWidth(aValue); }

    // IQDXAngle: turns the layout without turning the box.
    TQDXAngle GetAngle() const override { return fAngle; }
    void SetAngle(TQDXAngle aValue) override;

    // IQDXData: the panel takes no format.

protected:
    TQDXMarkerSet BindingMarkers() const override { return TQDXMarkerSet::msIndicator; }
    bool BindingFormatted() const override { return false; }
    int32_t fMargin = 2000;
    int32_t fGap = 0;
    int32_t fGapValue = 1000;
    int32_t fRadio = 5000;
    int32_t fInnerRadio = 1000;
    QChar fValue = u'A';
    QString fTitle;
    bool fShowTitle = true;
    bool fBlackWhite = false;
    TQDXHorzAlign fTitleAlign = TQDXHorzAlign::haLeft;
    TQDXNutriType fNutriType = TQDXNutriType::ntStyle1;
    TAlphaColor fColors[crCount] = {};
    // Font metrics the renderer writes while it draws.
    int32_t fAscent = 0;
    int32_t fDescent = 0;

private:
    // The title's SVG text in aArea, which then shrinks to the letters' part.
    void WriteSVGTitle(QStringList& aElements, TRectF& aArea, TQDXExportSVG aType, float aFactor);
};

// A grade letter: 'A' to 'E' as they are, anything else 'A'.
QChar NutriLetter(QChar aValue);

} // namespace qdx
