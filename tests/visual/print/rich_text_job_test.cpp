/*
 * Prints a three-record label to PDF and compares the text pdftotext finds on each page with the
 * lines the rich text items should show. The expected lines of the fixed text come from its own
 * screen layout, grouped by ScreenLines; those of the bound text are written out by hand. The
 * print has to be waited for before the file is read.
 */
#include "pdf_tools.h"
#include "print_doubles.h"
#include "runtime/data/data.h"
#include "runtime/model/print_info.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/print/printer_setup.h"
#include "visual/renderers/rich_text.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace qdx::vcl::test {
namespace {

// The trimmed lines pdftotext -layout finds on a page, blanks collapsed.
QStringList PdfLayoutLines(const QString& aPdf, int aPage) {
    const QString page = QString::number(aPage);
    // The same number as first and last page limits the output to this page, and the final dash
    // sends it to standard output.
    const QString text = RunTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), QStringLiteral("-f"), page,
                                  QStringLiteral("-l"), page, aPdf, QStringLiteral("-")});
    QStringList lines;
    for (const QString& line : text.split(u'\n'))
        if (!line.simplified().isEmpty()) lines << line.simplified();
    return lines;
}

// The words of each line of the screen layout.
QStringList ScreenLines(const TQDXRichText& aItem) {
    // Keyed by the vertical position, so that lines come out from top to bottom; words on one line
    // keep their drawing order.
    std::map<int64_t, QStringList> lines;
    for (const TRichTextDrawSegment& s : aItem.DrawSegments())
        if (!s.Text.trimmed().isEmpty()) lines[s.bY] << s.Text;
    QStringList values;
    for (const auto& [y, words] : lines)
        values << words.join(QLatin1Char(' '));
    return values;
}

TQDXRichText* AddRichText(TQDXLabelVCL& aLabel, int64_t aY, int64_t aHeight) {
    TQDXRichText* rich = TQDXFactory::AddBaseRichText(&aLabel, 2000, aY, 56000, aHeight);
    rich->SetFontName(QStringLiteral("Liberation Sans"));
    rich->SetFontHeight(3);
    rich->SetPenWidth(0);
    return rich;
}

// One label a page: a design text wrapped into lines above a text bound to each record, the
// last record's markup broken.
TEST(RichTextJobTest, PdfShowsTheDesignLinesAndEachRecordsOwnText) {
    qdx::test::UseGui();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TQDXLabelVCL label;
    UseSheet(label, 1, 1);
    TQDXData& data = *label.Data();
    data.SetJson(QStringLiteral(R"({"r": [{"t": "First <B>record</B> of the run"},)"
                                R"( {"t": "Second<BR>record here"}, {"t": "<B>Broken<"}]})"));
    data.SetDataSel(QStringLiteral("r"));
    data.SetLinkData(true);

    TQDXRichText* design = AddRichText(label, 2000, 20000);
    design->SetText(QStringLiteral("Design words that wrap over <I>several</I> lines inside the "
                                   "box of the label"));
    // The segments that ScreenLines reads come from this layout, so it follows the text and font
    // settings.
    design->CalcValues(1);
    const QStringList designLines = ScreenLines(*design);
    // With a single line the test would say nothing about wrapping.
    ASSERT_GT(designLines.size(), 1);
    TQDXRichText* bound = AddRichText(label, 24000, 15000);
    bound->SetData(TQDXFillType::ftJson, QStringLiteral("t"), QString());

    label.SetPdfFileName(dir.filePath(QStringLiteral("rich.pdf")));
    label.PrintInfo()->SetPrinterIndex(PrinterCount());
    label.Print();
    const TPrintEnd end = WaitForPrint(label);
    ASSERT_TRUE(end.finished);
    ASSERT_TRUE(end.ok) << end.error.toStdString();
    // Three records at one label a sheet make three pages.
    ASSERT_EQ(PdfInfo(label.PdfFileName()).pages, 3);

    const QStringList records[] = {
        {"First record of the run"}, {"Second", "record here"}, {"Broken"}};
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const QStringList lines = PdfLayoutLines(label.PdfFileName(), page);
        // The fixed text's box ends at 2000 + 20000 = 22000, above the bound one at 24000, so its
        // lines come first on the page.
        EXPECT_EQ(lines.mid(0, designLines.size()), designLines) << lines.join('|').toStdString();
        // What remains must match exactly: record 2 has two lines, and an extra or missing one
        // fails.
        EXPECT_EQ(lines.mid(designLines.size()), records[page - 1])
            << lines.join('|').toStdString();
    }
}

} // namespace
} // namespace qdx::vcl::test
