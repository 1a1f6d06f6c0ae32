#include "pdf_tools.h"
#include "print_doubles.h"
#include "runtime/data/data.h"
#include "runtime/model/print_info.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/print/printer_setup.h"
#include "visual/renderers/arrow_line.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

// A sheet of three labels, each with an arrow line bound to its record's text, printed through
// the component to Qt's PDF printer: every record's text is on the page, broken around by its
// own line, and the design's item keeps its own text and layout.
TEST(ArrowLinePrintTest, EachLabelPrintsItsRecordsTextAndTheDesignStays) {
    qdx::test::UseGui();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TQDXLabelVCL label;
    UseSheet(label, 3, 1);
    TQDXData& data = *label.Data();
    data.SetJson(
        QStringLiteral(R"({"r": [{"n": "Alpha 1"}, {"n": "Bravo 22"}, {"n": "Charlie 333"}]})"));
    data.SetDataSel(QStringLiteral("r"));
    data.SetLinkData(true);
    data.Reset();
    TQDXArrowLine* arrow = TQDXFactory::AddBaseArrowLine(&label, 5000, 20000, 55000, 20000);
    arrow->SetFontName(QStringLiteral("Liberation Sans"));
    arrow->SetFontHeight(4);
    arrow->SetTextPos(TQDXTextPos::tpMiddleRemove);
    arrow->SetData(TQDXFillType::ftJson, QStringLiteral("n"), QString());
    arrow->CalcValues(2);
    const QString shown = arrow->ShownText();
    const int64_t x3 = arrow->GetPoint(3).bX(), x4 = arrow->GetPoint(4).bX();

    const QString pdf = dir.filePath(QStringLiteral("arrows.pdf"));
    label.SetPdfFileName(pdf);
    label.PrintInfo()->SetPrinterIndex(PrinterCount());
    label.Print();
    const TPrintEnd end = WaitForPrint(label);
    ASSERT_TRUE(end.finished);
    ASSERT_TRUE(end.ok) << end.error.toStdString();

    const QString text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const char* record : {"Alpha 1", "Bravo 22", "Charlie 333"})
        EXPECT_TRUE(text.contains(QLatin1String(record))) << record << " in " << text.toStdString();
    EXPECT_EQ(arrow->ShownText(), shown);
    EXPECT_EQ(arrow->GetPoint(3).bX(), x3);
    EXPECT_EQ(arrow->GetPoint(4).bX(), x4);
}

} // namespace
} // namespace qdx::vcl::test
