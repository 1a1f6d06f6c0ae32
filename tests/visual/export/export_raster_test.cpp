/*
 * Exports a simple box as PNG, GIF, JPEG and BMP in fit mode and reads the files back pixel by
 * pixel for transparency, palette, quality and size. GIFs go through giflib, because the tests
 * need palette indices and the transparent index, not only colours. The PNG export serves as the
 * exact picture that GIF colours are compared with. The expected page size and two probe pixels,
 * one in the white border and one on the outline, are shared by the tests.
 */
#include "export_fixture.h"
#include "runtime/model/base_item.h"
#include "runtime/model/measure.h"
#include "support/visual/gui.h"
#include "visual/print/pdf_tools.h"

#include <QTemporaryDir>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <memory>

namespace qdx::vcl::test {
namespace {

// A GIF as giflib reads it back: the colour of each pixel and the transparent index.
struct TGifRead {
    // Set only after the whole image was read; until then the other fields hold defaults and must
    // not be used.
    bool ok = false;
    QSize size;
    // The default is -1, which no palette index equals, so TransparentAt is false everywhere for a
    // GIF that declares no transparency.
    int transparent = NO_TRANSPARENT_COLOR;
    int colors = 0;
    std::vector<QRgb> pixels;
    bool TransparentAt(int aX, int aY) const { return Index(aX, aY) == transparent; }
    // Pixels are stored row after row: on a 204 pixel wide page, (1, 1) is entry 1 x 204 + 1 =
    // 205.
    int Index(int aX, int aY) const { return indices[static_cast<size_t>(aY * size.width() + aX)]; }
    std::vector<int> indices;
};

TGifRead ReadGif(const QString& aFile) {
    TGifRead read;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(aFile.toLocal8Bit().constData(), &error);
    if (gif == nullptr) return read;
    // Slurp reads the whole file into memory. A file with more than one image is treated as
    // unreadable, since a still picture is expected.
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1) {
        const SavedImage& image = gif->SavedImages[0];
        // An image's own palette takes precedence over the one shared by the file.
        const ColorMapObject* map =
            image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        GraphicsControlBlock control;
        // Fails when the image has no graphics control block, and the default of no transparent
        // colour then stays.
        if (DGifSavedExtensionToGCB(gif, 0, &control) == GIF_OK)
            read.transparent = control.TransparentColor;
        read.size = QSize(image.ImageDesc.Width, image.ImageDesc.Height);
        read.colors = map->ColorCount;
        const int count = read.size.width() * read.size.height();
        for (int i = 0; i < count; ++i) {
            const int index = image.RasterBits[i];
            const GifColorType c = map->Colors[index];
            read.indices.push_back(index);
            read.pixels.push_back(qRgb(c.Red, c.Green, c.Blue));
        }
        read.ok = true;
    }
    // Closing frees the image and palettes, so everything needed was copied out before. A failed
    // read passes through here too.
    DGifCloseFile(gif, &error);
    return read;
}

// A 50 x 20 mm box with a thick black outline, exported in fit mode.
class ExportRaster : public ::testing::Test {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        ASSERT_TRUE(fDir.isValid());
        TQDXBaseItem* box = fLabel.AddBaseRectangle(10000, 10000, 50000, 20000);
        box->SetPenWidth(2.0f);
        box->UpdateBounds();
    }

    QString File(const char* aName) const { return fDir.filePath(QString::fromLatin1(aName)); }
    TExportEnd Export(TQDXExport aType, const QString& aFile, bool aTransparent,
                      uint16_t aQuality = 90) {
        return RunExport(fLabel, {.type = aType,
                                  .file = aFile,
                                  .page = 0,
                                  .quality = aQuality,
                                  .transparent = aTransparent,
                                  .fit = true});
    }

    QTemporaryDir fDir;
    TQDXLabelVCL fLabel;
};

// 50 x 20 mm with a 2 mm outline half outside and 1 mm around, at 96 dpi.
constexpr QSize kPage{204, 91};
// The corner lies in the 1 mm border, white; the middle of the outline's top side is black.
constexpr QPoint kWhitePixel{1, 1};
// The outline's top side runs from 1 to 3 mm below the page edge, about rows 4 to 11 at 96 dpi, so
// row 7 lies well inside it.
constexpr QPoint kInkPixel{98, 7};

TEST_F(ExportRaster, PngWhiteIsTransparentOnlyWhenAsked) {
    for (const bool transparent : {false, true}) {
        const QString file = File("page.png");
        ASSERT_TRUE(Export(TQDXExport::exPNG, file, transparent).ok);
        const QImage picture = QImage(file).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(qAlpha(picture.pixel(kWhitePixel)), transparent ? 0 : 255);
        // qRgb yields a fully opaque colour, so this also shows that the outline keeps its alpha
        // when white is made transparent.
        EXPECT_EQ(picture.pixel(kInkPixel), qRgb(0, 0, 0)) << "transparent " << transparent;
        // The outline covers 52 x 22 - 48 x 18 = 280 of the page's 54 x 24 = 1296 square
        // millimetres, so about 78 % is white. The 60 % bound leaves room for its anti-aliased
        // edges.
        qint64 clear = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                clear += qAlpha(picture.pixel(x, y)) == 0 ? 1 : 0;
        // Everything but the outline is white.
        if (transparent)
            EXPECT_GT(clear, picture.width() * picture.height() * 6 / 10);
        else
            EXPECT_EQ(clear, 0);
    }
}

TEST_F(ExportRaster, GifWhiteIsTheTransparentIndexOnlyWhenAsked) {
    for (const bool transparent : {false, true}) {
        const QString file = File("page.gif");
        ASSERT_TRUE(Export(TQDXExport::exGIF, file, transparent).ok);
        const TGifRead gif = ReadGif(file);
        ASSERT_TRUE(gif.ok);
        EXPECT_EQ(gif.size, kPage);
        // Holds for both runs: the transparent index still carries white in the palette, for
        // readers that ignore transparency.
        EXPECT_EQ(gif.pixels[kWhitePixel.y() * kPage.width() + kWhitePixel.x()],
                  qRgb(255, 255, 255));
        EXPECT_EQ(gif.pixels[kInkPixel.y() * kPage.width() + kInkPixel.x()], qRgb(0, 0, 0));
        if (transparent) {
            EXPECT_TRUE(gif.TransparentAt(kWhitePixel.x(), kWhitePixel.y()));
            EXPECT_FALSE(gif.TransparentAt(kInkPixel.x(), kInkPixel.y()));
        } else {
            EXPECT_EQ(gif.transparent, NO_TRANSPARENT_COLOR);
            // Few colours: the palette holds them exactly.
            const QString png = File("page.png");
            ASSERT_TRUE(Export(TQDXExport::exPNG, png, false).ok);
            // RGB32 pixels read back with full alpha, as the qRgb values from the GIF have, so
            // they can be compared directly.
            const QImage picture = QImage(png).convertToFormat(QImage::Format_RGB32);
            int differing = 0;
            for (int y = 0; y < kPage.height(); ++y)
                for (int x = 0; x < kPage.width(); ++x)
                    differing += gif.pixels[static_cast<size_t>(y * kPage.width() + x)] ==
                                         picture.pixel(x, y)
                                     ? 0
                                     : 1;
            EXPECT_EQ(differing, 0);
        }
    }
}

// Anti-aliased slanted lines in many colours need more than a palette holds.
TEST_F(ExportRaster, GifOfManyColoursIsQuantizedAndKeepsWhiteExact) {
    // The lines stay within the box, from 10 to 51 mm across and 10 to 30 mm down, so the page
    // size and the white corner pixel are unchanged.
    for (int i = 0; i < 40; ++i) {
        TQDXBaseItem* line = fLabel.AddBaseLine(10000 + i * 1000, 10000, 12000 + i * 1000, 30000);
        line->SetPenWidth(0.6f);
        // Spreads the lines over the 24-bit colours: i = 1 gives 596,647. The largest product, 39
        // x 596,647 = 23,269,233, fits an int and is wrapped by the remainder. The top byte makes
        // the colour opaque.
        line->SetColor(0xFF000000u | static_cast<uint32_t>(i * 6151 * 97 % 0xFFFFFF));
    }
    const QString png = File("many.png"), gifFile = File("many.gif");
    ASSERT_TRUE(Export(TQDXExport::exPNG, png, false).ok);
    QImage picture(png);
    picture = picture.convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    // A precondition: with 256 colours or fewer the palette could hold them all, and nothing would
    // need quantizing.
    ASSERT_GT(colours.size(), 256);

    ASSERT_TRUE(Export(TQDXExport::exGIF, gifFile, true).ok);
    const TGifRead gif = ReadGif(gifFile);
    ASSERT_TRUE(gif.ok);
    // 256 entries are the most a GIF palette can have, the transparent one included.
    EXPECT_EQ(gif.colors, 256);
    EXPECT_TRUE(gif.TransparentAt(kWhitePixel.x(), kWhitePixel.y()));
    // Counting the white pixels of the PNG and those the GIF kept transparent lets a failure show
    // how many were lost.
    int whiteKept = 0, white = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == qRgb(255, 255, 255)) {
                ++white;
                whiteKept += gif.TransparentAt(x, y) ? 1 : 0;
            }
    EXPECT_EQ(whiteKept, white);
    // The quantized picture stays close to the drawn one.
    QImage fromGif(gif.size, QImage::Format_RGB32);
    for (int y = 0; y < gif.size.height(); ++y)
        for (int x = 0; x < gif.size.width(); ++x)
            fromGif.setPixel(x, y, gif.pixels[static_cast<size_t>(y * gif.size.width() + x)]);
    // The tolerance of 48 grey levels is tighter than the 100 used for comparing renderers, since
    // both pictures come from the same drawing and only the palette separates them.
    EXPECT_LT(DifferentShare(fromGif, picture, 48), 0.01);
}

TEST_F(ExportRaster, JpegCarriesTheQualityAsked) {
    for (const int quality : {25, 60, 95}) {
        const QString file = File("page.jpg");
        ASSERT_TRUE(Export(TQDXExport::exJPEG, file, false, static_cast<uint16_t>(quality)).ok);
        // JPEG stores no quality number; ImageMagick estimates it from the quantization tables, so
        // a match shows that the value reached the encoder.
        EXPECT_EQ(RunTool(QStringLiteral("identify"),
                          {QStringLiteral("-format"), QStringLiteral("%Q"), file})
                      .trimmed(),
                  QString::number(quality));
        EXPECT_EQ(QImage(file).size(), kPage);
    }
}

// Formats without transparency stay opaque white even when it is asked for.
TEST_F(ExportRaster, BmpAndJpegIgnoreTransparency) {
    for (const auto& [type, name] :
         {std::pair{TQDXExport::exBMP, "page.bmp"}, std::pair{TQDXExport::exJPEG, "page.jpg"}}) {
        const QString file = File(name);
        ASSERT_TRUE(Export(type, file, true).ok);
        const QImage picture(file);
        EXPECT_EQ(picture.size(), kPage) << name;
        // Thresholds instead of exact colours, because JPEG compression shifts values slightly
        // around the outline.
        EXPECT_GT(qGray(picture.pixel(kWhitePixel)), 240) << name;
        EXPECT_LT(qGray(picture.pixel(kInkPixel)), 40) << name;
    }
}

} // namespace
} // namespace qdx::vcl::test
