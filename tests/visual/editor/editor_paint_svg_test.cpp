#include "editor_paint_fixture.h"

#include "visual/component/factory.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/line.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/svg_overlay.h"
#include "visual/renderers/text.h"

#include <QImage>

namespace qdx::vcl::test {
namespace {

// The items' own SVG on a white aWidth × aHeight mm sheet, as librsvg renders it at 96 dpi.
QImage DesignSvgAt96(TQDXLabelVCL& aLabel, int aWidth, int aHeight) {
    QStringList elements, defs;
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i)
        aLabel.GetItem(i)->WriteSVG(elements, defs, TQDXExportSVG::svCurrentUnit, 1, false);
    return qdx::test::RenderSvgSheet(elements, defs, QString::number(aWidth),
                                     QString::number(aHeight), 96, true);
}

int DarkPixels(const QImage& aImage) {
    int n = 0;
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            n += qGray(aImage.pixel(x, y)) < 192;
    return n;
}

TEST_F(EditorPaintTest, SheetMatchesLibrsvgsPictureOfTheDesignsSvg) {
    Bind(60, 40);
    fEditor.Grid()->SetStyle(TQDXGridDraw::gdNone);
    TQDXFactory::AddLine(&fLabel, 5, 5, 55, 5);
    TQDXFactory::AddLine(&fLabel, 5, 10, 30, 35);
    TQDXFactory::AddRectangle(&fLabel, 35, 10, 20, 12);
    TQDXFactory::AddCircle(&fLabel, 15, 25, 6);
    TQDXText* text = TQDXFactory::AddText(&fLabel, 30, 27);
    text->SetFontName(QStringLiteral("Liberation Sans"));
    text->SetText(QStringLiteral("Lab 42"));
    fLabel.ClearSelection(true);

    QImage view(Surface().size(), QImage::Format_ARGB32);
    {
        QPainter painter(&view);
        Surface().Draw(painter, Surface().rect());
    }
    const int w = qFloor(60 * 96 / 25.4), h = qFloor(40 * 96 / 25.4);
    const QImage sheet = view.copy(static_cast<int>(Surface().TranslateX()),
                                   static_cast<int>(Surface().TranslateY()), w, h);
    const QImage svg = DesignSvgAt96(fLabel, 60, 40).copy(0, 0, w, h);
    ASSERT_FALSE(svg.isNull());
    // Both show the design, and neither has ink more than a pixel away from the other's. The
    // editor keeps hairlines at least a pixel wide, so it inks a little more.
    const int ink = DarkPixels(sheet);
    EXPECT_GT(ink, 500);
    EXPECT_NEAR(DarkPixels(svg), ink, ink / 4);
    EXPECT_LE(qdx::test::Uncovered(sheet, svg, 1, true), ink / 50);
    EXPECT_LE(qdx::test::Uncovered(svg, sheet, 1, true), ink / 50);
}

} // namespace
} // namespace qdx::vcl::test
