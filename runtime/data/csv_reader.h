#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace qdx {

enum class TQDXCsvSep : uint8_t { scvNone, scvSemicolon, scvComma, scvTabulator, scvSpace };
enum class TQDXCsvQuote : uint8_t { scqNone, scqQuotes, scqDoubleQuotes };

// ';' also stands for scvNone: a file read before the user chose a separator splits at ';'.
QChar CsvSepChar(TQDXCsvSep aSep);
// The quote character, or a null QChar for scqNone.
QChar CsvQuoteChar(TQDXCsvQuote aQuote);

// The lines of a CSV file: UTF-8 when it starts with EF BB BF (the mark is dropped), Windows-1252
// otherwise. Lines end at CR LF, CR or LF and a final line break adds no empty line. The caller
// checks that the file exists; a file that cannot be read raises EReadError.
QStringList ReadCsvLines(const QString& aFileName);
QStringList SplitCsvText(const QString& aText);

// Splits one line into fields at the separator only (blanks are kept). A field that starts with
// the quote character runs to the next single quote, a doubled quote standing for one; text
// between a closing quote and the next separator is kept with the field. A separator at the end
// of the line adds an empty field; an empty line has no fields.
class TCsvSplitter {
public:
    TCsvSplitter() = default;
    TCsvSplitter(QChar aSep, QChar aQuote) : fSep(aSep), fQuote(aQuote) {}
    TCsvSplitter(TQDXCsvSep aSep, TQDXCsvQuote aQuote)
        : fSep(CsvSepChar(aSep)), fQuote(CsvQuoteChar(aQuote)) {}

    QStringList Split(const QString& aLine) const;

private:
    QChar fSep = QLatin1Char(';');
    QChar fQuote = QLatin1Char('"');
};

} // namespace qdx
