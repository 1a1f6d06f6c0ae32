#include "runtime/data/date_format.h"
#include "runtime/data/number_format.h"

#include "support/qt_print.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace qdx;

namespace {

TQDXFormatSettings SettingsFor(const QString& aLocale) {
    return TQDXFormatSettings::FromLocale(QLocale(aLocale));
}

} // namespace

// Every row of format_golden.txt (written by gen_format_golden.pas with Free Pascal's
// SysUtils): numbers, the general form and date-times in an English and a German locale.
TEST(FormatGolden, AgreesWithAnIndependentImplementation) {
    QFile file(QStringLiteral("format_golden.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    int rows = 0, failures = 0;
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(QLatin1Char('\t'));
        ASSERT_EQ(f.size(), 5);
        const TQDXFormatSettings settings = SettingsFor(f[1]);
        QString actual;
        if (f[0] == QLatin1String("num"))
            actual = FormatFloat(f[2], f[3].toDouble(), settings);
        else if (f[0] == QLatin1String("gen"))
            actual = FloatToStrGeneral(f[3].toDouble(), settings);
        else
            actual = FormatDateTime(f[2], QDateTime::fromString(f[3], QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                                    settings);
        if (actual != f[4]) {
            ++failures;
            ADD_FAILURE() << f.join(" | ").toStdString() << "  ours: " << actual.toStdString();
        }
        ++rows;
    }
    EXPECT_GT(rows, 1000);
    EXPECT_EQ(failures, 0);
}

TEST(NumberFormat, PatternTextIsNeverInterpretedAsPrintfDirectives) {
    const TQDXFormatSettings en = SettingsFor(QStringLiteral("en_US"));
    EXPECT_EQ(FormatFloat(QStringLiteral("%s%n 0"), 7, en), QStringLiteral("%s%n 7"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("%x yyyy"), QDateTime(QDate(2024, 1, 2), QTime(0, 0)), en),
              QStringLiteral("%x 2024"));
}
