/*
 * Turns a QLocale into the separators, names and patterns that the pattern language needs.
 * FromLocale passes Qt's standard patterns through FromQtPattern first and then picks the date and
 * time separators out of the translated text, so the patterns must be set before the separators.
 */
#include "runtime/data/format_settings.h"

namespace qdx {

QString TQDXFormatSettings::FromQtPattern(const QString& aQtPattern) {
    QString out;
    const qsizetype n = aQtPattern.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = aQtPattern[i];
        // A quoted literal is copied as a whole, so its letters are not translated, and gets
        // double quotes. Without a closing quote the rest of the text is the literal, and the
        // length grows by one as there is no end quote to leave out.
        if (c == QLatin1Char('\'')) {
            const qsizetype end = aQtPattern.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype stop = end < 0 ? n : end + 1;
            out += QLatin1Char('"') + aQtPattern.mid(i + 1, stop - i - 2 + (end < 0)) +
                   QLatin1Char('"');
            i = stop;
            continue;
        }
        qsizetype run = 1;
        while (i + run < n && aQtPattern[i + run] == c)
            ++run;
        switch (c.unicode()) {
        case 'M':
            out += QString(run, QLatin1Char('m'));
            break;
        case 'm':
            out += QString(run, QLatin1Char('n'));
            break;
        case 'H':
            out += QString(run, QLatin1Char('h'));
            break;
        case 'A':
        case 'a':
            // The P is taken together with the A, or it would be copied as a literal.
            out += QStringLiteral("ampm");
            if (i + 1 < n &&
                (aQtPattern[i + 1] == QLatin1Char('P') || aQtPattern[i + 1] == QLatin1Char('p')))
                run = 2;
            break;
        case 't':
            break;
        default:
            out += QString(run, c);
        }
        i += run;
    }
    // A dropped time zone leaves its blank behind: "h:mm:ss AP t" is "h:nn:ss ampm " before the
    // trim.
    return out.trimmed();
}

TQDXFormatSettings TQDXFormatSettings::FromLocale(const QLocale& aLocale) {
    TQDXFormatSettings s;
    s.DecimalSeparator =
        aLocale.decimalPoint().isEmpty() ? QLatin1Char('.') : aLocale.decimalPoint()[0];
    s.ThousandSeparator =
        aLocale.groupSeparator().isEmpty() ? QLatin1Char(',') : aLocale.groupSeparator()[0];
    s.ShortDateFormat = FromQtPattern(aLocale.dateFormat(QLocale::ShortFormat));
    s.LongDateFormat = FromQtPattern(aLocale.dateFormat(QLocale::LongFormat));
    s.ShortTimeFormat = FromQtPattern(aLocale.timeFormat(QLocale::ShortFormat));
    s.LongTimeFormat = FromQtPattern(aLocale.timeFormat(QLocale::LongFormat));
    // The first character that is neither letter nor quote is the separator: "m/d/yy" gives '/'.
    // If none is found, the default stays.
    for (QChar c : s.ShortDateFormat)
        if (!c.isLetter() && c != QLatin1Char('"')) {
            s.DateSeparator = c;
            break;
        }
    for (QChar c : s.LongTimeFormat)
        if (!c.isLetter() && c != QLatin1Char('"')) {
            s.TimeSeparator = c;
            break;
        }
    s.TimeAMString = aLocale.amText();
    s.TimePMString = aLocale.pmText();
    for (int m = 0; m < 12; ++m) {
        s.ShortMonthNames[m] = aLocale.monthName(m + 1, QLocale::ShortFormat);
        s.LongMonthNames[m] = aLocale.monthName(m + 1, QLocale::LongFormat);
    }
    for (int d = 0; d < 7; ++d) {
        const int qtDay = d == 0 ? 7 : d; // Qt counts from Monday
        s.ShortDayNames[d] = aLocale.dayName(qtDay, QLocale::ShortFormat);
        s.LongDayNames[d] = aLocale.dayName(qtDay, QLocale::LongFormat);
    }
    return s;
}

} // namespace qdx
