#include "support/visual/gui.h"
#include "support/visual/recording_device.h"
#include "visual/render/draw.h"
#include "visual/render/print_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

struct TTextCase {
    int32_t fEscapement;
    double fAngle;
};

TEST(PrintText, AnchorsTheTopLeftAndTurnsAboutIt) {
    test::UseGui();
    const TTextCase cases[] = {{0, 0}, {900, -90}, {1800, 180}, {2700, 90}};
    for (const auto& c : cases) {
        test::TRecordingDevice device(2000, 2000, 300);
        TQDXDraw drw;
        QPainter painter(&device);
        drw.aC = &painter;
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(50);
        PrintText(drw, font, 0xFF00FF00u, 100, 200, QStringLiteral("Text"), c.fEscapement);
        painter.end();

        ASSERT_EQ(device.Painted().size(), 1u) << c.fEscapement;
        const test::TPainted& text = device.Painted().front();
        EXPECT_EQ(text.fText, QStringLiteral("Text"));
        EXPECT_EQ(text.fPen.color(), QColor(0, 255, 0));
        const double ascent = QFontMetricsF(font, &device).ascent();
        // The baseline lies one ascent below the anchor before the turn.
        const QPointF baseline = text.fTransform.map(text.fAt);
        QTransform expected;
        expected.translate(100, 200);
        expected.rotate(c.fAngle);
        const QPointF want = expected.map(QPointF(0, ascent));
        EXPECT_NEAR(baseline.x(), want.x(), 1e-3) << c.fEscapement;
        EXPECT_NEAR(baseline.y(), want.y(), 1e-3) << c.fEscapement;
        // The text runs along the turned x axis.
        const QPointF run = text.fTransform.map(text.fAt + QPointF(1, 0)) - baseline;
        EXPECT_NEAR(run.x(), expected.map(QPointF(1, 0)).x() - 100, 1e-6) << c.fEscapement;
        EXPECT_NEAR(run.y(), expected.map(QPointF(1, 0)).y() - 200, 1e-6) << c.fEscapement;
    }
}

} // namespace
} // namespace qdx::vcl
