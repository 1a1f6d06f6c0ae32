// Where a label lands on paper through both print routes, against the export of the same page:
// positions are measured from the paper's corner and the page is the paper's exact size.

#include "pdf_tools.h"
#include "print_doubles.h"
#include "runtime/model/print_info.h"
#include "support/visual/cups_queue.h"
#include "support/visual/gui.h"
#include "visual/export/export_fixture.h"
#include "visual/print/printer_setup.h"

#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

constexpr int kRasterDpi = 300;

enum class TPrintRoute { qtPdf, cupsQueue };

// A 100 x 60 mm label filling its paper, with a frame 1 mm inside its edge.
class PrintPositionTest : public ::testing::TestWithParam<TPrintRoute> {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        ASSERT_TRUE(fDir.isValid());
        UsePaperLabel(fLabel, 100, 60);
        fLabel.AddBaseRectangle(1000, 1000, 98000, 58000)->SetPenWidth(0.3f);
        // The queue names its file after the job.
        fLabel.Measure()->SetLabelName(QStringLiteral("qdx-print-position"));
    }

    // The printed file, or empty after a failure the test has reported.
    QString Print() {
        const QString pdf = fDir.filePath(QStringLiteral("printed.pdf"));
        TSharedCups* cups = nullptr;
        QSet<QString> before;
        if (GetParam() == TPrintRoute::cupsQueue) {
            cups = &SharedCups();
            if (!cups->problem.isEmpty()) {
                ADD_FAILURE() << "no CUPS queue: " << cups->problem.toStdString();
                return {};
            }
            const QStringList names = QPrinterInfo::availablePrinterNames();
            fLabel.PrintInfo()->SetPrinterIndex(static_cast<int32_t>(names.indexOf(kCupsQueue)));
            before = PdfFilesBefore(CupsPdfOutput(), fLabel.Measure()->LabelName());
        } else {
            fLabel.SetPdfFileName(pdf);
            fLabel.PrintInfo()->SetPrinterIndex(PrinterCount());
        }
        fLabel.Print();
        const TPrintEnd end = WaitForPrint(fLabel);
        EXPECT_TRUE(end.finished && end.ok) << end.error.toStdString();
        if (cups) {
            ++cups->jobs;
            if (!cups->daemon.WaitForCompletedJobs(cups->jobs)) {
                ADD_FAILURE() << cups->daemon.fLog.toStdString();
                return {};
            }
            const QString taken = TakeCupsPdf(before, fLabel.Measure()->LabelName(), pdf);
            EXPECT_TRUE(taken.isEmpty()) << taken.toStdString();
        }
        return pdf;
    }

    QString Export() {
        const QString pdf = fDir.filePath(QStringLiteral("exported.pdf"));
        const TExportEnd end = RunExport(fLabel, {.type = TQDXExport::exPDF, .file = pdf});
        EXPECT_TRUE(end.ok) << end.error.toStdString();
        return pdf;
    }

    QTemporaryDir fDir;
    TQDXLabelVCL fLabel;
};

TEST_P(PrintPositionTest, TheFramePrintsWhereTheExportDrawsItOnAPageOfThePapersSize) {
    const QImage exportedPage = RasterPage(Export(), 1, kRasterDpi);
    const QRect exported = InkBox(exportedPage);
    const QString printed = Print();
    ASSERT_FALSE(printed.isEmpty());
    const TPdfInfo info = PdfInfo(printed);
    EXPECT_NEAR(info.width, Points(100), 0.01);
    EXPECT_NEAR(info.height, Points(60), 0.01);
    const QImage page = RasterPage(printed, 1, kRasterDpi);
    const QRect ink = InkBox(page);
    // The frame's outer edge lies 0.85 mm inside the paper; all four sides print.
    const double edge = 0.85 * kRasterDpi / 25.4;
    EXPECT_NEAR(exported.left(), edge, 2);
    EXPECT_NEAR(exported.right(), exportedPage.width() - 1 - edge, 2);
    EXPECT_NEAR(exported.bottom(), exportedPage.height() - 1 - edge, 2);
    // 0.2 mm at 300 dpi.
    const int tolerance = 2;
    EXPECT_NEAR(ink.left(), exported.left(), tolerance);
    EXPECT_NEAR(ink.top(), exported.top(), tolerance);
    EXPECT_NEAR(ink.right(), exported.right(), tolerance);
    EXPECT_NEAR(ink.bottom(), exported.bottom(), tolerance);
}

INSTANTIATE_TEST_SUITE_P(Routes, PrintPositionTest,
                         ::testing::Values(TPrintRoute::qtPdf, TPrintRoute::cupsQueue),
                         [](const auto& aInfo) {
                             return aInfo.param == TPrintRoute::qtPdf ? std::string("QtPdfPrinter")
                                                                      : std::string("CupsQueue");
                         });

} // namespace
} // namespace qdx::vcl::test
