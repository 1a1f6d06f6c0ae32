// The packaging outline's binary record and JSON object. The binding and the notation are
// stored from document version 3100 on.

#include "runtime/items/package.h"

#include "runtime/core/units.h"
#include "runtime/describe/json_stored.h"
#include "runtime/items/item_records.h"
#include "runtime/model/label.h"

#include <cmath>
#include <limits>

namespace qdx {

namespace {

// Both readers test this version, but the writers do not: they put out the binding and notation
// whatever the document's version. A record of version 3099 ends at the font colour, one of 3100
// has three more values.
constexpr int32_t kBindingVersion = 3100;

// Both readers get the style here, so a stored number means the same in the binary and JSON forms.
// The fallback poSolidDim is also the style a new item starts with.
TQDXPackageStyle PackageStyleOf(int64_t aValue) {
    return EnumOr(aValue, TQDXPackageStyle::poPartDrillDim, TQDXPackageStyle::poSolidDim);
}

} // namespace

// --- binary record

void TQDXBasePackage::WriteData(TBinaryWriter& aWriter) const {
    // The record has no field names, so the order and width of these writes must match the reads
    // in ReadData; a new value belongs at the end, read under its own version test. The face flag,
    // drills and slots are not written, since a load rebuilds them from fData.
    aWriter.WriteInt32(Ord(TQDXItemType::itPackage));
    TQDX2DItem::WriteData(aWriter);
    aWriter.WriteInt32(Ord(fLineType));
    aWriter.WriteInt32(fRadio);
    aWriter.WriteInt32(Ord(fStyle));
    aWriter.WriteSingle(fShape.Width);
    aWriter.WriteSingle(fShape.Length);
    aWriter.WriteSingle(fShape.Height);
    aWriter.WriteString(fBinding.fFormat);
    aWriter.WriteString(fNameWidth);
    aWriter.WriteString(fNameLength);
    aWriter.WriteString(fNameHeight);
    aWriter.WriteUInt32(fBoxColor);
    aWriter.WriteInt32(fFontHSizes);
    aWriter.WriteInt32(fFontHBox);
    aWriter.WriteUInt32(fFontColor);
    aWriter.WriteString(fBinding.fField);
    aWriter.WriteString(fData);
    aWriter.WriteInt16(Ord(fBinding.fFillType));
}

void TQDXBasePackage::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDX2DItem::ReadData(aVersion, aReader, aReadType);
    fLineType = LineTypeOf(aReader.ReadInt32());
    fRadio = aReader.ReadInt32();
    fStyle = PackageStyleOf(aReader.ReadInt32());
    // These sizes count when there is no notation; otherwise the parse further down replaces them.
    fShape.Width = aReader.ReadFiniteSingle("package width");
    fShape.Length = aReader.ReadFiniteSingle("package length");
    fShape.Height = aReader.ReadFiniteSingle("package height");
    fBinding.fFormat = aReader.ReadString();
    fNameWidth = aReader.ReadString();
    fNameLength = aReader.ReadString();
    fNameHeight = aReader.ReadString();
    fBoxColor = aReader.ReadUInt32();
    fFontHSizes = aReader.ReadInt32();
    fFontHBox = aReader.ReadInt32();
    fFontColor = aReader.ReadUInt32();
    if (aVersion >= kBindingVersion) {
        fBinding.fField = aReader.ReadString();
        fData = aReader.ReadString();
        fBinding.fFillType = FillTypeOf(aReader.ReadInt16());
    }
    // An older record leaves the item unbound, whatever fBinding holds.
    aIsData = aVersion >= kBindingVersion && fBinding.HasData();
    // The parse depends on fStyle, as d and s lines are errors outside the drill styles, so it has
    // to follow the style's read. The quiet form keeps a faulty notation from stopping the load of
    // the rest of the label.
    if (!fData.isEmpty()) ParseQuietly();
    StateCalc();
}

// --- JSON

TJsonObject TQDXBasePackage::WriteJson() const {
    TJsonObject json = TQDX2DItem::WriteJson();
    json["LineType"] = Ord(fLineType);
    // The radius is scaled by the units in force, and ReadJson scales it back by the same call, so
    // Units() must give the same answer at both ends.
    json["Radio"] = LengthJson(fRadio, UnitFactor(Units()));
    json["Style"] = Ord(fStyle);
    json["Width"] = SingleJson(fShape.Width);
    json["Length"] = SingleJson(fShape.Length);
    json["Height"] = SingleJson(fShape.Height);
    json["Format"] = JsonText(fBinding.fFormat);
    json["NameWidth"] = JsonText(fNameWidth);
    json["NameLength"] = JsonText(fNameLength);
    json["NameHeight"] = JsonText(fNameHeight);
    json["BoxColor"] = TJSONUtils::SetAlphaColor(fBoxColor);
    // Font heights use a fixed 1000 instead, the factor of FontHeightSize(), by which 4000 base
    // units are 4 mm.
    json["Font"] = TJsonObject{{"FontHeightSize", LengthJson(fFontHSizes, 1000)},
                               {"FontHeightBox", LengthJson(fFontHBox, 1000)},
                               {"FontColor", TJSONUtils::SetAlphaColor(fFontColor)}};
    json["Data"] = TJsonObject{{"Field", JsonText(fBinding.fField)},
                               {"Data", JsonText(fData)},
                               {"FillType", Ord(fBinding.fFillType)}};
    return json;
}

void TQDXBasePackage::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDX2DItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    fLineType = LineTypeOf(json.Int<int32_t>("LineType"));
    fRadio = StoredLength<int32_t>(json, "Radio", UnitFactor(Units()));
    fStyle = PackageStyleOf(json.Int<int32_t>("Style"));
    fShape.Width = StoredSingle(json, "Width");
    fShape.Length = StoredSingle(json, "Length");
    fShape.Height = StoredSingle(json, "Height");
    fBinding.fFormat = json.String("Format");
    fNameWidth = json.String("NameWidth");
    fNameLength = json.String("NameLength");
    fNameHeight = json.String("NameHeight");
    fBoxColor = json.Color("BoxColor");
    const TJsonMembers font = json.Object("Font");
    fFontHSizes = StoredLength<int32_t>(font, "FontHeightSize", 1000);
    fFontHBox = StoredLength<int32_t>(font, "FontHeightBox", 1000);
    fFontColor = font.Color("FontColor");
    if (aVersion >= kBindingVersion) {
        const TJsonMembers data = json.Object("Data");
        fBinding.fField = data.String("Field");
        fData = data.String("Data");
        fBinding.fFillType = FillTypeOf(data.Int<int16_t>("FillType"));
    }
    aIsData = aVersion >= kBindingVersion && fBinding.HasData();
    // As in the binary reader, the style and the stored sizes are set by now, so a notation
    // overrides the sizes and an empty one leaves them.
    if (!fData.isEmpty()) ParseQuietly();
    StateCalc();
}

} // namespace qdx
