// What the inspector draws: the whole list on a repaint, one cell after an edit.

#include "inspector_fixture.h"
#include "visual/inspector/inspector_rows.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/datamatrix.h"
#include "visual/renderers/dim.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/line.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/pdf417.h"
#include "visual/renderers/qrcode.h"
#include "visual/renderers/rank.h"
#include "visual/renderers/rich_text.h"

#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>

namespace qdx::vcl::test {
namespace {

// Number of pixels that differ between two images of one size outside aKeep.
int DiffOutside(const QImage& aA, const QImage& aB, const QRect& aKeep) {
    // Both images must have the same size, as the loops run over the first one's. An empty aKeep
    // contains no point, so then the whole image is compared.
    int count = 0;
    for (int y = 0; y < aA.height(); ++y)
        for (int x = 0; x < aA.width(); ++x)
            if (!aKeep.contains(x, y) && aA.pixel(x, y) != aB.pixel(x, y)) ++count;
    return count;
}

int DiffInside(const QImage& aA, const QImage& aB, const QRect& aArea) {
    // QRect's bottom and right are the last row and column inside it, hence the "<=". The area
    // must lie within both images, as nothing clips it here.
    int count = 0;
    for (int y = aArea.top(); y <= aArea.bottom(); ++y)
        for (int x = aArea.left(); x <= aArea.right(); ++x)
            count += aA.pixel(x, y) != aB.pixel(x, y);
    return count;
}

// Mended: "Font Height" and other long captions were cut at the edge of their cell.
TEST_F(InspectorTest, EveryCaptionFitsItsCellWhole) {
    TQDXBaseLabel* l = fLabel.get();
    // Different kinds of item bring different rows, so the list is wide in order to meet many
    // captions. The items may overlap, since they are selected directly and not by a click on the
    // label.
    const std::vector<TQDXBaseItem*> items = {
        TQDXFactory::AddBaseText(l, 1000, 1000),
        TQDXFactory::AddBaseRichText(l, 1000, 1000, 20000, 10000),
        TQDXFactory::AddBaseParagraph(l, 1000, 1000, 20000, 10000),
        TQDXFactory::AddBaseBarcode(l, 1000, 1000, "12345", TQDXBarType::btCODE128B),
        TQDXFactory::AddBaseQRCode(l, 1000, 1000, QStringLiteral("QR")),
        TQDXFactory::AddBasePDF417(l, 1000, 1000, "PDF"),
        TQDXFactory::AddBaseDataMatrix(l, 1000, 1000, "DM"),
        TQDXFactory::AddBaseRectangle(l, 1000, 1000, 20000, 10000),
        TQDXFactory::AddBaseLine(l, 1000, 1000, 20000, 10000),
        TQDXFactory::AddBaseArrowLine(l, 1000, 1000, 20000, 10000),
        TQDXFactory::AddBaseCircle(l, 10000, 10000, 5000),
        TQDXFactory::AddBaseTable(l, 1000, 1000, 20000, 10000),
        TQDXFactory::AddBasePolyText(l, 1000, 1000),
        TQDXFactory::AddBaseRank(l, 1000, 1000, 20000, 10000),
        TQDXFactory::AddBaseFlow(l, 1000, 1000, 20000, 10000, TQDXFlowType::ftProcess),
        TQDXFactory::AddBaseDim(l, 1000, 1000, 20000, 1000, 10000, 5000),
    };
    // Counted so that the test cannot pass by finding no captions to check.
    int captions = 0;
    for (TQDXBaseItem* item : items) {
        ASSERT_NE(item, nullptr);
        Select(item);
        for (const TJsonObject& row : fInspector->Rows())
            for (int i = 1; i <= row.value("N", 0); ++i) {
                const std::string k = std::to_string(i);
                // A cell whose title entry is absent or negative is skipped.
                if (row.value("T" + k, -1) < 0) continue;
                const QString caption = RowText(row, "Name" + k);
                // The room for a caption depends on the cell's column kind and the inspector's
                // size setting, so it is worked out for each cell.
                const double width = WidthTitle(static_cast<TQDXInsCol>(row.value("C" + k, 0)),
                                                fInspector->Size24());
                // The same font choice is held to two limits: the caption must fit the width, and
                // the font may not shrink below six tenths of the title font. In whole numbers a
                // 13 pixel title gives 13 * 6 / 10 = 7.
                const QFont font = FittingFont(fInspector->TitleFont(), caption, width);
                EXPECT_LE(QFontMetricsF(font).horizontalAdvance(caption), width)
                    << caption.toStdString();
                EXPECT_GE(QFontInfo(font).pixelSize(),
                          QFontInfo(fInspector->TitleFont()).pixelSize() * 6 / 10)
                    << caption.toStdString() << " stays readable";
                ++captions;
            }
    }
    EXPECT_GT(captions, 50);
}

TEST_F(InspectorTest, AnEditRedrawsOnlyItsCell) {
    auto* box = TQDXFactory::AddBaseRectangle(fLabel.get(), 1000, 1000, 20000, 10000);
    Select(box);
    // repaint() draws at once, whereas update() would wait for the event loop, so the picture is
    // complete when it is copied.
    fInspector->repaint();
    // A copy of its own, because the click below draws into the inspector's picture again.
    const QImage before = fInspector->BackImage().copy();
    if (qEnvironmentVariableIsSet("QDX_TEST_PNG_DIR"))
        before.save(QDir(qEnvironmentVariable("QDX_TEST_PNG_DIR")).filePath("inspector.png"));
    // Something was drawn beyond the background.
    EXPECT_GT(DiffOutside(before, QImage(before.size(), before.format()), {}), 1000);

    const int back = RowOf(TQDXInsTypeBase::iyBack);
    // Taken before the click, as it places the rectangle in which changes are allowed.
    const QPoint centre = CellCentre(back, 3);
    ClickCell(back, 3);
    ASSERT_FALSE(box->GetFilled());
    // No repaint is asked for here, so the change seen is the one that the edit itself drew.
    const QImage after = fInspector->BackImage().copy();
    // 30 x 24 pixels around the check box. Nothing may change outside it and something must change
    // inside; the second check keeps an edit that drew nothing from passing.
    const QRect cell(centre.x() - 15, centre.y() - 12, 30, 24);
    EXPECT_EQ(DiffOutside(before, after, cell), 0);
    EXPECT_GT(DiffInside(before, after, cell), 0);
}

TEST_F(InspectorTest, ATableCellShowsOnlyItsButton) {
    Select(TQDXFactory::AddBaseTable(fLabel.get(), 1000, 1000, 20000, 10000));
    fInspector->repaint();
    const QImage image = fInspector->BackImage();
    const int row = RowOf(TQDXInsType::iyTable);
    const QPoint centre = CellCentre(row, 2);
    // Left of the button the cell holds nothing but the background.
    const QColor background = fInspector->BackColor();
    // The button takes the last 24 pixels of the row.
    const int buttonLeft = image.width() - 24;
    // Checks one line of pixels at the cell's mid height, from 40 left of the centre. It stops at
    // buttonLeft - 2, so the column next to the button is left out.
    for (int x = centre.x() - 40; x < buttonLeft - 1; ++x)
        EXPECT_EQ(image.pixelColor(x, centre.y()), background) << x;
    int button = 0;
    // Covers 22 columns, from width - 24 to width - 3, leaving out the last two at the edge. More
    // than five must differ from the background for the button to count as drawn.
    for (int x = buttonLeft; x < image.width() - 2; ++x)
        button += image.pixelColor(x, centre.y()) != background;
    EXPECT_GT(button, 5);
}

} // namespace
} // namespace qdx::vcl::test

namespace qdx::vcl::test {
namespace {

TEST_F(InspectorTest, TheHandShowsOverCellsThatOpenAtAClick) {
    Select(TQDXFactory::AddBaseRectangle(fLabel.get(), 1000, 1000, 20000, 10000));
    const int back = RowOf(TQDXInsTypeBase::iyBack);
    struct TCase {
        QPoint fAt;
        bool fHand;
    };
    // The two cells that show the hand come first, so the later cases also prove that it is taken
    // away again when the mouse moves on.
    const TCase cases[] = {
        {CellCentre(back, 1), true},  // colour
        {CellCentre(back, 3), true},  // check box
        {QPoint(5, 590), false},      // below the rows
        {CellCentre(back, 2), false}, // transparency: passed over
    };
    for (const TCase& c : cases) {
        // The cursor is set on the viewport, which receives the mouse moves of a scroll area, so
        // both the move and the check go there.
        QTest::mouseMove(fInspector->viewport(), c.fAt);
        const bool hand = fInspector->viewport()->cursor().shape() == Qt::PointingHandCursor;
        EXPECT_EQ(hand, c.fHand) << c.fAt.x() << "," << c.fAt.y();
    }
}

} // namespace
} // namespace qdx::vcl::test
