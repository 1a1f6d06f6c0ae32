// The poly text kind's binary record and JSON object.

#include "runtime/items/poly_text.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_members.h"
#include "runtime/describe/json_stored.h"
#include "runtime/items/item_records.h"
#include "runtime/model/label.h"

#include <algorithm>

namespace qdx {

namespace {

// The first record version that stores the Data Matrix size and shape.
constexpr int32_t kDMVersion = 3010;

// Both readers, binary and JSON, go through this and the two helpers below, so a stored number
// turns into the same value whichever format it came from.
TQDXPolyType PolyTypeOf(int64_t aValue) {
    return EnumOr(aValue, TQDXPolyType::poDataMatrix, TQDXPolyType::poText);
}

TECC200Size DMSizeOf(int64_t aValue) {
    return EnumOr(aValue, TECC200Size::ecc200_16x48, TECC200Size::ecc200_Autosize);
}

TECC200Shape DMShapeOf(int64_t aValue) {
    return EnumOr(aValue, TECC200Shape::ecc200_Rectangle, TECC200Shape::ecc200_Square);
}

} // namespace

// --- binary record

void TQDXBasePoly::WriteData(TBinaryWriter& aWriter) const {
    // The item kind goes out ahead of the base fields. ReadData has no read of its own for it, so
    // the tag must be off the stream before the poly text's own fields are reached.
    aWriter.WriteInt32(Ord(TQDXItemType::itPolyText));
    TQDXBaseItem::WriteData(aWriter);
    aWriter.WriteInt16(Ord(fType));
    aWriter.WriteInt16(Ord(fHorzAlign));
    aWriter.WriteInt16(Ord(fVertAlign));
    aWriter.WriteInt32(fPaddingX);
    aWriter.WriteInt32(fPaddingY);
    aWriter.WriteInt32(fRadio);
    aWriter.WriteString(fData);
    aWriter.WriteInt32(Ord(fCodeType));
    aWriter.WriteInt32(Ord(fCheckType));
    aWriter.WriteInt32(Ord(f128Auto));
    aWriter.WriteInt16(Ord(fEncoding));
    // Size and shape are written unconditionally, the size as 32 bits and the shape as one byte.
    // What is written here can therefore only be read back under a version of at least kDMVersion.
    aWriter.WriteInt32(Ord(fDMSize));
    aWriter.WriteByte(Ord(fDMShape));
    aWriter.WriteInt32(fBarWidth);
    aWriter.WriteInt32(fBarHeight);
    aWriter.WriteInt32(fDistance);
    aWriter.WriteSingle(fFactor);
    aWriter.WriteBool(fShowNumber);
    aWriter.WriteBool(fCheckSum);
    aWriter.WriteBool(fFill);
    aWriter.WriteUInt32(fBackColor);
    // The count has to precede the runs, because the reader learns from it how many records
    // follow. The runs go out in list order, which is also the order they are drawn in.
    aWriter.WriteInt32(GetItemCount());
    for (const auto& run : fItems)
        run->WriteData(aWriter);
}

// The order and widths of these reads must mirror WriteData exactly, since the record carries no
// field names. Values go straight into the fields and not through setters, so derived state is
// stale until AfterRead at the end.
void TQDXBasePoly::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDXBaseItem::ReadData(aVersion, aReader, aReadType);
    fType = PolyTypeOf(aReader.ReadInt16());
    fHorzAlign = HorzAlignOf(aReader.ReadInt16());
    fVertAlign = VertAlignOf(aReader.ReadInt16());
    // Negative padding is raised to zero, so a stored -500 becomes 0. The radius below is taken as
    // it stands.
    fPaddingX = std::max(aReader.ReadInt32(), 0);
    fPaddingY = std::max(aReader.ReadInt32(), 0);
    fRadio = aReader.ReadInt32();
    fData = aReader.ReadString();
    fCodeType = BarTypeOf(aReader.ReadInt32());
    fCheckType = CheckTypeOf(aReader.ReadInt32());
    f128Auto = PlanOf(aReader.ReadInt32());
    fEncoding = QREncodingOf(aReader.ReadInt16());
    // Older records lack these two fields. With version 3009 the next bytes are already the bar
    // width, so reading a size here would shift everything after it. The members then keep the
    // values they had before the read.
    if (aVersion >= kDMVersion) {
        fDMSize = DMSizeOf(aReader.ReadInt32());
        fDMShape = DMShapeOf(aReader.ReadByte());
    }
    fBarWidth = aReader.ReadInt32In("bar width", 0, kMaxBarWidth);
    fBarHeight = aReader.ReadInt32();
    fDistance = aReader.ReadInt32In("distance", 0, kMaxBarDistance);
    fFactor = aReader.ReadSingleIn("factor", -kStoredFactorLimit, kStoredFactorLimit);
    fShowNumber = aReader.ReadBool();
    fCheckSum = aReader.ReadBool();
    fFill = aReader.ReadBool();
    fBackColor = aReader.ReadUInt32();
    // The smallest run record: its fixed fields and five empty strings.
    const int64_t count = aReader.CheckCount(aReader.ReadInt32(), 25);
    // A read replaces the runs. Without this, reading into an item that already has some would
    // append the stored ones behind them.
    fItems.clear();
    // The constructor enters the new run in this item's list, so the bare new has an owner before
    // the run's fields are read, and the runs end up in record order.
    for (int64_t i = 0; i < count; ++i)
        (new TQDXDataPoly(this))->ReadData(aVersion, aReader);
    // This has to wait until the runs and all code settings are in place, as it works on the
    // finished item.
    AfterRead();
}

// Shared end of both readers, which bypass the setters and so trigger no updates on the way.
// StateCalc comes last so that it sees what the three steps before it left behind.
void TQDXBasePoly::AfterRead() {
    CheckBarcode();
    Encode();
    CheckFactor();
    StateCalc();
}

// --- JSON

TJsonObject TQDXBasePoly::WriteJson() const {
    TJsonObject json = TQDXBaseItem::WriteJson();
    // Enumerations are stored as their ordinals, here and below. Reordering or inserting
    // enumerators would change the meaning of existing documents.
    json["PolyType"] = Ord(fType);
    json["Data"] = JsonText(fData);
    // The radius is scaled by the label's unit, the other lengths by a fixed 1000 base units to
    // the millimetre, so a padding of 2500 stands for 2.5 mm. ReadJson must use the same factor
    // for each key.
    json["Radio"] = LengthJson(fRadio, UnitFactor(Units()));
    json["PaddingX"] = LengthJson(fPaddingX, 1000);
    json["PaddingY"] = LengthJson(fPaddingY, 1000);
    json["HorzAlign"] = Ord(fHorzAlign);
    json["VertAlign"] = Ord(fVertAlign);
    json["BarcodeType"] = Ord(fCodeType);
    json["CheckType"] = Ord(fCheckType);
    json["AutoType128"] = Ord(f128Auto);
    json["Encoding"] = Ord(fEncoding);
    json["DMSize"] = Ord(fDMSize);
    json["DMShape"] = Ord(fDMShape);
    json["BarWidth"] = LengthJson(fBarWidth, 1000);
    json["BarHeight"] = LengthJson(fBarHeight, 1000);
    json["Distance"] = LengthJson(fDistance, 1000);
    json["Factor"] = SingleJson(fFactor);
    json["CheckSum"] = fCheckSum;
    json["ShowNumber"] = fShowNumber;
    json["Filled"] = fFill;
    json["FillColor"] = TJSONUtils::SetAlphaColor(fBackColor);
    TJsonArray runs = TJsonArray::array();
    // Each run appends its own object, so the array keeps the order of the list.
    for (const auto& run : fItems)
        run->WriteJson(runs);
    json["Items"] = std::move(runs);
    return json;
}

void TQDXBasePoly::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDXBaseItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    // Unlike the binary reader, this one looks members up by key, so the order of reads is free
    // and the Data Matrix members need no version test.
    fType = PolyTypeOf(json.Int<int16_t>("PolyType"));
    fData = json.String("Data");
    // The factor comes from the label's unit, so that unit must already be the one the document
    // was written with when this item is read.
    fRadio = StoredLength<int32_t>(json, "Radio", UnitFactor(Units()));
    fPaddingX = std::max(StoredLength<int32_t>(json, "PaddingX", 1000), 0);
    fPaddingY = std::max(StoredLength<int32_t>(json, "PaddingY", 1000), 0);
    fHorzAlign = HorzAlignOf(json.Int<int16_t>("HorzAlign"));
    fVertAlign = VertAlignOf(json.Int<int16_t>("VertAlign"));
    fCodeType = BarTypeOf(json.Int<int32_t>("BarcodeType"));
    fCheckType = CheckTypeOf(json.Int<int32_t>("CheckType"));
    f128Auto = PlanOf(json.Int<int32_t>("AutoType128"));
    fEncoding = QREncodingOf(json.Int<int16_t>("Encoding"));
    fDMSize = DMSizeOf(json.Int<int32_t>("DMSize"));
    fDMShape = DMShapeOf(json.Int<int32_t>("DMShape"));
    // Bar width, distance and factor get the same bounds as in the binary reader. Change a limit
    // in both places, or the two formats will accept different items.
    fBarWidth = static_cast<int32_t>(StoredLength(json, "BarWidth", 1000, 0, kMaxBarWidth));
    fBarHeight = StoredLength<int32_t>(json, "BarHeight", 1000);
    fDistance = static_cast<int32_t>(StoredLength(json, "Distance", 1000, 0, kMaxBarDistance));
    fFactor = StoredSingle(json, "Factor", -kStoredFactorLimit, kStoredFactorLimit);
    fCheckSum = json.Bool("CheckSum");
    fShowNumber = json.Bool("ShowNumber");
    fFill = json.Bool("Filled");
    fBackColor = json.Color("FillColor");
    // As in ReadData, the old runs go first, since each run constructed below adds itself to the
    // list.
    fItems.clear();
    for (const TJsonObject& element : json.Objects("Items"))
        (new TQDXDataPoly(this))->ReadJson(aVersion, json.Element(element, "Items"));
    AfterRead();
}

} // namespace qdx
