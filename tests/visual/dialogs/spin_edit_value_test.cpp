// Values, bounds and formatting of the numeric input, set and read through its interface.

#include "spin_edit_fixture.h"
#include "support/qt_print.h"
#include "support/visual/gui.h"
#include "visual/controls/number_text.h"
#include "visual/controls/spin_edit_float.h"

#include <QDialog>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace qdx::vcl {
namespace {

using SpinEditValue = test::TSpinEditFixture;

// The starting state that later tests build on: a step of 0.5, nine significant digits and two
// decimals. A test that needs other settings makes them itself, so a changed default shows up here
// first and then in tests that step or format without setting up.
TEST_F(SpinEditValue, NewEditShowsZeroWithTwoDecimals) {
    EXPECT_EQ(fEdit->text(), "0.00");
    EXPECT_EQ(fEdit->Value(), 0.0L);
    EXPECT_EQ(fEdit->Digits(), 2);
    EXPECT_EQ(fEdit->Precision(), 9);
    EXPECT_EQ(fEdit->Increment(), 0.5L);
    EXPECT_TRUE(fEdit->EditorEnabled());
}

// Both bounds, the value handed to SetValue, and the value Value() then gives back.
struct TBoundsCase {
    long double fMin, fMax, fSet, fShown;
};

TEST_F(SpinEditValue, SetValueKeepsTheBounds) {
    // Equal bounds only hold the lower one.
    const TBoundsCase cases[] = {{0, 0, 5, 5}, {0, 0, -3, 0}, {1, 10, 12, 10}, {1, 10, 0.5L, 1}};
    for (const TBoundsCase& c : cases) {
        // One edit serves all the cases, so each round replaces both bounds before setting the
        // value. SetValue comes last because its clamping is under test: between 1 and 10, 12 ends
        // as 10 and 0.5 as 1.
        fEdit->SetMinValue(c.fMin);
        fEdit->SetMaxValue(c.fMax);
        fEdit->SetValue(c.fSet);
        EXPECT_EQ(fEdit->Value(), c.fShown) << static_cast<double>(c.fSet);
    }
}

TEST_F(SpinEditValue, ParsesTheLocaleNotation) {
    // The minimum doubles as the mark of unreadable text: Value() falls back to it, and no
    // readable case here equals -7. It does not clamp typed text, as "(1,234.50)" still reads as
    // -1234.5, far below the minimum.
    fEdit->SetMinValue(-7);
    // Parentheses negate, while a currency sign, group separators and outer spaces are dropped. An
    // exponent is taken, so "1e3" is 1000, but "inf" is refused although common C parsers accept
    // it.
    const std::pair<QString, long double> cases[] = {{"(1,234.50)", -1234.5L},
                                                     {"1,234.50", 1234.5L},
                                                     {"$1,234.50", 1234.5L},
                                                     {" 12 ", 12},
                                                     {"-0.25", -0.25L},
                                                     {"(3)", -3},
                                                     {"1e3", 1000},
                                                     {"abc", -7},
                                                     {"1.2.3", -7},
                                                     {"", -7},
                                                     {"1;5", -7},
                                                     {"inf", -7}};
    for (const auto& [text, value] : cases) {
        // setText leaves the text as given, where SetValue would format it, so Value() has to
        // parse the raw notation.
        fEdit->setText(text);
        EXPECT_EQ(fEdit->Value(), value) << text.toStdString();
    }
}

TEST_F(SpinEditValue, ShowsGroupSeparatorsAndPrecision) {
    // The bounds must be widened before the negative values are set, because the lower bound
    // starts at 0 and would turn them into 0.
    fEdit->SetMinValue(-1e9L);
    fEdit->SetMaxValue(1e9L);
    fEdit->SetValue(1234.5L);
    EXPECT_EQ(fEdit->text(), "1,234.50");
    // Seven whole digits and two decimals use up exactly the nine significant digits, so .126
    // becomes .13.
    fEdit->SetValue(-1234567.126L);
    EXPECT_EQ(fEdit->text(), "-1,234,567.13");
    // A value that rounds to zero loses its minus sign as well.
    fEdit->SetValue(-0.001L);
    EXPECT_EQ(fEdit->text(), "0.00");
    // Three significant digits turn 1234.5 into 1230; the decimals are still shown, filled with
    // zeros.
    fEdit->SetPrecision(3);
    fEdit->SetValue(1234.5L);
    EXPECT_EQ(fEdit->text(), "1,230.00");
}

TEST_F(SpinEditValue, DigitsStayWithinZeroToTwelve) {
    fEdit->SetDigits(15);
    EXPECT_EQ(fEdit->Digits(), 12);
    // The twelve decimals are filled up with zeros although the precision is nine: the precision
    // limits the significant digits, not the length of the text.
    fEdit->SetValue(1.5L);
    EXPECT_EQ(fEdit->text(), "1.500000000000");
    fEdit->SetDigits(-1);
    EXPECT_EQ(fEdit->Digits(), 0);
}

// AsInteger and SetAsInteger work only while Digits is 0. With two decimals the getter gives 0
// even when the edit holds 5, and setting 7 leaves a bare "0".
TEST_F(SpinEditValue, AsIntegerBelongsToTheIntegerEdit) {
    fEdit->SetValue(5);
    EXPECT_EQ(fEdit->AsInteger(), 0);
    fEdit->SetAsInteger(7);
    EXPECT_EQ(fEdit->text(), "0");

    fEdit->SetDigits(0);
    // This is 2^53 + 1, the first whole number a double cannot hold. A detour through double
    // anywhere between setter, text and getter would give ...992.
    fEdit->SetAsInteger(9007199254740993);
    // A whole-number edit shows no group separators, unlike one with decimals.
    EXPECT_EQ(fEdit->text(), "9007199254740993");
    EXPECT_EQ(fEdit->AsInteger(), 9007199254740993);
    // Text that is a number only in part counts as unreadable, so the result is 0 and not 12.
    fEdit->setText("12x");
    EXPECT_EQ(fEdit->AsInteger(), 0);
}

TEST_F(SpinEditValue, IntegerEditStepsByAWholeIncrement) {
    fEdit->SetDigits(0);
    // Setting Digits to 0 also replaced the step of 0.5 by 1, since half steps make no sense for
    // whole numbers.
    EXPECT_EQ(fEdit->Increment(), 1.0L);
    EXPECT_EQ(fEdit->text(), "0");
    fEdit->SetAsInteger(41);
    // Real clicks on the arrow buttons, so the wiring from button to edit is covered too: 41 goes
    // up to 42, then down twice to 40.
    QTest::mouseClick(fEdit->Button()->UpArrow(), Qt::LeftButton);
    EXPECT_EQ(fEdit->AsInteger(), 42);
    QTest::mouseClick(fEdit->Button()->DownArrow(), Qt::LeftButton);
    QTest::mouseClick(fEdit->Button()->DownArrow(), Qt::LeftButton);
    EXPECT_EQ(fEdit->AsInteger(), 40);
}

TEST_F(SpinEditValue, DecimalEditStepsByIncrement) {
    fEdit->SetValue(1);
    // Called directly instead of through the arrows; the default step of 0.5 takes 1.00 to 1.50.
    fEdit->UpClick();
    EXPECT_EQ(fEdit->text(), "1.50");
    fEdit->DownClick();
    fEdit->DownClick();
    fEdit->DownClick();
    EXPECT_EQ(fEdit->text(), "0.00"); // not below MinValue
}

TEST_F(SpinEditValue, SwitchingToDigitsZeroKeepsTheRoundedValue) {
    // Re-formatting a decimal text as a whole number used to show 0.
    fEdit->SetValue(3.5L);
    // The half rounds up to 4. The edit keeps no hidden fraction behind its text, so going back to
    // two decimals gives 4.00 and not 3.50.
    fEdit->SetDigits(0);
    EXPECT_EQ(fEdit->text(), "4");
    fEdit->SetDigits(2);
    EXPECT_EQ(fEdit->text(), "4.00");
}

TEST_F(SpinEditValue, LeavingKeepsANumberOutOfRangeAndSaysWhy) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new TQDXSpinEditFloat(&dialog);
    // A second field whose one task is to take the focus, so that the edit is really left.
    auto* other = new QLineEdit(&dialog);
    layout->addWidget(edit);
    layout->addWidget(other);
    edit->SetDigits(0);
    edit->SetMaxValue(3);
    edit->setAccessibleName("Count");
    dialog.show();
    // Focus changes are delivered only in an active window. Without this wait setFocus might not
    // move the focus, and leaving the edit would go untested.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    edit->SetValue(3.6L);
    EXPECT_EQ(edit->text(), "4");
    other->setFocus();
    EXPECT_EQ(edit->text(), "4");
    EXPECT_FALSE(edit->Acceptable());
    // The message is put together from the accessible name, the shown number and the bounds. Zero
    // digits make it ask for "a whole number" and quote the bounds without decimals.
    EXPECT_EQ(edit->Refusal(),
              "\u201CCount\u201D: 4 is out of range. Type a whole number from 0 to 3.");
    // Going back and typing a number within the bounds clears the refusal; nothing else has to
    // reset it.
    edit->setFocus();
    edit->setText("2");
    other->setFocus();
    EXPECT_EQ(edit->TypedValue(), 2.0L);
    EXPECT_TRUE(edit->Refusal().isEmpty());
}

// Digits and step come over from the source, but the upper bound does not. The target keeps its
// 10, so the source's 50 is clamped to it and shown with the copied three decimals.
TEST_F(SpinEditValue, AssignCopiesTheFormatAndClampsTheValue) {
    TQDXSpinEditFloat source;
    source.SetDigits(3);
    source.SetIncrement(0.25L);
    source.SetMaxValue(100);
    source.SetValue(50);
    fEdit->SetMaxValue(10);
    fEdit->Assign(source);
    EXPECT_EQ(fEdit->Digits(), 3);
    EXPECT_EQ(fEdit->Increment(), 0.25L);
    EXPECT_EQ(fEdit->MaxValue(), 10.0L);
    EXPECT_EQ(fEdit->text(), "10.000");
}

TEST_F(SpinEditValue, OwnLocaleTextReadsBack) {
    struct TLocaleCase {
        QLocale fLocale;
        QString fText;
    };
    const TLocaleCase cases[] = {{QLocale(QLocale::German, QLocale::Germany), "1.234,50"},
                                 {QLocale(QLocale::French, QLocale::France), QString()}};
    // An empty fText skips the comparison with a fixed text; the decimal sign and the reading back
    // are still checked for that locale.
    for (const TLocaleCase& c : cases) {
        // The guard comes before the edit, so the edit is built, used and destroyed while the
        // case's locale is in force.
        const test::TLocaleGuard locale(c.fLocale);
        TQDXSpinEditFloat edit;
        edit.SetValue(1234.5L);
        if (!c.fText.isEmpty()) {
            EXPECT_EQ(edit.text(), c.fText);
        }
        EXPECT_TRUE(edit.text().contains(c.fLocale.decimalPoint())) << edit.text().toStdString();
        EXPECT_EQ(edit.Value(), 1234.5L) << edit.text().toStdString();
        // Wraps the shown text in parentheses with the currency sign behind the number, as in
        // "(1.234,50 €)" for German. Parentheses, space and sign must all be understood together
        // to give -1234.5.
        edit.setText(QStringLiteral("(") + edit.text() + QStringLiteral(" ") +
                     c.fLocale.currencySymbol() + QStringLiteral(")"));
        EXPECT_EQ(edit.Value(), -1234.5L) << edit.text().toStdString();
    }
}

// Locales with digits of their own, other separators or other groups: whatever the edit shows,
// decimal or whole, is what it reads back and takes.
TEST_F(SpinEditValue, EveryShownTextReadsBackInItsLocale) {
    const QLocale locales[] = {
        QLocale(QLocale::Arabic, QLocale::Egypt),  QLocale(QLocale::Persian, QLocale::Iran),
        QLocale(QLocale::Hindi, QLocale::India),   QLocale(QLocale::Bangla, QLocale::Bangladesh),
        QLocale(QLocale::French, QLocale::France), QLocale(QLocale::German, QLocale::Germany)};
    // The values include both ends of the 32-bit range, one beyond the exact range of a double,
    // and one of eleven digits, which must not be cut to the nine significant digits.
    const long double values[] = {0,          100,         -1234567.5L,      0.25L,
                                  2147483647, -2147483648, 9007199254740993, 12345678901};
    for (const QLocale& locale : locales) {
        const test::TLocaleGuard guard(locale);
        for (const int digits : {2, 0}) {
            TQDXSpinEditFloat edit;
            edit.SetDigits(digits);
            // Wider than the 64-bit integers, so no value in the list is clamped and a difference
            // can only come from formatting or parsing.
            edit.SetMinValue(-1e19L);
            edit.SetMaxValue(1e19L);
            for (const long double value : values) {
                // roundl takes halves away from zero, so for whole numbers -1234567.5 is expected
                // as -1234568 and 0.25 as 0.
                const long double shown = digits > 0 ? value : std::roundl(value);
                if (digits > 0)
                    edit.SetValue(value);
                else
                    edit.SetAsInteger(static_cast<int64_t>(shown));
                const auto where = ::testing::Message()
                                   << locale.name().toStdString() << " " << digits << " "
                                   << edit.text().toStdString();
                EXPECT_EQ(edit.TypedValue(), shown) << where;
                EXPECT_EQ(edit.Value(), shown) << where;
                if (digits == 0) {
                    EXPECT_EQ(edit.AsInteger(), static_cast<int64_t>(shown)) << where;
                }
            }
        }
    }
    // Pins the characters themselves, since a round trip alone would also pass with Latin digits:
    // Arabic-Indic digits around the Arabic decimal separator, for 0.00 and 100.00.
    const test::TLocaleGuard egypt(QLocale(QLocale::Arabic, QLocale::Egypt));
    TQDXSpinEditFloat edit;
    EXPECT_EQ(edit.text(), u"\u0660\u066B\u0660\u0660");
    edit.SetValue(100);
    EXPECT_EQ(edit.text(), u"\u0661\u0660\u0660\u066B\u0660\u0660");
}

// A fraction is rounded once, from the value: to the decimals shown, or to the significant
// digits where those end first.
TEST_F(SpinEditValue, FractionsRoundOnceFromTheValue) {
    struct TCase {
        long double fValue;
        int fPrecision, fDigits;
        QString fShown;
    };
    // Rounding twice would spoil the first case: nine significant digits give 100000.125, a tie
    // that could fall to .12, while rounding once gives .13. Where the significant digits end
    // first, zeros follow: 0.1234567891234 keeps nine digits and gets three zeros. The last case
    // shows that this function groups digits even without decimals.
    const TCase cases[] = {
        {100000.125001L, 9, 2, "100,000.13"},
        {-100000.125001L, 9, 2, "-100,000.13"},
        {1234.56789L, 9, 2, "1,234.57"},
        {1234.5L, 3, 2, "1,230.00"},
        {0.125001L, 2, 2, "0.13"},
        {-0.001L, 9, 2, "0.00"},
        {0.1234567891234L, 9, 12, "0.123456789000"},
        {123.456789012345L, 9, 12, "123.456789000000"},
        {9.9999999996L, 9, 12, "10.000000000000"},
        {99999999.996L, 9, 2, "100,000,000.00"},
        {12345678.9L, 9, 0, "12,345,679"},
    };
    // Qt's C locale leaves out group separators by default, yet the same grouped text is expected
    // from both locales.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)})
        for (const TCase& c : cases) {
            EXPECT_EQ(FormatGroupedNumber(c.fValue, c.fPrecision, c.fDigits, locale), c.fShown)
                << locale.name().toStdString() << " " << static_cast<double>(c.fValue);
        }
    fEdit->SetMinValue(0);
    fEdit->SetMaxValue(1e9L);
    fEdit->SetValue(100000.125001L);
    EXPECT_EQ(fEdit->text(), "100,000.13");
    // The edit gives back the number it shows, so the digits lost in rounding are gone from
    // Value() too.
    EXPECT_EQ(fEdit->Value(), 100000.13L);
}

// Whatever a field shows, in any locale, is a text the user can type character by character:
// every beginning of it is taken while typing, and the whole reads back as the value shown.
TEST_F(SpinEditValue, EveryBeginningOfAShownTextCanBeTypedInEveryLocale) {
    const long double values[] = {-1, -1234567.5L, 100000.125001L, -0.25L, 2147483647};
    // Three wildcards match each locale Qt knows, so the check covers signs, digits and separators
    // that nobody listed by hand.
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
        for (const int digits : {2, 0})
            for (const long double value : values) {
                const QString shown = digits > 0 ? FormatGroupedNumber(value, 9, digits, locale)
                                                 : FormatWholeNumber(value, locale);
                const auto where = ::testing::Message()
                                   << locale.name().toStdString() << " " << shown.toStdString();
                // Goes through the beginnings from one character up to the whole text. A QString
                // holds UTF-16, and some scripts have digits made of two units; a beginning that
                // ends after the first unit is half a character, which no one can type, and is
                // skipped.
                for (qsizetype size = 1; size <= shown.size(); ++size)
                    if (!shown.at(size - 1).isHighSurrogate()) {
                        EXPECT_TRUE(CanBecomeTypedNumber(shown.left(size), locale, digits, true))
                            << where << " up to " << size;
                    }
                const std::optional<long double> read = ParseTypedNumber(shown, locale, digits);
                // Has to stop the test here, because the next check dereferences the optional.
                ASSERT_TRUE(read.has_value()) << where;
                // The expected number is rounded as the formatter rounds: 100000.125001 becomes
                // 100000.13 with decimals, and -1234567.5 becomes -1234568 without.
                EXPECT_EQ(*read, digits > 0 ? std::roundl(value * 100) / 100 : std::roundl(value))
                    << where;
            }
}

TEST_F(SpinEditValue, WholeNumbersShowExactly) {
    fEdit->SetMinValue(std::numeric_limits<int32_t>::min());
    fEdit->SetMaxValue(std::numeric_limits<int32_t>::max());
    // Ten digits, one more than the precision. Cutting to nine would show 2,147,483,650, which is
    // past the upper bound, so a whole number keeps all its digits.
    fEdit->SetValue(2147483647);
    EXPECT_EQ(fEdit->text(), "2,147,483,647.00");
    EXPECT_EQ(fEdit->TypedValue(), 2147483647.0L);
    fEdit->SetValue(-2147483648.0L);
    EXPECT_EQ(fEdit->text(), "-2,147,483,648.00");
    // A fraction still rounds to the significant digits.
    fEdit->SetValue(1234.56789L);
    EXPECT_EQ(fEdit->text(), "1,234.57");
    fEdit->SetPrecision(3);
    fEdit->SetValue(1234.5L);
    EXPECT_EQ(fEdit->text(), "1,230.00");
}

// Rounding to the significant digits or to the decimals never shows a number past a bound: the
// edit would refuse its own text.
TEST_F(SpinEditValue, RoundingStaysWithinTheBounds) {
    struct TCase {
        long double fMin, fMax, fSet;
        int fPrecision;
        QString fShown;
    };
    // A rounded number that crosses a bound is replaced by the nearest one inside: 9.996 would
    // show as 10.00 and becomes 9.99, and a minimum of 0.004 would show as 0.00 and becomes 0.01.
    // In the last case two significant digits would give 1,300, above the maximum, so the decimals
    // decide instead.
    const TCase cases[] = {
        {-2147483648.0L, 2147483647, 2147483646.5L, 9, "2,147,483,646.50"},
        {-2147483648.0L, 2147483647, 1e12L, 9, "2,147,483,647.00"},
        {0, 9.996L, 9.996L, 9, "9.99"},
        {0, 9.996L, 50, 9, "9.99"},
        {0.004L, 10, 0, 9, "0.01"},
        {-9.996L, -1, -100, 9, "-9.99"},
        {0, 1250.5L, 1250.5L, 2, "1,250.50"},
    };
    for (const TCase& c : cases) {
        fEdit->SetMinValue(c.fMin);
        fEdit->SetMaxValue(c.fMax);
        fEdit->SetPrecision(c.fPrecision);
        fEdit->SetValue(c.fSet);
        EXPECT_EQ(fEdit->text(), c.fShown) << static_cast<double>(c.fSet);
        // Acceptable judges the shown text, so this proves that the edit takes back what it wrote
        // itself.
        EXPECT_TRUE(fEdit->Acceptable()) << static_cast<double>(c.fSet);
    }
}

TEST_F(SpinEditValue, RangeMessagesQuoteNumbersTheEditTakes) {
    struct TCase {
        int fDigits;
        long double fMin, fMax;
        QString fRange;
    };
    // Bounds are quoted rounded inwards, so that typing a quoted number works: 0.5 to 3.6 becomes
    // 1 to 3 for whole numbers.
    const TCase cases[] = {
        {2, -2147483648.0L, 2147483647, "from -2,147,483,648.00 to 2,147,483,647.00"},
        {0, -2147483648.0L, 2147483647, "from -2147483648 to 2147483647"},
        {2, 0.004L, 9.996L, "from 0.01 to 9.99"},
        {0, 0.5L, 3.6L, "from 1 to 3"},
    };
    for (const TCase& c : cases) {
        fEdit->SetDigits(c.fDigits);
        fEdit->SetMinValue(c.fMin);
        fEdit->SetMaxValue(c.fMax);
        // This is 2^32, above each maximum in the list, so each case is refused and has a message
        // to check.
        fEdit->setText("4294967296");
        EXPECT_TRUE(fEdit->Refusal().endsWith(c.fRange + ".")) << fEdit->Refusal().toStdString();
    }
}

} // namespace
} // namespace qdx::vcl
