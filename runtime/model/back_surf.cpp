/*
 * Keeps the label background's fill, picture name and two align guides, and passes changes on to
 * the owning label. Most setters hand the owner a field, its new value and a TBackStored entry
 * that carries the reach and, for some, the notification to follow. Assign and ReadData write the
 * fields directly, while ReadJson uses setters for the two colours alone. Both readers turn an
 * unknown style into no background.
 */
#include "runtime/model/back_surf.h"

#include "runtime/describe/json_members.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"

#include <QFileInfo>
#include <algorithm>

namespace qdx {

namespace {

// The background's colours print but leave the document unmodified, as do its guides' place and
// whether they show; the guides are drawn by the editor alone.
struct TBackStored {
    static constexpr TQDXPartStored<TQDXBackSurf> kColor{
        .reach = TQDXReach::rcSheet, .marks = false, .then = &TQDXBackSurf::Repaint};
    // Unlike the guides' place and visibility, their colour leaves marks at its default.
    static constexpr TQDXPartStored<TQDXBackSurf> kAlignColor{.reach = TQDXReach::rcSheet,
                                                              .then = &TQDXBackSurf::GuidesMoved};
    // Has no follow-up of its own because SetShowAlign sends the report itself, and just for
    // switching the guides on.
    static constexpr TQDXPartStored<TQDXBackSurf> kShowAlign{.reach = TQDXReach::rcSheet,
                                                             .marks = false};
    static constexpr TQDXPartStored<TQDXBackSurf> kAlign{
        .reach = TQDXReach::rcSheet, .marks = false, .then = &TQDXBackSurf::GuidesMoved};
    static constexpr TQDXPartStored<TQDXBackSurf> kSheet{.reach = TQDXReach::rcSheet};
};

} // namespace

// The owner is kept as a plain pointer and used without a null check, so it must be valid for as
// long as this object is used.
TQDXBackSurf::TQDXBackSurf(TQDXBaseLabel* aOwner, bool aCreateImage)
    : fOwner(aOwner), fCreateImage(aCreateImage) {}

// Bypasses the setters, so the owner hears nothing from here, and fNeedPaint and the two
// guide-drawing flags keep their values.
void TQDXBackSurf::Assign(const TQDXBackSurf& aSource) {
    fColor = aSource.fColor;
    fStyle = aSource.fStyle;
    fAlignColor = aSource.fAlignColor;
    fToColor = aSource.fToColor;
    fFileName = aSource.fFileName;
    fAlignLeft = aSource.fAlignLeft;
    fAlignTop = aSource.fAlignTop;
    fShowAlign = aSource.fShowAlign;
    fPrint = aSource.fPrint;
}

void TQDXBackSurf::Repaint() {
    fOwner->ChangeValue(TQDChange::chBackSurf);
}

// Hidden guides have nothing to redraw, so a new place or colour is reported just while they show.
void TQDXBackSurf::GuidesMoved() {
    if (fShowAlign) fOwner->ChangeValue(TQDChange::chAligns);
}

void TQDXBackSurf::SetColor(TAlphaColor aValue) {
    fOwner->StorePart(*this, TBackStored::kColor, fColor, aValue);
}

void TQDXBackSurf::SetToColor(TAlphaColor aValue) {
    fOwner->StorePart(*this, TBackStored::kColor, fToColor, aValue);
}

void TQDXBackSurf::SetAlignColor(TAlphaColor aValue) {
    fOwner->StorePart(*this, TBackStored::kAlignColor, fAlignColor, aValue);
}

void TQDXBackSurf::SetShowAlign(bool aValue) {
    if (fOwner->StorePart(*this, TBackStored::kShowAlign, fShowAlign, aValue) && aValue &&
        !fOwner->IsLoading())
        fOwner->ChangeValue(TQDChange::chAligns);
}

void TQDXBackSurf::SetPrint(bool aValue) {
    fOwner->StorePart(*this, TBackStored::kSheet, fPrint, aValue);
}

void TQDXBackSurf::SetStyle(TQDXBackStyle aValue) {
    if (aValue == fStyle) return;
    // While the host applies its stored properties the sheet may not be set yet.
    const bool circle = fOwner->Measure()->LabelType() == TQDXLabelType::ltCircle;
    // Picture style needs a file name first, so outside loading SetFileName has to come before
    // SetStyle. On a rectangular label biHalf1 becomes biNone, on a circular one biGradHor does.
    // While loading, the style is stored as given, whatever the order.
    if (!fOwner->IsLoading() &&
        ((aValue == TQDXBackStyle::biImage && fFileName.isEmpty()) ||
         ((aValue == TQDXBackStyle::biGradHor || aValue == TQDXBackStyle::biGradVer) && circle) ||
         (IsCircleStyle(aValue) && !circle)))
        aValue = TQDXBackStyle::biNone;
    // A style refused for this sheet still marks the document, as it always did.
    fOwner->ChangePart(*this, TBackStored::kSheet, [&] { fStyle = aValue; });
}

void TQDXBackSurf::SetFileName(const QString& aValue) {
    if (aValue == fFileName) return;
    fOwner->ChangePart(*this, TBackStored::kSheet, [&] {
        fFileName = aValue;
        // Runs after the name is stored because it tests fFileName itself; a missing file leaves
        // the name empty, yet the change still goes through.
        ReadFileImage();
        fNeedPaint = true;
    });
}

void TQDXBackSurf::ReadFileImage() {
    if (!fFileName.isEmpty() && !QFileInfo::exists(fFileName)) fFileName.clear();
}

float TQDXBackSurf::GetAlignLeft() const {
    return fOwner->GetVal(fAlignLeft, true);
}

float TQDXBackSurf::GetAlignTop() const {
    return fOwner->GetVal(fAlignTop, true);
}

// The guide stays on the sheet: with a base width of 50000, a converted 60000 is stored as 50000
// and -5 as 0. The inner max keeps the upper bound from dropping below 0, which std::clamp does
// not allow.
void TQDXBackSurf::SetAlignLeft(float aValue) {
    fOwner->StorePart(*this, TBackStored::kAlign, fAlignLeft,
                      std::clamp(fOwner->SetVal(aValue, true, "Left"), 0,
                                 std::max(0, fOwner->Measure()->BaseWidth())));
}

void TQDXBackSurf::SetAlignTop(float aValue) {
    fOwner->StorePart(*this, TBackStored::kAlign, fAlignTop,
                      std::clamp(fOwner->SetVal(aValue, true, "Top"), 0,
                                 std::max(0, fOwner->Measure()->BaseHeight())));
}

// The fields carry no names, so their order and widths must match ReadData. The guides are left
// out of both stored formats.
void TQDXBackSurf::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteString(fFileName);
    aWriter.WriteUInt32(fColor);
    aWriter.WriteUInt32(fToColor);
    aWriter.WriteInt32(Ord(fStyle));
    aWriter.WriteBool(fPrint);
}

void TQDXBackSurf::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    (void)aVersion;
    fFileName = fOwner->KeptImageName(aReader.ReadString());
    fColor = aReader.ReadUInt32();
    fToColor = aReader.ReadUInt32();
    const int32_t style = aReader.ReadInt32();
    // The range is tested before the cast: 7 is biQuarter and is kept, 8 or -1 becomes biNone. A
    // style added after biQuarter needs this bound and the one in ReadJson moved, and reordering
    // the enum would change what stored numbers mean.
    fStyle = style < 0 || style > Ord(TQDXBackStyle::biQuarter) ? TQDXBackStyle::biNone
                                                                : static_cast<TQDXBackStyle>(style);
    fPrint = aReader.ReadBool();
}

void TQDXBackSurf::WriteJson(TJsonObject& aParent) const {
    TJsonObject json = TJsonObject::object();
    json["Color"] = TJSONUtils::SetAlphaColor(fColor);
    json["ToColor"] = TJSONUtils::SetAlphaColor(fToColor);
    json["Print"] = fPrint;
    json["FileNameImg"] = JsonText(fFileName);
    json["Style"] = Ord(fStyle);
    aParent["BackSurface"] = std::move(json);
}

void TQDXBackSurf::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    (void)aVersion;
    const TJsonMembers json(aJson, QStringLiteral("BackSurface"));
    // The colours go through their setters and so reach the owner as changes; the print flag, name
    // and style below are assigned directly.
    SetColor(json.Color("Color"));
    SetToColor(json.Color("ToColor"));
    fPrint = json.Bool("Print");
    // As the binary reader: a name inside the image folder is kept even when this machine
    // lacks the picture, so that both formats read a document alike.
    const QString given = json.String("FileNameImg");
    // Compares the name as given, before KeptImageName may alter it, and must run before fFileName
    // is overwritten. A differing name marks the label modified even if it is then dropped.
    if (given != fFileName) {
        fNeedPaint = true;
        fOwner->AddState(TQDXLabelState::lsModified);
    }
    fFileName = fOwner->KeptImageName(given);
    // As the binary reader: a 32-bit ordinal, unknown ones no background.
    const int64_t style = json.Int<int32_t>("Style");
    fStyle = style < 0 || style > Ord(TQDXBackStyle::biQuarter) ? TQDXBackStyle::biNone
                                                                : static_cast<TQDXBackStyle>(style);
}

} // namespace qdx
