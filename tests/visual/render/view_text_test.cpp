// Glyphs larger than the view: drawn through the view as the raster engine draws them whole,
// still shown at sizes where the engine draws none, and measured whole by the measuring device.

#include "support/visual/gui.h"
#include "visual/render/fonts.h"
#include "visual/render/ink_bounds.h"
#include "visual/render/view_text.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <functional>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

constexpr int kTextSide = 160;

QImage DrawnText(const std::function<void(QPainter&)>& aDraw) {
    QImage image(kTextSide, kTextSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    aDraw(painter);
    return image;
}

int DarkPixels(const QImage& aImage) {
    int dark = 0;
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            dark += qGray(aImage.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

QGlyphRun ReferenceRun(const QString& aText) {
    QTextLayout layout(aText, MeasureFont(QStringLiteral("Liberation Sans"), false, false, RefEm));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns().front();
}

// The painter's transform that scales glyphs of the reference em by aScale, turned by aTurn,
// and puts the middle of the first glyph's box on the middle of the picture.
QTransform OnFirstGlyph(const QGlyphRun& aRun, double aScale, double aTurn) {
    const QRectF box = aRun.rawFont()
                           .boundingRect(aRun.glyphIndexes().front())
                           .translated(aRun.positions().front());
    QTransform t;
    t.translate(kTextSide / 2.0, kTextSide / 2.0);
    t.rotate(aTurn);
    t.scale(aScale, aScale);
    t.translate(-box.center().x(), -box.center().y());
    return t;
}

// Glyphs 4,000 to 8,000 pixels high, upright or turned, with the view on an edge of the first
// one: the raster engine fills them as outlines, and the view's outlines ink the same pixels.
TEST(ViewText, GlyphsLargerThanTheViewInkAsTheEnginesOwn) {
    test::UseGui();
    const QGlyphRun run = ReferenceRun(QStringLiteral("Far"));
    for (const double turn : {0.0, 30.0, 90.0})
        for (const double scale : {2.0, 3.7}) {
            // The edge of the stem of the F, a fifth of its box right of its middle.
            QTransform t = OnFirstGlyph(run, scale, turn);
            t.translate(-0.2 * run.rawFont().averageCharWidth(), 0);
            const auto draw = [&](bool aInView) {
                return DrawnText([&](QPainter& p) {
                    p.setRenderHint(QPainter::Antialiasing);
                    p.setTransform(t);
                    if (aInView)
                        DrawGlyphRunInView(p, QPointF(), run);
                    else
                        p.drawGlyphRun(QPointF(), run);
                });
            };
            const QImage whole = draw(false), seen = draw(true);
            EXPECT_GT(DarkPixels(whole), 0);
            int most = 0;
            for (int y = 0; y < kTextSide; ++y)
                for (int x = 0; x < kTextSide; ++x)
                    most = std::max(most,
                                    std::abs(qGray(whole.pixel(x, y)) - qGray(seen.pixel(x, y))));
            EXPECT_LE(most, 4) << "turn " << turn << " scale " << scale;
        }
}

// A glyph a million pixels high, which the raster engine leaves out, and a text 2 km high at
// the screen's resolution: the view inside their first letter's stem is inked all over.
TEST(ViewText, GlyphsFarLargerStillShow) {
    test::UseGui();
    const QGlyphRun run = ReferenceRun(QStringLiteral("I"));
    const QImage glyph = DrawnText([&](QPainter& p) {
        p.setTransform(OnFirstGlyph(run, 500, 20));
        DrawGlyphRunInView(p, QPointF(), run);
    });
    EXPECT_EQ(DarkPixels(glyph), kTextSide * kTextSide);
    QFont font = MeasureFont(QStringLiteral("Liberation Sans"), false, false, 1);
    font.setPixelSize(8'000'000);
    const QRectF stem = QFontMetricsF(MeasureFont(font.family(), false, false, RefEm))
                            .boundingRect(QStringLiteral("I"));
    const double k = 8'000'000.0 / RefEm;
    const QImage text = DrawnText([&](QPainter& p) {
        p.setFont(font);
        DrawTextInView(p, QPointF(kTextSide / 2.0, kTextSide / 2.0) - stem.center() * k,
                       QStringLiteral("I"));
    });
    EXPECT_EQ(DarkPixels(text), kTextSide * kTextSide);
}

// The measuring device keeps a text's whole extent: it takes the text as it is.
TEST(ViewText, MeasuredWhole) {
    test::UseGui();
    const QFont font = MeasureFont(QStringLiteral("Liberation Sans"), false, false, RefEm);
    const auto measured = [&](bool aInView) {
        TInkDevice device;
        QPainter painter(&device);
        painter.scale(2500, 2500);
        painter.setFont(font);
        if (aInView)
            DrawTextInView(painter, QPointF(10, 10), QStringLiteral("Far"));
        else
            painter.drawText(QPointF(10, 10), QStringLiteral("Far"));
        painter.end();
        return device.Bounds();
    };
    EXPECT_EQ(measured(true), measured(false));
    EXPECT_GT(measured(true).width(), 1e6);
}

} // namespace
} // namespace qdx::vcl
