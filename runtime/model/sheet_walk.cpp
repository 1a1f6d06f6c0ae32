/*
 * Works out which sheet cells a run's labels take, page by page. A walk holds the grid, start
 * cell, label count and repetition, and derives page sizes and first labels from them. A cursor
 * copies the walk and prepares a page's first position, from which Next() advances.
 */
#include "runtime/model/sheet_walk.h"

#include "runtime/core/units.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"

#include <algorithm>

namespace qdx {

// Rows and columns are raised to at least 1 before the start is clamped, as the clamp needs an
// upper bound no lower than 1.
TQDXSheetWalk::TQDXSheetWalk(int32_t aRows, int32_t aColumns, int32_t aFirstRow, int32_t aFirstCol,
                             int32_t aLabels, int32_t aRepetition, bool aSingle)
    : fRows(aSingle ? 1 : std::max(aRows, 1)), fColumns(aSingle ? 1 : std::max(aColumns, 1)),
      fFirstRow(std::clamp(aFirstRow, 1, fRows)), fFirstCol(std::clamp(aFirstCol, 1, fColumns)),
      fLabels(aLabels), fRepetition(std::max(aRepetition, 1)) {}

TQDXSheetWalk TQDXSheetWalk::Of(const TQDXBaseLabel& aLabel) {
    const TQDXMeasure& sheet = *aLabel.Measure();
    const TQDXBasePrintInfo& info = *aLabel.PrintInfo();
    return TQDXSheetWalk(sheet.Rows(), sheet.Columns(), info.FirstRow(), info.FirstCol(),
                         info.LabelsToPrint(), info.Repetition(), sheet.SingleLabel());
}

int32_t TQDXSheetWalk::FirstPageLabels() const {
    // A 3 by 4 grid started at row 2, column 3 gives 4 + 1 + 1 = 6, even for a shorter run.
    return ClampToInt32(int64_t{fRows - fFirstRow} * fColumns + (fColumns - fFirstCol) + 1);
}

int32_t TQDXSheetWalk::LabelsPerPage() const {
    return ClampToInt32(int64_t{fRows} * fColumns);
}

int32_t TQDXSheetWalk::FirstLabel(int32_t aPage) const {
    if (aPage == 1) return 1;
    return ClampToInt32(int64_t{FirstPageLabels()} + (int64_t{aPage} - 2) * LabelsPerPage() + 1);
}

TQDXSheetCursor::TQDXSheetCursor(const TQDXSheetWalk& aWalk, int32_t aPage, int32_t aLabel)
    : fWalk(aWalk) {
    const bool first = aPage == 1;
    fPos.row = first ? aWalk.fFirstRow : 1;
    fPos.column = first ? aWalk.fFirstCol : 1;
    fPos.cell = int64_t{fPos.row - 1} * aWalk.fColumns + fPos.column;
    fPos.label = aLabel;
    const int64_t before = int64_t{aLabel} - 1;
    // Label 6 at repetition 4 has 5 before it: record 2, copy 2.
    fPos.record = static_cast<int32_t>(before / aWalk.fRepetition + 1);
    fPos.copy = static_cast<int32_t>(before % aWalk.fRepetition + 1);
    // A page starting past the run's last label yields no position.
    fLeft = aLabel <= aWalk.fLabels;
}

} // namespace qdx
