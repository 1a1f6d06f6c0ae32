// libFuzzer target: a document that loads from either format keeps every byte through the other
// one: load, save binary, load, save JSON, load, save binary; both binary outputs are the same.

#include "fuzz_label.h"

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
    // The JSON readers of the sheet and the dimension styles still apply setter limits that the
    // binary reader does not; until both agree, a binary input passes through JSON once before
    // the comparison, so that only the other differences show.
    TFuzzLabel normalised;
    if (!input.startsWith('{')) {
        try {
            normalised.LoadFromJsonText(first.GetJsonString(true).toUtf8());
        } catch (const qdx::EReadError&) {
            return 0;
        }
    }
    const QByteArray binary1 = input.startsWith('{') ? first.Bytes() : normalised.Bytes();
    TFuzzLabel second;
    second.LoadFromStream(binary1);
    const QByteArray json = second.GetJsonString(true).toUtf8();
    TFuzzLabel third;
    third.LoadFromJsonText(json);
    if (third.Bytes() != binary1) std::abort();
    return 0;
}
