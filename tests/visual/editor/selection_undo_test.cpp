// Mended: what the editor did to several selected items at once was an undo step per item: after
// a Delete of three items one Undo brought one back, after a key move or a drag of three one Undo
// put one back.

#include "pointer_fixture.h"

#include "visual/component/factory.h"
#include "visual/renderers/line.h"
#include "visual/renderers/qrcode.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/text.h"

#include <functional>
#include <vector>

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

// Mended: a command that changed nothing (items already aligned or of one size, a width that a
// symbol's modules give back, a move below the base unit, a point put where it is) was an undo
// step, so the next Undo seemed to do nothing, and it cut off the steps to redo. Each case follows
// one path: a real move, the command, one Undo gives the document before the move; the command
// again, one Redo gives the moved document.
TEST_F(SelectionUndoTest, ACommandThatChangesNothingIsNoStep) {
    TQDXBaseItem* box = fLabel.GetItem(1);
    TQDXBaseItem* line = fLabel.GetItem(2);
    TQDXBaseItem* text = fLabel.GetItem(3);
    // The box's like below it (left, right and centre shared) and beside it (top, bottom, centre).
    TQDXBaseItem* below = TQDXFactory::AddBaseRectangle(&fLabel, 10000, 30000, 20000, 35000);
    TQDXBaseItem* beside = TQDXFactory::AddBaseRectangle(&fLabel, 40000, 10000, 50000, 15000);
    TQDXBaseItem* code = TQDXFactory::AddBaseQRCode(&fLabel, 60000, 40000, QStringLiteral("Lot 7"));
    struct TCase {
        const char* name;
        std::vector<TQDXBaseItem*> selection;
        std::function<void()> command;
    };
    const auto alignTo = [this](TQDXObjectAlign aSide) {
        return [this, aSide] { fLabel.AlignObjects(aSide); };
    };
    const auto moveBy = [this](float aDx) {
        return [this, aDx] { fLabel.MoveSelection(aDx, 0, false, true); };
    };
    const TCase cases[] = {
        {"same width", {box, below}, [&] { fLabel.SameWidth(); }},
        {"same height", {box, beside}, [&] { fLabel.SameHeight(); }},
        {"same width of a QR Code, which its code sizes", {box, code}, [&] { fLabel.SameWidth(); }},
        {"align left", {box, below}, alignTo(TQDXObjectAlign::oaLeft)},
        {"align right", {box, below}, alignTo(TQDXObjectAlign::oaRight)},
        {"align top", {box, beside}, alignTo(TQDXObjectAlign::oaTop)},
        {"align bottom", {box, beside}, alignTo(TQDXObjectAlign::oaBottom)},
        {"centre horizontally", {box, below}, [&] { fLabel.CenterHorizontal(); }},
        {"centre vertically", {box, beside}, [&] { fLabel.CenterVertical(); }},
        {"a move by zero", {box}, moveBy(0)},
        {"a move by zero of several", {box, line, text}, moveBy(0)},
        {"a move below the base unit", {box}, moveBy(0.0001f)},
        {"a move below the base unit of several", {box, line, text}, moveBy(0.0001f)},
        {"a point put where it is",
         {line},
         [&] {
             TAct::fPos1 = 2;
             const TQDXPto end = line->GetPoint(2);
             fLabel.MoveBasePoint(end.bX(), end.bY(), 0, 0, false, true);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        fLabel.ClearSelection(true);
        for (TQDXBaseItem* item : c.selection)
            fLabel.AddToSelection(item, true);
        const QByteArray start = Saved();
        Key(Qt::Key_Down, Qt::ControlModifier);
        const QByteArray moved = Saved();
        ASSERT_NE(moved, start);
        c.command();
        EXPECT_TRUE(Saved() == moved) << "the command changes nothing";
        fLabel.Undo();
        EXPECT_TRUE(Saved() == start) << "one Undo takes back the move";
        c.command();
        fLabel.Redo();
        EXPECT_TRUE(Saved() == moved) << "the move is still there to redo";
        fLabel.Undo();
        ASSERT_TRUE(Saved() == start);
    }
}

} // namespace
} // namespace qdx::vcl::test
