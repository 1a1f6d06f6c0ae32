#include "press_fixture.h"

#include "runtime/core/binary_reader.h"
#include "runtime/items/paragraph.h"
#include "runtime/model/update_batch.h"

#include <functional>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using A = TQDXEdAction;

const TShiftState kShift{TShiftKey::ssShift};

QByteArray SavedBytes(TQDXBaseLabel& aLabel) {
    QByteArray bytes;
    aLabel.SaveToStream(bytes);
    return bytes;
}

// A blank text's box has no width, but a press within the gap of its edge still reaches it.
void ShiftPressOn(TQDXBaseLabel& aLabel, TQDXBaseItem& aItem) {
    const TQDXRect box = aItem.BoundsRect();
    const int64_t y = (box.Top + box.Bottom) / 2;
    EXPECT_TRUE(aItem.Blank() && aItem.Pick(box.Left + 40, y, 50, true));
    aLabel.PickEditor(box.Left + 40, y, 50, kShift, false);
}

// A rectangle made as its own undo step, then the text tool pressed at (10, 20) mm: the text is
// in making, typed into through the label's text object as the editor types.
struct TTyping {
    TPressLabel label;
    TActionGuard guard;
    TQDXBaseItem* rectangle = nullptr;
    TQDXBaseItem* text = nullptr;

    TTyping() {
        TAct::SetCurAction(A::eaRectangle);
        label.PickEditor(60000, 60000, 50, {}, false);
        label.PickEditor(80000, 70000, 50, {}, false);
        rectangle = label.GetItem(1);
        label.SealUndo();
        TAct::SetCurAction(A::eaText);
        label.PickEditor(10000, 20000, 50, {}, false);
        text = label.GetItem(label.GetItemsCount());
    }
    void Type(const QString& aText) {
        for (qsizetype n = 1; n <= aText.size(); ++n)
            label.GetTextObject()->SetText(aText.left(n));
    }
    // Undoes everything; the number of steps it took.
    int UndoAll() {
        int steps = 0;
        for (; !label.IsUndoEmpty() || label.ItemInMaking() != nullptr; ++steps)
            label.Undo();
        return steps;
    }
};

TEST(PressFirstContent, ATextAndWhatIsTypedIntoItAreOneUndoStep) {
    TTyping t;
    ASSERT_EQ(t.label.GetAction(), A::eaEdText);
    ASSERT_EQ(t.label.ItemInMaking(), t.text);
    t.Type(QStringLiteral("Hello qdx"));
    // Enter ends the typing, Esc the tool.
    t.label.Clear({TQDXClearOpt::cleSelection}, true);
    t.label.ResetAction();
    EXPECT_EQ(t.label.ItemInMaking(), nullptr);
    ASSERT_EQ(t.label.GetItemsCount(), 2);

    t.label.Undo();
    ASSERT_EQ(t.label.GetItemsCount(), 1) << "one undo takes the text away";
    EXPECT_EQ(t.label.GetItem(1), t.rectangle);
    t.label.Redo();
    ASSERT_EQ(t.label.GetItemsCount(), 2);
    auto* back = dynamic_cast<IQDXText*>(t.label.GetItem(2));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetText(), QStringLiteral("Hello qdx")) << "one redo brings it back typed";
    t.label.Undo();
    t.label.Undo();
    EXPECT_EQ(t.label.GetItemsCount(), 0);
    EXPECT_TRUE(t.label.IsUndoEmpty());
}

// A text left without a letter draws nothing and takes no click: it goes as if it had never been
// made, whichever way the typing ends, and leaves no step behind. A Shift+press on another item
// ends it as a plain press does.
TEST(PressFirstContent, ATextLeftEmptyGoesWithItsStep) {
    struct TEnding {
        const char* name;
        std::function<void(TTyping&)> end;
        // A new text pressed instead: it is in making in its turn.
        bool another = false;
    };
    const std::vector<TEnding> endings = {
        {"Enter", [](TTyping& t) { t.label.Clear({TQDXClearOpt::cleSelection}, true); }},
        {"Esc", [](TTyping& t) { t.label.ResetAction(); }},
        {"a press elsewhere", [](TTyping& t) { t.label.PickEditor(90000, 5000, 50, {}, false); }},
        {"a Shift+press on another item",
         [](TTyping& t) { t.label.PickEditor(60000, 65000, 50, kShift, false); }},
        {"a Shift+press on the text", [](TTyping& t) { ShiftPressOn(t.label, *t.text); }},
        {"another tool", [](TTyping& t) { t.label.SetAction(A::eaLine); }},
        {"Delete", [](TTyping& t) { t.label.DeleteSelection(); }},
        {"typed and rubbed out",
         [](TTyping& t) {
             t.Type(QStringLiteral("ab"));
             t.label.GetTextObject()->SetText(QStringLiteral("a"));
             t.label.GetTextObject()->SetText(QString());
             t.label.ResetAction();
         }},
        {"Undo", [](TTyping& t) { t.label.Undo(); }},
        {"a new text",
         [](TTyping& t) {
             TAct::SetCurAction(A::eaText);
             t.label.PickEditor(30000, 40000, 50, {}, false);
         },
         true},
    };
    for (const TEnding& ending : endings) {
        TTyping t;
        ending.end(t);
        ASSERT_GE(t.label.GetItemsCount(), 1) << ending.name;
        EXPECT_EQ(t.label.GetItem(1), t.rectangle) << ending.name;
        EXPECT_EQ(t.label.GetItemsCount(), ending.another ? 2 : 1) << ending.name;
        EXPECT_EQ(t.label.ItemInMaking() != nullptr, ending.another) << ending.name;
        EXPECT_EQ(t.UndoAll(), ending.another ? 2 : 1) << ending.name;
        EXPECT_EQ(t.label.GetItemsCount(), 0) << ending.name;
    }
}

// The editor opened for a new paragraph sets its text: the paragraph and its text come and go
// together, while a later edit is a step of its own.
TEST(PressFirstContent, TheTextSetByTheEditorOpenedAtCreationJoinsTheCreation) {
    TPressLabel label;
    TActionGuard guard;
    // The inspector's memo editor, which the new paragraph asks for: the text typed into it.
    struct TMemo : TRecorder {
        explicit TMemo(TQDXBaseLabel& aLabel)
            : TRecorder(TQDDestUpdate::duInspector), fLabel(aLabel) {
            fLabel.Attach(this);
        }
        ~TMemo() { fLabel.Detach(this); }
        void UpdateCtrl(TQDChange aChange, const TQDChangeValue& aValue) override {
            if (aChange == TQDChange::chEditInspect)
                if (auto* para = dynamic_cast<TQDXBasePara*>(fLabel.GetSelection(1)))
                    para->SetText(QStringLiteral("Memo"));
            TRecorder::UpdateCtrl(aChange, aValue);
        }
        TQDXBaseLabel& fLabel;
    } memo(label);
    TAct::SetCurAction(A::eaParagraph);
    label.PickEditor(10000, 10000, 50, {}, false);
    label.PickEditor(50000, 30000, 50, {}, false);
    ASSERT_EQ(label.GetItemsCount(), 1);
    auto* para = dynamic_cast<TQDXBasePara*>(label.GetItem(1));
    ASSERT_NE(para, nullptr);
    ASSERT_EQ(para->GetText(), QStringLiteral("Memo"));
    EXPECT_EQ(label.ItemInMaking(), para) << "made once it leaves the selection";
    label.SealUndo();
    para->SetText(QStringLiteral("Memo, edited"));

    label.Undo();
    EXPECT_EQ(para->GetText(), QStringLiteral("Memo"));
    label.Undo();
    EXPECT_EQ(label.GetItemsCount(), 0);
    EXPECT_TRUE(label.IsUndoEmpty());
    label.Redo();
    ASSERT_EQ(label.GetItemsCount(), 1);
    auto* back = dynamic_cast<TQDXBasePara*>(label.GetItem(1));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetText(), QStringLiteral("Memo"));
}

// A poly text whose editor added no run has nothing to show: it goes when left; a paragraph
// left without a text keeps its box, which draws and takes clicks.
TEST(PressFirstContent, OnlyAnItemWithNothingToShowGoesWhenLeft) {
    for (const auto& [action, presses, stays] : std::vector<std::tuple<A, int, bool>>{
             {A::eaPolyText, 1, false}, {A::eaParagraph, 2, true}}) {
        TPressLabel label;
        TActionGuard guard;
        TAct::SetCurAction(action);
        label.PickEditor(10000, 10000, 50, {}, false);
        if (presses == 2) label.PickEditor(50000, 30000, 50, {}, false);
        ASSERT_EQ(label.GetItemsCount(), 1);
        label.ClearSelection(true);
        EXPECT_EQ(label.GetItemsCount(), stays ? 1 : 0) << Ord(action);
        EXPECT_EQ(label.IsUndoEmpty(), !stays) << Ord(action);
    }
}

// Mended: a Shift+press on another item kept the new text in making, so that the next change of
// the selection joined the text's step and one undo took the text's part of it away with it.
TEST(PressFirstContent, AShiftPressOnAnotherItemMakesATypedText) {
    TTyping t;
    t.Type(QStringLiteral("Hi"));
    t.label.PickEditor(60000, 65000, 50, kShift, false);
    EXPECT_EQ(t.label.ItemInMaking(), nullptr);
    EXPECT_EQ(t.label.GetAction(), A::eaSelection) << "no text to type into among two";
    ASSERT_EQ(t.label.GetSelectionCount(), 2);
    EXPECT_EQ(t.label.GetSelection(1), t.text);
    EXPECT_EQ(t.label.GetSelection(2), t.rectangle);
    const int64_t x = t.text->GetPoint(1).bX();
    {
        // One step, as a drag of the two is.
        TQDXUpdateBatch batch(t.label, true);
        t.label.MoveSelection(5, 0, false, false);
    }
    ASSERT_NE(t.text->GetPoint(1).bX(), x);

    t.label.Undo();
    ASSERT_EQ(t.label.GetItemsCount(), 2);
    EXPECT_EQ(t.text->GetPoint(1).bX(), x) << "the move is one step for both items";
    t.label.Undo();
    ASSERT_EQ(t.label.GetItemsCount(), 1) << "the text and what was typed are the next";
    EXPECT_EQ(t.UndoAll(), 1);
}

// The text of TTyping typed and left with Enter, then pressed on again: an existing text edited in
// place.
struct TEditing : TTyping {
    const QString letters = QStringLiteral("Hello qdx");
    QByteArray typed;
    TEditing() {
        Type(letters);
        label.Clear({TQDXClearOpt::cleSelection}, true);
        TAct::Reset();
        label.SealUndo();
        typed = SavedBytes(label);
        const TQDXRect box = text->BoundsRect();
        label.PickEditor((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2, 50, {}, false);
    }
    // Backspace from the end, one letter at a time.
    void RubOut() {
        for (qsizetype n = letters.size(); n-- > 0;)
            label.GetTextObject()->SetText(letters.left(n));
    }
    QString TextOf(int32_t aIndex) {
        auto* shown = dynamic_cast<IQDXText*>(label.GetItem(aIndex));
        return shown != nullptr ? shown->GetText() : QString();
    }
};

// An existing text rubbed out to nothing goes when its editing ends, however it ends; its going
// is part of the step that emptied it, so one undo brings it back as it was before the editing,
// and one redo takes it away again.
TEST(PressFirstContent, AnExistingTextRubbedOutGoesWithTheStepThatEmptiedIt) {
    struct TEnding {
        const char* name;
        std::function<void(TEditing&)> end;
    };
    const std::vector<TEnding> endings = {
        {"Enter",
         [](TEditing& e) {
             e.label.Clear({TQDXClearOpt::cleSelection}, true);
             TAct::Reset();
         }},
        {"Esc", [](TEditing& e) { e.label.ResetAction(); }},
        {"a press elsewhere", [](TEditing& e) { e.label.PickEditor(90000, 5000, 50, {}, false); }},
        {"a press on another item",
         [](TEditing& e) { e.label.PickEditor(60000, 65000, 50, {}, false); }},
        {"a Shift+press on another item",
         [](TEditing& e) { e.label.PickEditor(60000, 65000, 50, kShift, false); }},
        {"a Shift+press on the text", [](TEditing& e) { ShiftPressOn(e.label, *e.text); }},
        {"another tool", [](TEditing& e) { e.label.SetAction(A::eaLine); }},
    };
    const QByteArray empty = [] {
        TPressLabel label;
        return SavedBytes(label);
    }();
    for (const TEnding& ending : endings) {
        TEditing e;
        ASSERT_EQ(e.label.GetAction(), A::eaEdText) << ending.name;
        ASSERT_EQ(e.label.GetTextObject(), dynamic_cast<IQDXText*>(e.text)) << ending.name;
        e.RubOut();
        ASSERT_EQ(e.label.GetItemsCount(), 2) << "not while the editing goes on";
        ending.end(e);
        ASSERT_EQ(e.label.GetItemsCount(), 1) << ending.name;
        EXPECT_EQ(e.label.GetItem(1), e.rectangle) << ending.name;
        const QByteArray removed = SavedBytes(e.label);

        e.label.Undo();
        ASSERT_EQ(e.label.GetItemsCount(), 2) << ending.name;
        EXPECT_EQ(e.TextOf(2), e.letters) << ending.name;
        EXPECT_EQ(SavedBytes(e.label), e.typed) << ending.name;
        e.label.Redo();
        EXPECT_EQ(e.label.GetItemsCount(), 1) << ending.name;
        EXPECT_EQ(SavedBytes(e.label), removed) << ending.name;

        // Back to the empty label and forward again, step by step.
        while (!e.label.IsUndoEmpty())
            e.label.Undo();
        EXPECT_EQ(e.label.GetItemsCount(), 0) << ending.name;
        EXPECT_EQ(SavedBytes(e.label), empty) << ending.name;
        while (!e.label.IsRedoEmpty())
            e.label.Redo();
        EXPECT_EQ(SavedBytes(e.label), removed) << ending.name;
    }
}

// Undo while the emptied text is still edited: the text comes back as it was, and Redo empties
// and removes it again.
TEST(PressFirstContent, UndoWhileAnEmptiedTextIsEditedBringsItBack) {
    TEditing e;
    e.RubOut();
    e.label.Undo();
    ASSERT_EQ(e.label.GetItemsCount(), 2);
    EXPECT_EQ(e.TextOf(2), e.letters);
    EXPECT_EQ(SavedBytes(e.label), e.typed);
    e.label.Redo();
    EXPECT_EQ(e.label.GetItemsCount(), 1);
    e.label.Undo();
    EXPECT_EQ(e.TextOf(2), e.letters);
}

// What stays: a text edited but not emptied, one emptied by the host through its own call rather
// than by the editing, one that was already empty when its editing began, and a rich text, whose
// box still draws and takes clicks.
TEST(PressFirstContent, OnlyATextTheEditingEmptiedGoes) {
    struct TCase {
        const char* name;
        std::function<void(TEditing&)> edit;
        int32_t left;
    };
    const std::vector<TCase> cases = {
        {"edited", [](TEditing& e) { e.label.GetTextObject()->SetText(QStringLiteral("H")); }, 2},
        {"emptied by the host outside its editing",
         [](TEditing& e) {
             e.label.ResetAction();
             dynamic_cast<IQDXText*>(e.text)->SetText(QString());
             e.label.SetSelection(e.text, TQDXItemState::isSelected);
         },
         2},
        {"empty when its editing began",
         [](TEditing& e) {
             e.label.ResetAction();
             dynamic_cast<IQDXText*>(e.text)->SetText(QString());
             e.label.SetSelection(e.text, TQDXItemState::isSelected);
             e.label.EditSelText();
         },
         2},
        {"the editing emptied it", [](TEditing& e) { e.RubOut(); }, 1},
    };
    for (const TCase& c : cases) {
        TEditing e;
        c.edit(e);
        e.label.ResetAction();
        EXPECT_EQ(e.label.GetItemsCount(), c.left) << c.name;
    }

    TPressLabel label;
    TActionGuard guard;
    TQDXBaseItem* box = label.AddBaseRichText(10000, 10000, 40000, 20000);
    auto* rich = dynamic_cast<IQDXText*>(box);
    ASSERT_NE(rich, nullptr);
    rich->SetText(QStringLiteral("Rich"));
    label.SealUndo();
    label.SetSelection(box, TQDXItemState::isSelected);
    label.EditSelText();
    ASSERT_EQ(label.GetAction(), A::eaEdText);
    rich->SetText(QString());
    label.ResetAction();
    EXPECT_EQ(label.GetItemsCount(), 1) << "a rich text keeps its box";
}

} // namespace
} // namespace qdx::test
