// libFuzzer target: the JSON document loader, from the text on. The text reader, which reads the
// items one at a time, must load or refuse every text as reading one tree of the whole text does.

#include "fuzz_label.h"
#include "runtime/core/json_parse.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

namespace {

struct TOutcome {
    QString error;
    QByteArray bytes;
    QStringList warnings;
    bool operator==(const TOutcome&) const = default;
};

template <class TLoad> TOutcome Outcome(TLoad&& aLoad) {
    qdx::fuzz::TFuzzLabel label;
    // What a load keeps of the warnings of the one before depends on how far it got.
    label.AddLoadWarning(QStringLiteral("from the load before"));
    TOutcome outcome;
    try {
        aLoad(label);
    } catch (const qdx::EReadError& e) {
        outcome.error = e.Text();
    }
    outcome.bytes = label.Bytes();
    outcome.warnings = label.LoadWarnings();
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    const QByteArray text(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    qdx::fuzz::CheckLoad([&](qdx::fuzz::TFuzzLabel& aLabel) { aLabel.LoadFromJsonText(text); });
    const TOutcome fromText =
        Outcome([&](qdx::fuzz::TFuzzLabel& aLabel) { aLabel.LoadFromJsonText(text); });
    const TOutcome fromTree = Outcome([&](qdx::fuzz::TFuzzLabel& aLabel) {
        try {
            aLabel.LoadFromJson(qdx::ParseJsonText(text.constData(), aSize));
        } catch (const nlohmann::json::exception& e) {
            throw qdx::EReadError(
                QStringLiteral("Invalid JSON document: %1").arg(QString::fromUtf8(e.what())));
        }
    });
    if (!(fromText == fromTree)) std::abort();
    return 0;
}
