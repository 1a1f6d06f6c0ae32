/*
 * Drives the creation tools through label presses: a test sets the current action, picks points on
 * a fresh label with PickEditor, then reads back which item slot was called and with what. The
 * central table covers pressed creation. The tests after it take the package's recalculation, a
 * cancelled image, a typed radius and links. The current action is static state of TAct, so it is
 * set before the presses and a guard accompanies each label.
 */
#include "press_fixture.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using A = TQDXEdAction;
using V = std::vector<int64_t>;

// The picked points of every row; B lies 30000 from A, so the typed and dragged radii are whole.
constexpr int64_t Ax = 10000, Ay = 10000, Bx = 34000, By = 28000, Cx = 25000, Cy = 5000;

// Label coordinates for a drawing tool; for the link tool, x carries an item number and y a
// connection position.
struct TPress {
    int64_t x, y;
};

// Presses the points in order on a fresh label in the action's first step.
struct TCreation {
    TPressLabel label;
    // Declared after the label, so it is destroyed first, while the label still exists.
    TActionGuard guard;

    TCreation(TQDXEdAction aAction, const std::vector<TPress>& aPresses, TShiftState aShift = {}) {
        // The action has to be current before the first press. An empty press list leaves the tool
        // chosen with no point picked, which the typed radius test uses.
        TAct::SetCurAction(aAction);
        for (const TPress& p : aPresses)
            label.PickEditor(p.x, p.y, 50, aShift, false);
    }
};

TEST(PressCreate, NothingHappensOnALabelThatIsNotEditable) {
    TPressLabel label;
    TActionGuard guard;
    label.SetEditable(false);
    TAct::SetCurAction(A::eaRectangle);
    // Drops whatever the set-up sent to the editor, so the check below sees the presses alone. The
    // inspector's record is not cleared and so has to stay empty from construction on.
    label.fEditor.fGot.clear();
    label.PickEditor(Ax, Ay, 50, {}, false);
    label.PickEditor(Bx, By, 50, {}, false);
    EXPECT_TRUE(label.fCalls.empty());
    EXPECT_TRUE(label.fEditor.fGot.empty());
    EXPECT_TRUE(label.fInspector.fGot.empty());
    EXPECT_EQ(TAct::NumPoints(), 0);
    EXPECT_EQ(label.GetAction(), A::eaRectangle);
}

TEST(PressCreate, EachActionCallsItsSlotAndHandsOn) {
    // One expected creation. A number of 0 means that no inspector request is expected, and the
    // editor column is then not read.
    struct TRow {
        A action;
        std::vector<TPress> presses;
        const char* slot;
        V args;
        QString text;
        bool paint;
        bool crossings;
        // ipText: no inspector editor.
        TQDXInsProp editor;
        int32_t number;
        A after;
    };
    const TQDXInsProp none = TQDXInsProp::ipText, memo = TQDXInsProp::ipMemo;
    const std::vector<TPress> one{{Ax, Ay}}, two{{Ax, Ay}, {Bx, By}},
        three{{Ax, Ay}, {Bx, By}, {Cx, Cy}};
    // A box is a corner and a size, not two corners: 34000 - 10000 = 24000 wide and 28000 - 10000
    // = 18000 high.
    const V a{Ax, Ay}, ab{Ax, Ay, Bx, By}, abc{Ax, Ay, Bx, By, Cx, Cy}, box{Ax, Ay, 24000, 18000};
    const A sel = A::eaSelection;
    // A radius is the distance from A to B, the root of 24000² + 18000² = 30000. The ellipse takes
    // its half-width from B, 34000 - 10000 = 24000, and its half-height from C, |5000 - 10000| =
    // 5000. Sector angles of 0 and 360 are recorded times 1,000. The flow type is read while the
    // table is built, so the presses must leave it unchanged.
    const std::vector<TRow> rows = {
        {A::eaPoint, one, "Point", a, {}, true, false, none, 0, sel},
        {A::eaLine, two, "Line", ab, {}, true, true, none, 0, sel},
        {A::eaArrowLine, two, "ArrowLine", ab, {}, true, true, none, 0, sel},
        {A::eaRectangle, two, "Rectangle", box, {}, true, true, none, 0, sel},
        {A::eaCirclePR, two, "Circle", {Ax, Ay, 30000}, {}, true, true, none, 0, sel},
        {A::eaCircle2P, two, "Circle2P", ab, {}, true, true, none, 0, sel},
        {A::eaCircle3P, three, "Circle3P", abc, {}, true, true, none, 0, sel},
        {A::eaEllipse, three, "Ellipse", {Ax, Ay, 24000, 5000}, {}, true, true, none, 0, sel},
        {A::eaText, one, "Text", a, {}, true, false, none, 0, A::eaEdText},
        {A::eaParagraph, two, "Paragraph", box, {}, false, false, memo, 1, sel},
        {A::eaRichText, two, "RichText", box, {}, false, false, memo, 1, sel},
        {A::eaBarcode,
         one,
         "Barcode",
         {Ax, Ay, Ord(TQDXBarType::btCODE39)},
         "123456",
         true,
         false,
         none,
         0,
         sel},
        {A::eaPDF417, one, "PDF417", a, "PDF417", true, false, memo, 10, sel},
        {A::eaDataMatrix, one, "DataMatrix", a, "DataMatrix", true, false, memo, 11, sel},
        {A::eaQRCode, one, "QRCode", a, "QRCode", true, false, memo, 12, sel},
        {A::eaImage, two, "Image", {Ax, Ay, 24000, 18000, 0}, {}, true, false, none, 0, sel},
        {A::eaFlow,
         two,
         "Flow",
         {Ax, Ay, 24000, 18000, Ord(TAct::fCurFlowType)},
         {},
         false,
         false,
         memo,
         2,
         sel},
        {A::eaTable, two, "Table", box, {}, true, false, none, 0, sel},
        {A::eaPolyText, one, "PolyText", a, {}, true, false, TQDXInsProp::ipPolyText, 2, sel},
        {A::eaRank, two, "Rank", box, {}, true, false, none, 0, sel},
        {A::eaNutriScore, two, "NutriScore", box, {}, true, false, none, 0, sel},
        {A::eaLevel, two, "Level", {Ax, Ay, 30000}, {}, true, false, none, 0, sel},
        {A::eaSymbol, one, "Symbol", a, {}, true, false, none, 0, sel},
        {A::eaDim, three, "Dim", abc, {}, true, false, none, 0, sel},
        {A::eaSectorPR, two, "Sector", {Ax, Ay, 30000, 0, 360000}, {}, true, false, none, 0, sel},
        {A::eaSector2P,
         two,
         "Sector2P",
         {Ax, Ay, Bx, By, 0, 360000},
         {},
         true,
         false,
         none,
         0,
         sel},
        {A::eaSector3P,
         three,
         "Sector3P",
         {Ax, Ay, Bx, By, Cx, Cy, 0, 360000},
         {},
         true,
         false,
         none,
         0,
         sel},
        {A::eaPackage, two, "Package", box, {}, true, false, none, 0, sel},
        // Drawn from the lower right to the upper left: the box is normalised.
        {A::eaRectangle, {{Bx, By}, {Ax, Ay}}, "Rectangle", box, {}, true, true, none, 0, sel},
    };
    for (const TRow& row : rows) {
        TCreation t(row.action, row.presses);
        const std::string name = std::string(row.slot) + " " + std::to_string(Ord(row.action));
        // Has to stop the test on failure, because front() on an empty list is undefined. Later
        // rows then go unchecked.
        ASSERT_EQ(t.label.fCalls.size(), 1u) << name;
        const TSlotCall& call = t.label.fCalls.front();
        EXPECT_EQ(call.slot, QString::fromLatin1(row.slot)) << name;
        EXPECT_EQ(call.args, row.args) << name;
        EXPECT_EQ(call.text, row.text) << name;
        EXPECT_EQ(call.paint, row.paint) << name;
        EXPECT_EQ(t.label.fCrossingRequests, row.crossings ? 1 : 0) << name;
        EXPECT_EQ(t.label.GetSelectionCount(), 1) << name;
        EXPECT_EQ(t.label.GetAction(), row.after) << name;
        EXPECT_EQ(t.label.fInspector.Count(TQDChange::chEditInspect), row.number != 0 ? 1 : 0)
            << name;
        if (row.number != 0) {
            // The request must be the last thing the inspector heard, not merely one among its
            // notifications.
            const TQDChangeValue& v = t.label.fInspector.fGot.back().second;
            EXPECT_EQ(v.fInt1, Ord(row.editor)) << name;
            EXPECT_EQ(v.fInt2, row.number) << name;
            EXPECT_TRUE(v.fBool) << name;
        }
        ASSERT_FALSE(t.label.fEditor.fGot.empty()) << name;
        EXPECT_EQ(t.label.fEditor.fGot.back().first, TQDChange::chCursor) << name;
    }
}

TEST(PressCreate, ThePackageIsQueuedForRecalculation) {
    TCreation t(A::eaPackage, {{Ax, Ay}, {Bx, By}});
    // Selections count from 1. The cast relies on the fixture building a TTestItem for the package
    // kind, the type that carries fCalcs.
    auto* package = dynamic_cast<TTestItem*>(t.label.GetSelection(1));
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->fCalcs, 1);
}

TEST(PressCreate, AnImageSlotThatAnswersNothingLeavesTheSelection) {
    TPressLabel label;
    TActionGuard guard;
    TQDXBaseItem* kept = MakeRect(label, 1000, 1000, 2000, 2000);
    label.SetSelection(kept, TQDXItemState::isSelected);
    label.fImageCancelled = true;
    TAct::SetCurAction(A::eaImage);
    const TShiftState ctrl{TShiftKey::ssCtrl};
    label.PickEditor(Ax, Ay, 50, ctrl, false);
    label.PickEditor(Bx, By, 50, ctrl, false);
    // The cancelled slot records its call before it answers null, so the request is seen though no
    // item came of it.
    ASSERT_EQ(label.fCalls.size(), 1u);
    // Ctrl asks for a map instead of a picture.
    EXPECT_EQ(label.fCalls.front().args.back(), 1);
    ASSERT_EQ(label.GetSelectionCount(), 1);
    EXPECT_EQ(label.GetSelection(1), kept);
    EXPECT_EQ(label.GetItemsCount(), 1);
    // A cancelled image still ends the tool, as a finished creation does.
    EXPECT_EQ(label.GetAction(), A::eaSelection);
}

TEST(PressCreate, ATypedRadiusCreatesWithoutACrossingRequest) {
    const std::vector<std::pair<A, const char*>> rows = {
        {A::eaCirclePR, "Circle"}, {A::eaSectorPR, "Sector"}, {A::eaLevel, "Level"}};
    for (const auto& [action, slot] : rows) {
        TCreation t(action, {{Ax, Ay}});
        ASSERT_EQ(t.label.GetState(), TQDXEdState::edPickRadio) << slot;
        t.label.PickEditor(int32_t{7000}, {}, false);
        ASSERT_EQ(t.label.fCalls.size(), 1u) << slot;
        EXPECT_EQ(t.label.fCalls.front().slot, QString::fromLatin1(slot));
        // Index 2 fits all three slots, since each records centre x, centre y and then the radius.
        EXPECT_EQ(t.label.fCalls.front().args[2], 7000) << slot;
        // Differs from a pressed radius, for which the table expects a painting call and, for the
        // circle, one crossing request.
        EXPECT_FALSE(t.label.fCalls.front().paint) << slot;
        EXPECT_EQ(t.label.fCrossingRequests, 0) << slot;
        EXPECT_EQ(t.label.GetSelectionCount(), 1) << slot;
        EXPECT_EQ(t.label.GetAction(), A::eaSelection) << slot;
    }
    // Before the centre is picked a typed radius only redraws.
    TCreation early(A::eaCirclePR, {});
    early.label.PickEditor(int32_t{7000}, {}, false);
    EXPECT_TRUE(early.label.fCalls.empty());
    EXPECT_EQ(early.label.fEditor.Count(TQDChange::chDraw), 1);
}

TEST(PressCreate, ALinkJoinsTheTwoConnectionsPressed) {
    // Item 5 at position 1, then item 6 at position 2. The slot takes both items first and both
    // positions after, so the pairs come out as 5, 6, 1, 2.
    TCreation t(A::eaLink, {{5, 1}, {6, 2}});
    ASSERT_EQ(t.label.fCalls.size(), 1u);
    EXPECT_EQ(t.label.fCalls.front().args, (V{5, 6, 1, 2, Ord(TAct::fCurLinkType)}));
    EXPECT_EQ(t.label.GetAction(), A::eaSelection);
}

} // namespace
} // namespace qdx::test
