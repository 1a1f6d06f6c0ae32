// The link's binary record and JSON object. Neither reader binds the ends: the label does at
// the end of the read, once every item is there.

#include "runtime/items/link.h"

#include "runtime/core/coord_range.h"
#include "runtime/core/stored_enums.h"
#include "runtime/describe/json_utils.h"
#include "runtime/items/item_records.h"
#include "runtime/model/label.h"

#include <limits>

namespace qdx {

namespace {

// X and Y, Int64 each.
constexpr qsizetype kPointBytes = 16;

// Out-of-range ordinals read as the defaults, as every other kind reads its enumerations: one
// damaged link should not lose the document.
TQDLinkType LinkTypeOf(int64_t aValue) {
    return EnumOr(aValue, TQDLinkType::ltRoundCorner, TQDLinkType::ltDirLine);
}

TQDXTermType LinkTermOf(int64_t aValue) {
    return EnumOr(aValue, TQDXTermType::ttCross, TQDXTermType::ttNone);
}

} // namespace

// --- binary record: type number, base record, link type, end numbers, positions, terminators,
// line style, terminator colours, arc, route

void TQDXBaseLink::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(Ord(TQDXItemType::itLink));
    TQDXBaseItem::WriteData(aWriter);
    aWriter.WriteInt16(Ord(fLinkType));
    // An unbound end keeps the number it was stored with.
    const IQDXLink* from = FromItem();
    const IQDXLink* to = ToItem();
    aWriter.WriteInt32(from != nullptr ? from->InternalID() : fFromID);
    aWriter.WriteInt32(to != nullptr ? to->InternalID() : fToID);
    aWriter.WriteInt16(fFromIndex);
    aWriter.WriteInt16(fToIndex);
    aWriter.WriteInt16(Ord(fFromType));
    aWriter.WriteInt16(Ord(fToType));
    aWriter.WriteInt32(Ord(fLineType));
    aWriter.WriteUInt32(fFromColor);
    aWriter.WriteUInt32(fToColor);
    aWriter.WriteInt64(fRadio);
    aWriter.WriteInt64(fCx);
    aWriter.WriteInt64(fCy);
    aWriter.WriteDouble(fStart);
    aWriter.WriteDouble(fEnd);
    aWriter.WriteDouble(fSweep);
    aWriter.WriteBool(fClockWise);
    // The count is 16-bit: a longer route is cut rather than written with a wrong count.
    const size_t count = std::min<size_t>(fLinkPoints.size(), std::numeric_limits<int16_t>::max());
    aWriter.WriteInt16(static_cast<int16_t>(count));
    for (size_t i = 0; i < count; ++i) {
        aWriter.WriteInt64(fLinkPoints[i].X);
        aWriter.WriteInt64(fLinkPoints[i].Y);
    }
}

void TQDXBaseLink::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDXBaseItem::ReadData(aVersion, aReader, aReadType);
    fLinkType = LinkTypeOf(aReader.ReadInt16());
    fFromID = aReader.ReadInt32();
    fToID = aReader.ReadInt32();
    fFromBound = fToBound = false;
    fFromIndex = aReader.ReadInt16();
    fToIndex = aReader.ReadInt16();
    fFromType = LinkTermOf(aReader.ReadInt16());
    fToType = LinkTermOf(aReader.ReadInt16());
    fLineType = LineTypeOf(aReader.ReadInt32());
    fFromColor = aReader.ReadUInt32();
    fToColor = aReader.ReadUInt32();
    fRadio = aReader.ReadCoord();
    fCx = aReader.ReadCoord();
    fCy = aReader.ReadCoord();
    constexpr double kA = kStoredAngleLimit;
    fStart = aReader.ReadDoubleIn("start angle", -kA, kA);
    fEnd = aReader.ReadDoubleIn("end angle", -kA, kA);
    fSweep = aReader.ReadDoubleIn("sweep angle", -kA, kA);
    fClockWise = aReader.ReadBool();
    const int64_t count =
        aReader.CheckCount(std::max<int16_t>(aReader.ReadInt16(), 0), kPointBytes);
    fLinkPoints.assign(static_cast<size_t>(count), TQDXBase{});
    for (TQDXBase& point : fLinkPoints) {
        point.X = aReader.ReadCoord();
        point.Y = aReader.ReadCoord();
    }
    BindOutsideRead();
}

// Within a load or a paste the label binds every link once all items are there. A link read
// on its own (an undone deletion recreates the end items first) binds itself.
void TQDXBaseLink::BindOutsideRead() {
    if (fOwner->HasState(TQDXLabelState::lsReading)) return;
    SetFromID(fFromID);
    SetToID(fToID);
}

// --- JSON

TJsonObject TQDXBaseLink::WriteJson() const {
    TJsonObject json = TQDXBaseItem::WriteJson();
    json["LinkType"] = Ord(fLinkType);
    json["LineType"] = Ord(fLineType);
    json["FromID"] = fFromID;
    json["FromIndex"] = fFromIndex;
    json["FromType"] = Ord(fFromType);
    json["FromColor"] = TJSONUtils::SetAlphaColor(fFromColor);
    json["ToID"] = fToID;
    json["ToIndex"] = fToIndex;
    json["ToType"] = Ord(fToType);
    json["ToColor"] = TJSONUtils::SetAlphaColor(fToColor);
    json["Radio"] = fRadio;
    json["Cx"] = fCx;
    json["Cy"] = fCy;
    json["Start"] = fStart;
    json["End"] = fEnd;
    json["Sweep"] = fSweep;
    json["ClockWise"] = fClockWise;
    TJsonArray points = TJsonArray::array();
    for (const TQDXBase& point : fLinkPoints)
        points.push_back({{"BaseX", point.X}, {"BaseY", point.Y}});
    json["LinkPoints"] = std::move(points);
    return json;
}

// Members read with the ranges the binary record stores.
void TQDXBaseLink::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDXBaseItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    const auto coord = [](const TJsonMembers& aObject, const char* aName) {
        return aObject.Int(aName, -kMaxCoord, kMaxCoord);
    };
    fLinkType = LinkTypeOf(json.Int<int16_t>("LinkType"));
    fLineType = LineTypeOf(json.Int<int32_t>("LineType"));
    fFromID = json.Int<int32_t>("FromID");
    fFromIndex = json.Int<int16_t>("FromIndex");
    fFromType = LinkTermOf(json.Int<int16_t>("FromType"));
    fFromColor = json.Color("FromColor");
    fToID = json.Int<int32_t>("ToID");
    fToIndex = json.Int<int16_t>("ToIndex");
    fToType = LinkTermOf(json.Int<int16_t>("ToType"));
    fToColor = json.Color("ToColor");
    fFromBound = fToBound = false;
    fRadio = coord(json, "Radio");
    fCx = coord(json, "Cx");
    fCy = coord(json, "Cy");
    constexpr double kA = kStoredAngleLimit;
    fStart = json.Float("Start", -kA, kA);
    fEnd = json.Float("End", -kA, kA);
    fSweep = json.Float("Sweep", -kA, kA);
    fClockWise = json.Bool("ClockWise");
    const TJsonArray& points = json.Objects("LinkPoints");
    fLinkPoints.clear();
    fLinkPoints.reserve(std::min<size_t>(points.size(), std::numeric_limits<int16_t>::max()));
    for (const TJsonObject& element : points) {
        if (fLinkPoints.size() == std::numeric_limits<int16_t>::max()) break;
        const TJsonMembers point = json.Element(element, "LinkPoints");
        fLinkPoints.push_back(TQDXBase::Create(coord(point, "BaseX"), coord(point, "BaseY")));
    }
    BindOutsideRead();
}

} // namespace qdx
