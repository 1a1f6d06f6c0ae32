// A data source gone between binding and output: Print and ExportDoc report the same failure
// the same way, through their finished signals, with the file's name in the text.

#include "runtime/data/data.h"
#include "runtime/model/print_info.h"
#include "support/visual/gui.h"
#include "visual/component/label_vcl.h"
#include "visual/export/export_fixture.h"
#include "visual/print/print_doubles.h"
#include "visual/print/printer_setup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

// The members are destroyed in reverse order, so the label goes before the directory its files
// live in.
class MissingData : public ::testing::Test {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        ASSERT_TRUE(fDir.isValid());
        fCsv = fDir.filePath(QStringLiteral("parts-gone.csv"));
        {
            // The inner scope makes QFile's destructor flush and close the file, so that the label
            // reads all of its bytes below.
            QFile file(fCsv);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("Name\nBolt\nNut\n");
        }
        fLabel.AddBaseRectangle(1000, 1000, 20000, 10000)->UpdateBounds();
        TQDXData& data = *fLabel.Data();
        ASSERT_TRUE(data.SetCsvData(fCsv, true, TQDXCsvSep::scvComma, TQDXCsvQuote::scqNone));
        data.SetDataSel(QStringLiteral("CsvFile"));
        data.SetLinkData(true);
        // The file goes only after SetCsvData has read it successfully and the link is on, so the
        // failure can arise in the output alone and not in the binding.
        ASSERT_TRUE(QFile::remove(fCsv));
    }

    QTemporaryDir fDir;
    QString fCsv;
    TQDXLabelVCL fLabel;
};

TEST_F(MissingData, PrintAndExportReportTheMissingFileByName) {
    const QString pdf = fDir.filePath(QStringLiteral("printed.pdf"));
    fLabel.SetPdfFileName(pdf);
    fLabel.PrintInfo()->SetPrinterIndex(PrinterCount());
    const QString exported = fDir.filePath(QStringLiteral("exported.png"));
    EXPECT_NO_THROW(fLabel.Print());
    // Waiting here ends the print before the export starts on the same label.
    const TPrintEnd printed = WaitForPrint(fLabel);
    EXPECT_NO_THROW(fLabel.ExportDoc(TQDXExport::exPNG, exported, 1, 1, 90, true, false, false));
    const TExportEnd exportedEnd = WaitForExport(fLabel);
    // The print's result is copied into the export's type so that one loop can check both.
    const TExportEnd asExport{printed.finished, printed.ok, printed.error};
    for (const auto& [what, end] :
         {std::pair{"Print", asExport}, std::pair{"ExportDoc", exportedEnd}}) {
        // An end that never came has no outcome to judge, so this assertion leaves the test before
        // ok and error are read.
        ASSERT_TRUE(end.finished) << what;
        EXPECT_FALSE(end.ok) << what;
        EXPECT_TRUE(end.error.contains(QStringLiteral("File does not exist"))) << what;
        // The message is expected to hold the path with the platform's separators, while filePath
        // joins with a forward slash.
        EXPECT_TRUE(end.error.contains(QDir::toNativeSeparators(fCsv)))
            << what << ": " << end.error.toStdString();
    }
    // The whole texts must match, so wording that names the operation would fail here.
    EXPECT_EQ(printed.error, exportedEnd.error);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(exported));
    EXPECT_FALSE(fLabel.Printing());
    EXPECT_FALSE(fLabel.Exporting());
}

} // namespace
} // namespace qdx::vcl::test
