/*
 * Checks the number and date formatting against a table of expected texts, then covers cases in
 * which pattern or value is unusual. The table test picks the formatting function from the first
 * column of a row and builds its settings from the locale in the second. The remaining tests fix
 * results for patterns with stray characters or placeholders, and for numbers that aren't valid
 * dates.
 */
#include "runtime/data/date_format.h"
#include "runtime/data/date_time.h"
#include "runtime/data/number_format.h"

#include "support/qt_print.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>
#include <limits>

using namespace qdx;

namespace {

TQDXFormatSettings SettingsFor(const QString& aLocale) {
    return TQDXFormatSettings::FromLocale(QLocale(aLocale));
}

} // namespace

// Every row of format_golden.txt (written by gen_format_golden.pas with Free Pascal's
// SysUtils): numbers, the general form and date-times in an English and a German locale.
TEST(FormatGolden, AgreesWithAnIndependentImplementation) {
    // The path is relative, so the test has to run in the directory that holds the table.
    QFile file(QStringLiteral("format_golden.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    int rows = 0, failures = 0;
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(QLatin1Char('\t'));
        // The columns are kind, locale, pattern, value and expected text. An empty pattern still
        // counts as a column, because split keeps empty parts. The test stops at a malformed row,
        // since the code below indexes up to f[4].
        ASSERT_EQ(f.size(), 5);
        const TQDXFormatSettings settings = SettingsFor(f[1]);
        QString actual;
        if (f[0] == QLatin1String("num"))
            actual = FormatFloat(f[2], f[3].toDouble(), settings);
        else if (f[0] == QLatin1String("gen"))
            actual = FloatToStrGeneral(f[3].toDouble(), settings);
        else
            actual = FormatDateTime(
                f[2], QDateTime::fromString(f[3], QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                settings);
        if (actual != f[4]) {
            ++failures;
            // This failure doesn't end the test, so one run lists all rows that differ.
            ADD_FAILURE() << f.join(" | ").toStdString() << "  ours: " << actual.toStdString();
        }
        ++rows;
    }
    // Guards against a table that is empty or cut short, which would otherwise pass without
    // comparing much.
    EXPECT_GT(rows, 1000);
    EXPECT_EQ(failures, 0);
}

TEST(NumberFormat, PatternTextIsNeverInterpretedAsPrintfDirectives) {
    const TQDXFormatSettings en = SettingsFor(QStringLiteral("en_US"));
    EXPECT_EQ(FormatFloat(QStringLiteral("%s%n 0"), 7, en), QStringLiteral("%s%n 7"));
    EXPECT_EQ(
        FormatDateTime(QStringLiteral("%x yyyy"), QDateTime(QDate(2024, 1, 2), QTime(0, 0)), en),
        QStringLiteral("%x 2024"));
}

// Patterns come from documents: whatever they hold, the text is defined.
TEST(NumberFormat, PlaceholdersThePatternCannotPlaceShowNothing) {
    const TQDXFormatSettings en = SettingsFor(QStringLiteral("en_US"));
    struct Case {
        const char* pattern;
        double value;
        const char* text;
    };
    // Digits placed after the exponent show nothing, but the blank before them stays. The mantissa
    // has one place, so 123456, or 1.23456E+5, is shown as 1E+5. A lone "#" shows no digit for
    // zero.
    const Case cases[] = {
        {"0E+0 0000000000000000", 1, "1E+0 "},
        {"0E+0 0000000000000000", 123456, "1E+5 "},
        // no integer part at all, and two places after the exponent
        {"E+0 00", 0, "E+0 "},
        {"#", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromLatin1(c.pattern), c.value, en),
                  QString::fromLatin1(c.text))
            << c.pattern << " " << c.value;
}

TEST(DateFormat, InvalidDatesGiveEmptyText) {
    const TQDXFormatSettings en = SettingsFor(QStringLiteral("en_US"));
    const TQDXFormatSettings c = TQDXFormatSettings::FromLocale(QLocale::c());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The last two values lie one day outside the range on either side, 2958466 being the day
    // after 9999-12-31. NaN needs care because comparisons such as < and > are false for it, so a
    // check for being too small or too large lets it pass.
    for (const double value : {1e300, -1e300, nan, inf, -inf, 2958466.0, -693594.0}) {
        SCOPED_TRACE(value);
        EXPECT_FALSE(FromTDateTime(value).isValid());
        for (const char* pattern : {"", "c", "dddd d mmmm yyyy hh:nn", "mmm"}) {
            EXPECT_EQ(FormatDateTime(QString::fromLatin1(pattern), FromTDateTime(value), en), "");
            EXPECT_EQ(FormatDateTime(QString::fromLatin1(pattern), FromTDateTime(value), c), "");
        }
    }
    // The first and the last day that are dates, both ends of each.
    EXPECT_EQ(FromTDateTime(-693593.5), QDateTime(QDate(1, 1, 1), QTime(12, 0)));
    EXPECT_EQ(FromTDateTime(2958465.75), QDateTime(QDate(9999, 12, 31), QTime(18, 0)));
}
