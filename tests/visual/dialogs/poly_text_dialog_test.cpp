// The poly-text editor, driven through its controls on a label with a selected poly text.

#include "modal_watch.h"
#include "runtime/data/data.h"
#include "support/visual/gui.h"
#include "support/visual/recording_device.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/controls/spin_edit_float.h"
#include "visual/dialogs/poly_text_dialog.h"
#include "visual/renderers/poly_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

// Looks a control up by object name and type, at any depth below the dialog. A miss records a
// failure with the name and returns null.
template <class T = QWidget> T* PolyCtl(const TfEdPoly& aDialog, const char* aName) {
    T* control = aDialog.findChild<T*>(QString::fromLatin1(aName));
    EXPECT_NE(control, nullptr) << aName;
    return control;
}

// Each test gets a new label holding one poly text without runs. Tests add runs before opening the
// dialog, then compare three views of the same data: the runs of the item, the entries of the list
// and the state of the controls.
class PolyTextDialog : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGui();
        fPoly = TQDXFactory::AddBasePolyText(&fLabel, 10000, 10000);
        // The dialog is given the label alone, so the selection is what tells it which poly text
        // to edit.
        fLabel.AddToSelection(fPoly, false);
    }
    // Call this before Open(): a poly text that still has no runs makes the dialog ask for a first
    // one while it opens.
    void AddRuns(std::initializer_list<const char*> aTexts) {
        for (const char* text : aTexts)
            fPoly->AddElement(QString::fromLatin1(text), QString());
    }
    // When the wait fails, only this helper returns, so the calling test goes on with its failure
    // recorded.
    void Open(TfEdPoly& aDialog) {
        aDialog.Ini(&fLabel);
        aDialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&aDialog));
    }
    QStringList Entries(const TfEdPoly& aDialog) {
        QStringList entries;
        const QListWidget* list = PolyCtl<QListWidget>(aDialog, "listColumns");
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text();
        return entries;
    }
    // Runs are numbered from 1 while list rows start at 0, so row 1 of the list is GetItem(2).
    QStringList Texts() {
        QStringList texts;
        for (int32_t i = 1; i <= fPoly->GetItemCount(); ++i)
            texts << fPoly->GetItem(i)->GetText();
        return texts;
    }
    // Clicks the middle of the row in the list's viewport, as a user would, so the dialog reacts
    // to a real selection. The row must exist.
    void SelectEntry(const TfEdPoly& aDialog, int aRow) {
        QListWidget* list = PolyCtl<QListWidget>(aDialog, "listColumns");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(aRow)).center());
    }

    TQDXLabelVCL fLabel;
    TQDXPolyText* fPoly = nullptr;
};

TEST_F(PolyTextDialog, APolyTextWithoutRunsAsksForTheFirstAtOnce) {
    {
        // The watch comes before Open() because the question is asked during opening and would
        // block there with nobody to answer it. The inner block ends this watch before the next
        // one starts, so only one of them answers at a time.
        const auto watch = test::TModalWatch::AnswerInputs({std::nullopt});
        TfEdPoly dialog;
        Open(dialog);
        EXPECT_EQ(watch->Asked, QStringList{"Add Text|Name"});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.windowTitle(), "PolyText");
        EXPECT_TRUE(Entries(dialog).isEmpty());
        EXPECT_EQ(fPoly->GetItemCount(), 0);
        EXPECT_FALSE(PolyCtl<QToolButton>(dialog, "SBUp")->isEnabled());
        EXPECT_FALSE(PolyCtl<QToolButton>(dialog, "SBDown")->isEnabled());
    }
    const auto watch = test::TModalWatch::AnswerInputs({QStringLiteral(" Lot ")});
    TfEdPoly dialog;
    Open(dialog);
    // The run and the edit field keep the spaces around the text; only the list entry is trimmed.
    EXPECT_EQ(Texts(), QStringList{" Lot "});
    EXPECT_EQ(Entries(dialog), QStringList{"Lot"});
    EXPECT_EQ(PolyCtl<QLineEdit>(dialog, "edText")->text(), " Lot ");
}

TEST_F(PolyTextDialog, ANewRunTakesTheStyleOfTheLastOne) {
    AddRuns({"A"});
    TQDXDataPoly& last = *fPoly->GetItem(1);
    last.SetFontName(QStringLiteral("Liberation Serif"));
    last.SetFontHeight(4.5f);
    last.SetFontColor(0xFF112233);
    last.SetBold(true);
    last.SetItalic(true);
    last.SetUnderline(true);
    TfEdPoly dialog;
    Open(dialog);
    // The Insert key adds as the button does; an empty text adds nothing.
    const auto watch =
        test::TModalWatch::AnswerInputs({QString(), QStringLiteral("B"), QStringLiteral("C")});
    QTest::keyClick(&dialog, Qt::Key_Insert);
    EXPECT_EQ(fPoly->GetItemCount(), 1);
    // A held Ctrl does not stop Insert from adding. The empty first answer was used up by the key
    // press before, so this one gets "B" and the button gets "C".
    QTest::keyClick(&dialog, Qt::Key_Insert, Qt::ControlModifier);
    QTest::mouseClick(PolyCtl<QPushButton>(dialog, "butAdd"), Qt::LeftButton);
    EXPECT_EQ(Entries(dialog), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(PolyCtl<QListWidget>(dialog, "listColumns")->currentRow(), 2);
    // Run 3 follows "B", which was itself added by the dialog, so the style of "A" has to survive
    // two additions to arrive here.
    const TQDXDataPoly& added = *fPoly->GetItem(3);
    EXPECT_EQ(added.GetFontName(), "Liberation Serif");
    EXPECT_FLOAT_EQ(added.GetFontHeight(), 4.5f);
    EXPECT_EQ(added.GetFontColor(), 0xFF112233u);
    EXPECT_TRUE(added.GetBold());
    EXPECT_TRUE(added.GetItalic());
    EXPECT_TRUE(added.GetUnderline());
    // The new run is also the selected one, so the style controls must show its values.
    EXPECT_TRUE(PolyCtl<QToolButton>(dialog, "SBColBold")->isChecked());
    EXPECT_EQ(PolyCtl<QComboBox>(dialog, "cBoxColFont")->currentText(), "Liberation Serif");
}

TEST_F(PolyTextDialog, TypingATextFollowsEveryKeystroke) {
    AddRuns({"A", "B"});
    TfEdPoly dialog;
    Open(dialog);
    // The second run is selected so that an edit landing on the first one would show in Texts().
    SelectEntry(dialog, 1);
    QLineEdit* edit = PolyCtl<QLineEdit>(dialog, "edText");
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral(" x"));
    EXPECT_EQ(Texts(), (QStringList{"A", " x"}));
    EXPECT_EQ(Entries(dialog), (QStringList{"A", "x"}));
    // Typing goes on at the end of the field: the run grows from " x" to " xy ", and its entry
    // from "x" to "xy".
    QTest::keyClicks(edit, QStringLiteral("y "));
    EXPECT_EQ(fPoly->GetItem(2)->GetText(), " xy ");
    EXPECT_EQ(Entries(dialog), (QStringList{"A", "xy"}));
}

// Changes reach the item as they are made; Enter in a field leaves the dialog open and Close
// ends it keeping them.
TEST_F(PolyTextDialog, CloseEndsTheDialogKeepingTheChanges) {
    AddRuns({"A"});
    TfEdPoly dialog;
    Open(dialog);
    QLineEdit* edit = PolyCtl<QLineEdit>(dialog, "edText");
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Lot"));
    {
        // Mended: Enter pressed Add, which asked for a new run.
        const auto watch = test::TModalWatch::AnswerInputs({std::nullopt});
        // Were a question to appear, the watch would cancel it and note it in Asked, so the test
        // would fail instead of hanging.
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(watch->Asked.isEmpty());
    }
    ASSERT_TRUE(dialog.isVisible());
    auto* buttons = PolyCtl<QDialogButtonBox>(dialog, "buttonBox");
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    // -1 is no result a dialog ends with by itself, so Accepted can only come from the click
    // below.
    dialog.setResult(-1);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // Close has the reject role in a QDialogButtonBox, yet this dialog ends as accepted because
    // the changes are already in the item.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Texts(), QStringList{"Lot"});
}

TEST_F(PolyTextDialog, DeleteAndMovesFollowTheSelection) {
    AddRuns({"A", "B", "C"});
    TfEdPoly dialog;
    Open(dialog);
    QToolButton* up = PolyCtl<QToolButton>(dialog, "SBUp");
    QToolButton* down = PolyCtl<QToolButton>(dialog, "SBDown");
    // One step selects a row and then presses the named button; a null button means selecting
    // only. The texts and the two flags are what must hold afterwards.
    struct TStep {
        int select;
        const char* button;
        QStringList texts;
        bool upOn, downOn;
    };
    // The steps build on each other. Moving "C" up from row 2 gives A C B, moving "A" up from row
    // 1 does nothing here, since row 1 is "C", which goes to the top for C A B. Moving it down
    // restores A C B, and deleting row 1 leaves A B. The flags show that the moved run stays
    // selected.
    const TStep steps[] = {
        {0, nullptr, {"A", "B", "C"}, false, true}, {2, nullptr, {"A", "B", "C"}, true, false},
        {2, "SBUp", {"A", "C", "B"}, true, true},   {1, "SBUp", {"C", "A", "B"}, false, true},
        {0, "SBDown", {"A", "C", "B"}, true, true}, {1, "butDelete", {"A", "B"}, false, true},
    };
    for (const TStep& step : steps) {
        SelectEntry(dialog, step.select);
        if (step.button)
            QTest::mouseClick(PolyCtl<QAbstractButton>(dialog, step.button), Qt::LeftButton);
        // Googletest prints a null pointer as "(null)", so the steps without a button can be
        // streamed as well.
        EXPECT_EQ(Texts(), step.texts) << step.button;
        EXPECT_EQ(Entries(dialog), step.texts) << step.button;
        EXPECT_EQ(up->isEnabled(), step.upOn) << step.button;
        EXPECT_EQ(down->isEnabled(), step.downOn) << step.button;
    }
    // After a deletion the first remaining run is selected and shown.
    EXPECT_EQ(PolyCtl<QListWidget>(dialog, "listColumns")->currentRow(), 0);
    EXPECT_EQ(PolyCtl<QLineEdit>(dialog, "edText")->text(), "A");
}

TEST_F(PolyTextDialog, ClearUnbindsAndLeavesNoField) {
    TQDXData& data = *fLabel.Data();
    data.SetJson(QStringLiteral(R"({"r": [{"lot": "L1", "qty": 2}]})"));
    data.SetDataSel(QStringLiteral("r"));
    data.SetLinkData(true);
    fPoly->SetData(QString(QChar(0x00AC)));
    AddRuns({"A"});
    TfEdPoly dialog;
    Open(dialog);
    QComboBox* fields = PolyCtl<QComboBox>(dialog, "CBoxFields");
    // The row has two keys, "lot" and "qty", and each is offered with a leading "{".
    ASSERT_EQ(fields->count(), 2);
    EXPECT_EQ(fields->itemText(0), "{lot");
    EXPECT_EQ(fields->currentIndex(), -1);
    // Setting the index binds the run as a choice by the user does: the field is kept with its
    // sign and the fill type becomes ftJson.
    fields->setCurrentIndex(1);
    EXPECT_EQ(fPoly->GetItem(1)->GetSymField(), "{qty");
    EXPECT_EQ(fPoly->GetItem(1)->GetFillType(), TQDXFillType::ftJson);

    QAction* clear = dialog.PopMenu()->findChild<QAction*>(QStringLiteral("menuClear"));
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->text(), "Clear");
    // The action is triggered directly, without opening the menu, which would wait for input.
    clear->trigger();
    EXPECT_EQ(fPoly->GetItem(1)->GetFillType(), TQDXFillType::ftNone);
    EXPECT_EQ(fields->currentIndex(), -1);
}

TEST_F(PolyTextDialog, ADetailBoundItemOffersItsFieldsAsDatasetFields) {
    TQDXData& data = *fLabel.Data();
    data.SetJson(QStringLiteral(R"({"r": [{"id": 1, "lines": [{"sku": "a", "qty": 1}]}]})"));
    data.SetDataSel(QStringLiteral("r"));
    data.SetLinkData(true);
    // ":lines" binds the item to the array inside the row. The two fields offered are then those
    // of the inner rows, "sku" and "qty"; the outer "id" is not among them.
    fPoly->SetData(QStringLiteral(":lines"));
    AddRuns({"A"});
    TfEdPoly dialog;
    Open(dialog);
    QComboBox* fields = PolyCtl<QComboBox>(dialog, "CBoxFields");
    ASSERT_EQ(fields->count(), 2);
    EXPECT_EQ(fields->itemText(0), "~sku");
    fields->setCurrentIndex(0);
    EXPECT_NE(fPoly->GetItem(1)->GetFillType(), TQDXFillType::ftNone);
    // The "~" is only a mark in the list; GetField() returns the bare name.
    EXPECT_EQ(fPoly->GetItem(1)->GetField(), "sku");
}

TEST_F(PolyTextDialog, TheFontHeightIsMillimetresInEveryUnit) {
    fLabel.SetUnits(TQDXUnits::unINCH);
    AddRuns({"A"});
    {
        TfEdPoly dialog;
        Open(dialog);
        TQDXSpinEditFloat* height = PolyCtl<TQDXSpinEditFloat>(dialog, "seColFontHeight");
        height->selectAll();
        QTest::keyClicks(height, QStringLiteral("3"));
        // The typed 3 gives a base height of 3000 although the label is in inches, so no inch
        // conversion may slip in. The second dialog then has to read the same value back as 3.
        EXPECT_EQ(fPoly->GetItem(1)->GetBaseFontHeight(), 3000);
    }
    TfEdPoly dialog;
    Open(dialog);
    EXPECT_DOUBLE_EQ(double(PolyCtl<TQDXSpinEditFloat>(dialog, "seColFontHeight")->Value()), 3.0);
}

TEST_F(PolyTextDialog, ALetterOrMisplacedSignInTheFontHeightChangesNothing) {
    // The guard stands before the dialog so that the field is created and read under a known
    // number format, whatever the machine uses.
    const test::TLocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
    AddRuns({"A"});
    TfEdPoly dialog;
    Open(dialog);
    const float before = fPoly->GetItem(1)->GetFontHeight();
    TQDXSpinEditFloat* height = PolyCtl<TQDXSpinEditFloat>(dialog, "seColFontHeight");
    // The height is compared with the one read before any typing, so not even the leading "1" of
    // "1e5" may stay in the run. Each text replaces the last one through selectAll().
    for (const char* typed : {"abc-2", "-3", "1e5"}) {
        height->selectAll();
        QTest::keyClicks(height, QString::fromLatin1(typed));
        EXPECT_FLOAT_EQ(fPoly->GetItem(1)->GetFontHeight(), before) << typed;
        EXPECT_FALSE(height->Refusal().isEmpty()) << typed;
    }
}

TEST(FieldMarkDelegate, DrawsEachSourceKindAsItsSign) {
    test::UseGui();
    struct TCase {
        const char* entry;
        QStringList texts;
        QList<QPointF> at;
        bool circle;
    };
    // Entries 20 px high at (0, 40): the sign at x 6, the name after it at x h + 4 = 24.
    const TCase cases[] = {
        {"@count", {"1", "count"}, {{6, 42}, {24, 41}}, true},
        {"{lot", {"{ }", "lot"}, {{6, 42}, {24, 41}}, false},
        {"~sku", {"[ ]", "sku"}, {{6, 42}, {24, 41}}, false},
        {"=sizes", {"=", "sizes"}, {{6, 42}, {24, 41}}, false},
        {"plain", {"plain"}, {{6, 41}}, false},
    };
    for (const TCase& c : cases) {
        test::TRecordingDevice device(200, 100, 96);
        {
            // The inner block ends the painter before the recording is read.
            QPainter painter(&device);
            TQDXFieldMarkDelegate::PaintEntry(painter, QRect(0, 40, 200, 20),
                                              QString::fromLatin1(c.entry), true, Qt::white);
        }
        QStringList texts;
        QList<QPointF> at;
        int ellipses = 0;
        for (const test::TPainted& p : device.Painted()) {
            if (!p.fText.isEmpty()) {
                texts << p.fText;
                at << p.fAt;
                EXPECT_EQ(p.fPen.color(), QColor(0, 0, 128)) << c.entry;
            } else if (p.fBrush.style() == Qt::NoBrush) {
                // A shape without a brush is the circle; filled shapes, such as a background, are
                // passed over. Its 18 px box leaves 1 px above and below in the 20 px entry.
                ++ellipses;
                EXPECT_EQ(p.fPath.boundingRect().toRect(), QRect(2, 41, 18, 18)) << c.entry;
            }
        }
        EXPECT_EQ(texts, c.texts) << c.entry;
        // The loop below indexes both lists together, so differing lengths must stop the test
        // here.
        ASSERT_EQ(at.size(), c.at.size()) << c.entry;
        for (int i = 0; i < at.size(); ++i) {
            EXPECT_NEAR(at[i].x(), c.at[i].x(), 0.5) << c.entry << " " << i;
            // Texts are placed by their top; the recorded point is the baseline below it.
            EXPECT_GT(at[i].y(), c.at[i].y()) << c.entry << " " << i;
        }
        EXPECT_EQ(ellipses, c.circle ? 1 : 0) << c.entry;
    }
}

} // namespace
} // namespace qdx::vcl
