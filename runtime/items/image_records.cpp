// The picture kind's binary record and JSON object. Embedded bytes travel with both; JSON
// carries them as one Windows-1252 character a byte.

#include "runtime/items/image.h"

#include "runtime/core/cp1252.h"
#include "runtime/core/errors.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_members.h"
#include "runtime/describe/json_stored.h"
#include "runtime/items/item_records.h"
#include "runtime/model/label.h"

namespace qdx {

namespace {

// Stored enumerations of this kind; what lies outside reads as the default.
TQDXImgType ImageTypeOf(int64_t aValue) {
    return EnumOr(aValue, TQDXImgType::itGif, TQDXImgType::itNone);
}
TQDXImgAlign ImageAlignOf(int64_t aValue) {
    return EnumOr(aValue, TQDXImgAlign::iaRightBottom, TQDXImgAlign::iaCenter);
}
TQDXFrame FrameOf(int64_t aValue) {
    return EnumOr(aValue, TQDXFrame::pfCropCircle, TQDXFrame::pfNone);
}
TQDXImgFilter FilterOf(int64_t aValue) {
    return EnumOr(aValue, TQDXImgFilter::ifBlackWhite, TQDXImgFilter::ifNone);
}

} // namespace

// --- binary record: type number, 2D record, picture settings, binding, bytes

void TQDXBaseImage::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(Ord(TQDXItemType::itImage));
    TQDX2DItem::WriteData(aWriter);
    aWriter.WriteInt16(Ord(fImageType));
    aWriter.WriteInt16(Ord(fImgAlign));
    aWriter.WriteInt16(Ord(fFrame));
    aWriter.WriteInt32(fImgWidth);
    aWriter.WriteInt32(fImgHeight);
    aWriter.WriteInt32(fRadio);
    aWriter.WriteInt32(fPadding);
    aWriter.WriteInt16(Ord(fFilter));
    aWriter.WriteBool(fAspectRatio);
    aWriter.WriteBool(fEmbeded);
    aWriter.WriteString(fFile);
    aWriter.WriteString(fBinding.fField);
    aWriter.WriteInt16(Ord(fBinding.fFillType));
    if (fEmbeded) {
        aWriter.WriteInt32(static_cast<int32_t>(fArrayB.size()));
        aWriter.WriteBytes(fArrayB);
    } else {
        aWriter.WriteInt32(0);
    }
}

void TQDXBaseImage::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDX2DItem::ReadData(aVersion, aReader, aReadType);
    fImageType = ImageTypeOf(aReader.ReadInt16());
    fImgAlign = ImageAlignOf(aReader.ReadInt16());
    fFrame = FrameOf(aReader.ReadInt16());
    fImgWidth = aReader.ReadInt32();
    fImgHeight = aReader.ReadInt32();
    fRadio = aReader.ReadInt32();
    fPadding = aReader.ReadInt32();
    fFilter = FilterOf(aReader.ReadInt16());
    fAspectRatio = aReader.ReadBool();
    fEmbeded = aReader.ReadBool();
    fFile = aReader.ReadString();
    fBinding.fField = aReader.ReadString();
    fBinding.fFillType = FillTypeOf(aReader.ReadInt16());
    const int32_t count = aReader.ReadInt32();
    if (count < 0) throw EReadError(QStringLiteral("Invalid picture size %1").arg(count));
    aReader.CheckCount(count, 1);
    // A preview copy is read from a stream of its own and never shows the bytes.
    if (aReadType == TQDXReadType::rdPreview) {
        aReader.Seek(aReader.Position() + count);
        fArrayB.clear();
    } else {
        fArrayB = aReader.ReadBytes(count);
    }
    ConfineFileName();
    if (aReadType != TQDXReadType::rdPreview) EmbedFileBytes();
    aIsData = fBinding.HasData();
    fNeedRead = true;
}

// --- JSON

TJsonObject TQDXBaseImage::WriteJson() const {
    TJsonObject json = TQDX2DItem::WriteJson();
    json["ImageType"] = Ord(fImageType);
    json["ImageAlign"] = Ord(fImgAlign);
    json["Frame"] = Ord(fFrame);
    json["ImgWidth"] = fImgWidth;
    json["ImgHeight"] = fImgHeight;
    json["File"] = JsonText(fFile);
    json["Radio"] = LengthJson(fRadio, UnitFactor(Units()));
    json["Padding"] = LengthJson(fPadding, UnitFactor(Units()));
    json["Filter"] = Ord(fFilter);
    json["AspectRatio"] = fAspectRatio;
    json["Embeded"] = fEmbeded;
    TJsonObject data = TJsonObject::object();
    data["Field"] = JsonText(fBinding.fField);
    data["FillType"] = Ord(fBinding.fFillType);
    json["Data"] = std::move(data);
    if (fEmbeded) json["Img"] = JsonText(Cp1252ToString(fArrayB));
    return json;
}

// Radius and padding go through their setters and so through their clamps against the height
// read just before; the other members are read with the ranges the binary record stores.
void TQDXBaseImage::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDX2DItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    fImageType = ImageTypeOf(json.Int<int16_t>("ImageType"));
    fImgAlign = ImageAlignOf(json.Int<int16_t>("ImageAlign"));
    fFrame = FrameOf(json.Int<int16_t>("Frame"));
    fImgWidth = json.Int<int32_t>("ImgWidth");
    fImgHeight = json.Int<int32_t>("ImgHeight");
    fFile = json.String("File");
    fRadio = StoredLength<int32_t>(json, "Radio", UnitFactor(Units()));
    fPadding = StoredLength<int32_t>(json, "Padding", UnitFactor(Units()));
    fFilter = FilterOf(json.Int<int16_t>("Filter"));
    fAspectRatio = json.Bool("AspectRatio");
    fEmbeded = json.Bool("Embeded");
    const TJsonMembers data = json.Object("Data");
    fBinding.fField = data.String("Field");
    fBinding.fFillType = FillTypeOf(data.Int<int16_t>("FillType"));
    fArrayB = fEmbeded ? StringToCp1252(json.String("Img")) : QByteArray();
    ConfineFileName();
    EmbedFileBytes();
    aIsData = fBinding.HasData();
    fNeedRead = true;
}

} // namespace qdx
