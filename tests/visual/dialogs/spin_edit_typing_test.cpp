// What a user types into a number field and presses Ok on: the number typed, or a refusal that
// names the field and the numbers it takes, never another number.

#include "modal_watch.h"
#include "spin_edit_fixture.h"
#include "support/visual/gui.h"
#include "visual/controls/spin_edit_float.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <optional>

namespace qdx::vcl {
namespace {

// These tests type a text into a one-field dialog, press OK and check that the dialog either takes
// exactly that number or refuses it with one message. TypeAndPressOk runs a case from a table: it
// sets digits and bounds, types the text, and compares the number taken or the message with the
// case. The locale guard has to exist before the dialog, since the separators and digits follow
// the locale. The last two tests drive the dialog by hand, to cover recovery after a refusal and a
// refusal by Enter.
struct TTypedCase {
    QString fTyped;
    int fDigits;
    // Equal bounds set no upper limit in these cases: with 0 and 0 the field takes 1234.5, and
    // with 1 and 1 the refusal of 0 says only "at least 1".
    long double fMin, fMax;
    std::optional<long double> fTaken; // nothing: refused
    QString fRange;                    // what the refusal says the field takes
};

// A dialog with one captioned number field whose Ok takes the field's number when the field
// accepts its text.
class TOneFieldDialog : public QDialog {
public:
    TOneFieldDialog() {
        setWindowTitle("Column");
        auto* layout = new QVBoxLayout(this);
        auto* caption = new QLabel("Width (%)", this);
        fEdit = new TQDXSpinEditFloat(this);
        // The buddy link ties the caption to the field, and the refusal quotes that caption to
        // name the field.
        caption->setBuddy(fEdit);
        fOk = new QPushButton("OK", this);
        layout->addWidget(caption);
        layout->addWidget(fEdit);
        layout->addWidget(fOk);
        connect(fOk, &QPushButton::clicked, this, [this] {
            // AcceptNumberFields comes first and stops a refused text here, so fTaken stays empty
            // after a refusal.
            if (AcceptNumberFields(this)) fTaken = fEdit->TypedValue();
        });
    }

    // Both widgets are children of the dialog, which deletes them; the pointers only give the
    // tests access.
    TQDXSpinEditFloat* fEdit;
    QPushButton* fOk;
    std::optional<long double> fTaken;
};

void TypeAndPressOk(const TTypedCase& aCase) {
    TOneFieldDialog dialog;
    dialog.fEdit->SetDigits(aCase.fDigits);
    dialog.fEdit->SetMinValue(aCase.fMin);
    dialog.fEdit->SetMaxValue(aCase.fMax);
    dialog.show();
    // A failed ASSERT leaves only this function, so the loop in the calling test goes on with its
    // next case.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.fEdit->setFocus();
    dialog.fEdit->selectAll();
    // TypeText is used because the Arabic cases contain characters outside Latin-1.
    test::TypeText(dialog.fEdit, aCase.fTyped);
    // The watch must be in place before the click: a modal message box would hold up the click
    // until something closed it.
    const auto watch = test::TModalWatch::CloseMessageBoxes();
    QTest::mouseClick(dialog.fOk, Qt::LeftButton);
    const std::string name = aCase.fTyped.toStdString();
    if (aCase.fTaken) {
        EXPECT_EQ(dialog.fTaken, aCase.fTaken) << name;
        // Taking the right number is not enough; no message may have appeared either.
        EXPECT_TRUE(watch->Texts.isEmpty()) << name;
        return;
    }
    EXPECT_FALSE(dialog.fTaken.has_value()) << name;
    // This stops the function when no message was recorded, before at(0) would read past the end
    // of the list.
    ASSERT_EQ(watch->Texts.size(), 1) << name;
    EXPECT_TRUE(watch->Texts.at(0).startsWith(u"\u201CWidth (%)\u201D: ")) << name;
    EXPECT_TRUE(watch->Texts.at(0).endsWith(aCase.fRange + "."))
        << watch->Texts.at(0).toStdString();
    // The focus goes back to the refused field, so the user can correct it at once.
    EXPECT_EQ(dialog.focusWidget(), dialog.fEdit) << name;
}

class SpinEditTyping : public ::testing::Test {
protected:
    void SetUp() override { test::UseGui(); }
};

TEST_F(SpinEditTyping, EnglishTextGivesTheNumberTypedOrARefusal) {
    const test::TLocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString percent = "a number from 0.00 to 100.00";
    const QString signedTen = "a number from -10.00 to 10.00";
    const QString whole = "a whole number from -2147483648 to 2147483647";
    // A refused character spoils the whole entry, even if the rest would make a number: "12-3" is
    // neither 123 nor 12, and "abc-2" is not -2 although that lies within -10 to 10. Surplus
    // decimals are refused rather than rounded, as with "2.345" at two digits.
    const TTypedCase cases[] = {
        {"40", 2, 0, 100, 40, {}},
        {"2.5", 2, 0, 100, 2.5L, {}},
        {".75", 2, 0, 100, 0.75L, {}},
        {"12-3", 2, 0, 100, {}, percent},
        {"12-3", 2, -10, 10, {}, signedTen},
        {"1e5", 2, 0, 100, {}, percent},
        {"3,5", 2, 0, 100, {}, percent},
        {"-", 2, 0, 100, {}, percent},
        {"-", 2, -10, 10, {}, signedTen},
        {"abc-2", 2, -10, 10, {}, signedTen},
        {"-3", 2, 0, 100, {}, percent},
        {"-7.25", 2, -10, 10, -7.25L, {}},
        {"150", 2, 0, 100, {}, percent},
        {"2.345", 2, 0, 100, {}, percent},
        {"1234.5", 2, 0, 0, 1234.5L, {}},
        {"12x-3", 0, -2147483648.0L, 2147483647.0L, {}, whole},
        {"-12", 0, -2147483648.0L, 2147483647.0L, -12, {}},
        {"3.5", 0, -2147483648.0L, 2147483647.0L, {}, whole},
        {"0", 0, 1, 1, {}, "a whole number of at least 1"},
    };
    for (const TTypedCase& c : cases)
        TypeAndPressOk(c);
}

TEST_F(SpinEditTyping, GermanTextTakesTheCommaAndTheDot) {
    const test::TLocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    // Both separators give 3.5 here, while in the English table the comma is refused. The quoted
    // range uses the comma.
    const TTypedCase cases[] = {
        {"3,5", 2, 0, 100, 3.5L, {}},
        {"3.5", 2, 0, 100, 3.5L, {}},
        {"1e5", 2, 0, 100, {}, "a number from 0,00 to 100,00"},
    };
    for (const TTypedCase& c : cases)
        TypeAndPressOk(c);
}

// A locale with digits of its own: the user types them or 0-9, and the field's range is quoted
// in them.
TEST_F(SpinEditTyping, ArabicTextTakesItsOwnDigitsAndTheLatinOnes) {
    const test::TLocaleGuard egypt(QLocale(QLocale::Arabic, QLocale::Egypt));
    // In the locale's digits and decimal separator this reads 0.00 to 100.00.
    const QString percent = "a number from \u0660\u066B\u0660\u0660 to "
                            "\u0661\u0660\u0660\u066B\u0660\u0660";
    // The first text is 12.5 in Arabic digits. The text for 150 is refused against the upper bound
    // of 100, so the range check works on the number and not on the script it was typed in.
    const TTypedCase cases[] = {
        {"\u0661\u0662\u066B\u0665", 2, 0, 100, 12.5L, {}},
        {"12.5", 2, 0, 100, 12.5L, {}},
        {"\u0661\u0662\u0663\u0664", 2, 0, 0, 1234, {}},
        {"-\u0663", 0, -10, 10, -3, {}},
        // The locale's own negative sign, the Arabic letter mark first.
        {"\u061C-\u0661\u066B\u0660", 2, -10, 10, -1.0L, {}},
        {"\u061C-\u0663", 0, -10, 10, -3, {}},
        {"\u0661\u0665\u0660", 2, 0, 100, {}, percent},
        {"\u0661\u0662x", 2, 0, 100, {}, percent},
    };
    for (const TTypedCase& c : cases)
        TypeAndPressOk(c);
}

TEST_F(SpinEditTyping, EmptiedFieldIsRefusedAndMendedByTypingAgain) {
    const test::TLocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
    TOneFieldDialog dialog;
    dialog.fEdit->SetMaxValue(100);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.fEdit->setFocus();
    dialog.fEdit->selectAll();
    // Backspace over a full selection really empties the field; no zero is put in its place.
    QTest::keyClick(dialog.fEdit, Qt::Key_Backspace);
    const auto watch = test::TModalWatch::CloseMessageBoxes();
    QTest::mouseClick(dialog.fOk, Qt::LeftButton);
    ASSERT_EQ(watch->Texts.size(), 1);
    EXPECT_EQ(watch->Texts.at(0),
              u"\u201CWidth (%)\u201D: It is empty. Type a number from 0.00 to 100.00.");
    // A refused key is forgotten once the user types the number anew.
    QTest::keyClicks(dialog.fEdit, "1x");
    // The "x" typed just before would make OK refuse the field. Selecting all and typing 12 starts
    // a new entry, so that earlier key no longer counts.
    dialog.fEdit->selectAll();
    QTest::keyClicks(dialog.fEdit, "12");
    QTest::mouseClick(dialog.fOk, Qt::LeftButton);
    EXPECT_EQ(dialog.fTaken, 12.0L);
    // The count is still the one from the empty field, so the second press brought up no message.
    EXPECT_EQ(watch->Texts.size(), 1);
}

TEST_F(SpinEditTyping, EnterRefusesWithTheWindowTitle) {
    const test::TLocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
    TOneFieldDialog dialog;
    dialog.fOk->setDefault(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.fEdit->setFocus();
    dialog.fEdit->selectAll();
    QTest::keyClicks(dialog.fEdit, "4-");
    QStringList titles;
    // A handler of its own is needed because this test checks the title of the box, not its text.
    // It must also close the box, or the key click below would not return.
    const test::TModalWatch watch([&](QWidget* aModal) {
        if (auto* box = qobject_cast<QMessageBox*>(aModal)) {
            titles << box->windowTitle();
            box->done(QMessageBox::Ok);
        }
    });
    QTest::keyClick(dialog.fEdit, Qt::Key_Return);
    // The list has exactly one entry, so Enter must not lead to a second refusal through the
    // default button.
    EXPECT_EQ(titles, QStringList{"Column"});
    EXPECT_FALSE(dialog.fTaken.has_value());
}

} // namespace
} // namespace qdx::vcl
