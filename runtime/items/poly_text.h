#pragma once

#include "runtime/barcode/barcode1d.h"
#include "runtime/barcode/datamatrix.h"
#include "runtime/barcode/qr_symbol.h"
#include "runtime/core/interfaces.h"
#include "runtime/items/barcode_2d.h"
#include "runtime/items/poly_text_run.h"
#include "runtime/model/base_item.h"

#include <QByteArray>
#include <memory>
#include <utility>
#include <vector>

namespace qdx {

// Runs joined into one code text, shown as one line of styled text, a one-dimensional barcode, a
// QR Code or a Data Matrix symbol. Point 1 is the anchor, point 2 the far corner of the unturned
// box. The renderer measures the runs and prepares the code in CalcValues; what needs no fonts
// (PrepareCode) is the model's.
class TQDXBasePoly : public TQDXBaseItem,
                     public IQDXBarcode,
                     public IQDXBar1D2D,
                     public IQDXBack,
                     public IQDXAngle,
                     public IQDXRadio,
                     public IQDXAlign,
                     public IQDXPadding,
                     public IQDXKindProps {
public:
    // IQDXKindProps: the properties the inspector edits by slot.
    TQDXPropValue KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) override;
    TQDXBasePoly(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBasePoly(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);
    ~TQDXBasePoly() override;

    float GetRefX(int32_t aIndex) const override;
    float GetRefY(int32_t aIndex) const override;
    TJsonObject WriteJson() const override;
    bool GetIsData() const override;
    void CheckFit(int64_t& aLeft, int64_t& aRight, int64_t& aTop, int64_t& aBottom) const override;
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
    // No run, and a box without area.
    bool Blank() const override;

    void IniPoly();

    // --- runs, 1-based
    TQDXDataPoly* AddElement(const QString& aText, const QString& aField);
    void Remove(int32_t aIndex);
    // 0-based, as the dialog's list shows them.
    void Exchange(int32_t aIndex1, int32_t aIndex2);
    // Null for 0 and past the end.
    TQDXDataPoly* GetItem(int32_t aIndex) const;
    int32_t GetItemCount() const { return static_cast<int32_t>(fItems.size()); }
    // Called by a new run's constructor.
    void AppendRun(TQDXDataPoly* aRun);
    // The path a run's setters store through: a run's style, text and binding are properties of
    // its poly text.
    template <class F> void StoreRun(const TQDXStored<TQDXBasePoly>& aProp, F&& aStore) {
        Change(aProp, std::forward<F>(aStore));
    }

    // --- code text
    QString GetCode() const;
    void CheckBarcode();
    // Encodes the two-dimensional symbols; a text that makes none leaves no modules.
    void Encode();
    // What CalcValues does without fonts: the code text, the one-dimensional code's check and
    // preparation, or the two-dimensional encoding.
    void PrepareCode();
    int32_t BarCodeWidth(const QByteArray& aPattern, bool aPrepare, int16_t aCols);
    int32_t BarCodeHeight(int16_t aRows);
    void CheckFactor();
    // The symbol's box measured again from the pattern or the modules it holds, then the points;
    // the runs' box for the text.
    void Remeasure();
    // Lays the runs and the code out again at once.
    void LayOut() { CalcValues(1); }

    // --- properties
    // The record source without its marker, and as stored.
    QString GetData() const { return fData.mid(1); }
    QString GetSymData() const { return fData; }
    void SetData(const QString& aValue);
    TQDXPolyType GetPolyType() const { return fType; }
    void SetPolyType(TQDXPolyType aValue);
    TQDXBarType GetCodeType() const { return fCodeType; }
    void SetCodeType(TQDXBarType aValue);
    bool GetCheckSum() const { return fCheckSum; }
    void SetCheckSum(bool aValue);
    TQDXCheckType GetCheckType() const { return fCheckType; }
    void SetCheckType(TQDXCheckType aValue);
    TQDX128AutoType GetE128Auto() const { return f128Auto; }
    void SetE128Auto(TQDX128AutoType aValue);
    TQRCodeEncoding GetEncoding() const { return fEncoding; }
    void SetEncoding(TQRCodeEncoding aValue);
    TECC200Size GetDMSize() const { return fDMSize; }
    void SetDMSize(TECC200Size aValue);
    TECC200Shape GetDMShape() const { return fDMShape; }
    void SetDMShape(TECC200Shape aValue);
    float GetDistance() const { return fDistance / 1000.0f; }
    void SetDistance(float aValue);
    void SetShowNumber(bool aValue);
    QByteArray BarCode() const { return fCode; }
    bool IsValid() const { return fIsValid; }
    int16_t Rows() const { return fGrid.Rows; }
    int16_t Cols() const { return fGrid.Cols; }
    // Rows x Cols module values row by row from the top, 1 dark.
    const QByteArray& Modules() const { return fGrid.Modules; }
    int32_t BaseBarCodeWidth() const { return fBarCodeWidth; }
    int32_t BaseBarCodeHeight() const { return fBarCodeHeight; }

    // IQDXBarcode and IQDXBar1D2D; lengths in millimetres.
    float GetBarWidth() const override { return fBarWidth / 1000.0f; }
    float GetBarHeight() const override { return fBarHeight / 1000.0f; }
    float GetPaddingX() const override { return fPaddingX / 1000.0f; }
    float GetPaddingY() const override { return fPaddingY / 1000.0f; }
    float GetFactor() const override { return fFactor; }
    TQDXHorzAlign GetHorzAlign() const override { return fHorzAlign; }
    TQDXAngle GetAngle() const override { return fAngle; }
    // The first run's font, or Arial at 3 mm.
    float GetFontHeight() const override;
    bool GetShowNumber() const override { return fShowNumber; }
    TQDXBarType GetBarType() const override { return fCodeType; }
    QByteArray GetCCode() const override { return fCCode; }
    QByteArray GetDrCode() const override { return fDrCode; }
    // Each run's resolved text in Windows-1252, joined.
    QByteArray GetAnsiCode() const override;
    QString GetFontName() const override;
    float GetDrawValue(float aValue, int32_t aDpi) const override;
    int32_t GetPrintValue(float aValue, int32_t aDpi) const override;
    void SetFactor(float aValue) override;
    void SetBarHeight(float aValue) override;
    void SetBarWidth(float aValue) override;

    // IQDXBack
    TAlphaColor GetBackColor() const override { return fBackColor; }
    bool GetFilled() const override { return fFill; }
    void SetFilled(bool aValue) override;
    void SetBackColor(TAlphaColor aValue) override;

    // IQDXAngle
    void SetAngle(TQDXAngle aValue) override;

    // IQDXRadio: the radius in the label's display unit; Base: base units.
    float GetRadio() const override;
    int32_t GetBaseRadio() const override { return fRadio; }
    void SetBaseRadio(int32_t aValue) override;
    void SetRadio(float aValue) override;
    float GetDrawRadio() const { return fRadio / 1000.0f; }

    // IQDXAlign
    TQDXVertAlign GetVertAlign() const override { return fVertAlign; }
    void SetHorzAlign(TQDXHorzAlign aValue) override;
    void SetVertAlign(TQDXVertAlign aValue) override;

    // IQDXPadding
    void SetPaddingX(float aValue) override;
    void SetPaddingY(float aValue) override;

protected:
    void TurnLeft() override;
    void TurnRight() override;
    // The largest ascent + descent of the runs and the sum of their widths.
    int32_t RunsHeight() const;
    int32_t RunsWidth() const;
    bool IsSymbol() const { return fType != TQDXPolyType::poText; }
    bool Is2D() const { return fType == TQDXPolyType::poQR || fType == TQDXPolyType::poDataMatrix; }
    // aValue within the range of the type and the symbology.
    float BoundedFactor(float aValue) const;
    // The turned box from point 1 to point 2 as they stand.
    void PlaceBounds();
    // A record's stored point 2 stands until the runs or the code are measured again.
    void ReadBounds() override { PlaceBounds(); }
    // What both readers do last.
    void AfterRead();

    void WriteTextSVG(QStringList& aElements, TQDXExportSVG aType, float aFactor, bool aID) const;
    void WriteBarcodeSVG(QStringList& aElements, TQDXExportSVG aType, float aFactor);
    void WriteModulesSVG(QStringList& aElements, TQDXExportSVG aType, float aFactor) const;

    std::vector<std::unique_ptr<TQDXDataPoly>> fItems;
    int32_t fPaddingX = 0;
    int32_t fPaddingY = 0;
    TQDXHorzAlign fHorzAlign = TQDXHorzAlign::haLeft;
    TQDXVertAlign fVertAlign = TQDXVertAlign::vaTop;
    QString fData;
    TQDXPolyType fType = TQDXPolyType::poText;
    int32_t fBarWidth = 300;
    int32_t fDistance = 0;
    int32_t fBarHeight = 10000;
    int32_t fRadio = 0;
    bool fShowNumber = true;
    bool fCheckSum = false;
    TQDXCheckType fCheckType = TQDXCheckType::ctMod10;
    TQDXBarType fCodeType = TQDXBarType::btCODE39;
    float fFactor = 3.0f;
    TQDX128AutoType f128Auto = TQDX128AutoType::at128None;
    TAlphaColor fBackColor = 0xFFFFFFFF;
    bool fFill = true;
    QByteArray fCode;
    QByteArray fCCode;
    QByteArray fDrCode;
    TQRCodeEncoding fEncoding = TQRCodeEncoding::Automatic;
    TECC200Size fDMSize = TECC200Size::ecc200_Autosize;
    TECC200Shape fDMShape = TECC200Shape::ecc200_Square;
    // The two-dimensional symbol; no rows while there is none.
    TQDXModuleGrid fGrid;
    bool fIsValid = false;
    int32_t fBarCodeWidth = 0;
    int32_t fBarCodeHeight = 0;
    double fRatio = 1.0;
};

} // namespace qdx
