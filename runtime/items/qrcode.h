#pragma once

#include "runtime/barcode/qr_symbol.h"
#include "runtime/items/barcode_2d.h"

namespace qdx {

// A QR Code symbol at error-correction level L, anchored at point 1; point 2 lies at the
// measured extent of the symbol and its quiet zones.
class TQDXBaseQRCode : public TQDX2DBarcode {
public:
    // IQDXKindProps: the properties the inspector edits by slot.
    TQDXPropValue KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) override;
    TQDXBaseQRCode(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseQRCode(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

    TJsonObject WriteJson() const override;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;

    void IniQRCode();
    void Encode() override;
    // The symbol of aCode without touching the item, as a print of a filled value needs it.
    TQDXModuleGrid Symbol(const QString& aCode) const { return Symbol(aCode, fEncoding); }
    static TQDXModuleGrid Symbol(const QString& aCode, TQRCodeEncoding aEncoding);

    const QString& Code() const { return fCode; }
    // Vowels with an acute accent are stored plain.
    void SetCode(const QString& aValue);
    TQRCodeEncoding Encoding() const { return fEncoding; }
    void SetEncoding(TQRCodeEncoding aValue);
    int16_t Rows() const { return fGrid.Rows; }
    int16_t Cols() const { return fGrid.Cols; }
    // Dark module at column aX, row aY.
    bool Dark(int32_t aX, int32_t aY) const;

protected:
    int32_t ModulesAcross() const override;
    int32_t ModulesDown() const override;
    void AddBarcodeRow(TJsonArray& jA) const override;
    void SetMergedCode(const QString& aValue) override;
    std::vector<TRectF> Marks() const override;

    QString fCode;
    TQRCodeEncoding fEncoding = TQRCodeEncoding::Automatic;
    TQDXModuleGrid fGrid;
};

} // namespace qdx
