// libFuzzer target: the binary document loader.

#include "fuzz_label.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Static, so that one application outlives this call and serves the inputs that follow; Qt
    // requires argc and argv to stay valid as long.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    const QByteArray bytes(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    qdx::fuzz::CheckLoad([&](qdx::fuzz::TFuzzLabel& aLabel) { aLabel.LoadFromStream(bytes); });
    return 0;
}
