// The JSON document: written whole by the label, read by it except for "Items", which the
// whole-document load reads through the descendant's item kinds; and that load.

#include "runtime/core/errors.h"
#include "runtime/core/item_kinds.h"
#include "runtime/core/json_parse.h"
#include "runtime/data/data.h"
#include "runtime/describe/json_members.h"
#include "runtime/model/back_surf.h"
#include "runtime/model/base_item.h"
#include "runtime/model/counter.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/label.h"
#include "runtime/model/label_load_guard.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "runtime/model/settings.h"
#include "runtime/symbols/lib_symbol.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace qdx {

TJsonObject TQDXBaseLabel::GetJsonWithoutItems() const {
    TJsonObject json = TJsonObject::object();
    json["Version"] = kDocVersion;
    json["EditorMode"] = Ord(fEditorMode);
    json["Units"] = Ord(fUnits);
    json["Angle"] = Ord(fAngle);
    fMeasure->WriteJson(json);
    fBackSurf->WriteJson(json);
    fSettings->WriteJson(json);
    fPrintInfo->WriteJson(json);
    fData->WriteJson(json);
    // Every symbol: unlike the binary writer, the JSON writer keeps unused ones.
    TJsonArray symbols = TJsonArray::array();
    for (const auto& symbol : fSymbols)
        symbols.push_back(symbol->WriteJson());
    json["Symbols"] = std::move(symbols);
    TJsonArray layers = TJsonArray::array();
    for (const auto& layer : fLayers)
        layer->WriteJson(layers);
    json["Layers"] = std::move(layers);
    if (StylesStored(fEditorMode)) {
        TJsonArray styles = TJsonArray::array();
        for (const auto& style : fDimStyles)
            style->WriteJson(styles);
        json["DimStyles"] = std::move(styles);
    }
    TJsonArray counters = TJsonArray::array();
    for (const auto& counter : fCounters)
        counter->WriteJson(counters);
    json["Counters"] = std::move(counters);
    return json;
}

TJsonObject TQDXBaseLabel::GetJson() const {
    TJsonObject json = GetJsonWithoutItems();
    TJsonArray items = TJsonArray::array();
    for (const auto& item : fItems)
        items.push_back(item->WriteJson());
    json["Items"] = std::move(items);
    return json;
}

QString TQDXBaseLabel::GetJsonString(bool aCompact) const {
    return QString::fromUtf8(GetJsonUtf8(aCompact));
}

namespace {

// Lets the serializer write straight into the bytes a file receives. The buffer at least
// doubles whenever it is full, separators included, so that no append leaves the growth to
// QByteArray's own policy for the few bytes it adds.
class TByteArrayOutput : public nlohmann::detail::output_adapter_protocol<char> {
public:
    explicit TByteArrayOutput(QByteArray& aOut) : fOut(aOut) {}
    void write_character(char aChar) override {
        Room(1);
        fOut.append(aChar);
    }
    void write_characters(const char* aChars, std::size_t aLength) override {
        Room(static_cast<qsizetype>(aLength));
        fOut.append(aChars, static_cast<qsizetype>(aLength));
    }

private:
    void Room(qsizetype aMore) {
        const qsizetype need = fOut.size() + aMore;
        if (need > fOut.capacity()) fOut.reserve(std::max(need, 2 * fOut.capacity()));
    }

    QByteArray& fOut;
};

// The text of the last JSON save on this thread. The next save writes into its buffer again
// once no caller holds the text any more: a large document's text would otherwise be mapped
// afresh, and every page of it faulted in, at each save.
thread_local QByteArray tJsonText;

void ReadJsonItem(TQDXBaseLabel& aLabel, const TJsonObject& aJson) {
    // As the binary reader takes it: a 32-bit number whose low seven bits name the kind.
    const auto type = TJsonMembers(aJson, QStringLiteral("an item")).Int<int32_t>("Type");
    // Unlike a binary record, an object of an unknown kind can be stepped over.
    TQDXBaseItem* item = aLabel.CreateItemOfType(StoredItemType(type), false);
    if (item != nullptr)
        item->ReadFromJson(aLabel.ReadedVersion(), aJson);
    else
        aLabel.AddLoadWarning(QStringLiteral("Item of unknown type %1 left out").arg(type));
}

} // namespace

// The same text as GetJson().dump(), but the items are written one at a time as the serializer
// would place them: a large document never holds the tree of all its items at once, whose
// hundreds of thousands of small allocations made saving grow faster than the document.
QByteArray TQDXBaseLabel::GetJsonUtf8(bool aCompact) const {
    constexpr unsigned kIndent = 2;
    const bool pretty = !aCompact;
    TJsonObject json = GetJsonWithoutItems();
    json["Items"] = TJsonArray::array();
    QByteArray& text = tJsonText;
    // Keeps the capacity unless the last text is still held elsewhere.
    text.resize(0);
    const auto sink = std::make_shared<TByteArrayOutput>(text);
    const auto put = [&](const char* aText) { sink->write_characters(aText, std::strlen(aText)); };
    nlohmann::detail::serializer<TJsonObject> out(sink, ' ');
    out.dump(json, pretty, false, kIndent);
    // "Items" is the last member: take back what follows its "[".
    text.chop(pretty ? 3 : 2);
    const QByteArray itemIndent(2 * kIndent, ' ');
    for (std::size_t i = 0; i < fItems.size(); ++i) {
        if (pretty) {
            put(i == 0 ? "\n" : ",\n");
            put(itemIndent.constData());
        } else if (i > 0) {
            put(",");
        }
        out.dump(fItems[i]->WriteJson(), pretty, false, kIndent, 2 * kIndent);
    }
    if (pretty && !fItems.empty()) {
        put("\n");
        put(QByteArray(kIndent, ' ').constData());
    }
    put(pretty ? "]\n}" : "]}");
    return text;
}

void TQDXBaseLabel::ReadJson(const TJsonObject& aJson) {
    ClearForLoad();
    const TJsonMembers document(aJson, QStringLiteral("the document"));
    fReadedVer = document.Int<int32_t>("Version");
    fEditorMode = document.Enum("EditorMode", TQDXEditorMode::emInteractive);
    if (StylesStored(fEditorMode)) Clear(TQDXClearOpt::cleBaseStyle, true);
    fUnits = document.Enum("Units", TQDXUnits::unYd);
    fAngle = fReadedVer < kDocVersion ? TQDXAngle::ag0 : document.Enum("Angle", TQDXAngle::ag270);
    // Objects checked here so that every part reads an object, a missing one as empty.
    fMeasure->ReadJson(fReadedVer, document.Object("Measures").Json());
    fBackSurf->ReadJson(fReadedVer, document.Object("BackSurface").Json());
    fSettings->ReadJson(fReadedVer, document.Object("Settings").Json());
    fPrintInfo->ReadJson(document.Object("PrintInfo").Json());
    fData->ReadJson(document.Object("Data").Json());
    for (const auto& object : document.Objects("Symbols")) {
        auto symbol = std::make_unique<TQDXLibSymbol>();
        QString message;
        // A definition read in part would draw wrongly wherever it is placed; it is left out
        // and the reason kept for the host.
        if (!symbol->ParseJson(object, message)) {
            fLoadWarnings.append(message);
            continue;
        }
        AddSymbol(symbol.release(), true);
    }
    const TJsonArray& layers = document.Objects("Layers");
    // Every item and most operations expect the first layer.
    if (layers.empty()) throw EReadError(QStringLiteral("The document holds no layer"));
    for (const auto& object : layers)
        (new TQDXLayer(this))->ReadJson(fReadedVer, object);
    if (StylesStored(fEditorMode))
        for (const auto& object : document.Objects("DimStyles"))
            (new TQDXDimStyle(this, false))->ReadJson(fReadedVer, object);
    for (const auto& object : document.Objects("Counters"))
        (new TQDXCounter(this))->ReadJson(fReadedVer, object);
}

void TQDXBaseLabel::ReadJsonItems(const TJsonObject& aJson) {
    const TJsonMembers document(aJson, QStringLiteral("the document"));
    for (const auto& object : document.Objects("Items"))
        ReadJsonItem(*this, object);
}

void TQDXBaseLabel::LoadJsonTree(const TJsonObject& aJson,
                                 const std::function<void()>& aMoreItems) {
    TLoadGuard guard(*this);
    try {
        if (!aJson.is_object()) throw EReadError(QStringLiteral("A document is a JSON object"));
        BeginRead(false);
        ReadJson(aJson);
        ReadJsonItems(aJson);
        if (aMoreItems) aMoreItems();
        EndRead(true);
        CheckItemsReadable();
    } catch (...) {
        guard.Restore(std::current_exception());
    }
    guard.Release();
}

void TQDXBaseLabel::LoadFromJson(const TJsonObject& aJson) {
    LoadJsonTree(aJson, nullptr);
}

// The items are built and read one at a time from the text, after the rest of the document: a
// tree of all of them took several times the text's size, and touching that much memory made
// a large document load slower per item than a small one.
void TQDXBaseLabel::LoadFromJsonText(const QByteArray& aText) {
    TJsonMemberStream stream(aText.constData(), static_cast<size_t>(aText.size()), "Items");
    // A document whose items come last, as every saved one, is read as the text is lexed: the
    // rest as the items' array opens, then each item. Any other text, or any failure on the way,
    // puts the old document back and leaves the load to the two passes below, which load or
    // refuse a text exactly as reading its whole tree does.
    {
        const QStringList warnings = fLoadWarnings;
        // Made as the items' array opens: a text refused before that leaves the label untouched.
        std::optional<TLoadGuard> guard;
        try {
            const bool read = stream.ReadInOnePass(
                [this, &guard](const TJsonObject& aRest) {
                    guard.emplace(*this);
                    BeginRead(false);
                    ReadJson(aRest);
                },
                [this](const TJsonObject& aItem) { ReadJsonItem(*this, aItem); });
            if (read) {
                EndRead(true);
                CheckItemsReadable();
                if (guard) guard->Release();
                return;
            }
        } catch (...) {
        }
        if (guard) {
            try {
                guard->Restore(std::make_exception_ptr(EReadError(QString())));
            } catch (const EReadError&) {
            }
            fLoadWarnings = warnings;
        }
    }
    TJsonObject json;
    try {
        json = stream.ParseRest();
    } catch (const nlohmann::json::exception& e) {
        throw EReadError(
            QStringLiteral("Invalid JSON document: %1").arg(QString::fromUtf8(e.what())));
    }
    // The tree's own items are what ParseRest kept of the items' array: values that are not
    // objects, which the reader refuses.
    LoadJsonTree(json, [&] {
        stream.ForEachObject([this](const TJsonObject& aItem) { ReadJsonItem(*this, aItem); });
    });
}

} // namespace qdx
