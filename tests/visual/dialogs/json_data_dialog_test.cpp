// The JSON data dialog, driven through its buttons; its messages and file dialog are real
// windows answered by the test.

#include "modal_watch.h"
#include "support/qt_print.h"
#include "support/visual/gui.h"
#include "visual/dialogs/json_data_dialog.h"
#include "visual/dialogs/json_object_text.h"

#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

// Gives each test a fresh dialog that is already on screen with no JSON in it. A fatal failure in
// SetUp skips the test body, so the tests may count on an exposed window.
class JsonDataDialog : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGui();
        fDialog = std::make_unique<TfJsonData>();
        fDialog->IniDialog(QString());
        fDialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fDialog.get()));
    }

    // aName must be the object name of a button on the dialog: findChild returns null for an
    // unknown name, and the callers use the result directly.
    QPushButton* Button(const char* aName) const {
        return fDialog->findChild<QPushButton*>(QString::fromLatin1(aName));
    }
    void Click(const char* aName) const { QTest::mouseClick(Button(aName), Qt::LeftButton); }

    std::unique_ptr<TfJsonData> fDialog;
};

// Depth counts the object as well as its arrays, so NestedJson(3) is {"a":[[]]}. aDepth must be at
// least 2, as 1 would leave the member without a value.
QString NestedJson(int aDepth) {
    return QStringLiteral("{\"a\":") + QString(aDepth - 1, u'[') + QString(aDepth - 1, u']') +
           QStringLiteral("}");
}

TEST_F(JsonDataDialog, CaptionsComeFromTheCatalogue) {
    EXPECT_EQ(fDialog->windowTitle(), "JSON Data");
    EXPECT_EQ(Button("butOK")->text(), "Ok");
    EXPECT_EQ(Button("butCancel")->text(), "Cancel");
    EXPECT_EQ(Button("butLoad")->text(), "  Load Json");
    EXPECT_EQ(Button("butFormat")->text(), "Format");
}

TEST_F(JsonDataDialog, TextThatIsNoObjectIsNotValid) {
    const QString cases[] = {"[{\"a\":1},{\"a\":2}]", NestedJson(300), "{\"a\":1", "42", "  "};
    for (const QString& text : cases) {
        for (const char* button : {"butOK", "butFormat"}) {
            fDialog->MemJson()->setPlainText(text);
            // -1 is neither Accepted (1) nor Rejected (0), so finding it again below proves that
            // the button did not end the dialog.
            fDialog->setResult(-1);
            // The watch must exist before the click, which returns once the message box is closed.
            // A new one for each round keeps Texts to the messages of one click.
            const auto watch = test::TModalWatch::CloseMessageBoxes();
            Click(button);
            ASSERT_EQ(watch->Texts.size(), 1) << button;
            EXPECT_TRUE(watch->Texts.at(0).startsWith("JSON is not valid")) << button;
            EXPECT_TRUE(fDialog->isVisible()) << button;
            EXPECT_EQ(fDialog->result(), -1) << button;
            EXPECT_EQ(fDialog->MemJson()->toPlainText(), text) << button;
            EXPECT_EQ(fDialog->GetJson(), QString()) << button;
        }
    }
    // A text that stops being JSON says where.
    const std::pair<QString, QString> places[] = {
        {"{\"a\":1", " (line 1, column 7)"},
        {"{\r\n  \"a\": 1,\r\n  \"b\": x\r\n}", " (line 3, column 8)"},
        {"{\"\u00e9\u00e9\": }", " (line 1, column 8)"},
        {"[1]", ""},
        {NestedJson(300), ""}};
    // Columns count characters from 1: {"a":1 has six, so the fault lies at column 7, just past
    // the end. The two accented letters count once each although UTF-8 gives them two bytes, which
    // puts the brace at 8 and not 10. The array and the deep nesting are refused without a place.
    for (const auto& [text, place] : places)
        EXPECT_EQ(JsonFaultPlace(text), place) << text.left(20).toStdString();
    // Nesting within the limit is fine.
    EXPECT_EQ(CompactJsonObject(NestedJson(200)), NestedJson(200));
}

TEST_F(JsonDataDialog, OkEndsAcceptedWithAnObjectAndCancelledWhenEmpty) {
    fDialog->MemJson()->setPlainText("{\"a\": [1, 2]}");
    Click("butOK");
    EXPECT_EQ(fDialog->result(), QDialog::Accepted);
    EXPECT_EQ(fDialog->GetJson(), "{\"a\":[1,2]}");

    // Accepting hid the dialog, so it is shown again for the second round.
    fDialog->show();
    fDialog->MemJson()->clear();
    Click("butOK");
    EXPECT_FALSE(fDialog->isVisible());
    EXPECT_EQ(fDialog->result(), QDialog::Rejected);
    EXPECT_EQ(fDialog->GetJson(), QString());
}

TEST_F(JsonDataDialog, IniDialogShowsOnlyAnObject) {
    for (const QString& text :
         {QString("[1,2]"), QString("\"text\""), QString("not json"), QString(), NestedJson(300)}) {
        // The old text must be gone afterwards, which shows that a refused text empties the memo
        // and does not merely leave it alone.
        fDialog->MemJson()->setPlainText("old");
        fDialog->IniDialog(text);
        EXPECT_EQ(fDialog->MemJson()->toPlainText(), QString()) << text.toStdString();
    }
    fDialog->IniDialog("{\"b\":1,\"a\":{\"c\":null}}");
    EXPECT_EQ(fDialog->MemJson()->toPlainText(),
              "{\n  \"b\": 1,\n  \"a\": {\n    \"c\": null\n  }\n}");
}

TEST_F(JsonDataDialog, FormatIndentsWithWindowsLineEnds) {
    const QString unix = "{\n\"name\":\"x\",\n\"list\":[1,\n2]}";
    EXPECT_EQ(IndentedJsonObject(unix),
              "{\r\n  \"name\": \"x\",\r\n  \"list\": [\r\n    1,\r\n    2\r\n  ]\r\n}");
    fDialog->MemJson()->setPlainText(unix);
    Click("butFormat");
    // The memo holds lines; the CRLF text it was given shows as the same lines.
    EXPECT_EQ(fDialog->MemJson()->toPlainText(),
              QString(IndentedJsonObject(unix)).replace("\r\n", "\n"));
    // Seven lines: the two outer braces, the name, the line opening the list, its two numbers and
    // its closing bracket.
    EXPECT_EQ(fDialog->MemJson()->blockCount(), 7);
}

TEST_F(JsonDataDialog, GetJsonIsTheCompactObject) {
    // The values are picked to show losses: "b" before "a" would swap if keys were sorted, and
    // 9007199254740993 is 2^53 + 1, which a double would turn into ...992.
    const QString compact =
        QString::fromUtf8("{\"b\":1,\"a\":\"\xc3\xa9\",\"n\":9007199254740993}");
    fDialog->IniDialog(compact);
    EXPECT_EQ(
        fDialog->MemJson()->toPlainText(),
        QString::fromUtf8("{\n  \"b\": 1,\n  \"a\": \"\xc3\xa9\",\n  \"n\": 9007199254740993\n}"));
    EXPECT_EQ(fDialog->GetJson(), compact);
}

TEST_F(JsonDataDialog, LoadReadsAUtf8FileAsItStands) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("data.json");
    const QByteArray content =
        "\xef\xbb\xbf{\r\n  \"name\": \"K\xc3\xa4se\",\r\n  \"n\": 1\r\n}\r\n";
    {
        // The block ends the file's life, which flushes and closes it before the dialog reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString filter;
    test::TModalWatch watch([&](QWidget* aModal) {
        auto* dialog = qobject_cast<QFileDialog*>(aModal);
        if (dialog == nullptr) return;
        filter = dialog->selectedNameFilter();
        dialog->selectFile(path);
        // QFileDialog declares accept as protected; through the base class it is public, and the
        // virtual call still reaches the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
    Click("butLoad");
    EXPECT_EQ(filter, "JSON file (*.json)");
    EXPECT_EQ(fDialog->MemJson()->toPlainText(),
              QString::fromUtf8("{\n  \"name\": \"K\xc3\xa4se\",\n  \"n\": 1\n}\n"));
    EXPECT_EQ(fDialog->GetJson(), QString::fromUtf8("{\"name\":\"K\xc3\xa4se\",\"n\":1}"));
}

} // namespace
} // namespace qdx::vcl
