// The value-list and question dialogs, driven through their controls on a label's data.

#include "modal_watch.h"
#include "runtime/data/ask_field.h"
#include "runtime/data/data.h"
#include "support/visual/gui.h"
#include "visual/component/label_vcl.h"
#include "visual/dialogs/list_ask_dialog.h"
#include "visual/dialogs/list_val_dialog.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

// Drives two dialogs that store their data at different times. The value-list dialog holds typed
// values in its grid and writes them to the label's data when another list is chosen or added and
// when it closes; the question dialog writes each change straight away. The helpers read the grid
// and type through its real cell editor, and the fixture supplies the label and the scripted
// answers to name prompts and messages. GridTexts reads a cell without an item as an empty string,
// so a single blank row always gives one "".
QStringList GridTexts(const QTableWidget& aGrid) {
    QStringList texts;
    for (int row = 0; row < aGrid.rowCount(); ++row)
        texts << (aGrid.item(row, 0) ? aGrid.item(row, 0)->text() : QString());
    return texts;
}

QLineEdit* OpenCellEditor(const QTableWidget& aGrid) {
    // Cell editors are children of the viewport, and a closed one can linger there until its
    // deferred deletion, so only a visible one counts. Null means that no cell is being edited.
    for (QLineEdit* candidate : aGrid.viewport()->findChildren<QLineEdit*>())
        if (candidate->isVisible()) return candidate;
    return nullptr;
}

// Types aText into a cell through the grid's editor and commits it with Enter.
void TypeIntoCell(QTableWidget& aGrid, int aRow, const QString& aText) {
    aGrid.setCurrentCell(aRow, 0);
    // Making the cell current may already have opened an editor, depending on the grid's edit
    // triggers. Only if it did not is one requested, and that needs an item in the cell.
    if (OpenCellEditor(aGrid) == nullptr) aGrid.editItem(aGrid.item(aRow, 0));
    QLineEdit* editor = OpenCellEditor(aGrid);
    ASSERT_NE(editor, nullptr);
    // Typing then replaces the old value instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, aText);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits and closes its editor through a queued call.
    QCoreApplication::processEvents();
}

class ListDialogs : public ::testing::Test {
protected:
    void SetUp() override { test::UseGui(); }
    TQDXData& Data() { return *fLabel.Data(); }
    // Queues the replies for the coming name prompts, one per prompt and in order; nullopt cancels
    // a prompt, while an empty string confirms an empty name. The caller must hold the returned
    // watch for as long as prompts may open.
    std::unique_ptr<test::TModalWatch> Answer(std::deque<std::optional<QString>> aNames) {
        // The queue is moved into a member because the parameter ends with this call, while the
        // prompts come later.
        fNames = std::move(aNames);
        return test::TModalWatch::AnswerNames(fNames, fMessages, fAsked);
    }
    void AddLists(std::initializer_list<const char*> aNames) {
        for (const char* name : aNames)
            Data().AddListVal(QString::fromLatin1(name));
    }

    TQDXLabelVCL fLabel;
    std::deque<std::optional<QString>> fNames;
    // Message texts and prompts pile up over a whole test, so the checks compare the full history
    // and not just the latest entry.
    QStringList fMessages;
    QStringList fAsked;
};

TEST_F(ListDialogs, TypedValuesAreSavedWhenSwitchingListsAndOnClose) {
    AddLists({"Colour", "Size"});
    // Lists count from 1 in the data but from 0 in the combo box: list 2 here is index 1 below.
    Data().GetListVal(2)->AssignValues({"S", "M"});
    TfListVal dialog;
    dialog.Ini(&fLabel);
    dialog.show();
    auto* lists = test::FormControl<QComboBox>(dialog, "cbListVal");
    auto* grid = test::FormControl<QTableWidget>(dialog, "sgValues");
    EXPECT_EQ(lists->count(), 2);
    EXPECT_EQ(lists->currentText(), "Colour");
    // A list without values still shows one blank row, so "red" can be typed before the add button
    // is used.
    EXPECT_EQ(GridTexts(*grid), QStringList({""}));

    TypeIntoCell(*grid, 0, QStringLiteral("red"));
    QTest::mouseClick(test::FormControl<QPushButton>(dialog, "butAddVal"), Qt::LeftButton);
    TypeIntoCell(*grid, 1, QStringLiteral("blue"));
    // Changing the list has to store "red" and "blue" in list 1 before the grid is filled with the
    // values of list 2.
    lists->setCurrentIndex(1);
    EXPECT_EQ(Data().GetListVal(1)->Values(), QStringList({"red", "blue"}));
    EXPECT_EQ(GridTexts(*grid), QStringList({"S", "M"}));

    TypeIntoCell(*grid, 1, QStringLiteral("XL"));
    EXPECT_EQ(Data().GetListVal(2)->Values(), QStringList({"S", "M"})); // not yet
    dialog.close();
    EXPECT_EQ(Data().GetListVal(2)->Values(), QStringList({"S", "XL"}));
}

TEST_F(ListDialogs, ValueRowsOfNewAndEmptiedLists) {
    AddLists({"Colour"});
    Data().GetListVal(1)->AssignValues({"red"});
    TfListVal dialog;
    dialog.Ini(&fLabel);
    dialog.show();
    auto* grid = test::FormControl<QTableWidget>(dialog, "sgValues");
    auto* addValue = test::FormControl<QPushButton>(dialog, "butAddVal");
    auto* deleteValue = test::FormControl<QPushButton>(dialog, "butDeleteVal");

    // Deleting the only value leaves one empty row to type into.
    QTest::mouseClick(deleteValue, Qt::LeftButton);
    EXPECT_EQ(GridTexts(*grid), QStringList({""}));

    {
        const auto watch = Answer({QStringLiteral("Size")});
        QTest::mouseClick(test::FormControl<QPushButton>(dialog, "butAdd"), Qt::LeftButton);
    }
    EXPECT_EQ(fAsked, QStringList({"List name|Name:"}));
    EXPECT_EQ(Data().GetListVal(1)->Values(), QStringList()); // emptied list saved first
    ASSERT_EQ(Data().NumListVal(), 2);
    EXPECT_EQ(test::FormControl<QComboBox>(dialog, "cbListVal")->currentText(), "Size");
    // The single empty row of the new list takes the first value.
    QTest::mouseClick(addValue, Qt::LeftButton);
    // The add button does not put a second row under a blank one. Once "S" has been typed, the
    // same button adds row 1 and makes it current.
    EXPECT_EQ(grid->rowCount(), 1);
    TypeIntoCell(*grid, 0, QStringLiteral("S"));
    QTest::mouseClick(addValue, Qt::LeftButton);
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->currentRow(), 1);
    TypeIntoCell(*grid, 1, QStringLiteral("M"));
    // Delete works on the current row, so row 0 is chosen to remove "S" and leave "M".
    grid->setCurrentCell(0, 0);
    QTest::mouseClick(deleteValue, Qt::LeftButton);
    dialog.close();
    EXPECT_EQ(Data().GetListVal(2)->Values(), QStringList({"M"}));
}

TEST_F(ListDialogs, ListNamesAreRefusedIgnoringLetterCase) {
    TfListVal dialog;
    dialog.Ini(&fLabel);
    dialog.show();
    auto* add = test::FormControl<QPushButton>(dialog, "butAdd");
    {
        // Four clicks use up four replies: "Size" is added, "size" is refused with the only
        // message, and the empty name and the cancelled prompt end without a list or a message.
        const auto watch =
            Answer({QStringLiteral("Size"), QStringLiteral("size"), QString(), std::nullopt});
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(add, Qt::LeftButton);
    }
    EXPECT_EQ(Data().NumListVal(), 1);
    EXPECT_EQ(fMessages, QStringList({"The name is already assigned"}));
    EXPECT_EQ(test::FormControl<QComboBox>(dialog, "cbListVal")->count(), 1);
}

TEST_F(ListDialogs, DeletingListsSelectsTheNeighbour) {
    AddLists({"A", "B", "C"});
    Data().GetListVal(2)->AssignValues({"b1"});
    TfListVal dialog;
    dialog.Ini(&fLabel);
    dialog.show();
    auto* lists = test::FormControl<QComboBox>(dialog, "cbListVal");
    auto* grid = test::FormControl<QTableWidget>(dialog, "sgValues");
    auto* remove = test::FormControl<QPushButton>(dialog, "butDelete");
    // No names are needed here; the watch is there to confirm the delete questions.
    const auto watch = Answer({});
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(fMessages, QStringList({"Delete selected list?"}));
    // With "A" gone, the list that followed it takes its place at index 0 and its values are
    // loaded.
    EXPECT_EQ(lists->currentText(), "B");
    EXPECT_EQ(GridTexts(*grid), QStringList({"b1"}));
    // Index 1 is now "C", the end of the remaining pair, so there is no following list to select
    // after its deletion.
    lists->setCurrentIndex(1);
    QTest::mouseClick(remove, Qt::LeftButton); // the last: its predecessor follows
    EXPECT_EQ(lists->currentText(), "B");
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(lists->count(), 0);
    EXPECT_EQ(GridTexts(*grid), QStringList({""}));
    EXPECT_EQ(Data().NumListVal(), 0);
    // With no list shown, adding a value does nothing.
    QTest::mouseClick(test::FormControl<QPushButton>(dialog, "butAddVal"), Qt::LeftButton);
    EXPECT_EQ(grid->rowCount(), 1);
}

TEST_F(ListDialogs, QuestionsChangeTheDocumentAtOnce) {
    Data().AddAskVal(QStringLiteral("Batch"));
    Data().GetAskField(1)->SetQuestion(QStringLiteral("Which batch?"));
    Data().GetAskField(1)->SetAskType(TQDXAskType::atInteger);
    TfListAsk dialog;
    dialog.Ini(&fLabel);
    dialog.show();
    auto* names = test::FormControl<QComboBox>(dialog, "cbListAsk");
    auto* memo = test::FormControl<QPlainTextEdit>(dialog, "memQuest");
    auto* types = test::FormControl<QComboBox>(dialog, "cbType");
    EXPECT_EQ(memo->toPlainText(), "Which batch?");
    EXPECT_EQ(types->currentText(), "Integer");
    EXPECT_EQ(types->count(), 4);

    // The first reply creates a question; the second differs from the existing "Batch" only in
    // letter case and must be refused.
    const auto watch = Answer({QStringLiteral("When"), QStringLiteral("batch")});
    QTest::mouseClick(test::FormControl<QPushButton>(dialog, "butAdd"), Qt::LeftButton);
    ASSERT_EQ(Data().NumQuestions(), 2);
    EXPECT_EQ(names->currentText(), "When");
    EXPECT_EQ(memo->toPlainText(), "");
    // The order of the type box matches the enum values, so an index can be compared with a cast.
    // A new question starts as text with an empty memo.
    EXPECT_EQ(types->currentIndex(), static_cast<int>(TQDXAskType::atText));
    QTest::keyClicks(memo, QStringLiteral("Date?"));
    types->setCurrentIndex(3);
    // The data is read while the dialog is still open and the same question is selected, which
    // proves that nothing waits for a switch or a close.
    EXPECT_EQ(Data().GetAskField(2)->Question(), "Date?");
    EXPECT_EQ(Data().GetAskField(2)->AskType(), TQDXAskType::atDateTime);

    QTest::mouseClick(test::FormControl<QPushButton>(dialog, "butAdd"), Qt::LeftButton);
    EXPECT_EQ(Data().NumQuestions(), 2);
    EXPECT_EQ(fAsked, QStringList({"Question name|Name:", "Question name|Name:"}));

    names->setCurrentIndex(0);
    EXPECT_EQ(memo->toPlainText(), "Which batch?");
    QTest::mouseClick(test::FormControl<QPushButton>(dialog, "butDelete"), Qt::LeftButton);
    EXPECT_EQ(fMessages,
              QStringList({"The name is already assigned", "Delete selected question?"}));
    // Deleting "Batch" leaves "When" as the only question, and the controls must switch to its
    // text.
    ASSERT_EQ(Data().NumQuestions(), 1);
    EXPECT_EQ(names->currentText(), "When");
    EXPECT_EQ(memo->toPlainText(), "Date?");
}

} // namespace
} // namespace qdx::vcl
