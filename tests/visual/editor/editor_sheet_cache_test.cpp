// The surface keeps its drawn sheet between paints: after every kind of change a paint of the
// widget must show what a fresh pass over the whole view shows, pixel for pixel.

#include "editor_fixture.h"

#include "runtime/data/data.h"
#include "runtime/model/layer.h"
#include "runtime/model/undo.h"
#include "support/visual/surface_grabs.h"
#include "visual/component/factory.h"
#include "visual/editor/grid.h"
#include "visual/editor/rulers.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/line.h"
#include "visual/renderers/link.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/text.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace qdx::vcl::test {
namespace {

class EditorSheetCacheTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ShowGriddedSheet();
        for (int i = 0; i < 40; ++i) {
            const float x = 4 + (i % 8) * 28.0f, y = 4 + (i / 8) * 30.0f;
            switch (i % 4) {
            case 0:
                TQDXFactory::AddLine(&fLabel, x, y, x + 20, y + 16);
                break;
            case 1:
                TQDXFactory::AddRectangle(&fLabel, x, y, 20, 16);
                break;
            case 2:
                TQDXFactory::AddCircle(&fLabel, x + 10, y + 8, 7);
                break;
            default:
                TQDXFactory::AddText(&fLabel, x, y)->SetText(QStringLiteral("T%1").arg(i));
                break;
            }
        }
        fLabel.SetSelection(fLabel.GetItem(10), TQDXItemState::isSelected);
        QCoreApplication::processEvents();
    }
    QImage Painted() { return PaintedSurface(Surface()); }
    QImage Fresh() { return FreshSurface(Surface()); }
    TQDXBaseItem* Item(int32_t aIndex) { return fLabel.GetItem(aIndex); }
    // One inspector edit of the selection, as the inspector sends it.
    void Edit(TQDXInsProp aProp, TQDXInsTypeBase aType, int32_t aPos, const TJsonObject& aValue) {
        ASSERT_TRUE(fLabel.UpdateProp(aProp, kKindBase, static_cast<int>(aType), aPos, aValue));
        QCoreApplication::processEvents();
    }
    // What the paints since the last call drew of the kept sheet, after a paint now.
    QRegion Redrawn() {
        Painted();
        return Surface().TakeSheetRedrawn();
    }
    // A picture of coloured noise in aFolder under the whole sheet, which scales it.
    void UsePicture(const QString& aFolder) {
        QImage noise(61, 43, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, qRgb(x * 37 % 256, y * 53 % 256, (x * y) % 256));
        const QString file = QDir(aFolder).filePath(QStringLiteral("noise.png"));
        ASSERT_TRUE(noise.save(file));
        fLabel.SetImageFolder(aFolder);
        TQDXLayer* layer = fLabel.GetLayer(1);
        TQDLayerOpts options = layer->Options();
        options.Include(TQDLayerOp::lopImage);
        layer->SetOptions(options);
        layer->SetFileImg(file);
    }
};

TEST_F(EditorSheetCacheTest, EveryChangeShowsInTheNextPaint) {
    const QTemporaryDir records;
    ASSERT_TRUE(records.isValid());
    struct TCase {
        const char* what;
        std::function<void()> change;
    };
    const TCase cases[] = {
        {"move", [this] { Item(5)->Move(30, 20, TQDXMoveOpt::moAll); }},
        {"add", [this] { TQDXFactory::AddCircle(&fLabel, 50, 50, 9); }},
        {"delete", [this] { fLabel.DeleteItem(Item(3), true); }},
        {"undo", [this] { fLabel.Undo(); }},
        {"colour", [this] { Item(2)->SetColor(0xFFC02020); }},
        {"text", [this] { static_cast<TQDXText*>(Item(4))->SetText(QStringLiteral("Changed")); }},
        {"selection", [this] { fLabel.SetSelection(Item(7), TQDXItemState::isSelected); }},
        {"text selected", [this] { fLabel.SetSelection(Item(8), TQDXItemState::isSelected); }},
        {"selected text changed",
         [this] { static_cast<TQDXText*>(Item(8))->SetText(QStringLiteral("Retyped")); }},
        {"deselection", [this] { fLabel.ClearSelection(true); }},
        {"colour in a batch that asks for no repaint",
         [this] {
             fLabel.BeginUpdate(false);
             Item(6)->SetColor(0xFF20C040);
             fLabel.EndUpdate();
         }},
        {"item hidden",
         [this] {
             TQDLayerOpts options = Item(9)->Options();
             options.Exclude(TQDLayerOp::lopVisible);
             Item(9)->SetOptions(options);
         }},
        {"brought to front",
         [this] {
             fLabel.SetSelection(Item(1), TQDXItemState::isSelected);
             fLabel.BringToFront();
         }},
        {"layer hidden",
         [this] {
             TQDXLayer* layer = Item(1)->Layer();
             TQDLayerOpts options = layer->Options();
             options.Exclude(TQDLayerOp::lopVisible);
             layer->SetOptions(options);
         }},
        {"layer shown",
         [this] {
             TQDXLayer* layer = Item(1)->Layer();
             TQDLayerOpts options = layer->Options();
             options.Include(TQDLayerOp::lopVisible);
             layer->SetOptions(options);
         }},
        {"zoom", [this] { fEditor.SetZoom(TQDXZoom::zm100); }},
        {"scroll",
         [this] {
             QScrollBar* bar = fEditor.HorzScroll();
             bar->setValue(bar->value() + 37);
         }},
        {"vertical scroll",
         [this] {
             QScrollBar* bar = fEditor.VertScroll();
             bar->setValue(bar->value() + 23);
         }},
        {"resize", [this] { fEditor.resize(fEditor.width() - 41, fEditor.height() + 17); }},
        {"zoom fitted", [this] { fEditor.SetZoom(TQDXZoom::zmFitAll); }},
        {"margin colour", [this] { fEditor.SetMarginColor(QColor(40, 90, 30)); }},
        {"grid style", [this] { fEditor.Grid()->SetStyle(TQDXGridDraw::gdPoints); }},
        {"grid colour", [this] { fEditor.Grid()->SetStepColor(QColor(200, 0, 200)); }},
        {"focus", [this] { Surface().setFocus(); }},
        {"text bound to a file's field",
         [this, &records] {
             QFile file(records.filePath(QStringLiteral("names.csv")));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("Name\nFirst\nSecond\n");
             file.close();
             TQDXData& data = *fLabel.Data();
             ASSERT_TRUE(data.SetCsvData(file.fileName(), true, TQDXCsvSep::scvComma,
                                         TQDXCsvQuote::scqNone));
             data.SetDataSel(QStringLiteral("CsvFile"));
             data.SetLinkData(true);
             for (int32_t i = 1; i <= fLabel.ItemsCount(); ++i)
                 if (auto* text = dynamic_cast<TQDXText*>(Item(i)))
                     text->SetData(TQDXFillType::ftField, QStringLiteral("Name"), QString());
         }},
        // A run of the records (a preview's, a print's) finds them: bound items show their mark.
        {"records counted", [this] { fLabel.Data()->Reset(); }},
    };
    fEditor.SetZoom(TQDXZoom::zmFitAll);
    QCoreApplication::processEvents();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Painted();
        c.change();
        QCoreApplication::processEvents();
        ExpectPaintsFresh();
    }
}

// Dragging an item redraws the kept sheet only where the step changed it; what shows is still
// what a fresh pass shows, through the window's own repaints.
TEST_F(EditorSheetCacheTest, ADragKeepsTheSheetRight) {
    fEditor.SetZoom(TQDXZoom::zm100);
    QCoreApplication::processEvents();
    TQDXBaseItem* item = Item(10);
    const TQDXRect b = item->BoundsRect();
    const QPoint at(Surface().ScreenMMX(b.Left),
                    (Surface().ScreenMMY(b.Top) + Surface().ScreenMMY(b.Bottom)) / 2);
    Painted();
    Surface().MouseDown(Qt::LeftButton, {}, at.x(), at.y());
    QCoreApplication::processEvents();
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        Surface().MouseMove(Qt::LeftButton, {}, at.x() + 5 * step, at.y() + 3 * step);
        QCoreApplication::processEvents();
        Surface().repaint(Surface().rect().adjusted(0, 0, -Surface().width() / 2, 0));
        ExpectPaintsFresh();
    }
    Surface().MouseUp(Qt::LeftButton, {}, at.x() + 20, at.y() + 12);
    QCoreApplication::processEvents();
    EXPECT_NE(item->BoundsRect().Left, b.Left);
    ExpectPaintsFresh();
}

// An inspector edit redraws the kept sheet only where the edited items and the links joined to
// them were and are: whatever it changes, the next paint shows what a fresh pass shows.
TEST_F(EditorSheetCacheTest, InspectorEditsKeepTheSheetRight) {
    using enum TQDXInsTypeBase;
    fEditor.SetZoom(TQDXZoom::zm100);
    TQDXFlow* from =
        TQDXFactory::AddBaseFlow(&fLabel, 150000, 136000, 20000, 8000, TQDXFlowType::ftProcess);
    TQDXFlow* to =
        TQDXFactory::AddBaseFlow(&fLabel, 200000, 148000, 20000, 8000, TQDXFlowType::ftDecision);
    TQDXLink* link = TQDXFactory::AddBaseLink(&fLabel, from->InID(), to->InID(), 2, 4,
                                              TQDLinkType::ltLeftRightTopBottom);
    TQDXLayer* hidden = fLabel.AddLayer();
    TQDLayerOpts options = hidden->Options();
    options.Exclude(TQDLayerOp::lopVisible);
    hidden->SetOptions(options);
    QCoreApplication::processEvents();
    const auto ext = [](double aValue) { return TJsonObject{{"ext", aValue}}; };
    struct TCase {
        const char* what;
        TQDXBaseItem* item;
        TQDXInsProp prop;
        TQDXInsTypeBase type;
        int32_t pos;
        TJsonObject value;
    };
    const TCase cases[] = {
        {"a text made larger", Item(4), TQDXInsProp::ipFloat, iyFont, 1, ext(9)},
        {"the text made smaller", Item(4), TQDXInsProp::ipFloat, iyFont, 1, ext(2)},
        {"a rectangle grown by its corner", Item(2), TQDXInsProp::ipFloat, iyTwoPoint, 3, ext(70)},
        {"the rectangle shrunk", Item(2), TQDXInsProp::ipFloat, iyTwoPoint, 3, ext(36)},
        {"a thick border", Item(6), TQDXInsProp::ipFloat, iyBorder, 1, ext(1.5)},
        {"a line's colour", Item(1), TQDXInsProp::ipColor, iy1D, 1, {{"i64", 0xFF2040C0}}},
        {"a shape moved, its link routed anew", from, TQDXInsProp::ipFloat, iyTwoPoint, 2,
         ext(112)},
        {"the shape moved back", from, TQDXInsProp::ipFloat, iyTwoPoint, 2, ext(136)},
        {"the link's colour", link, TQDXInsProp::ipColor, iyBorder, 1, {{"i64", 0xFF20A040}}},
        {"a circle into a hidden layer", Item(3), TQDXInsProp::ipList, iyLayer, 1, {{"int", 1}}},
        {"the circle shown again", Item(3), TQDXInsProp::ipList, iyLayer, 1, {{"int", 0}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        fLabel.SetSelection(c.item, TQDXItemState::isSelected);
        QCoreApplication::processEvents();
        Painted();
        const QByteArray before = ItemRecord(*c.item);
        Edit(c.prop, c.type, c.pos, c.value);
        EXPECT_NE(ItemRecord(*c.item), before);
        ExpectPaintsFresh();
    }
}

// What the edit does not touch is not drawn again: the sheet is redrawn where the edited item was
// and is, not over an item beside it, until an edit that may reach further draws the whole sheet.
TEST_F(EditorSheetCacheTest, AnInspectorEditRedrawsOnlyWhereItsItemsWereAndAre) {
    fEditor.SetZoom(TQDXZoom::zmFitAll);
    TQDXBaseItem* edited = Item(2);
    TQDXBaseItem* beside = Item(38);
    fLabel.SetSelection(edited, TQDXItemState::isSelected);
    QCoreApplication::processEvents();
    Redrawn();
    Edit(TQDXInsProp::ipColor, TQDXInsTypeBase::iyBorder, 1, {{"i64", 0xFF2040C0}});
    const QRegion redrawn = Redrawn();
    EXPECT_EQ(DifferingPixels(Painted(), Fresh()), 0);
    EXPECT_TRUE(redrawn.contains(Surface().ItemArea(*edited)));
    EXPECT_FALSE(redrawn.intersects(Surface().ItemArea(*beside)));

    // Several hundred items selected: their area is taken as the whole sheet.
    for (int i = 0; i < 300; ++i)
        fLabel.AddToSelection(
            TQDXFactory::AddCircle(&fLabel, 10 + (i % 30) * 7.0f, 140 + (i / 30) * 2.0f, 0.5f),
            false);
    QCoreApplication::processEvents();
    Painted();
    Edit(TQDXInsProp::ipColor, TQDXInsTypeBase::iyBorder, 1, {{"i64", 0xFF20A040}});
    ExpectPaintsFresh();
}

// An undo, a redo and the Delete key change only the items they replay or delete, which the label
// notes: the kept sheet is redrawn where those items were and are, not beside them, where an item
// changed with the label's undo off before the step shows as the journal noted it. A step that
// replays a change of the label itself (a quarter turn) draws the whole sheet.
TEST_F(EditorSheetCacheTest, UndoRedoAndDeleteRedrawOnlyWhereTheirItemsWereAndAre) {
    fEditor.SetZoom(TQDXZoom::zmFitAll);
    Surface().setFocus();
    TQDXBaseItem* beside = Item(38);
    const int32_t moved = Item(10)->InID();
    fLabel.SetSelection(Item(10), TQDXItemState::isSelected);
    QCoreApplication::processEvents();
    QTest::keyClick(&Surface(), Qt::Key_Right, Qt::ControlModifier);
    QCoreApplication::processEvents();
    struct TCase {
        const char* what;
        std::function<void()> step;
        bool deletes = false;
    };
    const TCase cases[] = {
        {"undo of a move", [this] { fLabel.Undo(); }},
        {"redo of the move", [this] { fLabel.Redo(); }},
        {"Delete", [this] { QTest::keyClick(&Surface(), Qt::Key_Delete); }, true},
        {"undo of the deletion", [this] { fLabel.Undo(); }},
    };
    // Not recorded, which would make it the step that Undo takes back.
    float pen = 1;
    const auto widenUnrecorded = [&] {
        const TQDXLabelOptions options = fLabel.Options();
        fLabel.SetOptions(TQDXLabelOptions(options).Exclude(TQDXLabelOption::loUndoRedo));
        beside->SetPenWidth(pen += 0.5f);
        fLabel.SetOptions(options);
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Gone before the undo of its deletion.
        TQDXBaseItem* was = fLabel.SearchItem(moved, false);
        if (was != nullptr) fLabel.SetSelection(was, TQDXItemState::isSelected);
        QCoreApplication::processEvents();
        widenUnrecorded();
        QCoreApplication::processEvents();
        Redrawn();
        EXPECT_EQ(DifferingPixels(Painted(), Fresh()), 0);
        const QRect before = was != nullptr ? Surface().ItemArea(*was) : QRect();
        const int32_t count = fLabel.ItemsCount();
        c.step();
        QCoreApplication::processEvents();
        const QRegion redrawn = Redrawn();
        EXPECT_EQ(DifferingPixels(Painted(), Fresh()), 0);
        EXPECT_TRUE(was == nullptr || redrawn.contains(before));
        if (const TQDXBaseItem* item = fLabel.SearchItem(moved, false)) {
            EXPECT_TRUE(redrawn.contains(Surface().ItemArea(*item)));
        }
        EXPECT_EQ(fLabel.ItemsCount(), count + (was == nullptr) - (c.deletes ? 1 : 0));
        EXPECT_FALSE(redrawn.intersects(Surface().ItemArea(*beside)));
    }

    fLabel.RotateLeft();
    QCoreApplication::processEvents();
    widenUnrecorded();
    Painted();
    fLabel.Undo();
    QCoreApplication::processEvents();
    ExpectPaintsFresh();
}

// The selection tool's clicks and bands, and moves of the selection by the keyboard, redraw the
// kept sheet only where the selection was and is; a click that does more (a text taken into
// editing) draws it afresh. Either way what shows is what a fresh pass shows.
TEST_F(EditorSheetCacheTest, SelectingAndMovingTheSelectionKeepTheSheetRight) {
    fEditor.SetZoom(TQDXZoom::zm100);
    Surface().setFocus();
    QCoreApplication::processEvents();
    // A point on the item: just inside a rectangle's first corner (a rectangle is picked within
    // its bounds), the middle of a line's or a text's box.
    const auto onItem = [this](int32_t aIndex) {
        const TQDXRect box = Item(aIndex)->BoundsRect();
        const TQDXPto a = Item(aIndex)->GetPoint(1);
        const bool middle = Item(aIndex)->ItemType() != TQDXItemType::itRectangle;
        const int64_t x = middle ? (box.Left + box.Right) / 2 : a.bX() + 500;
        const int64_t y = middle ? (box.Top + box.Bottom) / 2 : a.bY() + 500;
        return QPoint(Surface().ScreenMMX(x), Surface().ScreenMMY(y));
    };
    const auto click = [this](QPoint aAt, Qt::KeyboardModifiers aShift) {
        Surface().MouseDown(Qt::LeftButton, aShift, aAt.x(), aAt.y());
        QCoreApplication::processEvents();
        Surface().MouseUp(Qt::LeftButton, aShift, aAt.x(), aAt.y());
        QCoreApplication::processEvents();
    };
    // A key to the selected item, which must change its bounds.
    const auto key = [this](Qt::Key aKey, Qt::KeyboardModifiers aShift) {
        const TQDXRect before = fLabel.GetSelection(1)->BoundsRect();
        QTest::keyClick(&Surface(), aKey, aShift);
        QCoreApplication::processEvents();
        const TQDXRect after = fLabel.GetSelection(1)->BoundsRect();
        EXPECT_TRUE(after.Left != before.Left || after.Bottom != before.Bottom);
    };
    // Between the first two columns of items, below the first row.
    const QPoint empty(Surface().ScreenMMX(26000), Surface().ScreenMMY(26000));
    const auto band = [&](QPoint aTo) {
        Surface().MouseDown(Qt::LeftButton, {}, empty.x(), empty.y());
        QCoreApplication::processEvents();
        Surface().MouseMove(Qt::LeftButton, {}, aTo.x(), aTo.y());
        QCoreApplication::processEvents();
        ExpectPaintsFresh();
        Surface().MouseUp(Qt::LeftButton, {}, aTo.x(), aTo.y());
        QCoreApplication::processEvents();
    };
    struct TCase {
        const char* what;
        std::function<void()> step;
        int32_t selected;
    };
    const TCase cases[] = {
        {"click a line", [&] { click(onItem(5), {}); }, 1},
        {"shift-click a rectangle", [&] { click(onItem(6), Qt::ShiftModifier); }, 2},
        {"shift-click the line again", [&] { click(onItem(5), Qt::ShiftModifier); }, 1},
        {"click another item", [&] { click(onItem(2), {}); }, 1},
        {"move by the keyboard", [&] { key(Qt::Key_Right, Qt::ControlModifier); }, 1},
        {"resize by the keyboard", [&] { key(Qt::Key_Down, Qt::ShiftModifier); }, 1},
        {"click on nothing", [&] { click(empty, {}); }, 0},
        {"band over two rows", [&] { band(onItem(27) + QPoint(60, 60)); }, -1},
        {"band over everything",
         [&] { band(QPoint(Surface().width() - 30, Surface().height() - 30)); }, -1},
        {"click a text", [&] { click(onItem(4), {}); }, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Painted();
        c.step();
        if (c.selected >= 0)
            EXPECT_EQ(fLabel.GetSelectionCount(), c.selected);
        else
            EXPECT_GT(fLabel.GetSelectionCount(), 2);
        ExpectPaintsFresh();
    }
}

// A partial redraw of the kept sheet covers only the selection's area, yet its dashes (the
// selection's outline, an item's dashed line type, the reference lines) fall where a fresh pass
// puts them, at every zoom, with rulers and without, and a picture under them shows alike.
TEST_F(EditorSheetCacheTest, PartialRedrawsKeepTheDashes) {
    using enum TQDXShowRuler;
    static_cast<TQDXLine*>(Item(1))->SetLineType(TQDLineType::ii21);
    static_cast<TQDXRectangle*>(Item(6))->SetLineType(TQDLineType::ii411);
    Surface().setFocus();
    // Just inside a rectangle's first corner, the middle of a line.
    const auto onItem = [this](int32_t aIndex) {
        const TQDXBaseItem* item = Item(aIndex);
        const TQDXRect box = item->BoundsRect();
        const bool corner = item->ItemType() == TQDXItemType::itRectangle;
        const int64_t x = corner ? item->GetPoint(1).bX() + 500 : (box.Left + box.Right) / 2;
        const int64_t y = corner ? item->GetPoint(1).bY() + 500 : (box.Top + box.Bottom) / 2;
        return QPoint(Surface().ScreenMMX(x), Surface().ScreenMMY(y));
    };
    const auto click = [this](QPoint aAt, Qt::KeyboardModifiers aShift) {
        Surface().MouseDown(Qt::LeftButton, aShift, aAt.x(), aAt.y());
        QCoreApplication::processEvents();
        Surface().MouseUp(Qt::LeftButton, aShift, aAt.x(), aAt.y());
        QCoreApplication::processEvents();
    };
    struct TView {
        const char* what;
        TQDXZoom zoom;
        TQDXShowRulers rulers;
        TQDXGridDraw grid;
        bool refLines;
        bool picture = false;
    };
    const TView views[] = {
        {"fitted without rulers", TQDXZoom::zmFitAll, {}, TQDXGridDraw::gdLines, false},
        {"fitted with rulers and reference lines",
         TQDXZoom::zmFitAll,
         {rvLeft, rvTop},
         TQDXGridDraw::gdLines,
         true},
        {"75 % without rulers, grid points", TQDXZoom::zm75, {}, TQDXGridDraw::gdPoints, false},
        {"150 % with reference lines", TQDXZoom::zm150, {}, TQDXGridDraw::gdLines, true},
        {"page width with rulers all round",
         TQDXZoom::zmWidth,
         {rvLeft, rvTop, rvRight, rvBottom},
         TQDXGridDraw::gdLines,
         false},
        {"fitted over a picture", TQDXZoom::zmFitAll, {}, TQDXGridDraw::gdNone, false, true},
    };
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    for (const TView& view : views) {
        SCOPED_TRACE(view.what);
        if (view.picture) UsePicture(pictures.path());
        fLabel.ClearSelection(true);
        fEditor.SetShowRefLines(view.refLines);
        fEditor.Rulers()->SetVisible(view.rulers);
        fEditor.Grid()->SetStyle(view.grid);
        fEditor.SetZoom(view.zoom);
        QCoreApplication::processEvents();
        struct TStep {
            const char* what;
            std::function<void()> step;
        };
        const TStep steps[] = {
            {"click a rectangle", [&] { click(onItem(2), {}); }},
            {"click a dashed rectangle", [&] { click(onItem(6), {}); }},
            {"shift-click a dashed line", [&] { click(onItem(1), Qt::ShiftModifier); }},
            {"click the dashed line alone", [&] { click(onItem(1), {}); }},
            // Down its column, where other lines start: reference lines show.
            {"move it by the keyboard",
             [&] {
                 QTest::keyClick(&Surface(), Qt::Key_Down, Qt::ControlModifier);
                 QCoreApplication::processEvents();
             }},
        };
        for (const TStep& step : steps) {
            SCOPED_TRACE(step.what);
            Painted();
            step.step();
            EXPECT_GE(fLabel.GetSelectionCount(), 1);
            ExpectPaintsFresh();
        }
    }
}

} // namespace
} // namespace qdx::vcl::test
