/*
 * Checks picture items by pixel, geometry and stored bytes: fitting, turning, frames and crops,
 * grey filters, size reading, SVG output, document records and database blobs. The fixture writes
 * a red and blue PNG into a temporary image folder, makes items on its label and runs them through
 * a shared render pass, mostly once for screen preview and once for print. Geometry tests instead
 * take a box from DrawRect and pass it through AdjustDrawRect. Two tests need no label and call
 * the filter and the header reader directly. At the end the same item type is plugged into the
 * shared renderer suite through a small adapter that supplies a sample.
 */
#include "renderer_suite.h"
#include "runtime/core/binary_writer.h"
#include "runtime/data/data.h"
#include "runtime/data/sql_dataset.h"
#include "runtime/model/image_size.h"
#include "runtime/model/label.h"
#include "runtime/model/layer.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "visual/component/factory.h"
#include "visual/render/image_filters.h"
#include "visual/renderers/image.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;

// 254 dots an inch over 25.4 mm gives exactly 10 pixels a millimetre, so the expected rectangles
// are whole numbers. An item 10000 base units wide is 10 mm, thus 100 pixels.
constexpr int32_t kImageDpi = 254; // 10 pixels a millimetre

// A picture whose left half is red and right half blue, encoded as PNG.
QByteArray HalvesPng(int aWidth, int aHeight) {
    // The whole image is filled blue first and the left half then overpainted red. With an odd
    // width the integer division leaves the middle column blue. PNG is lossless, so the tests can
    // compare colours exactly.
    QImage image(aWidth, aHeight, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < aHeight; ++y)
        for (int x = 0; x < aWidth / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Returns void because ASSERT_TRUE needs that in a helper. A failed open leaves only this
// function, and the caller runs on with the failure recorded. The file is flushed and closed when
// it goes out of scope, so the content is complete for a reader opened after the call.
void WriteFile(const QString& aPath, const QByteArray& aBytes) {
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(aBytes);
}

// Sets the stored name directly, as a document may carry it.
class TImageProbe : public TQDXImage {
public:
    using TQDXImage::TQDXImage;
    // Replaces fFile without going through a setter and empties fArrayB, so that a record written
    // from the probe carries the name alone and not picture bytes left from before.
    void StoreName(const QString& aName) {
        fFile = aName;
        fArrayB.clear();
    }
};

class ImageRendererTest : public ::testing::Test {
protected:
    // Runs before each test, and a failed assertion here skips the test body. The image folder is
    // a subfolder of the temporary root, which leaves room beside it for files that a document
    // must not reach.
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        ASSERT_TRUE(QDir(fRoot.path()).mkdir(QStringLiteral("pictures")));
        fFolder = fRoot.filePath(QStringLiteral("pictures"));
        fLabel.SetImageFolder(fFolder);
        WriteFile(fFolder + QStringLiteral("/wide.png"), HalvesPng(200, 100));
    }

    // A picture item over (0, 0) to (aWidth, aHeight) mm / 100, showing wide.png.
    TQDXImage* Make(int64_t aWidth, int64_t aHeight) {
        // The path handed over is absolute and lies inside the label's image folder, so SetUp must
        // have set that folder and written the file first.
        return TQDXFactory::AddBaseImage(&fLabel, 0, 0, aWidth, aHeight,
                                         fFolder + QStringLiteral("/wide.png"));
    }

    // Members are destroyed in reverse order, so the label and its items are gone before the
    // temporary directory is removed from disk. Keep fRoot declared first.
    QTemporaryDir fRoot;
    QString fFolder;
    test::TVisualLabel fLabel;
    test::TRenderPass fPass;
};

TEST_F(ImageRendererTest, AspectFitPlacesThePictureByItsAlignment) {
    TQDXImage* image = Make(10000, 10000); // 100 × 100 pixels
    fPass.Setup(dsPreview, kImageDpi);
    struct TCase {
        TQDXImgAlign align;
        int32_t w, h; // the picture's pixels once turned
        QRectF expected;
    };
    // A 200 × 100 picture is halved to 100 × 50 in the square box, leaving 50 pixels of height to
    // share out: centred puts 25 above, top puts 0 and bottom puts 50. The turned cases do the
    // same across the width.
    const TCase cases[] = {
        {TQDXImgAlign::iaCenter, 200, 100, {0, 25, 100, 50}},
        {TQDXImgAlign::iaLeftTop, 200, 100, {0, 0, 100, 50}},
        {TQDXImgAlign::iaRightBottom, 200, 100, {0, 50, 100, 50}},
        // Turned by 90 degrees the same picture is 100 × 200.
        {TQDXImgAlign::iaCenter, 100, 200, {25, 0, 50, 100}},
        {TQDXImgAlign::iaRightBottom, 100, 200, {50, 0, 50, 100}},
    };
    for (const TCase& c : cases) {
        image->SetImageAlign(c.align);
        // AdjustDrawRect changes the box in place, so each case starts from a fresh one.
        TImageBox box = image->DrawRect(fPass.fDrw, false);
        image->AdjustDrawRect(fPass.fDrw, box, false, c.w, c.h);
        EXPECT_EQ(box.dest, c.expected) << Ord(c.align) << " " << c.w;
    }
    // Inside a padded frame the picture keeps its aspect too: it fits the inset box.
    image->SetImageAlign(TQDXImgAlign::iaCenter);
    // The frame and padding matter only from here on. The first adjustment, with true, yields the
    // inset box. The second, with false, fits the picture into that result, so it must work on the
    // same box object. The width stays that of the inset, the height becomes half of it, and the
    // centre stays at 50.
    image->SetFrame(TQDXFrame::pfRectangle);
    image->SetPadding(1);
    TImageBox framed = image->DrawRect(fPass.fDrw, false);
    image->AdjustDrawRect(fPass.fDrw, framed, true, 200, 100);
    const QRectF inset = framed.dest;
    image->AdjustDrawRect(fPass.fDrw, framed, false, 200, 100);
    EXPECT_DOUBLE_EQ(framed.dest.width(), inset.width());
    EXPECT_DOUBLE_EQ(framed.dest.width(), 2 * framed.dest.height());
    EXPECT_DOUBLE_EQ(framed.dest.center().y(), 50);
    image->SetFrame(TQDXFrame::pfNone);

    // Without the aspect kept the picture fills the box.
    image->SetAspectRatio(false);
    // With the aspect released, the 2:1 picture is stretched over all 100 × 100 pixels.
    TImageBox box = image->DrawRect(fPass.fDrw, false);
    image->AdjustDrawRect(fPass.fDrw, box, false, 200, 100);
    EXPECT_EQ(box.dest, QRectF(0, 0, 100, 100));
}

TEST_F(ImageRendererTest, DrawsAndPrintsTheFittedPicture) {
    TQDXImage* image = Make(10000, 10000);
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        // The canvas is 120 pixels for a 100 pixel box, so ink spilling past the right or bottom
        // edge would widen the ink box and fail the comparison. The columns 10 and 90 lie on
        // either side of the colour change at 50.
        const QImage out = fPass.Raster(*image, state, 120, kImageDpi);
        EXPECT_EQ(test::InkBox(out), QRect(0, 25, 100, 50)) << Ord(state);
        EXPECT_EQ(out.pixel(10, 50), qRgb(255, 0, 0)) << Ord(state);
        EXPECT_EQ(out.pixel(90, 50), qRgb(0, 0, 255)) << Ord(state);
    }
    EXPECT_EQ(image->ImgWidth(), 200);
    EXPECT_EQ(image->ImgHeight(), 100);
}

TEST_F(ImageRendererTest, QuarterTurnRotatesThePictureCounterClockwise) {
    // Turned, the 200 × 100 picture measures 100 × 200 and fits at scale 1 with no margin. Fitting
    // it by its unturned size would leave gaps and shrink the ink box.
    TQDXImage* image = Make(10000, 20000); // 100 × 200 pixels: the turned picture fills it
    image->SetAngle(TQDXAngle::ag90);
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        const QImage out = fPass.Raster(*image, state, 220, kImageDpi);
        EXPECT_EQ(test::InkBox(out), QRect(0, 0, 100, 200)) << Ord(state);
        // The picture's left (red) half now lies at the bottom.
        EXPECT_EQ(out.pixel(50, 190), qRgb(255, 0, 0)) << Ord(state);
        EXPECT_EQ(out.pixel(50, 10), qRgb(0, 0, 255)) << Ord(state);
    }
}

TEST_F(ImageRendererTest, CircleFrameDrawsIntoTheInscribedSquare) {
    TQDXImage* image = Make(20000, 10000); // 200 × 100 pixels
    image->SetFrame(TQDXFrame::pfCircle);
    image->SetPenWidth(0.5f);
    fPass.Setup(dsPreview, kImageDpi);
    TImageBox box = image->DrawRect(fPass.fDrw, false);
    // The circle takes the shorter side as its diameter: 100 pixels gives radius 50, and centring
    // it in the 200 pixel width starts it at x = 50.
    EXPECT_FLOAT_EQ(box.ra, 50);
    EXPECT_FLOAT_EQ(box.x1, 50);
    EXPECT_FLOAT_EQ(box.y1, 0);
    EXPECT_EQ(box.dest, QRectF(50, 0, 100, 100));
    image->AdjustDrawRect(fPass.fDrw, box, true, 200, 100);
    // A square inside a circle of radius 50 has side √2 × 50, about 70.71. Half of the 0.5 pen
    // width is taken off at both ends so that the picture does not run under the outline. The
    // comparison allows 1e-4 for rounding.
    const double inset = BasePtoY(0.25f, fPass.fDrw);
    const double side = std::sqrt(2.0) * 50 - 2 * inset;
    EXPECT_NEAR(box.dest.width(), side, 1e-4);
    EXPECT_NEAR(box.dest.height(), side, 1e-4);
    EXPECT_NEAR(box.dest.center().x(), 100, 1e-4);
    EXPECT_NEAR(box.dest.center().y(), 50, 1e-4);
}

TEST_F(ImageRendererTest, CropCircleClipsThePicture) {
    TQDXImage* image = Make(10000, 10000);
    image->SetFrame(TQDXFrame::pfCropCircle);
    image->SetPenWidth(0);
    image->SetAspectRatio(false);
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        const QImage out = fPass.Raster(*image, state, 120, kImageDpi);
        // Pixel (3, 3) is about 66 pixels from the centre, outside the radius of 50, so it must
        // stay transparent. Column 50 is the first one of the blue half once 200 columns are
        // squeezed into 100.
        EXPECT_EQ(qAlpha(out.pixel(3, 3)), 0) << Ord(state);
        EXPECT_EQ(out.pixel(50, 50), qRgb(0, 0, 255)) << Ord(state);
    }
}

TEST_F(ImageRendererTest, FrameAndCropAlikeOnScreenAndPaper) {
    // An unfilled rectangle frame keeps its 1 mm outline inside the box and the picture
    // starts where the outline ends; a filled one centres it on the edges.
    TQDXImage* image = Make(10000, 10000);
    image->SetAspectRatio(false);
    image->SetFrame(TQDXFrame::pfRectangle);
    image->SetPenWidth(1);
    image->SetFilled(false);
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        const QImage out = fPass.Raster(*image, state, 120, kImageDpi);
        EXPECT_EQ(test::InkBox(out), QRect(0, 0, 100, 100)) << Ord(state);
        // The pen is 1 mm, thus 10 pixels, and covers columns 0 to 9 when kept inside the box.
        // Column 8 is therefore outline and column 11 is picture.
        EXPECT_EQ(out.pixel(8, 50), qRgb(0, 0, 0)) << Ord(state);
        EXPECT_EQ(out.pixel(11, 50), qRgb(255, 0, 0)) << Ord(state);
    }
    image->SetFilled(true);
    // Green appears neither in the outline nor in the picture, so red at column 6 also shows that
    // the picture covers the fill.
    image->SetBackColor(0xFF00FF00);
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        const QImage out = fPass.Raster(*image, state, 120, kImageDpi);
        // Centred on the edge, the 10 pixel outline reaches 5 pixels out on each side. The canvas
        // starts at 0, so the part left of and above the box is cut off and the expected ink is
        // 105 × 105 pixels from the origin.
        EXPECT_EQ(test::InkBox(out), QRect(-5, -5, 110, 110).intersected(out.rect())) << Ord(state);
        EXPECT_EQ(out.pixel(3, 50), qRgb(0, 0, 0)) << Ord(state);
        EXPECT_EQ(out.pixel(6, 50), qRgb(255, 0, 0)) << Ord(state);
    }
    // The crop circle crops a wide picture to the oval of where it is fitted, 100 × 50 pixels.
    TQDXImage* cropped = Make(10000, 10000);
    cropped->SetFrame(TQDXFrame::pfCropCircle);
    cropped->SetPenWidth(0);
    cropped->SetFilled(false);
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        const QImage out = fPass.Raster(*cropped, state, 120, kImageDpi);
        EXPECT_EQ(out.pixel(30, 50), qRgb(255, 0, 0)) << Ord(state);
        // The oval has half axes 50 and 25 around (50, 50). For (5, 30) the sum is 0.81 + 0.64 =
        // 1.45, above 1, so it is clipped although it lies within the fitted rectangle, whose rows
        // run from 25 to 75.
        EXPECT_EQ(qAlpha(out.pixel(5, 30)), 0) << Ord(state);
    }
}

TEST_F(ImageRendererTest, EditorOutlineOnlyForAnUnselectedItemInTheLabel) {
    TQDXImage* image = Make(10000, 10000);
    // Counts the painted paths that match in pen, colour and exact bounds. Any other painting of
    // the item is ignored, so the count is 1 or 0 whatever else is drawn.
    const auto outlines = [&](TQDXDrawState aState) {
        int n = 0;
        for (const test::TPainted& p : fPass.Record(*image, aState, kImageDpi))
            // 0.1 mm is one pixel here: the outline runs half a pixel inside the box.
            n += p.fPen.style() != Qt::NoPen && p.fPen.color().rgba() == 0xFFC0C0C0u &&
                 p.fPath.boundingRect() == QRectF(0.5, 0.5, 99, 99);
        return n;
    };
    EXPECT_EQ(outlines(dsLabel), 1);
    EXPECT_EQ(outlines(dsPreview), 0);
    EXPECT_EQ(outlines(dsExport), 0);
    image->SetState(TQDXItemState::isSelected);
    EXPECT_EQ(outlines(dsLabel), 0);
}

TEST_F(ImageRendererTest, FactoryMakesThePictureInBothUnits) {
    // The layer's colour and pen width are set before the items are made, since the new items are
    // expected to take them over at creation.
    TQDXLayer* layer = fLabel.GetActiveLayer();
    layer->SetColor(0xFF112233);
    layer->SetPenWidth(0.7f);
    TQDXImage* base = Make(3000, 2000);
    TQDXImage* mm =
        TQDXFactory::AddImage(&fLabel, 0, 0, 3, 2, fFolder + QStringLiteral("/wide.png"));
    // 3000 × 2000 base units and 3 × 2 mm must give the same end point. The stored name is the
    // bare file name, though a full path was passed in.
    for (TQDXImage* image : {base, mm}) {
        EXPECT_EQ(image->GetPoint(2).bX(), 3000);
        EXPECT_EQ(image->GetPoint(2).bY(), 2000);
        EXPECT_EQ(image->FileName(), QStringLiteral("wide.png"));
        EXPECT_EQ(image->GetColor(), 0xFF112233u);
        EXPECT_FLOAT_EQ(image->GetPenWidth(), 0.7f);
    }
}

TEST(ImageFilters, ScreenAndPaperGreyAndBlackAndWhite) {
    struct TCase {
        QRgb in;
        TQDXImgFilter filter;
        TFilterTarget target;
        int grey;
    };
    // Screen and paper weigh blue slightly differently, 29 against 28, so the target must be
    // passed on correctly. In black and white, the dark input 40 comes out as 180 rather than
    // black, and the light input 200 as full white.
    const TCase cases[] = {
        {qRgb(0, 0, 255), TQDXImgFilter::ifGrayScale, TFilterTarget::ftScreen, 29},
        {qRgb(0, 0, 255), TQDXImgFilter::ifGrayScale, TFilterTarget::ftPaper, 28},
        {qRgb(40, 40, 40), TQDXImgFilter::ifBlackWhite, TFilterTarget::ftScreen, 180},
        {qRgb(40, 40, 40), TQDXImgFilter::ifBlackWhite, TFilterTarget::ftPaper, 180},
        {qRgb(200, 200, 200), TQDXImgFilter::ifBlackWhite, TFilterTarget::ftPaper, 255},
    };
    for (const TCase& c : cases) {
        QImage image(2, 1, QImage::Format_ARGB32);
        image.fill(c.in);
        // Half transparent: the weights act on the colour, not on the premultiplied value.
        image.setPixel(1, 0, (c.in & 0x00FFFFFFu) | 0x80000000u);
        const QImage out = FilteredImage(image, c.filter, c.target);
        EXPECT_EQ(out.pixel(0, 0), qRgb(c.grey, c.grey, c.grey)) << c.grey;
        // Alpha must pass through unchanged. Had the filter worked on premultiplied values, blue
        // would enter as 128 instead of 255 and the grey would come out at about half.
        EXPECT_EQ(out.pixel(1, 0), qRgba(c.grey, c.grey, c.grey, 0x80)) << c.grey;
    }
}

TEST_F(ImageRendererTest, FilterOnScreenAndOnPaper) {
    QImage blue(4, 4, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    blue.save(fFolder + QStringLiteral("/blue.png"));
    TQDXImage* image =
        TQDXFactory::AddBaseImage(&fLabel, 0, 0, 1000, 1000, fFolder + QStringLiteral("/blue.png"));
    image->SetFilter(TQDXImgFilter::ifGrayScale);
    // The same pair of values as in the direct filter test, now reached through drawing, which
    // shows that preview picks the screen target and print the paper one. Pixel (5, 5) lies in the
    // middle of the 10 × 10 pixel item.
    EXPECT_EQ(fPass.Raster(*image, dsPreview, 20, kImageDpi).pixel(5, 5), qRgb(29, 29, 29));
    EXPECT_EQ(fPass.Raster(*image, dsPrint, 20, kImageDpi).pixel(5, 5), qRgb(28, 28, 28));
}

TEST_F(ImageRendererTest, BytesThatDoNotDecodeDrawAndPrintNothing) {
    TQDXImage* image = Make(10000, 10000);
    QBuffer junk;
    junk.setData("not a picture");
    junk.open(QIODevice::ReadOnly);
    image->LoadStream(junk);
    // Marks the new bytes as still to be decoded, so that the drawing below has to work from them
    // and not from the picture loaded by Make.
    image->SetNeedRead(true);
    for (TQDXDrawState state : {dsPreview, dsPrint})
        EXPECT_TRUE(test::InkBox(fPass.Raster(*image, state, 120, kImageDpi)).isEmpty())
            << Ord(state);
    // Checked after drawing: the failed decode leaves a width of 0, while the bytes stay as they
    // were loaded, so undecodable content is not lost from the item.
    EXPECT_EQ(image->ImgWidth(), 0);
    EXPECT_EQ(image->Bytes(), "not a picture");
}

TEST_F(ImageRendererTest, EmbeddingTakesTheFileBytesAndDrawingWritesNothing) {
    TQDXImage* image = Make(10000, 10000);
    QFile file(fFolder + QStringLiteral("/wide.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(image->Bytes(), file.readAll());
    const QByteArray before = image->Bytes();
    // Setting up the item may have marked the label as modified. The flag is cleared just before
    // drawing, so that only the drawing itself could set it again.
    fLabel.RemoveState(TQDXLabelState::lsModified);
    fPass.Raster(*image, dsLabel, 120, kImageDpi);
    EXPECT_EQ(image->Bytes(), before);
    EXPECT_FALSE(fLabel.Modified());
}

QByteArray Encoded(const QImage& aImage, const char* aFormat) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aImage.save(&buffer, aFormat);
    return bytes;
}

// The size comes from the picture's header, so the SVG knows it before anything is drawn.
TEST(ImagePixelSize, ReadsTheHeaderOfEachFormat) {
    // The pixels are left uninitialised, since only the size is compared.
    const QImage picture(37, 21, QImage::Format_RGB32);
    EXPECT_EQ(ImagePixelSize(Encoded(picture, "PNG")), QSize(37, 21));
    EXPECT_EQ(ImagePixelSize(Encoded(picture, "JPG")), QSize(37, 21));
    // A GIF's logical screen, little-endian after the signature.
    EXPECT_EQ(ImagePixelSize(QByteArray("GIF89a\x25\x00\x15\x00", 10)), QSize(37, 21));
    // Twenty bytes of a PNG end just after the width, before the height. The JPEG sample stops in
    // the middle of a segment length. Both must yield an empty size, as must plain text and no
    // bytes.
    for (const QByteArray& broken : {QByteArray("not a picture"), Encoded(picture, "PNG").left(20),
                                     QByteArray("\xFF\xD8\xFF\xE0\x00", 5), QByteArray()})
        EXPECT_TRUE(ImagePixelSize(broken).isEmpty());
}

TEST_F(ImageRendererTest, SvgWritesThePictureBeforeItIsDrawn) {
    TQDXImage* image = Make(20000, 20000);
    EXPECT_EQ(image->ImgWidth(), 200);
    EXPECT_EQ(image->ImgHeight(), 100);
    QStringList elements, defs;
    image->WriteSVG(elements, defs, TQDXExportSVG::svCurrentUnit, 1, false);
    // Stops the test on an empty list, on which the calls to last() below would be invalid.
    ASSERT_FALSE(elements.isEmpty());
    // Fitted at 2:1 into the 20 mm square, centred.
    EXPECT_TRUE(elements.last().startsWith(QStringLiteral("<image")));
    // The picture is 20 mm wide and so 10 mm high, which leaves (20 - 10) / 2 = 5 mm above it.
    EXPECT_TRUE(elements.last().contains(QStringLiteral(" y=\"5\"")))
        << elements.last().left(80).toStdString();
}

// Reads aSource's record back into a new item of aLabel, binary or JSON.
TQDXImage* ReadBack(test::TVisualLabel& aLabel, TQDXImage& aSource, bool aJson) {
    if (aJson)
        return dynamic_cast<TQDXImage*>(
            aLabel.ReadJsonItem(TQDXItemType::itImage, aSource.WriteJson()));
    QByteArray record;
    TBinaryWriter writer(record);
    aSource.WriteData(writer);
    TBinaryReader reader(record);
    return dynamic_cast<TQDXImage*>(
        aLabel.ReadItemRecord(reader, TQDXBaseLabel::kDocVersion, TQDXReadType::rdNormal));
}

TEST_F(ImageRendererTest, DocumentNamesOutsideTheImageFolderReadNothing) {
    const QString outside = fRoot.filePath(QStringLiteral("x.png"));
    // The outside file is a valid picture, so an empty result can only come from the name being
    // refused, not from content that fails to decode.
    WriteFile(outside, HalvesPng(20, 10));
    ASSERT_TRUE(QFile::link(outside, fFolder + QStringLiteral("/link.png")));
    // Covers a climb out of the folder, an absolute path, a link that sits inside the folder but
    // points outside, and a file that does not exist.
    for (const QString& name : {QStringLiteral("../x.png"), outside, QStringLiteral("link.png"),
                                QStringLiteral("gone.png")}) {
        for (bool json : {false, true}) {
            // The label owns every item made on it.
            auto* probe = new TImageProbe(&fLabel, false);
            // Points 1 and 2 span the usual 100 × 100 pixel box, so a picture that was read after
            // all would leave visible ink.
            probe->SetBase(1, 0, 0);
            probe->SetBase(2, 10000, 10000);
            probe->UpdateBounds();
            probe->StoreName(name);
            TQDXImage* image = ReadBack(fLabel, *probe, json);
            for (TQDXDrawState state : {dsPreview, dsPrint})
                EXPECT_TRUE(test::InkBox(fPass.Raster(*image, state, 120, kImageDpi)).isEmpty())
                    << name.toStdString() << json << Ord(state);
            EXPECT_TRUE(image->Bytes().isEmpty()) << name.toStdString() << json;
            EXPECT_EQ(image->ImgWidth(), 0);
        }
    }
}

// A picture bound to a blob field: each record prints its own, a record whose blob does not
// decode prints nothing and the next prints again.
TEST_F(ImageRendererTest, PrintsThePictureOfEachRecord) {
    const QString connection = QStringLiteral("image-renderer-print");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(fRoot.filePath(QStringLiteral("logos.db")));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE logos (id INTEGER, logo BLOB)")));
        // Values are bound in the order of the placeholders, first the id and then the blob. An
        // assertion that fails inside the lambda leaves only the lambda.
        const auto insert = [&](int aId, const QByteArray& aBytes) {
            q.prepare(QStringLiteral("INSERT INTO logos VALUES (?, ?)"));
            q.addBindValue(aId);
            q.addBindValue(aBytes);
            ASSERT_TRUE(q.exec());
        };
        QImage green(4, 4, QImage::Format_ARGB32);
        green.fill(Qt::green);
        QByteArray greenPng;
        QBuffer buffer(&greenPng);
        buffer.open(QIODevice::WriteOnly);
        green.save(&buffer, "PNG");
        insert(1, HalvesPng(4, 4).left(10000));
        insert(2, greenPng);
        insert(3, QByteArray("broken"));
        insert(4, greenPng);
        TQDXSqlDataset logos(db, QStringLiteral("SELECT * FROM logos ORDER BY id"),
                             QStringLiteral("Logos"));
        logos.Open();
        TQDXData* data = fLabel.Data();
        data->Datasets().Add()->SetDataset(&logos);
        data->SetDataSel(QStringLiteral("Logos"));
        data->SetLinkData(true);
        data->Reset();

        TQDXImage* image = Make(1000, 1000); // 10 × 10 pixels
        // Stretched over the 10 × 10 pixels, the red half covers columns 0 to 4, so the sampled
        // pixel (2, 5) is red for the first record and has picture under it for each one that
        // decodes.
        image->SetAspectRatio(false);
        image->SetData(TQDXFillType::ftNone, QStringLiteral("[logo"), QString());
        std::vector<QRgb> printed;
        data->First();
        // The item is drawn before Next moves on, so printed[0] belongs to id 1.
        for (int record = 0; record < 4; ++record, data->Next())
            printed.push_back(fPass.Raster(*image, dsPrint, 20, kImageDpi).pixel(2, 5));
        EXPECT_EQ(printed[0], qRgb(255, 0, 0));
        EXPECT_EQ(printed[1], qRgb(0, 255, 0));
        // Transparent means that the green of the record before does not linger. The last record
        // repeats that green to show that one failed decode does not block later ones.
        EXPECT_EQ(qAlpha(printed[2]), 0);
        EXPECT_EQ(printed[3], qRgb(0, 255, 0));
    }
    QSqlDatabase::removeDatabase(connection);
}

// The adapter handed to RendererSuite: it names the item class and makes a sample on a label the
// suite supplies. The folder is static, so it is created on the first call and the file is written
// once, but each label still has to be pointed at it.
struct TImageRenderer {
    using TClass = TQDXImage;
    // wide.png in an image folder kept for the whole run.
    static TClass* Sample(test::TVisualLabel& aLabel) {
        static QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("wide.png"));
        if (!QFile::exists(file)) WriteFile(file, HalvesPng(200, 100));
        aLabel.SetImageFolder(folder.path());
        TQDXImage* image = TQDXFactory::AddBaseImage(&aLabel, 10000, 10000, 40000, 20000, file);
        image->SetPenWidth(0.5f);
        return image;
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Image, RendererSuite, TImageRenderer);

} // namespace
} // namespace qdx::vcl
