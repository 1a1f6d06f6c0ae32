// libFuzzer target: the CSV reader, decoding, line splitting and field splitting. The first byte
// picks the separator and the quote, the rest is the file.

#include "runtime/core/cp1252.h"
#include "runtime/data/csv_reader.h"

#include <QByteArray>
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
    for (const QString& line : SplitCsvText(text)) {
        // No line keeps a line break, and no field can be longer than its line.
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n'))) std::abort();
        for (const QString& field : splitter.Split(line))
            if (field.size() > line.size()) std::abort();
    }
    return 0;
}
