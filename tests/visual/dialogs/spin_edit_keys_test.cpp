// The key filter of the numeric input, driven with key clicks on the real widget.

#include "spin_edit_fixture.h"
#include "support/qt_print.h"
#include "support/visual/gui.h"
#include "visual/controls/spin_edit_float.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

// These tests send key and mouse events to a real numeric input and compare its text, and often
// its caret, with what the key filter should leave. The fixture builds a fresh edit in a US
// English locale for each test. Start sets a known text and caret, so the table-driven cases do
// not depend on each other, and ContextMenuCommands opens the edit's menu to see what it offers.
// Later tests cover stepping, the disabled and read-only states, and Enter inside a dialog, where
// window activation matters because focus is checked.
class SpinEditKeys : public test::TSpinEditFixture {
protected:
    // Puts aText in the edit with the caret at aCaret.
    void Start(const QString& aText, int aCaret) {
        fEdit->setText(aText);
        // This has to follow setText, which moves the caret to the end of the text.
        fEdit->setCursorPosition(aCaret);
    }

    // The enabled commands of the edit's context menu, without accelerators and shortcuts.
    QStringList ContextMenuCommands() {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
        QApplication::sendEvent(fEdit.get(), &event);
        // sendEvent delivers the event directly, so the menu is expected to be the active popup as
        // soon as it returns.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return {"no menu"};
        QStringList commands;
        // A text such as "&Copy\tCtrl+C" is cut at the tab and loses its ampersand, leaving "Copy"
        // to compare with.
        for (const QAction* action : menu->actions())
            if (action->isEnabled() && !action->isSeparator())
                commands.append(action->text().section(u'\t', 0, 0).remove(u'&'));
        // The menu must not stay open, or it could still be the active popup when the next call
        // looks for its own.
        menu->close();
        return commands;
    }
};

struct TTypingCase {
    const char* fName;
    QString fText;
    // Caret positions count the characters to the left: in "3.14", 1 is before the separator and 2
    // is behind it.
    int fCaret;
    QString fTyped;
    QString fResult;
    int fCaretAfter;
};

TEST_F(SpinEditKeys, TypedCharactersKeepANumber) {
    // Decimals have a fixed number of places, so digits there overwrite: 9 at caret 2 turns "3.14"
    // into "3.94", and at caret 4 there is no place left. The whole part grows instead, except
    // that a lone leading zero is replaced: 7 at caret 1 turns "0.50" into "7.50", not "07.50".
    const TTypingCase cases[] = {
        {"digit past the last decimal", "3.14", 4, "7", "3.14", 4},
        {"digit after the separator overwrites", "3.14", 2, "9", "3.94", 3},
        {"digit before the separator is inserted", "3.14", 1, "2", "32.14", 2},
        {"digit in the whole part is inserted", "13.14", 0, "2", "213.14", 1},
        {"digit replaces a leading zero", "0.50", 1, "7", "7.50", 1},
        {"dot jumps behind the separator", "12.50", 0, ".", "12.50", 3},
        {"dot is inserted without a separator", "12", 2, ".", "12.", 3},
        {"letters are refused", "12.50", 2, "a", "12.50", 2},
        {"comma is no separator here", "12", 2, ",", "12", 2},
        {"minus below a bound of 0 is refused", "5.00", 0, "-", "5.00", 0},
        {"minus behind a digit is refused", "5.00", 1, "-", "5.00", 1},
        // An emptied edit takes a whole part of any length.
        {"digits into an empty edit", "", 0, "150", "150", 3},
    };
    for (const TTypingCase& c : cases) {
        Start(c.fText, c.fCaret);
        QTest::keyClicks(fEdit.get(), c.fTyped);
        EXPECT_EQ(fEdit->text(), c.fResult) << c.fName;
        EXPECT_EQ(fEdit->cursorPosition(), c.fCaretAfter) << c.fName;
    }
}

TEST_F(SpinEditKeys, TypingOverAllTextStartsFromZero) {
    fEdit->SetValue(123.45L);
    fEdit->selectAll();
    // The digit replaces the whole number but the decimals are filled up again, giving "5.00"
    // rather than a bare "5".
    QTest::keyClicks(fEdit.get(), "5");
    EXPECT_EQ(fEdit->text(), "5.00");
    // With no decimals there is no separator to restore, so the same typing leaves just the digit.
    fEdit->SetDigits(0);
    fEdit->selectAll();
    QTest::keyClicks(fEdit.get(), "8");
    EXPECT_EQ(fEdit->text(), "8");
}

TEST_F(SpinEditKeys, DotTypesTheLocaleSeparator) {
    const test::TLocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    // A new edit is built under the German guard, because the fixture's own was made while the
    // English locale was in force.
    TQDXSpinEditFloat edit;
    EXPECT_EQ(edit.text(), "0,00");
    edit.setText("12");
    edit.setCursorPosition(2);
    // The dot key stands for the locale's separator, so a comma lands in the text and Value still
    // reads it as 12.5.
    QTest::keyClicks(&edit, ".5");
    EXPECT_EQ(edit.text(), "12,5");
    EXPECT_EQ(edit.Value(), 12.5L);
}

struct TEditingKeyCase {
    const char* fName;
    QString fText;
    int fCaret;
    Qt::Key fKey;
    QString fResult;
    int fCaretAfter;
};

TEST_F(SpinEditKeys, BackspaceAndDeleteSpareTheSeparator) {
    // The whole part never becomes empty and the separator survives: Backspace at caret 1 turns
    // "7.25" into "0.25". With "17.25" and the caret at 2, right before the separator, it only
    // moves the caret to 1 and deletes nothing.
    const TEditingKeyCase cases[] = {
        {"single whole digit becomes 0", "7.25", 1, Qt::Key_Backspace, "0.25", 1},
        {"negative single digit becomes 0", "-7.25", 2, Qt::Key_Backspace, "-0.25", 2},
        {"longer whole part: caret moves left", "17.25", 2, Qt::Key_Backspace, "17.25", 1},
        {"behind the separator: caret moves left", "17.25", 3, Qt::Key_Backspace, "17.25", 2},
        {"among the decimals it deletes", "3.14", 4, Qt::Key_Backspace, "3.1", 3},
        {"in the whole part it deletes", "123.00", 2, Qt::Key_Backspace, "13.00", 1},
        {"delete steps over the separator", "7.25", 1, Qt::Key_Delete, "7.25", 2},
        {"delete elsewhere deletes", "7.25", 2, Qt::Key_Delete, "7.5", 2},
    };
    for (const TEditingKeyCase& c : cases) {
        Start(c.fText, c.fCaret);
        QTest::keyClick(fEdit.get(), c.fKey);
        EXPECT_EQ(fEdit->text(), c.fResult) << c.fName;
        EXPECT_EQ(fEdit->cursorPosition(), c.fCaretAfter) << c.fName;
    }
}

TEST_F(SpinEditKeys, ArrowKeysStep) {
    fEdit->SetValue(1);
    QTest::keyClick(fEdit.get(), Qt::Key_Up);
    EXPECT_EQ(fEdit->text(), "1.50");
    QTest::keyClick(fEdit.get(), Qt::Key_Down);
    // Each step is 0.5, so two steps down take 1.50 through 1.00 to 0.50.
    QTest::keyClick(fEdit.get(), Qt::Key_Down);
    EXPECT_EQ(fEdit->text(), "0.50");
}

TEST_F(SpinEditKeys, DisabledEditorRefusesTextButSteps) {
    // The clipboard text differs from the field's, so both a paste and a cut that got through
    // would be noticed.
    QApplication::clipboard()->setText("99");
    fEdit->SetValue(2);
    fEdit->SetEditorEnabled(false);
    Start(fEdit->text(), 0);
    QTest::keyClicks(fEdit.get(), "5-.");
    QTest::keyClick(fEdit.get(), Qt::Key_V, Qt::ControlModifier);
    // Backspace needs a character to its left and Delete one to its right, so the caret is moved
    // to give each key something it could delete.
    fEdit->setCursorPosition(1);
    QTest::keyClick(fEdit.get(), Qt::Key_Backspace);
    fEdit->setCursorPosition(0);
    QTest::keyClick(fEdit.get(), Qt::Key_Delete);
    fEdit->selectAll();
    QTest::keyClick(fEdit.get(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(fEdit->text(), "2.00");
    EXPECT_EQ(QApplication::clipboard()->text(), "99");
    // The text is still selected from the attempted cut, so Copy has something to act on while the
    // commands that change the text must be off.
    const QStringList commands = ContextMenuCommands();
    EXPECT_TRUE(commands.contains("Copy"));
    EXPECT_FALSE(commands.contains("Paste"));
    EXPECT_FALSE(commands.contains("Cut"));

    // Disabling the editor blocks typing only; the arrow button and the arrow keys still change
    // the value.
    QTest::mouseClick(fEdit->Button()->UpArrow(), Qt::LeftButton);
    EXPECT_EQ(fEdit->text(), "2.50");
    QTest::keyClick(fEdit.get(), Qt::Key_Down);
    EXPECT_EQ(fEdit->text(), "2.00");

    fEdit->SetEditorEnabled(true);
    fEdit->selectAll();
    EXPECT_TRUE(ContextMenuCommands().contains("Paste"));
    QTest::keyClick(fEdit.get(), Qt::Key_V, Qt::ControlModifier);
    // Pasted text stays as it came, without the decimals being added.
    EXPECT_EQ(fEdit->text(), "99");
}

TEST_F(SpinEditKeys, ReadOnlyEditNeitherStepsNorTypes) {
    fEdit->SetValue(2);
    fEdit->setReadOnly(true);
    // Read-only goes further than a disabled editor, as stepping is blocked too.
    QTest::mouseClick(fEdit->Button()->UpArrow(), Qt::LeftButton);
    QTest::keyClick(fEdit.get(), Qt::Key_Up);
    QTest::keyClicks(fEdit.get(), "7");
    EXPECT_EQ(fEdit->text(), "2.00");
}

// Enter in the edit presses the default button once, whether the button sits on the dialog
// or in its button box, and the edit keeps the focus with the clamped value.
TEST_F(SpinEditKeys, EnterClicksTheDefaultButtonOnce) {
    for (const bool inButtonBox : {false, true}) {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* edit = new TQDXSpinEditFloat(&dialog);
        layout->addWidget(edit);
        QPushButton* ok = nullptr;
        if (inButtonBox) {
            auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
            layout->addWidget(box);
            ok = box->button(QDialogButtonBox::Ok);
        } else {
            ok = new QPushButton("OK", &dialog);
            layout->addWidget(ok);
            // Like Cancel in the button box, a second button makes sure that Enter picks the
            // default one and not just the only one.
            layout->addWidget(new QPushButton("Other", &dialog));
        }
        ok->setDefault(true);
        int clicks = 0;
        long double seen = 0;
        QObject::connect(ok, &QPushButton::clicked, [&] {
            ++clicks;
            // The value is read during the click, which shows that the typed number already counts
            // when the button's handler runs.
            seen = edit->Value();
        });
        edit->SetMaxValue(10);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        edit->setFocus();
        edit->setText("9.5");
        QTest::keyClick(edit, Qt::Key_Return);
        // Two clicks would mean that the edit and the dialog had both acted on the same Return.
        EXPECT_EQ(clicks, 1) << inButtonBox;
        EXPECT_EQ(seen, 9.5L) << inButtonBox;
        EXPECT_TRUE(edit->hasFocus()) << inButtonBox;
        // Enter also reformats the text to two decimals and selects it, ready to be typed over.
        EXPECT_EQ(edit->selectedText(), "9.50") << inButtonBox;
        EXPECT_TRUE(dialog.isVisible()) << inButtonBox;
    }
}

} // namespace
} // namespace qdx::vcl
