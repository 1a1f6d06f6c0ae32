#include "press_fixture.h"

#include "runtime/core/binary_reader.h"
#include "runtime/items/paragraph.h"
#include "runtime/model/update_batch.h"

#include <functional>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using A = TQDXEdAction;

// The pressing label that brings an undone item back as the kind it was, text and all.
class TRemakingLabel : public TPressLabel {
public:
    void CreateElementFromStream(const QByteArray& aStream) override {
        TBinaryReader reader(aStream);
        const int32_t version = reader.ReadInt32();
        TQDXUpdateBatch batch(*this, true);
        CreateItem(static_cast<TQDXItemType>(reader.ReadInt32()))
            ->Read(version, reader, TQDXReadType::rdNormal);
    }
};

// A rectangle made as its own undo step, then the text tool pressed at (10, 20) mm: the text is
// in making, typed into through the label's text object as the editor types.
struct TTyping {
    TRemakingLabel label;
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
// made, whichever way the typing ends, and leaves no step behind.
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
    TRemakingLabel label;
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

} // namespace
} // namespace qdx::test
