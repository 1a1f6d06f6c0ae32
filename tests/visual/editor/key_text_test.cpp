#include "key_fixture.h"
#include "rich_text_fixture.h"

#include "visual/renderers/rectangle.h"
#include "visual/renderers/text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <functional>

namespace qdx::vcl::test {
namespace {

// A selected text "Hello world" at (10, 10) mm being edited in place.
class KeyTextTest : public KeyEditorTest {
protected:
    void SetUp() override {
        KeyEditorTest::SetUp();
        fText = TQDXFactory::AddBaseText(&fLabel, 10000, 10000);
        fText->SetText(QStringLiteral("Hello world"));
        fLabel.SetSelection(fText, TQDXItemState::isSelected);
        fLabel.EditSelText();
    }
    void Caret(int32_t aPos) {
        Drw().aPos = aPos;
        Drw().aSelStart = Drw().aSelEnd = 0;
    }
    TQDXText* fText = nullptr;
};

TEST_F(KeyTextTest, ShiftArrowsSelectAndAPlainArrowEndsTheSelection) {
    ASSERT_EQ(TAct::fDrawType, TQDXDrawType::dtText);
    ASSERT_EQ(Drw().aTxt, QStringLiteral("Hello world"));
    Caret(5);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Drw().aSelStart, 5);
    EXPECT_EQ(Drw().aSelEnd, 3);
    EXPECT_EQ(Drw().aPos, 3);
    Key(Qt::Key_Left);
    EXPECT_EQ(Drw().aPos, 2);
    EXPECT_EQ(Drw().aSelStart, Drw().aSelEnd);
    // Up and Down move nothing in a plain text, and the text is untouched by all of it.
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(Drw().aPos, 2);
    EXPECT_EQ(Drw().aSelStart, Drw().aSelEnd);
    EXPECT_EQ(fText->GetText(), QStringLiteral("Hello world"));
}

TEST_F(KeyTextTest, CtrlArrowsJumpToWordStartsAndStopAtTheEnds) {
    struct TCase {
        int32_t from;
        Qt::Key key;
        int32_t to;
    };
    const TCase cases[] = {{0, Qt::Key_Right, 6}, {6, Qt::Key_Right, 11}, {11, Qt::Key_Right, 11},
                           {11, Qt::Key_Left, 6}, {4, Qt::Key_Left, 0},   {0, Qt::Key_Left, 0}};
    for (const TCase& c : cases) {
        Caret(c.from);
        Key(c.key, Qt::ControlModifier);
        EXPECT_EQ(Drw().aPos, c.to) << c.from << " " << c.key;
    }
    // With Shift the jump selects.
    Caret(0);
    Key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Drw().aSelStart, 0);
    EXPECT_EQ(Drw().aSelEnd, 6);
}

TEST_F(KeyTextTest, TypingAndBackspaceChangeTheText) {
    Caret(5);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(fText->GetText(), QStringLiteral("Hell world"));
    EXPECT_EQ(Drw().aPos, 4);
    Type("o!");
    EXPECT_EQ(fText->GetText(), QStringLiteral("Hello! world"));
    EXPECT_EQ(Drw().aPos, 6);
    // At the start Backspace deletes nothing; a control character or Ctrl+letter types nothing.
    Caret(0);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_Tab);
    EXPECT_EQ(fText->GetText(), QStringLiteral("Hello! world"));
    EXPECT_EQ(Drw().aPos, 0);
}

// Mended: Backspace after an emoji took half of its surrogate pair, leaving a text no font shows.
// Keys step over what a reader sees as one character: a surrogate pair, a letter and its accent.
TEST_F(KeyTextTest, KeysStepOverACharacterOfSeveralCodeUnits) {
    const QString text = QStringLiteral("a\U0001F600e\u0301b"); // a, emoji, e and its accent, b
    struct TCase {
        const char* name;
        int32_t caret;
        Qt::Key key;
        QString expected;
        int32_t after;
    };
    const TCase cases[] = {
        {"backspace an emoji", 3, Qt::Key_Backspace, QStringLiteral("ae\u0301b"), 1},
        {"delete an emoji", 1, Qt::Key_Delete, QStringLiteral("ae\u0301b"), 1},
        {"backspace an accented letter", 5, Qt::Key_Backspace, QStringLiteral("a\U0001F600b"), 3},
        {"delete an accented letter", 3, Qt::Key_Delete, QStringLiteral("a\U0001F600b"), 3},
        {"left over an emoji", 3, Qt::Key_Left, text, 1},
        {"right over an emoji", 1, Qt::Key_Right, text, 3},
        {"right over an accented letter", 3, Qt::Key_Right, text, 5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        fText->SetText(text);
        Drw().aTxt = text;
        Caret(c.caret);
        Key(c.key);
        EXPECT_EQ(fText->GetText(), c.expected);
        EXPECT_EQ(Drw().aPos, c.after);
    }
}

TEST_F(KeyTextTest, PasteInsertsAtTheCaretAlsoAtTheStart) {
    struct TCase {
        int32_t caret;
        const char* text;
        int32_t after;
    };
    const TCase cases[] = {{1, "xabcyz", 4}, {0, "abcxyz", 3}, {3, "xyzabc", 6}};
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    for (const TCase& c : cases) {
        Drw().aTxt = QStringLiteral("xyz");
        fText->SetText(Drw().aTxt);
        Caret(c.caret);
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(fText->GetText(), QString::fromLatin1(c.text)) << c.caret;
        EXPECT_EQ(Drw().aPos, c.after) << c.caret;
    }
    EXPECT_EQ(fLabel.ItemsCount(), 1);
}

TEST_F(KeyTextTest, EnterEndsTheEditingAndKeepsTheText) {
    Type("!");
    Key(Qt::Key_Return);
    EXPECT_EQ(fText->GetText(), QStringLiteral("Hello world!"));
    EXPECT_EQ(fLabel.SelectionCount(), 0);
    EXPECT_EQ(TAct::fCurAction, TQDXEdAction::eaSelection);
    // No text is edited now: characters are dropped.
    Type("x");
    EXPECT_EQ(fText->GetText(), QStringLiteral("Hello world!"));
}

// Mended: Delete while editing removed the whole item instead of the character after the caret.
TEST_F(KeyTextTest, DeleteEditsTheTextAndRemovesTheItemOnlyOutsideEditing) {
    Caret(5);
    Key(Qt::Key_Delete);
    EXPECT_EQ(fText->GetText(), QStringLiteral("Helloworld"));
    EXPECT_EQ(Drw().aPos, 5);
    Caret(10);
    Key(Qt::Key_Delete);
    EXPECT_EQ(fText->GetText(), QStringLiteral("Helloworld")) << "nothing after the caret";
    // A selection goes as a whole, by either key.
    Caret(4);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Delete);
    EXPECT_EQ(fText->GetText(), QStringLiteral("Hellorld"));
    EXPECT_EQ(Drw().aPos, 4);
    EXPECT_EQ(Drw().aSelStart, Drw().aSelEnd);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(fText->GetText(), QStringLiteral("Heorld"));
    EXPECT_EQ(Drw().aPos, 2);
    ASSERT_EQ(fLabel.ItemsCount(), 1);
    ASSERT_EQ(TAct::fDrawType, TQDXDrawType::dtText) << "still editing";
    // Esc ends the editing; the text selected again without editing goes by Delete.
    Key(Qt::Key_Escape);
    fLabel.SetSelection(fText, TQDXItemState::isSelected);
    ASSERT_NE(TAct::fDrawType, TQDXDrawType::dtText);
    Key(Qt::Key_Delete);
    EXPECT_EQ(fLabel.ItemsCount(), 0);
    EXPECT_EQ(TAct::fCurAction, TQDXEdAction::eaSelection);
}

TEST_F(KeyTextTest, ASelectedTextThatIsNotEditedTakesNoCharacters) {
    fLabel.ResetAction();
    fLabel.SetSelection(fText, TQDXItemState::isSelected);
    ASSERT_NE(fLabel.GetTextObject(), nullptr);
    Type("abc");
    EXPECT_EQ(fText->GetText(), QStringLiteral("Hello world"));
}

// A text rubbed out to nothing draws nothing and takes no click: it goes when its editing ends,
// and one undo brings it back, drawn as it was.
TEST_F(KeyTextTest, ATextRubbedOutGoesWhenItsEditingEnds) {
    TQDXRectangle* box = TQDXFactory::AddBaseRectangle(&fLabel, 60000, 50000, 30000, 20000);
    const auto at = [this](int64_t x, int64_t y) {
        return QPoint(Surface().ScreenMMX(x), Surface().ScreenMMY(y));
    };
    const auto click = [this](QPoint aAt, Qt::KeyboardModifiers aShift = Qt::NoModifier) {
        QTest::mouseClick(&Surface(), Qt::LeftButton, aShift, aAt);
    };
    struct TEnding {
        const char* name;
        std::function<void()> end;
    };
    const std::vector<TEnding> endings = {
        {"Enter", [this] { Key(Qt::Key_Return); }},
        {"Esc", [this] { Key(Qt::Key_Escape); }},
        {"a click beside it", [&] { click(at(40000, 70000)); }},
        {"a Shift+click on another item", [&] { click(at(60000, 60000), Qt::ShiftModifier); }},
    };
    for (const TEnding& ending : endings) {
        ASSERT_EQ(TAct::fCurAction, TQDXEdAction::eaEdText) << ending.name;
        for (int n = 0; n < 11; ++n)
            Key(Qt::Key_Backspace);
        ASSERT_EQ(fText->GetText(), QString()) << ending.name;
        ASSERT_EQ(fLabel.ItemsCount(), 2) << "not while it is edited";
        ending.end();
        ASSERT_EQ(fLabel.ItemsCount(), 1) << ending.name;
        EXPECT_EQ(fLabel.GetItem(1), box) << ending.name;

        fLabel.Undo();
        ASSERT_EQ(fLabel.ItemsCount(), 2) << ending.name;
        fText = dynamic_cast<TQDXText*>(fLabel.GetItem(1));
        ASSERT_NE(fText, nullptr) << ending.name;
        EXPECT_EQ(fText->GetText(), QStringLiteral("Hello world")) << ending.name;
        const std::vector<TShape> drawn = Texts(Pass());
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const TShape& aShape) {
            return aShape.fText.contains(QStringLiteral("Hello"));
        })) << ending.name;
        fLabel.Redo();
        EXPECT_EQ(fLabel.ItemsCount(), 1) << ending.name;
        fLabel.Undo();
        fText = dynamic_cast<TQDXText*>(fLabel.GetItem(1));
        ASSERT_NE(fText, nullptr) << ending.name;

        // A click on the text edits it again, for the next ending.
        fLabel.ResetAction();
        const TQDXRect letters = fText->BoundsRect();
        click(at((letters.Left + letters.Right) / 2, (letters.Top + letters.Bottom) / 2));
    }
}

// Mended: an Undo while a text was edited in place took the typing back from the item, but the
// editor kept its own copy of the text: the next key, or leaving the editing, wrote the undone
// characters back. A new text undone as it was typed left the editor editing nothing, and the
// next click went to ending that instead of selecting.
TEST_F(KeyTextTest, AnUndoWhileTheTextIsEditedGivesTheEditorTheTextItLeft) {
    TQDXRectangle* box = TQDXFactory::AddBaseRectangle(&fLabel, 60000, 50000, 30000, 20000);
    box->SetFilled(true);
    const QPoint inBox(Surface().ScreenMMX(75000), Surface().ScreenMMY(60000));
    Drw().aPos = 11;
    Type("!");
    ASSERT_EQ(fText->GetText(), QStringLiteral("Hello world!"));
    fLabel.Undo();
    EXPECT_EQ(fText->GetText(), QStringLiteral("Hello world"));
    EXPECT_EQ(Drw().aTxt, QStringLiteral("Hello world"));
    EXPECT_EQ(TAct::fCurAction, TQDXEdAction::eaEdText) << "still editing";
    Type("?");
    EXPECT_EQ(fText->GetText(), QStringLiteral("Hello world?"));
    fLabel.Undo();
    QTest::mouseClick(&Surface(), Qt::LeftButton, {}, inBox);
    EXPECT_EQ(fText->GetText(), QStringLiteral("Hello world"));
    ASSERT_EQ(fLabel.SelectionCount(), 1);
    EXPECT_EQ(fLabel.GetSelection(1), box);

    // A new text typed and undone before its typing ended.
    fLabel.ClearSelection(true);
    fLabel.SetAction(TQDXEdAction::eaText);
    QTest::mouseClick(&Surface(), Qt::LeftButton, {},
                      QPoint(Surface().ScreenMMX(20000), Surface().ScreenMMY(40000)));
    Type("abc");
    ASSERT_EQ(fLabel.ItemsCount(), 3);
    fLabel.Undo();
    EXPECT_EQ(fLabel.ItemsCount(), 2);
    EXPECT_EQ(TAct::fCurAction, TQDXEdAction::eaSelection);
    EXPECT_EQ(Drw().aTxt, QString());
    QTest::mouseClick(&Surface(), Qt::LeftButton, {}, inBox);
    EXPECT_EQ(fLabel.ItemsCount(), 2);
    ASSERT_EQ(fLabel.SelectionCount(), 1);
    EXPECT_EQ(fLabel.GetSelection(1), box);
}

// The fixture's rich text, being edited in place.
class KeyRichTextTest : public RichTextEditTest {
protected:
    void SetUp() override {
        RichTextEditTest::SetUp();
        fLabel.EditSelText();
    }
    void Key(Qt::Key aKey, Qt::KeyboardModifiers aShift = Qt::NoModifier) {
        QTest::keyClick(&Surface(), aKey, aShift);
    }
};

TEST_F(KeyRichTextTest, EditsKeepTheTagsAroundThem) {
    struct TCase {
        const char* name;
        const char* markup;
        int32_t start, end, caret;
        std::function<void()> edit;
        const char* expected;
        int32_t after;
    };
    const auto type = [this](const char* aText) {
        return [this, aText] { QTest::keyClicks(&Surface(), QString::fromUtf8(aText)); };
    };
    const auto key = [this](Qt::Key aKey) { return [this, aKey] { Key(aKey); }; };
    const auto paste = [this](const char* aText) {
        return [this, aText] {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(aText));
            Key(Qt::Key_V, Qt::ControlModifier);
        };
    };
    const TCase cases[] = {
        {"paste into bold", "<B>xyz</B>", 0, 0, 1, paste("abc"), "<B>xabcyz</B>", 4},
        {"paste at the start", "<B>xyz</B>", 0, 0, 0, paste("abc"), "<B>abcxyz</B>", 3},
        {"pasted line ends break", "<B>xy</B>", 0, 0, 1, paste("a\r\nb"), "<B>xa<BR>by</B>", 4},
        {"typed at the end", "<B>ab</B>", 0, 0, 2, type("c"), "<B>abc</B>", 3},
        {"typed over a selection", "<B>abcd</B>", 3, 1, 3, type("X"), "<B>aXd</B>", 2},
        {"backspace before a tag", "a<B>b</B>c", 0, 0, 1, key(Qt::Key_Backspace), "<B>b</B>c", 0},
        {"backspace inside", "<B>abc</B>", 0, 0, 2, key(Qt::Key_Backspace), "<B>ac</B>", 1},
        {"backspace a selection", "a<I>bc</I>d", 1, 3, 3, key(Qt::Key_Backspace), "a<I></I>d", 1},
        {"backspace a break", "ab<BR>cd", 0, 0, 3, key(Qt::Key_Backspace), "abcd", 2},
        {"backspace at the start", "<B>ab</B>", 0, 0, 0, key(Qt::Key_Backspace), "<B>ab</B>", 0},
        // A "<" of the text is escaped, one caret position like any character.
        {"typed less-than", "<B>ab</B>", 0, 0, 1, type("<B>"), "<B>a<LT>B>b</B>", 4},
        {"pasted less-than", "xy", 0, 0, 1, paste("a<b"), "xa<LT>by", 4},
        {"backspace a less-than", "a<LT>b", 0, 0, 2, key(Qt::Key_Backspace), "ab", 1},
        {"backspace after a less-than", "a<LT>b", 0, 0, 3, key(Qt::Key_Backspace), "a<LT>", 2},
    };
    for (const TCase& c : cases) {
        Markup(QString::fromLatin1(c.markup));
        Drw().aTxt = fRich->GetPlainText();
        Select(c.start, c.end, c.caret);
        c.edit();
        EXPECT_EQ(fRich->GetRichText(), QString::fromLatin1(c.expected)) << c.name;
        EXPECT_EQ(Drw().aPos, c.after) << c.name;
        EXPECT_EQ(Drw().aSelStart, Drw().aSelEnd) << c.name;
        EXPECT_EQ(Drw().aTxt, fRich->GetPlainText()) << c.name;
    }
}

// Mended: editing began with the caret at the markup's length, so Backspace at the end deleted
// nothing after an escaped "<", a line break or a closing tag; Delete removed the whole item.
TEST_F(KeyRichTextTest, BackspaceAndDeleteEditTheTextFromWhereEditingBegan) {
    struct TCase {
        const char* markup;
        int lefts;
        Qt::Key key;
        const char* expected;
        int32_t caret;
    };
    const TCase cases[] = {
        {"ab<LT>", 0, Qt::Key_Backspace, "ab", 2},
        {"ab<BR>", 0, Qt::Key_Backspace, "ab", 2},
        {"<B>ab</B>", 0, Qt::Key_Backspace, "<B>a</B>", 1},
        {"ab<lt", 0, Qt::Key_Backspace, "ab", 2},
        {"ab<br:x>", 0, Qt::Key_Backspace, "ab", 2},
        {"ab", 0, Qt::Key_Delete, "ab", 2},
        {"a<LT>b", 2, Qt::Key_Delete, "ab", 1},
        {"a<BR>b", 2, Qt::Key_Delete, "ab", 1},
        {"a<BR><B>b</B>", 1, Qt::Key_Delete, "a<BR>", 2},
        {"<B>abc</B>", 1, Qt::Key_Delete, "<B>ab</B>", 2},
        {"<B>abc</B>", 3, Qt::Key_Delete, "<B>bc</B>", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.markup);
        Markup(QString::fromLatin1(c.markup));
        fLabel.EditSelText();
        for (int i = 0; i < c.lefts; ++i)
            Key(Qt::Key_Left);
        Key(c.key);
        EXPECT_EQ(fRich->GetRichText(), QString::fromLatin1(c.expected));
        EXPECT_EQ(Drw().aPos, c.caret);
        EXPECT_EQ(Drw().aTxt, fRich->GetPlainText());
        ASSERT_EQ(fLabel.ItemsCount(), 1);
        ASSERT_EQ(TAct::fDrawType, TQDXDrawType::dtText) << "still editing";
    }
    // A selection goes as a whole: "b", the break and "c".
    Markup(QStringLiteral("a<B>b<BR>c</B>d"));
    fLabel.EditSelText();
    Key(Qt::Key_Left);
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Delete);
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("a<B></B>d"));
    EXPECT_EQ(Drw().aPos, 1);
    EXPECT_EQ(Drw().aSelStart, Drw().aSelEnd);
}

TEST_F(KeyRichTextTest, BackspaceAndDeleteTakeAWholeEmoji) {
    for (const auto& [key, lefts] : {std::pair{Qt::Key_Backspace, 1}, {Qt::Key_Delete, 2}}) {
        Markup(QStringLiteral("<B>a\U0001F600b</B>"));
        fLabel.EditSelText();
        for (int i = 0; i < lefts; ++i)
            Key(Qt::Key_Left);
        Key(key);
        EXPECT_EQ(fRich->GetRichText(), QStringLiteral("<B>ab</B>")) << key;
        EXPECT_EQ(Drw().aPos, 1) << key;
    }
}

TEST_F(KeyRichTextTest, EnterBreaksTheLineAndArrowsMoveOverThePlainText) {
    Markup(QStringLiteral("<B>ab</B>cd"));
    Select(0, 0, 2);
    Key(Qt::Key_Return);
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("<B>ab</B><BR>cd"));
    EXPECT_EQ(Drw().aPos, 3);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Drw().aSelStart, 3);
    EXPECT_EQ(Drw().aSelEnd, 4);
    Key(Qt::Key_Left);
    EXPECT_EQ(Drw().aPos, 3);
    EXPECT_EQ(Drw().aSelStart, Drw().aSelEnd);
    // Up and Down go between the lines at the caret's column, the start of each here.
    fRich->CalcValues(1);
    Key(Qt::Key_Up);
    EXPECT_EQ(Drw().aPos, 0);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Drw().aPos, 3);
    EXPECT_EQ(Drw().aSelStart, 0);
    EXPECT_EQ(Drw().aSelEnd, 3);
}

// Mended: the second of two line breaks typed in a row was dropped, so no blank line could be
// typed; a typed "<" went into the markup raw and opened a tag.
TEST_F(KeyRichTextTest, TwoEntersMakeABlankLineAndALessThanIsShown) {
    Markup(QStringLiteral("ab"));
    Select(0, 0, 1);
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("a<BR><BR>b"));
    EXPECT_EQ(fRich->GetPlainText(), QStringLiteral("a\n\nb"));
    EXPECT_EQ(Drw().aPos, 3);
    QTest::keyClicks(&Surface(), QStringLiteral("<1"));
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("a<BR><BR><LT>1b"));
    EXPECT_EQ(fRich->GetPlainText(), QStringLiteral("a\n\n<1b"));
    EXPECT_EQ(Drw().aPos, 5);
    fRich->CalcValues(1);
    int lines = 0;
    for (const auto& segment : fRich->DrawSegments())
        lines += segment.IsLineBreak ? 1 : 0;
    EXPECT_EQ(lines, 2) << "the blank line stays in the layout";
}

TEST_F(KeyRichTextTest, APasteIsOneUndoStep) {
    Markup(QStringLiteral("<B>xyz</B>"));
    Select(0, 0, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(fRich->GetRichText(), QStringLiteral("<B>xabcyz</B>"));
    fLabel.Undo();
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("<B>xyz</B>"));
}

TEST_F(KeyRichTextTest, AnEditUndoesAndRedoesStepByStep) {
    Markup(QStringLiteral("ab"));
    fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    Select(0, 0, 2);
    Key(Qt::Key_Backspace);
    ASSERT_EQ(fRich->GetRichText(), QStringLiteral("a"));
    fLabel.Undo();
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("ab"));
    EXPECT_TRUE(fLabel.IsUndoEmpty());
    fLabel.Redo();
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("a"));
    fLabel.Undo();
    EXPECT_EQ(fRich->GetRichText(), QStringLiteral("ab"));
}

TEST_F(KeyRichTextTest, ArrowsAfterUndoingTheFirstCharacterMoveNothing) {
    Markup(QString());
    Select(0, 0, 0);
    QTest::keyClicks(&Surface(), QStringLiteral("a"));
    ASSERT_EQ(fRich->GetRichText(), QStringLiteral("a"));
    // The layout of "a" as the last repaint left it, still there when the undone text has no
    // formats any more.
    fRich->CalcValues(1);
    const TRichTextDrawSegments painted = fRich->DrawSegments();
    ASSERT_FALSE(painted.empty());
    fLabel.Undo();
    ASSERT_EQ(fRich->GetRichText(), QString());
    fRich->SetDrawSegments(painted);
    ASSERT_EQ(TAct::fDrawType, TQDXDrawType::dtText) << "still editing";
    const int64_t top = fRich->GetPoint(1).bY();
    const int32_t caret = Drw().aPos;
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
        Key(key);
        EXPECT_EQ(Drw().aPos, caret) << key;
    }
    EXPECT_EQ(fRich->GetPoint(1).bY(), top) << "the text is not moved";
}

} // namespace
} // namespace qdx::vcl::test
