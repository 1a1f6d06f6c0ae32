/*
 * Drives the page loop directly on the test's thread, with a recording paint device in place of a
 * printer. Walk sets up the render context, runs PrintPages and returns the logged lines with the
 * points where pages broke; the label's print info supplies the start and the limits of the run
 * and is left showing where it stopped. The tests cover cell positions and their rounding, the end
 * of the number range, the print options of layers and items, and the scale factors of the
 * context.
 */
#include "print_doubles.h"
#include "runtime/model/layer.h"
#include "runtime/model/print_info.h"
#include "support/visual/gui.h"
#include "support/visual/recording_device.h"
#include "visual/print/print_pages.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <limits>

namespace qdx::vcl::test {
namespace {

// The two resolutions differ so that a mix-up of the axes changes the expected numbers.
constexpr int kWalkDpiX = 300;
constexpr int kWalkDpiY = 600;

// Sets the totals and starts at page 1, label 1. The first cell is not touched, so a test may
// choose it beforehand.
void StartRun(TQDXLabelVCL& aLabel, int32_t aPages, int32_t aLabels) {
    TQDXBasePrintInfo& info = *aLabel.PrintInfo();
    info.SetPagesToPrint(aPages);
    info.SetLabelsToPrint(aLabels);
    info.SetCurrentPage(1);
    info.SetCurrentLabel(1);
}

struct TWalk {
    std::vector<TPrintedLine> lines;
    // For each page break, the number of lines logged before it: {3} means that the second page
    // starts with the fourth line.
    std::vector<size_t> pageBreaks;
};

// The log is not cleared here, so each walk needs a fresh label for its counts to hold.
TWalk Walk(TPrintTestLabel& aLabel, qdx::test::TRecordingDevice& aDevice) {
    TWalk walk;
    QPainter painter(&aDevice);
    TQDXDraw draw;
    SetupPrintDraw(draw, painter, {kWalkDpiX, kWalkDpiY, aDevice.width(), aDevice.height()},
                   aLabel);
    PrintPages(aLabel, draw, [&] { walk.pageBreaks.push_back(aLabel.Log().Lines().size()); });
    walk.lines = aLabel.Log().Lines();
    return walk;
}

TEST(PrintPagesTest, FirstPageStartsAtTheFirstCellAndLaterPagesAtTheTopLeft) {
    qdx::test::UseGui();
    TPrintTestLabel label;
    UseSheet(label, 3, 2);
    const TQDXMeasure& sheet = *label.Measure();
    // Sizes are in thousandths of a millimetre, and the pixels expected below are derived from
    // them. The second column starts at 10100 + 60300 + 2500 = 72900, the second row at 12300 +
    // 40700 + 3300 = 56300.
    ASSERT_EQ(sheet.GetSize(TQDXMeasureType::mtMarginLeft, false), 10100);
    ASSERT_EQ(sheet.GetSize(TQDXMeasureType::mtMarginTop, false), 12300);
    ASSERT_EQ(sheet.GetSize(TQDXMeasureType::mtLabelWidth, false), 60300);
    ASSERT_EQ(sheet.GetSize(TQDXMeasureType::mtLabelHeight, false), 40700);
    ASSERT_EQ(sheet.GetSize(TQDXMeasureType::mtGapHorz, false), 2500);
    ASSERT_EQ(sheet.GetSize(TQDXMeasureType::mtGapVert, false), 3300);
    label.AddBaseLine(0, 0, 1000, 0);
    label.PrintInfo()->SetFirstRow(2);
    label.PrintInfo()->SetFirstCol(2);
    StartRun(label, 2, 4);

    qdx::test::TRecordingDevice device(2480, 7016, kWalkDpiX, kWalkDpiY);
    const TWalk walk = Walk(label, device);

    // Columns at 300 dpi: 10100 -> 119.3, 72900 -> 861.0; rows at 600 dpi: 12300 -> 290.6,
    // 56300 -> 1329.9, 100300 -> 2369.3.
    const std::vector<std::pair<int32_t, int32_t>> expected{
        {861, 1330}, {119, 2369}, {861, 2369}, {119, 291}};
    // Starting at row 2, column 2 leaves three cells on the first page: that one and the two of
    // row 3. The fourth label goes to row 1, column 1 of the next page, not back to the chosen
    // first cell.
    ASSERT_EQ(walk.lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(walk.lines[i].dx, expected[i].first) << "label " << i + 1;
        EXPECT_EQ(walk.lines[i].dy, expected[i].second) << "label " << i + 1;
    }
    // One break for two pages: the callback runs between pages, not before the first or after the
    // last.
    EXPECT_EQ(walk.pageBreaks, std::vector<size_t>{3});
    // After a complete run both numbers stand one past the last page and label printed.
    EXPECT_EQ(label.PrintInfo()->CurrentPage(), 3);
    EXPECT_EQ(label.PrintInfo()->CurrentLabel(), 5);
    // The line itself lands at its cell's offset on the device.
    std::vector<QPointF> starts;
    for (const auto& painted : device.Painted())
        if (painted.fPath.elementCount() == 2) starts.push_back(painted.fPath.elementAt(0));
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts[0], QPointF(861, 1330));
}

TEST(PrintPagesTest, CellOffsetRoundsHalvesToEven) {
    // 25400 base units at 1 dpi give 1 pixel; 12700 give a half.
    EXPECT_EQ(CellOffset(12700, 1, 0, 0, 1), 0);
    // 38100 / 25400 is 1.5 and goes up to 2, while the 0.5 above goes down to 0, so both halves
    // land on the even neighbour.
    EXPECT_EQ(CellOffset(38100, 1, 0, 0, 1), 2);
    // Cells count from 1: the third lies two steps of 10000 + 2700 from the margin, 25400 units or
    // exactly 1 pixel.
    EXPECT_EQ(CellOffset(0, 3, 10000, 2700, 1), 1);
}

// Labels and pages are numbered in 32 bits: a run that reaches the last number ends with it.
TEST(PrintPagesTest, TheLastLabelOrPageNumberEndsTheRun) {
    qdx::test::UseGui();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct TCase {
        const char* name;
        int32_t page, label;
        int32_t endLabel;
    };
    // With two labels to a page, the first case prints kMax - 1 and kMax and the label number
    // stays at kMax, as it cannot go one past. The second prints labels 5 and 6 and stops at 7,
    // because no page number follows kMax.
    const TCase cases[] = {
        {"the last label", 3, kMax - 1, kMax},
        {"the last page", kMax, 5, 7},
    };
    for (const TCase& c : cases) {
        TPrintTestLabel label;
        UseSheet(label, 1, 2);
        label.AddBaseLine(0, 0, 1000, 0);
        TQDXBasePrintInfo& info = *label.PrintInfo();
        // Both totals are at the maximum, so the run is ended by the number range and not by a
        // smaller limit.
        info.SetPagesToPrint(kMax);
        info.SetLabelsToPrint(kMax);
        info.SetCurrentPage(c.page);
        info.SetCurrentLabel(c.label);
        qdx::test::TRecordingDevice device(2480, 7016, kWalkDpiX, kWalkDpiY);
        const TWalk walk = Walk(label, device);
        EXPECT_EQ(walk.lines.size(), 2u) << c.name;
        EXPECT_TRUE(walk.pageBreaks.empty()) << c.name;
        EXPECT_EQ(info.CurrentPage(), c.page) << c.name;
        EXPECT_EQ(info.CurrentLabel(), c.endLabel) << c.name;
    }
}

TEST(PrintPagesTest, OnlyTheLayersAndTheItemsPrintOptionsDecide) {
    qdx::test::UseGui();
    using O = TQDLayerOp;
    struct TCase {
        const char* name;
        TQDLayerOpts layer, item;
        bool printed;
    };
    // Print has to be set on the layer and on the item; lacking visible on either does not keep a
    // line off the paper.
    const TCase cases[] = {
        {"both print", {O::lopVisible, O::lopPrint}, {O::lopVisible, O::lopPrint}, true},
        {"layer lacks print", {O::lopVisible}, {O::lopVisible, O::lopPrint}, false},
        {"item lacks print", {O::lopVisible, O::lopPrint}, {O::lopVisible}, false},
        {"hidden layer prints", {O::lopPrint}, {O::lopVisible, O::lopPrint}, true},
        {"hidden item prints", {O::lopVisible, O::lopPrint}, {O::lopPrint}, true},
    };
    for (const TCase& c : cases) {
        TPrintTestLabel label;
        UseSheet(label, 1, 1);
        TQDXLayer* layer = label.AddLayer();
        layer->SetOptions(c.layer);
        TQDXBaseItem* line = label.AddBaseLine(0, 0, 1000, 0);
        line->SetLayer(layer);
        line->SetOptions(c.item);
        StartRun(label, 1, 1);
        qdx::test::TRecordingDevice device(2480, 7016, kWalkDpiX, kWalkDpiY);
        EXPECT_EQ(Walk(label, device).lines.size(), c.printed ? 1u : 0u) << c.name;
    }
}

TEST(PrintPagesTest, RenderContextTakesThePrintersResolutionAndTheDisplayUnit) {
    qdx::test::UseGui();
    struct TCase {
        TQDXUnits units;
        float fx, fy;
    };
    // Pixels per display unit, from the dots per inch: 300 / 25.4 is about 11.81 for a millimetre,
    // 300 for an inch and about 118.1 for a centimetre.
    const TCase cases[] = {
        {TQDXUnits::unMM, 300 / 25.4f, 600 / 25.4f},
        {TQDXUnits::unINCH, 300, 600},
        {TQDXUnits::unCM, 300 / 2.54f, 600 / 2.54f},
    };
    for (const TCase& c : cases) {
        TQDXLabelVCL label;
        label.SetUnits(c.units);
        qdx::test::TRecordingDevice device(100, 200, kWalkDpiX, kWalkDpiY);
        QPainter painter(&device);
        TQDXDraw draw;
        SetupPrintDraw(draw, painter, {kWalkDpiX, kWalkDpiY, 100, 200}, label);
        EXPECT_FLOAT_EQ(draw.FX(), c.fx);
        EXPECT_FLOAT_EQ(draw.FY(), c.fy);
        EXPECT_EQ(draw.State(), TQDXDrawState::dsPrint);
        EXPECT_EQ(draw.aG, &painter);
        // The factors from here on are the same in each case: they depend on the resolution and
        // not on the display unit.
        EXPECT_DOUBLE_EQ(draw.BDpix(), 300 / 25400.0);
        EXPECT_DOUBLE_EQ(draw.BDpiy(), 600 / 25400.0);
        EXPECT_FLOAT_EQ(draw.MMyToPto(), 600 / 25.4f);
        EXPECT_EQ(draw.PageX(), 100);
        EXPECT_EQ(draw.PageY(), 200);
        EXPECT_NEAR(draw.w1, 600 / 25.4, 0.01);
        EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
    }
}

} // namespace
} // namespace qdx::vcl::test
