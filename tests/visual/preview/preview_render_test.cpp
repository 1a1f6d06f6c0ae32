/*
 * Sets a label count and a page, draws the preview, and reads the image back to see which cells of
 * the sheet carry the marker. The fixture ties one label to one preview, and ShowPage must run
 * after each change to the label, because Marked and MarkerShown look only at what was drawn last.
 * The last test does without the preview and sends a very tall sheet straight through
 * DrawSheetPage, to compare the offset it computes.
 */
#include "preview_fixture.h"
#include "runtime/model/layer.h"
#include "visual/export/export_page.h"
#include "visual/render/draw.h"

#include <QPicture>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace qdx::vcl::test {
namespace {

using TCell = std::pair<int32_t, int32_t>;

// A 3 x 2 sheet (three columns, two rows) with a marker in every label, shown page by page.
class PreviewRender : public ::testing::Test {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        UseSheet(fLabel, fSheet);
        AddMarker(fLabel);
        fPreview.SetLabel(&fLabel);
        ShowWithClient(fPreview, {800, 1100});
    }

    // Checks the print data with aLabels labels and draws aPage.
    void ShowPage(int32_t aLabels, int32_t aPage) {
        fLabel.PrintInfo()->SetLabs(aLabels);
        // The check takes up the new label count, so it comes before the move to a page of that
        // run.
        fLabel.CheckPrintData();
        fLabel.GoToPage(aPage, true, true);
        fPreview.Draw();
    }

    // Cells are (row, column) pairs counted from 1. As a set they compare whole, so a marker too
    // many fails a test as surely as a missing one.
    std::set<TCell> Marked() const {
        std::set<TCell> cells;
        for (int32_t row = 1; row <= fSheet.rows; ++row)
            for (int32_t column = 1; column <= fSheet.columns; ++column)
                if (MarkerShown(fPreview, fSheet, row, column)) cells.insert({row, column});
        return cells;
    }

    TGuiFirst fGui;
    TSheet fSheet;
    TQDXLabelVCL fLabel;
    TQDXPreview fPreview;
};

TEST_F(PreviewRender, PagesStartAtTheFirstRowAndColumnOnlyOnPageOneAndEndWithTheRun) {
    fLabel.PrintInfo()->SetFirstRow(2);
    fLabel.PrintInfo()->SetFirstCol(3);
    struct Case {
        int32_t labels;
        int32_t page;
        std::set<TCell> shown;
    };
    // Row 2, column 3 is the last cell, so page 1 holds one label. Of 8 labels 7 remain and page 2
    // is full; of 5 labels 4 remain, which fill row 1 and the first cell of row 2.
    const Case cases[] = {
        {8, 1, {{2, 3}}},
        {8, 2, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}},
        {5, 2, {{1, 1}, {1, 2}, {1, 3}, {2, 1}}},
        {1, 1, {{2, 3}}},
    };
    for (const Case& c : cases) {
        ShowPage(c.labels, c.page);
        EXPECT_EQ(Marked(), c.shown) << c.labels << " labels, page " << c.page;
    }
}

TEST_F(PreviewRender, OnlyItemsPrintedOnThemselvesAndTheirLayerShow) {
    TQDXBaseItem& marker = *fLabel.GetItem(1);
    TQDXLayer* layer = fLabel.AddLayer();
    marker.SetLayer(layer);
    const auto without = [](TQDLayerOpts aOptions, TQDLayerOp aOption) {
        aOptions.Exclude(aOption);
        return aOptions;
    };
    ShowPage(6, 1);
    // Without this proof that the marker shows at first, the empty sets below would prove nothing.
    ASSERT_TRUE(MarkerShown(fPreview, fSheet, 1, 1));

    const TQDLayerOpts layerOptions = layer->Options();
    layer->SetOptions(without(layerOptions, TQDLayerOp::lopPrint));
    ShowPage(6, 1);
    EXPECT_TRUE(Marked().empty()) << "layer not printed";
    // The layer prints again, so the next empty page can only come from the item's own option.
    layer->SetOptions(layerOptions);

    marker.SetOptions(without(marker.Options(), TQDLayerOp::lopPrint));
    ShowPage(6, 1);
    EXPECT_TRUE(Marked().empty()) << "item not printed";
}

TEST_F(PreviewRender, ColumnsStepByTheLabelWidthAndTheGapBetweenThem) {
    // The two gaps differ, so a mix-up of rows and columns would show in the steps.
    fSheet.gapColumns = 5;
    fSheet.gapRows = 1;
    UseSheet(fLabel, fSheet);
    fLabel.ChangeValue(TQDChange::chMeasure);
    ShowPage(6, 1);
    // The marker's left edge in each column of row 2, found in the image.
    const QImage& image = fPreview.BackSurface();
    std::vector<int> edges;
    for (int32_t column = 1; column <= fSheet.columns; ++column) {
        const QPointF inside = ClientPoint(fPreview, fSheet, 2, column, {10, 10});
        int x = static_cast<int>(inside.x());
        // Walks left from inside the marker until the next pixel is not dark, which leaves x on
        // the marker's edge.
        while (Dark(image, QPointF(x - 1, inside.y())))
            --x;
        edges.push_back(x);
    }
    // Millimetres become pixels by dpi / 25.4 and the zoom. At 96 dpi and zoom 1 the 5 mm gap
    // alone is 18.9 pixels, far above the tolerance of 1.
    const double step =
        (fSheet.labelW + 5) * fPreview.DpiX() / 25.4 * static_cast<double>(fPreview.Zoom());
    EXPECT_NEAR(edges[1] - edges[0], step, 1.0);
    EXPECT_NEAR(edges[2] - edges[1], step, 1.0);
    const double rowStep =
        (fSheet.labelH + 1) * fPreview.DpiY() / 25.4 * static_cast<double>(fPreview.Zoom());
    EXPECT_TRUE(Dark(image, ClientPoint(fPreview, fSheet, 1, 1, {10, 10}) + QPointF(0, rowStep)));
}

// Row 301 of 100 mm labels lies 30 m down the paper: its offset at 96 dpi is past what a
// 32-bit product of micrometres and dots holds.
TEST(PreviewSheetWalk, TheOffsetOfRow301IsExact) {
    qdx::test::UseGui();
    TQDXLabelVCL label;
    TSheet sheet;
    sheet.paperW = 120;
    sheet.paperH = 30120;
    sheet.labelW = sheet.labelH = 100;
    sheet.rows = 301;
    sheet.columns = 1;
    sheet.marginLeft = sheet.marginTop = 0;
    UseSheet(label, sheet);
    label.PrintInfo()->SetLabs(301);
    label.CheckPrintData();
    label.GoToPage(1, true, true);
    // A picture records the drawing commands, so no 30 m image has to be held in memory.
    QPicture picture;
    QPainter painter(&picture);
    TQDXDraw draw;
    draw.kC = &painter;
    draw.SetDpix(96);
    draw.SetDpiy(96);
    draw.SetState(TQDXDrawState::dsPreview);
    DrawSheetPage(label, draw, TQDLayerOpts{TQDLayerOp::lopPrint});
    painter.end();
    EXPECT_EQ(draw.aRow, 301);
    // Row 301 starts after 300 labels: 30,000,000 micrometres times 96 is 2,880,000,000, above the
    // 32-bit limit of 2,147,483,647. The factor 100000.0 makes the expected value a double
    // product, which does not overflow.
    EXPECT_EQ(draw.DSY(), static_cast<float>(300 * 100000.0 * 96 / 25400));
}

} // namespace
} // namespace qdx::vcl::test
