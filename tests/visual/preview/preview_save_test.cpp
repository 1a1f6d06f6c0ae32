/*
 * Drives the preview window's save actions as a user would and examines the files that come out.
 * Triggering an action opens a modal file dialog, which a watch answers from inside that call; the
 * export then reports its end through ExportFinished, for which an event loop waits. Save wraps
 * these steps and leaves the dialog's suffix and the export's error in the fixture for the test to
 * read. A separate test follows an export that fails, up to the message box with its reason.
 */
#include "modal_watch.h"
#include "pdf_tools.h"
#include "preview_fixture.h"
#include "print_doubles.h"
#include "visual/controls/spin_edit_float.h"
#include "visual/preview/preview_window.h"

#include <QAction>
#include <QCheckBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gif_lib.h>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

using qdx::test::TModalWatch;

// An A6 design with a marker, saved from page 1 of its window.
class PreviewSave : public ::testing::Test {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        ASSERT_TRUE(fDir.isValid());
        TSheet sheet;
        sheet.paperW = 105;
        sheet.paperH = 148;
        sheet.rows = sheet.columns = 1;
        sheet.labelW = 80;
        sheet.labelH = 120;
        UseSheet(fLabel, sheet);
        AddMarker(fLabel);
        fWindow.Ini(&fLabel);
        fWindow.show();
    }

    // Picks aMenuItem, types aName into the save dialog and confirms it (or cancels it when
    // aName is empty), then waits for the export's end; whether one ended.
    bool Save(QAction* aMenuItem, const QString& aName) {
        // Stays false when the dialog is cancelled or the time runs out, so the result tells an
        // ended export from one that never reported.
        bool ended = false;
        QEventLoop loop;
        // Connected before the action is triggered, so an export that ends at once is still
        // noticed.
        const auto connection = QObject::connect(&fLabel, &TQDXLabelVCL::ExportFinished, &loop,
                                                 [&](bool aOk, const QString& aError) {
                                                     ended = true;
                                                     fError = aOk ? QString() : aError;
                                                     loop.quit();
                                                 });
        {
            // The watch lives only in this block: trigger() does not return before the dialog is
            // answered, and later modal windows are not its concern.
            TModalWatch watch([&](QWidget* aModal) {
                auto* dialog = qobject_cast<QFileDialog*>(aModal);
                if (dialog == nullptr) return;
                // Read before the dialog is answered, so the suffix is known after a cancelled
                // save too.
                fSuffix = dialog->defaultSuffix();
                if (aName.isEmpty()) {
                    dialog->reject();
                    return;
                }
                dialog->selectFile(fDir.filePath(aName));
                // accept() is protected in the file dialog, public in its base.
                static_cast<QDialog*>(dialog)->accept();
            });
            aMenuItem->trigger();
        }
        // Waits only while an export is under way. A quit() that comes before exec() has no
        // effect, so waiting for an export already ended would last the full 60 seconds.
        if (!aName.isEmpty() && fLabel.Exporting()) {
            QTimer::singleShot(60000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        // The handler writes to ended, a local variable, so it must not be called after the
        // return.
        QObject::disconnect(connection);
        return ended;
    }

    TGuiFirst fGui;
    QTemporaryDir fDir;
    TQDXLabelVCL fLabel;
    TfPreview fWindow;
    QString fSuffix;
    QString fError;
};

TEST_F(PreviewSave, EachFormatSavesThePageWithItsExtensionAndSettings) {
    // Gives the size of a GIF with exactly one image. On failure it returns an invalid QSize of -1
    // x -1, which no size check below accepts. The size is copied before DGifCloseFile, which
    // frees the structure.
    const auto gifSize = [](const QString& aFile) {
        int error = 0;
        GifFileType* gif = DGifOpenFileName(aFile.toLocal8Bit().constData(), &error);
        if (gif == nullptr) return QSize();
        const bool read = DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1;
        const QSize size(gif->SWidth, gif->SHeight);
        DGifCloseFile(gif, &error);
        return read ? size : QSize();
    };
    // A6 at 96 dpi.
    const QSize page(397, 559);
    // For each format, set runs before the save and check reads the file afterwards. The page size
    // used by the checks is 105 / 25.4 * 96 = 396.9 and 148 / 25.4 * 96 = 559.4 pixels, rounded.
    struct Case {
        QAction* item;
        const char* suffix;
        std::function<void()> set;
        std::function<void(const QString&)> check;
    };
    // The cases share one window, so a setting lasts until a later case changes it: the scale of 2
    // from the PNG case is still set for JPEG, and the GIF case puts it back to 1.
    const Case cases[] = {
        {fWindow.savePDF(), "pdf", [] {},
         [](const QString& aFile) {
             const TPdfInfo info = PdfInfo(aFile);
             EXPECT_EQ(info.pages, 1);
             EXPECT_NEAR(info.width, Points(105), 0.5);
             EXPECT_NEAR(info.height, Points(148), 0.5);
         }},
        {fWindow.savePNG(), "png", [this] { fWindow.sfScale()->SetValue(2.0L); },
         [&](const QString& aFile) {
             const QImage image(aFile);
             // Scale 2 gives about 794 x 1118 pixels; the 2 pixels allowed cover rounding.
             EXPECT_NEAR(image.width(), 2 * page.width(), 2);
             EXPECT_NEAR(image.height(), 2 * page.height(), 2);
         }},
        {fWindow.saveJPEG(), "jpeg", [this] { fWindow.seQuality()->SetValue(55); },
         [](const QString& aFile) {
             // The quality is read from the written file by an outside tool, so it shows that the
             // window's value reached the encoder.
             const QString quality =
                 RunTool(QStringLiteral("identify"),
                         {QStringLiteral("-format"), QStringLiteral("%Q"), aFile});
             EXPECT_EQ(quality.trimmed(), QStringLiteral("55"));
         }},
        {fWindow.saveXPS(), "xps", [] {},
         [this](const QString& aFile) {
             const QString png = fDir.filePath(QStringLiteral("xps-page"));
             QProcess tool;
             tool.start(QStringLiteral("xpstopng"), {aFile, png});
             ASSERT_TRUE(tool.waitForFinished(60000));
             EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
             // The tool adds the page number to the name it is given, so page 1 is in
             // xps-page-1.png.
             EXPECT_FALSE(QImage(png + QStringLiteral("-1.png")).isNull());
         }},
        {fWindow.saveGIF(), "gif", [this] { fWindow.sfScale()->SetValue(1.0L); },
         [&](const QString& aFile) {
             const QSize size = gifSize(aFile);
             EXPECT_NEAR(size.width(), page.width(), 2);
             EXPECT_NEAR(size.height(), page.height(), 2);
         }},
    };
    for (const Case& c : cases) {
        c.set();
        // A folder of its own: the dialog completes a typed name from the files it lists.
        const QString suffix = QString::fromLatin1(c.suffix);
        ASSERT_TRUE(QDir(fDir.path()).mkdir(suffix));
        // Typed without an extension, so the file checked below exists only if the dialog's
        // default suffix was added.
        const QString name = suffix + QStringLiteral("/page");
        ASSERT_TRUE(Save(c.item, name)) << c.suffix;
        EXPECT_TRUE(fError.isEmpty()) << fError.toStdString();
        EXPECT_EQ(fSuffix, QString::fromLatin1(c.suffix));
        const QString file = fDir.filePath(name + u'.' + QString::fromLatin1(c.suffix));
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        c.check(file);
    }
}

TEST_F(PreviewSave, ACancelledSaveDialogWritesNothing) {
    EXPECT_FALSE(Save(fWindow.savePNG(), {}));
    EXPECT_FALSE(fLabel.Exporting());
    EXPECT_TRUE(QDir(fDir.path()).isEmpty());
}

TEST(PreviewSaveFailure, AFailedExportShowsItsReason) {
    qdx::test::UseGui();
    QTemporaryDir dir;
    TUnreadableCopyLabel label;
    label.AddBaseLine(0, 0, 10000, 0);
    TfPreview window;
    window.Ini(&label);
    window.show();
    // Kept to the end of the test, because the box with the reason may open only after the save
    // dialog's watch is gone.
    const auto boxes = TModalWatch::CloseMessageBoxes();
    QEventLoop loop;
    QObject::connect(&label, &TQDXLabelVCL::ExportFinished, &loop, &QEventLoop::quit);
    {
        TModalWatch answer([&](QWidget* aModal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(aModal)) {
                dialog->selectFile(dir.filePath(QStringLiteral("never.png")));
                static_cast<QDialog*>(dialog)->accept();
            }
        });
        window.savePNG()->trigger();
    }
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    // Stops the test here when no box came, since first() may not be called on an empty list.
    ASSERT_EQ(boxes->Texts.size(), 1);
    EXPECT_TRUE(boxes->Texts.first().contains(QStringLiteral("Unknown item type")))
        << boxes->Texts.first().toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("never.png"))));
}

} // namespace
} // namespace qdx::vcl::test
