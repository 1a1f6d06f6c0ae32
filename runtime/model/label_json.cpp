// The JSON document: written whole by the label, read by it except for "Items", which the
// whole-document load reads through the descendant's item kinds.

#include "runtime/core/errors.h"
#include "runtime/data/data.h"
#include "runtime/items/lib_symbol.h"
#include "runtime/model/back_surf.h"
#include "runtime/model/base_item.h"
#include "runtime/model/counter.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/json_members.h"
#include "runtime/model/label.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "runtime/model/settings.h"

#include <memory>

namespace qdx {

namespace jm = json_members;

namespace {

bool StylesStored(TQDXEditorMode aMode) {
    return aMode == TQDXEditorMode::emDrawing || aMode == TQDXEditorMode::emInteractive;
}

// A part's object; a missing one reads as an empty object, so the part takes its defaults.
const TJsonObject& PartObject(const TJsonObject& aJson, const char* aName) {
    static const TJsonObject empty = TJsonObject::object();
    const TJsonObject& member = jm::Member(aJson, aName);
    if (member.is_null()) return empty;
    if (!member.is_object())
        throw EReadError(
            QStringLiteral("JSON member %1 is not an object").arg(QLatin1String(aName)));
    return member;
}

// A list's array; a missing one is empty. Every element must be an object.
const TJsonArray& ListArray(const TJsonObject& aJson, const char* aName) {
    static const TJsonArray empty = TJsonArray::array();
    const TJsonObject& member = jm::Member(aJson, aName);
    if (member.is_null()) return empty;
    if (!member.is_array())
        throw EReadError(
            QStringLiteral("JSON member %1 is not an array").arg(QLatin1String(aName)));
    for (const auto& element : member)
        if (!element.is_object())
            throw EReadError(QStringLiteral("JSON member %1 holds a value that is not an object")
                                 .arg(QLatin1String(aName)));
    return member;
}

template <typename E> E CheckedEnum(const TJsonObject& aJson, const char* aName, E aLast) {
    return static_cast<E>(jm::Int(aJson, aName, 0, Ord(aLast)));
}

} // namespace

TJsonObject TQDXBaseLabel::GetJson() const {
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
    TJsonArray items = TJsonArray::array();
    for (const auto& item : fItems)
        items.push_back(item->WriteJson());
    json["Items"] = std::move(items);
    return json;
}

QString TQDXBaseLabel::GetJsonString(bool aCompact) const {
    const std::string text = aCompact ? GetJson().dump() : GetJson().dump(2);
    return QString::fromStdString(text);
}

void TQDXBaseLabel::ReadJson(const TJsonObject& aJson) {
    ClearForLoad();
    fReadedVer = static_cast<int32_t>(jm::Int(aJson, "Version", INT32_MIN, INT32_MAX));
    fEditorMode = CheckedEnum(aJson, "EditorMode", TQDXEditorMode::emInteractive);
    if (StylesStored(fEditorMode)) Clear(TQDXClearOpt::cleBaseStyle, true);
    fUnits = CheckedEnum(aJson, "Units", TQDXUnits::unYd);
    fAngle =
        fReadedVer < kDocVersion ? TQDXAngle::ag0 : CheckedEnum(aJson, "Angle", TQDXAngle::ag270);
    fMeasure->ReadJson(fReadedVer, PartObject(aJson, "Measures"));
    fBackSurf->ReadJson(fReadedVer, PartObject(aJson, "BackSurface"));
    fSettings->ReadJson(fReadedVer, PartObject(aJson, "Settings"));
    fPrintInfo->ReadJson(PartObject(aJson, "PrintInfo"));
    fData->ReadJson(PartObject(aJson, "Data"));
    for (const auto& object : ListArray(aJson, "Symbols")) {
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
    const TJsonArray& layers = ListArray(aJson, "Layers");
    // Every item and most operations expect the first layer.
    if (layers.empty()) throw EReadError(QStringLiteral("The document holds no layer"));
    for (const auto& object : layers)
        (new TQDXLayer(this))->ReadJson(fReadedVer, object);
    if (StylesStored(fEditorMode))
        for (const auto& object : ListArray(aJson, "DimStyles"))
            (new TQDXDimStyle(this, false))->ReadJson(fReadedVer, object);
    for (const auto& object : ListArray(aJson, "Counters"))
        (new TQDXCounter(this))->ReadJson(fReadedVer, object);
}

void TQDXBaseLabel::ReadJsonItems(const TJsonObject& aJson) {
    for (const auto& object : ListArray(aJson, "Items")) {
        const int64_t type = jm::Int(object, "Type", INT32_MIN, INT32_MAX);
        // Unlike a binary record, an object of an unknown kind can be stepped over.
        TQDXBaseItem* item = CreateItemOfType(static_cast<TQDXItemType>(type & 0x7F), false);
        if (item != nullptr) item->ReadJson(fReadedVer, object);
    }
}

} // namespace qdx
