/*
 * Checks the walk that says which cell of a sheet each label goes to, and which record and copy it
 * carries. The first tests build walks from plain numbers and compare the positions their page
 * cursors give, including continuous paper, the ends of the 32-bit range and runs without labels.
 * The later ones derive the walk from a label with TQDXSheetWalk::Of and page that label, so that
 * the cells it really fills can be held against the walk. There, data, repetition and first cell
 * are set before CheckPrintData, and the counts are read after it.
 */
#include "fill_item_fixture.h"

#include "runtime/data/data.h"
#include "runtime/model/print_info.h"
#include "runtime/model/sheet_walk.h"

#include <gtest/gtest.h>
#include <limits>

namespace qdx::test {
namespace {

using TPositions = std::vector<TQDXSheetPosition>;

// The positions of each page until a page starts past the labels.
std::vector<TPositions> WalkPages(const TQDXSheetWalk& aWalk) {
    std::vector<TPositions> pages;
    for (int32_t page = 1; aWalk.FirstLabel(page) <= aWalk.Labels(); ++page) {
        TPositions& positions = pages.emplace_back();
        // The cursor starts before the first cell, so Next must succeed before Position is read,
        // and a false result ends the page.
        for (TQDXSheetCursor cell = aWalk.Page(page, aWalk.FirstLabel(page)); cell.Next();)
            positions.push_back(cell.Position());
    }
    return pages;
}

// What a page is expected to hold: its first and last position and how many lie between,
// cell after cell.
struct TPageCase {
    TQDXSheetPosition first, last;
    int32_t count;
};

// The first seven numbers and the flag are the walk's constructor arguments in order; what follows
// is the expected outcome.
struct TWalkCase {
    const char* name;
    int32_t rows, columns, firstRow, firstCol, labels, repetition;
    bool continous;
    int32_t firstPageLabels, labelsPerPage;
    std::vector<TPageCase> pages;
};

void ExpectPages(const TWalkCase& aCase, const std::vector<TPositions>& aPages) {
    // The page and position counts are asserted, not just expected, because the code below indexes
    // by them and calls front and back.
    ASSERT_EQ(aPages.size(), aCase.pages.size()) << aCase.name;
    // Runs on across the pages, so a label skipped or repeated at a page break shows up as well.
    int32_t label = 1;
    for (size_t p = 0; p < aPages.size(); ++p) {
        const TPositions& positions = aPages[p];
        const TPageCase& expected = aCase.pages[p];
        ASSERT_EQ(positions.size(), size_t(expected.count)) << aCase.name << " page " << p + 1;
        EXPECT_EQ(positions.front(), expected.first) << aCase.name << " page " << p + 1;
        EXPECT_EQ(positions.back(), expected.last) << aCase.name << " page " << p + 1;
        // Between them the labels number on without a gap, one per cell.
        for (const TQDXSheetPosition& at : positions) {
            EXPECT_EQ(at.label, label++) << aCase.name;
            EXPECT_EQ(at.cell - positions.front().cell, at.label - positions.front().label);
        }
    }
}

// Cells are numbered row by row: row 2, column 3 of three columns is (2 - 1) * 3 + 3 = 6, which
// leaves 21 - 6 + 1 = 16 labels for the first page. Later pages start at cell 1, with labels 17
// and 38. With two copies a record, label 37 is record 19, copy 1, and label 38 its copy 2, so a
// page break may part the copies of a record. In the last case the first cell (5, 4) is pulled
// back to (2, 2), and one record fills all three labels.
TEST(SheetWalk, PositionsAndRecordStepsOfEachPage) {
    // {row, column, cell, label, record, copy}
    const TWalkCase cases[] = {
        {"3 x 7 from row 2, column 3, records twice",
         7,
         3,
         2,
         3,
         50,
         2,
         false,
         16,
         21,
         {{{2, 3, 6, 1, 1, 1}, {7, 3, 21, 16, 8, 2}, 16},
          {{1, 1, 1, 17, 9, 1}, {7, 3, 21, 37, 19, 1}, 21},
          {{1, 1, 1, 38, 19, 2}, {5, 1, 13, 50, 25, 2}, 13}}},
        {"the last label ends a full page",
         2,
         3,
         1,
         1,
         6,
         1,
         false,
         6,
         6,
         {{{1, 1, 1, 1, 1, 1}, {2, 3, 6, 6, 6, 1}, 6}}},
        {"a first cell left beyond a sheet made smaller starts at its last one",
         2,
         2,
         5,
         4,
         3,
         3,
         false,
         1,
         4,
         {{{2, 2, 4, 1, 1, 1}, {2, 2, 4, 1, 1, 1}, 1},
          {{1, 1, 1, 2, 1, 2}, {1, 2, 2, 3, 1, 3}, 2}}},
    };
    for (const TWalkCase& c : cases) {
        const TQDXSheetWalk walk(c.rows, c.columns, c.firstRow, c.firstCol, c.labels, c.repetition,
                                 c.continous);
        EXPECT_EQ(walk.FirstPageLabels(), c.firstPageLabels) << c.name;
        EXPECT_EQ(walk.LabelsPerPage(), c.labelsPerPage) << c.name;
        ExpectPages(c, WalkPages(walk));
    }
}

TEST(SheetWalk, ContinuousPaperHoldsOneLabelAPageWhateverTheFirstCell) {
    const TQDXSheetWalk walk(7, 3, 2, 3, 50, 2, true);
    EXPECT_EQ(walk.FirstPageLabels(), 1);
    EXPECT_EQ(walk.LabelsPerPage(), 1);
    const std::vector<TPositions> pages = WalkPages(walk);
    ASSERT_EQ(pages.size(), 50u);
    for (size_t p = 0; p < pages.size(); ++p) {
        // With two copies a record, labels 3 and 4 are both record 2: (3 + 1) / 2 and (4 + 1) / 2
        // give 2, while 2 - label % 2 gives copies 1 and 2.
        const int32_t label = int32_t(p) + 1;
        ASSERT_EQ(pages[p].size(), 1u) << "page " << label;
        EXPECT_EQ(pages[p].front(),
                  (TQDXSheetPosition{1, 1, 1, label, (label + 1) / 2, 2 - label % 2}));
    }
}

// Cells are numbered past 32 bits, and a page number at an end of the 32-bit range finds its
// first label without overflowing.
TEST(SheetWalk, NumbersAtTheEndsOfTheRange) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // The walk starts on the last cell but one, so page 1 takes two of the three labels.
    const TQDXSheetWalk walk(3, kMax, 3, kMax - 1, 3, 1, false);
    TPositions positions;
    for (TQDXSheetCursor cell = walk.Page(1, 1); cell.Next();)
        positions.push_back(cell.Position());
    // Widened before multiplying, since three rows of kMax columns do not fit 32 bits.
    const int64_t last = int64_t{3} * kMax;
    EXPECT_EQ(positions, (TPositions{{3, kMax - 1, last - 1, 1, 1, 1}, {3, kMax, last, 2, 2, 1}}));
    // The first label of such a page lies far outside the range, and the result is held at the
    // nearer end instead of wrapping.
    EXPECT_EQ(walk.FirstLabel(std::numeric_limits<int32_t>::min()),
              std::numeric_limits<int32_t>::min());
    EXPECT_EQ(walk.FirstLabel(kMax), kMax);
}

TEST(SheetWalk, NoPositionOnceTheLabelsRunOut) {
    const TQDXSheetWalk walk(7, 3, 1, 1, 5, 1, false);
    // All five labels fit the 21 cells of page 1, so page 2 would begin with label 6, past the
    // last. The second call checks that a finished cursor stays finished.
    TQDXSheetCursor cell = walk.Page(2, 6);
    EXPECT_FALSE(cell.Next());
    EXPECT_FALSE(cell.Next());
    const TQDXSheetWalk empty(7, 3, 1, 1, 0, 1, false);
    EXPECT_FALSE(empty.Page(1, 1).Next());
}

// The label in aMode read back from its own JSON with the grid and the continuous-paper flag
// replaced, as a stored document may hold them whatever its mode.
void StoreGrid(TQDXBaseLabel& aLabel, TQDXEditorMode aMode, bool aContinuous, int32_t aRows,
               int32_t aColumns) {
    aLabel.SetEditorMode(aMode);
    TJsonObject json = aLabel.GetJson();
    // A reference into json, so the changes below are in the document when it is loaded. Loading
    // it this way goes round the grid setters.
    TJsonObject& sheet = json["Measures"];
    sheet["Rows"] = aRows;
    sheet["Columns"] = aColumns;
    sheet["ContinousPaper"] = aContinuous;
    aLabel.LoadFromJson(json);
}

// {"r": [{"n": 1}, ...]}
QString NumberedRecords(int aCount) {
    QString json = QStringLiteral(R"({"r": [)");
    for (int i = 1; i <= aCount; ++i)
        json += QStringLiteral(R"({"n": %1})").arg(i) + (i < aCount ? ", " : "");
    return json + QStringLiteral("]}");
}

// Paging fills, page by page, exactly the cells the walk names with the records it names,
// whether a page is reached by a jump or by the pages before it.
TEST(SheetWalk, PagingFillsTheWalksCellsWithItsRecords) {
    for (const bool continous : {false, true}) {
        TTestLabel label;
        label.Data()->SetJson(NumberedRecords(25));
        label.Data()->SetDataSel(QStringLiteral("r"));
        label.Data()->SetLinkData(true);
        new TFillItem(&label, TQDXFillType::ftJson, QStringLiteral("n"));
        TQDXBasePrintInfo& info = *label.PrintInfo();
        info.SetFirstRow(2);
        info.SetFirstCol(3);
        info.SetRepetition(2);
        if (continous) label.Measure()->SetContinousPaper(true);
        const std::vector<TFillItem*> copies =
            PreviewCopies(label, TQDXFillType::ftJson, QStringLiteral("n"));
        label.CheckPrintData();
        // 25 records with two copies each.
        ASSERT_EQ(info.LabelsToPrint(), 50);
        const TQDXSheetWalk walk = TQDXSheetWalk::Of(label);
        const std::vector<TPositions> pages = WalkPages(walk);
        ASSERT_EQ(int32_t(pages.size()), info.PagesToPrint()) << "continuous " << continous;
        for (const bool jump : {true, false}) {
            // Both ways of paging start from page 1, so the second does not depend on where the
            // first ended.
            label.GoToPage(1, false, false);
            for (size_t p = 0; p < pages.size(); ++p) {
                const int32_t page = int32_t(p) + 1;
                // Holds the negated fill count from before, to which the count after is added: a
                // copy going from 4 to 5 fills gives -4 + 5 = 1.
                std::vector<int> fills(copies.size(), 0);
                for (size_t i = 0; i < copies.size(); ++i)
                    fills[i] = -copies[i]->fFills;
                // Page 1 is reached by GoToPage in both rounds, since it has no page before it to
                // continue from.
                if (jump || page == 1) {
                    label.GoToPage(page, true, false);
                } else {
                    // As the print thread does: the labels of the page before are counted.
                    info.SetCurrentLabel(walk.FirstLabel(page));
                    // The current label and page are moved on before the fill, which here has no
                    // GoToPage to do it.
                    info.SetCurrentPage(page);
                    label.FillDataPage(page);
                }
                std::vector<int> expected(copies.size(), 0);
                for (const TQDXSheetPosition& at : pages[p]) {
                    // The copies are indexed row by row from 0: with three columns, row 2, column
                    // 3 is (2 - 1) * 3 + 3 - 1 = 5.
                    const size_t i = size_t((at.row - 1) * walk.Columns() + at.column - 1);
                    expected[i] = 1;
                    EXPECT_EQ(copies[i]->fShown, QString::number(at.record))
                        << "page " << page << " cell " << at.cell << (jump ? " by a jump" : "");
                }
                for (size_t i = 0; i < copies.size(); ++i)
                    fills[i] += copies[i]->fFills;
                // Cells the walk does not name must stay at 0, so a stray fill fails as much as a
                // missing or double one.
                EXPECT_EQ(fills, expected) << "page " << page << (jump ? " by a jump" : "");
            }
        }
    }
}

// Flowcharts, drawings and continuous paper hold one label the size of the paper: whatever grid
// a stored document or a setter left them, a run pages, jumps and fills one cell a label.
TEST(SheetWalk, ASingleLabelSheetWalksOneCellAPageWhateverItsGrid) {
    // Grids this large cannot be walked cell by cell, and kMax * kMax is far beyond 32 bits, so
    // paging must not depend on the stored grid.
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct TCase {
        const char* name;
        TQDXEditorMode mode;
        bool continuous, stored;
        int32_t rows, columns;
    };
    const TCase cases[] = {
        {"stored drawing", TQDXEditorMode::emDrawing, false, true, 2, kMax},
        {"stored flowchart", TQDXEditorMode::emFlowChart, false, true, kMax, 3},
        {"stored interactive design", TQDXEditorMode::emInteractive, false, true, kMax, kMax},
        {"stored continuous labels", TQDXEditorMode::emLabelling, true, true, 1, kMax},
        {"drawing set up through the setters", TQDXEditorMode::emDrawing, true, false, kMax, 7},
    };
    for (const TCase& c : cases) {
        TTestLabel label;
        if (c.stored) {
            StoreGrid(label, c.mode, c.continuous, c.rows, c.columns);
        } else {
            label.SetEditorMode(c.mode);
            // SetNuHor sets what Rows returns, and SetNuVer what Columns returns.
            label.Measure()->SetNuHor(c.rows);
            label.Measure()->SetNuVer(c.columns);
        }
        ASSERT_EQ(label.Measure()->Rows(), c.rows) << c.name << ": the document keeps its grid";
        ASSERT_EQ(label.Measure()->Columns(), c.columns) << c.name;
        // In the setter case nothing here sets the flag, yet it is expected to be on:
        // SetEditorMode turns it on for a drawing. The stored cases have theirs replaced by the
        // document.
        ASSERT_EQ(label.Measure()->ContinousPaper(), c.continuous) << c.name;
        label.Data()->SetJson(NumberedRecords(5));
        label.Data()->SetDataSel(QStringLiteral("r"));
        label.Data()->SetLinkData(true);
        new TFillItem(&label, TQDXFillType::ftJson, QStringLiteral("n"));
        auto* copy = new TFillItem(&label, TQDXFillType::ftJson, QStringLiteral("n"), true);
        // One copy is enough, as the walk has only the cell (1, 1).
        copy->PreviewPos(1, 1);
        TQDXBasePrintInfo& info = *label.PrintInfo();
        // This first cell lies outside the single cell and must not shorten or shift the run.
        info.SetFirstRow(2);
        info.SetFirstCol(3);

        label.CheckPrintData();
        EXPECT_EQ(info.FirstPageLabels(), 1) << c.name;
        EXPECT_EQ(info.LabelsPerPage(), 1) << c.name;
        EXPECT_EQ(info.PagesToPrint(), 5) << c.name;
        const TQDXSheetWalk walk = TQDXSheetWalk::Of(label);
        EXPECT_EQ(walk.Rows(), 1) << c.name;
        EXPECT_EQ(walk.Columns(), 1) << c.name;
        // The order covers a jump forward, one back and one to the last page. With one label a
        // page and one copy a record, page, label and record share the same number.
        for (const int32_t page : {3, 1, 5}) {
            const int fills = copy->fFills;
            label.GoToPage(page, true, false);
            EXPECT_EQ(info.CurrentLabel(), page) << c.name;
            EXPECT_EQ(copy->fFills, fills + 1) << c.name << " page " << page;
            EXPECT_EQ(copy->fShown, QString::number(page)) << c.name << " page " << page;
        }
    }
}

} // namespace
} // namespace qdx::test
