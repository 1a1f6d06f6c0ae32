/*
 * Checks how an editor is tied to a label and what passes between them. SetKestro makes the tie.
 * From then on the label's changes come in as TQDChange notifications, which move the sheet size,
 * the units, the repaint count, the cursor and the state of the surface's drawing context.
 * Rebinding, unbinding or destroying either side has to cut that path. The cursor test works
 * through the static state of TAct, which the editor reads when the label announces chCursor.
 */
#include "editor_fixture.h"

#include "runtime/editing/act.h"
#include "runtime/editing/action_table.h"
#include "visual/editor/editor_cursors.h"
#include "visual/render/draw.h"

#include <memory>

namespace qdx::vcl::test {
namespace {

TEST_F(EditorTest, BindingTakesTheSheetAndRebindingLeavesTheFirstLabel) {
    Bind(100, 50);
    EXPECT_TRUE(fEditor.Linked());
    // Base units are thousandths of a millimetre, so 100 mm is 100000. The pixel sizes after it
    // are 377.95 and 188.98 in whole pixels, at 96 to the inch.
    EXPECT_EQ(View().bWLab, 100000);
    EXPECT_EQ(View().wLab, 378);
    EXPECT_EQ(View().hLab, 189);
    TQDXLabelVCL second;
    second.Measure()->SetLabelSizeMM(60, 40);
    fEditor.SetKestro(&second);
    EXPECT_EQ(View().bWLab, 60000);
    EXPECT_EQ(View().bHLab, 40000);
    // The first label no longer reaches the editor.
    fLabel.Measure()->SetLabelSizeMM(120, 80);
    EXPECT_EQ(View().bWLab, 60000);
    second.Measure()->SetLabelSizeMM(70, 40);
    EXPECT_EQ(View().bWLab, 70000);
    fEditor.SetKestro(nullptr);
    EXPECT_FALSE(fEditor.Linked());
    second.Measure()->SetLabelSizeMM(80, 40);
    // Unbinding does not clear the view: it keeps the last width it took, 70000, and the later 80
    // mm does not reach it.
    EXPECT_EQ(View().bWLab, 70000);
}

TEST_F(EditorTest, BackgroundAndUnitsFollowTheLabel) {
    fLabel.SetUnits(TQDXUnits::unCM);
    Bind(100, 50);
    EXPECT_EQ(fEditor.UnitsButton()->text(), QStringLiteral("cm"));
    EXPECT_EQ(fEditor.BackColor(), QColor(Qt::white));
    fLabel.SetUnits(TQDXUnits::unINCH);
    EXPECT_EQ(fEditor.UnitsButton()->text(), QStringLiteral("inch"));
}

TEST_F(EditorTest, PaintNotificationsSuspendAndResumeRepaints) {
    Bind(100, 50);
    // Counted after Bind, so that the repaints of the binding itself stay out of the differences
    // below.
    const int before = Surface().RepaintCount();
    fEditor.UpdateCtrl(TQDChange::chPaint, Value(0));
    fEditor.UpdateCtrl(TQDChange::chPropItem, {});
    fEditor.RepaintSurface();
    fEditor.HorzScroll()->setValue(0);
    EXPECT_EQ(Surface().RepaintCount(), before);
    // The requests made since chPaint with 0 left the count alone. The 1 resumes painting with a
    // single repaint, not one for each request held back.
    fEditor.UpdateCtrl(TQDChange::chPaint, Value(1));
    EXPECT_EQ(Surface().RepaintCount(), before + 1);
    fEditor.UpdateCtrl(TQDChange::chPropItem, {});
    EXPECT_EQ(Surface().RepaintCount(), before + 2);
    // The notification between BeginUpdate and EndUpdate and the closing call add one repaint
    // together.
    fEditor.BeginUpdate();
    fEditor.UpdateCtrl(TQDChange::chSelect, {});
    fEditor.EndUpdate();
    EXPECT_EQ(Surface().RepaintCount(), before + 3);
}

// One action at one step, with the cursor id expected on the surface (0 for the plain arrow) and
// whether typed input is taken there.
struct TCursorCase {
    TQDXEdAction action;
    TQDXEdState step;
    int cursor;
    bool input;
};

TEST_F(EditorTest, CursorAndTypedInputFollowTheAction) {
    Bind(100, 50);
    using A = TQDXEdAction;
    using S = TQDXEdState;
    const std::vector<TCursorCase> cases{
        {A::eaQRCode, S::edPickPoint, crDatMa, true},
        {A::eaDataMatrix, S::edPickPoint, crDatMa, true},
        {A::eaLine, S::edPickFirst, crLine, true},
        {A::eaText, S::edPickPoint, crText, true},
        {A::eaTrim, S::edPickRef, crRefLine, false},
        {A::eaTrim, S::edTrim, crTrim, false},
        {A::eaDim, S::edPickSide, crSide, false},
        {A::eaPolyLink, S::edPickFirst, crMoveLine, false},
        {A::eaSelection, S::edPickPoint, 0, false},
    };
    for (const TCursorCase& c : cases) {
        // Cleared by hand for each case. Otherwise a true left by the case before would satisfy
        // the next one that expects true.
        Surface().fInserting = false;
        TAct::SetActionState(c.action, c.step);
        fLabel.ChangeValue(TQDChange::chCursor);
        EXPECT_EQ(Surface().CursorId(), c.cursor) << static_cast<int>(c.action);
        EXPECT_EQ(Surface().fInserting, c.input) << static_cast<int>(c.action);
        // Equal cache keys mean that both cursors share one pixmap, not just similar art. Id 0 is
        // left out, as the arrow has no pixmap to compare.
        if (c.cursor != 0) {
            EXPECT_EQ(Surface().cursor().pixmap().cacheKey(),
                      EditorCursor(c.cursor).pixmap().cacheKey());
        }
    }
    // Rests on the last case of the table being the one with cursor 0; a case added after it would
    // change what is seen here.
    EXPECT_EQ(Surface().cursor().shape(), Qt::ArrowCursor);
    // The action state is static and outlives the fixture, so it is put back before another test
    // runs in the same process.
    TAct::Reset();
}

TEST_F(EditorTest, CursorTableHoldsTheFortyFourCursors) {
    EXPECT_EQ(EditorCursorCount(), 44);
    EXPECT_EQ(CursorName(crQRCode), QStringLiteral("KS_QRCODE"));
    EXPECT_EQ(CursorName(crDimRad), QStringLiteral("KS_DIMRAD"));
    // Ids 20 and 21 are gaps in the table: their names are empty, and asking for cursor 21 gives
    // the arrow instead of failing.
    EXPECT_TRUE(CursorName(20).isEmpty());
    EXPECT_TRUE(CursorName(21).isEmpty());
    EXPECT_EQ(EditorCursor(21).shape(), Qt::ArrowCursor);
    EXPECT_EQ(EditorCursor(crLine).shape(), Qt::BitmapCursor);
    EXPECT_EQ(EditorCursor(crLine).hotSpot(), QPoint(7, 7));
}

// The tools name their cursors in the action table; each one named has its art here.
TEST_F(EditorTest, EveryToolCursorHasItsArt) {
    const auto hasArt = [](int aCursor) { return aCursor <= 0 || !CursorName(aCursor).isEmpty(); };
    // Both loops walk the enumerations by number up to a named last value. An action placed after
    // eaDimAng, or a step after edPickCircle, would not be visited.
    for (int i = 0; i <= static_cast<int>(TQDXEdAction::eaDimAng); ++i) {
        const auto action = static_cast<TQDXEdAction>(i);
        const TQDXActionRow& row = ActionRow(action);
        EXPECT_TRUE(hasArt(row.cursor)) << row.key;
        for (int step = 0; step <= static_cast<int>(TQDXEdState::edPickCircle); ++step) {
            const TQDXCursorStep* at = CursorStep(action, static_cast<TQDXEdState>(step));
            if (at != nullptr) {
                // Stricter than the check of the row: a row may have no cursor (0 or less), but a
                // step listed for an action has to name a real one.
                EXPECT_TRUE(at->cursor > 0 && hasArt(at->cursor)) << row.key;
            }
        }
    }
}

TEST_F(EditorTest, TextNotificationsWithoutATextObjectChangeNothing) {
    Bind(100, 50);
    // A marker text shows which notification touches the context: chChText leaves text and state
    // alone, while chText empties the text and enters dsEdit, which chClearSelect ends.
    Surface().Drw().aTxt = QStringLiteral("kept");
    fEditor.UpdateCtrl(TQDChange::chChText, {});
    EXPECT_EQ(Surface().Drw().aTxt, QStringLiteral("kept"));
    EXPECT_EQ(Surface().Drw().State(), TQDXDrawState::dsLabel);
    fEditor.UpdateCtrl(TQDChange::chText, {});
    EXPECT_EQ(Surface().Drw().State(), TQDXDrawState::dsEdit);
    EXPECT_TRUE(Surface().Drw().aTxt.isEmpty());
    fEditor.UpdateCtrl(TQDChange::chClearSelect, {});
    EXPECT_EQ(Surface().Drw().State(), TQDXDrawState::dsLabel);
}

TEST(EditorLifetime, LabelDestroyedFirstLeavesTheEditorUnbound) {
    qdx::test::UseGui();
    auto label = std::make_unique<TQDXLabelVCL>();
    TQDXEditor editor;
    editor.resize(400, 300);
    editor.SetKestro(label.get());
    label.reset();
    EXPECT_EQ(editor.Kestro(), nullptr);
    EXPECT_FALSE(editor.Linked());
    EXPECT_EQ(editor.DrawScale(), 1);
    // With no label left, the notification and a second unbinding have only to return; nothing is
    // checked after them.
    editor.UpdateCtrl(TQDChange::chScrollSelect, {});
    editor.SetKestro(nullptr);
}

TEST(EditorLifetime, EditorDestroyedFirstDetachesFromTheLabel) {
    qdx::test::UseGui();
    TQDXLabelVCL label;
    {
        // The inner block ends the editor's life while the label lives on.
        TQDXEditor editor;
        editor.SetKestro(&label);
    }
    // A notification after the editor is gone reaches no one.
    label.Measure()->SetLabelSizeMM(50, 50);
    label.ChangeValue(TQDChange::chPaint);
    TQDXEditor again;
    again.SetKestro(&label);
    // The new editor reads the size the label was given while no editor was bound to it: 50 mm, or
    // 50000 base units.
    EXPECT_EQ(again.BackEditor()->DScroll().bWLab, 50000);
}

} // namespace
} // namespace qdx::vcl::test
