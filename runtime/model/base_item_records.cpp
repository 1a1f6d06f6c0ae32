// The part of every item record that all kinds share: binary and JSON.

#include "runtime/core/errors.h"
#include "runtime/core/item_kinds.h"
#include "runtime/core/units.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/layer.h"

#include <limits>

namespace qdx {

namespace {

// Only these kinds take their point count from the record.
bool GrowsPoints(TQDXItemType aType) {
    return HasKindTrait(aType, TQDXKindTrait::ktGrowsPoints);
}

double Round3(double aValue) {
    return static_cast<double>(RoundHalfEven(aValue * 1000.0)) / 1000.0;
}

// Missing members, and members of another type, read as 0, false or the empty text.
int64_t JsonInt(const TJsonObject& aJson, const char* aName) {
    const auto it = aJson.find(aName);
    if (it == aJson.end() || !it->is_number()) return 0;
    if (it->is_number_float()) return static_cast<int64_t>(it->get<double>());
    if (it->is_number_unsigned())
        return static_cast<int64_t>(std::min<uint64_t>(it->get<uint64_t>(), INT64_MAX));
    return it->get<int64_t>();
}

double JsonFloat(const TJsonObject& aJson, const char* aName) {
    const auto it = aJson.find(aName);
    return it != aJson.end() && it->is_number() ? it->get<double>() : 0.0;
}

bool JsonBool(const TJsonObject& aJson, const char* aName) {
    const auto it = aJson.find(aName);
    return it != aJson.end() && it->is_boolean() && it->get<bool>();
}

QString JsonText(const TJsonObject& aJson, const char* aName) {
    const auto it = aJson.find(aName);
    if (it == aJson.end() || !it->is_string()) return {};
    return QString::fromStdString(it->get<std::string>());
}

int32_t ToInt32(int64_t aValue) {
    return static_cast<int32_t>(std::clamp<int64_t>(aValue, INT32_MIN, INT32_MAX));
}

} // namespace

// --- binary

void TQDXBaseItem::WriteData(TBinaryWriter& aWriter) const {
    // The count is stored in 16 bits; more points would give a record no reader can follow.
    if (fPoints.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
        throw EWriteError(QStringLiteral("%1 has %2 points; a record holds at most %3")
                              .arg(fID)
                              .arg(fPoints.size())
                              .arg(std::numeric_limits<int16_t>::max()));
    aWriter.WriteInt32(fInID);
    aWriter.WriteString(fID);
    aWriter.WriteInt16(fOwner->LayerIdx(fLayer));
    aWriter.WriteUInt32(fColor);
    aWriter.WriteInt32(fPenWidth);
    aWriter.WriteInt32(Ord(fAngle));
    aWriter.WriteInt32(fOptions.ToBits());
    aWriter.WriteInt16(static_cast<int16_t>(fPoints.size()));
    for (const TQDXPto& p : fPoints) {
        aWriter.WriteInt64(p.bX());
        aWriter.WriteInt64(p.bY());
    }
}

void TQDXBaseItem::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    (void)aVersion;
    fInID = aReader.ReadInt32();
    fID = aReader.ReadString();
    if (aReadType == TQDXReadType::rdPaste) {
        fInID = fOwner->NextID();
        SetName();
    } else {
        fOwner->RaiseMaxID(fInID);
    }
    const int16_t layer = aReader.ReadInt16();
    fLayer = fOwner->GetLayer(layer >= 0 && layer < fOwner->GetLayersCount() ? layer + 1 : 1);
    fColor = aReader.ReadUInt32();
    fPenWidth = aReader.ReadInt32();
    // Quarter turns outside 0 to 3 are kept as stored.
    fAngle = static_cast<TQDXAngle>(aReader.ReadInt32() & 0xFF);
    fOptions = TQDLayerOpts::FromBits(static_cast<uint16_t>(aReader.ReadInt32() & 0xFFFF));
    ReadPoints(aReader, GrowsPoints(fItemType));
}

void TQDXBaseItem::ReadPoints(TBinaryReader& aReader, bool aResize) {
    const auto count = static_cast<int32_t>(aReader.CheckCount(aReader.ReadInt16(), 16));
    if (aResize) fPoints.assign(static_cast<size_t>(count), TQDXPto{});
    // A fixed-count kind keeps its own number of points; surplus pairs are read and dropped so
    // that the fields after them stay aligned.
    for (int32_t i = 1; i <= count; ++i) {
        const int64_t x = aReader.ReadInt64();
        const int64_t y = aReader.ReadInt64();
        SetBase(i, x, y);
    }
}

// --- JSON

TJsonObject TQDXBaseItem::WriteJson() const {
    TJsonObject json = TJsonObject::object();
    WriteCommonJson(json);
    return json;
}

void TQDXBaseItem::WriteCommonJson(TJsonObject& aJson) const {
    aJson["Type"] = Ord(fItemType);
    aJson["TypeName"] = NameItem(fItemType).toStdString();
    aJson["InID"] = fInID;
    aJson["ID"] = fID.toStdString();
    aJson["Layer"] = fOwner->LayerIdx(fLayer);
    if (!HasKindTrait(fItemType, TQDXKindTrait::ktNoPen)) {
        aJson["Angle"] = Ord(fAngle);
        aJson["Color"] = TJSONUtils::SetAlphaColor(fColor);
        aJson["PenWidth"] = Round3(GetPenWidth());
    }
    TJsonObject options = TJsonObject::object();
    options["Visible"] = fOptions.Contains(TQDLayerOp::lopVisible);
    options["Print"] = fOptions.Contains(TQDLayerOp::lopPrint);
    options["Selectable"] = fOptions.Contains(TQDLayerOp::lopSelectable);
    options["Export"] = fOptions.Contains(TQDLayerOp::lopExport);
    aJson["Options"] = std::move(options);
    TJsonArray points = TJsonArray::array();
    for (int32_t i = 1; i <= NumPoints(); ++i) {
        TJsonObject p = TJsonObject::object();
        p["X"] = Round3(GetPointX(i));
        p["Y"] = Round3(GetPointY(i));
        points.push_back(std::move(p));
    }
    aJson["Points"] = std::move(points);
}

void TQDXBaseItem::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    (void)aVersion;
    fInID = ToInt32(JsonInt(aJson, "InID"));
    fID = JsonText(aJson, "ID");
    fOwner->RaiseMaxID(fInID);
    const int64_t layer = JsonInt(aJson, "Layer");
    fLayer = fOwner->GetLayer(
        layer >= 0 && layer < fOwner->GetLayersCount() ? static_cast<int32_t>(layer) + 1 : 1);
    if (!HasKindTrait(fItemType, TQDXKindTrait::ktNoPen)) {
        fAngle = static_cast<TQDXAngle>(ToInt32(JsonInt(aJson, "Angle")));
        const auto color = aJson.find("Color");
        fColor = color != aJson.end() && color->is_object() ? TJSONUtils::GetAlphaColor(*color) : 0;
        SetPenWidth(static_cast<float>(JsonFloat(aJson, "PenWidth")));
    }
    fOptions = TQDLayerOpts{};
    const auto options = aJson.find("Options");
    if (options != aJson.end() && options->is_object()) {
        fOptions.Set(TQDLayerOp::lopVisible, JsonBool(*options, "Visible"));
        fOptions.Set(TQDLayerOp::lopPrint, JsonBool(*options, "Print"));
        fOptions.Set(TQDLayerOp::lopSelectable, JsonBool(*options, "Selectable"));
        fOptions.Set(TQDLayerOp::lopExport, JsonBool(*options, "Export"));
    }
    const auto points = aJson.find("Points");
    if (points == aJson.end() || !points->is_array()) {
        if (GrowsPoints(fItemType)) fPoints.clear();
        return;
    }
    if (GrowsPoints(fItemType)) fPoints.assign(points->size(), TQDXPto{});
    int32_t i = 0;
    for (const auto& p : *points) {
        ++i;
        if (i > NumPoints()) break;
        if (!p.is_object()) continue;
        SetPointX(i, static_cast<float>(JsonFloat(p, "X")));
        SetPointY(i, static_cast<float>(JsonFloat(p, "Y")));
    }
}

} // namespace qdx
