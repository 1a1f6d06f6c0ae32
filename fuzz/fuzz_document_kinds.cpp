// libFuzzer target over documents holding every kind, binary or JSON: a load either fails and
// leaves the previous document, or the document saves in both formats, each saved file reloads
// to the same bytes, and every item's SVG is well-formed XML.

#include "fuzz_label.h"
#include "support/json_lacks.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

namespace {

bool WellFormed(const QStringList& aElements) {
    QXmlStreamReader xml(QStringLiteral("<svg>") + aElements.join(QString()) +
                         QStringLiteral("</svg>"));
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    using qdx::fuzz::TFuzzLabel;
    const QByteArray input(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    TFuzzLabel label;
    label.Prepare();
    const QByteArray before = label.Bytes();
    try {
        // A JSON document is an object; a binary one starts with its version number.
        if (input.startsWith('{'))
            label.LoadFromJsonText(input);
        else
            label.LoadFromStream(input);
    } catch (const qdx::EReadError&) {
        if (label.Bytes() != before || label.IsUndoEmpty()) std::abort();
        return 0;
    }
    qdx::test::ClearSymbolFlagsJsonLacks(label);
    const QByteArray binary = label.Bytes();
    const QByteArray json = label.GetJsonUtf8(true);
    TFuzzLabel fromBinary;
    fromBinary.LoadFromStream(binary);
    if (fromBinary.Bytes() != binary) std::abort();
    TFuzzLabel fromJson;
    fromJson.LoadFromJsonText(json);
    if (fromJson.Bytes() != binary) std::abort();
    for (int32_t i = 1; i <= label.GetItemsCount(); ++i) {
        QStringList elements, defs;
        label.GetItem(i)->WriteSVG(elements, defs, qdx::TQDXExportSVG::svCurrentUnit, 1, true);
        if (!WellFormed(elements) || !WellFormed(defs)) std::abort();
    }
    return 0;
}
