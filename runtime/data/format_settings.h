#pragma once

#include <QLocale>
#include <QString>
#include <array>

namespace qdx {

// Separators, names and standard patterns that the number and date-time patterns use, in the
// pattern language's own syntax. Built from a QLocale, so data shown on labels follows the
// user's locale while document formats keep '.'.
struct TQDXFormatSettings {
    QChar DecimalSeparator = QLatin1Char('.');
    QChar ThousandSeparator = QLatin1Char(',');
    QChar DateSeparator = QLatin1Char('/');
    QChar TimeSeparator = QLatin1Char(':');
    QString ShortDateFormat = QStringLiteral("m/d/yy");
    QString LongDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    QString ShortTimeFormat = QStringLiteral("h:nn ampm");
    QString LongTimeFormat = QStringLiteral("h:nn:ss ampm");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    std::array<QString, 12> ShortMonthNames;
    std::array<QString, 12> LongMonthNames;
    std::array<QString, 7> ShortDayNames; // Sunday first
    std::array<QString, 7> LongDayNames;

    static TQDXFormatSettings FromLocale(const QLocale& aLocale);
    // Qt's date/time format syntax turned into the pattern language's ("MMM" -> "mmm", minutes
    // "mm" -> "nn", "AP" -> "ampm"; time zones dropped).
    static QString FromQtPattern(const QString& aQtPattern);
};

} // namespace qdx
