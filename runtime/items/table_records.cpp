// The table's binary record and JSON object.

#include "runtime/items/table.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/stored_enums.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_members.h"
#include "runtime/describe/json_stored.h"
#include "runtime/items/item_records.h"
#include "runtime/model/label.h"

#include <algorithm>

namespace qdx {

namespace {

// The shortest column record: percent, fixed flag, two empty strings, then the header (46
// bytes), row (37) and footer (48) cells with empty strings.
constexpr qsizetype kMinColumnBytes = 4 + 1 + 1 + 1 + 46 + 37 + 48;

} // namespace

// --- binary record: type number, 2D record, title, grid, paddings, detail, flags, columns

void TQDXBaseTable::WriteData(TBinaryWriter& aWriter) const {
    // The type number opens the record, yet ReadData starts with the 2D record, so this number
    // must already have been consumed when ReadData is called. From here on the two methods have
    // to name the same fields in the same order and width, because nothing in the record labels
    // them.
    aWriter.WriteInt32(Ord(TQDXItemType::itTable));
    TQDX2DItem::WriteData(aWriter);
    fTitle->WriteData(aWriter);
    aWriter.WriteInt16(Ord(fGridType));
    aWriter.WriteInt32(fGridWidth);
    aWriter.WriteUInt32(fGridColor);
    aWriter.WriteInt32(fPaddingX);
    aWriter.WriteInt32(fPaddingY);
    aWriter.WriteString(fDetail);
    aWriter.WriteBool(fFixedSize);
    aWriter.WriteBool(fBottomFooter);
    // The count precedes the columns because ReadData needs it to know how many column records
    // follow.
    aWriter.WriteInt32(GetColumnCount());
    for (const auto& column : fColumns)
        column->WriteData(aWriter);
}

// Fields are assigned directly instead of through setters, so a half-read table is not laid out
// once per field; the recalculation happens once, at the end.
void TQDXBaseTable::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDX2DItem::ReadData(aVersion, aReader, aReadType);
    fTitle->ReadData(aVersion, aReader);
    // An ordinal outside the enum's range reads as gtBoth.
    fGridType = EnumOr(aReader.ReadInt16(), TQDXGrid::gtBoth, TQDXGrid::gtBoth);
    fGridWidth = aReader.ReadInt32();
    fGridColor = OpaqueIfClear(aReader.ReadUInt32());
    // The paddings as their setter keeps them.
    fPaddingX = std::max(aReader.ReadInt32(), 0);
    fPaddingY = std::max(aReader.ReadInt32(), 0);
    fDetail = aReader.ReadString();
    fFixedSize = aReader.ReadBool();
    fBottomFooter = aReader.ReadBool();
    // A column takes at least 138 bytes (7 + 46 + 37 + 48), so a count of 10 is plausible only
    // with 1380 bytes left. A string or cell field added to the column record changes that
    // minimum.
    const int64_t count = aReader.CheckCount(aReader.ReadInt32(), kMinColumnBytes);
    // The record replaces the columns: an undone edit reads it back into the same table.
    fColumns.clear();
    for (int64_t i = 0; i < count; ++i)
        fColumns.emplace_back(std::make_unique<TQDXColumn>(this))->ReadData(aVersion, aReader);
    // No setter has marked the layout as outdated, so it is done by hand, and only after the last
    // column, since band heights are the maximum over all columns.
    fUpdate = -1;
    StateCalc();
}

// --- JSON

TJsonObject TQDXBaseTable::WriteJson() const {
    TJsonObject json = TQDX2DItem::WriteJson();
    json["Title"] = fTitle->WriteJson();
    json["Detail"] = JsonText(fDetail);
    json["GridType"] = Ord(fGridType);
    json["GridColor"] = TJSONUtils::SetAlphaColor(fGridColor);
    // Grid width and paddings are always stored in millimetres, whereas the title's height is
    // stored in the label's own unit.
    json["GridWidth"] = LengthJson(fGridWidth, BaseUnitsPerMM);
    json["PaddingX"] = LengthJson(fPaddingX, BaseUnitsPerMM);
    json["PaddingY"] = LengthJson(fPaddingY, BaseUnitsPerMM);
    json["FixedSize"] = fFixedSize;
    json["BottomFooter"] = fBottomFooter;
    TJsonArray columns = TJsonArray::array();
    // Each column appends its own element, so the array order is the column order that ReadJson
    // restores.
    for (const auto& column : fColumns)
        column->WriteJson(columns);
    json["Columns"] = std::move(columns);
    return json;
}

void TQDXBaseTable::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDX2DItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    fTitle->ReadJson(aVersion, json.Object("Title"));
    fDetail = json.String("Detail");
    fGridType = EnumOr(json.Int<int16_t>("GridType"), TQDXGrid::gtBoth, TQDXGrid::gtBoth);
    fGridColor = OpaqueIfClear(json.Color("GridColor"));
    fGridWidth = StoredLength<int32_t>(json, "GridWidth", BaseUnitsPerMM);
    fPaddingX = std::max(StoredLength<int32_t>(json, "PaddingX", BaseUnitsPerMM), 0);
    fPaddingY = std::max(StoredLength<int32_t>(json, "PaddingY", BaseUnitsPerMM), 0);
    fFixedSize = json.Bool("FixedSize");
    fBottomFooter = json.Bool("BottomFooter");
    // As in the binary reader, the stored columns replace the present ones; without this they
    // would be appended.
    fColumns.clear();
    for (const TJsonObject& element : json.Objects("Columns"))
        fColumns.emplace_back(std::make_unique<TQDXColumn>(this))
            ->ReadJson(aVersion, json.Element(element, "Columns"));
    fUpdate = -1;
    StateCalc();
}

} // namespace qdx
