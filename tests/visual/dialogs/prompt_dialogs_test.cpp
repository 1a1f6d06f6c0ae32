// The dialogs that ask before a run: picking a value list's value and answering a typed
// question, alone and as the component's own prompts in a real print job.

#include "modal_watch.h"
#include "runtime/data/ask_field.h"
#include "runtime/data/data.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/dialogs/sel_answer.h"
#include "visual/dialogs/sel_list_text.h"
#include "visual/print/printer_setup.h"
#include "visual/renderers/text.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QInputDialog>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace qdx::vcl {
namespace {

QStringList ComboTexts(const QComboBox& aBox) {
    QStringList texts;
    for (int i = 0; i < aBox.count(); ++i)
        texts << aBox.itemText(i);
    return texts;
}

// The label starts with one value list, "Size", and one question, "When". Both are fetched by
// number, counted from 1, and each test changes their type, values or previous answer before
// opening a prompt.
class PromptDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGui();
        fLabel.Data()->AddListVal(QStringLiteral("Size"));
        fList = fLabel.Data()->GetListVal(1);
        fList->AssignValues({"S", "M", "L"});
        fLabel.Data()->AddAskVal(QStringLiteral("When"));
        fAsk = fLabel.Data()->GetAskField(1);
        fAsk->SetQuestion(QStringLiteral("Packed on?"));
    }

    TQDXLabelVCL fLabel;
    TQDValList* fList = nullptr;
    TQDAskField* fAsk = nullptr;
};

TEST_F(PromptDialogs, ListChoicesComeFromTheHostOrTheList) {
    // host installs a handler that always adds Red and Blue, and filled is the flag it reports
    // back. choices and selected are what the dialog must then offer and preselect.
    struct TCase {
        const char* name;
        bool host;
        bool filled;
        QString previous;
        QStringList choices;
        QString selected;
    };
    // A previous answer is preselected only if it is still offered: "XXL" is not, so the first
    // value "S" is taken. In the last case the host's two values are ignored because its flag
    // stays down, and the list's own values appear.
    const TCase cases[] = {
        {"own values, previous kept", false, false, "M", {"S", "M", "L"}, "M"},
        {"previous no longer offered", false, false, "XXL", {"S", "M", "L"}, "S"},
        {"host fills and says so", true, true, "Blue", {"Red", "Blue"}, "Blue"},
        {"host leaves its flag down", true, false, "L", {"S", "M", "L"}, "L"},
    };
    for (const TCase& c : cases) {
        QString sender;
        // The handler of the case before refers to that case's sender, which no longer exists, so
        // it is removed before the next dialog can call it.
        fLabel.OnGetListValues = nullptr;
        if (c.host)
            fLabel.OnGetListValues = [&, filled = c.filled](QObject* aSender, const QString& aName,
                                                            QStringList& aList, bool& aFilled) {
                // The name is kept only when the label itself is the sender, so the one check on
                // "Size" below covers both arguments.
                sender = aSender == &fLabel ? aName : QString();
                aList << QStringLiteral("Red") << QStringLiteral("Blue");
                aFilled = filled;
            };
        fList->SetAnsText(c.previous);
        TfSelListText dialog;
        dialog.Ini(&fLabel, *fList);
        auto* choices = test::FormControl<QComboBox>(dialog, "cbListVal");
        EXPECT_EQ(ComboTexts(*choices), c.choices) << c.name;
        EXPECT_EQ(dialog.GetText(), c.selected) << c.name;
        EXPECT_EQ(test::FormControl<QLabel>(dialog, "labTitle")->text(), "Size") << c.name;
        EXPECT_EQ(dialog.windowTitle(), "Select Text") << c.name;
        if (c.host) {
            EXPECT_EQ(sender, "Size") << c.name;
        }
    }
    // An empty list offers nothing to choose.
    fList->AssignValues({});
    // The last handler still refers to variables of the finished loop and has to go before the
    // next Ini().
    fLabel.OnGetListValues = nullptr;
    TfSelListText dialog;
    dialog.Ini(&fLabel, *fList);
    EXPECT_EQ(dialog.GetText(), QString());
}

TEST_F(PromptDialogs, AnswersByQuestionType) {
    // Both answers are set at once, so the text shown proves that the question type picks the
    // right one.
    fAsk->SetAnsInt(-12);
    fAsk->SetAnsNumber(2.5);
    {
        fAsk->SetAskType(TQDXAskType::atInteger);
        TfSelAnswer dialog;
        dialog.Ini(*fAsk);
        auto* number = test::FormControl<QLineEdit>(dialog, "seNumber");
        EXPECT_EQ(number->text(), "-12");
        EXPECT_EQ(test::FormControl<QLabel>(dialog, "labQuestion")->text(), "Packed on?");
        // The dialog is never shown here, so isVisible() would be false for every control;
        // isVisibleTo() tells whether the control would appear with it.
        EXPECT_FALSE(test::FormControl<QDateEdit>(dialog, "DTDate")->isVisibleTo(&dialog));
        number->setText(QStringLiteral("7"));
        EXPECT_EQ(dialog.GetInteger(), 7);
    }
    {
        // The locale is set before the dialog exists because the expected "2.50" and the typed
        // "-3.75" depend on its decimal point.
        const test::TLocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedStates));
        fAsk->SetAskType(TQDXAskType::atNumber);
        TfSelAnswer dialog;
        dialog.Ini(*fAsk);
        auto* number = test::FormControl<QLineEdit>(dialog, "seNumber");
        EXPECT_EQ(number->text(), "2.50");
        number->setText(QStringLiteral("-3.75"));
        EXPECT_DOUBLE_EQ(dialog.GetNumber(), -3.75);
        // Truncation goes toward zero; rounding down would give -4.
        EXPECT_EQ(dialog.GetInteger(), -3); // truncated
    }
}

TEST_F(PromptDialogs, TypedIntegerAnswerIsTakenOrRefusedNeverAnother) {
    const test::TLocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
    fAsk->SetAskType(TQDXAskType::atInteger);
    fAsk->SetQuestion(QStringLiteral("How many?"));
    struct TCase {
        const char* typed;
        // No value means that the text must be refused.
        std::optional<int32_t> taken;
    };
    // Refused texts must not be cut down to a number inside them: "12x-3" is not 12 or -3, and
    // "1.5" is neither 1 nor 2.
    const TCase cases[] = {{"12x-3", {}}, {"12-3", {}}, {"-", {}},
                           {"1.5", {}},   {"-17", -17}, {"40", 40}};
    for (const TCase& c : cases) {
        TfSelAnswer dialog;
        dialog.Ini(*fAsk);
        dialog.show();
        // Keyboard focus takes effect only in an active window, so being exposed is not enough
        // before typing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* number = test::FormControl<QLineEdit>(dialog, "seNumber");
        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, QString::fromLatin1(c.typed));
        // The watch has to be running before the click, since a refusal opens a message box that
        // holds the click until it is closed.
        const auto watch = test::TModalWatch::CloseMessageBoxes();
        QTest::mouseClick(test::FormControl<QPushButton>(dialog, "butOK"), Qt::LeftButton);
        if (c.taken) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.typed;
            EXPECT_EQ(dialog.GetInteger(), *c.taken) << c.typed;
            EXPECT_TRUE(watch->Texts.isEmpty()) << c.typed;
        } else {
            // A refusal leaves the prompt open and gives one message, which opens with the
            // question in curly quotes.
            EXPECT_TRUE(dialog.isVisible()) << c.typed;
            ASSERT_EQ(watch->Texts.size(), 1) << c.typed;
            EXPECT_TRUE(watch->Texts.at(0).startsWith(u"\u201CHow many?\u201D: ")) << c.typed;
        }
    }
}

// Ok takes the answer the prompt opens with, whatever the locale writes and however large.
TEST_F(PromptDialogs, ShownAnswerIsTakenAsItIs) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale egypt(QLocale::Arabic, QLocale::Egypt);
    struct TCase {
        QLocale locale;
        TQDXAskType type;
        double answer;
        QString shown;
    };
    // The first four cases are the ends of the 32-bit range, which a double holds exactly. Numbers
    // are shown with group separators and two decimals, integers without either. The Egyptian
    // cases expect Arabic-Indic digits with U+066B as the decimal separator.
    const TCase cases[] = {
        {english, TQDXAskType::atInteger, 2147483647, "2147483647"},
        {english, TQDXAskType::atInteger, -2147483648.0, "-2147483648"},
        {english, TQDXAskType::atNumber, 2147483647, "2,147,483,647.00"},
        {english, TQDXAskType::atNumber, -2147483648.0, "-2,147,483,648.00"},
        {egypt, TQDXAskType::atNumber, 100, "\u0661\u0660\u0660\u066B\u0660\u0660"},
        {egypt, TQDXAskType::atInteger, 2147483647,
         "\u0662\u0661\u0664\u0667\u0664\u0668\u0663\u0666\u0664\u0667"},
        {egypt, TQDXAskType::atNumber, -1234.5, {}},
    };
    for (const TCase& c : cases) {
        const test::TLocaleGuard locale(c.locale);
        fAsk->SetAskType(c.type);
        // Every answer in the table fits 32 bits, so the cast is defined; -1234.5 becomes -1234,
        // which the number question does not use.
        fAsk->SetAnsInt(static_cast<int32_t>(c.answer));
        fAsk->SetAnsNumber(c.answer);
        TfSelAnswer dialog;
        dialog.Ini(*fAsk);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        const QString shown = test::FormControl<QLineEdit>(dialog, "seNumber")->text();
        // A case without an expected text, the negative Egyptian number, checks only that the
        // shown answer is accepted and read back.
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(shown, c.shown);
        }
        const auto watch = test::TModalWatch::CloseMessageBoxes();
        QTest::mouseClick(test::FormControl<QPushButton>(dialog, "butOK"), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << shown.toStdString();
        EXPECT_TRUE(watch->Texts.isEmpty()) << shown.toStdString();
        if (c.type == TQDXAskType::atInteger) {
            EXPECT_EQ(dialog.GetInteger(), static_cast<int32_t>(c.answer)) << shown.toStdString();
        } else {
            // Exact comparison is fair because the answers need at most one decimal and two are
            // shown.
            EXPECT_EQ(dialog.GetNumber(), c.answer) << shown.toStdString();
        }
    }
}

TEST_F(PromptDialogs, NumberBeyondTheRangeIsRefusedWithTheExactRange) {
    const test::TLocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
    fAsk->SetAskType(TQDXAskType::atNumber);
    TfSelAnswer dialog;
    dialog.Ini(*fAsk);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* number = test::FormControl<QLineEdit>(dialog, "seNumber");
    number->setFocus();
    number->selectAll();
    // This is one more than the largest value allowed, 2147483647, so a limit that is off by one
    // would be noticed.
    QTest::keyClicks(number, "2147483648");
    const auto watch = test::TModalWatch::CloseMessageBoxes();
    QTest::mouseClick(test::FormControl<QPushButton>(dialog, "butOK"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(watch->Texts.size(), 1);
    EXPECT_TRUE(
        watch->Texts.at(0).endsWith("Type a number from -2,147,483,648.00 to 2,147,483,647.00."))
        << watch->Texts.at(0).toStdString();
}

TEST_F(PromptDialogs, DateTimeAnswerKeepsTheSecondsAndDropsMilliseconds) {
    fAsk->SetAskType(TQDXAskType::atDateTime);
    fAsk->SetAnsDateTime(ToTDateTime(QDateTime(QDate(2020, 1, 2), QTime(8, 0))));
    TfSelAnswer dialog;
    dialog.Ini(*fAsk);
    auto* date = test::FormControl<QDateEdit>(dialog, "DTDate");
    auto* time = test::FormControl<QTimeEdit>(dialog, "DTHora");
    // A date question swaps the number field for the date and time fields.
    EXPECT_FALSE(test::FormControl<QLineEdit>(dialog, "seNumber")->isVisibleTo(&dialog));
    EXPECT_TRUE(date->isVisibleTo(&dialog));
    EXPECT_EQ(date->date(), QDate(2020, 1, 2));
    date->setDate(QDate(2024, 3, 5));
    // The 678 ms must be cut off, not rounded, or the answer would read 14:30:16.
    time->setTime(QTime(14, 30, 15, 678));
    const QDateTime answer = FromTDateTime(dialog.GetDateTime());
    EXPECT_EQ(answer, QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
    EXPECT_EQ(answer.time().msec(), 0);
}

// The dialogs answer as the component's default prompts, the way a user does.
TEST_F(PromptDialogs, DefaultPromptsStoreAcceptedAnswersOnly) {
    fList->SetActive(true);
    fList->SetAnsText(QStringLiteral("M"));
    fAsk->SetActive(true);
    fAsk->SetAskType(TQDXAskType::atDateTime);
    int asked = 0;
    const test::TModalWatch watch([&](QWidget* aModal) {
        // The handler runs on every turn of the event loop while a prompt is open. A count of 2
        // therefore also shows that each prompt closed at its first click.
        ++asked;
        if (auto* pick = qobject_cast<TfSelListText*>(aModal)) {
            // Row 2 is "L", which differs from the previous "M", so a stored answer can be told
            // from an untouched one.
            pick->findChild<QComboBox*>(QStringLiteral("cbListVal"))->setCurrentIndex(2);
            QTest::mouseClick(pick->findChild<QPushButton*>(QStringLiteral("butOK")),
                              Qt::LeftButton);
        } else if (auto* answer = qobject_cast<TfSelAnswer*>(aModal)) {
            answer->findChild<QDateEdit*>(QStringLiteral("DTDate"))->setDate(QDate(2024, 3, 5));
            answer->findChild<QTimeEdit*>(QStringLiteral("DTHora"))->setTime(QTime(14, 30, 15));
            QTest::mouseClick(answer->findChild<QPushButton*>(QStringLiteral("butOK")),
                              Qt::LeftButton);
        }
    });
    // Each call returns once its prompt has been answered, so the list is finished before the
    // question appears.
    fLabel.GetListValues();
    fLabel.GetAskValues();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(fList->AnsText(), "L");
    EXPECT_EQ(FromTDateTime(fAsk->AnsDateTime()), QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
}

// A real job on Qt's PDF printer: the list prompt is cancelled, so the previous answer prints.
TEST_F(PromptDialogs, CancelledPromptInAPrintJobKeepsThePreviousAnswer) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TQDXMeasure& sheet = *fLabel.Measure();
    sheet.SetPaperSizeMM(210, 297);
    sheet.SetLabelSizeMM(100, 40);
    sheet.SetNuHor(1);
    sheet.SetNuVer(1);
    fLabel.Data()->SetLinkData(true);
    TQDXText* text = TQDXFactory::AddBaseText(&fLabel, 5000, 5000);
    text->SetFontHeight(6);
    // The text takes its content from the list "Size", which is what makes the job ask for a
    // value.
    text->SetData(TQDXFillType::ftList, QStringLiteral("Size"), {});
    fList->SetAnsText(QStringLiteral("Medium"));
    fList->AssignValues({"Small", "Medium", "Large"});
    fLabel.SetPdfFileName(dir.filePath(QStringLiteral("sizes.pdf")));
    // The index equal to the printer count selects the PDF printer, so no installed printer is
    // needed.
    fLabel.PrintInfo()->SetPrinterIndex(PrinterCount());

    QStringList shown;
    const test::TModalWatch watch([&](QWidget* aModal) {
        if (auto* pick = qobject_cast<TfSelListText*>(aModal)) {
            shown << pick->GetText();
            // The choice moves to "Large" before the cancel, so a cancelled choice that leaked
            // through would show in both the stored answer and the PDF.
            pick->findChild<QComboBox*>(QStringLiteral("cbListVal"))->setCurrentIndex(2);
            pick->reject();
        }
    });
    bool ok = false;
    QEventLoop loop;
    QObject::connect(&fLabel, &TQDXLabelVCL::PrintFinished, &loop, [&](bool aOk, const QString&) {
        ok = aOk;
        loop.quit();
    });
    // After a minute the loop ends anyway; ok is then still false and the test fails instead of
    // hanging.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    fLabel.Print();
    // The job may end inside Print(), and a quit() sent before exec() has no effect, so the loop
    // is entered only while printing goes on.
    if (fLabel.Printing()) loop.exec();
    EXPECT_TRUE(ok);
    EXPECT_EQ(shown, QStringList({"Medium"}));
    EXPECT_EQ(fList->AnsText(), "Medium");
    QProcess pdftotext;
    // The "-" sends the extracted text to standard output. The pdftotext program must be on the
    // path, or the wait below fails.
    pdftotext.start(QStringLiteral("pdftotext"), {fLabel.PdfFileName(), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("Medium"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("Large"))) << printed.toStdString();
}

} // namespace
} // namespace qdx::vcl
