/*
 * Turns CSV text or a file into records, and a record into fields. ReadCsvLines decodes the bytes
 * and hands the text to SplitCsvText, which cuts it into records with their quotes still in place;
 * TCsvSplitter::Split then takes one record apart and removes the quotes. Both steps need the same
 * separator and quote and must agree on where a quoted field opens, or records and fields would
 * not fit together.
 */
#include "runtime/data/csv_reader.h"

#include "runtime/core/cp1252.h"
#include "runtime/core/errors.h"

#include <QFile>

namespace qdx {

QChar CsvSepChar(TQDXCsvSep aSep) {
    switch (aSep) {
    case TQDXCsvSep::scvComma:
        return QLatin1Char(',');
    case TQDXCsvSep::scvTabulator:
        return QLatin1Char('\t');
    case TQDXCsvSep::scvSpace:
        return QLatin1Char(' ');
    case TQDXCsvSep::scvNone:
    case TQDXCsvSep::scvSemicolon:
        break;
    }
    return QLatin1Char(';');
}

QChar CsvQuoteChar(TQDXCsvQuote aQuote) {
    switch (aQuote) {
    case TQDXCsvQuote::scqQuotes:
        return QLatin1Char('\'');
    case TQDXCsvQuote::scqDoubleQuotes:
        return QLatin1Char('"');
    case TQDXCsvQuote::scqNone:
        break;
    }
    return QChar();
}

namespace {

bool IsCsvLineBreak(QChar aChar) {
    return aChar == QLatin1Char('\r') || aChar == QLatin1Char('\n');
}

// Where the last run of quote characters of odd length starts, or -1. A quoted field still open
// at a line break pairs the quotes of each run that follows, so it closes at the first odd run
// after the break, and never when no odd run starts past it.
qsizetype LastOddQuoteRun(QStringView aText, QChar aQuote) {
    qsizetype last = -1;
    const qsizetype n = aText.size();
    for (qsizetype i = 0; i < n;) {
        if (aText[i] != aQuote) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < n && aText[end] == aQuote)
            ++end;
        // An even run is all pairs and closes nothing. In a;"b"" the run at 2 has length 1 and the
        // one at 4 length 2, so the result is 2.
        if ((end - i) % 2 == 1) last = i;
        i = end;
    }
    return last;
}

// The records of aText as SplitCsvText splits them; without a quote character, its lines.
QStringList SplitCsvRecords(QStringView aText, QChar aSep, QChar aQuote) {
    const bool quoting = !aQuote.isNull();
    // Found once in advance, so that each line break below costs one comparison and not a scan of
    // the remaining text.
    const qsizetype lastOddRun = quoting ? LastOddQuoteRun(aText, aQuote) : -1;
    QStringList records;
    qsizetype start = 0;
    bool fieldStart = true;
    bool quoted = false;
    const qsizetype n = aText.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = aText[i];
        if (quoted) {
            if (c == aQuote) {
                if (i + 1 < n && aText[i + 1] == aQuote)
                    ++i;
                else
                    quoted = false;
                continue;
            }
            // Take "b, a line break, then c": the quotes stand at 0 and 4, the break at 2, and as
            // 4 > 2 the break belongs to the field. Without the last quote lastOddRun is 0, so the
            // field ends here and the break closes the record.
            if (!IsCsvLineBreak(c) || lastOddRun > i) continue;
            quoted = false;
        }
        if (IsCsvLineBreak(c)) {
            records.append(aText.sliced(start, i - start).toString());
            // CR LF is one break; taken singly, the LF would add an empty record.
            if (c == QLatin1Char('\r') && i + 1 < n && aText[i + 1] == QLatin1Char('\n')) ++i;
            start = i + 1;
            fieldStart = true;
            continue;
        }
        // A quote opens a field only as its first character, as in Split; in 5"x3 it is plain
        // text.
        quoted = quoting && fieldStart && c == aQuote;
        fieldStart = c == aSep;
    }
    if (start < n) records.append(aText.sliced(start).toString());
    return records;
}

} // namespace

QStringList SplitTextLines(const QString& aText) {
    return SplitCsvRecords(aText, QChar(), QChar());
}

QStringList SplitCsvText(const QString& aText, const TCsvSplitter& aSplitter) {
    QStringView text(aText);
    if (text.startsWith(QChar(0xFEFF))) text = text.sliced(1);
    return SplitCsvRecords(text, aSplitter.Separator(), aSplitter.Quote());
}

QStringList ReadCsvLines(const QString& aFileName, const TCsvSplitter& aSplitter) {
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Cannot open file %1").arg(aFileName));
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return SplitCsvText(QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3), aSplitter);
    return SplitCsvText(Cp1252ToString(bytes), aSplitter);
}

// For example, a;"b;""c"""; gives three fields: a, then b;"c", then an empty one.
QStringList TCsvSplitter::Split(const QString& aRecord) const {
    QStringList fields;
    const qsizetype n = aRecord.size();
    if (n == 0) return fields;
    qsizetype i = 0;
    for (;;) {
        QString field;
        if (!fQuote.isNull() && aRecord[i] == fQuote) {
            ++i;
            while (i < n) {
                if (aRecord[i] == fQuote) {
                    if (i + 1 < n && aRecord[i + 1] == fQuote) {
                        field.append(fQuote);
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.append(aRecord[i++]);
            }
        }
        // A quoted field that was never closed leaves i at n, so no separator is found and the
        // field ends the record.
        const qsizetype sep = aRecord.indexOf(fSep, i);
        const qsizetype end = sep < 0 ? n : sep;
        field.append(QStringView(aRecord).mid(i, end - i));
        fields.append(field);
        if (sep < 0) break;
        i = sep + 1;
        // Leaving here also keeps i below n at the top of the loop, where aRecord[i] is read.
        if (i == n) {
            fields.append(QString());
            break;
        }
    }
    return fields;
}

} // namespace qdx
