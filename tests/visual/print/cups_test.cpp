// A data-bound job end to end: a private CUPS daemon with a cups-pdf queue when cupsd can start
// here, else Qt's PDF printer; the test says which path ran.

#include "pdf_tools.h"
#include "print_doubles.h"
#include "runtime/data/data.h"
#include "runtime/data/sql_dataset.h"
#include "runtime/model/print_info.h"
#include "support/sqlite_file.h"
#include "support/visual/cups_queue.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/print/printer_setup.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/text.h"
#include "zxing_decode.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

namespace qdx::vcl::test {
namespace {

// Twelve records on a 3 x 2 sheet: two pages of A4, one thick line per label, and the record's
// name as text and as Code 128.
class TCupsJob {
public:
    TCupsJob() {
        EXPECT_TRUE(fSql.Create({"CREATE TABLE parts (n INTEGER, name TEXT)"}));
        for (int i = 1; i <= 12; ++i)
            EXPECT_TRUE(
                fSql.Exec(QStringLiteral("INSERT INTO parts VALUES (%1, 'Part %1')").arg(i)));
        fDataset = std::make_unique<TQDXSqlDataset>(
            fSql.Db(), QStringLiteral("SELECT n, name FROM parts ORDER BY n"),
            QStringLiteral("parts"));
        fDataset->Open();
        UseSheet(label, 3, 2);
        label.AddBaseLine(1000, 1000, 20000, 1000)->SetPenWidth(1.5f);
        // Room to the right and below: a queue's unprintable margin shifts the page's origin.
        TQDXText* name = TQDXFactory::AddBaseText(&label, 3000, 4000);
        name->SetFontHeight(4);
        name->SetData(TQDXFillType::ftField, QStringLiteral("name"), {});
        TQDXBarcode* code =
            TQDXFactory::AddBaseBarcode(&label, 0, 12000, "Part", TQDXBarType::btCODE128B);
        code->SetBarWidth(0.3f);
        code->SetShowNumber(false);
        code->SetData(TQDXFillType::ftField, QStringLiteral("name"), {});
        TQDXDatasetItem* entry = label.Data()->Datasets().Add();
        entry->SetDataset(fDataset.get());
        label.Data()->SetDataSel(QStringLiteral("parts"));
        label.Data()->SetLinkData(true);
    }
    ~TCupsJob() { fDataset.reset(); }

    TPrintTestLabel label;
    const IQDXDataset& Dataset() const { return *fDataset; }

private:
    qdx::test::TSqliteFile fSql{QStringLiteral("records.db")};
    std::unique_ptr<TQDXSqlDataset> fDataset;
};

// The text pdftotext finds in aArea (points) of aPage, lines trimmed.
QStringList PdfTextIn(const QString& aPdf, int aPage, const QRect& aArea) {
    const QString page = QString::number(aPage);
    const QString text =
        RunTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-f"), page, QStringLiteral("-l"), page, QStringLiteral("-x"),
                 QString::number(aArea.x()), QStringLiteral("-y"), QString::number(aArea.y()),
                 QStringLiteral("-W"), QString::number(aArea.width()), QStringLiteral("-H"),
                 QString::number(aArea.height()), aPdf, QStringLiteral("-")});
    QStringList lines;
    for (const QString& line : text.split(u'\n'))
        if (!line.trimmed().isEmpty() && line != u'\f') lines << line.trimmed();
    return lines;
}

// Every label cell of the printed pages carries ink and its record's name in a Code 128 that
// ZXing reads, and pdftotext finds the name as the cell's text in aTextPdf; aName gives the
// name of the n-th label printed.
void ExpectLabelsOnPages(const QString& aPdf, const QString& aTextPdf, int aPages,
                         const TQDXMeasure& aSheet,
                         const std::function<QString(int aLabel)>& aName) {
    QTemporaryDir raster;
    // Enough for the 0.3 mm modules of the Code 128 to reach two pixels.
    const int dpi = 200;
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"),
                                         QString::number(dpi), aPdf, raster.filePath("page")});
    const auto px = [](int64_t aBase, int aDpi) { return static_cast<int>(aBase * aDpi / 25400); };
    const int64_t width = aSheet.GetSize(TQDXMeasureType::mtLabelWidth, false);
    const int64_t height = aSheet.GetSize(TQDXMeasureType::mtLabelHeight, false);
    int label = 0;
    for (int page = 1; page <= aPages; ++page) {
        const QImage image(raster.filePath(QStringLiteral("page-%1.pgm").arg(page)));
        ASSERT_FALSE(image.isNull()) << "page " << page;
        for (int row = 1; row <= aSheet.Rows(); ++row)
            for (int column = 1; column <= aSheet.Columns(); ++column) {
                ++label;
                const int64_t left =
                    aSheet.GetSize(TQDXMeasureType::mtMarginLeft, false) +
                    (column - 1) * (width + aSheet.GetSize(TQDXMeasureType::mtGapHorz, false));
                const int64_t top =
                    aSheet.GetSize(TQDXMeasureType::mtMarginTop, false) +
                    (row - 1) * (height + aSheet.GetSize(TQDXMeasureType::mtGapVert, false));
                const auto cellAt = [&](int aDpi) {
                    return QRect(px(left, aDpi), px(top, aDpi), px(width, aDpi), px(height, aDpi));
                };
                const QString where =
                    QStringLiteral("page %1 row %2 column %3").arg(page).arg(row).arg(column);
                // The whole cell: the printer's unprintable margin shifts the page's origin.
                const QImage cell =
                    image.copy(cellAt(dpi)).convertToFormat(QImage::Format_Grayscale8);
                int darkest = 255;
                for (int y = 0; y < cell.height(); ++y)
                    for (int x = 0; x < cell.width(); ++x)
                        darkest = std::min(darkest, qGray(cell.pixel(x, y)));
                EXPECT_LT(darkest, 128) << where.toStdString();
                EXPECT_EQ(PdfTextIn(aTextPdf, page, cellAt(72)), QStringList{aName(label)})
                    << where.toStdString();
                const auto code = qdx::test::DecodeImage(
                    cell.constBits(), cell.width(), cell.height(),
                    static_cast<int>(cell.bytesPerLine()), ZXing::BarcodeFormat::Code128);
                EXPECT_EQ(code ? QString::fromStdString(code->text) : QString(), aName(label))
                    << where.toStdString();
            }
    }
}

TEST(PrintCupsTest, DataBoundJobPrintsTwoPagesOfThePaperSize) {
    TSharedCups& cups = SharedCups();
    const QString cupsProblem = cups.problem;
    qdx::test::UseGui();
    QTemporaryDir dir;
    TCupsJob job;
    job.label.Measure()->SetLabelName(QStringLiteral("qdx-cups-job"));
    QString pdf;
    QSet<QString> before;
    const QString cupsOut = CupsPdfOutput();
    if (cupsProblem.isEmpty()) {
        std::cout << "Printing through the CUPS queue " << kCupsQueue.toStdString() << "\n";
        const QStringList names = QPrinterInfo::availablePrinterNames();
        ASSERT_TRUE(names.contains(kCupsQueue)) << names.join(u',').toStdString();
        // Printer indexes count the installed queues in this order.
        job.label.PrintInfo()->SetPrinterIndex(static_cast<int32_t>(names.indexOf(kCupsQueue)));
        before = PdfFilesBefore(cupsOut, job.label.Measure()->LabelName());
    } else {
        std::cout << "cupsd cannot serve here (" << cupsProblem.toStdString()
                  << "): printing through Qt's PDF printer\n";
        pdf = dir.filePath(QStringLiteral("job.pdf"));
        job.label.SetPdfFileName(pdf);
        job.label.PrintInfo()->SetPrinterIndex(PrinterCount());
    }
    const int32_t label = job.label.PrintInfo()->CurrentLabel();
    job.label.Print();
    const TPrintEnd end = WaitForPrint(job.label);
    ASSERT_TRUE(end.finished);
    ASSERT_TRUE(end.ok) << end.error.toStdString();
    EXPECT_EQ(job.label.Log().Lines().size(), 12u);
    // The job walked its own connection: the design's records stand at the first, where its
    // check left them.
    EXPECT_EQ(job.label.PrintInfo()->CurrentLabel(), label);
    EXPECT_EQ(job.Dataset().RecNo(), 1);

    if (cupsProblem.isEmpty()) {
        ++cups.jobs;
        ASSERT_TRUE(cups.daemon.WaitForCompletedJobs(cups.jobs)) << cups.daemon.fLog.toStdString();
        pdf = dir.filePath(QStringLiteral("job.pdf"));
        const QString taken = TakeCupsPdf(before, job.label.Measure()->LabelName(), pdf);
        ASSERT_TRUE(taken.isEmpty()) << taken.toStdString();
    }
    const TPdfInfo info = PdfInfo(pdf);
    EXPECT_EQ(info.pages, 2);
    EXPECT_NEAR(info.width, Points(210), 1);
    EXPECT_NEAR(info.height, Points(297), 1);
    // The queue's converter re-encodes the fonts as Type 3 fonts whose glyphs name no
    // characters: the text is read from the document the queue received.
    const QString textPdf = cupsProblem.isEmpty() ? cups.daemon.ReceivedDocument(cups.jobs) : pdf;
    ExpectLabelsOnPages(pdf, textPdf, 2, *job.label.Measure(),
                        [](int aLabel) { return QStringLiteral("Part %1").arg(aLabel); });
}

} // namespace
} // namespace qdx::vcl::test
