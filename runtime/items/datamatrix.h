#pragma once

#include "runtime/barcode/datamatrix.h"
#include "runtime/items/barcode_2d.h"

namespace qdx {

// A Data Matrix (ECC 200) symbol, always the smallest square that holds the text, anchored at
// point 1; point 2 lies at the measured extent of the symbol and its quiet zones.
class TQDXBaseDataMatrix : public TQDX2DBarcode {
public:
    // IQDXKindProps: the properties the inspector edits by slot.
    TQDXPropValue KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) override;
    TQDXBaseDataMatrix(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseDataMatrix(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

    TJsonObject WriteJson() const override;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;

    void IniDataMatrix();
    void Encode() override;
    // The symbol of aCode without touching the item, as a print of a filled value needs it.
    static TQDXModuleGrid Symbol(const QByteArray& aCode);

    // The code text in the 8-bit code page.
    const QByteArray& Code() const { return fCode; }
    void SetCode(const QByteArray& aValue);
    // Kept with the document only; the symbol is always the smallest square.
    TECC200Size DMSize() const { return fDMSize; }
    TECC200Shape DMShape() const { return fDMShape; }
    int16_t Rows() const { return fGrid.Rows; }
    int16_t Cols() const { return fGrid.Cols; }
    const QByteArray& Modules() const { return fGrid.Modules; }

protected:
    int32_t ModulesAcross() const override;
    int32_t ModulesDown() const override;
    void AddBarcodeRow(TJsonArray& jA) const override;
    void SetMergedCode(const QString& aValue) override;
    std::vector<TRectF> Marks() const override;

    QByteArray fCode;
    TECC200Size fDMSize = TECC200Size::ecc200_Autosize;
    TECC200Shape fDMShape = TECC200Shape::ecc200_Square;
    TQDXModuleGrid fGrid;
};

} // namespace qdx
