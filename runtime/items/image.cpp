// The picture kind: defaults, the file in the image folder, setters, data binding, connection
// positions and inspector rows.

#include "runtime/items/image.h"

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/core/stored_enums.h"
#include "runtime/items/kind_prop_values.h"
#include "runtime/model/image_names.h"
#include "runtime/model/image_size.h"
#include "runtime/model/label.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>

namespace qdx {

namespace {

// The type follows the extension in any letter case, so that the data URL names it rightly.
TQDXImgType ImageTypeOfName(const QString& aName) {
    // suffix() is the part after the last dot, so "logo.v2.PNG" gives PNG and counts as png. Any
    // other extension, or none, counts as jpeg.
    const QString suffix = QFileInfo(aName).suffix();
    if (suffix.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0) return TQDXImgType::itPng;
    if (suffix.compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0) return TQDXImgType::itGif;
    return TQDXImgType::itJpeg;
}

// The picture's source (a file, bytes) records no undo command, as the frame's radius and padding
// and the alignment do not; the filter and the frame do.
struct TImageStored {
    // An entry without undo or report settings keeps the defaults of TQDXStored. kLook serves the
    // embed flag, alignment, padding and radius.
    static constexpr TQDXStored<TQDXBaseImage> kSource{};
    static constexpr TQDXStored<TQDXBaseImage> kLook{};
    static constexpr TQDXStored<TQDXBaseImage> kFilter{
        .undo = UndoEnum<TQDXEnumSlot::esImageFilter>, .report = TQDXReport::rpRepaint};
    static constexpr TQDXStored<TQDXBaseImage> kFrame{.undo = UndoEnum<TQDXEnumSlot::esImageFrame>,
                                                      .report = TQDXReport::rpRepaint};
    // Asks for a repaint but, unlike the filter and the frame, names no undo.
    static constexpr TQDXStored<TQDXBaseImage> kAspectRatio{.report = TQDXReport::rpRepaint};
};

} // namespace

TQDXBaseImage::TQDXBaseImage(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBound2DItem(aOwner, TQDXItemType::itImage, aPreview) {
    IniImage();
}

TQDXBaseImage::TQDXBaseImage(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXBound2DItem(aOwner, TQDXItemType::itImage, aLayer, aPreview) {
    IniImage();
}

// Shared by both constructors. It writes the fields directly and not through the setters, so
// making an item stores no change. A pixel size of 0 means not known, and fNeedRead starts set so
// that the first use reads the picture.
void TQDXBaseImage::IniImage() {
    fFile.clear();
    fFilter = TQDXImgFilter::ifNone;
    fAspectRatio = true;
    fEmbeded = true;
    fImgAlign = TQDXImgAlign::iaCenter;
    fFrame = TQDXFrame::pfNone;
    fBinding.Unbind();
    fImgWidth = fImgHeight = fImgAngWidth = fImgAngHeight = 0;
    fRadio = fPadding = 0;
    fImageType = TQDXImgType::itNone;
    fArrayB.clear();
    aIsData = false;
    fNeedRead = true;
}

// --- the picture's source

void TQDXBaseImage::SetFileName(const QString& aPath) {
    // An empty path is ignored and does not clear the picture. fFile holds a bare name, so the
    // comparison stops only a repeat of that name; a full path to the same file goes on and reads
    // it again.
    if (aPath.isEmpty() || aPath == fFile) return;
    const QString name = QFileInfo(aPath).fileName();
    const QString folder = fOwner->GetAbsoluteImagePath();
    // Empty for a name that is not plain or that something other than a regular file of the
    // folder holds: such a name is never shown.
    const QString target = ImageFilePath(folder, name);
    if (target.isEmpty())
        throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("ImageName")).arg(aPath));
    // A file of that name already in the folder is used as it is and aPath is not copied over it:
    // choosing another folder's logo.png shows the logo.png that is there. Both throws come before
    // Change, so a refused or failed copy leaves the item as it was.
    if (!QFileInfo::exists(target)) {
        QFile source(aPath);
        if (!source.copy(target))
            throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("CopyImage"))
                                .arg(aPath, source.errorString()));
    }
    // The order matters. EmbedFileBytes does nothing while old bytes are present, so they are
    // cleared first, and it reads by fFile, so the name is set before it. The pixel size comes
    // last because it is measured from the new bytes.
    Change(TImageStored::kSource, [&] {
        fArrayB.clear();
        fFile = name;
        fImageType = ImageTypeOfName(name);
        EmbedFileBytes();
        fNeedRead = true;
        LearnPixelSize();
    });
}

void TQDXBaseImage::LoadStream(QIODevice& aStream) {
    // Reads from the start wherever the stream stood. Bytes equal to the present ones store no
    // change. The file name and image type are left alone.
    aStream.seek(0);
    const QByteArray bytes = aStream.readAll();
    if (bytes == fArrayB) return;
    Change(TImageStored::kSource, [&] {
        fArrayB = bytes;
        // What the views decoded of the bytes before is not what they show now.
        fNeedRead = true;
        LearnPixelSize();
    });
}

// Only the flag changes: bytes are neither read when it is set nor dropped when it is cleared.
// ShownBytes heeds it at its next call.
void TQDXBaseImage::SetEmbeded(bool aValue) {
    Store(TImageStored::kLook, fEmbeded, aValue);
}

void TQDXBaseImage::SetImageAlign(TQDXImgAlign aValue) {
    Store(TImageStored::kLook, fImgAlign, aValue);
}

void TQDXBaseImage::ConfineFileName() {
    // An empty name passes, and so does one that ImageFilePath accepts. Any other is dropped with
    // a warning and not an exception, so one bad picture does not stop the load. Bytes already
    // held are kept.
    if (fFile.isEmpty() || !ImageFilePath(fOwner->GetAbsoluteImagePath(), fFile).isEmpty()) return;
    fOwner->AddLoadWarning(
        QStringLiteral("Picture %1 left out: not a file of the image folder").arg(GetID()));
    fFile.clear();
}

void TQDXBaseImage::EmbedFileBytes() {
    // Bytes already present are never replaced, so a caller that wants the file read again has to
    // clear fArrayB first.
    if (!fEmbeded || !fArrayB.isEmpty() || fFile.isEmpty()) return;
    fArrayB = ReadImageFile(fOwner->GetAbsoluteImagePath(), fFile);
}

void TQDXBaseImage::SetImgSize(int32_t aWidth, int32_t aHeight) {
    fImgWidth = aWidth;
    fImgHeight = aHeight;
}

QByteArray TQDXBaseImage::ShownBytes() const {
    // As the exports write it: the embedded bytes, else the file of the image folder.
    if (fEmbeded && !fArrayB.isEmpty()) return fArrayB;
    // Reached when the picture is not embedded or holds no bytes. Without a file name the bytes
    // are returned even though the flag is off, which keeps a picture that came from data or a
    // stream visible.
    return fFile.isEmpty() ? fArrayB : ReadImageFile(fOwner->GetAbsoluteImagePath(), fFile);
}

QSize TQDXBaseImage::PixelSize() const {
    // The bytes are measured on each call and take precedence; the stored size serves only when
    // they give none, and only if both sides are positive. Otherwise the result is an invalid
    // QSize, so callers have to test it before dividing by a side.
    const QSize size = ImagePixelSize(ShownBytes());
    if (!size.isEmpty()) return size;
    return fImgWidth > 0 && fImgHeight > 0 ? QSize(fImgWidth, fImgHeight) : QSize();
}

void TQDXBaseImage::LearnPixelSize() {
    const QSize size = ImagePixelSize(ShownBytes());
    // An invalid QSize is -1 by -1; it is stored as 0 by 0, the mark for an unknown size.
    fImgWidth = std::max(size.width(), 0);
    fImgHeight = std::max(size.height(), 0);
}

// --- setters

void TQDXBaseImage::SetFilter(TQDXImgFilter aValue) {
    Store(TImageStored::kFilter, fFilter, aValue);
}

void TQDXBaseImage::SetFrame(TQDXFrame aValue) {
    Store(TImageStored::kFrame, fFrame, aValue);
}

void TQDXBaseImage::SetFrameOrd(int32_t aValue) {
    // Goes on through SetFrame, so a frame given by number is stored with the same undo and
    // repaint as one given by value.
    SetFrame(EnumOr(aValue, TQDXFrame::pfCropCircle, TQDXFrame::pfNone));
}

void TQDXBaseImage::SetFilterOrd(int32_t aValue) {
    SetFilter(EnumOr(aValue, TQDXImgFilter::ifBlackWhite, TQDXImgFilter::ifNone));
}

void TQDXBaseImage::SetAspectRatio(bool aValue) {
    Store(TImageStored::kAspectRatio, fAspectRatio, aValue);
}

float TQDXBaseImage::GetPadding() const {
    return fOwner->GetVal(fPadding, false);
}

void TQDXBaseImage::SetPadding(float aValue) {
    // Capped at a quarter of the height, before conversion, so that both are in the same unit: at
    // a height of 20 a padding of 9 becomes 5. The cap holds for the moment of setting; a later
    // change of height does not apply it again here.
    Store(TImageStored::kLook, fPadding,
          fOwner->SetVal(std::min(aValue, GetHeight() / 4), false, "Padding"));
}

float TQDXBaseImage::GetRadio() const {
    return fOwner->GetVal(fRadio, false);
}

void TQDXBaseImage::SetRadio(float aValue) {
    // The radius may reach the full height, where the padding stops at a quarter.
    Store(TImageStored::kLook, fRadio,
          fOwner->SetVal(std::min(aValue, GetHeight()), false, "Radio"));
}

// --- data binding

void TQDXBaseImage::FillData(bool aCalc) {
    (void)aCalc;
    if (!GetIsData()) return;
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    // When the field yields no picture the earlier bytes stay and only the stored size is reset.
    // On success that size is not updated, which PixelSize allows for by measuring the bytes
    // first. An unbound item never gets here.
    if (fOwner->DataGraphic(fBinding.fField, stream))
        fArrayB = stream.data();
    else
        fImgWidth = fImgHeight = 0;
    fNeedRead = true;
}

// --- geometry and connection positions

TQDXBase TQDXBaseImage::CenterPoint() const {
    const TQDXRect& r = fBoundsRect;
    // Halves the extent and not the sum of the edges; integer division drops an odd unit, so 100
    // to 205 gives 152.
    return TQDXBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

TQDXBase TQDXBaseImage::LinkPoint(uint16_t aPos) const {
    const int64_t L = fBoundsRect.Left, T = fBoundsRect.Top, R = fBoundsRect.Right,
                  B = fBoundsRect.Bottom;
    // Positions run clockwise from the upper left corner: 1 to 5 along the top, on to 9 down the
    // right side, to 13 back along the bottom and to 16 up the left side. Quarters are taken from
    // the nearer edge, so rounding stays symmetric: a width of 10 gives 2, 5 and 8. Any other
    // number, 0 included, gives the centre.
    const int64_t W = R - L, H = B - T;
    switch (aPos) {
    case 1:
        return TQDXBase::Create(L, T);
    case 2:
        return TQDXBase::Create(L + W / 4, T);
    case 3:
        return TQDXBase::Create(L + W / 2, T);
    case 4:
        return TQDXBase::Create(R - W / 4, T);
    case 5:
        return TQDXBase::Create(R, T);
    case 6:
        return TQDXBase::Create(R, T + H / 4);
    case 7:
        return TQDXBase::Create(R, T + H / 2);
    case 8:
        return TQDXBase::Create(R, B - H / 4);
    case 9:
        return TQDXBase::Create(R, B);
    case 10:
        return TQDXBase::Create(R - W / 4, B);
    case 11:
        return TQDXBase::Create(L + W / 2, B);
    case 12:
        return TQDXBase::Create(L + W / 4, B);
    case 13:
        return TQDXBase::Create(L, B);
    case 14:
        return TQDXBase::Create(L, B - H / 4);
    case 15:
        return TQDXBase::Create(L, T + H / 2);
    case 16:
        return TQDXBase::Create(L, T + H / 4);
    default:
        return CenterPoint();
    }
}

bool TQDXBaseImage::CheckLink(int64_t aX, int64_t aY, TQDLink& aLink) {
    // The tolerance is in the units of fBoundsRect and applies to each axis separately, so the
    // catching area is a square around the position.
    constexpr int64_t kNear = 1000;
    const auto near = [](int64_t a, int64_t b) { return std::abs(a - b) <= kNear; };
    const TQDXRect& b = fBoundsRect;
    // The sides in the order they are searched, each with its positions along it.
    struct TSide {
        bool fHit;
        std::initializer_list<uint16_t> fPositions;
    };
    // Corners are listed only with the left and right sides. A point near a corner is also near
    // one of those, so the top and bottom need just their inner positions.
    const TSide sides[] = {{near(aX, b.Left), {1, 16, 15, 14, 13}},
                           {near(aX, b.Right), {5, 6, 7, 8, 9}},
                           {near(aY, b.Top), {2, 3, 4}},
                           {near(aY, b.Bottom), {12, 11, 10}}};
    for (const TSide& side : sides) {
        // This tests the whole line through a side, even beyond its ends; the check of each
        // position below settles the match. In a box from 0 to 8000 both ways, (300, 4200) hits
        // the left side, misses positions 1 and 16 and matches 15 at (0, 4000).
        if (!side.fHit) continue;
        for (const uint16_t pos : side.fPositions) {
            const TQDXBase point = LinkPoint(pos);
            if (!near(aX, point.X) || !near(aY, point.Y)) continue;
            // The first position within tolerance wins, so the list order decides where several
            // are close together. aLink is written only on a match and is untouched when false is
            // returned.
            aLink.ID = InternalID();
            aLink.draw = true;
            aLink.SetPos(static_cast<int16_t>(pos));
            aLink.bX = static_cast<int32_t>(point.X);
            aLink.bY = static_cast<int32_t>(point.Y);
            return true;
        }
    }
    return false;
}

// --- inspector rows

void TQDXBaseImage::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    // The sets are narrowed and never widened, so calling this on several items in turn leaves the
    // groups they have in common.
    aBase &= TQDXInpectorBaseTypes{
        TQDXInsTypeBase::iyID,    TQDXInsTypeBase::iyLayer,    TQDXInsTypeBase::iy2D,
        TQDXInsTypeBase::iyBack,  TQDXInsTypeBase::iyTwoPoint, TQDXInsTypeBase::iyBorder,
        TQDXInsTypeBase::iyAngle, TQDXInsTypeBase::iyFrame,    TQDXInsTypeBase::iyWidthHeight};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyDataImage, TQDXInsType::iyImage};
}

void TQDXBaseImage::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                  TJsonArray& jA) {
    // Names TQDX2DItem and so passes over the direct base, TQDXBound2DItem. The rows of the base
    // go in first.
    TQDX2DItem::JsonInspector(aBase, aTypes, jA);
    const auto wanted = [&](TQDXInsTypeBase aGroup) {
        // A row is added only if asked for and not yet in jA, so an array filled by several items
        // holds each group once.
        return aBase.Contains(aGroup) && TJSONUtils::NotPropExists(jA, kKindBase, Ord(aGroup));
    };
    if (aTypes.Contains(TQDXInsType::iyImage) &&
        TJSONUtils::NotPropExists(jA, kKindItem, Ord(TQDXInsType::iyImage)))
        TJSONUtils::AddPropImage(jA, fFile, fBinding.fField, fAspectRatio, fEmbeded, fFilter,
                                 fFrame, GetRadio(), GetPadding());
    if (wanted(TQDXInsTypeBase::iyWidthHeight))
        TJSONUtils::AddPropWidthHeight(jA, GetWidth(), GetHeight(), DrawScale(), 0, 0, LabelW(),
                                       LabelH(), Units());
    if (wanted(TQDXInsTypeBase::iyAngle)) TJSONUtils::AddPropAngle(jA, fAngle, QString(), false);
}

// --- inspector slots

TQDXPropValue TQDXBaseImage::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    // A null aNew only reads. Otherwise the setter runs first and the getter answers, so the
    // caller receives the value as stored: a padding over the cap comes back reduced. A property
    // of another kind gives an empty value.
    switch (aProp) {
    case TQDXKindProp::kpImgRadio:
        if (aNew) SetRadio(PropFloat(*aNew));
        return GetRadio();
    case TQDXKindProp::kpImgPadding:
        if (aNew) SetPadding(PropFloat(*aNew));
        return GetPadding();
    case TQDXKindProp::kpImgAspectRatio:
        if (aNew) SetAspectRatio(PropBool(*aNew));
        return AspectRatio();
    case TQDXKindProp::kpImgEmbeded:
        if (aNew) SetEmbeded(PropBool(*aNew));
        return Embeded();
    case TQDXKindProp::kpImgFileName:
        // The one setter here that is seen to throw, for a refused name or a failed copy; the
        // exception passes on to the caller.
        if (aNew) SetFileName(PropText(*aNew));
        return FileName();
    case TQDXKindProp::kpImgFilter:
        if (aNew) SetFilter(PropEnum<TQDXImgFilter>(*aNew));
        return PropOrdinal(Filter());
    case TQDXKindProp::kpImgFrame:
        if (aNew) SetFrame(PropEnum<TQDXFrame>(*aNew));
        return PropOrdinal(Frame());
    default:
        return {};
    }
}

} // namespace qdx
