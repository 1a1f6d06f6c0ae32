#include "pdf_tools.h"
#include "print_doubles.h"
#include "runtime/data/data.h"
#include "runtime/model/print_info.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/print/printer_setup.h"
#include "visual/renderers/poly_text.h"
#include "zxing_decode.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

constexpr int kPolySheetDpi = 300;

// A QR poly text whose second run is bound to the record: every label of a 2 x 2 sheet prints
// its own record inside its own label, and the design item keeps its symbol.
TEST(PolyTextSheetTest, EachLabelEncodesItsOwnRecordInsideItself) {
    qdx::test::UseGui();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TQDXLabelVCL label;
    UseSheet(label, 2, 2);
    TQDXData& data = *label.Data();
    data.SetJson(QStringLiteral(
        R"({"r": [{"c": "first"}, {"c": "second"}, {"c": "third"}, {"c": "fourth"}]})"));
    data.SetDataSel(QStringLiteral("r"));
    data.SetLinkData(true);

    TQDXPolyText* item = TQDXFactory::AddBasePolyText(&label, 10000, 8000);
    item->SetFilled(false);
    item->SetPenWidth(0);
    item->SetPolyType(TQDXPolyType::poQR);
    item->SetFactor(1);
    item->SetBarWidth(0.6f);
    item->SetData(QString(QChar(0x00AC)));
    item->AddElement(QStringLiteral("Lot "), QString());
    item->AddElement(QStringLiteral("design"), QString())->SetField(QStringLiteral("{c"));
    item->CalcValues(2);
    const QByteArray design = item->Modules();
    const int32_t width = item->BaseBarCodeWidth();

    label.SetPdfFileName(dir.filePath(QStringLiteral("sheet.pdf")));
    label.PrintInfo()->SetPrinterIndex(PrinterCount());
    label.Print();
    const TPrintEnd end = WaitForPrint(label);
    ASSERT_TRUE(end.finished);
    ASSERT_TRUE(end.ok) << end.error.toStdString();
    EXPECT_EQ(item->Modules(), design);
    EXPECT_EQ(item->BaseBarCodeWidth(), width);
    EXPECT_EQ(item->GetItem(2)->GetText(), QStringLiteral("design"));

    const QImage page = RasterPage(label.PdfFileName(), 1, kPolySheetDpi)
                            .convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(page.isNull());
    const auto px = [](double aMM) { return int(aMM * kPolySheetDpi / 25.4); };
    const char* records[] = {"first", "second", "third", "fourth"};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            const QRect cell(px(10.1 + col * (60.3 + 2.5)), px(12.3 + row * (40.7 + 3.3)), px(60.3),
                             px(40.7));
            const QImage cut = page.copy(cell);
            const auto decoded =
                qdx::test::DecodeImage(cut.constBits(), cut.width(), cut.height(),
                                       int(cut.bytesPerLine()), ZXing::BarcodeFormat::QRCode);
            ASSERT_TRUE(decoded.has_value()) << row << "," << col;
            EXPECT_EQ(decoded->text, std::string("Lot ") + records[row * 2 + col])
                << row << "," << col;
        }
}

} // namespace
} // namespace qdx::vcl::test
