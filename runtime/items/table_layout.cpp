// The table's vertical layout (band heights, rows that fit, line positions) and its filling from
// the detail records of the data merge.

#include "runtime/items/table.h"

#include "runtime/core/coord_range.h"
#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "runtime/model/label.h"

#include <algorithm>

namespace qdx {

namespace {

// The dialog catalogue's key of each footer statistic's caption, by ordinal.
constexpr const char* kFooterKeys[] = {nullptr, "Count",  "Min",      "Max",   "Sum",
                                       "Mean",  "Median", "Variance", "StdDev"};

QString FooterCaption(TQDXFooter aFooter) {
    const char* key = kFooterKeys[Ord(aFooter)];
    return key ? TQDXMsg::GetDialogsValue(QString::fromLatin1(key)) : QString();
}

constexpr size_t kMinPositions = 50;

} // namespace

int64_t TQDXBaseTable::BoxHeight() const {
    return GetPoint(2).bY() - GetPoint(1).bY();
}

int32_t TQDXBaseTable::TitleHeight() const {
    return fTitle->GetVisible() ? fTitle->BaseHeight() : 0;
}

void TQDXBaseTable::MeasureHeights() {
    fHeader = fRow = fFooter = 0;
    for (const auto& column : fColumns) {
        if (column->ColumnHead()->GetVisible())
            fHeader = std::max(fHeader, column->BaseHeight(1, true));
        fRow = std::max(fRow, column->BaseHeight(2, true));
        if (column->ColumnFoot()->GetFooter() != TQDXFooter::foNone)
            fFooter = std::max(fFooter, column->BaseHeight(3, true));
    }
}

int32_t TQDXBaseTable::MaxRows() const {
    if (fRow == 0) return 0;
    // Rows fill at most a box's longest length: a box set kilometres tall would otherwise lay out
    // millions of them. Bands taller than the box leave no room rather than a negative count.
    const int64_t available = std::min(BoxHeight(), kMaxLength) - fHeader - fFooter - TitleHeight();
    return static_cast<int32_t>(std::max<int64_t>(available / fRow, 0));
}

std::vector<int64_t>& TQDXBaseTable::ActivePositions() {
    return fDrawState == TQDXDrawState::dsLabel ? fPosDraw : fPosPrint;
}

const std::vector<int64_t>& TQDXBaseTable::ActivePositions() const {
    return fDrawState == TQDXDrawState::dsLabel ? fPosDraw : fPosPrint;
}

void TQDXBaseTable::AdjustPositions() {
    // The array holds every line of the layout: in print, the renderer writes one per record
    // plus title, header, footer and bottom.
    size_t size = std::max<size_t>(kMinPositions, static_cast<size_t>(std::max(fPosCount, 0)));
    if (fDrawState != TQDXDrawState::dsLabel)
        size = std::max(size, static_cast<size_t>(std::max(fPrintCount, 0)) + 4);
    ActivePositions().assign(size, 0);
}

void TQDXBaseTable::FillTable(bool aMeasure, bool aPrint) {
    if (aMeasure) {
        MeasureHeights();
        const int32_t rows = aPrint ? fPrintCount : MaxRows();
        const int64_t title = TitleHeight();
        fPosCount =
            (fHeader > 0 ? 2 : 1) + (fFooter > 0 ? 1 : 0) + (fTitle->GetVisible() ? 1 : 0) + rows;
        AdjustPositions();
        if (!aPrint) {
            int32_t index = 0;
            if (fTitle->GetVisible()) SetLinePos(index++, title);
            if (fHeader > 0) SetLinePos(index++, title + fHeader);
            for (int32_t r = 1; r <= rows; ++r)
                SetLinePos(index++, title + fHeader + int64_t{r} * fRow);
            if (fFooter > 0) SetLinePos(fPosCount - 2, BoxHeight() - fFooter);
            SetLinePos(fPosCount - 1, BoxHeight());
        }
        fDesignLaidOut = !aPrint;
    }
    if (aPrint) return;
    for (int32_t i = 1; i <= GetColumnCount(); ++i) {
        TQDXColumn* column = fColumns[i - 1].get();
        column->AssignTxtLine(QStringLiteral("Col-%1").arg(i, 2, 10, QLatin1Char('0')), 1);
        if (fFooter > 0) column->AssignTxtLine(FooterCaption(column->ColumnFoot()->GetFooter()), 2);
    }
}

int64_t TQDXBaseTable::GetLinePos(int32_t aIndex) const {
    const std::vector<int64_t>& positions = ActivePositions();
    return aIndex >= 0 && static_cast<size_t>(aIndex) < positions.size() ? positions[aIndex] : 0;
}

void TQDXBaseTable::SetLinePos(int32_t aIndex, int64_t aValue) {
    std::vector<int64_t>& positions = ActivePositions();
    if (aIndex < 0 || static_cast<size_t>(aIndex) >= positions.size()) return;
    int64_t& entry = positions[aIndex];
    if (fDrawState == TQDXDrawState::dsLabel) {
        entry = aValue;
    } else if (entry < aValue) {
        // Each line keeps the largest position any column reports for it.
        entry = aValue;
    } else if (aValue == -1) {
        // The first record that does not fit ends the printed rows: those whose lines come
        // before it, after the title's and the header's.
        fPrintCount = std::max(aIndex - (fTitle->GetVisible() ? 1 : 0) - (fHeader != 0 ? 1 : 0), 0);
        entry = 0;
    }
}

int32_t TQDXBaseTable::GetLineCount() const {
    if (fDrawState == TQDXDrawState::dsLabel || fDrawState == TQDXDrawState::dsEdit)
        return fPosCount;
    // Without a header band there is no header line either, so the last line read stays the
    // table's bottom.
    return fPrintCount + (fTitle->GetVisible() ? 1 : 0) + (fHeader != 0 ? 1 : 0) +
           (fFooter != 0 ? 1 : 0) + (fFixedSize ? 1 : 0);
}

// --- data

bool TQDXBaseTable::GetIsData() const {
    TQDXData* data = fOwner->Data();
    return data && data->FirstDetail(fDetail) > 0;
}

void TQDXBaseTable::FillData(bool aCalc) {
    (void)aCalc;
    TQDXData* data = fOwner->Data();
    fPrintCount = data ? data->FirstDetail(fDetail) : 0;
    for (const auto& column : fColumns)
        column->AdjustLines(fPrintCount + 3);
    for (int32_t r = 1; r <= fPrintCount; ++r) {
        for (const auto& column : fColumns)
            column->AssignTxtLine(
                data->DataDetailValue(fDetail, column->GetField(), column->GetFormat()), r + 2);
        data->NextDetail(fDetail);
    }
    // Also without records: the footers then show the statistic of the empty set, not the
    // previous master record's.
    for (const auto& column : fColumns) {
        const TQDXColumnFooter* foot = column->ColumnFoot();
        column->AssignTxtLine(foot->GetFooter() == TQDXFooter::foNone || !data
                                  ? QString()
                                  : data->GetDetailCalc(fDetail, column->GetField(),
                                                        foot->GetFormat(), foot->GetFooter()),
                              2);
    }
    fDrawState = TQDXDrawState::dsPrint;
    FillTable(true, true);
    fUpdate = -1;
    CalcValues(5);
}

} // namespace qdx
