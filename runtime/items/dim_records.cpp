// The dimension kind's binary record and JSON. Records carry the number of the
// style in use; the label binds the style by that number when the read ends.

#include "runtime/items/dim.h"

#include "runtime/core/stored_enums.h"
#include "runtime/describe/json_members.h"
#include "runtime/items/item_records.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/label.h"

namespace qdx {

// --- binary record: type number, base record, style number, kind, flags, text, text angle

void TQDXBaseDim::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(Ord(TQDXItemType::itDim));
    TQDXBaseItem::WriteData(aWriter);
    aWriter.WriteInt16(fDimStyle ? fDimStyle->ID() : fIdDim);
    aWriter.WriteInt16(Ord(fDimType));
    aWriter.WriteBool(fDimExt);
    aWriter.WriteBool(fTextMeasure);
    aWriter.WriteString(fText);
    aWriter.WriteSingle(fAngleText);
}

void TQDXBaseDim::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDXBaseItem::ReadData(aVersion, aReader, aReadType);
    fIdDim = aReader.ReadInt16();
    fDimType = CheckedEnum(aReader.ReadInt16(), TQDDimType::dmtAngle, "dimension kind");
    fDimExt = aReader.ReadBool();
    fTextMeasure = aReader.ReadBool();
    fText = aReader.ReadString();
    fAngleText = aReader.ReadSingleIn("text angle", -kStoredAngleLimit, kStoredAngleLimit);
    fDText = fText;
}

// --- JSON

TJsonObject TQDXBaseDim::WriteJson() const {
    TJsonObject json = TQDXBaseItem::WriteJson();
    json["IdDimStyle"] = fDimStyle ? fDimStyle->ID() : fIdDim;
    json["DimType"] = Ord(fDimType);
    json["DimExt"] = fDimExt;
    json["TextMeasure"] = fTextMeasure;
    json["Text"] = JsonText(fText);
    // Whole, as the binary record keeps it: three decimals of a radian would turn the text.
    json["TextAngle"] = fAngleText;
    return json;
}

void TQDXBaseDim::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDXBaseItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    fIdDim = json.Int<int16_t>("IdDimStyle");
    fDimType = json.Enum("DimType", TQDDimType::dmtAngle);
    fDimExt = json.Bool("DimExt");
    fTextMeasure = json.Bool("TextMeasure");
    fText = json.String("Text");
    fAngleText = static_cast<float>(json.Float("TextAngle", -kStoredAngleLimit, kStoredAngleLimit));
    fDText = fText;
}

} // namespace qdx
