#include "support/visual/gui.h"
#include "support/visual/visual_label.h"

#include "runtime/core/msg.h"
#include "runtime/symbols/lib_symbol.h"
#include "visual/library/view_library.h"

#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace qdx::vcl {
namespace {

struct TPointed {
    QString name, note;
    TQDXUnits units;
};

class ViewLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        fView.SetLabel(&fLabel);
        fView.OnChangePos = [this](QObject*, const QString& aName, const QString& aNote,
                                   TQDXUnits aUnits) {
            fEvents.push_back({aName, aNote, aUnits});
        };
    }
    // n symbols of the document, each a 10 × 10 mm box about its origin.
    void AddSymbols(int n) {
        for (int i = 1; i <= n; ++i) {
            auto s =
                TQDXLibSymbol::AddSymbol(QStringLiteral("Sym%1").arg(i), {},
                                         QStringLiteral("Note%1").arg(i), TQDXUnits::unCM, 0, 0);
            s->Rectangle(-5, -5, 5, 5, 0);
            fLabel.AddSymbol(s.release(), true);
        }
    }
    // The client area, inside the frame, of the given size.
    void SetClient(int w, int h) {
        fView.resize(w + 2 * fView.frameWidth(), h + 2 * fView.frameWidth());
    }
    void LoadDrawing() {
        fView.LoadSymbols(TQDXMsg::GetDialogsValue(QStringLiteral("CurDrawing")).toUpper(),
                          QStringLiteral("ignored"));
    }
    void MoveTo(int x, int y) { QTest::mouseMove(fView.viewport(), QPoint(x, y)); }

    // The application comes before the first widget.
    struct TGui {
        TGui() { test::UseGui(); }
    } fGui;
    test::TVisualLabel fLabel;
    TQDXViewLibrary fView;
    std::vector<TPointed> fEvents;
};

TEST_F(ViewLibraryTest, GridFitsTheClientAndDropsTheBarWidthWhenItScrolls) {
    AddSymbols(12);
    SetClient(400, 300);
    LoadDrawing();
    EXPECT_EQ(fView.NumSym(), 12);
    EXPECT_EQ(fView.Cols(), 4);
    EXPECT_EQ(fView.Rows(), 3);
    EXPECT_EQ(fView.MarginLeft(), 15);
    EXPECT_EQ(fView.MarginTop(), 10);
    EXPECT_EQ(fView.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // 375 wide: four columns fit, but not beside the bar that 200 rows of height need.
    SetClient(375, 200);
    LoadDrawing();
    ASSERT_GT(fView.ScrollBarSize(), 5);
    EXPECT_EQ(fView.Cols(), 3);
    EXPECT_EQ(fView.Rows(), 4);
    EXPECT_EQ(fView.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(fView.MaxHeight(), fView.ContentHeight() + 10 - 200);

    // Narrower than a cell: still one column.
    SetClient(50, 200);
    LoadDrawing();
    EXPECT_EQ(fView.Cols(), 1);
    EXPECT_EQ(fView.Rows(), 12);
}

TEST_F(ViewLibraryTest, PointingRaisesOneEventPerCellAndNoneInTheGapBelow) {
    AddSymbols(12);
    SetClient(400, 300);
    fView.show();
    LoadDrawing();
    // Column 2 spans 105..185; the gap 185..195 right of it belongs to it.
    MoveTo(120, 20);
    MoveTo(150, 40);
    MoveTo(190, 50);
    ASSERT_EQ(fEvents.size(), 1u);
    EXPECT_EQ(fEvents[0].name, u"Sym2");
    EXPECT_EQ(fEvents[0].note, u"Note2");
    EXPECT_EQ(fEvents[0].units, TQDXUnits::unCM);
    // The gap below row 1 (y 90..100) is nobody's.
    MoveTo(150, 95);
    ASSERT_EQ(fEvents.size(), 2u);
    EXPECT_TRUE(fEvents[1].name.isEmpty());
    EXPECT_TRUE(fEvents[1].note.isEmpty());
    MoveTo(30, 110);
    ASSERT_EQ(fEvents.size(), 3u);
    EXPECT_EQ(fEvents[2].name, u"Sym5");
}

TEST_F(ViewLibraryTest, ClickingSelectsAndSelectionHandsOutCopies) {
    AddSymbols(3);
    SetClient(400, 300);
    fView.show();
    LoadDrawing();
    EXPECT_EQ(fView.GetSelection(), nullptr);
    // Three columns, centred: the second cell starts 90 pixels right of the first.
    QTest::mouseClick(fView.viewport(), Qt::LeftButton, {}, QPoint(fView.MarginLeft() + 100, 20));
    EXPECT_EQ(fView.IdSelection(), 2);
    const auto a = fView.Selection(), b = fView.Selection();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->Name(), u"Sym2");
    // A click outside every cell keeps the selection; a load clears it.
    QTest::mouseClick(fView.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(fView.IdSelection(), 2);
    LoadDrawing();
    EXPECT_EQ(fView.IdSelection(), 0);
}

// The columns of the thumbnail's dark pixels inside one cell.
QRect DarkBox(const QImage& aImage, const QRect& aCell) {
    QRect box;
    for (int y = aCell.top() + 2; y < aCell.bottom() - 1; ++y)
        for (int x = aCell.left() + 2; x < aCell.right() - 1; ++x)
            if (qRed(aImage.pixel(x, y)) < 100) box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(ViewLibraryTest, ThumbnailsFitTheirCell) {
    // 20 × 10 mm, filled, no outline.
    auto wide = TQDXLibSymbol::AddSymbol(QStringLiteral("Wide"), {}, {}, TQDXUnits::unMM, 0, 0);
    wide->LineWidth(0).Filled(true).BackColor(0xFF000000).Rectangle(-10, -5, 10, 5, 0);
    fLabel.AddSymbol(wide.release(), true);
    // A horizontal line only: no height.
    auto flat = TQDXLibSymbol::AddSymbol(QStringLiteral("Flat"), {}, {}, TQDXUnits::unMM, 0, 0);
    flat->LineWidth(0.5f).ScalePen(true).Line(0, 0, 20, 0);
    fLabel.AddSymbol(flat.release(), true);
    fView.SetSymbolWidth(120);
    fView.SetSymbolHeight(100);
    SetClient(400, 300);
    LoadDrawing();
    const QImage& image = fView.BackSurface();
    const int left = fView.MarginLeft(), top = fView.MarginTop();
    const QRect ink = DarkBox(image, QRect(left, top, 120, 100));
    EXPECT_NEAR(ink.width(), 110, 1);
    EXPECT_NEAR(ink.left() - left, 5, 1);
    EXPECT_NEAR(ink.height(), 55, 1);
    EXPECT_NEAR(ink.center().y() - top, 50, 1);
    // The line takes the width's scale: 110 px long, in the cell's middle.
    const QRect line = DarkBox(image, QRect(left + 130, top, 120, 100));
    EXPECT_NEAR(line.width(), 110, 1);
    EXPECT_NEAR(line.center().y() - top, 50, 2);
}

// A dashed ellipse and a short line that ends flat, apart, in either order: each thumbnail, and
// each element within it, draws as it would drawn first, so the three cells show one picture.
TEST_F(ViewLibraryTest, ThumbnailsAndTheirElementsDrawAlikeInAnyOrder) {
    const auto add = [&](const QString& aName, bool aLineFirst) {
        auto s = TQDXLibSymbol::AddSymbol(aName, {}, {}, TQDXUnits::unMM, 0, 0);
        s->LineWidth(1);
        const auto line = [&] { s->Line(-10, -5, -8.5f, -5); };
        if (aLineFirst) line();
        s->LineType(TQDLineType::ii21).Ellipse(0, 0, 10, 5).LineType(TQDLineType::iiSolid);
        if (!aLineFirst) line();
        fLabel.AddSymbol(s.release(), true);
    };
    add(QStringLiteral("EllipseFirst"), false);
    add(QStringLiteral("LineFirst"), true);
    add(QStringLiteral("EllipseFirstAgain"), false);
    fView.SetSymbolWidth(120);
    fView.SetSymbolHeight(100);
    SetClient(420, 140);
    LoadDrawing();
    ASSERT_EQ(fView.Cols(), 3);
    const QImage& image = fView.BackSurface();
    const auto cell = [&](int k) {
        return image.copy(fView.MarginLeft() + k * (120 + fView.Gap()), fView.MarginTop(), 120,
                          100);
    };
    EXPECT_EQ(cell(1), cell(0)) << "the line drawn before the ellipse";
    EXPECT_EQ(cell(2), cell(0)) << "after a thumbnail whose last element ended flat";
}

TEST_F(ViewLibraryTest, WithoutLabelOrFileNothingIsShown) {
    AddSymbols(2);
    SetClient(400, 300);
    fView.LoadSymbols(QStringLiteral("/nonexistent/lib.lyp"), QStringLiteral("*"));
    EXPECT_EQ(fView.NumSym(), 0);
    EXPECT_EQ(fView.Cols(), 0);
    fView.SetLabel(nullptr);
    LoadDrawing();
    EXPECT_EQ(fView.NumSym(), 0);
    EXPECT_EQ(fView.TypeDest(), TQDDestUpdate::duSymbol);
}

} // namespace
} // namespace qdx::vcl
