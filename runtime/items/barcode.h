#pragma once

#include "runtime/barcode/barcode1d.h"
#include "runtime/core/interfaces.h"
#include "runtime/items/bound_item.h"
#include "runtime/model/item_2d.h"

#include <QByteArray>

namespace qdx {

// A one-dimensional barcode anchored at point 1; point 2 lies at its measured width and height.
// The renderer class measures the font and calls EncodeCode from CalcValues, and supplies Draw
// and Print. Lengths are base units on paper; the getters and setters take millimetres.
class TQDXBaseBarcode : public TQDXBound2DItem,
                        public IQDXBar1D2D,
                        public IQDXBarcode,
                        public IQDXAngle,
                        public IQDXPadding,
                        public IQDXKindProps {
public:
    // IQDXKindProps: the properties the inspector edits by slot.
    TQDXPropValue KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) override;
    TQDXBaseBarcode(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseBarcode(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

    float GetRefX(int32_t aIndex) const override;
    float GetRefY(int32_t aIndex) const override;
    TJsonObject WriteJson() const override;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    void WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType, float aFactor,
                  bool aID) override;
    void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                       TJsonArray& jA) override;
    void UpdateBounds() override;
    void UpdatePoints() override;
    void FillData(bool aCalc) override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;
    void CheckBaseBoundsMove(int64_t& aDx, int64_t& aDy, TQDXMoveOpt aOpt) override;
    TQDXBase CenterPoint() const override;
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;

    void IniBarcode();

    // The encoding the renderer's CalcValues does after measuring the font: validity, prepared
    // text and pattern, then the width and the points.
    void EncodeCode();
    // The whole width with both margins; aCalc encodes the code anew first, else aDCod is
    // measured. An invalid code measures 60 bar widths.
    int32_t BarCodeWidth(const QByteArray& aDCod, bool aCalc);
    int32_t BarCodeHeight() const;
    // The factor within the symbology's range.
    void CheckFactor();
    // The stored pattern measured again, then the points: what every width setting does.
    void Remeasure();

    // IQDXBar1D2D and IQDXBarcode
    float GetBarWidth() const override { return fBarWidth / 1000.0f; }
    float GetBarHeight() const override { return fBarHeight / 1000.0f; }
    float GetFactor() const override { return fFactor; }
    void SetFactor(float aValue) override;
    void SetBarHeight(float aValue) override;
    void SetBarWidth(float aValue) override;
    TQDXHorzAlign GetHorzAlign() const override { return fHorzAlign; }
    float GetFontHeight() const override { return fFontHeight / 1000.0f; }
    bool GetShowNumber() const override { return fShowNumber; }
    TQDXBarType GetBarType() const override { return fCodeType; }
    QByteArray GetCCode() const override { return fCCode; }
    QByteArray GetDrCode() const override { return fDrCode; }
    QByteArray GetAnsiCode() const override { return fCode; }
    QString GetFontName() const override { return fFontName; }
    float GetDrawValue(float aValue, int32_t aDpi) const override;
    int32_t GetPrintValue(float aValue, int32_t aDpi) const override;

    // IQDXAngle
    TQDXAngle GetAngle() const override { return fAngle; }
    void SetAngle(TQDXAngle aValue) override;

    // IQDXData
    void BindingSet(const QString& aOldFormat) override;

    // IQDXPadding
    float GetPaddingX() const override { return fPaddingX / 1000.0f; }
    float GetPaddingY() const override { return fPaddingY / 1000.0f; }
    void SetPaddingX(float aValue) override;
    void SetPaddingY(float aValue) override;

    void SetHorzAlign(TQDXHorzAlign aValue);
    float GetDistance() const { return fDistance / 1000.0f; }
    void SetDistance(float aValue);
    void SetShowNumber(bool aValue);
    bool CheckSum() const { return fCheckSum; }
    void SetCheckSum(bool aValue);
    bool IgnoreParentheses() const { return fIgnoreParentheses; }
    void SetIgnoreParentheses(bool aValue);
    void SetFontName(const QString& aValue);
    void SetFontHeight(float aValue);
    void SetCode(const QByteArray& aValue);
    void SetCodeType(TQDXBarType aValue);
    TQDXCheckType CheckType() const { return fCheckType; }
    // The Code 128 plan of the last SVG export, kept with the document.
    TQDX128AutoType E128Auto() const { return f128Auto; }
    void SetE128Auto(TQDX128AutoType aValue);
    bool IsValid() const { return fIsValid; }
    int32_t BaseBarCodeWidth() const { return fBarCodeWidth; }
    int32_t BaseBarCodeHeight() const { return fBarCodeHeight; }

protected:
    void TurnLeft() override;
    void TurnRight() override;
    QByteArray fCode;
    // The setters' minimums, which both readers apply too.
    static constexpr int32_t kMinBarWidth = 120;
    static constexpr int32_t kMinBarHeight = 2000;
    int32_t fBarWidth = 300;
    int32_t fDistance = 0;
    int32_t fBarHeight = 10000;
    int32_t fPaddingX = 3000;
    int32_t fPaddingY = 0;
    bool fShowNumber = true;
    bool fCheckSum = false;
    TQDXHorzAlign fHorzAlign = TQDXHorzAlign::haLeft;
    TQDXCheckType fCheckType = TQDXCheckType::ctMod10;
    TQDXBarType fCodeType = TQDXBarType::btCODE39;
    float fFactor = 3;
    TQDX128AutoType f128Auto = TQDX128AutoType::at128None;
    bool fIgnoreParentheses = false;
    QString fFontName;
    // Font metrics of the text line, set by the renderer.
    int32_t fAscent = 2716;
    int32_t fDescent = 636;
    int32_t fPosUnderline = 0;
    int32_t fLineSize = 0;
    int32_t fFontHeight = 3000;
    int32_t fBarCodeWidth = 0;
    int32_t fBarCodeHeight = 0;
    double fRatio = 1;
    QByteArray fCCode;
    QByteArray fDrCode;
    bool fIsValid = false;
};

} // namespace qdx
