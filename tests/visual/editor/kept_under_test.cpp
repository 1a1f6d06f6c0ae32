// Steps that change the same items one after another (values typed in the inspector, key moves,
// drag steps) keep what lies under the first of them: each step draws those items and the ones
// over them on what the view showed under them, and the paint shows what a whole pass shows, the
// anti-aliased edges of what lies under and over the items included.

#include "editor_fixture.h"

#include "visual/component/factory.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/ellipse.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/line.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/text.h"

#include <QCoreApplication>
#include <QTest>
#include <functional>
#include <string>

namespace qdx::vcl::test {
namespace {

class KeptUnderTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ShowGriddedSheet();
        // A dense drawing of thin, anti-aliased and see-through items under the edited ones.
        fLabel.BeginUpdate(false);
        for (int i = 0; i < 240; ++i) {
            const float x = 4 + (i % 20) * 11.5f, y = 4 + (i / 20) * 12.5f;
            switch (i % 4) {
            case 0:
                TQDXFactory::AddLine(&fLabel, x, y, x + 9, y + 7)->SetPenWidth(0.3f);
                break;
            case 1:
                TQDXFactory::AddCircle(&fLabel, x + 4, y + 4, 3.5f);
                break;
            case 2: {
                TQDXEllipse* oval = TQDXFactory::AddEllipse(&fLabel, x + 4, y + 4, 5, 3);
                oval->SetFilled(true);
                oval->SetBackColor(0x806090E0);
                break;
            }
            default:
                TQDXFactory::AddRectangle(&fLabel, x, y, 8, 6)->SetPenWidth(0.7f);
                break;
            }
        }
        fLabel.EndUpdate();
    }
    void ExpectShowsFresh() {
        QCoreApplication::processEvents();
        ExpectPaintsFresh();
    }
    void Select(TQDXBaseItem* aItem) {
        fLabel.SetSelection(aItem, TQDXItemState::isSelected);
        QCoreApplication::processEvents();
        PaintedSurface(Surface());
    }
    // A value of the selection typed in the inspector.
    void Type(TQDXInsTypeBase aRow, int32_t aPos, double aValue) {
        ASSERT_TRUE(
            fLabel.UpdateProp(TQDXInsProp::ipFloat, kKindBase, Ord(aRow), aPos, {{"ext", aValue}}));
    }
    void Key(Qt::Key aKey, Qt::KeyboardModifiers aShift) {
        QTest::keyClick(&Surface(), aKey, aShift);
    }
};

// A flowchart shape with a wide pen over the drawing and under a text, a filled rectangle and a
// thick see-through ellipse, each stepped about by values typed, keys and a drag, at two zooms.
TEST_F(KeptUnderTest, EveryStepShowsWhatAWholePassShows) {
    struct TCase {
        const char* what;
        TQDXZoom zoom;
        std::function<TQDXBaseItem*()> make;
    };
    const TCase cases[] = {
        {"a wide-pen shape under a text", TQDXZoom::zm100,
         [this] {
             TQDXFlow* shape =
                 TQDXFactory::AddFlow(&fLabel, 60, 50, 50, 24, TQDXFlowType::ftDecision);
             shape->SetPenWidth(12);
             TQDXFactory::AddText(&fLabel, 70, 58)->SetText(QStringLiteral("Over it"));
             return shape;
         }},
        {"a filled rectangle", TQDXZoom::zm250,
         [this] {
             TQDXRectangle* box = TQDXFactory::AddRectangle(&fLabel, 70, 45, 30, 20);
             box->SetFilled(true);
             box->SetBackColor(0xFFE0C040);
             box->SetPenWidth(2);
             return box;
         }},
        {"a see-through ellipse fitted", TQDXZoom::zmFitAll,
         [this] {
             TQDXEllipse* oval = TQDXFactory::AddEllipse(&fLabel, 120, 80, 40, 25);
             oval->SetFilled(true);
             oval->SetBackColor(0x9020A040);
             oval->SetPenWidth(5);
             return oval;
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TQDXBaseItem* item = c.make();
        fEditor.SetZoom(c.zoom);
        Surface().EnsureItemVisible(item);
        Select(item);
        const double x = item->GetPointX(1);
        for (const double to : {x + 1, x + 2.5, x + 1}) {
            Type(TQDXInsTypeBase::iyTwoPoint, 1, to);
            ExpectShowsFresh();
        }
        Type(TQDXInsTypeBase::iyBorder, 1, 3);
        ExpectShowsFresh();
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left}) {
            Key(key, Qt::ControlModifier);
            ExpectShowsFresh();
        }
        const TQDXBase centre = item->CenterPoint();
        const QPoint on(Surface().ScreenMMX(centre.X), Surface().ScreenMMY(centre.Y));
        Surface().MouseDown(Qt::LeftButton, {}, on.x(), on.y());
        for (const QPoint to : {on + QPoint(3, 1), on + QPoint(-2, 4)}) {
            Surface().MouseMove(Qt::LeftButton, {}, to.x(), to.y());
            ExpectShowsFresh();
        }
        Surface().MouseUp(Qt::LeftButton, {}, on.x() - 2, on.y() + 4);
        ExpectShowsFresh();
    }
}

// What lies under the stepped item is drawn once for the steps that follow: an item under it,
// changed after the first step by a setter that reports nothing, is noted by the label's journal,
// and what lies under is drawn again from that item on, so that the next step shows it as a
// whole pass does.
TEST_F(KeptUnderTest, WhatLiesUnderIsDrawnOnceForTheStepsThatFollow) {
    fEditor.SetZoom(TQDXZoom::zm100);
    TQDXRectangle* box = TQDXFactory::AddRectangle(&fLabel, 60, 40, 40, 30);
    box->SetPenWidth(6);
    Select(box);
    Type(TQDXInsTypeBase::iyTwoPoint, 1, 61);
    ExpectShowsFresh();
    // A circle of the drawing wholly within the box's area.
    TQDXBaseItem* under = nullptr;
    for (int32_t i = 1; i <= fLabel.ItemsCount() && under == nullptr; ++i) {
        TQDXBaseItem* item = fLabel.GetItem(i);
        const TQDXRect b = item->BoundsRect();
        if (item->ItemType() == TQDXItemType::itCircle && b.Left > 61000 && b.Right < 99000 &&
            b.Top > 41000 && b.Bottom < 69000)
            under = item;
    }
    ASSERT_NE(under, nullptr);
    ASSERT_TRUE(fLabel.Modified());
    under->SetPenWidth(1.5f);
    Type(TQDXInsTypeBase::iyTwoPoint, 1, 62);
    ExpectShowsFresh();

    // A step of the item under it draws what lies under that one afresh.
    Select(under);
    Type(TQDXInsTypeBase::iyBorder, 1, 1);
    ExpectShowsFresh();
}

} // namespace
} // namespace qdx::vcl::test
