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

// Splits one record into fields at the separator only (blanks are kept). A field that starts
// with the quote character runs to the next single quote, a doubled quote standing for one, and
// keeps the line breaks it holds; text between a closing quote and the next separator is kept
// with the field. A separator at the end of the record adds an empty field; an empty record has
// no fields.
class TCsvSplitter {
public:
    TCsvSplitter() = default;
    TCsvSplitter(QChar aSep, QChar aQuote) : fSep(aSep), fQuote(aQuote) {}
    TCsvSplitter(TQDXCsvSep aSep, TQDXCsvQuote aQuote)
        : fSep(CsvSepChar(aSep)), fQuote(CsvQuoteChar(aQuote)) {}

    QChar Separator() const { return fSep; }
    QChar Quote() const { return fQuote; }
    QStringList Split(const QString& aRecord) const;

private:
    QChar fSep = QLatin1Char(';');
    QChar fQuote = QLatin1Char('"');
};

// The lines of a text: they end at CR LF, CR or LF, and a final line break adds no empty line.
QStringList SplitTextLines(const QString& aText);

// The records of a CSV text, split as aSplitter splits their fields: a record ends at CR LF, CR
// or LF outside a quoted field, and a final line break adds no empty record. A quoted field runs
// across line breaks to its closing quote, keeping them as written; one that is never closed
// ends with its line, so that a stray quote costs one record, not the rest of the file. A byte
// order mark in front is dropped.
QStringList SplitCsvText(const QString& aText, const TCsvSplitter& aSplitter = {});

// The records of a CSV file: UTF-8 when it starts with EF BB BF (the mark is dropped),
// Windows-1252 otherwise, split as SplitCsvText does. The caller checks that the file exists; a
// file that cannot be read raises EReadError.
QStringList ReadCsvLines(const QString& aFileName, const TCsvSplitter& aSplitter = {});

} // namespace qdx
