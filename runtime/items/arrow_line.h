#pragma once

#include "runtime/core/interfaces.h"
#include "runtime/items/bound_item.h"
#include "runtime/items/terminators.h"
#include "runtime/model/base_item.h"

namespace qdx {

// A straight segment from point 1 to point 2 with a terminator at each end and a text along it:
// a fixed text, a data value or the segment's measured length. Points 3 and 4 end and start
// the two pieces of a line broken around its text; the renderer's layout places them, measures
// the text (fAscent to fPTxtY) and supplies Draw and Print.
class TQDXBaseArrowLine : public TQDXBoundItem,
                          public TQDXTerminators,
                          public IQDXStyle,
                          public IQDXSText,
                          public IQDXFont,
                          public IQDXMeasured,
                          public IQDXKindProps {
public:
    // IQDXKindProps: the properties the inspector edits by slot.
    TQDXPropValue KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) override;
    TQDXBaseArrowLine(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseArrowLine(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

    bool Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) override;
    bool CheckPoint(int64_t aX, int64_t aY, int32_t aGap, TQDXSnap aSnap, TQDXRef& aRef) override;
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
    void CalcValues(int16_t aMode) override;
    TQDXBase CenterPoint() const override;
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;

    void IniArrowLine();

    // IQDXData
    void BindingSet(const QString& aOldFormat) override;

    // IQDXStyle
    TQDLineType GetLineType() const override { return fLineType; }
    void SetLineType(TQDLineType aValue) override;

    // IQDXSText: the fixed text.
    QString GetText() const override { return fText; }
    void SetText(const QString& aValue) override;

    // IQDXFont; the font height in millimetres. The arrow line has no horizontal scale, and no
    // operation changes the stored strikeout flag.
    float GetScaleX() const override { return 1.0f; }
    QString GetFontName() const override { return fFontName; }
    float GetFontHeight() const override;
    bool GetBold() const override { return fBold; }
    bool GetItalic() const override { return fItalic; }
    bool GetUnderline() const override { return fUnderline; }
    TAlphaColor GetFontColor() const override { return fFontColor; }
    void SetFontName(const QString& aValue) override;
    void SetFontColor(TAlphaColor aValue) override;
    void SetFontHeight(float aValue) override;
    void SetScaleX(float aValue) override { (void)aValue; }
    void SetBold(bool aValue) override;
    void SetItalic(bool aValue) override;
    void SetUnderline(bool aValue) override;
    void SetStrikeout(bool aValue) override { (void)aValue; }

    // IQDXMeasured
    bool TextMeasure() const override { return fTextMeasure; }
    void SetTextMeasure(bool aValue);

    TQDXTextPos TextPos() const { return fTextPos; }
    void SetTextPos(TQDXTextPos aValue);
    int32_t GetBaseFontHeight() const { return fFontHeight; }
    bool Strikeout() const { return fStrikeout; }
    float TextAngle() const { return fAngleText; }
    // What is drawn, printed and written to SVG.
    QString ShownText() const { return fDText; }

protected:
    // The measured length of points 1 to 2 in the display unit, with the sheet's format.
    QString MeasuredText() const;

    TQDLineType fLineType = TQDLineType::iiSolid;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeout = false;
    QString fFontName;
    TAlphaColor fFontColor = 0xFF000000;
    QString fText;
    QString fDText;
    TQDXTextPos fTextPos = TQDXTextPos::tpAbove;
    bool fTextMeasure = false;
    // Written by the renderer's layout.
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    int32_t fFontHeight = 3500;
    int32_t fTxtWidth = 0;
    double fRatio = 1.0;
    float fAngleText = 0;
    int64_t fTxtX = 0, fTxtY = 0, fPTxtX = 0, fPTxtY = 0;
};

} // namespace qdx
