/*
 * Checks the size of exported pictures and PDF pages, for the whole A4 sheet and for a page
 * cropped to its items, and how scales outside the accepted range are treated. Each test gets a
 * fresh label and temporary directory from the fixture, adds a box where the extent of the items
 * matters, exports, and measures the file read back from disk. Pictures are measured in pixels at
 * 96 dpi, PDF pages in points at 72 to the inch.
 */
#include "export_fixture.h"
#include "runtime/model/base_item.h"
#include "runtime/model/measure.h"
#include "support/visual/gui.h"
#include "visual/print/pdf_tools.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

class ExportSize : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no export is tried without a
    // directory to write to.
    void SetUp() override {
        qdx::test::UseGui();
        ASSERT_TRUE(fDir.isValid());
        fLabel.Measure()->SetPaperSizeMM(210, 297);
    }

    QString File(const char* aName) const { return fDir.filePath(QString::fromLatin1(aName)); }

    // A rectangle of 50 x 20 mm whose outline adds nothing to the extent.
    void AddBox() {
        // Lengths are in thousandths of a millimetre, so 50000 is the 50 mm width.
        TQDXBaseItem* box = fLabel.AddBaseRectangle(10000, 15000, 50000, 20000);
        box->SetPenWidth(0);
        box->UpdateBounds();
    }

    // Members are destroyed in reverse order, so the directory outlives the label.
    QTemporaryDir fDir;
    TQDXLabelVCL fLabel;
};

TEST_F(ExportSize, AnA4PictureHasItsSizeAt96Dpi) {
    const QString file = File("sheet.png");
    const TExportEnd end = RunExport(fLabel, {.type = TQDXExport::exPNG, .file = file});
    ASSERT_TRUE(end.ok) << end.error.toStdString();
    // 210 mm is 210 / 25.4 * 96 = 793.7 pixels and 297 mm is 1122.5, each rounded to the nearest.
    EXPECT_EQ(QImage(file).size(), QSize(794, 1123));
}

TEST_F(ExportSize, FitModeCropsToTheItemsWidenedByAMillimetreAtTheScaleAsked) {
    AddBox();
    // The box gains 1 mm on each side. Its 52 mm are 196.54 pixels, so scale 2.5 gives 491.3,
    // stored as 491. Scale 0.1 expects the picture of 0.2 (39.3 x 16.6 pixels), the floor for
    // smaller scales.
    struct Case {
        float scale;
        QSize pixels;
    };
    // 52 x 22 mm at 96 dpi times the scale, rounded.
    for (const Case& c : {Case{1.0f, {197, 83}}, Case{0.1f, {39, 17}}, Case{0.2f, {39, 17}},
                          Case{2.5f, {491, 208}}, Case{5.0f, {983, 416}}}) {
        const QString file = File("fit.png");
        const TExportEnd end = RunExport(
            fLabel,
            {.type = TQDXExport::exPNG, .file = file, .page = 0, .scale = c.scale, .fit = true});
        ASSERT_TRUE(end.ok) << end.error.toStdString();
        EXPECT_EQ(QImage(file).size(), c.pixels) << "scale " << c.scale;
    }
}

// With page 1 the fit flag has no effect: the box is there, yet the picture is the whole sheet.
TEST_F(ExportSize, FitNeedsPageZero) {
    AddBox();
    const QString file = File("page.png");
    const TExportEnd end =
        RunExport(fLabel, {.type = TQDXExport::exPNG, .file = file, .page = 1, .fit = true});
    ASSERT_TRUE(end.ok) << end.error.toStdString();
    EXPECT_EQ(QImage(file).size(), QSize(794, 1123));
}

TEST_F(ExportSize, AnEmptyDesignStillGivesTenByTenPixels) {
    const QString file = File("empty.png");
    const TExportEnd end =
        RunExport(fLabel, {.type = TQDXExport::exPNG, .file = file, .page = 0, .fit = true});
    ASSERT_TRUE(end.ok) << end.error.toStdString();
    const QImage picture(file);
    EXPECT_GE(picture.width(), 10);
    EXPECT_GE(picture.height(), 10);
}

// A scale above the cap is not drawn at the cap in silence: the export fails naming it and
// leaves no file.
TEST_F(ExportSize, AScaleAboveTheCapFailsNamingIt) {
    AddBox();
    for (const TQDXExport type : {TQDXExport::exPNG, TQDXExport::exPDF}) {
        const QString file = File(type == TQDXExport::exPNG ? "big.png" : "big.pdf");
        const TExportEnd end =
            RunExport(fLabel, {.type = type, .file = file, .page = 0, .scale = 6.25f, .fit = true});
        // The export must report its end even when it refuses, so finished and ok are checked
        // apart.
        EXPECT_TRUE(end.finished);
        EXPECT_FALSE(end.ok);
        EXPECT_TRUE(end.error.contains(QStringLiteral("6.25"))) << end.error.toStdString();
        EXPECT_TRUE(end.error.contains(QStringLiteral("largest scale is 5")))
            << end.error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(file));
    }
}

TEST_F(ExportSize, APdfPageIsThePaperTimesTheScaleInPoints) {
    struct Case {
        float scale;
        double width, height;
    };
    // The floor of 0.2 holds for PDF too: 595.276 * 0.2 = 119.055 points for scale 0.1.
    for (const Case& c : {Case{1.0f, 595.276, 841.89}, Case{5.0f, 2976.38, 4209.45},
                          Case{0.1f, 119.055, 168.378}}) {
        const QString file = File("sheet.pdf");
        const TExportEnd end =
            RunExport(fLabel, {.type = TQDXExport::exPDF, .file = file, .scale = c.scale});
        ASSERT_TRUE(end.ok) << end.error.toStdString();
        const TPdfInfo info = PdfInfo(file);
        EXPECT_EQ(info.pages, 1);
        EXPECT_NEAR(info.width, c.width, 0.01) << "scale " << c.scale;
        EXPECT_NEAR(info.height, c.height, 0.01) << "scale " << c.scale;
    }
}

TEST_F(ExportSize, AFitModePdfPageIsTheExtentInPoints) {
    AddBox();
    const QString file = File("fit.pdf");
    const TExportEnd end =
        RunExport(fLabel, {.type = TQDXExport::exPDF, .file = file, .page = 0, .fit = true});
    ASSERT_TRUE(end.ok) << end.error.toStdString();
    const TPdfInfo info = PdfInfo(file);
    // 52 mm is 52 / 25.4 * 72 = 147.40 points, and 22 mm is 62.36.
    EXPECT_NEAR(info.width, Points(52), 0.01);
    EXPECT_NEAR(info.height, Points(22), 0.01);
}

} // namespace
} // namespace qdx::vcl::test
