#pragma once

#include "runtime/barcode/pdf417.h"
#include "runtime/items/barcode_2d.h"

#include <utility>

namespace qdx {

// A PDF417 symbol anchored at point 1; point 2 lies at the measured extent of the symbol and its
// quiet zones. Rows, columns and level may be fixed or left to the encoder; every change of
// them encodes the text again, so the codewords always belong to the settings shown.
class TQDXBasePDF417 : public TQDX2DBarcode {
public:
    // IQDXKindProps: the properties the inspector edits by slot.
    TQDXPropValue KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) override;
    TQDXBasePDF417(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBasePDF417(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

    TJsonObject WriteJson() const override;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;

    void IniPDF417();
    void Encode() override;
    // The symbol of aCode with the item's settings, without touching the item. Escapes are
    // read in the design text only (aEscapes); a merged value is encoded as it stands.
    TPdf417Symbol Symbol(const QByteArray& aCode, bool aEscapes) const;

    // The code text in the 8-bit code page.
    const QByteArray& Code() const { return fCode; }
    void SetCode(const QByteArray& aValue);
    TQDXPdf417CorrectionLevel CorrectionLevel() const { return fCorrecLevel; }
    void SetCorrecLevel(TQDXPdf417CorrectionLevel aValue);
    // Fixed rows (0 to 90) and data columns (0 to 30); 0 lets the encoder choose.
    int16_t RowCount() const { return fRows; }
    void SetRows(int16_t aValue);
    int16_t ColCount() const { return fCols; }
    void SetCols(int16_t aValue);
    bool Truncated() const { return fTruncated; }
    void SetTruncated(bool aValue);

    const TPdf417Symbol& Encoded() const { return fSymbol; }
    // The left and right row indicator codewords of row aRow.
    std::pair<int, int> RowIndicators(int aRow) const;
    static std::pair<int, int> RowIndicators(const TPdf417Symbol& aSymbol, int aRow);

protected:
    int32_t ModulesAcross() const override;
    int32_t ModulesDown() const override;
    void AddBarcodeRow(TJsonArray& jA) const override;
    void SetMergedCode(const QString& aValue) override;
    std::vector<TRectF> Marks() const override;
    // The marks of any symbol drawn with the item's module sizes and form.
    std::vector<TRectF> SymbolMarks(const TPdf417Symbol& aSymbol) const;

    QByteArray fCode;
    bool fTruncated = false;
    TQDXPdf417CorrectionLevel fCorrecLevel = TQDXPdf417CorrectionLevel::Auto;
    int16_t fRows = 0;
    int16_t fCols = 0;
    // The code came from the data merge: its backslashes are plain characters.
    bool fMerged = false;
    TPdf417Symbol fSymbol;
};

} // namespace qdx
