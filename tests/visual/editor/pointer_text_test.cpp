/*
 * Runs the pointer over a rich text in editing and checks which characters it selects and where
 * the caret ends. Positions come from measured text widths, so the cases name places such as the
 * middle of a blank and do not depend on the font's pixel sizes. The last test needs no pointer:
 * it gives hand-made segments to WordOfSegment, which finds the word for a segment index.
 */
#include "rich_text_fixture.h"

#include "runtime/editing/act.h"

#include <QTest>
#include <cmath>

namespace qdx::vcl::test {
namespace {

// The rich text of the fixture in editing, driven by the pointer.
class PointerRichTextTest : public RichTextEditTest {
protected:
    void SetUp() override {
        RichTextEditTest::SetUp();
        TAct::Reset();
        // Include changes this local copy and returns it, so the second call hands both options to
        // SetOptions.
        TQDXEditorOptions options = fEditor.Options();
        options.Include(TQDXEditorOption::eoEditOnDblClick);
        fEditor.SetOptions(options.Include(TQDXEditorOption::eoRichToolbar));
        Markup(QStringLiteral("alpha beta gamma"));
        // Three words and two blanks. The cases rely on the offsets this gives: alpha from 0 to 5,
        // beta from 6 to 10.
        ASSERT_EQ(fRich->DrawSegments().size(), 5u);
    }
    void TearDown() override {
        TAct::Reset();
        RichTextEditTest::TearDown();
    }
    // The client pixel at x text-area pixels into the first line.
    QPoint OnLine(double x) {
        return {static_cast<int>(std::lround(ClientX(x))),
                static_cast<int>(std::lround(ClientY(LineTop(0) + 3)))};
    }
    // Sends a full click before the double click, as Qt does for a user's hand, so whatever the
    // single click does to caret and selection has already happened.
    void DoubleClick(QPoint aAt) {
        QTest::mouseClick(&Surface(), Qt::LeftButton, {}, aAt);
        QTest::mouseDClick(&Surface(), Qt::LeftButton, {}, aAt);
        QTest::mouseRelease(&Surface(), Qt::LeftButton, {}, aAt);
    }
};

// A blank belongs to the word on its left, so the blank after alpha gives 0 to 5 and the one after
// beta 6 to 10. A point left of the text takes the first word. The caret goes to the end of the
// selected word.
TEST_F(PointerRichTextTest, ADoubleClickOnABlankSelectsTheWordBeforeIt) {
    const double alpha = Measured(QStringLiteral("alpha"));
    const double blank = Measured(QStringLiteral(" "));
    struct TCase {
        const char* name;
        double x;
        int32_t start, end;
    };
    const TCase cases[] = {
        {"the blank after alpha", alpha + blank / 2, 0, 5},
        {"inside beta", alpha + blank + Measured(QStringLiteral("be")), 6, 10},
        {"the blank after beta", Measured(QStringLiteral("alpha beta")) + blank / 2, 6, 10},
        {"left of the first character", -1, 0, 5},
    };
    for (const TCase& c : cases) {
        TAct::Reset();
        // Empties the selection, so that the result of the round before cannot pass for this one.
        Select(0, 0, 0);
        DoubleClick(OnLine(c.x));
        EXPECT_EQ(Drw().aSelStart, c.start) << c.name;
        EXPECT_EQ(Drw().aSelEnd, c.end) << c.name;
        EXPECT_EQ(Drw().aPos, c.end) << c.name;
        EXPECT_EQ(TAct::fCurAction, TQDXEdAction::eaEdText) << c.name;
    }
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("alpha beta gamma"));
}

TEST_F(PointerRichTextTest, WithoutTheToolbarOptionTheItemsEditorIsAskedFor) {
    TInspectorCalls inspector;
    fLabel.Attach(&inspector);
    TQDXEditorOptions options = fEditor.Options();
    // Exclude also changes the local copy, so the toolbar option is still out when the
    // double-click option is removed below. The count staying at 1 then shows that no second
    // request was sent.
    fEditor.SetOptions(options.Exclude(TQDXEditorOption::eoRichToolbar));
    Select(0, 0, 0);
    DoubleClick(OnLine(Measured(QStringLiteral("alpha be"))));
    EXPECT_EQ(inspector.Count(TQDChange::chEditInspect), 1);
    EXPECT_EQ(Drw().aSelStart, 0);
    EXPECT_EQ(Drw().aSelEnd, 0);
    EXPECT_NE(TAct::fCurAction, TQDXEdAction::eaEdText);
    // Without the double-click option nothing at all.
    fEditor.SetOptions(options.Exclude(TQDXEditorOption::eoEditOnDblClick));
    DoubleClick(OnLine(Measured(QStringLiteral("alpha be"))));
    EXPECT_EQ(inspector.Count(TQDChange::chEditInspect), 1);
    // The inspector is a local of this test, so the label has to let go of it before it is
    // destroyed.
    fLabel.Detach(&inspector);
}

TEST_F(PointerRichTextTest, APressAndDragInTheEditedTextSelectsAndAClickPlacesTheCaret) {
    TAct::SetCurAction(TQDXEdAction::eaEdText);
    // One pixel past the measured width puts the press just inside the b of beta, which gives
    // offset 6.
    const QPoint from = OnLine(Measured(QStringLiteral("alpha ")) + 1);
    const QPoint to = OnLine(Measured(QStringLiteral("alpha beta")) + 1);
    QTest::mousePress(&Surface(), Qt::LeftButton, {}, from);
    EXPECT_TRUE(Surface().fDraggingRichTextSel);
    EXPECT_EQ(Drw().aPos, 6);
    QTest::mouseMove(&Surface(), to);
    QTest::mouseRelease(&Surface(), Qt::LeftButton, {}, to);
    EXPECT_FALSE(Surface().fDraggingRichTextSel);
    EXPECT_EQ(Drw().aSelStart, 6);
    EXPECT_EQ(Drw().aSelEnd, 10);
    EXPECT_EQ(Drw().aPos, 10);

    // A click without a move leaves the selection empty at the caret.
    QTest::mouseClick(&Surface(), Qt::LeftButton, {}, OnLine(Measured(QStringLiteral("al")) + 1));
    EXPECT_EQ(Drw().aPos, 2);
    EXPECT_EQ(Drw().aSelStart, Drw().aSelEnd);
    EXPECT_EQ(TAct::fCurAction, TQDXEdAction::eaEdText);
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("alpha beta gamma"));
}

// Offsets count characters across the segments, and a line break counts as one more: "abc" with a
// break, a blank and "def" put the word at 3 + 1 + 1 = 5, ending at 8. A new line without a break
// adds nothing, so "cd" below "ab" is 2 to 4. Adjacent segments on one line join into one word, as
// "he" and "llo" do.
TEST(PointerWordOfSegment, ABlankTakesTheWordBeforeItOrAtALineStartTheOneAfter) {
    const auto seg = [](const char* aText, int64_t aLine, bool aBreak = false) {
        TRichTextDrawSegment s;
        s.Text = QString::fromLatin1(aText);
        s.bY = aLine;
        s.IsLineBreak = aBreak;
        return s;
    };
    struct TCase {
        const char* name;
        std::vector<TRichTextDrawSegment> segments;
        int32_t index;
        bool found;
        int32_t start, end;
    };
    const TCase cases[] = {
        {"blank between words", {seg("alpha", 0), seg(" ", 0), seg("beta", 0)}, 1, true, 0, 5},
        {"a word", {seg("alpha", 0), seg(" ", 0), seg("beta", 0)}, 2, true, 6, 10},
        {"blank at a line start", {seg(" ", 0), seg("abc", 0)}, 0, true, 1, 4},
        {"blank starting the second line",
         {seg("abc", 0, true), seg(" ", 100), seg("def", 100)},
         1,
         true,
         5,
         8},
        {"a word in two formats",
         {seg("he", 0), seg("llo", 0), seg(" ", 0), seg("x", 0)},
         2,
         true,
         0,
         5},
        {"a word ends at its line", {seg("ab", 0), seg("cd", 100)}, 1, true, 2, 4},
        {"a lone blank", {seg(" ", 0)}, 0, false, 0, 0},
        {"a blank alone on its line", {seg("ab", 0), seg(" ", 100)}, 1, false, 0, 0},
        {"outside the list", {seg("ab", 0)}, 1, false, 0, 0},
    };
    TQDXLabelVCL label;
    TQDXRichText* rich = TQDXFactory::AddBaseRichText(&label, 0, 0, 50000, 20000);
    for (const TCase& c : cases) {
        rich->SetDrawSegments(c.segments);
        // No word starts or ends at -1, so a call that reports a word without setting both ends
        // fails the checks.
        int32_t start = -1, end = -1;
        ASSERT_EQ(TQDXBackEditor::WordOfSegment(*rich, c.index, start, end), c.found) << c.name;
        if (!c.found) continue;
        EXPECT_EQ(start, c.start) << c.name;
        EXPECT_EQ(end, c.end) << c.name;
    }
}

} // namespace
} // namespace qdx::vcl::test
