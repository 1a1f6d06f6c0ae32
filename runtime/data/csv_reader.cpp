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

QStringList SplitCsvText(const QString& aText) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = aText.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = aText[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        lines.append(aText.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < n && aText[i + 1] == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    if (start < n) lines.append(aText.mid(start));
    return lines;
}

QStringList ReadCsvLines(const QString& aFileName) {
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Cannot open file %1").arg(aFileName));
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return SplitCsvText(QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3));
    return SplitCsvText(Cp1252ToString(bytes));
}

QStringList TCsvSplitter::Split(const QString& aLine) const {
    QStringList fields;
    const qsizetype n = aLine.size();
    if (n == 0) return fields;
    qsizetype i = 0;
    for (;;) {
        QString field;
        if (!fQuote.isNull() && aLine[i] == fQuote) {
            ++i;
            while (i < n) {
                if (aLine[i] == fQuote) {
                    if (i + 1 < n && aLine[i + 1] == fQuote) {
                        field.append(fQuote);
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.append(aLine[i++]);
            }
        }
        const qsizetype sep = aLine.indexOf(fSep, i);
        const qsizetype end = sep < 0 ? n : sep;
        field.append(QStringView(aLine).mid(i, end - i));
        fields.append(field);
        if (sep < 0) break;
        i = sep + 1;
        if (i == n) {
            fields.append(QString());
            break;
        }
    }
    return fields;
}

} // namespace qdx
