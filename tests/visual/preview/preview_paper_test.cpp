/*
 * Lays out a sheet of data-bound labels, draws one page in a preview, prints the same label to a
 * PDF and compares the two pictures band by band. BuildBoundSheet gives each test its label and
 * records. The preview's resolution, screen dots times zoom, then sets both the scale at which
 * RasterAt renders the PDF page and the millimetre-to-pixel factor BandRect uses, so one rectangle
 * cuts the same area from both images. The first test also decodes the previewed codes back to
 * their records; the second varies the options of layers and items.
 */
#include "pdf_tools.h"
#include "preview_fixture.h"
#include "print_doubles.h"
#include "runtime/data/data.h"
#include "runtime/model/layer.h"
#include "visual/component/factory.h"
#include "visual/print/printer_setup.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/qrcode.h"
#include "visual/renderers/text.h"
#include "zxing_decode.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

// Two full pages of six labels: records 1 to 6 fall on page one and 7 to 12 on page two.
constexpr int kRecords = 12;

QString RecordName(int aRecord) {
    return QStringLiteral("Rec%1").arg(aRecord, 2, 10, QLatin1Char('0'));
}
// Ten fixed digits and two of the record make the twelve data digits of an EAN-13, so record 7
// gives 400000000007. The thirteenth, the check digit, is left to the barcode.
QString RecordNumber(int aRecord) {
    return QStringLiteral("4000000000%1").arg(aRecord, 2, 10, QLatin1Char('0'));
}
QString RecordUrl(int aRecord) {
    return QStringLiteral("https://example.com/r/%1").arg(aRecord);
}

// Bands of a label, in millimetres from its top: the text, the EAN-13's bars, the QR Code. The
// EAN-13's digits are compared apart from the bars: its outside digit prints one module nearer
// the bars than the screen draws it.
struct TBand {
    const char* what;
    double top, bottom;
};
// The first test picks the QR Code's band as kBands[2], so the order matters here. The bars end at
// 23 because they start 9 mm down and are 14 mm high.
constexpr TBand kBands[] = {{"text", 0, 7}, {"EAN-13 bars", 7, 23}, {"QR Code", 27.5, 45}};
// Reaches down to the QR Code's band, so the digits under the bars are included when the code is
// decoded.
constexpr TBand kEan = {"EAN-13", 7, 27.5};

// Three columns by two rows of 60 x 45 mm labels, each bound to a record: its name as text,
// its number as EAN-13 and its URL as QR Code.
void BuildBoundSheet(TQDXLabelVCL& aLabel, TSheet& aSheet) {
    // The labels fill the paper between 5 mm margins without gaps: 5 + 3 x 60 + 5 = 190 and 5 + 2
    // x 45 + 5 = 100. BandRect steps by the bare label size, so a gap added here would have to be
    // added there too.
    aSheet.paperW = 190;
    aSheet.paperH = 100;
    aSheet.labelW = 60;
    aSheet.labelH = 45;
    aSheet.marginLeft = aSheet.marginTop = 5;
    UseSheet(aLabel, aSheet);
    // The records form one array under "r", and the items below bind to the keys "n", "e" and "u".
    // The comma is left out after the last record, as JSON allows no trailing one.
    QString json = QStringLiteral(R"({"r": [)");
    for (int i = 1; i <= kRecords; ++i)
        json += QStringLiteral(R"({"n": "%1", "e": "%2", "u": "%3"})")
                    .arg(RecordName(i), RecordNumber(i), RecordUrl(i)) +
                (i < kRecords ? QStringLiteral(",") : QString());
    aLabel.Data()->SetJson(json + QStringLiteral("]}"));
    aLabel.Data()->SetDataSel(QStringLiteral("r"));
    aLabel.Data()->SetLinkData(true);

    TQDXText* name = TQDXFactory::AddBaseText(&aLabel, 4000, 1500);
    name->SetFontHeight(4);
    name->SetData(TQDXFillType::ftJson, QStringLiteral("n"), {});
    TQDXBarcode* ean =
        TQDXFactory::AddBaseBarcode(&aLabel, 5000, 9000, "400000000001", TQDXBarType::btEAN13);
    ean->SetCheckSum(true);
    // An EAN-13 is 95 modules wide, so half-millimetre modules take 47.5 mm; starting at 5 mm, the
    // bars end at 52.5 mm, inside the 60 mm label.
    ean->SetBarWidth(0.5f);
    ean->SetBarHeight(14);
    ean->SetData(TQDXFillType::ftJson, QStringLiteral("e"), {});
    TQDXQRCode* qr = TQDXFactory::AddBaseQRCode(&aLabel, 5000, 29000, QStringLiteral("x"));
    qr->SetBarWidth(0.5f);
    qr->SetBarHeight(0.5f);
    qr->SetData(TQDXFillType::ftJson, QStringLiteral("u"), {});
}

// Page aPage of aPdf rasterised in grey at aDpi, a fraction allowed.
QImage RasterAt(const QString& aPdf, int aPage, double aDpi) {
    QProcess tool;
    const QString page = QString::number(aPage);
    // Without an output name pdftoppm writes the image to standard output, where it is read below.
    // The same page as first and last limits the output to one image.
    tool.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(aDpi, 'f', 4),
                QStringLiteral("-f"), page, QStringLiteral("-l"), page, aPdf});
    // A tool that is absent or runs past a minute yields a null image, and so does output that is
    // no PGM; callers assert on isNull().
    if (!tool.waitForFinished(60000)) return {};
    return QImage::fromData(tool.readAllStandardOutput(), "PGM");
}

// The part of a page image (its corner at aPaper's) covering a band of label (aRow, aColumn).
QRect BandRect(const TSheet& aSheet, int32_t aRow, int32_t aColumn, const TBand& aBand,
               double aPixelsPerMM) {
    // Rows and columns count from 1. For row 2, column 3 the label's corner is at x = 5 + 2 x 60 =
    // 125 mm and y = 5 + 45 = 50 mm, so its QR Code band runs from 77.5 to 95 mm down the page.
    const double x = aSheet.marginLeft + (aColumn - 1) * aSheet.labelW;
    const double y = aSheet.marginTop + (aRow - 1) * aSheet.labelH;
    // Rounds outwards to whole pixels, so no edge of the band is cut off when the scale is
    // fractional.
    return QRectF(x * aPixelsPerMM, (y + aBand.top) * aPixelsPerMM, aSheet.labelW * aPixelsPerMM,
                  (aBand.bottom - aBand.top) * aPixelsPerMM)
        .toAlignedRect();
}

std::optional<qdx::test::Decoded> Decode(const QImage& aImage, ZXing::BarcodeFormat aFormat) {
    // One byte a pixel, as the decoder is handed raw bytes. QImage pads its rows, so the row
    // stride is passed apart from the width.
    const QImage grey = aImage.convertToFormat(QImage::Format_Grayscale8);
    return qdx::test::DecodeImage(grey.constBits(), grey.width(), grey.height(),
                                  static_cast<int>(grey.bytesPerLine()), aFormat);
}

TEST(PreviewPaper, PageTwoShowsWhatPrintsAndEveryCodeReadsBackToItsRecord) {
    qdx::test::UseGui();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TSheet sheet;
    TQDXLabelVCL label;
    BuildBoundSheet(label, sheet);
    label.CheckPrintData();
    ASSERT_EQ(label.PrintInfo()->PagesToPrint(), 2);

    TQDXPreview preview;
    preview.SetLabel(&label);
    // About twice the screen's size: codes of half-millimetre modules read back.
    ShowWithClient(preview, {1456, 800});
    label.GoToPage(2, true, true);
    preview.Draw();
    // Cut to the paper, so that its corner is the page's corner, as in the rasterised PDF. The
    // picture is taken before printing starts.
    const QImage shown = preview.BackSurface().copy(preview.PaperRect());
    // Fractional in general, which is why RasterAt takes a double: a rounded resolution would let
    // the two pictures drift apart across the page.
    const double dpi = preview.DpiX() * static_cast<double>(preview.Zoom());
    const double perMM = dpi / 25.4;

    label.SetPdfFileName(dir.filePath(QStringLiteral("sheet.pdf")));
    label.PrintInfo()->SetPrinterIndex(PrinterCount());
    label.Print();
    // The PDF is read back just below, so the job has to have ended first.
    const TPrintEnd end = WaitForPrint(label);
    ASSERT_TRUE(end.ok) << end.error.toStdString();
    const QImage printed = RasterAt(label.PdfFileName(), 2, dpi);
    ASSERT_FALSE(printed.isNull());
    EXPECT_NEAR(printed.width(), shown.width(), 2);
    EXPECT_NEAR(printed.height(), shown.height(), 2);

    for (int32_t row = 1; row <= sheet.rows; ++row)
        for (int32_t column = 1; column <= sheet.columns; ++column) {
            // Page one used up six records, so the label at row 2, column 1 shows record 6 + 3 + 1
            // = 10.
            const int record = 6 + (row - 1) * sheet.columns + column;
            for (const TBand& band : kBands) {
                const QRect area = BandRect(sheet, row, column, band, perMM);
                const QRect inShown = InkBox(shown.copy(area));
                const QRect inPrinted = InkBox(printed.copy(area));
                // Two blank bands would have equal boxes and pass the comparisons below, so ink is
                // required first.
                ASSERT_FALSE(inShown.isEmpty()) << band.what << " of record " << record;
                EXPECT_LE(std::abs(inShown.left() - inPrinted.left()), 2) << band.what << record;
                EXPECT_LE(std::abs(inShown.top() - inPrinted.top()), 2) << band.what << record;
                EXPECT_LE(std::abs(inShown.right() - inPrinted.right()), 2) << band.what << record;
                EXPECT_LE(std::abs(inShown.bottom() - inPrinted.bottom()), 2)
                    << band.what << record;
            }
            const auto ean = Decode(shown.copy(BandRect(sheet, row, column, kEan, perMM)),
                                    ZXing::BarcodeFormat::EAN13);
            ASSERT_TRUE(ean.has_value()) << "EAN-13 of record " << record;
            // The decoded text has thirteen digits; the last is the check digit, which
            // RecordNumber does not give.
            EXPECT_EQ(QString::fromStdString(ean->text).left(12), RecordNumber(record));
            const auto qr = Decode(shown.copy(BandRect(sheet, row, column, kBands[2], perMM)),
                                   ZXing::BarcodeFormat::QRCode);
            ASSERT_TRUE(qr.has_value()) << "QR Code of record " << record;
            EXPECT_EQ(QString::fromStdString(qr->text), RecordUrl(record));
        }
}

// The Print flags of an item and of its layer decide what goes on paper, and the preview shows
// what goes on paper: items hidden in the editor but printed show, with their data, and items
// shown but not printed do not.
TEST(PreviewPaper, ItemsShowInThePreviewExactlyWhenTheyPrint) {
    qdx::test::UseGui();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct TCase {
        const char* what;
        // Of a layer of their own, or else of the items themselves.
        bool layer;
        TQDLayerOpts options;
        bool printed;
    };
    // Lacks lopVisible but keeps lopPrint; the next set is the reverse.
    const TQDLayerOpts hidden{TQDLayerOp::lopPrint, TQDLayerOp::lopExport};
    const TQDLayerOpts unprinted{TQDLayerOp::lopVisible, TQDLayerOp::lopExport};
    const TCase cases[] = {
        {"layer hidden, printed", true, hidden, true},
        {"layer shown, not printed", true, unprinted, false},
        {"items hidden, printed", false, hidden, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TSheet sheet;
        // Each case starts from a new label, so options set for one case do not carry over. The
        // preview is declared after the label it shows and is therefore destroyed before it.
        TQDXLabelVCL label;
        BuildBoundSheet(label, sheet);
        TQDXLayer* layer = label.AddLayer();
        if (c.layer) layer->SetOptions(c.options);
        for (int32_t i = 1; i <= label.GetItemsCount(); ++i) {
            label.GetItem(i)->SetLayer(layer);
            // Every item moves to the new layer in each case, but just one of the two gets the
            // case's options, so the layer's flags and the items' flags are tested apart.
            if (!c.layer) label.GetItem(i)->SetOptions(c.options);
        }
        label.CheckPrintData();

        TQDXPreview preview;
        preview.SetLabel(&label);
        ShowWithClient(preview, {1456, 800});
        label.GoToPage(1, true, true);
        preview.Draw();
        const QImage shown = preview.BackSurface().copy(preview.PaperRect());
        const double dpi = preview.DpiX() * static_cast<double>(preview.Zoom());

        label.SetPdfFileName(dir.filePath(QStringLiteral("layer.pdf")));
        label.PrintInfo()->SetPrinterIndex(PrinterCount());
        label.Print();
        const TPrintEnd end = WaitForPrint(label);
        ASSERT_TRUE(end.ok) << end.error.toStdString();
        const QImage printed = RasterAt(label.PdfFileName(), 1, dpi);
        ASSERT_FALSE(printed.isNull());

        for (int32_t row = 1; row <= sheet.rows; ++row)
            for (int32_t column = 1; column <= sheet.columns; ++column)
                for (const TBand& band : kBands) {
                    SCOPED_TRACE(band.what);
                    const QRect area = BandRect(sheet, row, column, band, dpi / 25.4);
                    const QRect inShown = InkBox(shown.copy(area));
                    const QRect inPrinted = InkBox(printed.copy(area));
                    // Paper and preview are each held to the expected result, not just to each
                    // other, so both being wrong in the same way still fails.
                    ASSERT_EQ(!inPrinted.isEmpty(), c.printed) << row << "," << column;
                    ASSERT_EQ(!inShown.isEmpty(), c.printed) << row << "," << column;
                    // Both bands are blank here, which leaves no edges to compare.
                    if (!c.printed) continue;
                    EXPECT_LE(std::abs(inShown.left() - inPrinted.left()), 2);
                    EXPECT_LE(std::abs(inShown.top() - inPrinted.top()), 2);
                    EXPECT_LE(std::abs(inShown.right() - inPrinted.right()), 2);
                    EXPECT_LE(std::abs(inShown.bottom() - inPrinted.bottom()), 2);
                }
    }
}

} // namespace
} // namespace qdx::vcl::test
