#pragma once

// The order in which the labels of a print, preview or export run take the cells of their
// pages: the first page starts at the first row and column of the print settings, every later
// page at the top left; a page ends with the sheet or with the run's labels. Each caller keeps
// its own offsets, rounding and drawing.

#include <cstdint>

namespace qdx {

class TQDXBaseLabel;
class TQDXSheetCursor;

// One label of a run on its page.
struct TQDXSheetPosition {
    int32_t row = 1;
    int32_t column = 1;
    // Number of the cell on the sheet, row by row from 1 at the top left; a sheet may hold
    // more cells than 32 bits count.
    int64_t cell = 1;
    // Number of the label in the run, from 1; the data steps once after each label.
    int32_t label = 1;
    // The record the label shows when each record fills as many labels as the repetition
    // says, and which of those labels it is, both from 1. A field naming each record's own
    // repetition makes these unknown until the data is walked.
    int32_t record = 1;
    int32_t copy = 1;

    bool operator==(const TQDXSheetPosition&) const = default;
};

class TQDXSheetWalk {
public:
    // On a sheet of a single label (continuous paper, a drawing) each page holds one label:
    // it has no rows or columns to start in. A first row or column beyond the sheet starts at
    // its last one.
    TQDXSheetWalk(int32_t aRows, int32_t aColumns, int32_t aFirstRow, int32_t aFirstCol,
                  int32_t aLabels, int32_t aRepetition, bool aSingle);
    // The walk of the label's sheet and print settings as they stand.
    static TQDXSheetWalk Of(const TQDXBaseLabel& aLabel);

    // The grid the pages are walked in.
    int32_t Rows() const { return fRows; }
    int32_t Columns() const { return fColumns; }
    int32_t Labels() const { return fLabels; }
    int32_t FirstPageLabels() const;
    int32_t LabelsPerPage() const;
    // The run's label that the page starts with. Only page 1 starts at the first row and
    // column; any other number, even the 0 of a run not yet checked, starts at the top left.
    int32_t FirstLabel(int32_t aPage) const;

    // The positions of aPage, its first label numbered aLabel (the run's paging state, which
    // FirstLabel(aPage) gives when nothing else moved it).
    TQDXSheetCursor Page(int32_t aPage, int32_t aLabel) const;

private:
    friend class TQDXSheetCursor;

    int32_t fRows;
    int32_t fColumns;
    int32_t fFirstRow;
    int32_t fFirstCol;
    int32_t fLabels;
    int32_t fRepetition;
};

// Steps through the positions of one page; Next() comes before the first position.
class TQDXSheetCursor {
public:
    bool Next() {
        if (!fLeft) return false;
        if (fStarted) {
            if (fPos.label >= fWalk.fLabels ||
                (fPos.row >= fWalk.fRows && fPos.column >= fWalk.fColumns)) {
                fLeft = false;
                return false;
            }
            ++fPos.label;
            ++fPos.cell;
            if (++fPos.column > fWalk.fColumns) {
                fPos.column = 1;
                ++fPos.row;
            }
            if (++fPos.copy > fWalk.fRepetition) {
                fPos.copy = 1;
                ++fPos.record;
            }
        }
        fStarted = true;
        return true;
    }
    const TQDXSheetPosition& Position() const { return fPos; }

private:
    friend class TQDXSheetWalk;
    TQDXSheetCursor(const TQDXSheetWalk& aWalk, int32_t aPage, int32_t aLabel);

    TQDXSheetWalk fWalk;
    TQDXSheetPosition fPos;
    bool fStarted = false;
    bool fLeft = true;
};

inline TQDXSheetCursor TQDXSheetWalk::Page(int32_t aPage, int32_t aLabel) const {
    return TQDXSheetCursor(*this, aPage, aLabel);
}

} // namespace qdx
