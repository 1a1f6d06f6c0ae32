/*
 * Keeps a drawing layer's style, options and background picture or map, and saves and loads them
 * in a binary and a JSON form. Setters hand their field to the owning label through StorePart or
 * ChangePart, with a TLayerStored entry that says how far the change reaches. The binary reader
 * fills the fields directly instead. Lengths are held as integer base units and converted in the
 * accessors. Picture and map share the file name, margins and image bytes, and the options decide
 * which block is stored, so both readers take the options before the picture.
 */
#include "runtime/model/layer.h"

#include "runtime/core/cp1252.h"
#include "runtime/core/errors.h"
#include "runtime/core/interfaces.h"
#include "runtime/core/item_kinds.h"
#include "runtime/core/msg.h"
#include "runtime/core/stored_enums.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_members.h"
#include "runtime/describe/json_stored.h"
#include "runtime/model/base_item.h"
#include "runtime/model/image_names.h"
#include "runtime/model/item_2d.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "runtime/model/update_batch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>

namespace qdx {

namespace {

// A stored number outside the known types becomes itNone instead of an invalid enum value. The
// wide parameter takes the 16-bit numbers of both file forms unchanged.
TQDXImgType ImageTypeOf(int64_t aValue) {
    return aValue < 0 || aValue > Ord(TQDXImgType::itGif) ? TQDXImgType::itNone
                                                          : static_cast<TQDXImgType>(aValue);
}

// An unknown provider number falls back to the same provider IniData sets.
TQDXMapProvider ProviderOf(int64_t aValue) {
    return aValue < 0 || aValue >= kMapProviderCount ? TQDXMapProvider::mpOpenStreetMap
                                                     : static_cast<TQDXMapProvider>(aValue);
}

// Image bytes go into a JSON string as Windows-1252 characters, one per byte. TextAsBytes is the
// way back, and both must use the same code page or a saved picture would come back altered.
std::string BytesAsText(const QByteArray& aBytes) {
    return Cp1252ToString(aBytes).toStdString();
}

QByteArray TextAsBytes(const QString& aText) {
    return StringToCp1252(aText);
}

// The style new items take on the layer is also what the items that have none of their own draw
// with (a placed symbol); whether its items show, print or take clicks reaches them all; its
// picture lies under every item.
struct TLayerStored {
    static constexpr TQDXPartStored<TQDXLayer> kStyle{.reach = TQDXReach::rcLayerStyle};
    // A new layer takes its name as it is made, which leaves the document as it was.
    static constexpr TQDXPartStored<TQDXLayer> kName{.reach = TQDXReach::rcNone, .marks = false};
    // Options can switch the background picture or map on or off, so the owner checks its back
    // layer again after the change.
    static constexpr TQDXPartStored<TQDXLayer> kOptions{.reach = TQDXReach::rcStyled,
                                                        .then = &TQDXLayer::BackChanged};
    static constexpr TQDXPartStored<TQDXLayer> kPicture{.reach = TQDXReach::rcSheet,
                                                        .then = &TQDXLayer::BackChanged};
};

} // namespace

// The layer registers itself with its owner, then takes a default name from the message table.
// IniData leaves the name alone.
TQDXLayer::TQDXLayer(TQDXBaseLabel* aOwner) : fOwner(aOwner) {
    fOwner->AdoptLayer(this);
    fName = TQDXMsg::GetPropValue(QStringLiteral("Default"));
    IniData();
}

TQDXLayer::TQDXLayer(TQDXBaseLabel* aOwner, const QString& aName, TAlphaColor aColor,
                     TAlphaColor aBackColor)
    : fOwner(aOwner) {
    fOwner->AdoptLayer(this);
    // The defaults come before the arguments: IniData sets both colours and would overwrite the
    // ones passed in.
    IniData();
    fName = aName;
    fColor = aColor;
    fBackColor = aBackColor;
}

// Sets the fields directly, without telling the owner, so it suits a layer just being made. The
// lengths are in base units, not in the values GetFontHeight and GetPenWidth return. The name is
// left as it is.
void TQDXLayer::IniData() {
    fColor = 0xFF000000;
    fBackColor = 0xFFFFFFFF;
    fLineType = TQDLineType::iiSolid;
    fOptions = {TQDLayerOp::lopVisible, TQDLayerOp::lopPrint, TQDLayerOp::lopSelectable,
                TQDLayerOp::lopExport};
    fZPos = 0;
    fPenWidth = 100;
    fBold = false;
    fItalic = false;
    fUnderline = false;
    fStrikeout = false;
    fFontName = QStringLiteral("Arial");
    fFontHeight = 10000;
    fFontColor = 0xFF000000;
    fFill = true;
    fFileImg.clear();
    fImageType = TQDXImgType::itNone;
    fEmbeded = true;
    fPrintImg = false;
    fImgMarLeft = 0;
    fImgMarTop = 0;
    fImgMarBottom = 0;
    fImgMarRight = 0;
    fZoom = 0;
    fMapProvider = TQDXMapProvider::mpOpenStreetMap;
    fLatitude = 0;
    fLongitude = 0;
    fShowMapCenter = false;
    fArrayB.clear();
}

// Writes the fields directly, past StorePart, so neither the owner's bookkeeping nor BackChanged
// runs here.
void TQDXLayer::Assign(const TQDXLayer& aSource) {
    fName = aSource.fName;
    fColor = aSource.fColor;
    fBackColor = aSource.fBackColor;
    fZPos = aSource.fZPos;
    fOptions = aSource.fOptions;
    fPenWidth = aSource.fPenWidth;
    fBold = aSource.fBold;
    fItalic = aSource.fItalic;
    fUnderline = aSource.fUnderline;
    fFontHeight = aSource.fFontHeight;
    fFontName = aSource.fFontName;
    fFontColor = aSource.fFontColor;
    fFill = aSource.fFill;
    fLineType = aSource.fLineType;
    fFileImg = aSource.fFileImg;
    fEmbeded = aSource.fEmbeded;
    fMapProvider = aSource.fMapProvider;
    fPrintImg = aSource.fPrintImg;
    fImgMarLeft = aSource.fImgMarLeft;
    fImgMarTop = aSource.fImgMarTop;
    fImgMarBottom = aSource.fImgMarBottom;
    fImgMarRight = aSource.fImgMarRight;
    fLatitude = aSource.fLatitude;
    fLongitude = aSource.fLongitude;
    fShowMapCenter = aSource.fShowMapCenter;
}

// Runs as the follow-up of the option and picture entries in TLayerStored; the style entry does
// not call it.
void TQDXLayer::BackChanged() {
    fOwner->CheckBackLayer();
}

void TQDXLayer::SetName(const QString& aValue) {
    // Thrown before anything is stored, so a refused name leaves the old one in place.
    if (aValue.isEmpty()) throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("EmptyText")));
    fOwner->StorePart(*this, TLayerStored::kName, fName, aValue);
}

// Without aUpdateItems only the layer's own colour changes, and items keep theirs. With it, the
// colour is also set on the items whose layer is this one.
void TQDXLayer::SetColor(TAlphaColor aValue, bool aUpdateItems) {
    fOwner->StorePart(*this, TLayerStored::kStyle, fColor, aValue);
    if (!aUpdateItems) return;
    TQDXUpdateBatch batch(*fOwner, true);
    // Items are numbered from 1, so the last index is the count itself.
    for (int32_t i = 1; i <= fOwner->GetItemsCount(); ++i)
        if (TQDXBaseItem* item = fOwner->GetItem(i); item->Layer() == this) item->SetColor(aValue);
}

// As SetColor, but only items with an area take the background colour; lines and other kinds
// without one are passed over.
void TQDXLayer::SetBackColor(TAlphaColor aValue, bool aUpdateItems) {
    fOwner->StorePart(*this, TLayerStored::kStyle, fBackColor, aValue);
    if (!aUpdateItems) return;
    TQDXUpdateBatch batch(*fOwner, true);
    for (int32_t i = 1; i <= fOwner->GetItemsCount(); ++i)
        if (TQDXBaseItem* item = fOwner->GetItem(i); item->Layer() == this)
            if (auto* area = dynamic_cast<TQDX2DItem*>(item)) area->SetBackColor(aValue);
}

// As SetColor, for the items that implement the font interface.
void TQDXLayer::SetFontColor(TAlphaColor aValue, bool aUpdateItems) {
    fOwner->StorePart(*this, TLayerStored::kStyle, fFontColor, aValue);
    if (!aUpdateItems) return;
    TQDXUpdateBatch batch(*fOwner, true);
    for (int32_t i = 1; i <= fOwner->GetItemsCount(); ++i)
        if (TQDXBaseItem* item = fOwner->GetItem(i); item->Layer() == this)
            if (auto* font = dynamic_cast<IQDXFont*>(item)) font->SetFontColor(aValue);
}

// Applies the layer's current style to the items on it, overwriting what they had set themselves.
// The items' own methods are used rather than their fields, and the batch spans the whole loop.
void TQDXLayer::SetValues() {
    TQDXUpdateBatch batch(*fOwner, true);
    for (int32_t i = 1; i <= fOwner->GetItemsCount(); ++i) {
        TQDXBaseItem* item = fOwner->GetItem(i);
        if (item->Layer() != this) continue;
        item->SetColor(fColor);
        // A kind without a pen of its own (a placed symbol) keeps the one it was made with.
        if (!HasKindTrait(item->ItemType(), TQDXKindTrait::ktNoPen)) item->TakeLayerPen(fPenWidth);
        if (auto* area = dynamic_cast<TQDX2DItem*>(item)) area->TakeLayerFill(fBackColor);
        if (auto* font = dynamic_cast<IQDXFont*>(item)) {
            font->SetFontColor(fFontColor);
            font->SetFontName(fFontName);
            // Handed over as the converted value, not as the base units held in the field.
            font->SetFontHeight(GetFontHeight());
            font->SetBold(fBold);
            font->SetItalic(fItalic);
            font->SetUnderline(fUnderline);
        }
    }
}

float TQDXLayer::GetFontHeight() const {
    return GetBaseValue(fFontHeight);
}

void TQDXLayer::SetFontHeight(float aValue) {
    // The argument is in millimetres and the field in base units; the conversion also gets the
    // property's name.
    fOwner->StorePart(*this, TLayerStored::kStyle, fFontHeight, MMToBase(aValue, "FontHeight"));
}

float TQDXLayer::GetPenWidth() const {
    return GetBaseValue(fPenWidth);
}

void TQDXLayer::SetPenWidth(float aValue) {
    fOwner->StorePart(*this, TLayerStored::kStyle, fPenWidth, MMToBase(aValue, "PenWidth"));
}

void TQDXLayer::SetFontName(const QString& aValue) {
    fOwner->StorePart(*this, TLayerStored::kStyle, fFontName, aValue);
}

void TQDXLayer::SetBold(bool aValue) {
    fOwner->StorePart(*this, TLayerStored::kStyle, fBold, aValue);
}

void TQDXLayer::SetItalic(bool aValue) {
    fOwner->StorePart(*this, TLayerStored::kStyle, fItalic, aValue);
}

void TQDXLayer::SetUnderline(bool aValue) {
    fOwner->StorePart(*this, TLayerStored::kStyle, fUnderline, aValue);
}

void TQDXLayer::SetStrikeout(bool aValue) {
    fOwner->StorePart(*this, TLayerStored::kStyle, fStrikeout, aValue);
}

void TQDXLayer::SetFill(bool aValue) {
    fOwner->StorePart(*this, TLayerStored::kStyle, fFill, aValue);
}

void TQDXLayer::SetLineType(TQDLineType aValue) {
    fOwner->StorePart(*this, TLayerStored::kStyle, fLineType, aValue);
}

// The order of the layers' items in the drawing follows it.
void TQDXLayer::SetZPos(uint16_t aValue) {
    // Stored with the reach of the options rather than that of the style, so the back layer is
    // checked again as well.
    fOwner->StorePart(*this, TLayerStored::kOptions, fZPos, aValue);
}

// Picture and map use the same fields for file, margins and bytes, so a layer can have one of
// them, not both. The check comes first, so a refused set changes nothing.
void TQDXLayer::SetOptions(TQDLayerOpts aValue) {
    if (aValue.Contains(TQDLayerOp::lopImage) && aValue.Contains(TQDLayerOp::lopMap))
        throw EQDXError(QStringLiteral("You cannot select lopImage and lopMap simultaneously"));
    if (aValue == fOptions) return;
    // Only a switch of visibility touches the crossings; turning printing on or off alone does
    // not.
    if (aValue.Contains(TQDLayerOp::lopVisible) != fOptions.Contains(TQDLayerOp::lopVisible))
        fOwner->AllCrossingsTouched();
    fOwner->StorePart(*this, TLayerStored::kOptions, fOptions, aValue);
}

// Makes a picture file the layer's background. The file is copied into the label's image folder
// and the layer keeps only the bare file name; a file of that name already in the folder is used
// as it stands.
void TQDXLayer::SetFileImg(const QString& aValue) {
    if (aValue.isEmpty() || aValue == fFileImg) return;
    const QFileInfo given(aValue);
    const QString name = given.fileName();
    const QString target =
        QDir(fOwner->GetAbsoluteImagePath()).absolutePath() + QLatin1Char('/') + name;
    // The copy comes first: a picture that cannot be copied leaves the layer as it was.
    if (!QFileInfo::exists(target)) {
        QFile source(aValue);
        if (!source.copy(target))
            throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("CopyFile"))
                                .arg(aValue, target, source.errorString()));
    }
    // Bytes, name and type change together inside one ChangePart, so the owner sees them as a
    // single change of the picture.
    fOwner->ChangePart(*this, TLayerStored::kPicture, [&] {
        // The old bytes must go first: EmbedFileBytes does nothing while some are present, and the
        // layer would keep the previous picture under the new name.
        fArrayB.clear();
        fFileImg = name;
        // Lower case makes "PNG" and "png" alike. A suffix other than png or gif, or none at all,
        // is taken as JPEG.
        const QString suffix = given.suffix().toLower();
        if (suffix == QLatin1String("png"))
            fImageType = TQDXImgType::itPng;
        else if (suffix == QLatin1String("gif"))
            fImageType = TQDXImgType::itGif;
        else
            fImageType = TQDXImgType::itJpeg;
        // Reads by fFileImg, so it has to follow the assignment of the name.
        EmbedFileBytes();
    });
}

// Changes only the flag: bytes are neither loaded nor dropped here. The flag decides whether the
// writers store them.
void TQDXLayer::SetEmbeded(bool aValue) {
    fOwner->StorePart(*this, TLayerStored::kPicture, fEmbeded, aValue);
}

void TQDXLayer::SetPrintImg(bool aValue) {
    fOwner->StorePart(*this, TLayerStored::kPicture, fPrintImg, aValue);
}

// Replaces the bytes alone; file name and image type stay, so the caller has to set them to match.
void TQDXLayer::SetImageBytes(const QByteArray& aValue) {
    fOwner->StorePart(*this, TLayerStored::kPicture, fArrayB, aValue);
}

// Fills the bytes from the image folder, but only for an embedded picture that has a name and no
// bytes yet. Bytes that came with a document therefore win over a file of the same name. The field
// is set directly; SetFileImg calls this inside its own change.
void TQDXLayer::EmbedFileBytes() {
    if (!fEmbeded || !fArrayB.isEmpty() || fFileImg.isEmpty()) return;
    fArrayB = ReadImageFile(fOwner->GetAbsoluteImagePath(), fFileImg);
}

// A negative size counts as 0 and empties the bytes. When the size is already right, nothing is
// reported to the owner.
void TQDXLayer::SetFileImgSize(int32_t aSize) {
    const auto size = static_cast<qsizetype>(std::max(aSize, 0));
    if (size == fArrayB.size()) return;
    fOwner->ChangePart(*this, TLayerStored::kPicture, [&] { fArrayB.resize(size); });
}

// Margins are shown in the restricted display unit: on a label in metres they read in millimetres.
// Margin converts back with the same restriction.
float TQDXLayer::GetImgMarLeft() const {
    return fOwner->GetVal(fImgMarLeft, true);
}
float TQDXLayer::GetImgMarTop() const {
    return fOwner->GetVal(fImgMarTop, true);
}
float TQDXLayer::GetImgMarRight() const {
    return fOwner->GetVal(fImgMarRight, true);
}
float TQDXLayer::GetImgMarBottom() const {
    return fOwner->GetVal(fImgMarBottom, true);
}

// Converts a margin to base units and bounds it. Negative values become 0, and a value above the
// limit becomes half the limit, not the limit: with a limit of 100000, 120000 gives 50000 while
// 100000 stays. Opposite margins are not checked against each other.
int32_t TQDXLayer::Margin(float aValue, int32_t aLimit) const {
    const int32_t value = fOwner->SetVal(aValue, true, "Margin");
    if (value < 0) return 0;
    return value > aLimit ? aLimit / 2 : value;
}

// Left and right margins are bounded by the label's width, top and bottom by its height.
void TQDXLayer::SetImgMarLeft(float aValue) {
    fOwner->StorePart(*this, TLayerStored::kPicture, fImgMarLeft,
                      Margin(aValue, fOwner->Measure()->BaseWidth()));
}

void TQDXLayer::SetImgMarRight(float aValue) {
    fOwner->StorePart(*this, TLayerStored::kPicture, fImgMarRight,
                      Margin(aValue, fOwner->Measure()->BaseWidth()));
}

void TQDXLayer::SetImgMarTop(float aValue) {
    fOwner->StorePart(*this, TLayerStored::kPicture, fImgMarTop,
                      Margin(aValue, fOwner->Measure()->BaseHeight()));
}

void TQDXLayer::SetImgMarBottom(float aValue) {
    fOwner->StorePart(*this, TLayerStored::kPicture, fImgMarBottom,
                      Margin(aValue, fOwner->Measure()->BaseHeight()));
}

// Writes the block that ReadPictureBlock reads. Field order and widths must stay the same in both,
// since nothing in the block marks where a field begins; note that the bottom margin comes before
// the right one.
void TQDXLayer::WritePictureBlock(TBinaryWriter& aWriter, bool aMap) const {
    aWriter.WriteString(fFileImg);
    aWriter.WriteBool(fPrintImg);
    aWriter.WriteInt16(Ord(fImageType));
    aWriter.WriteBool(fEmbeded);
    aWriter.WriteInt32(fImgMarLeft);
    aWriter.WriteInt32(fImgMarTop);
    aWriter.WriteInt32(fImgMarBottom);
    aWriter.WriteInt32(fImgMarRight);
    // The map's fields stand between the margins and the byte count, so the reader has to be
    // called with the same aMap.
    if (aMap) {
        aWriter.WriteInt16(fZoom);
        aWriter.WriteInt32(Ord(fMapProvider));
        aWriter.WriteDouble(fLatitude);
        aWriter.WriteDouble(fLongitude);
        aWriter.WriteBool(fShowMapCenter);
    }
    if (fEmbeded && !fArrayB.isEmpty()) {
        aWriter.WriteInt32(static_cast<int32_t>(fArrayB.size()));
        aWriter.WriteBytes(fArrayB);
    } else {
        // The count is written even without bytes, because the reader expects it in every block.
        aWriter.WriteInt32(0);
    }
}

// Reads the fields as stored, without the setters, so margins are not bounded by the label's size.
// Image type and provider numbers are checked on the way in.
void TQDXLayer::ReadPictureBlock(TBinaryReader& aReader, bool aMap) {
    fFileImg = fOwner->KeptImageName(aReader.ReadString());
    fPrintImg = aReader.ReadBool();
    fImageType = ImageTypeOf(aReader.ReadInt16());
    fEmbeded = aReader.ReadBool();
    fImgMarLeft = aReader.ReadInt32();
    fImgMarTop = aReader.ReadInt32();
    fImgMarBottom = aReader.ReadInt32();
    fImgMarRight = aReader.ReadInt32();
    if (aMap) {
        fZoom = aReader.ReadInt16();
        fMapProvider = ProviderOf(aReader.ReadInt32());
        // Any finite centre, as JSON can carry it.
        constexpr double kFinite = std::numeric_limits<double>::max();
        // The range takes any finite number, not just valid degrees; infinities lie outside it.
        fLatitude = aReader.ReadDoubleIn("map latitude", -kFinite, kFinite);
        fLongitude = aReader.ReadDoubleIn("map longitude", -kFinite, kFinite);
        fShowMapCenter = aReader.ReadBool();
    }
    const int32_t count = aReader.ReadInt32();
    // A count of 0 leaves the bytes as they were.
    if (count > 0) fArrayB = aReader.ReadBytes(count);
    // An embedded picture saved without its bytes is fetched from the image folder here, once name
    // and flag are known.
    EmbedFileBytes();
}

// Writes the layer in the exact order ReadData reads it. A field added or moved here has to change
// there too, or the values after it are read from the wrong place.
void TQDXLayer::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteString(fName);
    aWriter.WriteUInt32(fColor);
    aWriter.WriteUInt32(fBackColor);
    aWriter.WriteBool(fBold);
    aWriter.WriteBool(fItalic);
    aWriter.WriteBool(fUnderline);
    aWriter.WriteBool(fStrikeout);
    aWriter.WriteInt32(fFontHeight);
    aWriter.WriteString(fFontName);
    aWriter.WriteUInt32(fFontColor);
    aWriter.WriteInt32(static_cast<int16_t>(fOptions.ToBits()));
    aWriter.WriteUInt16(fZPos);
    aWriter.WriteInt32(fPenWidth);
    aWriter.WriteInt32(Ord(fLineType));
    aWriter.WriteBool(fFill);
    // The picture blocks come last and only for the options that are set. The reader knows from
    // the option bits, read earlier, which blocks to expect.
    if (fOptions.Contains(TQDLayerOp::lopImage)) WritePictureBlock(aWriter, false);
    if (fOptions.Contains(TQDLayerOp::lopMap)) WritePictureBlock(aWriter, true);
}

void TQDXLayer::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    (void)aVersion;
    fName = aReader.ReadString();
    fColor = aReader.ReadUInt32();
    fBackColor = aReader.ReadUInt32();
    fBold = aReader.ReadBool();
    fItalic = aReader.ReadBool();
    fUnderline = aReader.ReadBool();
    fStrikeout = aReader.ReadBool();
    fFontHeight = aReader.ReadInt32();
    fFontName = aReader.ReadString();
    fFontColor = aReader.ReadUInt32();
    // The nine options a layer has, all that JSON carries.
    fOptions = TQDLayerOpts::FromBits(static_cast<uint16_t>(aReader.ReadInt32() & 0x1FF));
    fZPos = aReader.ReadUInt16();
    fPenWidth = aReader.ReadInt32();
    fLineType = LineTypeOf(aReader.ReadInt32());
    fFill = aReader.ReadBool();
    // These tests use the options just read, so the option bits must be taken before the blocks.
    if (fOptions.Contains(TQDLayerOp::lopImage)) ReadPictureBlock(aReader, false);
    if (fOptions.Contains(TQDLayerOp::lopMap)) ReadPictureBlock(aReader, true);
}

TJsonObject TQDXLayer::PictureJson(bool aMap) const {
    // SetVal(1, true) gives the base units in one restricted display unit, the divisor for the
    // margins. The numbers in the file therefore depend on the label's unit.
    auto margin = [this](int32_t aValue) { return LengthJson(aValue, fOwner->SetVal(1, true)); };
    TJsonObject json = TJsonObject::object();
    json["File"] = JsonText(fFileImg);
    json["ImageType"] = Ord(fImageType);
    json["PrintImage"] = fPrintImg;
    json["Embeded"] = fEmbeded;
    if (aMap) {
        json["Provider"] = Ord(fMapProvider);
        json["Zoom"] = fZoom;
        json["Latitude"] = Round3(fLatitude);
        json["Longitude"] = Round3(fLongitude);
        // The rounded centre above is for older readers; it is about 100 m out.
        json["PreciseLatitude"] = fLatitude;
        json["PreciseLongitude"] = fLongitude;
        json["ShowMapCenter"] = fShowMapCenter;
    }
    json["ImgMarLeft"] = margin(fImgMarLeft);
    json["ImgMarTop"] = margin(fImgMarTop);
    json["ImgMarBottom"] = margin(fImgMarBottom);
    json["ImgMarRight"] = margin(fImgMarRight);
    // The key is written for an embedded picture even when there are no bytes; it then holds an
    // empty text, and the reader tries the image folder.
    if (fEmbeded) json["Img"] = BytesAsText(fArrayB);
    return json;
}

void TQDXLayer::ReadPictureJson(const TJsonMembers& aJson, bool aMap) {
    // Margins are stored as 32-bit base units of the restricted display unit.
    const int32_t perUnit = fOwner->SetVal(1, true);
    fFileImg = fOwner->KeptImageName(aJson.String("File"));
    fImageType = ImageTypeOf(aJson.Int<int16_t>("ImageType"));
    fPrintImg = aJson.Bool("PrintImage");
    fEmbeded = aJson.Bool("Embeded");
    if (aMap) {
        fMapProvider = ProviderOf(aJson.Int<int32_t>("Provider"));
        fZoom = aJson.Int<int16_t>("Zoom");
        // The precise centre is preferred; a document that has only the rounded one still loads.
        // The two coordinates are decided separately.
        fLatitude = aJson.Float(aJson.Has("PreciseLatitude") ? "PreciseLatitude" : "Latitude");
        fLongitude = aJson.Float(aJson.Has("PreciseLongitude") ? "PreciseLongitude" : "Longitude");
        fShowMapCenter = aJson.Bool("ShowMapCenter");
    }
    // As stored, without the setters' bounds by the label's size, as the binary reader takes
    // them.
    fImgMarLeft = StoredLength<int32_t>(aJson, "ImgMarLeft", perUnit);
    fImgMarTop = StoredLength<int32_t>(aJson, "ImgMarTop", perUnit);
    fImgMarBottom = StoredLength<int32_t>(aJson, "ImgMarBottom", perUnit);
    fImgMarRight = StoredLength<int32_t>(aJson, "ImgMarRight", perUnit);
    // Without the embedded flag the bytes are not touched, and EmbedFileBytes then does nothing
    // either.
    if (fEmbeded) fArrayB = TextAsBytes(aJson.String("Img"));
    EmbedFileBytes();
}

// Appends the layer as one object to aLayers. Picture and map data are written only for their
// options, under "Image" and "Mapping".
void TQDXLayer::WriteJson(TJsonArray& aLayers) const {
    TJsonObject json = TJsonObject::object();
    json["Name"] = JsonText(fName);
    json["Color"] = TJSONUtils::SetAlphaColor(fColor);
    json["BackColor"] = TJSONUtils::SetAlphaColor(fBackColor);
    json["Fill"] = fFill;
    json["ZPos"] = fZPos;
    TJsonObject options = TJsonObject::object();
    using enum TQDLayerOp;
    // These names are the keys of the table in ReadJson; one changed on a single side would no
    // longer be matched with its option.
    options["Visible"] = fOptions.Contains(lopVisible);
    options["Print"] = fOptions.Contains(lopPrint);
    options["Selectable"] = fOptions.Contains(lopSelectable);
    options["Export"] = fOptions.Contains(lopExport);
    options["Box"] = fOptions.Contains(lopBox);
    options["Image"] = fOptions.Contains(lopImage);
    options["Map"] = fOptions.Contains(lopMap);
    options["PrintBack"] = fOptions.Contains(lopPrintBack);
    options["ExportBack"] = fOptions.Contains(lopExportBack);
    json["Options"] = std::move(options);
    if (fOptions.Contains(lopImage)) json["Image"] = PictureJson(false);
    if (fOptions.Contains(lopMap)) json["Mapping"] = PictureJson(true);
    TJsonObject font = TJsonObject::object();
    font["Name"] = JsonText(fFontName);
    font["Bold"] = fBold;
    font["Italic"] = fItalic;
    font["Underline"] = fUnderline;
    font["Strikeout"] = fStrikeout;
    // Font height and pen width are divided by a fixed number of base units per millimetre, so
    // unlike the margins they do not depend on the label's display unit.
    font["FontHeight"] = LengthJson(fFontHeight, BaseUnitsPerMM);
    font["FontColor"] = TJSONUtils::SetAlphaColor(fFontColor);
    json["Font"] = std::move(font);
    json["LineType"] = Ord(fLineType);
    json["PenWidth"] = LengthJson(fPenWidth, BaseUnitsPerMM);
    aLayers.push_back(std::move(json));
}

void TQDXLayer::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    (void)aVersion;
    TJsonMembers json(aJson, QStringLiteral("a layer"));
    fName = json.String("Name");
    // The name is read first so that the record can be called by it for the members read after
    // this point.
    json.SetRecord(QStringLiteral("layer \"%1\"").arg(fName));
    const TJsonMembers options = json.Object("Options");
    using enum TQDLayerOp;
    const std::pair<const char*, TQDLayerOp> bits[] = {{"Visible", lopVisible},
                                                       {"Print", lopPrint},
                                                       {"Selectable", lopSelectable},
                                                       {"Export", lopExport},
                                                       {"Box", lopBox},
                                                       {"Image", lopImage},
                                                       {"Map", lopMap},
                                                       {"PrintBack", lopPrintBack},
                                                       {"ExportBack", lopExportBack}};
    // Cleared first, because the loop only adds options: one that is false in the document has to
    // end up off, even if IniData had switched it on.
    fOptions = {};
    for (const auto& [name, bit] : bits)
        if (options.Bool(name)) fOptions.Include(bit);

    fColor = json.Color("Color");
    fBackColor = json.Color("BackColor");
    fFill = json.Bool("Fill");
    fZPos = json.Int<uint16_t>("ZPos");
    // The options above decide which object is looked up, so a layer without the option is not
    // asked for its picture.
    if (fOptions.Contains(lopImage)) ReadPictureJson(json.Object("Image"), false);
    if (fOptions.Contains(lopMap)) ReadPictureJson(json.Object("Mapping"), true);

    const TJsonMembers font = json.Object("Font");
    fFontName = font.String("Name");
    fBold = font.Bool("Bold");
    fItalic = font.Bool("Italic");
    fUnderline = font.Bool("Underline");
    fStrikeout = font.Bool("Strikeout");
    // Scaled by the same fixed factor WriteJson divides by, and stored without going through
    // SetFontHeight.
    fFontHeight = StoredLength<int32_t>(font, "FontHeight", BaseUnitsPerMM);
    SetFontColor(font.Color("FontColor"));
    fLineType = LineTypeOf(json.Int<int32_t>("LineType"));
    fPenWidth = StoredLength<int32_t>(json, "PenWidth", BaseUnitsPerMM);
}

} // namespace qdx
