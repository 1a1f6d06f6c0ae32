// Flowcharts, drawings and continuous paper hold one label the size of the paper, whatever grid
// a stored document gives them: the print-data check, the preview, the print to Qt's PDF printer
// and the export each take one label a page, numbered by a counter that a QR Code shows.

#include "pdf_tools.h"
#include "preview_fixture.h"
#include "print_doubles.h"
#include "runtime/data/data.h"
#include "runtime/model/counter.h"
#include "visual/export/export_fixture.h"
#include "visual/print/printer_setup.h"
#include "visual/renderers/qrcode.h"
#include "zxing_decode.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace qdx::vcl::test {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kLabels = 3;

// A 40 x 40 mm paper in aMode read back from its own JSON with the grid and the
// continuous-paper flag replaced, as a stored document may hold them; a QR Code shows the
// counter "Serial", which numbers kLabels labels.
void UseStoredGrid(TQDXLabelVCL& aLabel, TQDXEditorMode aMode, bool aContinuous, int32_t aRows,
                   int32_t aColumns) {
    aLabel.SetEditorMode(aMode);
    aLabel.Measure()->SetContinousPaper(true);
    aLabel.Measure()->SetPaperSizeMM(40, 40);
    TJsonObject json = aLabel.GetJson();
    TJsonObject& sheet = json["Measures"];
    sheet["Rows"] = aRows;
    sheet["Columns"] = aColumns;
    sheet["ContinousPaper"] = aContinuous;
    aLabel.LoadFromJson(json);
    aLabel.Data()->SetLinkData(true);
    auto* serial = new TQDXCounter(&aLabel);
    serial->SetName(QStringLiteral("Serial"));
    serial->SetNumTo(kLabels);
    TQDXQRCode* qr = TQDXFactory::AddBaseQRCode(&aLabel, 10000, 10000, QStringLiteral("0"));
    qr->SetBarWidth(0.75f);
    qr->SetBarHeight(0.75f);
    qr->SetData(TQDXFillType::ftCounter, QStringLiteral("Serial"), {});
}

QString QrText(const QImage& aImage) {
    const QImage grey = aImage.convertToFormat(QImage::Format_Grayscale8);
    const auto decoded =
        qdx::test::DecodeImage(grey.constBits(), grey.width(), grey.height(),
                               static_cast<int>(grey.bytesPerLine()), ZXing::BarcodeFormat::QRCode);
    return decoded ? QString::fromStdString(decoded->text) : QStringLiteral("(nothing read)");
}

TEST(SingleLabelSheet, EveryRouteTakesOneLabelAPageWhateverTheStoredGrid) {
    qdx::test::UseGui();
    struct TCase {
        const char* name;
        TQDXEditorMode mode;
        bool continuous;
        int32_t rows, columns;
    };
    const TCase cases[] = {
        {"drawing", TQDXEditorMode::emDrawing, false, 2, kMax},
        {"flowchart", TQDXEditorMode::emFlowChart, false, kMax, kMax},
        {"continuous labels", TQDXEditorMode::emLabelling, true, 1, kMax},
    };
    for (const TCase& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        TQDXLabelVCL label;
        UseStoredGrid(label, c.mode, c.continuous, c.rows, c.columns);
        ASSERT_EQ(label.Measure()->Columns(), c.columns) << c.name;

        label.CheckPrintData();
        EXPECT_EQ(label.PrintInfo()->PagesToPrint(), kLabels) << c.name;
        ASSERT_EQ(label.GetPreviewCount(), 1) << c.name;
        EXPECT_EQ(label.GetPreviewItem(1)->Row(), 1) << c.name;
        EXPECT_EQ(label.GetPreviewItem(1)->Col(), 1) << c.name;

        TQDXPreview preview;
        preview.SetLabel(&label);
        ShowWithClient(preview, {600, 600});
        label.GoToPage(2, true, true);
        preview.Draw();
        const QImage shown = preview.BackSurface().copy(preview.PaperRect());
        EXPECT_EQ(QrText(shown), QStringLiteral("2")) << c.name << ": preview of page 2";

        const QString png = dir.filePath(QStringLiteral("page.png"));
        const TExportEnd exported = RunExport(label, {TQDXExport::exPNG, png, 2, 3});
        ASSERT_TRUE(exported.ok) << c.name << ": " << exported.error.toStdString();
        EXPECT_EQ(QrText(QImage(png)), QStringLiteral("2")) << c.name << ": export of page 2";

        label.SetPdfFileName(dir.filePath(QStringLiteral("run.pdf")));
        label.PrintInfo()->SetPrinterIndex(PrinterCount());
        label.Print();
        const TPrintEnd printed = WaitForPrint(label);
        ASSERT_TRUE(printed.ok) << c.name << ": " << printed.error.toStdString();
        ASSERT_EQ(PdfInfo(label.PdfFileName()).pages, kLabels) << c.name;
        for (int page = 1; page <= kLabels; ++page)
            EXPECT_EQ(QrText(RasterPage(label.PdfFileName(), page, 300)), QString::number(page))
                << c.name << ": printed page " << page;
    }
}

} // namespace
} // namespace qdx::vcl::test
