/*
 * Prints four labels on a 2 × 2 sheet to a PDF, each with a table fed from its own nested records,
 * and reads the result back as text. The JSON gives label n exactly n lines, so records missing
 * from a label or added to it show up. The table's state is taken before the print and compared
 * after it, since printing must leave the editor's view as it was.
 */
#include "pdf_tools.h"
#include "print_doubles.h"
#include "runtime/data/data.h"
#include "runtime/model/print_info.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/print/printer_setup.h"
#include "visual/renderers/table.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

// The rows of an item, the editor's view of them: slot texts and flags, positions, state.
QStringList DesignState(TQDXTable& aTable) {
    QStringList state{QString::number(Ord(aTable.GetDrawState())),
                      QString::number(aTable.GetLineCount())};
    for (int32_t i = 0; i < aTable.GetLineCount(); ++i)
        state << QString::number(aTable.GetLinePos(i));
    // Columns count from 1, lines and slots from 0. Each slot adds four strings, so a slot gained
    // or lost changes the length of the list too.
    for (int32_t c = 1; c <= aTable.GetColumnCount(); ++c)
        for (int32_t s = 0; s < aTable.GetColumn(c)->LineSlots(); ++s) {
            const TQDXRowCol slot = aTable.GetColumn(c)->GetLineTxt(s);
            state << slot.aTxt << QString::number(slot.aHeight) << QString::number(slot.aPrint)
                  << QString::number(slot.aLines.size());
        }
    return state;
}

TEST(TablePrintTest, EachLabelOfASheetPrintsItsOwnDetailRecords) {
    qdx::test::UseGui();
    QTemporaryDir dir;
    TQDXLabelVCL label;
    UseSheet(label, 2, 2);
    TQDXTable* table = TQDXFactory::AddBaseTable(&label, 2000, 2000, 50000, 35000);
    table->SetDetail(QStringLiteral("lines"));
    for (const char* field : {"sku", "qty"}) {
        TQDXColumn* column =
            table->AddColumn(QString::fromLatin1(field).toUpper(), QString::fromLatin1(field));
        for (TQDXTableCell* cell : std::initializer_list<TQDXTableCell*>{
                 column->ColumnHead(), column->ColumnRow(), column->ColumnFoot()}) {
            cell->SetHeight(5);
            cell->SetFontHeight(3);
            cell->SetFontName(QStringLiteral("Liberation Sans"));
        }
    }
    table->GetColumn(1)->ColumnFoot()->SetFooter(TQDXFooter::foCount);
    table->GetColumn(2)->ColumnFoot()->SetFooter(TQDXFooter::foSum);
    table->CalcValues(0);

    // Label n has n lines, sku "Ln-i", qty i × 10.
    QStringList orders;
    for (int n = 1; n <= 4; ++n) {
        QStringList lines;
        for (int i = 1; i <= n; ++i)
            lines << QStringLiteral(R"({"sku": "L%1-%2", "qty": %3})").arg(n).arg(i).arg(i * 10);
        orders << QStringLiteral(R"({"id": %1, "lines": [%2]})").arg(n).arg(lines.join(','));
    }
    TQDXData& data = *label.Data();
    // Two levels: the selection "r" yields one order per label, and the table's detail "lines" the
    // records within it. Order 2 holds L2-1 with 10 and L2-2 with 20.
    data.SetJson(QStringLiteral(R"({"r": [%1]})").arg(orders.join(',')));
    data.SetDataSel(QStringLiteral("r"));
    data.SetLinkData(true);
    data.Reset();

    const QStringList before = DesignState(*table);
    label.SetPdfFileName(dir.filePath(QStringLiteral("tables.pdf")));
    // The index equal to PrinterCount() sends the run to the PDF file named above.
    label.PrintInfo()->SetPrinterIndex(PrinterCount());
    label.Print();
    // The file and the table are read only after the run has ended.
    const TPrintEnd end = WaitForPrint(label);
    ASSERT_TRUE(end.finished);
    ASSERT_TRUE(end.ok) << end.error.toStdString();
    EXPECT_EQ(DesignState(*table), before);

    const QString text =
        RunTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), label.PdfFileName(), QStringLiteral("-")});
    for (int n = 1; n <= 4; ++n) {
        for (int i = 1; i <= n; ++i)
            EXPECT_TRUE(text.contains(QStringLiteral("L%1-%2").arg(n).arg(i))) << n << i;
        // Record n + 1 is the first one label n lacks: L1-2 for label 1, L4-5 for label 4.
        EXPECT_FALSE(text.contains(QStringLiteral("L%1-%2").arg(n).arg(n + 1))) << n;
    }
    // The footers: counts 1 to 4 and sums 10, 30, 60 and 100.
    const QStringList words = text.simplified().split(' ');
    // Quantities stop at 40, so 60 and 100 can come only from the footers: 10 + 20 + 30, and that
    // plus 40.
    for (const char* sum : {"30", "60", "100"})
        EXPECT_TRUE(words.contains(QString::fromLatin1(sum))) << sum;
    EXPECT_EQ(words.count(QStringLiteral("SKU")), 4);
}

} // namespace
} // namespace qdx::vcl::test
