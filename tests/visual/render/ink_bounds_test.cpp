// The measuring device against the raster engine: the same calls drawn on an image and on the
// device ink no pixel of the image beyond the measured bounds but the anti-aliased rim.

#include "support/visual/gui.h"
#include "visual/render/ink_bounds.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTextLayout>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace qdx::vcl {
namespace {

constexpr int kSide = 400;

// The pixels of aImage other than white that do not lie within aBounds grown by a pixel, as a
// message; empty when there are none.
std::string InkBeyond(const QImage& aImage, const QRectF& aBounds) {
    const QRectF within = aBounds.adjusted(-1, -1, 1, 1);
    int count = 0;
    QRect beyond;
    for (int y = 0; y < aImage.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(aImage.constScanLine(y));
        for (int x = 0; x < aImage.width(); ++x)
            if (row[x] != 0xFFFFFFFF &&
                (aBounds.isNull() || !within.contains(QRectF(x, y, 1, 1)))) {
                ++count;
                beyond |= QRect(x, y, 1, 1);
            }
    }
    if (count == 0) return {};
    return QStringLiteral("%1 pixels beyond (%2, %3 to %4, %5): (%6, %7 to %8, %9)")
        .arg(count)
        .arg(aBounds.left())
        .arg(aBounds.top())
        .arg(aBounds.right())
        .arg(aBounds.bottom())
        .arg(beyond.left())
        .arg(beyond.top())
        .arg(beyond.right())
        .arg(beyond.bottom())
        .toStdString();
}

// One random scene: a primitive of each kind the engine takes, a pen of any cap, join, mitre
// limit, width (cosmetic or not, dashed or not), a transform that moves, turns and scales, and
// at times a clip.
struct TScene {
    explicit TScene(quint32 aSeed) : rng(aSeed) {}
    QRandomGenerator rng;
    double Real(double a, double b) { return a + (b - a) * rng.generateDouble(); }
    int Int(int aBelow) { return static_cast<int>(rng.bounded(aBelow)); }
    QPointF Point() { return {Real(80, 320), Real(80, 320)}; }

    // The scene's state on aPainter and the primitive drawn on it.
    std::function<void(QPainter&)> Make() {
        QTransform transform;
        transform.translate(Real(-20, 20), Real(-20, 20));
        transform.translate(kSide / 2.0, kSide / 2.0);
        if (Int(3) != 0) transform.rotate(Real(0, 360));
        if (Int(2) != 0) transform.scale(Real(0.25, 3), Real(0.25, 3));
        transform.translate(-kSide / 2.0, -kSide / 2.0);
        QPen pen(Qt::black);
        pen.setWidthF(Int(4) == 0 ? 0 : Int(2) != 0 ? Real(0, 3) : Real(0, 60));
        const Qt::PenCapStyle caps[] = {Qt::FlatCap, Qt::SquareCap, Qt::RoundCap};
        const Qt::PenJoinStyle joins[] = {Qt::MiterJoin, Qt::BevelJoin, Qt::RoundJoin,
                                          Qt::SvgMiterJoin};
        pen.setCapStyle(caps[Int(3)]);
        pen.setJoinStyle(joins[Int(4)]);
        pen.setMiterLimit(Int(3) == 0 ? Real(0, 10) : 2);
        pen.setCosmetic(Int(5) == 0);
        if (Int(6) == 0) pen.setStyle(Qt::DashDotLine);
        if (Int(6) == 0) pen = QPen(Qt::NoPen);
        const QBrush brush = Int(2) != 0 ? QBrush(Qt::blue) : QBrush(Qt::NoBrush);
        const bool smooth = Int(2) != 0;
        const bool clip = Int(5) == 0;
        const QRectF clipRect(Point(), Point());
        const auto state = [=](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing, smooth);
            p.setTransform(transform);
            if (clip) p.setClipRect(clipRect);
            p.setPen(pen);
            p.setBrush(brush);
        };
        // At times without height or width, or with a point repeated: lines that turn back on
        // themselves.
        QRectF rect(Point(), Point());
        if (Int(6) == 0) rect.setHeight(0);
        if (Int(6) == 0) rect.setWidth(0);
        QPolygonF points;
        for (int i = 0, n = 2 + Int(5); i < n; ++i) {
            points << Point();
            if (Int(5) == 0) points << points.back();
        }
        if (Int(8) == 0) points << points.front() << points[1];
        switch (Int(9)) {
        case 0: {
            QPainterPath path(Point());
            for (int i = 0, n = 1 + Int(5); i < n; ++i)
                if (Int(2) != 0)
                    path.lineTo(Point());
                else
                    path.cubicTo(Point(), Point(), Point());
            if (Int(2) != 0) path.closeSubpath();
            if (Int(4) == 0) {
                path.moveTo(Point());
                path.lineTo(Point());
            }
            return [=](QPainter& p) { state(p), p.drawPath(path); };
        }
        case 1:
            return [=](QPainter& p) { state(p), p.drawRect(rect); };
        case 2:
            return [=](QPainter& p) { state(p), p.drawEllipse(rect); };
        case 3:
            return [=](QPainter& p) { state(p), p.drawLine(points[0], points[1]); };
        case 4:
            return [=](QPainter& p) { state(p), p.drawPoints(points); };
        case 5:
            return [=](QPainter& p) { state(p), p.drawPolygon(points); };
        case 6:
            return [=](QPainter& p) { state(p), p.drawPolyline(points); };
        case 7: {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(Int(56) + 4);
            font.setItalic(Int(2) != 0);
            const QString texts[] = {QStringLiteral("Hello fjy"), QStringLiteral("ÄÖÜ Éjg"),
                                     QStringLiteral("WWW fff"), QStringLiteral("Å ſ ‰ ÿ")};
            const QString text = texts[Int(4)];
            QTextLayout layout(text, font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            const QPointF at = Point(), runAt = Point();
            return [=](QPainter& p) {
                state(p);
                p.setFont(font);
                p.drawText(at, text);
                for (const QGlyphRun& run : runs)
                    p.drawGlyphRun(runAt, run);
            };
        }
        default: {
            QImage picture(7, 5, QImage::Format_ARGB32);
            picture.fill(Qt::red);
            return [=](QPainter& p) { state(p), p.drawImage(rect, picture); };
        }
        }
    }
};

TEST(InkBounds, HoldWhatTheRasterEngineInks) {
    test::UseGui();
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    TInkDevice device;
    for (quint32 seed = 1; seed <= 3000; ++seed) {
        SCOPED_TRACE(testing::Message() << "scene " << seed);
        const std::function<void(QPainter&)> draw = TScene(seed).Make();
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            draw(painter);
        }
        QPainter painter(&device);
        device.Reset();
        draw(painter);
        painter.end();
        EXPECT_EQ(InkBeyond(image, device.Bounds()), "");
    }
}

// What is measured is the drawing's own reach, not a margin about everything: a mitred corner to
// its tip, a square cap a corner further, a clip cuts it short, and nothing drawn is nothing.
TEST(InkBounds, MeasureTheDrawingItself) {
    test::UseGui();
    TInkDevice device;
    const auto measure = [&](const std::function<void(QPainter&)>& aDraw) {
        QPainter painter(&device);
        device.Reset();
        aDraw(painter);
        painter.end();
        return device.Bounds();
    };
    const auto pen = [](qreal aWidth, Qt::PenCapStyle aCap, Qt::PenJoinStyle aJoin) {
        return QPen(QBrush(Qt::black), aWidth, Qt::SolidLine, aCap, aJoin);
    };
    // A rectangle's corners: half the pen out on every side, whatever its join.
    const QRectF frame = measure([&](QPainter& p) {
        p.setPen(pen(20, Qt::FlatCap, Qt::MiterJoin));
        p.drawRect(QRectF(100, 100, 50, 30));
    });
    EXPECT_NEAR(frame.left(), 90 - 1.5, 1e-6);
    EXPECT_NEAR(frame.bottom(), 140 + 1.5, 1e-6);
    // A sharp corner's mitre: a triangle with a 20-unit pen, its tip below the apex.
    const QPolygonF sharp({QPointF(100, 100), QPointF(110, 200), QPointF(120, 100)});
    const QRectF mitred = measure([&](QPainter& p) {
        p.setPen(pen(20, Qt::FlatCap, Qt::MiterJoin));
        p.drawPolyline(sharp);
    });
    const QRectF bevelled = measure([&](QPainter& p) {
        p.setPen(pen(20, Qt::FlatCap, Qt::BevelJoin));
        p.drawPolyline(sharp);
    });
    EXPECT_GT(mitred.bottom(), bevelled.bottom() + 30);
    EXPECT_NEAR(bevelled.bottom(), 210 + 1.5, 1);
    // A square cap reaches half the pen along the line; a flat one does not.
    const QRectF square = measure([&](QPainter& p) {
        p.setPen(pen(10, Qt::SquareCap, Qt::MiterJoin));
        p.drawLine(QPointF(100, 100), QPointF(200, 100));
    });
    const QRectF flat = measure([&](QPainter& p) {
        p.setPen(pen(10, Qt::FlatCap, Qt::MiterJoin));
        p.drawLine(QPointF(100, 100), QPointF(200, 100));
    });
    EXPECT_NEAR(flat.right(), 200 + 1.5, 1e-6);
    EXPECT_NEAR(square.right(), 205 + 1.5, 1e-6);
    EXPECT_NEAR(flat.top(), 95 - 1.5, 1e-6);
    // Under a turn and a scale, and cut by a clip.
    const QRectF turned = measure([&](QPainter& p) {
        p.translate(200, 200);
        p.rotate(90);
        p.scale(2, 2);
        p.fillRect(QRectF(0, 0, 10, 20), Qt::black);
    });
    EXPECT_NEAR(turned.left(), 160, 1e-6);
    EXPECT_NEAR(turned.bottom(), 220, 1e-6);
    const QRectF clipped = measure([&](QPainter& p) {
        p.setClipRect(QRectF(0, 0, 120, 400));
        p.fillRect(QRectF(100, 100, 100, 10), Qt::black);
    });
    EXPECT_LE(clipped.right(), 121);
    EXPECT_TRUE(measure([](QPainter& p) {
                    p.setPen(Qt::NoPen);
                    p.drawRect(QRectF(0, 0, 10, 10));
                }).isNull());
}

} // namespace
} // namespace qdx::vcl
