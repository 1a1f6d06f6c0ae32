// A symbol's marks on a PDF page: written in cells of their grid, they draw the same picture as
// in device coordinates, in far fewer bytes.

#include "support/visual/pdf_raster.h"
#include "visual/render/marks_fill.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

constexpr int kPdfDpi = 1200;

// Pixels darker than mid grey.
int InkPixels(const QImage& aImage) {
    int ink = 0;
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            ink += aImage.constScanLine(y)[x] < 128 ? 1 : 0;
    return ink;
}

// Module runs of a small symbol at 0.5 mm (about 23.6 printer pixels) from a corner that lies on
// no whole pixel, and linear bars whose guard bars reach past the fifths of the bar height.
struct TMarkScene {
    std::vector<TRectF> marks;
    TMarkGrid grid;
};

TMarkScene QrLikeScene() {
    const float module = 0.5f * kPdfDpi / 25.4f;
    const float x = 301.37f, y = 455.81f;
    const int runs[][4] = {{0, 0, 7, 1}, {8, 0, 1, 1}, {11, 0, 2, 1}, {0, 1, 1, 5},
                           {6, 1, 1, 5}, {9, 1, 2, 1}, {2, 2, 3, 3},  {16, 1, 1, 6}};
    TMarkScene scene{{}, {QPointF(x, y), module, module}};
    for (const auto& r : runs)
        scene.marks.push_back({x + r[0] * module, y + r[1] * module, x + (r[0] + r[2]) * module,
                               y + (r[1] + r[3]) * module});
    return scene;
}

TMarkScene BarScene() {
    const float module = 0.33f * kPdfDpi / 25.4f;
    const float height = 16 * kPdfDpi / 25.4f;
    const float guard = height + 0.75f * 3 * kPdfDpi / 25.4f;
    const float x = 120.5f, y = 1500.25f;
    TMarkScene scene{{}, {QPointF(x, y), module, height / 5.0}};
    float u = 0;
    for (const int width : {1, 1, 2, 1, 3, 1, 1, 4, 2, 1, 1, 1}) {
        const float w = width * module;
        const bool isGuard = u < 3 * module;
        scene.marks.push_back({x + u, y, x + u + w, y + (isGuard ? guard : height)});
        u += w + module;
    }
    return scene;
}

QString WritePage(const QString& aFile, const std::vector<TMarkScene>& aScenes, bool aGrid) {
    QPdfWriter writer(aFile);
    writer.setResolution(kPdfDpi);
    writer.setPageSize(QPageSize(QPageSize::A7));
    QPainter painter(&writer);
    for (const TMarkScene& scene : aScenes)
        FillMarks(painter, scene.marks, QBrush(Qt::black),
                  aGrid ? std::optional<TMarkGrid>(scene.grid) : std::nullopt);
    // What follows keeps the painter's own pen, brush and transform.
    EXPECT_EQ(painter.pen().style(), Qt::SolidLine);
    EXPECT_EQ(painter.brush().style(), Qt::NoBrush);
    EXPECT_TRUE(painter.transform().isIdentity());
    painter.end();
    return aFile;
}

TEST(MarksFill, PdfMarksInGridCellsDrawTheSamePicture) {
    QTemporaryDir dir;
    const std::vector<TMarkScene> scenes = {QrLikeScene(), BarScene()};
    const QString cells = WritePage(dir.filePath(QStringLiteral("cells.pdf")), scenes, true);
    const QString device = WritePage(dir.filePath(QStringLiteral("device.pdf")), scenes, false);
    for (const int dpi : {300, 1200}) {
        SCOPED_TRACE(dpi);
        const QImage a = qdx::test::PdfPageInGrey(cells, 1, dpi);
        const QImage b = qdx::test::PdfPageInGrey(device, 1, dpi);
        ASSERT_EQ(a.format(), QImage::Format_Grayscale8);
        EXPECT_GT(InkPixels(a), 0);
        EXPECT_EQ(a, b);
    }
    // The file is mostly the page's marks; whole module counts take a fraction of its text.
    EXPECT_LT(QFileInfo(cells).size(), QFileInfo(device).size());
}

// Marks of random corners and sizes, some with edges on whole and half pixels, under scales and
// moves, some reaching past the image: filled as device pixels they cover what the engine covers
// when it draws them as shapes.
TEST(MarksFill, RasterMarksCoverTheSamePixelsAsShapes) {
    QRandomGenerator random(7);
    const auto value = [&](double aLimit) { return random.generateDouble() * aLimit; };
    for (int n = 0; n < 400; ++n) {
        SCOPED_TRACE(n);
        std::vector<TRectF> marks;
        for (int i = 0; i < 12; ++i) {
            float x = static_cast<float>(value(40)), y = static_cast<float>(value(40));
            float w = static_cast<float>(value(6)), h = static_cast<float>(value(20));
            if (i % 3 == 0) {
                x = std::round(x * 2) / 2;
                y = std::round(y);
                w = std::round(w * 2) / 2;
            }
            marks.push_back({x, y, x + w, y + h});
        }
        const QTransform transform = n % 4 == 0 ? QTransform::fromTranslate(std::round(value(9)), 3)
                                                : QTransform::fromTranslate(value(9), value(9))
                                                      .scale(0.5 + value(3), 0.5 + value(3));
        // The 32-bit formats take the pixels directly; another goes through the engine.
        const QImage::Format formats[] = {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32,
                                          QImage::Format_ARGB32, QImage::Format_RGB888};
        QImage filled(160, 200, formats[(n / 4) % 4]);
        filled.fill(Qt::white);
        QImage shapes = filled;
        {
            QPainter painter(&filled);
            painter.setTransform(transform);
            FillMarks(painter, marks, QBrush(Qt::black));
        }
        {
            QPainter painter(&shapes);
            painter.setTransform(transform);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            for (const TRectF& r : marks) {
                const QRectF mark(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom));
                painter.drawRects(&mark, 1);
            }
        }
        ASSERT_GT(InkPixels(shapes.convertToFormat(QImage::Format_Grayscale8)), 0);
        ASSERT_EQ(filled, shapes);
    }
}

} // namespace
} // namespace qdx::vcl
