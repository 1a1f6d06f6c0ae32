/*
 * Checks XPS output by its looks: one scene is painted on a QImage as the reference and on a
 * TXpsPage, which is saved, rendered by xpstopng and compared with the reference. The scene is
 * defined once in 96 dpi pixels, and the painter's scale adapts it to the page's resolution.
 * Rendering is at 96 dpi in both rounds, so the same boxes fit both images.
 */
#include "support/visual/gui.h"
#include "visual/export/xps_page.h"
#include "xps_test_tools.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

// The scene, in pixels of a 96 dpi page of 400 x 300.
constexpr QSize kXpsScenePixels(400, 300);

struct TXpsSceneElement {
    const char* name;
    QRect box;
};

// Each element's box, compared on its own so that one missing element cannot hide in the page.
const TXpsSceneElement kXpsSceneElements[] = {
    {"filled rectangles", {20, 20, 160, 80}}, {"dashed polyline", {15, 105, 250, 70}},
    {"turned path", {250, 20, 110, 110}},     {"clipped ellipse", {20, 180, 140, 100}},
    {"picture", {180, 190, 60, 40}},          {"text", {250, 185, 140, 100}},
};

// The channels stay in range, with red up to 59 * 4 = 236 and green down to 255 - 39 * 6 = 21. The
// gradient differs along both axes, so a flipped or shifted picture shows up as a difference.
QImage XpsScenePicture() {
    QImage picture(60, 40, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor(x * 4, 255 - y * 6, 120));
    return picture;
}

void DrawXpsScene(QPainter& aPainter) {
    aPainter.setRenderHint(QPainter::Antialiasing);
    aPainter.fillRect(QRectF(20, 20, 120, 60), QColor(200, 30, 30));
    // Half transparent and partly over the red one, so blending is tested too: about (100, 15,
    // 143) over the red and (127, 127, 255) over the white.
    aPainter.fillRect(QRectF(100, 40, 80, 60), QColor(0, 0, 255, 128));

    // One pixel wide: xpstopng counts dash lengths in page units rather than in stroke widths, and
    // the two agree only here; the markup tests check the widths.
    aPainter.setPen(QPen(QColor(0, 120, 0), 1, Qt::DashDotLine, Qt::FlatCap, Qt::MiterJoin));
    const QPointF polyline[] = {{20, 120}, {120, 160}, {200, 110}, {260, 170}};
    aPainter.drawPolyline(polyline, 4);

    aPainter.save();
    // Qt applies the last call first: the arrow's tip at 25,0 is stretched to 37.5,0, turned to
    // about 32.5,18.8 and moved to about 337.5,93.8. The pen is stretched along with the shape.
    aPainter.translate(305, 75);
    aPainter.rotate(30);
    aPainter.scale(1.5, 1);
    QPainterPath arrow;
    arrow.moveTo(-25, -20);
    arrow.lineTo(25, 0);
    arrow.lineTo(-25, 20);
    arrow.cubicTo(-10, 10, -10, -10, -25, -20);
    aPainter.setPen(QPen(Qt::black, 2));
    aPainter.setBrush(QColor(255, 160, 0));
    aPainter.drawPath(arrow);
    aPainter.restore();

    aPainter.save();
    // The clip is smaller than the ellipse, while the compared box holds the whole ellipse, so
    // paint that escapes the clip counts as a difference. The restore below keeps the clip off the
    // picture and the text.
    aPainter.setClipRect(QRectF(40, 190, 100, 50));
    aPainter.setPen(Qt::NoPen);
    aPainter.setBrush(QColor(128, 0, 160));
    aPainter.drawEllipse(QRectF(20, 180, 140, 100));
    aPainter.restore();

    aPainter.drawImage(QRectF(180, 190, 60, 40), XpsScenePicture());

    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels follows the painter's scale alone; a size in points would also depend on
    // the device's resolution and come out larger at 300 dpi.
    font.setPixelSize(28);
    aPainter.setFont(font);
    aPainter.setPen(Qt::black);
    aPainter.drawText(QPointF(260, 230), QStringLiteral("Label"));
    aPainter.drawText(QPointF(260, 270), QStringLiteral("4 2 7"));
}

QImage XpsSceneReference() {
    QImage image(kXpsScenePixels, QImage::Format_ARGB32);
    // A new QImage has undefined content, and xpstopng renders on white.
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawXpsScene(painter);
    return image;
}

struct TXpsDifference {
    double mean = 0;    // per channel, 0 to 255
    double changed = 0; // share of pixels with a channel off by more than a quarter
};

TXpsDifference XpsDifference(const QImage& aA, const QImage& aB, const QRect& aBox) {
    TXpsDifference result;
    long sum = 0;
    long changed = 0;
    // QRect's bottom and right are the last row and column inside the box, hence the inclusive
    // bounds. Both images must contain the box; alpha is not compared.
    for (int y = aBox.top(); y <= aBox.bottom(); ++y)
        for (int x = aBox.left(); x <= aBox.right(); ++x) {
            const QRgb a = aA.pixel(x, y);
            const QRgb b = aB.pixel(x, y);
            const int channel[] = {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                   std::abs(qBlue(a) - qBlue(b))};
            sum += channel[0] + channel[1] + channel[2];
            if (std::max({channel[0], channel[1], channel[2]}) > 64) ++changed;
        }
    const double pixels = static_cast<double>(aBox.width()) * aBox.height();
    result.mean = static_cast<double>(sum) / (pixels * 3);
    result.changed = static_cast<double>(changed) / pixels;
    return result;
}

TEST(XpsRenderTest, PageRendersLikeTheSameDrawingOnAnImageAtEitherResolution) {
    qdx::test::UseGui();
    const QImage reference = XpsSceneReference();
    for (const int dpi : {96, 300}) {
        SCOPED_TRACE(dpi);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("scene.xps"));
        TXpsPage page(QSizeF(kXpsScenePixels), dpi);
        {
            // The block ends the painter before Save, which refuses a page still being painted.
            QPainter painter(&page);
            // At 300 dpi the factor is 3.125, so the scene's 400 pixels span the page's 1250.
            painter.scale(dpi / 96.0, dpi / 96.0);
            DrawXpsScene(painter);
        }
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        QString error;
        ASSERT_TRUE(page.Save(out, &error)) << error.toStdString();
        // Closing flushes the file, so that xpstopng, a separate process, reads all of it.
        out.close();

        const QImage rendered = RenderXpsPage(file, 96);
        // A failed rendering gives a null image of size 0 x 0, which must stop the test before
        // pixels are read.
        ASSERT_EQ(rendered.size(), kXpsScenePixels);
        for (const TXpsSceneElement& element : kXpsSceneElements) {
            const TXpsDifference d = XpsDifference(reference, rendered, element.box);
            // The mean catches a slight error across the box, the share a strong one in few
            // pixels. The picture's box has 60 * 40 = 2400 pixels, so at most 71 may be far off,
            // which leaves room for differences in antialiasing.
            EXPECT_LT(d.mean, 4.0) << element.name;
            EXPECT_LT(d.changed, 0.03) << element.name;
        }
    }
}

} // namespace
} // namespace qdx::vcl::test
