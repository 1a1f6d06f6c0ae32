/*
 * Checks that printing and picture export place the labels of a run in the cells TQDXSheetWalk
 * gives. UseRun sets up the run, WalkedCells turns the walk into expected pixel positions page by
 * page, and the test holds both passes against them, on sheets and on continuous paper. The print
 * pass is read from the label's log of printed lines, the export from the shapes a recording
 * device keeps. Both use the same label, so after printing its data is checked again and the
 * preview copies are made before the export begins.
 */
#include "print_doubles.h"
#include "runtime/model/counter.h"
#include "runtime/model/print_info.h"
#include "runtime/model/sheet_walk.h"
#include "support/visual/gui.h"
#include "support/visual/recording_device.h"
#include "visual/export/export_page.h"
#include "visual/print/print_pages.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

constexpr int kPassDpi = 300;
constexpr int32_t kPassLabels = 50;

// 7 rows of 3 labels, started at row 2 and column 3, 25 labels repeated twice, each label
// numbered by the counter "Serial" its bound line prints; on continuous paper if asked.
void UseRun(TPrintTestLabel& aLabel, bool aContinous) {
    UseFullSheet(aLabel);
    TQDXBasePrintInfo& info = *aLabel.PrintInfo();
    info.SetFirstRow(2);
    info.SetFirstCol(3);
    info.SetLabs(kPassLabels / 2);
    info.SetRepetition(2);
    if (aContinous) aLabel.Measure()->SetContinousPaper(true);
    auto* serial = new TQDXCounter(&aLabel);
    serial->SetName(QStringLiteral("Serial"));
    serial->SetNumTo(kPassLabels);
    // The line starts at the label's own origin, so where it lands on the page is the start of the
    // cell.
    aLabel.AddBaseLine(0, 0, 1000, 0);
    aLabel.CheckPrintData();
}

// Where the label of a position starts on the page, in device pixels.
struct TCellStart {
    double x = 0, y = 0;
    int32_t label = 0;
};

std::vector<std::vector<TCellStart>> WalkedCells(TPrintTestLabel& aLabel) {
    const TQDXMeasure& sheet = *aLabel.Measure();
    const auto size = [&sheet](TQDXMeasureType aType) { return sheet.GetSize(aType, false); };
    // Cells count from 1 and sizes are micrometres, 25400 to the inch. With a margin of 5000, a
    // size of 60000 and a gap of 2000, cell 3 starts at 5000 + 2 × 62000 = 129000, which is 1523.6
    // pixels at 300 dpi.
    const auto start = [](int64_t aMargin, int32_t aCell, int64_t aSize, int64_t aGap) {
        return double(aMargin + (aCell - 1) * (aSize + aGap)) * kPassDpi / 25400.0;
    };
    const TQDXSheetWalk walk = TQDXSheetWalk::Of(aLabel);
    std::vector<std::vector<TCellStart>> pages;
    // A page exists as long as its first label is within the run.
    for (int32_t page = 1; walk.FirstLabel(page) <= walk.Labels(); ++page) {
        auto& cells = pages.emplace_back();
        for (TQDXSheetCursor cell = walk.Page(page, walk.FirstLabel(page)); cell.Next();) {
            const TQDXSheetPosition& at = cell.Position();
            cells.push_back(
                {start(size(TQDXMeasureType::mtMarginLeft), at.column,
                       size(TQDXMeasureType::mtLabelWidth), size(TQDXMeasureType::mtGapHorz)),
                 start(size(TQDXMeasureType::mtMarginTop), at.row,
                       size(TQDXMeasureType::mtLabelHeight), size(TQDXMeasureType::mtGapVert)),
                 at.label});
        }
    }
    return pages;
}

// The print pass and the export of each page put their labels where the walk says, the print
// pass numbering them as the walk does.
TEST(SheetWalkPasses, PrintAndExportPlaceTheWalksPositions) {
    qdx::test::UseGui();
    for (const bool continous : {false, true}) {
        const char* paper = continous ? "continuous paper" : "sheet";
        TPrintTestLabel label;
        UseRun(label, continous);
        ASSERT_EQ(label.PrintInfo()->LabelsToPrint(), kPassLabels);
        const std::vector<std::vector<TCellStart>> pages = WalkedCells(label);
        ASSERT_EQ(int32_t(pages.size()), label.PrintInfo()->PagesToPrint()) << paper;
        // Starting at row 2, column 3 leaves 5 of the 21 cells empty, so the sheets take 16, 21
        // and 13 labels; continuous paper takes a page for each label.
        ASSERT_EQ(pages.size(), continous ? 50u : 3u);

        // Print: one pass over the run, the printed lines split at the page breaks.
        qdx::test::TRecordingDevice printer(2480, 3508, kPassDpi);
        {
            QPainter painter(&printer);
            TQDXDraw draw;
            SetupPrintDraw(draw, painter, {kPassDpi, kPassDpi, 2480, 3508}, label);
            std::vector<size_t> breaks;
            // The callback runs at a page break, so each entry is the number of lines logged up to
            // there. The last page has no break after it and gets its entry from the push that
            // follows: on sheets 16, 37 and 50.
            PrintPages(label, draw, [&] { breaks.push_back(label.Log().Lines().size()); });
            breaks.push_back(label.Log().Lines().size());
            ASSERT_EQ(breaks.size(), pages.size()) << paper;
            const std::vector<TPrintedLine> lines = label.Log().Lines();
            size_t at = 0;
            for (size_t p = 0; p < pages.size(); ++p) {
                ASSERT_EQ(breaks[p] - at, pages[p].size()) << paper << " page " << p + 1;
                for (const TCellStart& cell : pages[p]) {
                    const TPrintedLine& line = lines[at++];
                    EXPECT_EQ(line.dx, std::lround(cell.x)) << paper << " label " << cell.label;
                    EXPECT_EQ(line.dy, std::lround(cell.y)) << paper << " label " << cell.label;
                    EXPECT_EQ(line.value, QString::number(cell.label)) << paper;
                }
            }
        }

        // Export: each page on its own, reached as the export thread reaches it.
        label.CheckPrintData();
        label.MakePreviewCopies();
        const TQDXExportPage page = ExportPage(label, kPassDpi, 1, false);
        for (size_t p = 0; p < pages.size(); ++p) {
            // The label carries its page state from one round to the next, so page, fill and
            // position are set anew before each drawing.
            label.PrintInfo()->SetCurrentPage(int32_t(p) + 1);
            label.PrintInfo()->SetLastPageFill(-1);
            label.GoToPage(int32_t(p) + 1, false, false);
            qdx::test::TRecordingDevice device(2480, 3508, kPassDpi);
            {
                QPainter painter(&device);
                TQDXDraw draw;
                SetupExportDraw(draw, painter, page, label, kPassDpi / 25.4f);
                DrawExportPage(label, draw, page, false);
            }
            // A path of two elements is a move and a line, which picks out the bound line; its
            // first point goes through the transform recorded with it to become a device position.
            std::vector<QPointF> starts;
            for (const auto& painted : device.Painted())
                if (painted.fPath.elementCount() == 2)
                    starts.push_back(painted.fTransform.map(QPointF(painted.fPath.elementAt(0))));
            ASSERT_EQ(starts.size(), pages[p].size()) << paper << " page " << p + 1;
            for (size_t i = 0; i < starts.size(); ++i) {
                EXPECT_NEAR(starts[i].x(), pages[p][i].x, 0.5) << paper << " page " << p + 1;
                EXPECT_NEAR(starts[i].y(), pages[p][i].y, 0.5) << paper << " page " << p + 1;
            }
        }
    }
}

} // namespace
} // namespace qdx::vcl::test
