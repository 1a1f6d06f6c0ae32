// libFuzzer target: the symbol library reader. Whatever it loads before a read error, the writer
// writes again, and the written library loads back to the same bytes.

#include "runtime/core/errors.h"
#include "runtime/symbols/library.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    using namespace qdx;
    const QByteArray input(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    TQDXLibrary read;
    try {
        read.LoadFromStream(input, QStringLiteral("*"));
    } catch (const EQDXError&) {
    }
    QByteArray written;
    read.SaveToStream(written);
    TQDXLibrary back;
    try {
        back.LoadFromStream(written, QStringLiteral("*"));
    } catch (const EQDXError&) {
        std::abort();
    }
    QByteArray again;
    back.SaveToStream(again);
    if (again != written) std::abort();
    return 0;
}
