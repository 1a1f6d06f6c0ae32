// A new image item from a picture file or from a composed map, through the dialogs the label
// opens; the map tiles come from a server on 127.0.0.1 that the test runs.

#include "modal_watch.h"
#include "runtime/core/errors.h"
#include "runtime/model/mapping.h"
#include "support/visual/gui.h"
#include "tile_server.h"
#include "visual/component/label_vcl.h"
#include "visual/dialogs/sel_map.h"
#include "visual/renderers/image.h"

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

// 50.8 x 25.4 mm in base units.
constexpr int64_t kImgWidth = 50800;
constexpr int64_t kImgHeight = 25400;

// Looks through every top-level widget, hidden ones included, so a dialog that was closed but not
// destroyed still counts as left behind.
bool NoDialogLeft() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(widget) != nullptr) return false;
    return true;
}

// Two separate folders keep the source picture apart from the folder the label copies into, so a
// file found in fDir proves that a copy was made. Both are declared before the label and so
// outlive it.
class AddImage : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGui();
        ASSERT_TRUE(fDir.isValid());
        ASSERT_TRUE(fPictures.isValid());
        fLabel.SetImageFolder(fDir.path());
        fLabel.SetOpenImgFolder(fPictures.path());
        fPicture = fPictures.filePath(QStringLiteral("blue.png"));
        QImage blue(8, 8, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        // A failed assertion in SetUp keeps the test body from running, so no test goes on without
        // its picture.
        ASSERT_TRUE(blue.save(fPicture));
    }

    QTemporaryDir fDir, fPictures;
    QString fPicture;
    TQDXLabelVCL fLabel;
};

TEST_F(AddImage, TheMapDialogIsAskedForTheItemSizeAtNinetySixDpiAndCancelMakesNothing) {
    // Starting at -1 tells a dialog that was never seen from one that reported a size of zero.
    int width = -1, height = -1;
    // The watch must exist before AddBaseImage is called, because that call does not return until
    // its dialog is closed, and here only the callback closes it.
    test::TModalWatch watch([&](QWidget* aModal) {
        auto* map = qobject_cast<TfSelMap*>(aModal);
        if (map == nullptr) return;
        width = map->ImgWidth();
        height = map->ImgHeight();
        map->butCancel()->click();
    });
    bool kept = false;
    // A handler of the label's own, in place before the dialog opens, so that the end of the test
    // can tell whether it survived.
    fLabel.OnComposeImage = [&kept](TQDXBaseLabel*) { kept = true; };
    EXPECT_EQ(fLabel.AddBaseImage(1000, 2000, kImgWidth, kImgHeight, true, QString()), nullptr);
    // The size is 50800 / 25400 = 2 inches by 1 inch, which at 96 dpi gives 192 by 96 pixels.
    EXPECT_EQ(width, 192);
    EXPECT_EQ(height, 96);
    EXPECT_EQ(fLabel.GetItemsCount(), 0);
    EXPECT_TRUE(NoDialogLeft());
    // The dialog gave the label's own handler back.
    ASSERT_TRUE(fLabel.OnComposeImage);
    // The handler is called rather than compared: only this one sets the captured flag, so another
    // handler left in its place would show.
    fLabel.OnComposeImage(&fLabel);
    EXPECT_TRUE(kept);
}

TEST_F(AddImage, AComposedMapBecomesTheItemsPicture) {
    test::TTileServer server;
    // Each request gets the same green PNG tile, so the answer does not depend on which tile is
    // asked for.
    server.Answer = [](const QByteArray&) {
        return test::TTileAnswer{200, "image/png", test::TileBytes(qRgb(0, 255, 0), "PNG")};
    };
    server.Expected = 9;
    fLabel.Mapping()->Endpoints().OpenStreetMap = server.Base();
    // With this as the one enabled provider and its endpoint pointing at the test server, the map
    // is built from the tiles above.
    fLabel.Mapping()->SetMapProviders(TQDXMapProviders{TQDXMapProvider::mpOpenStreetMap});
    bool asked = false;
    test::TModalWatch watch([&](QWidget* aModal) {
        auto* map = qobject_cast<TfSelMap*>(aModal);
        if (map == nullptr) return;
        // The callback works in two stages over repeated calls: the first asks for the map once,
        // and later ones wait until OK is enabled before they accept. Without the flag each call
        // would start the map again and OK would never be clicked.
        if (!asked) {
            asked = true;
            map->butGetMap()->click();
        } else if (map->butOK()->isEnabled()) {
            map->butOK()->click();
        }
    });
    TQDXBaseItem* item = fLabel.AddBaseImage(1000, 2000, kImgWidth, kImgHeight, true, QString());
    ASSERT_NE(item, nullptr);
    auto* image = dynamic_cast<TQDXImage*>(item);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(fLabel.GetItemsCount(), 1);
    // The item keeps the bare file name, while the mapping holds a path, so the folder is stripped
    // before the two are compared.
    EXPECT_EQ(image->FileName(), QFileInfo(fLabel.Mapping()->FileName()).fileName());
    // Reading the file back also proves that it was written: a picture that fails to load has size
    // 0 by 0.
    EXPECT_EQ(QImage(fLabel.Mapping()->FileName()).size(), QSize(192, 96));
    EXPECT_EQ(server.Targets.size(), 9);
    EXPECT_TRUE(NoDialogLeft());
}

TEST_F(AddImage, ThePictureDialogOffersTheImageTypesAndCancelMakesNothing) {
    QStringList filters;
    QString folder;
    test::TModalWatch watch([&](QWidget* aModal) {
        auto* files = qobject_cast<QFileDialog*>(aModal);
        if (files == nullptr) return;
        filters = files->nameFilters();
        folder = files->directory().absolutePath();
        files->reject();
    });
    EXPECT_EQ(fLabel.AddBaseImage(0, 0, kImgWidth, kImgHeight, false, QString()), nullptr);
    // The lists are compared in order, so the entry that joins all types has to stay first.
    EXPECT_EQ(filters, (QStringList{"All (*.png *.jpg *.jpeg *.gif)",
                                    "Portable Network Graphics (*.png)", "JPEG Image File (*.jpg)",
                                    "JPEG Image File (*.jpeg)", "GIF Image File (*.gif)"}));
    EXPECT_EQ(folder, QDir(fPictures.path()).absolutePath());
    EXPECT_EQ(fLabel.GetItemsCount(), 0);
    EXPECT_TRUE(NoDialogLeft());
}

TEST_F(AddImage, AChosenPictureIsCopiedIntoTheImageFolder) {
    test::TModalWatch watch([&](QWidget* aModal) {
        auto* files = qobject_cast<QFileDialog*>(aModal);
        if (files == nullptr) return;
        files->selectFile(fPicture);
        // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // cast changes only the access and the file dialog's own accept still runs.
        static_cast<QDialog*>(files)->accept();
    });
    auto* image = dynamic_cast<TQDXImage*>(
        fLabel.AddBaseImage(1000, 2000, kImgWidth, kImgHeight, false, QString()));
    ASSERT_NE(image, nullptr);
    // The item stores the name without its folder; the next check finds the copy under that name
    // in the image folder.
    EXPECT_EQ(image->FileName(), QStringLiteral("blue.png"));
    EXPECT_TRUE(QFile::exists(fDir.filePath(QStringLiteral("blue.png"))));
    EXPECT_EQ(fLabel.GetItemsCount(), 1);
    EXPECT_TRUE(NoDialogLeft());
}

TEST_F(AddImage, APictureTheImageFolderCannotTakeMakesNoItem) {
    // An ordinary file takes the place of a parent folder, so "file/below" can be neither created
    // nor written to. This fails whatever rights the test runs with, unlike a folder made
    // read-only.
    QFile blocker(fDir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    fLabel.SetImageFolder(fDir.filePath(QStringLiteral("file/below")));
    test::TModalWatch watch([&](QWidget* aModal) {
        auto* files = qobject_cast<QFileDialog*>(aModal);
        if (files == nullptr) return;
        files->selectFile(fPicture);
        static_cast<QDialog*>(files)->accept();
    });
    // The error reaches the caller after the dialog was accepted, and it must leave neither a
    // half-made item on the label nor the dialog in memory.
    EXPECT_THROW(fLabel.AddBaseImage(0, 0, kImgWidth, kImgHeight, false, QString()), EQDXError);
    EXPECT_EQ(fLabel.GetItemsCount(), 0);
    EXPECT_TRUE(NoDialogLeft());
}

} // namespace
} // namespace qdx::vcl
