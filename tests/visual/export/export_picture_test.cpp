// What picture exports declare and what they refuse: the resolution they were drawn at, and a
// size too large to draw in memory.

#include "export_fixture.h"
#include "runtime/model/base_item.h"
#include "support/visual/gui.h"
#include "visual/print/pdf_tools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

class ExportPicture : public ::testing::Test {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        ASSERT_TRUE(fDir.isValid());
        UsePaperLabel(fLabel, 40, 30);
        fLabel.AddBaseRectangle(5000, 5000, 30000, 20000)->UpdateBounds();
    }

    QTemporaryDir fDir;
    TQDXLabelVCL fLabel;
};

// ImageMagick's reading of a picture's declared resolution, in dots per inch.
std::pair<double, double> DeclaredDpi(const QString& aFile) {
    const QStringList values = RunTool(QStringLiteral("identify"),
                                       {QStringLiteral("-units"), QStringLiteral("PixelsPerInch"),
                                        QStringLiteral("-format"), QStringLiteral("%x %y"), aFile})
                                   .split(u' ');
    if (values.size() != 2) return {0, 0};
    return {values[0].toDouble(), values[1].toDouble()};
}

TEST_F(ExportPicture, EachPictureDeclaresTheResolutionItWasDrawnAt) {
    struct TCase {
        TQDXExport type;
        const char* file;
        float scale;
        double dpi;
    };
    // The JPEG header keeps whole dots per inch; PNG and BMP keep dots per metre.
    for (const TCase& c : {TCase{TQDXExport::exPNG, "page.png", 3.125f, 300},
                           TCase{TQDXExport::exBMP, "page.bmp", 3.125f, 300},
                           TCase{TQDXExport::exJPEG, "page.jpg", 3.125f, 300},
                           TCase{TQDXExport::exPNG, "small.png", 0.5f, 48},
                           TCase{TQDXExport::exJPEG, "plain.jpg", 1, 96}}) {
        const QString file = fDir.filePath(QString::fromLatin1(c.file));
        const TExportEnd end = RunExport(fLabel, {.type = c.type, .file = file, .scale = c.scale});
        ASSERT_TRUE(end.ok) << c.file << ": " << end.error.toStdString();
        const auto [x, y] = DeclaredDpi(file);
        EXPECT_NEAR(x, c.dpi, 0.01) << c.file;
        EXPECT_NEAR(y, c.dpi, 0.01) << c.file;
    }
}

TEST_F(ExportPicture, APictureNeedingTwoGibibytesFailsNamingItsSizeAndKeepsThePreviousFile) {
    // With the millimetre of border on each side, 6,130 mm square at 96 dpi: 23,169 pixels a
    // side, 2 GiB at four bytes a pixel.
    fLabel.AddBaseLine(0, 0, 6128000, 6128000)->SetPenWidth(0);
    const QString file = fDir.filePath(QStringLiteral("huge.png"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous export");
    }
    const TExportEnd end =
        RunExport(fLabel, {.type = TQDXExport::exPNG, .file = file, .page = 0, .fit = true});
    ASSERT_TRUE(end.finished);
    EXPECT_FALSE(end.ok);
    EXPECT_TRUE(end.error.contains(QStringLiteral("23169 x 23169 pixels")))
        << end.error.toStdString();
    EXPECT_TRUE(end.error.contains(QStringLiteral("2048 MiB"))) << end.error.toStdString();
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "previous export");
    EXPECT_EQ(QDir(fDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("huge.png")});
}

TEST_F(ExportPicture, DocumentsOfThatSizeAreNotPicturesAndAreWritten) {
    fLabel.AddBaseLine(0, 0, 6128000, 6128000)->SetPenWidth(0);
    const QString file = fDir.filePath(QStringLiteral("huge.pdf"));
    const TExportEnd end =
        RunExport(fLabel, {.type = TQDXExport::exPDF, .file = file, .page = 0, .fit = true});
    ASSERT_TRUE(end.ok) << end.error.toStdString();
    EXPECT_EQ(PdfInfo(file).pages, 1);
}

} // namespace
} // namespace qdx::vcl::test
