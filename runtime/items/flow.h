#pragma once

#include "runtime/core/item_enums.h"
#include "runtime/core/txt_lines.h"
#include "runtime/core/units.h"
#include "runtime/model/item_2d.h"

#include <algorithm>

namespace qdx {

// A flowchart symbol inside the box of its two points, with a wrapped text and sixteen
// numbered connection positions for links. The renderer measures the font and wraps the text
// into the ascent, descent, line size, ratio and line table; this class only keeps, stores and
// writes them.
class TQDXBaseFlow : public TQDX2DItem,
                     public IQDXWidthHeight,
                     public IQDXPadding,
                     public IQDXStyle,
                     public IQDXLink,
                     public IQDXFont,
                     public IQDXKindProps {
public:
    // IQDXKindProps: the properties the inspector edits by slot.
    TQDXPropValue KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) override;
    TQDXBaseFlow(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseFlow(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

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
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;
    // The text is never stretched.
    virtual float GetScale() const { return 1.0f; }

    void IniFlow();

    TQDXFlowType FlowType() const { return fFlowType; }
    void SetFlowType(TQDXFlowType aValue);
    TQDXGradient Gradient() const { return fGradient; }
    void SetGradient(TQDXGradient aValue);
    TAlphaColor GradientToColor() const { return fGradColor; }
    void SetGradColor(TAlphaColor aValue);
    TAlphaColor ShadowColor() const { return fShadowColor; }
    void SetShadowColor(TAlphaColor aValue);
    float GetShadowDX() const { return GetBaseValue(fShadowDX); }
    float GetShadowDY() const { return GetBaseValue(fShadowDY); }
    void SetShadowDX(float aValue);
    void SetShadowDY(float aValue);
    TQDXHorzAlign HorzAlign() const { return fHorzAlign; }
    TQDXVertAlign VertAlign() const { return fVertAlign; }
    void SetHorzAlign(TQDXHorzAlign aValue);
    void SetVertAlign(TQDXVertAlign aValue);
    bool Strikeout() const { return fStrikeout; }
    QString Text() const { return fText; }
    void SetText(const QString& aValue);
    int32_t GetBasePadX() const { return fPaddingX; }
    int32_t GetBasePadY() const { return fPaddingY; }
    int32_t BaseFontHeight() const { return fFontHeight; }

    // What the renderer computes; tests set these by hand.
    const TxtLines& TxtPoints() const { return aTxtPoints; }
    void SetTxtPoints(TxtLines aValue) { aTxtPoints = std::move(aValue); }
    void SetFontMetrics(int32_t aAscent, int32_t aDescent, int32_t aPosUnderline, int32_t aLineSize,
                        double aRatio);
    int32_t Ascent() const { return fAscent; }

    // IQDXWidthHeight: the 2D base's size in label units, also reached as IQDXSize.
    float GetHeight() const override { return TQDX2DItem::GetHeight(); }
    float GetWidth() const override { return TQDX2DItem::GetWidth(); }
    void SetHeight(float aValue) override { TQDX2DItem::SetHeight(aValue); }
    void SetWidth(float aValue) override { TQDX2DItem::SetWidth(aValue); }

    // IQDXPadding, in millimetres; a negative padding becomes 0.
    float GetPaddingX() const override { return GetBaseValue(fPaddingX); }
    float GetPaddingY() const override { return GetBaseValue(fPaddingY); }
    void SetPaddingX(float aValue) override;
    void SetPaddingY(float aValue) override;

    // IQDXStyle
    TQDLineType GetLineType() const override { return fLineType; }
    void SetLineType(TQDLineType aValue) override;

    // IQDXLink. A position the shape does not offer, or one outside 1 to 16, answers the centre
    // of the bounds, so that a link stored against it still has an end to draw to.
    TQDXBase LinkPoint(uint16_t aPos) const override;
    int32_t InternalID() const override { return fInID; }
    bool CheckLink(int64_t aX, int64_t aY, TQDLink& aLink) override;

    // IQDXFont; the scale is the interline factor.
    float GetScaleX() const override { return fInterline; }
    QString GetFontName() const override { return fFontName; }
    float GetFontHeight() const override { return GetBaseValue(fFontHeight); }
    bool GetBold() const override { return fBold; }
    bool GetItalic() const override { return fItalic; }
    bool GetUnderline() const override { return fUnderline; }
    TAlphaColor GetFontColor() const override { return fFontColor; }
    void SetFontName(const QString& aValue) override;
    void SetFontColor(TAlphaColor aValue) override;
    void SetFontHeight(float aValue) override;
    void SetScaleX(float aValue) override;
    // The interline as the setter and both readers keep it.
    static float InterlineInRange(float aValue) { return std::clamp(aValue, 0.2f, 4.0f); }
    void SetBold(bool aValue) override;
    void SetItalic(bool aValue) override;
    void SetUnderline(bool aValue) override;
    void SetStrikeout(bool aValue) override;

protected:
    int32_t fShadowDX = 0;
    int32_t fShadowDY = 0;
    int32_t fPaddingX = 0;
    int32_t fPaddingY = 0;
    TAlphaColor fShadowColor = 0xFFC0C0C0;
    TQDXFlowType fFlowType = TQDXFlowType::ftTerminator;
    TQDLineType fLineType = TQDLineType::iiSolid;
    TQDXHorzAlign fHorzAlign = TQDXHorzAlign::haCenter;
    TQDXVertAlign fVertAlign = TQDXVertAlign::vaTop;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeout = false;
    QString fFontName;
    TAlphaColor fFontColor = 0xFF000000;
    TQDXGradient fGradient = TQDXGradient::grNone;
    TAlphaColor fGradColor = 0;
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    int32_t fPosUnderline = 0;
    double fRatio = 1.0;
    QString fText;
    TxtLines aTxtPoints;
    float fInterline = 1.0f;
    int32_t fFontHeight = 5000;
    int32_t fLineSize = 0;

private:
    // A base-unit length setter: compare after conversion, store, ask for recalculation.
    void SetLength(int32_t& aField, float aValue, bool aNotNegative, const char* aProp);
    void WriteOutline(QStringList& aElements, TQDXExportSVG aType, float aFactor, bool aID) const;
    void WriteText(QStringList& aElements, TQDXExportSVG aType, float aFactor) const;
};

} // namespace qdx
