#include "print_doubles.h"
#include "support/visual/gui.h"
#include "visual/print/printer_setup.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

std::unique_ptr<QPrinter> PdfPrinter(const QTemporaryDir& aDir) {
    return MakePrinter(PrinterCount(), aDir.filePath(QStringLiteral("out.pdf")));
}

TEST(PrinterSetupTest, PaperWiderThanHighPrintsLandscapeOnAPortraitPageSize) {
    qdx::test::UseGui();
    struct TCase {
        float width, height;
        QPageLayout::Orientation orientation;
    };
    const TCase cases[] = {
        {297, 210, QPageLayout::Landscape},
        {210, 297, QPageLayout::Portrait},
        {100.04f, 50.06f, QPageLayout::Landscape},
    };
    for (const TCase& c : cases) {
        TQDXLabelVCL label;
        label.Measure()->SetPaperSizeMM(c.width, c.height);
        QTemporaryDir dir;
        const auto printer = PdfPrinter(dir);
        ASSERT_NE(printer, nullptr);
        SetupPrinter(*printer, *label.Measure(), 0);
        const QPageLayout layout = printer->pageLayout();
        EXPECT_EQ(layout.orientation(), c.orientation) << c.width << "x" << c.height;
        // Whole tenths of a millimetre, the shorter side first.
        const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
        const QSizeF expected(std::round(std::min(c.width, c.height) * 10) / 10,
                              std::round(std::max(c.width, c.height) * 10) / 10);
        EXPECT_NEAR(size.width(), expected.width(), 0.05) << c.width << "x" << c.height;
        EXPECT_NEAR(size.height(), expected.height(), 0.05) << c.width << "x" << c.height;
    }
}

TEST(PrinterSetupTest, CopiesAboveZeroReplaceTheDriversCount) {
    qdx::test::UseGui();
    TQDXLabelVCL label;
    for (const auto& [copies, expected] : {std::pair{0, 2}, std::pair{3, 3}, std::pair{-1, 2}}) {
        QTemporaryDir dir;
        const auto printer = PdfPrinter(dir);
        printer->setCopyCount(2);
        SetupPrinter(*printer, *label.Measure(), copies);
        EXPECT_EQ(printer->copyCount(), expected) << copies << " copies";
    }
}

TEST(PrinterSetupTest, OnlyInstalledQueuesAndANamedPdfFileAreSelectable) {
    qdx::test::UseGui();
    const int32_t installed = PrinterCount();
    EXPECT_EQ(MakePrinter(-1, QStringLiteral("a.pdf")), nullptr);
    EXPECT_EQ(MakePrinter(installed + 1, QStringLiteral("a.pdf")), nullptr);
    EXPECT_EQ(MakePrinter(installed, QString()), nullptr);
    const auto pdf = MakePrinter(installed, QStringLiteral("a.pdf"));
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(pdf->outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(pdf->outputFileName(), QStringLiteral("a.pdf"));
}

} // namespace
} // namespace qdx::vcl::test
