// Mended: what the editor did to several selected items at once was an undo step per item: after
// a Delete of three items one Undo brought one back, after a key move or a drag of three one Undo
// put one back.

#include "pointer_fixture.h"

#include "visual/component/factory.h"
#include "visual/renderers/line.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/text.h"

#include <functional>

namespace qdx::vcl::test {
namespace {

// A filled rectangle, a line and a text, all three selected by a band from empty paper.
class SelectionUndoTest : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        TQDXRectangle* box = TQDXFactory::AddBaseRectangle(&fLabel, 10000, 10000, 20000, 15000);
        box->SetFilled(true);
        TQDXFactory::AddBaseLine(&fLabel, 40000, 10000, 70000, 30000);
        TQDXText* text = TQDXFactory::AddBaseText(&fLabel, 20000, 50000);
        text->SetText(QStringLiteral("Lot 7"));
        text->CalcValues(1);
        fLabel.SetAction(TQDXEdAction::eaSelection);
        Surface().setFocus();
    }
    void SelectAll() {
        fLabel.ClearSelection(true);
        Drag(At(2000, 2000), At(95000, 75000));
        ASSERT_EQ(fLabel.GetSelectionCount(), 3);
    }
    QByteArray Saved() {
        QByteArray stream;
        fLabel.SaveToStream(stream);
        return stream;
    }
    void Key(Qt::Key aKey, Qt::KeyboardModifiers aShift = Qt::NoModifier) {
        QTest::keyClick(&Surface(), aKey, aShift);
    }
};

TEST_F(SelectionUndoTest, AnEditOfSeveralSelectedItemsIsOneUndoStep) {
    struct TCase {
        const char* name;
        TQDXSnapOptions snap;
        std::function<void()> edit;
    };
    const QPoint inBox = At(20000, 17000);
    // Several steps on the way, as a hand moves: a drag on the grid takes its first one as its
    // start.
    const auto drag = [&] {
        Press(inBox);
        for (const int64_t mm : {5000, 10000, 15000, 20000})
            DragTo(At(20000 + mm, 17000 + mm));
        Release(At(40000, 37000));
    };
    const TCase cases[] = {
        {"Delete", {}, [&] { Key(Qt::Key_Delete); }},
        {"Ctrl+Right", {}, [&] { Key(Qt::Key_Right, Qt::ControlModifier); }},
        {"Ctrl+Down three times",
         {},
         [&] {
             for (int i = 0; i < 3; ++i)
                 Key(Qt::Key_Down, Qt::ControlModifier);
         }},
        {"Ctrl+Right on the grid",
         {TQDXSnap::snGrid},
         [&] { Key(Qt::Key_Right, Qt::ControlModifier); }},
        {"Shift+Right", {}, [&] { Key(Qt::Key_Right, Qt::ShiftModifier); }},
        {"Shift+Up", {}, [&] { Key(Qt::Key_Up, Qt::ShiftModifier); }},
        {"drag", {}, drag},
        {"drag on the grid", {TQDXSnap::snGrid}, drag},
        {"copy and paste",
         {},
         [&] {
             Key(Qt::Key_C, Qt::ControlModifier);
             Key(Qt::Key_V, Qt::ControlModifier);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        fEditor.SetSnap(c.snap);
        SelectAll();
        const QByteArray before = Saved();
        c.edit();
        const QByteArray after = Saved();
        ASSERT_NE(after, before);
        fLabel.Undo();
        EXPECT_TRUE(Saved() == before) << "one Undo";
        fLabel.Redo();
        EXPECT_TRUE(Saved() == after) << "one Redo";
        fLabel.Undo();
        ASSERT_TRUE(Saved() == before);
    }
}

// A move of other items after a move is a step of its own, also by the same key.
TEST_F(SelectionUndoTest, AMoveOfOtherItemsStartsAStepOfItsOwn) {
    SelectAll();
    const QByteArray start = Saved();
    Key(Qt::Key_Right, Qt::ControlModifier);
    const QByteArray moved = Saved();
    fLabel.ClearSelection(true);
    fLabel.AddToSelection(fLabel.GetItem(2), true);
    Key(Qt::Key_Right, Qt::ControlModifier);
    ASSERT_NE(Saved(), moved);
    fLabel.Undo();
    EXPECT_TRUE(Saved() == moved);
    fLabel.Undo();
    EXPECT_TRUE(Saved() == start);
}

} // namespace
} // namespace qdx::vcl::test
