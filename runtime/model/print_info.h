#pragma once

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/colors.h"
#include "runtime/core/types.h"
#include "runtime/describe/json_utils.h"

#include <QString>
#include <cstdint>

namespace qdx {

class TQDXBaseLabel;

enum class TPrinterOrientation : uint8_t { poPortrait, poLandscape };

// Print settings and the paging state of a print, preview or export run.
class TQDXBasePrintInfo {
public:
    explicit TQDXBasePrintInfo(TQDXBaseLabel* aOwner) : fOwner(aOwner) {}

    TQDXBasePrintInfo(const TQDXBasePrintInfo&) = delete;
    TQDXBasePrintInfo& operator=(const TQDXBasePrintInfo&) = delete;

    // Copies the stored settings; margins, sizes, the paging state and the printer name stay.
    void Assign(const TQDXBasePrintInfo& aSource);

    // Label cells used on the first page, from the start cell to the end of the sheet.
    int32_t FirstPageLabels() const;
    int32_t LabelsPerPage() const;
    int32_t GetPage() const;

    int32_t FirstRow() const { return fFirstRow; }
    void SetFirstRow(int32_t aValue);
    int32_t FirstCol() const { return fFirstCol; }
    void SetFirstCol(int32_t aValue);
    int32_t FirstLab() const { return fFirstLab; }
    void SetFirstLab(int32_t aValue);
    int32_t LastLab() const { return fLastLab; }
    void SetLastLab(int32_t aValue);
    int32_t NumLabs() const { return fLabs; }
    void SetLabs(int32_t aValue);
    int32_t Repetition() const { return fRepetition; }
    void SetRepetition(int32_t aValue);
    int32_t PrinterIndex() const { return fPrinterIndex; }
    void SetPrinterIndex(int32_t aValue);
    TAlphaColor MarginColor() const { return fColor; }
    void SetColor(TAlphaColor aValue);

    // Print margins and the printable size in restricted user units, both ways.
    float GetMarLeft() const;
    float GetMarTop() const;
    float GetMarRight() const;
    float GetMarBottom() const;
    float GetWidth() const;
    float GetHeight() const;
    void SetMarLeft(float aValue);
    void SetMarTop(float aValue);
    void SetMarRight(float aValue);
    void SetMarBottom(float aValue);
    void SetWidth(float aValue);
    void SetHeight(float aValue);

    int32_t Copies() const { return fCopies; }
    void SetCopies(int32_t aValue);
    TPrinterOrientation Orientation() const { return fOrient; }
    void SetOrientation(TPrinterOrientation aValue);
    QString PrinterName() const { return fPrinterName; }
    void SetPrinterName(const QString& aValue);

    // Paging state, kept by the data merge and the record paging.
    // Whether a check has laid a run out: a new label stands on no page of any.
    bool RunLaidOut() const { return fPagesToPrint > 0; }
    int32_t PagesToPrint() const { return fPagesToPrint; }
    void SetPagesToPrint(int32_t aValue) { fPagesToPrint = aValue; }
    int32_t LabelsToPrint() const { return fLabelsToPrint; }
    void SetLabelsToPrint(int32_t aValue) { fLabelsToPrint = aValue; }
    int32_t LastPageFill() const { return fLastPageFill; }
    void SetLastPageFill(int32_t aValue) { fLastPageFill = aValue; }
    bool FindDetail() const { return fFindDetail; }
    void SetFindDetail(bool aValue) { fFindDetail = aValue; }
    int32_t CurrentPage() const { return fCurrentPage; }
    void SetCurrentPage(int32_t aValue) { fCurrentPage = aValue; }
    int32_t CurrentLabel() const { return fCurrentLabel; }
    void SetCurrentLabel(int32_t aValue) { fCurrentLabel = aValue; }
    TQDXFillType FillType() const { return fFillType; }
    void SetFillType(TQDXFillType aValue) { fFillType = aValue; }

    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);
    void WriteJson(TJsonObject& aParent) const;
    void ReadJson(const TJsonObject& aJson);

private:
    int32_t BoundedBy(float aValue, int32_t aSize, const char* aProp) const;
    int32_t BoundedByWidth(float aValue, const char* aProp) const;
    int32_t BoundedByHeight(float aValue, const char* aProp) const;

    TQDXBaseLabel* fOwner;
    int32_t fMaLeft = 15000;
    int32_t fMaTop = 10000;
    int32_t fMaRight = 10000;
    int32_t fMaBottom = 15000;
    TAlphaColor fColor = 0xFFFF0000;
    int32_t fWidth = 21000;
    int32_t fHeight = 29700;
    int32_t fLabs = 1;
    int32_t fRepetition = 1;
    int32_t fFirstRow = 1;
    int32_t fFirstCol = 1;
    int32_t fFirstLab = 1;
    int32_t fLastLab = 0;
    int32_t fCopies = 1;
    int32_t fPagesToPrint = 0;
    int32_t fLabelsToPrint = 0;
    int32_t fLastPageFill = 0;
    bool fFindDetail = false;
    int32_t fCurrentPage = 0;
    int32_t fCurrentLabel = 0;
    TQDXFillType fFillType = TQDXFillType::ftNone;
    TPrinterOrientation fOrient = TPrinterOrientation::poPortrait;
    QString fPrinterName;
    int32_t fPrinterIndex = -99;
};

} // namespace qdx
