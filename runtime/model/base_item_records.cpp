// The part of every item record that all kinds share: binary and JSON.

#include "runtime/core/coord_range.h"
#include "runtime/core/errors.h"
#include "runtime/core/item_kinds.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_stored.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/layer.h"

#include <limits>
#include <utility>

namespace qdx {

namespace {

// An item uses the first four options (visible, print, selectable, export), all that its JSON
// carries; both readers keep only those.
constexpr int32_t kItemOptionBits = 0x0F;
constexpr std::pair<const char*, TQDLayerOp> kItemOptions[] = {
    {"Visible", TQDLayerOp::lopVisible},
    {"Print", TQDLayerOp::lopPrint},
    {"Selectable", TQDLayerOp::lopSelectable},
    {"Export", TQDLayerOp::lopExport}};

// Only these kinds take their point count from the record.
bool GrowsPoints(TQDXItemType aType) {
    return HasKindTrait(aType, TQDXKindTrait::ktGrowsPoints);
}

double PointJson(int64_t aBase, int64_t aPerUnit) {
    return LengthJson(aBase, aPerUnit);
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
    const TAlphaColor color = aReader.ReadUInt32();
    const int32_t penWidth = aReader.ReadInt32();
    // Quarter turns outside 0 to 3 are kept as stored.
    const auto angle = static_cast<TQDXAngle>(aReader.ReadInt32() & 0xFF);
    // A kind without a pen keeps its own, as its JSON object, which has none, does; undo and redo
    // read back the item's own record, which an edit of those values changed.
    if (!HasKindTrait(fItemType, TQDXKindTrait::ktNoPen) || fOwner->Undoing() ||
        fOwner->Redoing()) {
        fColor = color;
        fPenWidth = penWidth;
        fAngle = angle;
    }
    fOptions = TQDLayerOpts::FromBits(static_cast<uint16_t>(aReader.ReadInt32() & kItemOptionBits));
    ReadPoints(aReader, GrowsPoints(fItemType));
}

void TQDXBaseItem::Read(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    ReadData(aVersion, aReader, aReadType);
    FinishRead(aReadType);
}

void TQDXBaseItem::ReadFromJson(int32_t aVersion, const TJsonObject& aJson,
                                TQDXReadType aReadType) {
    ReadJson(aVersion, aJson);
    FinishRead(aReadType);
}

void TQDXBaseItem::FinishRead(TQDXReadType aReadType) {
    ReadBounds();
    // A copy's number comes from its record: the label finds it by that number.
    if (fFromPreview) fOwner->fPreviewIndex.Invalidate();
    // A pasted copy lands 2 mm on paper (the label's BaseMoveInc) right of and below its
    // original and joins the selection without notifying the views. A link follows the items
    // it joins instead.
    if (aReadType != TQDXReadType::rdPaste || HasKindTrait(fItemType, TQDXKindTrait::ktConnector))
        return;
    // A copy of an item at the coordinate range's end stays within it.
    int64_t dx = fOwner->BaseMoveInc(), dy = dx;
    KeepMoveInRange(dx, dy, TQDXMoveOpt::moAll);
    BaseMove(dx, dy, 0, 0, TQDXMoveOpt::moAll, true);
    fOwner->AddToSelection(this, false);
}

void TQDXBaseItem::CheckPointsReadable() const {
    const auto beyond = [](int64_t aValue) { return aValue < -kMaxCoord || aValue > kMaxCoord; };
    for (const TQDXPto& p : fPoints)
        if (beyond(p.bX()) || beyond(p.bY()))
            throw EReadError(QStringLiteral("Item %1 (%2) reaches beyond the coordinate range")
                                 .arg(fInID)
                                 .arg(NameItem(fItemType)));
}

void TQDXBaseItem::ReadPoints(TBinaryReader& aReader, bool aResize) {
    const auto count = static_cast<int32_t>(aReader.CheckCount(aReader.ReadInt16(), 16));
    if (aResize) fPoints.assign(static_cast<size_t>(count), TQDXPto{});
    // A fixed-count kind keeps its own number of points; surplus pairs are read and dropped so
    // that the fields after them stay aligned.
    for (int32_t i = 1; i <= count; ++i) {
        const int64_t x = aReader.ReadCoord();
        const int64_t y = aReader.ReadCoord();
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
        aJson["PenWidth"] = LengthJson(fPenWidth, BaseUnitsPerMM);
    }
    TJsonObject options = TJsonObject::object();
    for (const auto& [name, bit] : kItemOptions)
        options[name] = fOptions.Contains(bit);
    aJson["Options"] = std::move(options);
    TJsonArray points = TJsonArray::array();
    const int64_t perUnit = UnitFactor(Units());
    for (int32_t i = 1; i <= NumPoints(); ++i) {
        const TQDXPto point = GetPoint(i);
        TJsonObject p = TJsonObject::object();
        p["X"] = PointJson(point.bX(), perUnit);
        p["Y"] = PointJson(point.bY(), perUnit);
        points.push_back(std::move(p));
    }
    aJson["Points"] = std::move(points);
}

TJsonMembers TQDXBaseItem::JsonMembers(const TJsonObject& aJson) const {
    return {aJson, fID.isEmpty() ? NameItem(fItemType) : fID};
}

void TQDXBaseItem::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    (void)aVersion;
    // Every number at the width of its binary field, so that both formats agree.
    fID = JsonMembers(aJson).String("ID");
    const TJsonMembers json = JsonMembers(aJson);
    fInID = json.Int<int32_t>("InID");
    fOwner->RaiseMaxID(fInID);
    const int16_t layer = json.Int<int16_t>("Layer");
    fLayer = fOwner->GetLayer(layer >= 0 && layer < fOwner->GetLayersCount() ? layer + 1 : 1);
    if (!HasKindTrait(fItemType, TQDXKindTrait::ktNoPen)) {
        // The binary reader keeps one byte of the quarter turn.
        fAngle = static_cast<TQDXAngle>(json.Int<uint8_t>("Angle"));
        fColor = json.Color("Color");
        fPenWidth = StoredLength<int32_t>(json, "PenWidth", BaseUnitsPerMM);
    }
    fOptions = TQDLayerOpts{};
    const TJsonMembers options = json.Object("Options");
    for (const auto& [name, bit] : kItemOptions)
        fOptions.Set(bit, options.Bool(name));
    const TJsonArray& points = json.Objects("Points");
    // The binary record counts its points in 16 bits.
    if (points.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
        json.Refuse("Points", "holds more points than a record can");
    if (GrowsPoints(fItemType)) fPoints.assign(points.size(), TQDXPto{});
    // Points are stored as 64-bit base units of the display unit.
    const int64_t perUnit = UnitFactor(Units());
    int32_t i = 0;
    for (const auto& p : points) {
        ++i;
        if (i > NumPoints()) break;
        const TJsonMembers point = json.Element(p, "Points");
        SetBase(i, StoredCoord(point, "X", perUnit), StoredCoord(point, "Y", perUnit));
    }
}

} // namespace qdx
