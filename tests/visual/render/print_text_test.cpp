/*
 * Checks where PrintText puts a text and which way it runs. Each test opens a painter on a
 * recording device, hands it to the draw object through aC, prints one text and then maps the
 * recorded position through the recorded transform to get the baseline in device coordinates. That
 * point is compared with the anchor moved down by the font's ascent, once for four turns and once
 * under a page offset.
 */
#include "support/visual/gui.h"
#include "support/visual/recording_device.h"
#include "visual/render/draw.h"
#include "visual/render/print_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

// The escapement counts tenths of a degree counterclockwise, while Qt's angle counts degrees
// clockwise on a y axis that points down: 900 is -90, and 2700 is -270, the same turn as 90.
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
        // Qt applies the later call to the point first, so the ascent is turned about the origin
        // and then moved to the anchor. For 900 the point (0, ascent) turns to (ascent, 0), and
        // the baseline starts at (100 + ascent, 200).
        expected.translate(100, 200);
        expected.rotate(c.fAngle);
        const QPointF want = expected.map(QPointF(0, ascent));
        EXPECT_NEAR(baseline.x(), want.x(), 1e-3) << c.fEscapement;
        EXPECT_NEAR(baseline.y(), want.y(), 1e-3) << c.fEscapement;
        // The text runs along the turned x axis.
        const QPointF run = text.fTransform.map(text.fAt + QPointF(1, 0)) - baseline;
        // Taking the anchor off leaves only the turned unit vector, for 900 (0, -1): the text runs
        // upwards.
        EXPECT_NEAR(run.x(), expected.map(QPointF(1, 0)).x() - 100, 1e-6) << c.fEscapement;
        EXPECT_NEAR(run.y(), expected.map(QPointF(1, 0)).y() - 200, 1e-6) << c.fEscapement;
    }
}

// The printer's painter may start a page moved (Qt's PDF printer rounds the page top to whole
// points): text lies under that offset like the shapes do.
TEST(PrintText, StaysUnderThePagesOwnOffset) {
    test::UseGui();
    test::TRecordingDevice device(2000, 2000, 300);
    TQDXDraw drw;
    QPainter painter(&device);
    painter.translate(3, 7.5);
    drw.aC = &painter;
    // Taken after the translate, so that xPage holds the offset the page starts with.
    drw.xPage = painter.transform();
    const QTransform before = painter.transform();
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(50);
    PrintText(drw, font, 0xFF000000u, 100, 200, QStringLiteral("Text"), 0);
    // Compared while the painter is still active; whatever is drawn next relies on finding the
    // page's transform unchanged.
    EXPECT_EQ(painter.transform(), before);
    painter.end();

    ASSERT_EQ(device.Painted().size(), 1u);
    const test::TPainted& text = device.Painted().front();
    const QPointF baseline = text.fTransform.map(text.fAt);
    EXPECT_NEAR(baseline.x(), 103, 1e-3);
    EXPECT_NEAR(baseline.y(), 207.5 + QFontMetricsF(font, &device).ascent(), 1e-3);
}

} // namespace
} // namespace qdx::vcl
