// The multi-line text dialog, shown and driven through its controls.

#include "support/qt_print.h"
#include "support/visual/gui.h"
#include "visual/dialogs/mem_dialog.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

class MemDialog : public ::testing::Test {
protected:
    void SetUp() override { test::UseGui(); }

    // A failed wait returns from this helper only; the test is marked as failed but its body
    // carries on.
    void Show(TfMem& aDialog) {
        aDialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&aDialog));
    }
};

TEST_F(MemDialog, PlainTextOpensSmallerThanRichText) {
    TfMem plain;
    plain.Ini("first\nsecond", false);
    Show(plain);
    // The plain dialog is measured with its window frame, the rich one further down by its client
    // area alone, so the two sizes are not directly comparable.
    EXPECT_EQ(plain.frameGeometry().size(), QSize(440, 340));
    EXPECT_EQ(plain.MemText()->toPlainText(), "first\nsecond");
    EXPECT_EQ(plain.windowTitle(), "Text");
    EXPECT_EQ(plain.butOK()->text(), "Ok");
    EXPECT_EQ(plain.butCancel()->text(), "Cancel");
    EXPECT_TRUE(plain.MemText()->hasFocus());

    TfMem rich;
    rich.Ini("<b>bold</b>\r\nline", true);
    Show(rich);
    EXPECT_EQ(rich.size(), QSize(666, 437));
    // The editor holds plain text, so the tags stay as literal characters and the CR LF comes back
    // as a single line feed.
    EXPECT_EQ(rich.MemText()->toPlainText(), "<b>bold</b>\nline");
}

TEST_F(MemDialog, ButtonsFollowTheBottomRightCorner) {
    TfMem dialog;
    dialog.Ini("text", true);
    Show(dialog);
    // At 666 by 437, OK starts at (500, 406) and Cancel at (581, 406): 6 px between them, 10 px to
    // the right edge and 5 px below. The editor ends at y 401, just above them.
    for (const QSize size : {QSize(666, 437), QSize(900, 700), QSize(400, 300)}) {
        dialog.resize(size);
        EXPECT_EQ(dialog.butOK()->geometry(),
                  QRect(size.width() - 166, size.height() - 31, 75, 26));
        EXPECT_EQ(dialog.butCancel()->geometry(),
                  QRect(size.width() - 85, size.height() - 31, 75, 26));
        EXPECT_EQ(dialog.MemText()->geometry(), QRect(4, 4, size.width() - 8, size.height() - 40));
    }
}

TEST_F(MemDialog, EnterAddsALineAndEscapeKeepsTheDialogOpen) {
    TfMem dialog;
    dialog.Ini("ab", false);
    Show(dialog);
    dialog.MemText()->moveCursor(QTextCursor::End);
    QTest::keyClick(dialog.MemText(), Qt::Key_Return);
    QTest::keyClicks(dialog.MemText(), "cd");
    // QDialog rejects itself on Escape by default, so the key sent to the editor must not reach
    // that handling.
    QTest::keyClick(dialog.MemText(), Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.MemText()->toPlainText(), "ab\ncd");
}

TEST_F(MemDialog, ButtonsAndCloseBoxEndTheDialog) {
    struct TEndCase {
        const char* fName;
        std::function<void(TfMem&)> fEnd;
        int fResult;
    };
    const TEndCase cases[] = {
        {"OK", [](TfMem& d) { QTest::mouseClick(d.butOK(), Qt::LeftButton); }, QDialog::Accepted},
        {"Cancel", [](TfMem& d) { QTest::mouseClick(d.butCancel(), Qt::LeftButton); },
         QDialog::Rejected},
        {"close box", [](TfMem& d) { d.close(); }, QDialog::Rejected},
    };
    for (const TEndCase& c : cases) {
        TfMem dialog;
        dialog.Ini("text", false);
        Show(dialog);
        // A new dialog already reads as Rejected (0), so -1 makes sure the result checked below
        // was set by fEnd.
        dialog.setResult(-1);
        c.fEnd(dialog);
        EXPECT_FALSE(dialog.isVisible()) << c.fName;
        EXPECT_EQ(dialog.result(), c.fResult) << c.fName;
    }
}

} // namespace
} // namespace qdx::vcl
