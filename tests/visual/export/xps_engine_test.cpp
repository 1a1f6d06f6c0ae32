/*
 * Checks the XPS markup and picture parts that a page produces when a QPainter draws on it. Each
 * test paints on a TXpsPage, ends the painter, saves the page and looks at the elements and
 * attributes of the page part, or at the stored PNG parts. Drawing is done in device pixels while
 * the page counts in units of 1/96 inch, so most expectations are either pixel geometry under a
 * scaling RenderTransform or geometry already converted to page units.
 */
#include "support/visual/gui.h"
#include "visual/export/xps_page.h"
#include "xps_test_tools.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

// 300 dpi on a page of 96 x 96 units: one device pixel is 0.32 page units.
constexpr int kXpsEngineDpi = 300;
// One inch square, which makes 300 x 300 device pixels.
const QSizeF kXpsEnginePage(96, 96);
// The matrix that takes device pixels to page units, 96 / 300 = 0.32, with no offset. It is
// compared as text, so the number format matters too.
const QString kXpsEngineScale = QStringLiteral("0.32,0,0,0.32,0,0");

// Runs aDraw on a new page and returns the Path elements of the saved markup, in the order the
// reader gives them.
template <typename TDraw> QList<TXpsElement> XpsPathsDrawnBy(TDraw aDraw) {
    TXpsPage page(kXpsEnginePage, kXpsEngineDpi);
    {
        // The inner scope ends the painter before the page is saved, so the drawing is complete by
        // then. The other tests use the same scope for the same reason.
        QPainter painter(&page);
        aDraw(painter);
    }
    return XpsElementsNamed(SavedXpsParts(page).value(kXpsPagePart), QStringLiteral("Path"));
}

TEST(XpsEngineTest, DeviceReportsTheResolutionAndThePainterFillsThePage) {
    qdx::test::UseGui();
    TXpsPage page(QSizeF(96, 48), kXpsEngineDpi);
    // 96 x 48 units are 1 x 0.5 inch, hence 300 x 150 pixels at 300 dpi.
    EXPECT_EQ(page.width(), 300);
    EXPECT_EQ(page.height(), 150);
    EXPECT_EQ(page.logicalDpiX(), kXpsEngineDpi);
    EXPECT_EQ(page.physicalDpiY(), kXpsEngineDpi);
    // One inch is 25.4 mm, and the metric is a whole number.
    EXPECT_EQ(page.widthMM(), 25);
    {
        QPainter painter(&page);
        // The painter's window defaults to the device's size, so the Data checked below also shows
        // that painter and device agree on the 300 x 150 pixels.
        painter.fillRect(painter.window(), Qt::white);
    }
    const QList<TXpsElement> paths =
        XpsElementsNamed(SavedXpsParts(page).value(kXpsPagePart), QStringLiteral("Path"));
    ASSERT_EQ(paths.size(), 1);
    EXPECT_EQ(paths[0].attributes.value(QStringLiteral("RenderTransform")), kXpsEngineScale);
    EXPECT_EQ(paths[0].attributes.value(QStringLiteral("Data")),
              QStringLiteral("F0 M 0,0 L 300,0 L 300,150 L 0,150 L 0,0 Z"));
    EXPECT_EQ(paths[0].attributes.value(QStringLiteral("Fill")), QStringLiteral("#FFFFFFFF"));
}

// Draws the same line, 200 pixels long, with each pen and compares only the attributes that its
// case lists. Qt and XPS both count dashes in pen widths, so the patterns pass unchanged. The
// miter limit of an ordinary miter join doubles, from QPen's default of 2 pen widths to 4 half
// widths.
TEST(XpsEngineTest, PensBecomeStrokeAttributes) {
    qdx::test::UseGui();
    // Colours are written alpha first, so this half transparent blue becomes #800000FF.
    QPen custom(QColor(0, 0, 255, 128), 1.5, Qt::CustomDashLine, Qt::SquareCap, Qt::SvgMiterJoin);
    custom.setDashPattern({1, 3, 5, 3});
    custom.setDashOffset(2);
    custom.setMiterLimit(5);
    struct TCase {
        const char* name;
        QPen pen;
        QMap<QString, QString> expected; // an empty value: the attribute is absent
    };
    const TCase cases[] = {
        {"solid round",
         QPen(Qt::red, 3, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin),
         {{"RenderTransform", kXpsEngineScale},
          {"Data", "F0 M 0,0 L 200,0"},
          {"Stroke", "#FFFF0000"},
          {"StrokeThickness", "3"},
          {"StrokeStartLineCap", "Round"},
          {"StrokeEndLineCap", "Round"},
          {"StrokeLineJoin", "Bevel"},
          {"StrokeMiterLimit", ""},
          {"StrokeDashArray", ""}}},
        {"dashed miter",
         QPen(Qt::black, 2, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin),
         {{"StrokeThickness", "2"},
          {"StrokeLineJoin", "Miter"},
          {"StrokeMiterLimit", "4"},
          {"StrokeDashArray", "4 2"},
          {"StrokeDashCap", "Flat"},
          {"StrokeDashOffset", ""}}},
        {"custom dashes",
         custom,
         {{"Stroke", "#800000FF"},
          {"StrokeThickness", "1.5"},
          {"StrokeDashArray", "1 3 5 3"},
          {"StrokeDashCap", "Square"},
          {"StrokeDashOffset", "2"},
          // The SVG mitre's limit counts in half widths, as the page's does.
          {"StrokeMiterLimit", "5"}}},
        // A cosmetic pen keeps its pixel width on the page: its geometry is in page units.
        {"cosmetic",
         QPen(Qt::black, 0),
         {{"RenderTransform", ""}, {"Data", "F0 M 0,0 L 64,0"}, {"StrokeThickness", "0.32"}}},
    };
    // For the cosmetic pen the 200 pixels are written as 200 * 0.32 = 64 units, and its one pixel
    // width as 0.32.
    for (const TCase& c : cases) {
        const QList<TXpsElement> paths = XpsPathsDrawnBy([&](QPainter& aPainter) {
            aPainter.setPen(c.pen);
            aPainter.drawLine(QPointF(0, 0), QPointF(200, 0));
        });
        ASSERT_EQ(paths.size(), 1) << c.name;
        // QMap::value gives a null string for a missing key, and a null QString equals an empty
        // one, which is how an empty expectation matches an absent attribute.
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_EQ(paths[0].attributes.value(it.key()), it.value())
                << c.name << ": " << it.key().toStdString();
        // A line encloses nothing, so it must carry a stroke and no fill.
        EXPECT_FALSE(paths[0].attributes.contains(QStringLiteral("Fill"))) << c.name;
    }
}

TEST(XpsEngineTest, FillKeepsItsRuleAndThePainterOpacity) {
    qdx::test::UseGui();
    const QList<TXpsElement> paths = XpsPathsDrawnBy([](QPainter& aPainter) {
        // The opacity is to be its own attribute and not part of the colour: Fill keeps the full
        // alpha, FF, beside Opacity 0.5.
        aPainter.setOpacity(0.5);
        aPainter.setPen(Qt::NoPen);
        aPainter.setBrush(QColor(10, 20, 30));
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.addEllipse(0, 0, 100, 50);
        aPainter.drawPath(path);
    });
    ASSERT_EQ(paths.size(), 1);
    // F1 is the nonzero rule that Qt::WindingFill asks for; F0, seen in the other paths, is
    // even-odd. Only the start is compared, as the ellipse's curves follow.
    EXPECT_TRUE(paths[0].attributes.value(QStringLiteral("Data")).startsWith("F1 M "));
    EXPECT_EQ(paths[0].attributes.value(QStringLiteral("Fill")), QStringLiteral("#FF0A141E"));
    EXPECT_EQ(paths[0].attributes.value(QStringLiteral("Opacity")), QStringLiteral("0.5"));
    EXPECT_FALSE(paths[0].attributes.contains(QStringLiteral("Stroke")));
}

// Each active clip is one Canvas around what is drawn under it, and the depth of each fill shows
// which clips were in force.
TEST(XpsEngineTest, ClipsNestAsCanvasesInPageUnitsUntilThePainterDropsThem) {
    qdx::test::UseGui();
    TXpsPage page(kXpsEnginePage, kXpsEngineDpi);
    {
        QPainter painter(&page);
        painter.save();
        painter.setClipRect(QRectF(0, 0, 100, 50));
        painter.translate(50, 0);
        // The translation puts this clip at 50 to 150 pixels across, which is 16 to 48 units. It
        // is written whole, not cut to the first clip, because nesting the two canvases already
        // intersects them.
        painter.setClipRect(QRectF(0, 0, 100, 100), Qt::IntersectClip);
        painter.fillRect(QRectF(0, 0, 10, 10), Qt::red);
        // Restoring drops both clips, so the green fill lies outside any canvas.
        painter.restore();
        painter.fillRect(QRectF(0, 0, 10, 10), Qt::green);
        painter.setClipRect(QRectF(0, 0, 25, 25));
        painter.fillRect(QRectF(0, 0, 10, 10), Qt::blue);
        // Switching clipping off must close the canvas as well, which leaves the black fill at
        // depth 0.
        painter.setClipping(false);
        painter.fillRect(QRectF(0, 0, 10, 10), Qt::black);
    }
    const QList<TXpsElement> elements = XpsElements(SavedXpsParts(page).value(kXpsPagePart));
    QStringList clips;
    // The colour of each fill with the number of canvases around it.
    QList<std::pair<QString, int>> fills;
    for (const TXpsElement& e : elements) {
        if (e.name == QStringLiteral("Canvas")) clips.append(e.attributes.value("Clip"));
        if (e.name == QStringLiteral("Path"))
            fills.append({e.attributes.value("Fill"), e.canvases});
    }
    EXPECT_EQ(clips, QStringList({"F0 M 0,0 L 32,0 L 32,16 L 0,16 L 0,0 Z",
                                  "F0 M 16,0 L 48,0 L 48,32 L 16,32 L 16,0 Z",
                                  "F0 M 0,0 L 8,0 L 8,8 L 0,8 L 0,0 Z"}));
    const QList<std::pair<QString, int>> expected = {
        {"#FFFF0000", 2}, {"#FF00FF00", 0}, {"#FF0000FF", 1}, {"#FF000000", 0}};
    EXPECT_EQ(fills, expected);
}

TEST(XpsEngineTest, EachPictureIsAPngPartFillingItsRectangle) {
    qdx::test::UseGui();
    QImage picture(40, 40, QImage::Format_ARGB32);
    // One colour with an alpha of 200 lets any stored pixel show that the transparency survives.
    picture.fill(QColor(0, 128, 255, 200));
    TXpsPage page(kXpsEnginePage, kXpsEngineDpi);
    {
        QPainter painter(&page);
        painter.drawImage(QRectF(10, 20, 80, 80), picture);
        // This applies to the second picture only and must end up on its Path: the stored pixels
        // keep their alpha of 200.
        painter.setOpacity(0.25);
        painter.drawImage(QRectF(100, 100, 40, 20), picture, QRectF(10, 10, 20, 10));
    }
    const QMap<QString, QByteArray> parts = SavedXpsParts(page);
    const QList<TXpsElement> brushes =
        XpsElementsNamed(parts.value(kXpsPagePart), QStringLiteral("ImageBrush"));
    ASSERT_EQ(brushes.size(), 2);
    struct TCase {
        // The viewbox is in pixels of the stored picture. The viewport is in device pixels, which
        // the Path's RenderTransform takes to page units.
        QString source, viewbox, viewport;
        QSize pixels;
    };
    const TCase cases[] = {
        {"/Resources/Images/1.png", "0,0,40,40", "10,20,80,80", {40, 40}},
        // Only the source rectangle of the picture is stored.
        {"/Resources/Images/2.png", "0,0,20,10", "100,100,40,20", {20, 10}},
    };
    for (int i = 0; i < 2; ++i) {
        const TCase& c = cases[i];
        EXPECT_EQ(brushes[i].attributes.value("ImageSource"), c.source);
        EXPECT_EQ(brushes[i].attributes.value("Viewbox"), c.viewbox);
        EXPECT_EQ(brushes[i].attributes.value("Viewport"), c.viewport);
        // The source starts with a slash that the keys of the parts lack, so it is cut off for the
        // lookup.
        const QImage stored = QImage::fromData(parts.value(c.source.mid(1)), "PNG");
        EXPECT_EQ(stored.size(), c.pixels) << c.source.toStdString();
        EXPECT_EQ(stored.pixelColor(0, 0), QColor(0, 128, 255, 200));
    }
    const QList<TXpsElement> paths =
        XpsElementsNamed(parts.value(kXpsPagePart), QStringLiteral("Path"));
    ASSERT_EQ(paths.size(), 2);
    EXPECT_EQ(paths[0].attributes.value("RenderTransform"), kXpsEngineScale);
    EXPECT_EQ(paths[1].attributes.value("Opacity"), QStringLiteral("0.25"));
}

// A gradient brush is not written as vector markup here: the page must hold one image brush, with
// the colours running from red to blue in its PNG.
TEST(XpsEngineTest, GradientFillArrivesAsARasterisedPicture) {
    qdx::test::UseGui();
    TXpsPage page(kXpsEnginePage, kXpsEngineDpi);
    {
        QPainter painter(&page);
        QLinearGradient gradient(0, 0, 100, 0);
        gradient.setColorAt(0, Qt::red);
        gradient.setColorAt(1, Qt::blue);
        painter.fillRect(QRectF(0, 0, 100, 50), gradient);
    }
    const QMap<QString, QByteArray> parts = SavedXpsParts(page);
    EXPECT_EQ(XpsElementsNamed(parts.value(kXpsPagePart), QStringLiteral("ImageBrush")).size(), 1);
    const QImage stored = QImage::fromData(parts.value("Resources/Images/1.png"), "PNG");
    // Stops the test before pixels are read from a picture that did not load.
    ASSERT_FALSE(stored.isNull());
    // The samples lie a little inside both ends, where the colours have begun to mix, so they are
    // compared with a threshold.
    EXPECT_GT(stored.pixelColor(2, 2).red(), 200);
    EXPECT_GT(stored.pixelColor(stored.width() - 3, 2).blue(), 200);
}

TEST(XpsEngineTest, TextIsFilledGlyphOutlinesInThePenColour) {
    qdx::test::UseGui();
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(40);
    // The lambda keeps page and painter local, and only the saved markup leaves it.
    const QByteArray markup = [&] {
        TXpsPage page(kXpsEnginePage, kXpsEngineDpi);
        {
            QPainter painter(&page);
            painter.setFont(font);
            painter.setPen(QColor(20, 40, 60));
            painter.drawText(QPointF(10, 100), QStringLiteral("Ag"));
        }
        return SavedXpsParts(page).value(kXpsPagePart);
    }();
    // Text is drawn as shapes and not as Glyphs elements, which would refer to a font.
    EXPECT_TRUE(XpsElementsNamed(markup, QStringLiteral("Glyphs")).isEmpty());
    const QList<TXpsElement> paths = XpsElementsNamed(markup, QStringLiteral("Path"));
    // Without this the loop below would pass on a page with no text at all.
    ASSERT_FALSE(paths.isEmpty());
    for (const TXpsElement& path : paths) {
        EXPECT_EQ(path.attributes.value("Fill"), QStringLiteral("#FF14283C"));
        EXPECT_TRUE(path.attributes.value("Data").startsWith("F1 M "));
        // The outlines are relative to the text's origin on the baseline, which the matrix moves
        // into place: 10 * 0.32 = 3.2 and 100 * 0.32 = 32.
        EXPECT_EQ(path.attributes.value("RenderTransform"), QStringLiteral("0.32,0,0,0.32,3.2,32"));
    }
}

} // namespace
} // namespace qdx::vcl::test
