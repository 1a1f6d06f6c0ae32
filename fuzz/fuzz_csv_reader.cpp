// libFuzzer target: the CSV reader, decoding, record splitting and field splitting. The first byte
// picks the separator and the quote, the rest is the file.

#include "runtime/core/cp1252.h"
#include "runtime/data/csv_reader.h"

#include <QByteArray>
#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    using namespace qdx;
    if (aSize == 0) return 0;
    const auto sep = static_cast<TQDXCsvSep>(aData[0] % 5);
    const auto quote = static_cast<TQDXCsvQuote>(aData[0] / 5 % 3);
    const QByteArray bytes(reinterpret_cast<const char*>(aData + 1),
                           static_cast<qsizetype>(aSize - 1));
    const QString text = bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.sliced(3))
                                                          : Cp1252ToString(bytes);
    const TCsvSplitter splitter(sep, quote);
    const QChar quoteChar = splitter.Quote();
    for (const QString& record : SplitCsvText(text, splitter)) {
        // A record keeps a line break only inside a quoted field, so behind a quote character.
        const auto lineBreak = std::find_if(record.begin(), record.end(), [](QChar c) {
            return c == QLatin1Char('\r') || c == QLatin1Char('\n');
        });
        if (lineBreak != record.end() &&
            (quoteChar.isNull() || std::find(record.begin(), lineBreak, quoteChar) == lineBreak))
            std::abort();
        // Each character of a field comes from a character of its record of its own.
        qsizetype held = 0;
        for (const QString& field : splitter.Split(record))
            held += field.size();
        if (held > record.size()) std::abort();
    }
    return 0;
}
