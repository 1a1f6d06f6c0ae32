// libFuzzer target: a document that loads from either format keeps every byte through the other
// one: load, save binary, load, save JSON, load, save binary; both binary outputs are the same.

#include "fuzz_label.h"
#include "support/json_lacks.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    using qdx::fuzz::TFuzzLabel;
    const QByteArray input(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    TFuzzLabel first;
    try {
        // A JSON document is an object; a binary one starts with its version number.
        if (input.startsWith('{'))
            first.LoadFromJsonText(input);
        else
            first.LoadFromStream(input);
    } catch (const qdx::EReadError&) {
        return 0;
    }
    // Compared from the input itself: JSON carries every other field of the binary record.
    qdx::test::ClearSymbolFlagsJsonLacks(first);
    const QByteArray binary1 = first.Bytes();
    TFuzzLabel second;
    second.LoadFromStream(binary1);
    const QByteArray json = second.GetJsonUtf8(true);
    TFuzzLabel third;
    third.LoadFromJsonText(json);
    if (third.Bytes() != binary1) std::abort();
    return 0;
}
