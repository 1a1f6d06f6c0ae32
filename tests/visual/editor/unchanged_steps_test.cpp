// Mended: an operation that changed nothing marked the document modified, and a host then asked
// to save it: a key move and the move back on one item, several items moved and brought back
// (which also kept an empty undo step). On a freshly loaded document, whatever the editor does
// that leaves every item as it was leaves it unmodified, with its undo and redo stacks as they
// were; a real change still marks it and is one undo step.

#include "pointer_fixture.h"

#include "runtime/data/data.h"
#include "support/undo_stacks.h"
#include "support/visual/kinds_made.h"
#include "visual/component/factory.h"
#include "visual/renderers/line.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/text.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qdx::vcl::test {
namespace {

using qdx::test::KindsMade;
using qdx::test::TUndoStacks;
using qdx::test::UndoStacks;

class UnchangedStepsTest : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        fLabel.SetAction(TQDXEdAction::eaSelection);
        Surface().setFocus();
    }
    QByteArray Saved() {
        QByteArray stream;
        fLabel.SaveToStream(stream);
        return stream;
    }
    // The document as a load leaves it: unmodified, with nothing to undo.
    void Reload() {
        const QByteArray stream = Saved();
        fLabel.LoadFromStream(stream);
        ASSERT_FALSE(fLabel.Modified());
        ASSERT_TRUE(fLabel.IsUndoEmpty());
    }
    // The items of every kind, each moved by the grid onto its lines off the sheet's edges, so
    // that a key move there and back comes back on the grid too; answers the place of each
    // kind's item.
    std::vector<int32_t> MakeEveryKind() {
        std::vector<int32_t> places;
        for (const auto& kind : KindsMade()) {
            TQDXBaseItem* item = kind.fMake(fLabel);
            item->CalcValues(2);
            for (int32_t i = 1; i <= fLabel.GetItemsCount(); ++i)
                if (fLabel.GetItem(i) == item) places.push_back(i);
        }
        fEditor.SetSnap({TQDXSnap::snGrid});
        for (const int32_t place : places) {
            Select({place});
            Key(Qt::Key_Right, Qt::ControlModifier);
            Key(Qt::Key_Down, Qt::ControlModifier);
        }
        fEditor.SetSnap({});
        return places;
    }
    void Select(const std::vector<int32_t>& aPlaces) {
        fLabel.ClearSelection(true);
        for (const int32_t place : aPlaces)
            fLabel.AddToSelection(fLabel.GetItem(place), true);
    }
    void Key(Qt::Key aKey, Qt::KeyboardModifiers aShift) {
        QTest::keyClick(&Surface(), aKey, aShift);
    }
    // Keys pressed in turn.
    std::function<void()> Keys(std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> aKeys) {
        return [this, aKeys] {
            for (const auto& [key, shift] : aKeys)
                Key(key, shift);
        };
    }

    // Runs aOperation on the selection aPlaces of a freshly loaded document (after aPrepare):
    // when it changes nothing it leaves the document unmodified and its stacks as they were.
    // What it changes, which only aMayChange allows, marks the document and is one step.
    // Answers whether it changed nothing.
    bool ExpectNothingChanged(const std::vector<int32_t>& aPlaces,
                              const std::function<void()>& aOperation,
                              const std::function<void()>& aPrepare = {}, bool aMayChange = false) {
        if (aPrepare) {
            Select(aPlaces);
            aPrepare();
        }
        Reload();
        Select(aPlaces);
        const QByteArray loaded = Saved();
        const TUndoStacks stacks = UndoStacks(fLabel);
        aOperation();
        if (Saved() != loaded) {
            EXPECT_TRUE(aMayChange) << "the operation changes nothing";
            EXPECT_TRUE(fLabel.Modified());
            fLabel.Undo();
            EXPECT_TRUE(Saved() == loaded) << "one step";
            EXPECT_TRUE(fLabel.IsUndoEmpty());
            return false;
        }
        EXPECT_FALSE(fLabel.Modified());
        EXPECT_EQ(UndoStacks(fLabel), stacks);
        return true;
    }
};

const Qt::KeyboardModifiers kMove = Qt::ControlModifier;
const Qt::KeyboardModifiers kSize = Qt::ShiftModifier;

// Moves and resizes by the keyboard and back, on the grid and off it.
struct TKeyCase {
    const char* name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    bool grid = false;
};

const TKeyCase kThereAndBack[] = {
    {"Ctrl+Right, Ctrl+Left", {{Qt::Key_Right, kMove}, {Qt::Key_Left, kMove}}},
    {"Ctrl+Left, Ctrl+Right", {{Qt::Key_Left, kMove}, {Qt::Key_Right, kMove}}},
    {"Ctrl+Down, Ctrl+Up", {{Qt::Key_Down, kMove}, {Qt::Key_Up, kMove}}},
    {"Ctrl+Up, Ctrl+Down", {{Qt::Key_Up, kMove}, {Qt::Key_Down, kMove}}},
    {"three Ctrl+Right, three Ctrl+Left",
     {{Qt::Key_Right, kMove},
      {Qt::Key_Right, kMove},
      {Qt::Key_Right, kMove},
      {Qt::Key_Left, kMove},
      {Qt::Key_Left, kMove},
      {Qt::Key_Left, kMove}}},
    {"Ctrl+Right, Ctrl+Down, Ctrl+Left, Ctrl+Up",
     {{Qt::Key_Right, kMove}, {Qt::Key_Down, kMove}, {Qt::Key_Left, kMove}, {Qt::Key_Up, kMove}}},
    {"Ctrl+Right, Ctrl+Left on the grid", {{Qt::Key_Right, kMove}, {Qt::Key_Left, kMove}}, true},
    {"Shift+Right, Shift+Left", {{Qt::Key_Right, kSize}, {Qt::Key_Left, kSize}}},
    {"Shift+Left, Shift+Right", {{Qt::Key_Left, kSize}, {Qt::Key_Right, kSize}}},
    {"Shift+Down, Shift+Up", {{Qt::Key_Down, kSize}, {Qt::Key_Up, kSize}}},
    {"Shift+Up, Shift+Down", {{Qt::Key_Up, kSize}, {Qt::Key_Down, kSize}}},
};

TEST_F(UnchangedStepsTest, KeyMovesAndResizesThereAndBackChangeNothing) {
    const std::vector<int32_t> places = MakeEveryKind();
    std::vector<std::pair<std::string, std::vector<int32_t>>> selections;
    for (size_t i = 0; i < places.size(); ++i)
        selections.push_back({KindsMade()[i].fName, {places[i]}});
    selections.push_back({"two items", {places[1], places[3]}});
    selections.push_back({"every item", places});
    for (const TKeyCase& c : kThereAndBack) {
        SCOPED_TRACE(c.name);
        fEditor.SetSnap(c.grid ? TQDXSnapOptions{TQDXSnap::snGrid} : TQDXSnapOptions{});
        for (const auto& [name, selection] : selections) {
            SCOPED_TRACE(name);
            ExpectNothingChanged(selection, Keys(c.keys));
        }
    }
}

// What is already so: each arrangement made once more, on each kind beside a rectangle and on
// every item at once.
TEST_F(UnchangedStepsTest, ArrangementsOfWhatIsArrangedChangeNothing) {
    const std::vector<int32_t> places = MakeEveryKind();
    const auto align = [this](TQDXObjectAlign aSide) {
        return [this, aSide] { fLabel.AlignObjects(aSide); };
    };
    const std::pair<const char*, std::function<void()>> arrangements[] = {
        {"align left", align(TQDXObjectAlign::oaLeft)},
        {"align right", align(TQDXObjectAlign::oaRight)},
        {"align top", align(TQDXObjectAlign::oaTop)},
        {"align bottom", align(TQDXObjectAlign::oaBottom)},
        {"centre horizontally", [this] { fLabel.CenterHorizontal(); }},
        {"centre vertically", [this] { fLabel.CenterVertical(); }},
        {"same width", [this] { fLabel.SameWidth(); }},
        {"same height", [this] { fLabel.SameHeight(); }},
        {"spread horizontally", [this] { fLabel.SpaceHorizontal(-1); }},
        {"spread vertically", [this] { fLabel.SpaceVertical(-1); }},
    };
    const int32_t rectangle = places[3];
    std::vector<std::pair<std::string, std::vector<int32_t>>> selections;
    for (size_t i = 0; i < places.size(); ++i)
        if (places[i] != rectangle)
            selections.push_back({KindsMade()[i].fName, {rectangle, places[i]}});
    selections.push_back({"every item", places});
    // An arrangement made again may move what its first left where its kind does not keep it
    // (a code's height, a link's own point): that is a change of its own.
    int unchanged = 0;
    for (const auto& [arrangement, arrange] : arrangements) {
        SCOPED_TRACE(arrangement);
        for (const auto& [name, selection] : selections) {
            SCOPED_TRACE(name);
            unchanged += ExpectNothingChanged(selection, arrange, arrange, true) ? 1 : 0;
        }
    }
    EXPECT_GT(unchanged * 10, 9 * std::size(arrangements) * selections.size());
}

// Undo and Redo with nothing to undo or redo, a click on a selected item, and drags of the
// selection that end where they began, on the grid and off it.
TEST_F(UnchangedStepsTest, PointerGesturesAndEmptyReplaysThatEndWhereTheyBeganChangeNothing) {
    TQDXRectangle* box = TQDXFactory::AddBaseRectangle(&fLabel, 20000, 20000, 30000, 30000);
    box->SetFilled(true);
    TQDXFactory::AddBaseLine(&fLabel, 40000, 20000, 70000, 40000);
    const QPoint inBox = At(25000, 25000);
    const auto dragBack = [this, inBox] {
        Press(inBox);
        for (const int64_t mm : {3000, 6000, 9000, 3000, 0})
            DragTo(At(25000 + mm, 25000 + mm / 2));
        Release(inBox);
    };
    const std::pair<const char*, std::function<void()>> gestures[] = {
        {"Undo", [this] { fLabel.Undo(); }},
        {"Redo", [this] { fLabel.Redo(); }},
        {"Undo and Redo",
         [this] {
             fLabel.Undo();
             fLabel.Redo();
         }},
        {"a click", [this, inBox] { Click(inBox); }},
        {"a band over the items", [this] { Drag(At(5000, 5000), At(95000, 75000)); }},
        {"Ctrl+C", [this] { Key(Qt::Key_C, Qt::ControlModifier); }},
        {"Tab", [this] { Key(Qt::Key_Tab, Qt::NoModifier); }},
        {"a drag there and back", dragBack},
    };
    // The line's end, on the grid, dragged off it and back.
    fEditor.SetSnap({TQDXSnap::snGrid});
    ExpectNothingChanged({2}, [this] {
        const QPoint end = At(70000, 40000);
        fLabel.FillSelPoints();
        Press(end);
        for (const int64_t mm : {5000, 10000, 5000, 0})
            DragTo(At(70000 - mm, 40000 + mm));
        Release(end);
    });
    for (const bool grid : {false, true}) {
        fEditor.SetSnap(grid ? TQDXSnapOptions{TQDXSnap::snGrid} : TQDXSnapOptions{});
        for (const std::vector<int32_t>& selection : {std::vector<int32_t>{1}, {1, 2}})
            for (const auto& [name, gesture] : gestures) {
                SCOPED_TRACE(std::string(name) + (grid ? " on the grid" : "") + ", " +
                             std::to_string(selection.size()) + " selected");
                // The grid takes a drag of several items to its lines as they come back.
                ExpectNothingChanged(selection, gesture, {}, grid && selection.size() > 1);
            }
    }
}

// A text edited in place and left as it was, by Enter, Esc or a click beside it; a bound one
// stays bound.
TEST_F(UnchangedStepsTest, TextsEditedInPlaceAndLeftAsTheyWereChangeNothing) {
    fLabel.Data()->SetLinkData(true);
    TQDXText* text = TQDXFactory::AddBaseText(&fLabel, 10000, 10000);
    text->SetText(QStringLiteral("Hello world"));
    TQDXText* bound = TQDXFactory::AddBaseText(&fLabel, 10000, 30000);
    bound->SetData(TQDXFillType::ftField, QStringLiteral("Name"), QString());
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"Enter", [this] { Key(Qt::Key_Return, Qt::NoModifier); }},
        {"Esc", [this] { Key(Qt::Key_Escape, Qt::NoModifier); }},
        {"a click beside it", [this] { Click(At(60000, 60000)); }},
    };
    for (const int32_t place : {1, 2})
        for (const auto& ending : endings) {
            SCOPED_TRACE(ending.first + std::string(place == 2 ? ", bound" : ""));
            const std::function<void()>& end = ending.second;
            ExpectNothingChanged({place}, [this, &end, place] {
                fLabel.SetSelection(fLabel.GetItem(place), TQDXItemState::isSelected);
                fLabel.EditSelText();
                ASSERT_EQ(TAct::fCurAction, TQDXEdAction::eaEdText);
                end();
            });
            fLabel.ResetAction();
            fLabel.SetAction(TQDXEdAction::eaSelection);
        }
    EXPECT_EQ(static_cast<TQDXText*>(fLabel.GetItem(2))->FillName(), QStringLiteral("Name"));
}

// Typing over a bound text fixes it: the typing is one step, and its undo gives the binding back
// with the text.
TEST_F(UnchangedStepsTest, TypingOverABoundTextIsOneStepThatBindsItAgainOnUndo) {
    fLabel.Data()->SetLinkData(true);
    TQDXText* bound = TQDXFactory::AddBaseText(&fLabel, 10000, 30000);
    bound->SetData(TQDXFillType::ftField, QStringLiteral("Name"), QString());
    Reload();
    const QByteArray loaded = Saved();
    fLabel.SetSelection(fLabel.GetItem(1), TQDXItemState::isSelected);
    fLabel.EditSelText();
    ASSERT_EQ(TAct::fCurAction, TQDXEdAction::eaEdText);
    QTest::keyClicks(&Surface(), QStringLiteral("ab"));
    Click(At(60000, 60000));
    auto* text = static_cast<TQDXText*>(fLabel.GetItem(1));
    EXPECT_EQ(text->GetText(), QStringLiteral("Nameab"));
    EXPECT_EQ(text->FillType(), TQDXFillType::ftNone);
    EXPECT_TRUE(fLabel.Modified());
    const QByteArray typed = Saved();
    fLabel.Undo();
    EXPECT_TRUE(Saved() == loaded) << "one step gives back the bound text";
    EXPECT_EQ(text->FillType(), TQDXFillType::ftField);
    EXPECT_TRUE(fLabel.IsUndoEmpty());
    fLabel.Redo();
    EXPECT_TRUE(Saved() == typed);
}

// The reverse: a move that does not come back marks the document and is one step, also made of
// several key presses; the same key then takes it further within that step.
TEST_F(UnchangedStepsTest, AMoveThatStaysMarksTheDocumentAndIsOneStep) {
    const std::vector<int32_t> places = MakeEveryKind();
    for (const auto& keys : {std::vector<Qt::Key>{Qt::Key_Right},
                             std::vector<Qt::Key>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left},
                             std::vector<Qt::Key>{Qt::Key_Right, Qt::Key_Left, Qt::Key_Down}}) {
        SCOPED_TRACE(keys.size());
        Reload();
        Select(places);
        const QByteArray loaded = Saved();
        for (const Qt::Key key : keys)
            Key(key, kMove);
        ASSERT_FALSE(Saved() == loaded);
        EXPECT_TRUE(fLabel.Modified());
        fLabel.Undo();
        EXPECT_TRUE(Saved() == loaded);
        EXPECT_TRUE(fLabel.IsUndoEmpty()) << "one step";
    }
}

} // namespace
} // namespace qdx::vcl::test
