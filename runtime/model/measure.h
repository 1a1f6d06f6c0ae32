#pragma once

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/types.h"
#include "runtime/describe/json_utils.h"

#include <QString>
#include <cstdint>

namespace qdx {

class TQDXBaseLabel;

// Which raw measure GetSize answers.
enum class TQDXMeasureType : uint8_t {
    mtPaperWidth,
    mtPaperHeight,
    mtLabelWidth,
    mtLabelHeight,
    mtMarginLeft,
    mtMarginTop,
    mtGapHorz,
    mtGapVert
};

// The sheet: paper, label size and shape, the grid of labels on the paper with its margins and
// gaps, the drawing scale and the texts of a drawing's title block. Lengths are base units.
// Every change is reported through the owning label. A length set that is no number or does not
// fit the 32 bits of its field is refused (EArgumentOutOfRangeException) and changes nothing.
class TQDXMeasure {
public:
    explicit TQDXMeasure(TQDXBaseLabel* aOwner);

    TQDXMeasure(const TQDXMeasure&) = delete;
    TQDXMeasure& operator=(const TQDXMeasure&) = delete;

    // Copies the stored settings directly, never the owner or values set aside while loading.
    void Assign(const TQDXMeasure& aSource);
    // Back to the default name and title block; paper, label size, grid, margins and gaps stay.
    void Reset();

    // The raw measure, times the drawing scale with aIncScale. Wider than the stored 32 bits:
    // a large sheet at a large scale does not fit them.
    int64_t GetSize(TQDXMeasureType aType, bool aIncScale) const;
    // Label width and height times the drawing scale, in the display unit.
    float WidthUnits() const;
    float HeightUnits() const;

    // Sizes: millimetres in flowcharts and drawings, restricted user units in labels.
    float GetWidth() const;
    float GetHeight() const;
    float GetPaperWidth() const;
    float GetPaperHeight() const;
    void SetWidth(float aValue);
    void SetHeight(float aValue);
    void SetPaperWidth(float aValue);
    void SetPaperHeight(float aValue);
    // Both sizes at once in millimetres, without the minimum or the circle coupling; a size of
    // no length takes the minimum, as the readers read it.
    void SetLabelSizeMM(float aMMWidth, float aMMHeight);
    void SetPaperSizeMM(float aMMWidth, float aMMHeight);

    // Restricted user units in every mode.
    float GetInnerCircle() const;
    float GetMarLeft() const;
    float GetMarTop() const;
    float GetDiHor() const;
    float GetDiVer() const;
    void SetInnerCircle(float aValue);
    void SetMarLeft(float aValue);
    void SetMarTop(float aValue);
    void SetDiHor(float aValue);
    void SetDiVer(float aValue);

    int32_t Rows() const { return fNuHor; }
    int32_t Columns() const { return fNuVer; }
    void SetNuHor(int32_t aValue);
    void SetNuVer(int32_t aValue);
    TQDXLabelType LabelType() const { return fLabelType; }
    void SetLabelType(TQDXLabelType aValue);
    bool ContinousPaper() const { return fContinousPaper; }
    void SetContinousPaper(bool aValue);
    int32_t DrawScale() const { return fDrawScale; }
    void SetDrawScale(int32_t aValue);
    // The stored scale as it is, without the setter's mode rule or notification: the label's
    // editor mode resets it when labels and flowcharts take over.
    void SetDrawScaleField(int32_t aValue) { fDrawScale = aValue; }
    // A quarter turn of the label: paper and label swap their width and height.
    void SwapSizes();
    int16_t PaperSize() const { return fPaperSize; }
    void SetPaperSize(int16_t aValue);
    QString PaperName() const { return fPaperName; }
    void SetPaperName(const QString& aValue);
    QString LabelName() const { return fLabelName; }
    void SetLabelName(const QString& aValue);

    QString Promoter() const { return fPromoter; }
    void SetPromoter(const QString& aValue);
    QString Author() const { return fAuthor; }
    void SetAuthor(const QString& aValue);
    QString Project() const { return fProject; }
    void SetProject(const QString& aValue);
    QString Title() const { return fTitle; }
    void SetTitle(const QString& aValue);
    QString Date() const { return fDate; }
    void SetDate(const QString& aValue);
    QString Note() const { return fNote; }
    void SetNote(const QString& aValue);
    int32_t PlanNumber() const { return fPlanNumber; }
    void SetPlanNumber(int32_t aValue);
    QString Format() const { return fFormat; }
    void SetFormat(const QString& aValue);
    bool IncludeUnit() const { return fIncludeUnit; }
    void SetIncludeUnit(bool aValue);

    int32_t BaseWidth() const { return fWidth; }
    int32_t BaseHeight() const { return fHeight; }
    int32_t BasePaperWidth() const { return fPaperWidth; }
    int32_t BasePaperHeight() const { return fPaperHeight; }
    int32_t BaseInnerCircle() const { return fInnerCircle; }

    void SendInfo();
    // What the views and items are told once a stored setting changed: the sheet's size, the
    // drawing scale, the measured lines' number format.
    void Notify();
    void ScaleChanged();
    void LayOutItems();

    // Each page holds one label the size of the paper: on continuous paper, and in flowcharts
    // and drawings whatever grid a stored file or a setter left them.
    bool SingleLabel() const { return fContinousPaper || DrawingLike(); }
    // Why the grid of labels reaches beyond the paper (in millimetres); empty when it fits and
    // when the sheet holds a single label.
    QString GridBeyondPaper() const;

    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);
    void WriteJson(TJsonObject& aParent) const;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson);

private:
    void ApplyReadLimits();
    bool DrawingLike() const;
    bool ScaledMode() const;
    bool Loading() const;
    bool LoadingOrReading() const;
    // Base units per unit of the sizes (millimetres or restricted user units) and per
    // restricted user unit.
    int64_t SizePerUnit() const;
    int64_t RestrictedPerUnit() const;
    float SizeFromBase(int32_t aValue) const;
    float Restricted(int32_t aValue) const;
    void ApplyWidth(int32_t aValue);
    void ApplyHeight(int32_t aValue);
    void ApplyPaperWidth(int32_t aValue);
    void ApplyPaperHeight(int32_t aValue);

    TQDXBaseLabel* fOwner;
    int32_t fHeight = 35000;
    int32_t fWidth = 60000;
    int32_t fMarLeft = 5000;
    int32_t fMarTop = 10000;
    int32_t fDiHor = 4000;
    int32_t fDiVer = 4000;
    int32_t fNuHor = 7;
    int32_t fNuVer = 3;
    int32_t fPaperHeight = 297000;
    int32_t fPaperWidth = 210000;
    int16_t fPaperSize = 9;
    int32_t fInnerCircle = 0;
    QString fPaperName = QStringLiteral("A4");
    QString fLabelName;
    QString fPromoter;
    QString fAuthor;
    QString fProject;
    QString fTitle;
    QString fDate;
    QString fNote;
    int32_t fPlanNumber = 1;
    TQDXLabelType fLabelType = TQDXLabelType::ltRect;
    float fML = 0;
    float fMT = 0;
    float fDH = 0;
    float fDV = 0;
    bool fContinousPaper = false;
    int32_t fDrawScale = 1;
    QString fFormat;
    bool fIncludeUnit = true;
};

} // namespace qdx
