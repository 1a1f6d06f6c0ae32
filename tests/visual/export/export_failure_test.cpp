/*
 * Drives exports into failure and checks that the caller still gets an end report with an error
 * text and that the folder holds just what it held before. The fixture plants old.png with known
 * bytes in a temporary folder, and tests compare its content and the folder listing afterwards.
 * The last two tests call ExportDoc directly instead of RunExport, because they must act while an
 * export is still running.
 */
#include "export_fixture.h"
#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "runtime/model/base_item.h"
#include "runtime/model/measure.h"
#include "support/visual/gui.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

class ExportFailure : public ::testing::Test {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        ASSERT_TRUE(fDir.isValid());
        fLabel.AddBaseRectangle(10000, 10000, 50000, 20000)->UpdateBounds();
        fOld = fDir.filePath(QStringLiteral("old.png"));
        // The file closes when SetUp returns, which flushes the bytes before a test body runs.
        QFile old(fOld);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous export");
    }

    // A file that cannot be opened gives an empty array, so a lost old.png fails the comparison.
    QByteArray OldContent() const {
        QFile old(fOld);
        return old.open(QIODevice::ReadOnly) ? old.readAll() : QByteArray();
    }
    // Folders are listed too, so a folder created for a failed export would show up.
    QStringList DirEntries() const {
        return QDir(fDir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    QTemporaryDir fDir;
    QString fOld;
    TQDXLabelVCL fLabel;
};

TEST_F(ExportFailure, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
    struct Case {
        const char* what;
        QString file;
    };
    // The first path treats old.png as a folder, the second names the existing temporary folder
    // itself, and the third needs a folder "no" that must not be created on the way.
    for (const Case& c : {Case{"a folder inside a file", fOld + QStringLiteral("/page.png")},
                          Case{"a folder as the file", fDir.path()},
                          Case{"a missing folder", fDir.filePath(QStringLiteral("no/page.png"))}}) {
        const TExportEnd end = RunExport(fLabel, {.type = TQDXExport::exPNG, .file = c.file});
        // False here means the wait ran out after a minute, which is a different fault from an
        // export that reports failure.
        ASSERT_TRUE(end.finished) << c.what;
        EXPECT_FALSE(end.ok) << c.what;
        EXPECT_FALSE(end.error.isEmpty()) << c.what;
        EXPECT_EQ(DirEntries(), QStringList{QStringLiteral("old.png")}) << c.what;
    }
    EXPECT_EQ(OldContent(), "previous export");
}

// A JPEG wider than the encoder takes (65,500 pixels) fails after the file was opened.
TEST_F(ExportFailure, AnExportFailingMidwayKeepsThePreviousFile) {
    // At scale 5 the picture has 480 dpi, so 3,700 mm / 25.4 x 480 comes to about 69,900 pixels,
    // above the limit.
    fLabel.AddBaseLine(0, 0, 3700000, 0)->SetPenWidth(0);
    const TExportEnd end = RunExport(
        fLabel, {.type = TQDXExport::exJPEG, .file = fOld, .page = 0, .scale = 5, .fit = true});
    ASSERT_TRUE(end.finished);
    EXPECT_FALSE(end.ok);
    EXPECT_EQ(OldContent(), "previous export");
    // Nothing beside old.png may remain, so a partly written file has to be gone as well.
    EXPECT_EQ(DirEntries(), QStringList{QStringLiteral("old.png")});
}

TEST_F(ExportFailure, ADataCheckThatFailsIsReportedWithoutAThread) {
    const QString csv = fDir.filePath(QStringLiteral("gone.csv"));
    {
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("n\na\n");
    }
    fLabel.Data()->SetCsvData(csv, true, TQDXCsvSep::scvComma, TQDXCsvQuote::scqNone);
    fLabel.Data()->SetDataSel(QStringLiteral("CsvFile"));
    fLabel.Data()->SetLinkData(true);
    // The file exists while the data source is set up and is gone when the export checks the data.
    // The block above closed it first, so its content was written and no handle is open.
    ASSERT_TRUE(QFile::remove(csv));
    const QString file = fDir.filePath(QStringLiteral("page.png"));
    const TExportEnd end =
        RunExport(fLabel, {.type = TQDXExport::exPNG, .file = file, .checkData = true});
    ASSERT_TRUE(end.finished);
    EXPECT_FALSE(end.ok);
    EXPECT_FALSE(end.error.isEmpty());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(fLabel.Exporting());
}

TEST_F(ExportFailure, ASecondExportWhileOneRunsIsRefused) {
    const QString first = fDir.filePath(QStringLiteral("first.png"));
    fLabel.ExportDoc(TQDXExport::exPNG, first, 1, 1, 90, false, false, false);
    // The first export ends only through this thread's event loop, so it still runs here.
    EXPECT_TRUE(fLabel.Exporting());
    // Refused through the finished event, before the first one's end; nothing is raised.
    EXPECT_NO_THROW(fLabel.ExportDoc(TQDXExport::exPNG, fDir.filePath(QStringLiteral("second.png")),
                                     1, 1, 90, false, false, false));
    // The wait connects only after ExportDoc has returned, so the refusal has to come through the
    // event loop; one emitted inside the call would be missed, and this wait would receive the
    // first export's end instead.
    const TExportEnd refused = WaitForExport(fLabel);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, TQDXMsg::GetErrorValue(QStringLiteral("ExportRunning")));
    const TExportEnd end = WaitForExport(fLabel);
    EXPECT_TRUE(end.ok);
    EXPECT_FALSE(QImage(first).isNull());
    EXPECT_FALSE(QFile::exists(fDir.filePath(QStringLiteral("second.png"))));
}

TEST_F(ExportFailure, TheComponentWaitsForItsExportWhenItGoes) {
    const QString file = fDir.filePath(QStringLiteral("late.png"));
    auto label = std::make_unique<TQDXLabelVCL>();
    label->AddBaseRectangle(10000, 10000, 50000, 20000)->UpdateBounds();
    label->ExportDoc(TQDXExport::exPNG, file, 1, 1, 90, false, false, false);
    // No event loop runs here, so destroying the label must itself wait until the file is
    // complete. The expected size is A4 at 96 dpi, 793.7 x 1122.5 rounded up.
    label.reset();
    EXPECT_EQ(QImage(file).size(), QSize(794, 1123));
}

} // namespace
} // namespace qdx::vcl::test
