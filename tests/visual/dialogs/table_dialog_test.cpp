// The table editor, driven through its controls on a label with a selected table.

#include "modal_watch.h"
#include "runtime/data/data.h"
#include "runtime/items/table.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/controls/spin_edit_float.h"
#include "visual/dialogs/table_dialog.h"
#include "visual/renderers/table.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

// A control of the dialog by its name in the form.
template <class T = QWidget> T* Ctl(const TfEdTable& aDialog, const char* aName) {
    // Both the type and the object name must match. A missing control is reported by name but does
    // not end the test, because the ASSERT macros cannot be used in a function that returns a
    // value.
    T* control = aDialog.findChild<T*>(QString::fromLatin1(aName));
    EXPECT_NE(control, nullptr) << aName;
    return control;
}

// Gives each test a fresh label with one selected table, bound to a detail that has fields. The
// usual order is to add columns, put a modal watch in place if a question is expected, and then
// call Open. Changes made in the dialog are checked on both sides, in its controls and in fTable.
class TableDialog : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGui();
        fTable = TQDXFactory::AddBaseTable(&fLabel, 0, 0, 80000, 40000);
        fTable->SetDetail(QStringLiteral("lines"));
        // The dialog is handed just the label, so the selection is what tells it which table to
        // edit.
        fLabel.AddToSelection(fTable, false);
        UseFields(true);
    }
    // A detail "lines" with the fields sku and qty, or one without fields.
    void UseFields(bool aFields) {
        // The table's detail is named "lines". In the first text each record of "r" holds such an
        // array, whose objects provide sku and qty; in the second there is no "lines", so the
        // table has no fields to offer.
        TQDXData& data = *fLabel.Data();
        data.SetJson(aFields ? QStringLiteral(R"({"r": [{"lines": [{"sku": "a", "qty": 1}]}]})")
                             : QStringLiteral(R"({"r": [{"id": 1}]})"));
        data.SetDataSel(QStringLiteral("r"));
        data.SetLinkData(true);
    }
    // The name becomes the header text and the field stays empty, so these columns start without a
    // link to the data.
    void AddColumns(std::initializer_list<const char*> aNames) {
        for (const char* name : aNames)
            fTable->AddColumn(QString::fromLatin1(name), QString());
    }
    // Opening may already bring up a question or a message, so a test that expects one must create
    // its watch before this call. The assertion leaves this helper only, not the calling test.
    void Open(TfEdTable& aDialog) {
        aDialog.Ini(&fLabel);
        aDialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&aDialog));
    }
    // What the dialog lists, to be compared with Headers, which asks the table itself.
    QStringList Entries(TfEdTable& aDialog) {
        QStringList entries;
        for (int i = 0; i < Ctl<QListWidget>(aDialog, "listColumns")->count(); ++i)
            entries << Ctl<QListWidget>(aDialog, "listColumns")->item(i)->text();
        return entries;
    }
    QStringList Headers() {
        QStringList headers;
        // Columns count from 1, while list rows count from 0: row 2 in the list is column 3 here.
        for (int32_t i = 1; i <= fTable->GetColumnCount(); ++i)
            headers << fTable->GetColumn(i)->ColumnHead()->GetText();
        return headers;
    }
    void SelectEntry(TfEdTable& aDialog, int aRow) {
        QListWidget* list = Ctl<QListWidget>(aDialog, "listColumns");
        // Item rectangles are in viewport coordinates, and the viewport is the widget that
        // receives the clicks, so the event goes there and not to the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(aRow)).center());
    }

    TQDXLabelVCL fLabel;
    // Created on fLabel in SetUp and not deleted by the tests.
    TQDXTable* fTable = nullptr;
};

TEST_F(TableDialog, ATableWithoutColumnsAsksForOneAtOnce) {
    {
        // An empty optional stands for a cancelled question. The table stays without columns,
        // which is why the second dialog below asks again.
        const auto watch = test::TModalWatch::AnswerInputs({std::nullopt});
        TfEdTable dialog;
        Open(dialog);
        // Each question is recorded as its title and its label, joined by a bar.
        EXPECT_EQ(watch->Asked, QStringList{"Add Column|Name"});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Ctl<QListWidget>(dialog, "listColumns")->count(), 0);
        EXPECT_EQ(fTable->GetColumnCount(), 0);
        // With no entry there is nothing to move, so both arrows are off.
        EXPECT_FALSE(Ctl<QToolButton>(dialog, "SBUp")->isEnabled());
        EXPECT_FALSE(Ctl<QToolButton>(dialog, "SBDown")->isEnabled());
    }
    const auto watch = test::TModalWatch::AnswerInputs({QStringLiteral("Qty")});
    TfEdTable dialog;
    Open(dialog);
    EXPECT_EQ(Entries(dialog), QStringList{"Qty"});
    EXPECT_EQ(Headers(), QStringList{"Qty"});
    EXPECT_EQ(Ctl<QLineEdit>(dialog, "edHeaderText")->text(), "Qty");
}

TEST_F(TableDialog, ANewColumnTakesItsShareOfTheWidth) {
    AddColumns({"A", "B"});
    TfEdTable dialog;
    Open(dialog);
    const auto watch = test::TModalWatch::AnswerInputs({QStringLiteral("C")});
    QTest::mouseClick(Ctl<QPushButton>(dialog, "butAdd"), Qt::LeftButton);
    EXPECT_EQ(Entries(dialog), (QStringList{"A", "B", "C"}));
    // Two columns of 50 percent make room for the third, and all three end at a third of the
    // width.
    for (int32_t c = 1; c <= 3; ++c)
        EXPECT_NEAR(fTable->GetColumn(c)->GetPercent(), 100.0 / 3, 1e-4) << c;
    // The edit shows two decimals, so it reads 33.33 where the column holds 33.3333; hence the
    // wider tolerance.
    EXPECT_NEAR(Ctl<TQDXSpinEditFloat>(dialog, "seWidth")->Value(), 100.0 / 3, 0.01);
    // The new column is selected, and being the last it cannot move further down.
    EXPECT_EQ(Ctl<QListWidget>(dialog, "listColumns")->currentRow(), 2);
    EXPECT_FALSE(Ctl<QToolButton>(dialog, "SBDown")->isEnabled());

    // The Insert key adds too; an empty name adds nothing.
    watch->Answers = {QString(), QStringLiteral("D")};
    // The answers are used up in order: this key press gets the empty name, the one with Shift
    // gets "D". Shift does not change what the key does.
    QTest::keyClick(&dialog, Qt::Key_Insert);
    EXPECT_EQ(fTable->GetColumnCount(), 3);
    QTest::keyClick(&dialog, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Headers(), (QStringList{"A", "B", "C", "D"}));
}

TEST_F(TableDialog, DeleteSelectsTheFirstRemainingColumn) {
    AddColumns({"A", "B", "C"});
    TfEdTable dialog;
    Open(dialog);
    // The last row is chosen on purpose: selecting a neighbour after the deletion would give row
    // 1, so row 0 can be told apart from it.
    SelectEntry(dialog, 2);
    ASSERT_EQ(Ctl<QListWidget>(dialog, "listColumns")->currentRow(), 2);
    QTest::mouseClick(Ctl<QPushButton>(dialog, "butDelete"), Qt::LeftButton);
    EXPECT_EQ(Headers(), (QStringList{"A", "B"}));
    EXPECT_EQ(Entries(dialog), (QStringList{"A", "B"}));
    EXPECT_EQ(Ctl<QListWidget>(dialog, "listColumns")->currentRow(), 0);
    // The model shares the widths out again.
    EXPECT_EQ(fTable->GetColumn(1)->GetPercent(), 50);
}

TEST_F(TableDialog, UpAndDownFollowTheSelectionAndMoveTheColumn) {
    AddColumns({"A", "B", "C"});
    TfEdTable dialog;
    Open(dialog);
    // The first entry is selected on opening, so it can only go down.
    EXPECT_FALSE(Ctl<QToolButton>(dialog, "SBUp")->isEnabled());
    EXPECT_TRUE(Ctl<QToolButton>(dialog, "SBDown")->isEnabled());
    // The selection travels with the moved column, so repeated clicks carry A along: A B C, then B
    // A C, then B C A.
    QTest::mouseClick(Ctl<QToolButton>(dialog, "SBDown"), Qt::LeftButton);
    EXPECT_EQ(Headers(), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(Entries(dialog), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(Ctl<QListWidget>(dialog, "listColumns")->currentRow(), 1);
    QTest::mouseClick(Ctl<QToolButton>(dialog, "SBDown"), Qt::LeftButton);
    EXPECT_EQ(Headers(), (QStringList{"B", "C", "A"}));
    // The arrows are set anew after each move; at the end of the list they have swapped their
    // states.
    EXPECT_TRUE(Ctl<QToolButton>(dialog, "SBUp")->isEnabled());
    EXPECT_FALSE(Ctl<QToolButton>(dialog, "SBDown")->isEnabled());
    QTest::mouseClick(Ctl<QToolButton>(dialog, "SBUp"), Qt::LeftButton);
    EXPECT_EQ(Headers(), (QStringList{"B", "A", "C"}));
}

TEST_F(TableDialog, TheCurrentAlignmentOpensNoBatch) {
    AddColumns({"A"});
    TfEdTable dialog;
    Open(dialog);
    // Each batch that ends takes one more undo number.
    const auto batches = [this](const std::function<void()>& aClick) {
        // Reading the number takes one as well, hence the extra 1 in the subtraction. If this call
        // gives 7 and no batch ends, the next gives 8 and the result is 0; a batch in between
        // takes 8, the next call gives 9 and the result is 1.
        const int32_t before = fLabel.UnReID();
        aClick();
        return fLabel.UnReID() - before - 1;
    };
    // The first click proves something only if the column is already aligned left.
    ASSERT_EQ(fTable->GetColumn(1)->ColumnRow()->GetHorzAlign(), TQDXHorzAlign::haLeft);
    EXPECT_EQ(
        batches([&] { QTest::mouseClick(Ctl<QToolButton>(dialog, "SBCLeft"), Qt::LeftButton); }),
        0);
    EXPECT_EQ(
        batches([&] { QTest::mouseClick(Ctl<QToolButton>(dialog, "SBCRight"), Qt::LeftButton); }),
        1);
    EXPECT_EQ(fTable->GetColumn(1)->ColumnRow()->GetHorzAlign(), TQDXHorzAlign::haRight);
    // The same button now counts nothing, so the comparison is with the column's current alignment
    // and not with the default.
    EXPECT_EQ(
        batches([&] { QTest::mouseClick(Ctl<QToolButton>(dialog, "SBCRight"), Qt::LeftButton); }),
        0);
}

TEST_F(TableDialog, TypingAFieldFollowsEveryKeystroke) {
    AddColumns({"A"});
    TfEdTable dialog;
    Open(dialog);
    Ctl<QTabWidget>(dialog, "PColumns")->setCurrentIndex(0);
    // The column was made without a field, so typing starts in an empty box.
    ASSERT_EQ(Ctl<QComboBox>(dialog, "CBoxFields")->currentText(), "");
    QLineEdit* edit = Ctl<QComboBox>(dialog, "CBoxFields")->lineEdit();
    // Each round sends just the newest letter, so the box grows from Q to Qt to Qty and the column
    // is checked after each key.
    for (const QString typed : {"Q", "Qt", "Qty"}) {
        QTest::keyClick(edit, typed.back().toLatin1());
        const TQDXColumn& column = *fTable->GetColumn(1);
        // One key press has to reach four places: the field, the header text, the row text and the
        // entry in the list.
        EXPECT_EQ(column.GetField(), typed);
        EXPECT_EQ(column.ColumnHead()->GetText(), typed);
        EXPECT_EQ(column.ColumnRow()->GetText(), typed);
        EXPECT_EQ(Entries(dialog), QStringList{typed});
    }
    // Picking a listed field does the same.
    Ctl<QComboBox>(dialog, "CBoxFields")
        ->setCurrentIndex(Ctl<QComboBox>(dialog, "CBoxFields")->findText("qty"));
    // findText respects case by default, so it finds the listed "qty" and not the typed "Qty"; the
    // small letter proves that the pick took effect.
    EXPECT_EQ(fTable->GetColumn(1)->GetField(), "qty");
    EXPECT_EQ(Entries(dialog), QStringList{"qty"});

    // The header text alone leaves the list entry.
    Ctl<QTabWidget>(dialog, "PColumns")->setCurrentIndex(1);
    // The typed text must replace the old header, which the field had filled in, and not be added
    // to it.
    Ctl<QLineEdit>(dialog, "edHeaderText")->selectAll();
    QTest::keyClicks(Ctl<QLineEdit>(dialog, "edHeaderText"), "Amount");
    EXPECT_EQ(fTable->GetColumn(1)->ColumnHead()->GetText(), "Amount");
    EXPECT_EQ(Entries(dialog), QStringList{"qty"});
}

// Changes reach the table as they are made; Enter in a field leaves the dialog open and Close
// ends it keeping them.
TEST_F(TableDialog, CloseEndsTheDialogKeepingTheChanges) {
    AddColumns({"A"});
    TfEdTable dialog;
    Open(dialog);
    Ctl<QTabWidget>(dialog, "PColumns")->setCurrentIndex(1);
    auto* header = Ctl<QLineEdit>(dialog, "edHeaderText");
    header->selectAll();
    QTest::keyClicks(header, "Amount");
    {
        // Mended: Enter pressed Add, which asked for a new column.
        const auto watch = test::TModalWatch::AnswerInputs({std::nullopt});
        // The watch is there so that a question, if one came up, would be answered and fail the
        // check below; an open modal dialog would otherwise block the test.
        QTest::keyClick(header, Qt::Key_Return);
        EXPECT_TRUE(watch->Asked.isEmpty());
    }
    ASSERT_TRUE(dialog.isVisible());
    QPushButton* close =
        Ctl<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Close);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    // A value that is neither Accepted nor Rejected, so the result checked below can only come
    // from the click on Close.
    dialog.setResult(-1);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // A Close button has the reject role in Qt, yet here it ends the dialog as accepted, because
    // the changes are already in the table.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Headers(), QStringList{"Amount"});
}

TEST_F(TableDialog, SpinEditsKeepTheirBounds) {
    AddColumns({"A"});
    TfEdTable dialog;
    Open(dialog);
    for (TQDXSpinEditFloat* edit : {Ctl<TQDXSpinEditFloat>(dialog, "seRowInterline"),
                                    Ctl<TQDXSpinEditFloat>(dialog, "seHeadInterline")}) {
        // CheckValue returns the value the edit would take: 0.1 is raised to 0.2 and 5 is lowered
        // to 3.
        EXPECT_DOUBLE_EQ(double(edit->CheckValue(0.1L)), 0.2);
        EXPECT_DOUBLE_EQ(double(edit->CheckValue(5.0L)), 3.0);
    }
    for (TQDXSpinEditFloat* edit :
         {Ctl<TQDXSpinEditFloat>(dialog, "seWidth"), Ctl<TQDXSpinEditFloat>(dialog, "seColHeight"),
          Ctl<TQDXSpinEditFloat>(dialog, "seColFontHeight"),
          Ctl<TQDXSpinEditFloat>(dialog, "seHeightHead"),
          Ctl<TQDXSpinEditFloat>(dialog, "seHeadFontHeight"),
          Ctl<TQDXSpinEditFloat>(dialog, "seHeightFoot"),
          Ctl<TQDXSpinEditFloat>(dialog, "seFootFontHeight")}) {
        // Sizes cannot go below zero, but 500 comes back unchanged, so no upper bound cuts it.
        EXPECT_EQ(double(edit->CheckValue(-1.0L)), 0.0) << edit->objectName().toStdString();
        EXPECT_EQ(double(edit->CheckValue(500.0L)), 500.0) << edit->objectName().toStdString();
    }
    // A typed height reaches the cell.
    Ctl<QTabWidget>(dialog, "PColumns")->setCurrentIndex(1);
    // Setting the value is enough for the header cell to get its new height; no button has to
    // confirm it.
    Ctl<TQDXSpinEditFloat>(dialog, "seHeightHead")->SetValue(9.5L);
    EXPECT_FLOAT_EQ(fTable->GetColumn(1)->ColumnHead()->GetHeight(), 9.5f);
}

TEST_F(TableDialog, FooterAggregateAndFlagsReachTheColumn) {
    AddColumns({"A", "B"});
    TfEdTable dialog;
    Open(dialog);
    Ctl<QTabWidget>(dialog, "PColumns")->setCurrentIndex(2);
    // The buttons are fetched by their id in the group, so the ids must stay tied to the same
    // footer kinds; 4 is the sum.
    QTest::mouseClick(dialog.RGCalc()->button(4), Qt::LeftButton);
    EXPECT_EQ(fTable->GetColumn(1)->ColumnFoot()->GetFooter(), TQDXFooter::foSum);
    EXPECT_EQ(dialog.RGCalc()->button(8)->text(), "Standard deviation");
    QTest::mouseClick(Ctl<QToolButton>(dialog, "SBFBold"), Qt::LeftButton);
    EXPECT_TRUE(fTable->GetColumn(1)->ColumnFoot()->GetBold());
    // Showing another column shows its own settings.
    SelectEntry(dialog, 1);
    // Column B has had nothing set. Its controls must be loaded afresh when it is selected, or the
    // sum and the bold flag of column A would still show.
    EXPECT_TRUE(dialog.RGCalc()->button(0)->isChecked());
    EXPECT_FALSE(Ctl<QToolButton>(dialog, "SBFBold")->isChecked());
    // Loading the controls must not write back either: column B stays as it was in the model.
    EXPECT_FALSE(fTable->GetColumn(2)->ColumnFoot()->GetBold());
}

TEST_F(TableDialog, WithoutDetailFieldsTheColumnsAreStillListed) {
    UseFields(false);
    AddColumns({"A", "B", "C"});
    // No answers are prepared, since only a message is expected here, not a question; its text is
    // collected in Texts.
    const auto watch = test::TModalWatch::AnswerInputs({});
    TfEdTable dialog;
    Open(dialog);
    EXPECT_EQ(watch->Texts, QStringList{"Need to assign a detail data with fields to the table"});
    // The pages with column settings are hidden when there are no fields, but the list and the
    // Delete button beside them go on working.
    EXPECT_FALSE(Ctl<QTabWidget>(dialog, "PColumns")->isVisible());
    EXPECT_EQ(Entries(dialog), (QStringList{"A", "B", "C"}));
    SelectEntry(dialog, 1);
    // Row 1 is column B, so A and C remain in both the table and the list.
    QTest::mouseClick(Ctl<QPushButton>(dialog, "butDelete"), Qt::LeftButton);
    EXPECT_EQ(Headers(), (QStringList{"A", "C"}));
    EXPECT_EQ(Entries(dialog), (QStringList{"A", "C"}));
}

TEST_F(TableDialog, TypedNumbersReachTheColumnOrAreRefused) {
    // Fixes the decimal sign, because the test types numbers and compares shown text; it has to be
    // in force before the dialog builds its edits.
    const test::TLocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
    AddColumns({"A", "B"});
    // A known height set before opening, against which the refused entries are compared.
    fTable->GetColumn(1)->ColumnRow()->SetFontHeight(4);
    TfEdTable dialog;
    Open(dialog);
    // The width is not shown again after the first digit, so the second one follows it.
    auto* width = Ctl<TQDXSpinEditFloat>(dialog, "seWidth");
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, "40");
    EXPECT_EQ(width->text(), "40.00");
    EXPECT_FLOAT_EQ(fTable->GetColumn(1)->GetPercent(), 40);
    auto* font = Ctl<TQDXSpinEditFloat>(dialog, "seColFontHeight");
    for (const char* typed : {"-3", "abc-2", "12-3"}) {
        font->setFocus();
        // Each round has to replace the text the previous one left behind, or the entries would
        // run together.
        font->selectAll();
        QTest::keyClicks(font, typed);
        EXPECT_FLOAT_EQ(fTable->GetColumn(1)->ColumnRow()->GetFontHeight(), 4) << typed;
        // The message starts with the name of the control, so the user knows which of the many
        // numbers is meant. Only this beginning is compared; the reason that follows is left open.
        EXPECT_TRUE(font->Refusal().startsWith(u"\u201CFont Height (mm)\u201D: ")) << typed;
    }
}

} // namespace
} // namespace qdx::vcl
