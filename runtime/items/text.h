#pragma once

#include "runtime/core/interfaces.h"
#include "runtime/items/bound_item.h"
#include "runtime/model/base_item.h"

namespace qdx {

// A single line of text anchored at point 1, fixed or bound to data. The renderer class measures
// the shown text in CalcValues (fAscent to fRatio) and supplies GetScale, Draw and Print; point 2
// and the bounds follow from the measured size.
class TQDXBaseText : public TQDXBoundItem,
                     public IQDXBack,
                     public IQDXRadio,
                     public IQDXPadding,
                     public IQDXAlign,
                     public IQDXAngle,
                     public IQDXFont,
                     public IQDXText,
                     public IQDXDisplayWidth {
public:
    TQDXBaseText(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseText(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

    float GetRefX(int32_t aIndex) const override;
    float GetRefY(int32_t aIndex) const override;
    TJsonObject WriteJson() const override;
    void CheckFit(int64_t& aLeft, int64_t& aRight, int64_t& aTop, int64_t& aBottom) const override;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    void WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType, float aFactor,
                  bool aID) override;
    void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                       TJsonArray& jA) override;
    void UpdateBounds() override;
    void FillData(bool aCalc) override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;
    void BoundsMove(float& aDx, float& aDy) override;
    void CheckBaseBoundsMove(int64_t& aDx, int64_t& aDy, TQDXMoveOpt aOpt) override;
    TQDXBase CenterPoint() const override;
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;
    // No letter and a box without area: a frame or a fill of padding would still show.
    bool Blank() const override;

    void IniText();

    // IQDXBack
    TAlphaColor GetBackColor() const override { return fBackColor; }
    bool GetFilled() const override { return fFill; }
    void SetFilled(bool aValue) override;
    void SetBackColor(TAlphaColor aValue) override;

    // IQDXRadio, in millimetres; Base: base units.
    float GetRadio() const override;
    int32_t GetBaseRadio() const override { return fRadio; }
    void SetBaseRadio(int32_t aValue) override;
    void SetRadio(float aValue) override;
    float GetDrawRadio() const { return GetRadio(); }

    // IQDXPadding, in millimetres.
    float GetPaddingX() const override;
    float GetPaddingY() const override;
    void SetPaddingX(float aValue) override;
    void SetPaddingY(float aValue) override;

    // IQDXAlign
    TQDXHorzAlign GetHorzAlign() const override { return fHorzAlign; }
    TQDXVertAlign GetVertAlign() const override { return fVertAlign; }
    void SetHorzAlign(TQDXHorzAlign aValue) override;
    void SetVertAlign(TQDXVertAlign aValue) override;

    // IQDXData
    void BindingSet(const QString& aOldFormat) override;

    // IQDXAngle: a quarter turn re-places the box about its anchor.
    TQDXAngle GetAngle() const override { return fAngle; }
    void SetAngle(TQDXAngle aValue) override;

    // IQDXFont; the font height in millimetres.
    float GetScaleX() const override { return fScaleX; }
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

    // IQDXText; GetHeight and GetWidth are the bounds in the display unit.
    TFontStyles Style() const override { return {}; }
    QString FName() const override { return fFontName; }
    bool IsBold() const override { return fBold; }
    bool IsItalic() const override { return fItalic; }
    bool IsUnderline() const override { return fUnderline; }
    bool IsStrikeOut() const override { return fStrikeout; }
    float GetHeight() const override;
    float GetScale() const override = 0;
    QString GetText() const override { return fText; }
    TQDXSPoint Position(const TQDXBaseDraw& aDraw) const override;
    TAlphaColor FAColor() const override { return fColor; }
    void SetText(const QString& aValue) override;
    float GetWidth() const;

    // Display width: a bound text may be cut to a width in the editor (0: no limit).
    int32_t DispWidth() const { return fDispWidth; }
    int32_t GetEffectiveWidth() const;
    void SetDispWidth(int32_t aValue);
    void SetDispWidthFromMouse(int64_t aX, int64_t aY) override;
    // IQDXDisplayWidth
    TQDXRect GetDisplayBoundsRect() const override;
    TQDXRect GetDispWidthHandleRect() const override;
    bool PickDispWidthHandle(int64_t aX, int64_t aY, int32_t aGap) const;

    bool Strikeout() const { return fStrikeout; }
    // The shown text: the fixed text, the binding's name or a filled-in value.
    QString ShownText() const { return dText; }

protected:
    // What the text shows with aText as its fixed text: its binding's name while it is bound,
    // until data is filled in.
    QString ShownFor(const QString& aText) const;
    // The turned box from point 1 to point 2, without recomputing point 2 from the measures.
    void PlaceBounds();
    // A record's stored point 2 stands until the text is measured again.
    void ReadBounds() override { PlaceBounds(); }
    bool DispWidthLimited() const { return 0 < fDispWidth && fDispWidth < fWidth; }
    // The horizontal scale within 0.4 to 2; not a number is 1.
    static float ScaleXInRange(float aValue);

    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeout = false;
    QString fFontName;
    TAlphaColor fFontColor = 0;
    TAlphaColor fBackColor = 0;
    bool fFill = false;
    int32_t fRadio = 0;
    QString fText;
    TQDXHorzAlign fHorzAlign = TQDXHorzAlign::haLeft;
    TQDXVertAlign fVertAlign = TQDXVertAlign::vaTop;
    int32_t fPaddingX = 0;
    int32_t fPaddingY = 0;
    // Measured by the renderer, in base units at drawn size.
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    int32_t fPosUnderline = 0;
    int32_t fFontHeight = 0;
    int32_t fWidth = 0;
    int32_t fHeight = 0;
    float fScaleX = 1;
    double fRatio = 1;
    QString dText;
    int32_t fDispWidth = 0;
};

} // namespace qdx
