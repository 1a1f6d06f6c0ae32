#pragma once

#include "runtime/core/interfaces.h"
#include "runtime/core/txt_lines.h"
#include "runtime/items/bound_item.h"
#include "runtime/model/item_2d.h"

namespace qdx {

// A text of any length broken into lines inside the box of points 1 and 2. The renderer class
// measures the font (fAscent to fRatio) and wraps the text into the line table in CalcValues;
// this class keeps, stores and writes what it computed.
class TQDXBasePara : public TQDXBound2DItem,
                     public IQDXWidthHeight,
                     public IQDXAngle,
                     public IQDXRadio,
                     public IQDXPadding,
                     public IQDXAlign,
                     public IQDXFont,
                     public IQDXText,
                     public IQDXKindProps {
public:
    // IQDXKindProps: the properties the inspector edits by slot.
    TQDXPropValue KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) override;
    TQDXBasePara(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBasePara(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

    float GetRefX(int32_t aIndex) const override;
    float GetRefY(int32_t aIndex) const override;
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

    void IniPara();

    // IQDXWidthHeight and IQDXSize: the bounding rectangle in the display unit.
    float GetHeight() const override;
    float GetWidth() const override;
    void SetHeight(float aValue) override { TQDX2DItem::SetHeight(aValue); }
    void SetWidth(float aValue) override { TQDX2DItem::SetWidth(aValue); }

    // IQDXAngle
    TQDXAngle GetAngle() const override { return fAngle; }
    void SetAngle(TQDXAngle aValue) override;

    // IQDXRadio, in the display unit; Base: base units.
    float GetRadio() const override;
    int32_t GetBaseRadio() const override { return fRadio; }
    void SetBaseRadio(int32_t aValue) override;
    void SetRadio(float aValue) override;
    float GetDrawRadio() const;

    // IQDXPadding, in millimetres; a negative padding becomes 0.
    float GetPaddingX() const override;
    float GetPaddingY() const override;
    void SetPaddingX(float aValue) override;
    void SetPaddingY(float aValue) override;
    int32_t GetBasePadX() const { return fPaddingX; }
    int32_t GetBasePadY() const { return fPaddingY; }

    // IQDXAlign
    TQDXHorzAlign GetHorzAlign() const override { return fHorzAlign; }
    TQDXVertAlign GetVertAlign() const override { return fVertAlign; }
    void SetHorzAlign(TQDXHorzAlign aValue) override;
    void SetVertAlign(TQDXVertAlign aValue) override;

    // IQDXData
    void BindingSet(const QString& aOldFormat) override;

    // IQDXFont; the font height in millimetres, the scale is the interline factor.
    float GetScaleX() const override { return fInterline; }
    QString GetFontName() const override { return fFontName; }
    float GetFontHeight() const override;
    bool GetBold() const override { return fBold; }
    bool GetItalic() const override { return fItalic; }
    bool GetUnderline() const override { return fUnderline; }
    TAlphaColor GetFontColor() const override { return fFontColor; }
    void SetFontName(const QString& aValue) override;
    void SetFontColor(TAlphaColor aValue) override;
    void SetFontHeight(float aValue) override;
    void SetScaleX(float aValue) override;
    void SetBold(bool aValue) override;
    void SetItalic(bool aValue) override;
    void SetUnderline(bool aValue) override;
    void SetStrikeout(bool aValue) override;

    // IQDXText
    TFontStyles Style() const override { return {}; }
    QString FName() const override { return fFontName; }
    bool IsBold() const override { return fBold; }
    bool IsItalic() const override { return fItalic; }
    bool IsUnderline() const override { return fUnderline; }
    bool IsStrikeOut() const override { return fStrikeout; }
    float GetScale() const override { return 1.0f; }
    QString GetText() const override { return fText; }
    TQDXSPoint Position(const TQDXBaseDraw& aDraw) const override;
    TAlphaColor FAColor() const override { return fColor; }
    void SetText(const QString& aValue) override;
    void SetTextValue(const QString& aValue);

    bool Strikeout() const { return fStrikeout; }
    float Interline() const { return fInterline; }
    // The interline as the setter and both readers keep it.
    static float InterlineInRange(float aValue);
    int32_t BaseFontHeight() const { return fFontHeight; }
    double GetRatio() const { return fRatio; }
    bool IncHeight() const { return fIncHeight; }
    bool DecHeight() const { return fDecHeight; }
    void SetIncHeight(bool aValue);
    void SetDecHeight(bool aValue);

    // What the renderer computes.
    const TxtLines& TxtPoints() const { return aTxtPoints; }
    void SetTxtPoints(TxtLines aValue) { aTxtPoints = std::move(aValue); }
    void SetFontMetrics(int32_t aAscent, int32_t aDescent, int32_t aPosUnderline, int32_t aLineSize,
                        double aRatio);
    int32_t Ascent() const { return fAscent; }
    int32_t LineSize() const { return fLineSize; }

protected:
    // For the kinds that keep a paragraph's fields under their own type number.
    TQDXBasePara(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aPreview);
    TQDXBasePara(TQDXBaseLabel* aOwner, TQDXItemType aType, TQDXLayer* aLayer, bool aPreview);

    // The frame element and the text origin of every quarter turn, in millimetres: what the
    // paragraph and the kinds built on it write alike.
    void WriteFrame(QStringList& aElements, TQDXExportSVG aType, float aFactor) const;
    void TextOrigin(float& aX, float& aY) const;
    // The rotation of a text element about its start (x, y) for the quarter turn; none at 0.
    QString TurnTransform(float aX, float aY, float aFactor, TQDXExportSVG aType) const;
    // The font height in base units for aValue millimetres, 1 mm at least.
    static int32_t FontHeightBase(float aValue);

    int32_t fRadio = 0;
    TQDXHorzAlign fHorzAlign = TQDXHorzAlign::haLeft;
    TQDXVertAlign fVertAlign = TQDXVertAlign::vaTop;
    int32_t fPaddingX = 0;
    int32_t fPaddingY = 0;
    bool fIncHeight = false;
    bool fDecHeight = false;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeout = false;
    QString fFontName;
    TAlphaColor fFontColor = 0xFF000000;
    QString fText;
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    int32_t fPosUnderline = 0;
    int32_t fFontHeight = 10000;
    float fInterline = 1.0f;
    int32_t fLineSize = 0;
    double fRatio = 1.0;
    TxtLines aTxtPoints;
};

} // namespace qdx
