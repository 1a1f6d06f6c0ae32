// Another button clicked while the left one drags (a band, the selection, an outline) changes
// nothing of what the drag does: its release ends it as without the click, and the screen shows
// what a fresh pass shows.

#include "pointer_fixture.h"

#include "runtime/model/base_item.h"
#include "runtime/model/item_2d.h"
#include "visual/component/factory.h"

#include <functional>
#include <string>
#include <vector>

namespace qdx::vcl::test {
namespace {

// Runs each case twice from the same saved label, first as a plain left drag and then with a
// second button clicked halfway, and compares the saved bytes, the selected places and the engine
// state. The plain run is the reference, so no end positions are written down. The cases name
// items by place because each run reloads the label; these places are 1-based and follow the order
// in which SetUp adds the items.
constexpr int kDraggedBox = 1, kDraggedPolygon = 2, kDraggedCircle = 3;

// With fSelected empty the left drag starts off the items and draws a band; otherwise fFrom lies
// on the selected item and the drag moves it.
struct TOtherButton {
    const char* fName;
    // What is selected before the drag, and where it runs, in mm.
    std::vector<int> fSelected;
    QPointF fFrom, fTo;
    Qt::MouseButton fButton;
};

class PointerButtonsTest : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        TQDXFactory::AddBaseRectangle(&fLabel, 8000, 8000, 20000, 14000);
        TQDXFactory::AddBasePolygon(&fLabel, {45000, 10000, 70000, 10000, 70000, 30000});
        TQDXFactory::AddBaseCircle(&fLabel, 25000, 50000, 8000);
        // Both keep only an outline, and their cases press on it: (60, 10) is on the polygon's top
        // edge, and (25, 42) is 8 mm above the circle's centre at (25, 50).
        for (const int place : {kDraggedPolygon, kDraggedCircle})
            dynamic_cast<TQDX2DItem&>(*fLabel.GetItem(place)).SetFilled(false);
        fLabel.ClearSelection(true);
        fLabel.SaveToStream(fDocument);
    }
    // Base units are thousandths of a millimetre, so 35 mm becomes 35000 before At turns it into a
    // pixel.
    QPoint Mm(QPointF aAt) {
        return At(static_cast<int64_t>(aAt.x() * 1000), static_cast<int64_t>(aAt.y() * 1000));
    }
    // The drag from the document as made, with aButton clicked where the pointer is halfway.
    void RunDrag(const TOtherButton& aCase, bool aOther) {
        // The reload undoes what the previous run moved. The engine's state is static and outlives
        // the label's items, so it is reset as well before the action is set.
        fLabel.LoadFromStream(fDocument);
        ResetEngine();
        fLabel.SetAction(TQDXEdAction::eaSelection);
        for (const int place : aCase.fSelected)
            fLabel.AddToSelection(fLabel.GetItem(place), true);
        fLabel.FillSelPoints();
        QApplication::processEvents();
        const QPoint from = Mm(aCase.fFrom), to = Mm(aCase.fTo), half = (from + to) / 2;
        Press(from);
        DragTo(half);
        // Running the events after each step lets its repaints happen before the next step, so the
        // screen goes through the drag's partial updates.
        QApplication::processEvents();
        if (aOther) {
            // The click is on the pixel the drag has already reached, so it adds no movement of
            // its own.
            Press(half, {}, aCase.fButton);
            Release(half, aCase.fButton);
            QApplication::processEvents();
        }
        // The left button is still down here, so this move has to carry on the same drag after the
        // other button's release.
        DragTo(to);
        QApplication::processEvents();
        Release(to);
        QApplication::processEvents();
    }
    std::vector<int> SelectedPlaces() {
        std::vector<int> places;
        for (int32_t i = 1; i <= fLabel.GetItemsCount(); ++i)
            if (fLabel.GetItem(i)->State() == TQDXItemState::isSelected) places.push_back(i);
        return places;
    }
    QByteArray Saved() {
        QByteArray saved;
        fLabel.SaveToStream(saved);
        return saved;
    }

    QByteArray fDocument;
};

TEST_F(PointerButtonsTest, AnotherButtonClickedDuringALeftDragChangesNothingOfIt) {
    const TOtherButton cases[] = {
        {"band around the box, right button", {}, {4, 4}, {35, 24}, Qt::RightButton},
        {"band around the box, middle button", {}, {4, 4}, {35, 24}, Qt::MiddleButton},
        {"drag of the box, right button", {kDraggedBox}, {14, 11}, {30, 40}, Qt::RightButton},
        {"drag of the box, middle button", {kDraggedBox}, {14, 11}, {30, 40}, Qt::MiddleButton},
        {"drag of the polygon by its outline, right button",
         {kDraggedPolygon},
         {60, 10},
         {66, 36},
         Qt::RightButton},
        {"drag of the circle by its outline, middle button",
         {kDraggedCircle},
         {25, 42},
         {40, 30},
         Qt::MiddleButton},
    };
    for (const TOtherButton& c : cases) {
        SCOPED_TRACE(c.fName);
        RunDrag(c, false);
        const QByteArray plain = Saved();
        const std::vector<int> plainSelected = SelectedPlaces();
        // Without this check a drag that did nothing would pass, since both runs would then match.
        // The band from (4, 4) to (35, 24) holds only the box, which spans 8 to 28 by 8 to 22 mm.
        if (c.fSelected.empty())
            ASSERT_EQ(plainSelected, std::vector<int>{kDraggedBox})
                << "the plain band selects the box";
        else
            ASSERT_FALSE(plain == fDocument) << "the plain drag moves the item";
        RunDrag(c, true);
        EXPECT_TRUE(Saved() == plain) << "the items end as the plain drag left them";
        EXPECT_EQ(SelectedPlaces(), plainSelected);
        EXPECT_EQ(fLabel.GetAction(), TQDXEdAction::eaSelection);
        EXPECT_EQ(TAct::fCurState, TQDXEdState::edPickPoint) << "the release ended the drag";
        // The screen is taken before the fresh pass, as declarators are initialized from left to
        // right.
        const QImage screen = ScreenSurface(Surface()), fresh = FreshSurface(Surface());
        EXPECT_EQ(screen, fresh) << DifferingPixels(screen, fresh)
                                 << " pixels of the screen differ from a fresh pass";
    }
}

} // namespace
} // namespace qdx::vcl::test
