// The arc kind's binary record and JSON.

#include "runtime/items/arc.h"

#include "runtime/core/stored_enums.h"
#include "runtime/describe/json_stored.h"
#include "runtime/items/item_records.h"
#include "runtime/model/label.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qdx {

// --- binary record: type number, base record, terminators, angles, sense, line type

void TQDXBaseArc::WriteData(TBinaryWriter& aWriter) const {
    // ReadData does not read this number itself: it opens with the base record that follows.
    aWriter.WriteInt32(Ord(TQDXItemType::itArc));
    TQDXBaseItem::WriteData(aWriter);
    // The fields carry no tags, so their order and widths are the format. A change here needs the
    // same change in ReadData, or each later field is read from the wrong bytes.
    aWriter.WriteInt16(Ord(fFromType));
    aWriter.WriteInt16(Ord(fToType));
    aWriter.WriteUInt32(fFromColor);
    aWriter.WriteUInt32(fToColor);
    aWriter.WriteInt32(fSizeFrom);
    aWriter.WriteInt32(fSizeTo);
    aWriter.WriteDouble(fStartAngle);
    aWriter.WriteDouble(fEndAngle);
    aWriter.WriteDouble(fSweepAngle);
    aWriter.WriteBool(fClockWise);
    aWriter.WriteInt32(Ord(fLineType));
}

void TQDXBaseArc::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDXBaseItem::ReadData(aVersion, aReader, aReadType);
    // The highest terminator type accepted. A type added after ttCross is refused until this bound
    // moves, here and in ReadJson.
    constexpr TQDXTermType kLast = TQDXTermType::ttCross;
    // Each value is read in a statement of its own, because C++ leaves the order of evaluating
    // call arguments open and reads placed inside the AssignStored call could consume the stream
    // out of order.
    const TQDXTermType from = CheckedEnum(aReader.ReadInt16(), kLast, "terminator type");
    const TQDXTermType to = CheckedEnum(aReader.ReadInt16(), kLast, "terminator type");
    const TAlphaColor fromColor = aReader.ReadUInt32();
    const TAlphaColor toColor = aReader.ReadUInt32();
    const int32_t sizeFrom = aReader.ReadInt32();
    const int32_t sizeTo = aReader.ReadInt32();
    AssignStored(from, to, fromColor, toColor, sizeFrom, sizeTo);
    constexpr double kA = kStoredAngleLimit;
    // The limit applies on both sides of zero, since the sweep may be negative. ReadJson uses the
    // same limit, so both forms accept the same angles.
    fStartAngle = aReader.ReadDoubleIn("start angle", -kA, kA);
    fEndAngle = aReader.ReadDoubleIn("end angle", -kA, kA);
    fSweepAngle = aReader.ReadDoubleIn("sweep angle", -kA, kA);
    fClockWise = aReader.ReadBool();
    fLineType = LineTypeOf(aReader.ReadInt32());
}

// --- JSON. The angles are written whole: three decimals of a radian move the ends by up to
// half a thousandth of the radius and would part the JSON twin from the binary one.

TJsonObject TQDXBaseArc::WriteJson() const {
    TJsonObject json = TQDXBaseItem::WriteJson();
    json["FromType"] = Ord(fFromType);
    // The scale of 1000 has to match the one ReadJson passes to StoredLength, or a size would
    // change on every save and load.
    json["SizeFrom"] = LengthJson(BaseSizeFrom(), 1000);
    json["FromColor"] = TJSONUtils::SetAlphaColor(fFromColor);
    json["ToType"] = Ord(fToType);
    json["SizeTo"] = LengthJson(BaseSizeTo(), 1000);
    json["ToColor"] = TJSONUtils::SetAlphaColor(fToColor);
    json["StartAngle"] = fStartAngle;
    json["EndAngle"] = fEndAngle;
    json["SweepAngle"] = fSweepAngle;
    json["ClockWise"] = fClockWise;
    json["LineType"] = Ord(fLineType);
    return json;
}

void TQDXBaseArc::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDXBaseItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    constexpr TQDXTermType kLast = TQDXTermType::ttCross;
    fFromType = json.Enum("FromType", kLast);
    fToType = json.Enum("ToType", kLast);
    fFromColor = json.Color("FromColor");
    fToColor = json.Color("ToColor");
    // A size out of range is moved to the nearest limit and the rest of the item still loads.
    fSizeFrom = std::clamp(StoredLength<int32_t>(json, "SizeFrom", 1000), kMinSize, kMaxSize);
    fSizeTo = std::clamp(StoredLength<int32_t>(json, "SizeTo", 1000), kMinSize, kMaxSize);
    constexpr double kA = kStoredAngleLimit;
    fStartAngle = json.Float("StartAngle", -kA, kA);
    fEndAngle = json.Float("EndAngle", -kA, kA);
    fSweepAngle = json.Float("SweepAngle", -kA, kA);
    fClockWise = json.Bool("ClockWise");
    fLineType = LineTypeOf(json.Int<int32_t>("LineType"));
}

} // namespace qdx
