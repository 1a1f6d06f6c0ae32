// The failures that print, export and map composition report through their finished signals
// read as the loaded language file has them.

#include "runtime/core/msg.h"
#include "runtime/model/base_item.h"
#include "runtime/model/mapping.h"
#include "runtime/model/print_info.h"
#include "support/visual/gui.h"
#include "support/visual/marked_catalogue.h"
#include "tile_server.h"
#include "visual/component/label_vcl.h"
#include "visual/print/printer_setup.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

// The cases share one label, so what one case changes (an added rectangle, the printer index, the
// image folder) is still in force in the cases after it.
class FailureTexts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fLabel.AddBaseRectangle(10000, 10000, 50000, 20000)->UpdateBounds();
        fLabel.SetImageFolder(fDir.path());
        // Tiles are fetched from the local test server, so the compose cases don't need the public
        // map service.
        fLabel.Mapping()->Endpoints().OpenStreetMap = fServer.Base();
    }

    // A folder below a plain file: nothing can be created there.
    QString Unwritable() const {
        // Opening for writing creates the file, and the local object closes it on return. A second
        // call just truncates the file again, so several cases may ask for the path.
        QFile blocker(fDir.filePath(QStringLiteral("file")));
        EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
        return fDir.filePath(QStringLiteral("file/below"));
    }

    // Members are constructed in the order they are declared, so the GUI is set up before the
    // label exists. The comma expression only gives the member a value.
    bool fGui = (test::UseGui(), true);
    test::TMarkedCatalogue fMarked;
    QTemporaryDir fDir;
    test::TTileServer fServer;
    TQDXLabelVCL fLabel;
};

TEST_F(FailureTexts, PrintExportAndComposeReportTheirFailuresInTheLoadedLanguage) {
    struct TCase {
        const char* name;
        const char* key; // the catalogue's error text the report begins with
        std::function<void(TQDXLabelVCL&)> start;
        // 0: PrintFinished, 1: ExportFinished, 2: ComposeFinished (whose text is third).
        int signal;
    };
    const QString page = fDir.filePath(QStringLiteral("page.png"));
    const TCase cases[] = {
        {"export into a folder's name", "CannotCreate",
         [&](TQDXLabelVCL& aLabel) {
             // The target path is the existing folder itself, so no file can be opened under it.
             aLabel.ExportDoc(TQDXExport::exPNG, fDir.path(), 1, 1, 90, false, false, false);
         },
         1},
        {"export beyond the largest scale", "ExportScale",
         [&](TQDXLabelVCL& aLabel) {
             aLabel.ExportDoc(TQDXExport::exPNG, page, 1, 6, 90, false, false, false);
         },
         1},
        {"a picture larger than an export may take", "PictureMemory",
         [&](TQDXLabelVCL& aLabel) {
             // The sides are 3000 mm in base units of a micrometre. The rectangle stays on the
             // label for the later cases.
             aLabel.AddBaseRectangle(0, 0, 3000000, 3000000)->UpdateBounds();
             aLabel.ExportDoc(TQDXExport::exPNG, page, 0, 2, 90, false, false, true);
         },
         1},
        {"printing to a printer that is not there", "NoPrinter",
         [](TQDXLabelVCL& aLabel) {
             // PrinterCount() itself selects the PDF output used in the next case, so one more is
             // the first index with nothing behind it.
             aLabel.PrintInfo()->SetPrinterIndex(PrinterCount() + 1);
             aLabel.Print();
         },
         0},
        {"printing into a file that cannot be made", "PrinterBegin",
         [&](TQDXLabelVCL& aLabel) {
             aLabel.SetPdfFileName(Unwritable() + QStringLiteral("/job.pdf"));
             aLabel.PrintInfo()->SetPrinterIndex(PrinterCount());
             aLabel.Print();
         },
         0},
        {"a map outside the world", "MapPosition",
         [](TQDXLabelVCL& aLabel) {
             // Latitude 95.5 lies beyond the pole at 90, while the longitude is valid. Both are
             // written with a decimal comma.
             aLabel.ComposeImage(QStringLiteral("95,5"), QStringLiteral("-3,7038"), 15, 10, 10);
         },
         2},
        {"a map picture that cannot be stored", "MapStore",
         [&](TQDXLabelVCL& aLabel) {
             aLabel.SetImageFolder(Unwritable());
             aLabel.ComposeImage(QStringLiteral("40,4168"), QStringLiteral("-3,7038"), 15, 10, 10);
             // The count is read after ComposeImage so that it belongs to this request.
             fServer.Expected = aLabel.Mapping()->GetNumTiles();
         },
         2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The spies are made before the start, so a signal emitted during the call itself is
        // caught too, and anew for each case, so counts begin at 0.
        QSignalSpy print(&fLabel, &TQDXLabelVCL::PrintFinished);
        QSignalSpy exported(&fLabel, &TQDXLabelVCL::ExportFinished);
        QSignalSpy composed(&fLabel, &TQDXLabelVCL::ComposeFinished);
        QSignalSpy* spies[] = {&print, &exported, &composed};
        c.start(fLabel);
        QSignalSpy& finished = *spies[c.signal];
        // wait() answers only to a new emission; without the count check, a signal already caught
        // would run into the 30 s timeout.
        ASSERT_TRUE(finished.count() > 0 || finished.wait(30000));
        const QList<QVariant> end = finished.at(0);
        EXPECT_FALSE(end.at(0).toBool());
        const QString error = end.at(c.signal == 2 ? 2 : 1).toString();
        const QString text = TQDXMsg::GetErrorValue(QString::fromLatin1(c.key));
        ASSERT_TRUE(test::TMarkedCatalogue::Marked(text));
        // Only the part before the first placeholder is compared: "abc %1" is matched as "abc ".
        // Without a placeholder indexOf gives -1, and left(-1) keeps the whole text.
        EXPECT_TRUE(error.startsWith(text.left(text.indexOf(u'%')))) << error.toStdString();
    }
}

} // namespace
} // namespace qdx::vcl
