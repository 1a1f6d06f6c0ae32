/*
 * Checks which settings SetupPrinter leaves on a printer and which indexes MakePrinter accepts.
 * The setup tests make a PDF printer in a temporary directory, preset something that SetupPrinter
 * has to override or keep, call it with the label's measure and a copy count, and read the result
 * back.
 */
#include "print_doubles.h"
#include "support/visual/gui.h"
#include "visual/print/printer_setup.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

// The index one past the installed queues selects the PDF printer, so no queue has to exist.
std::unique_ptr<QPrinter> PdfPrinter(const QTemporaryDir& aDir) {
    return MakePrinter(PrinterCount(), aDir.filePath(QStringLiteral("out.pdf")));
}

TEST(PrinterSetupTest, ThePageIsThePaperAsLaidOutInTenthsOfAMillimetreWithoutMargins) {
    qdx::test::UseGui();
    const QSizeF cases[] = {{297, 210}, {210, 297}, {100.04f, 50.06f}};
    for (const QSizeF paper : cases) {
        TQDXLabelVCL label;
        label.Measure()->SetPaperSizeMM(static_cast<float>(paper.width()),
                                        static_cast<float>(paper.height()));
        QTemporaryDir dir;
        const auto printer = PdfPrinter(dir);
        ASSERT_NE(printer, nullptr);
        // What a queue's defaults may have set: none of it shifts or turns the drawing.
        printer->setPageOrientation(QPageLayout::Landscape);
        printer->setPageMargins(QMarginsF(6, 6, 6, 6), QPageLayout::Millimeter);
        SetupPrinter(*printer, *label.Measure(), 0);
        const QPageLayout layout = printer->pageLayout();
        const std::string name =
            std::to_string(paper.width()) + "x" + std::to_string(paper.height());
        // A 297 x 210 sheet stays portrait as well: its width and height are already in drawing
        // order, and landscape would swap them.
        EXPECT_EQ(layout.orientation(), QPageLayout::Portrait) << name;
        EXPECT_TRUE(printer->fullPage()) << name;
        EXPECT_EQ(layout.margins(QPageLayout::Millimeter), QMarginsF()) << name;
        const QSizeF size = layout.fullRect(QPageLayout::Millimeter).size();
        // 100.04 is expected as 100.0 and 50.06 as 50.1. The tolerance of 0.005 is below the 0.04
        // that the rounding moves, so an unrounded size fails.
        EXPECT_NEAR(size.width(), std::round(paper.width() * 10) / 10, 0.005) << name;
        EXPECT_NEAR(size.height(), std::round(paper.height() * 10) / 10, 0.005) << name;
    }
}

TEST(PrinterSetupTest, CopiesAboveZeroReplaceTheDriversCount) {
    qdx::test::UseGui();
    TQDXLabelVCL label;
    // Zero and below keep the 2 set on the printer beforehand; 3 replaces it.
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
    // -1 and installed + 1 lie just outside the range; installed itself, the PDF printer, is
    // refused with an empty file name.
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
