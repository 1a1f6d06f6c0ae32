#include "runtime/data/date_format.h"

namespace qdx {

namespace {

bool StartsWithCI(const QString& aText, qsizetype aAt, QLatin1String aWord) {
    return QStringView(aText).mid(aAt, aWord.size()).compare(aWord, Qt::CaseInsensitive) == 0;
}

bool HasAmPm(const QString& aPattern) {
    QChar quote;
    for (qsizetype i = 0; i < aPattern.size(); ++i) {
        const QChar c = aPattern[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (StartsWithCI(aPattern, i, QLatin1String("am/pm")) ||
                   StartsWithCI(aPattern, i, QLatin1String("a/p")) ||
                   StartsWithCI(aPattern, i, QLatin1String("ampm"))) {
            return true;
        }
    }
    return false;
}

class TDateWriter {
public:
    TDateWriter(const QDateTime& aValue, const TQDXFormatSettings& aSettings)
        : fDate(aValue.date()), fTime(aValue.time()), fSettings(aSettings) {}

    void Write(const QString& aPattern, int aDepth) {
        // Standard formats are written through here too; the depth stops a locale format that
        // names itself from recursing.
        if (aDepth > 3) return;
        const bool clock12 = HasAmPm(aPattern);
        bool afterHour = false;
        const qsizetype n = aPattern.size();
        for (qsizetype i = 0; i < n;) {
            if (const qsizetype used = WriteLiteral(aPattern, i)) {
                i += used;
                continue;
            }
            const QChar c = aPattern[i];
            const char lower =
                static_cast<char>(c.toLower().unicode() < 128 ? c.toLower().unicode() : 0);
            // Only 'y' takes a whole run; no other letter takes more than six, so counting
            // stops there and a long run of one character costs no more than a short one.
            const qsizetype limit = lower == 'y' ? n : 6;
            qsizetype run = 1;
            while (run < limit && i + run < n && aPattern[i + run].toLower() == c.toLower())
                ++run;
            i += WriteField(c, lower, run, clock12, afterHour, aDepth);
        }
    }

    const QString& Text() const { return fOut; }

private:
    // A quoted literal or an am/pm marker at aAt written out; the characters it took, 0 when there
    // is none.
    qsizetype WriteLiteral(const QString& aPattern, qsizetype aAt) {
        const QChar c = aPattern[aAt];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = aPattern.indexOf(c, aAt + 1);
            const qsizetype stop = end < 0 ? aPattern.size() : end;
            fOut += aPattern.mid(aAt + 1, stop - aAt - 1);
            return stop + 1 - aAt;
        }
        if (StartsWithCI(aPattern, aAt, QLatin1String("am/pm"))) {
            const bool pm = fTime.hour() >= 12;
            fOut += pm ? aPattern.mid(aAt + 3, 2) : aPattern.mid(aAt, 2);
            return 5;
        }
        if (StartsWithCI(aPattern, aAt, QLatin1String("a/p"))) {
            fOut += fTime.hour() >= 12 ? aPattern[aAt + 2] : aPattern[aAt];
            return 3;
        }
        if (StartsWithCI(aPattern, aAt, QLatin1String("ampm"))) {
            fOut += fTime.hour() >= 12 ? fSettings.TimePMString : fSettings.TimeAMString;
            return 4;
        }
        return 0;
    }

    // The field a run of aRun letters c (lower case aLower) names, written out; the characters it
    // took. A minute after an hour is told from a month by aAfterHour, which it updates.
    qsizetype WriteField(QChar c, char lower, qsizetype run, bool clock12, bool& afterHour,
                         int aDepth) {
        switch (lower) {
        case 'y':
            fOut += run <= 2 ? Two(fDate.year() % 100)
                             : QString::number(fDate.year()).rightJustified(4, QLatin1Char('0'));
            afterHour = false;
            break;
        case 'm':
            run = WriteMonthOrMinute(run, afterHour);
            afterHour = false;
            break;
        case 'd':
            run = std::min<qsizetype>(run, 6);
            WriteDay(run, aDepth);
            afterHour = false;
            break;
        case 'h': {
            run = std::min<qsizetype>(run, 2);
            int hour = fTime.hour();
            if (clock12) {
                hour %= 12;
                if (hour == 0) hour = 12;
            }
            fOut += Pad(hour, static_cast<int>(run));
            afterHour = true;
            break;
        }
        case 'n':
            run = std::min<qsizetype>(run, 2);
            fOut += Pad(fTime.minute(), static_cast<int>(run));
            afterHour = false;
            break;
        case 's':
            run = std::min<qsizetype>(run, 2);
            fOut += Pad(fTime.second(), static_cast<int>(run));
            afterHour = false;
            break;
        case 'z':
            run = run >= 3 ? 3 : 1;
            fOut += Pad(fTime.msec(), run == 3 ? 3 : 1);
            afterHour = false;
            break;
        case 't':
            run = std::min<qsizetype>(run, 2);
            Write(run == 1 ? fSettings.ShortTimeFormat : fSettings.LongTimeFormat, aDepth + 1);
            afterHour = false;
            break;
        case 'c':
            run = 1;
            Write(fSettings.ShortDateFormat, aDepth + 1);
            if (fTime.msecsSinceStartOfDay() != 0) {
                fOut += QLatin1Char(' ');
                Write(fSettings.LongTimeFormat, aDepth + 1);
            }
            afterHour = false;
            break;
        case '/':
            run = 1;
            fOut += fSettings.DateSeparator;
            break;
        case ':':
            run = 1;
            fOut += fSettings.TimeSeparator;
            break;
        default:
            run = 1;
            fOut += c;
        }
        return run;
    }

    // 'm' after an hour is the minute, else the month: its number, short or long name. The
    // characters it took.
    qsizetype WriteMonthOrMinute(qsizetype aRun, bool aAfterHour) {
        if (aAfterHour) {
            fOut += Pad(fTime.minute(), aRun > 1 ? 2 : 1);
            return std::min<qsizetype>(aRun, 2);
        }
        if (aRun == 1 || aRun == 2) {
            fOut += Pad(fDate.month(), static_cast<int>(aRun));
            return aRun;
        }
        fOut += aRun == 3 ? fSettings.ShortMonthNames[fDate.month() - 1]
                          : fSettings.LongMonthNames[fDate.month() - 1];
        return std::min<qsizetype>(aRun, 4);
    }

    // 'd' to 'dddddd': the day's number, short or long weekday name, short or long date.
    void WriteDay(qsizetype aRun, int aDepth) {
        if (aRun <= 2)
            fOut += Pad(fDate.day(), static_cast<int>(aRun));
        else if (aRun == 3)
            fOut += fSettings.ShortDayNames[fDate.dayOfWeek() % 7];
        else if (aRun == 4)
            fOut += fSettings.LongDayNames[fDate.dayOfWeek() % 7];
        else
            Write(aRun == 5 ? fSettings.ShortDateFormat : fSettings.LongDateFormat, aDepth + 1);
    }

    static QString Pad(int aValue, int aWidth) {
        return QString::number(aValue).rightJustified(aWidth, QLatin1Char('0'));
    }
    static QString Two(int aValue) { return Pad(aValue, 2); }

    QDate fDate;
    QTime fTime;
    const TQDXFormatSettings& fSettings;
    QString fOut;
};

} // namespace

QString FormatDateTime(const QString& aPattern, const QDateTime& aValue,
                       const TQDXFormatSettings& aSettings) {
    // No pattern has a meaning for an invalid date, and the name tables have no entry for it.
    if (!aValue.isValid()) return QString();
    TDateWriter writer(aValue, aSettings);
    writer.Write(aPattern.isEmpty() ? QStringLiteral("c") : aPattern, 0);
    return writer.Text();
}

} // namespace qdx
