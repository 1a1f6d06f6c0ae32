#include "pdf_tools.h"
#include "print_doubles.h"
#include "runtime/data/data.h"
#include "runtime/model/print_info.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/dialogs/poly_text_dialog.h"
#include "visual/print/printer_setup.h"
#include "visual/renderers/poly_text.h"
#include "zxing_decode.h"

#include <QComboBox>
#include <QListWidget>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

constexpr int kPolySheetDpi = 300;

// Each label of the 2 x 2 sheet in aPdf holds a QR Code of aPrefix and its own record.
void ExpectEachLabelDecodes(const QString& aPdf, const std::string& aPrefix,
                            const std::array<const char*, 4>& aRecords) {
    const QImage page =
        RasterPage(aPdf, 1, kPolySheetDpi).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(page.isNull());
    const auto px = [](double aMM) { return int(aMM * kPolySheetDpi / 25.4); };
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            const QRect cell(px(10.1 + col * (60.3 + 2.5)), px(12.3 + row * (40.7 + 3.3)), px(60.3),
                             px(40.7));
            const QImage cut = page.copy(cell);
            const auto decoded =
                qdx::test::DecodeImage(cut.constBits(), cut.width(), cut.height(),
                                       int(cut.bytesPerLine()), ZXing::BarcodeFormat::QRCode);
            ASSERT_TRUE(decoded.has_value()) << row << "," << col;
            EXPECT_EQ(decoded->text, aPrefix + aRecords[row * 2 + col]) << row << "," << col;
        }
}

// A QR poly text whose second run is bound to the record: every label of a 2 x 2 sheet prints
// its own record inside its own label, and the design item keeps its symbol.
// A frameless QR poly text of square 0.6 mm modules at (10, 8) mm, over the records of aJson's
// array "r".
TQDXPolyText* AddSheetQR(TQDXLabelVCL& aLabel, const QString& aJson) {
    TQDXData& data = *aLabel.Data();
    data.SetJson(aJson);
    data.SetDataSel(QStringLiteral("r"));
    data.SetLinkData(true);
    TQDXPolyText* item = TQDXFactory::AddBasePolyText(&aLabel, 10000, 8000);
    item->SetFilled(false);
    item->SetPenWidth(0);
    item->SetPolyType(TQDXPolyType::poQR);
    item->SetFactor(1);
    item->SetBarWidth(0.6f);
    return item;
}

TEST(PolyTextSheetTest, EachLabelEncodesItsOwnRecordInsideItself) {
    qdx::test::UseGui();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TQDXLabelVCL label;
    UseSheet(label, 2, 2);
    TQDXPolyText* item = AddSheetQR(
        label, QStringLiteral(
                   R"({"r": [{"c": "first"}, {"c": "second"}, {"c": "third"}, {"c": "fourth"}]})"));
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

    ExpectEachLabelDecodes(label.PdfFileName(), "Lot ", {"first", "second", "third", "fourth"});
}

// A run of a detail-bound poly text bound to a detail field in the editor: each label prints its
// own record's detail value.
TEST(PolyTextSheetTest, ARunBoundToADetailFieldInTheEditorPrintsEachRecord) {
    qdx::test::UseGui();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TQDXLabelVCL label;
    UseSheet(label, 2, 2);
    TQDXPolyText* item =
        AddSheetQR(label, QStringLiteral(R"({"r": [{"id": 1, "lines": [{"sku": "a1"}]},
        {"id": 2, "lines": [{"sku": "b2"}]}, {"id": 3, "lines": [{"sku": "c3"}]},
        {"id": 4, "lines": [{"sku": "d4"}]}]})"));
    item->SetData(QStringLiteral(":lines"));
    item->AddElement(QStringLiteral("Sku "), QString());
    item->AddElement(QStringLiteral("design"), QString());
    label.AddToSelection(item, false);
    {
        TfEdPoly editor;
        editor.Ini(&label);
        editor.findChild<QListWidget*>(QStringLiteral("listColumns"))->setCurrentRow(1);
        QComboBox* fields = editor.findChild<QComboBox*>(QStringLiteral("CBoxFields"));
        fields->setCurrentIndex(fields->findText(QStringLiteral("~sku")));
    }
    item->CalcValues(2);

    label.SetPdfFileName(dir.filePath(QStringLiteral("detail.pdf")));
    label.PrintInfo()->SetPrinterIndex(PrinterCount());
    label.Print();
    const TPrintEnd end = WaitForPrint(label);
    ASSERT_TRUE(end.finished);
    ASSERT_TRUE(end.ok) << end.error.toStdString();
    ExpectEachLabelDecodes(label.PdfFileName(), "Sku ", {"a1", "b2", "c3", "d4"});
}

} // namespace
} // namespace qdx::vcl::test
