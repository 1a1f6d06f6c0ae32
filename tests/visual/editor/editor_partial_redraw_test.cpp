// Edits, drag steps, key moves and clicks redraw the kept sheet only where their items draw,
// whatever reaches past the items' bounds included (pens and their mitred joins, arrow heads,
// frames, captions), and draw there whatever else reaches into that area: the next paint shows
// what a fresh pass shows.

#include "editor_fixture.h"

#include "modal_watch.h"
#include "support/visual/surface_grabs.h"
#include "visual/component/factory.h"
#include "visual/dialogs/poly_text_dialog.h"
#include "visual/editor/grid.h"
#include "visual/editor/rulers.h"
#include "visual/inspector/inspector.h"
#include "visual/renderers/arc.h"
#include "visual/renderers/bezier.h"
#include "visual/renderers/ellipse.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/image.h"
#include "visual/renderers/poly_text.h"
#include "visual/renderers/polygon.h"
#include "visual/renderers/polyline.h"
#include "visual/renderers/rank.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/table.h"
#include "visual/renderers/text.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace qdx::vcl::test {
namespace {

class EditorPartialRedrawTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ShowGriddedSheet();
        // Small neighbours all over the sheet, which the redrawn areas reach.
        for (int i = 0; i < 48; ++i)
            TQDXFactory::AddRectangle(&fLabel, 3 + (i % 8) * 30.0f, 3 + (i / 8) * 26.0f, 6, 4);
        Surface().setFocus();
        QCoreApplication::processEvents();
    }
    void ExpectShowsFresh() {
        QCoreApplication::processEvents();
        ExpectPaintsFresh();
    }
    // The same, and the kept sheet redrawn nowhere in aFar since the last call.
    void ExpectShowsFreshRedrawingNot(const QRect& aFar) {
        QCoreApplication::processEvents();
        const QImage fresh = FreshSurface(Surface());
        const QImage painted = PaintedSurface(Surface());
        EXPECT_EQ(painted, fresh) << DifferingPixels(painted, fresh) << " pixels differ";
        EXPECT_FALSE(Surface().TakeSheetRedrawn().intersects(aFar));
    }
    void Show(TQDXZoom aZoom, TQDXBaseItem* aItem) {
        fEditor.SetZoom(aZoom);
        Surface().EnsureItemVisible(aItem);
        QCoreApplication::processEvents();
    }
    void Select(TQDXBaseItem* aItem) {
        fLabel.SetSelection(aItem, TQDXItemState::isSelected);
        QCoreApplication::processEvents();
    }
    // One inspector edit of the selection, as the inspector sends it.
    void Edit(TQDXInsProp aProp, int32_t aKind, int aType, int32_t aPos,
              const TJsonObject& aValue) {
        ASSERT_TRUE(fLabel.UpdateProp(aProp, aKind, aType, aPos, aValue));
        QCoreApplication::processEvents();
    }
    void Pen(double aMM) {
        Edit(TQDXInsProp::ipFloat, kKindBase, Ord(TQDXInsTypeBase::iyBorder), 1, {{"ext", aMM}});
    }
    QPoint At(int64_t aX, int64_t aY) { return {Surface().ScreenMMX(aX), Surface().ScreenMMY(aY)}; }
    void Click(QPoint aAt, Qt::KeyboardModifiers aShift = {}) {
        Surface().MouseDown(Qt::LeftButton, aShift, aAt.x(), aAt.y());
        QCoreApplication::processEvents();
        Surface().MouseUp(Qt::LeftButton, aShift, aAt.x(), aAt.y());
        QCoreApplication::processEvents();
    }
    // A drag from aFrom in aSteps steps of aStep pixels, each step checked.
    void Drag(QPoint aFrom, QPoint aStep, int aSteps) {
        Surface().MouseDown(Qt::LeftButton, {}, aFrom.x(), aFrom.y());
        QCoreApplication::processEvents();
        for (int step = 1; step <= aSteps; ++step) {
            SCOPED_TRACE(step);
            const QPoint to = aFrom + aStep * step;
            Surface().MouseMove(Qt::LeftButton, {}, to.x(), to.y());
            ExpectShowsFresh();
        }
        const QPoint end = aFrom + aStep * aSteps;
        Surface().MouseUp(Qt::LeftButton, {}, end.x(), end.y());
        ExpectShowsFresh();
    }
    // A band of the selection tool from aFrom to aTo, checked while it is drawn and after.
    void Band(QPoint aFrom, QPoint aTo) {
        Surface().MouseDown(Qt::LeftButton, {}, aFrom.x(), aFrom.y());
        QCoreApplication::processEvents();
        Surface().MouseMove(Qt::LeftButton, {}, aTo.x(), aTo.y());
        ExpectShowsFresh();
        Surface().MouseUp(Qt::LeftButton, {}, aTo.x(), aTo.y());
        ExpectShowsFresh();
    }
    void Key(Qt::Key aKey, Qt::KeyboardModifiers aShift) {
        QTest::keyClick(&Surface(), aKey, aShift);
        ExpectShowsFresh();
    }
};

// A pen typed in the inspector with the item kept selected: its outer edge and mitred tips reach
// far past the bounds, at 100 % and more at 250 %, and what it drew shrinks back when it thins.
TEST_F(EditorPartialRedrawTest, APenTypedInTheInspectorIsRedrawnWhole) {
    const QTemporaryDir pictures;
    const QString file = GreenPicture(pictures, {40, 30});
    struct TCase {
        const char* what;
        TQDXZoom zoom;
        double pen;
        std::function<TQDXBaseItem*()> make;
    };
    const TCase cases[] = {
        {"a triangle at 100 %", TQDXZoom::zm100, 10,
         [this] {
             return TQDXFactory::AddBasePolygon(&fLabel,
                                                {100000, 60000, 130000, 64000, 104000, 90000});
         }},
        {"a rectangle at 250 %", TQDXZoom::zm250, 8,
         [this] { return TQDXFactory::AddBaseRectangle(&fLabel, 100000, 60000, 30000, 20000); }},
        {"an ellipse at 250 %", TQDXZoom::zm250, 8,
         [this] { return TQDXFactory::AddBaseEllipse(&fLabel, 110000, 70000, 20000, 10000); }},
        {"a polyline at 250 %", TQDXZoom::zm250, 8,
         [this] {
             return TQDXFactory::AddBasePolyLine(&fLabel,
                                                 {100000, 60000, 130000, 64000, 104000, 90000});
         }},
        {"a flow shape at 250 %", TQDXZoom::zm250, 8,
         [this] {
             return TQDXFactory::AddBaseFlow(&fLabel, 100000, 60000, 30000, 20000,
                                             TQDXFlowType::ftDecision);
         }},
        {"a picture's round frame at 250 %", TQDXZoom::zm250, 6,
         [&] {
             TQDXImage* image =
                 TQDXFactory::AddBaseImage(&fLabel, 100000, 60000, 30000, 20000, file);
             image->SetFrame(TQDXFrame::pfCircle);
             return image;
         }},
        {"a triangle fitted", TQDXZoom::zmFitAll, 10,
         [this] {
             return TQDXFactory::AddBasePolygon(&fLabel,
                                                {100000, 60000, 130000, 64000, 104000, 90000});
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TQDXBaseItem* item = c.make();
        Show(c.zoom, item);
        Select(item);
        PaintedSurface(Surface());
        Pen(c.pen);
        ExpectShowsFresh();
        Pen(0.2);
        ExpectShowsFresh();
        fLabel.DeleteItem(item, true);
        QCoreApplication::processEvents();
    }
}

// A selected rating drawn after a line, its pen typed 2 mm wide in the inspector: the edit's
// redraw of the rating's area, where the rating is drawn first, shows its dashed selection as a
// whole pass does, where the line's pen comes before it.
TEST_F(EditorPartialRedrawTest, ASelectedRatingAfterALineLooksAsInAWholePass) {
    TQDXFactory::AddBaseLine(&fLabel, 10000, 100000, 60000, 140000);
    TQDXBaseItem* rank = TQDXFactory::AddBaseRank(&fLabel, 105000, 66000, 12000, 8000);
    // At 250 % the area drawn again about the rating reaches none of the neighbours.
    Show(TQDXZoom::zm250, rank);
    Select(rank);
    PaintedSurface(Surface());
    Pen(2);
    ExpectShowsFresh();
}

// An arrow head chosen in the inspector reaches a whole size back along a short line's end.
TEST_F(EditorPartialRedrawTest, AnArrowHeadChosenInTheInspectorIsRedrawnWhole) {
    TQDXPolyLine* chain =
        TQDXFactory::AddBasePolyLine(&fLabel, {100000, 60000, 103000, 61000, 104000, 64000});
    chain->SetSizeTo(12);
    Show(TQDXZoom::zm250, chain);
    Select(chain);
    PaintedSurface(Surface());
    for (const TQDXTermType type : {TQDXTermType::ttFillArrow, TQDXTermType::ttNone}) {
        SCOPED_TRACE(Ord(type));
        Edit(TQDXInsProp::ipList, kKindItem, Ord(TQDXInsType::iyLink), 4, {{"int", Ord(type)}});
        EXPECT_EQ(chain->GetToType(), type);
        ExpectShowsFresh();
    }
}

// A drag step, a key move, a click and a band redraw where the selection draws, and there every
// item whose drawing reaches in: a thick triangle's mitred tip beside a small rectangle moved,
// a large arc selected and dragged.
TEST_F(EditorPartialRedrawTest, StepsOfTheSelectionRedrawWhatReachesTheirArea) {
    TQDXPolygon* triangle =
        TQDXFactory::AddBasePolygon(&fLabel, {100000, 60000, 130000, 64000, 104000, 90000});
    triangle->SetPenWidth(8);
    // Just right of the tip at (130, 64), which the mitre reaches past.
    TQDXRectangle* small = TQDXFactory::AddBaseRectangle(&fLabel, 134000, 62000, 4000, 4000);
    for (const TQDXZoom zoom : {TQDXZoom::zm100, TQDXZoom::zm250}) {
        SCOPED_TRACE(Ord(zoom));
        Show(zoom, small);
        PaintedSurface(Surface());
        // Just inside its corner: a rectangle is picked within its bounds.
        const QPoint on = At(small->BoundsRect().Left + 1000, small->BoundsRect().Top + 1000);
        Click(on);
        ASSERT_EQ(fLabel.GetSelectionCount(), 1);
        EXPECT_EQ(fLabel.GetSelection(1), small);
        ExpectShowsFresh();
        Drag(on, QPoint(-3, 2), 4);
        Key(Qt::Key_Left, Qt::ControlModifier);
        Key(Qt::Key_Right, Qt::ShiftModifier);
        Click(At(200000, 150000));
        ExpectShowsFresh();
    }

    // Through its ends and its top: a radius of 70 mm.
    TQDXArc* arc = TQDXFactory::AddBaseArc(&fLabel, 50000, 80000, 120000, 10000, 190000, 80000);
    arc->SetPenWidth(1.5f);
    Show(TQDXZoom::zmFitAll, arc);
    PaintedSurface(Surface());
    const QPoint top = At(120000, 10000);
    Click(top);
    ASSERT_EQ(fLabel.GetSelectionCount(), 1);
    EXPECT_EQ(fLabel.GetSelection(1), arc);
    ExpectShowsFresh();
    Drag(top, QPoint(4, 3), 3);
    Band(At(30000, 2000), At(230000, 30000));
    EXPECT_GT(fLabel.GetSelectionCount(), 1);
    Click(At(235000, 155000));
    ExpectShowsFresh();
}

// A picture without a frame draws the editor's outline about its box only while it is not
// selected, and a wide picture in a tall box draws its pixels within less than the box: a band, a
// click or a Shift-click that selects it or lets it go redraws the outline it drew before.
TEST_F(EditorPartialRedrawTest, ItemsSelectedOrLetGoAreRedrawnAsTheyDrewBefore) {
    const QTemporaryDir pictures;
    const QString file = GreenPicture(pictures, {40, 10});
    TQDXImage* picture = TQDXFactory::AddBaseImage(&fLabel, 100000, 60000, 20000, 40000, file);
    for (const TQDXZoom zoom : {TQDXZoom::zm100, TQDXZoom::zm250}) {
        SCOPED_TRACE(Ord(zoom));
        Show(zoom, picture);
        fLabel.ClearSelection(true);
        PaintedSurface(Surface());
        const TQDXRect box = picture->BoundsRect();
        Band(At(box.Left - 3000, box.Top - 3000), At(box.Right + 3000, box.Bottom + 3000));
        ASSERT_EQ(fLabel.GetSelectionCount(), 1);
        Click(At(box.Right + 30000, box.Bottom + 30000));
        EXPECT_EQ(fLabel.GetSelectionCount(), 0);
        ExpectShowsFresh();
        const QPoint middle = At((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
        Click(middle);
        EXPECT_EQ(fLabel.GetSelectionCount(), 1);
        ExpectShowsFresh();
        Click(middle, Qt::ShiftModifier);
        EXPECT_EQ(fLabel.GetSelectionCount(), 0);
        ExpectShowsFresh();
    }
}

// A picture turned a quarter among other items, its small picture scaled up: dragged, moved and
// made lower by keys, framed and its aspect given up in the inspector, each step undone and
// redone, at 100 % and fitted. The partial redraws draw its edge as a whole pass does, where the
// items drawn before it set up the painter.
TEST_F(EditorPartialRedrawTest, ATurnedPicturesEdgeIsRedrawnAsInAWholePass) {
    const QTemporaryDir pictures;
    const QString file = GreenPicture(pictures, {8, 6});
    TQDXImage* picture = TQDXFactory::AddBaseImage(&fLabel, 60013, 50071, 20037, 15011, file);
    picture->SetAngle(TQDXAngle::ag90);
    const auto undoneAndRedone = [&] {
        fLabel.Undo();
        ExpectShowsFresh();
        fLabel.Redo();
        ExpectShowsFresh();
    };
    for (const TQDXZoom zoom : {TQDXZoom::zm100, TQDXZoom::zmFitAll}) {
        SCOPED_TRACE(Ord(zoom));
        Show(zoom, picture);
        fLabel.ClearSelection(true);
        PaintedSurface(Surface());
        const TQDXRect box = picture->BoundsRect();
        Drag(At((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2), QPoint(3, 2), 2);
        ASSERT_EQ(fLabel.GetSelectionCount(), 1);
        undoneAndRedone();
        Key(Qt::Key_Down, Qt::ShiftModifier);
        undoneAndRedone();
        Key(Qt::Key_Right, Qt::ControlModifier);
        undoneAndRedone();
        const int image = Ord(TQDXInsType::iyImage);
        for (const int frame : {Ord(TQDXFrame::pfRectangle), Ord(TQDXFrame::pfNone)}) {
            Edit(TQDXInsProp::ipList, kKindItem, image, 5, {{"int", frame}});
            ExpectShowsFresh();
            undoneAndRedone();
        }
        for (const bool aspect : {false, true}) {
            Edit(TQDXInsProp::ipBool, kKindItem, image, 1, {{"bol", aspect}});
            EXPECT_EQ(picture->AspectRatio(), aspect);
            ExpectShowsFresh();
            undoneAndRedone();
        }
    }
}

// A host's change of the selection through the label redraws the kept sheet only where the items
// it selects and lets go draw, as a click does: a text (whose selection the editor follows as a
// text), a picture beside it, the two at once and none, each at 100 % and 250 %. The sheet then
// shows what a whole pass shows.
TEST_F(EditorPartialRedrawTest, AHostsSelectionRedrawsOnlyWhereTheItemsItSelectsAndLetsGoDraw) {
    const QTemporaryDir pictures;
    const QString file = GreenPicture(pictures, {40, 10});
    TQDXImage* picture = TQDXFactory::AddBaseImage(&fLabel, 100000, 60000, 16000, 8000, file);
    TQDXText* text = TQDXFactory::AddBaseText(&fLabel, 125000, 62000);
    text->SetText(QStringLiteral("Host"));
    struct TStep {
        const char* what;
        std::function<void()> take;
    };
    const TStep steps[] = {
        {"the text selected", [&] { fLabel.SetSelection(text, TQDXItemState::isSelected); }},
        {"the picture selected instead",
         [&] { fLabel.SetSelection(picture, TQDXItemState::isSelected); }},
        {"the text added", [&] { fLabel.AddToSelection(text, true); }},
        {"the selection cleared", [&] { fLabel.ClearSelection(true); }},
        {"the picture selected", [&] { fLabel.SetSelection(picture, TQDXItemState::isSelected); }},
        {"cleared and the text selected",
         [&] {
             fLabel.ClearSelection(true);
             fLabel.SetSelection(text, TQDXItemState::isSelected);
         }},
    };
    for (const TQDXZoom zoom : {TQDXZoom::zm100, TQDXZoom::zm250}) {
        SCOPED_TRACE(Ord(zoom));
        Show(zoom, picture);
        fLabel.ClearSelection(true);
        QCoreApplication::processEvents();
        const int whole = Surface().width() * Surface().height();
        for (const TStep& step : steps) {
            SCOPED_TRACE(step.what);
            step.take();
            QCoreApplication::processEvents();
            const QRegion drawn = Surface().SheetDrawn();
            int pixels = 0;
            for (const QRect& part : drawn)
                pixels += part.width() * part.height();
            EXPECT_GT(pixels, 0) << "the sheet was not drawn again where the selection changed";
            EXPECT_LT(pixels, whole / 4) << "the sheet was drawn whole";
            ExpectPaintsFresh();
        }
    }
}

// The widest pens a user types, on what reaches furthest past its bounds: a picture's rounded
// frame, a table's frame, a flowchart shape's mitred corners, a Bezier curve widened from 6 to
// 9 mm and a large arc; each typed in the inspector, then dragged and caught in a band at 250 %.
TEST_F(EditorPartialRedrawTest, TheWidestPensAreRedrawnWholeAfterEachStep) {
    const QTemporaryDir pictures;
    const QString file = GreenPicture(pictures, {40, 30});
    struct TCase {
        const char* what;
        std::vector<double> pens;
        std::function<TQDXBaseItem*()> make;
    };
    const TCase cases[] = {
        {"a picture's rounded frame",
         {12},
         [&] {
             TQDXImage* image =
                 TQDXFactory::AddBaseImage(&fLabel, 100000, 60000, 30000, 20000, file);
             image->SetFrame(TQDXFrame::pfRectangle);
             image->SetRadio(8);
             return image;
         }},
        {"a table's frame",
         {20},
         [this] { return TQDXFactory::AddBaseTable(&fLabel, 100000, 60000, 30000, 20000); }},
        {"a flowchart shape's mitred corners",
         {40},
         [this] {
             return TQDXFactory::AddBaseFlow(&fLabel, 100000, 60000, 30000, 12000,
                                             TQDXFlowType::ftDecision);
         }},
        {"a Bezier curve",
         {6, 9},
         [this] {
             return TQDXFactory::AddBaseBezier(
                 &fLabel, {100000, 60000, 110000, 40000, 130000, 90000, 120000, 80000});
         }},
        {"a large arc",
         {10},
         [this] {
             return TQDXFactory::AddBaseArc(&fLabel, 80000, 80000, 120000, 40000, 160000, 80000);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TQDXBaseItem* item = c.make();
        Show(TQDXZoom::zm250, item);
        Select(item);
        PaintedSurface(Surface());
        for (const double pen : c.pens) {
            Pen(pen);
            ExpectShowsFresh();
        }
        const TQDXRect b = item->BoundsRect();
        const QPoint on = At(b.Left, b.Top);
        Surface().EnsureItemVisible(item);
        QCoreApplication::processEvents();
        Drag(At(b.Left + (b.Right - b.Left) / 2, b.Top + (b.Bottom - b.Top) / 2), QPoint(5, 3), 2);
        Band(on - QPoint(30, 30), on - QPoint(2, 2));
        Click(At(235000, 155000));
        ExpectShowsFresh();
        fLabel.DeleteItem(item, true);
        QCoreApplication::processEvents();
    }
}

// The dialog of a poly text, opened by a double click in the editor, changes its runs as they are
// typed: each change and the dialog's end redraw where the item was and is, and no more.
TEST_F(EditorPartialRedrawTest, ADialogEditRedrawsWhereItsItemWasAndIs) {
    TQDXInspector inspector;
    inspector.SetLabel(&fLabel);
    TQDXEditorOptions options = fEditor.Options();
    fEditor.SetOptions(options.Include(TQDXEditorOption::eoEditOnDblClick));
    TQDXPolyText* poly = TQDXFactory::AddBasePolyText(&fLabel, 100000, 60000);
    poly->AddElement(QStringLiteral("Lot "), QString())->SetFontHeight(4);
    poly->AddElement(QStringLiteral("42"), QString())->SetFontHeight(4);
    poly->CalcValues(2);
    // At (153, 81) mm.
    TQDXBaseItem* far = fLabel.GetItem(30);
    Show(TQDXZoom::zm100, poly);
    Select(poly);
    // A pen widened (its setter reports nothing, the label's journal notes it) and shown: the
    // dialog's edits after it redraw nothing there.
    far->SetPenWidth(3);
    QCoreApplication::processEvents();
    PaintedSurface(Surface());
    Surface().TakeSheetRedrawn();
    const QRect stale = Surface().ItemArea(*far);
    const TQDXRect box = poly->BoundsRect();
    const QPoint on = At((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
    int typed = 0;
    qdx::test::TModalWatch watch([&](QWidget* aModal) {
        if (qobject_cast<TfEdPoly*>(aModal) == nullptr) return;
        auto* text = qdx::test::FormControl<QLineEdit>(*aModal, "edText");
        QTest::keyClicks(text, QStringLiteral(" and more"));
        ++typed;
        ExpectShowsFreshRedrawingNot(stale);
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(text, Qt::Key_Backspace);
        ExpectShowsFreshRedrawingNot(stale);
        auto* buttons = qdx::test::FormControl<QDialogButtonBox>(*aModal, "buttonBox");
        QTest::mouseClick(buttons->button(QDialogButtonBox::Close), Qt::LeftButton);
    });
    QTest::mouseDClick(&Surface(), Qt::LeftButton, {}, on);
    ASSERT_EQ(typed, 1);
    EXPECT_EQ(poly->GetItem(1)->GetText(), QStringLiteral("Lot  an"));
    ExpectShowsFreshRedrawingNot(stale);
}

} // namespace
} // namespace qdx::vcl::test
