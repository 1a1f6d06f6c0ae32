// The placed symbol's binary record and JSON object.

#include "runtime/describe/json_stored.h"
#include "runtime/items/item_records.h"
#include "runtime/items/symbol.h"

#include <numbers>

namespace qdx {

// --- binary record: type number, base record, GUID, angle in radians, scale

void TQDXBaseSymbol::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(Ord(TQDXItemType::itSymbol));
    TQDXBaseItem::WriteData(aWriter);
    aWriter.WriteString(fGuid);
    aWriter.WriteSingle(fAngleRad);
    aWriter.WriteSingle(fScale);
}

// The definition is bound by GUID when the read ends, which also places the box.
void TQDXBaseSymbol::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDXBaseItem::ReadData(aVersion, aReader, aReadType);
    fGuid = aReader.ReadString();
    const float angle = aReader.ReadSingleIn("angle", -kStoredAngleLimit, kStoredAngleLimit);
    StoreRead(angle, aReader.ReadSingle());
}

// --- JSON

TJsonObject TQDXBaseSymbol::WriteJson() const {
    TJsonObject json = TQDXBaseItem::WriteJson();
    json["Guid"] = JsonText(fGuid);
    // The shortest degrees that give the stored radians back, else all the digits of a double.
    const double degrees = SingleJson(GetAngleDeg());
    json["Angle"] = static_cast<float>(degrees * std::numbers::pi / 180) == fAngleRad
                        ? degrees
                        : static_cast<double>(fAngleRad) * 180 / std::numbers::pi;
    json["Scale"] = fScale;
    return json;
}

void TQDXBaseSymbol::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDXBaseItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    fGuid = json.String("Guid");
    constexpr double kDegrees = kStoredAngleLimit * 180 / std::numbers::pi;
    const auto angle =
        static_cast<float>(json.Float("Angle", -kDegrees, kDegrees) * std::numbers::pi / 180);
    StoreRead(angle, StoredSingle(json, "Scale"));
}

} // namespace qdx
