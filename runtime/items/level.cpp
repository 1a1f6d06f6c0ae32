// The level gauge: defaults, setters with their cuts and undo steps, the shown texts, data
// binding and fill, picking and snapping, turning and the inspector rows.

#include "runtime/items/level.h"

#include "runtime/core/units.h"
#include "runtime/data/number_format.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/items/kind_prop_values.h"
#include "runtime/items/round_shapes.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "runtime/model/undo_props.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace qdx {

namespace {

// The floor SetValue cuts to. SetMaximum needs no such cut: its maximum is at least 0, so lowering
// the value to it cannot pass this floor.
constexpr float kLowestValue = -1000;
constexpr float kHighestMaximum = 1000;
constexpr float kWidestGap = 270;
// In thousandths of a millimetre, as fFontHeight is, so this is 1 mm.
constexpr int32_t kSmallestFont = 1000;

// The value, its maximum and the caption give the texts shown (AdjustText); the caption's font
// is measured again. The centre moves the disc, which no link follows.
struct TLevelStored {
    static constexpr TQDXStored<TQDXBaseLevel> kLook{.report = TQDXReport::rpRepaint};
    static constexpr TQDXStored<TQDXBaseLevel> kShown{.report = TQDXReport::rpRepaint,
                                                      .then = &TQDXBaseLevel::AdjustText};
    static constexpr TQDXStored<TQDXBaseLevel> kText{.undo = UndoText<TQDXTxtSlot::tsGaugeText>,
                                                     .report = TQDXReport::rpRepaint,
                                                     .then = &TQDXBaseLevel::AdjustText};
    static constexpr TQDXStored<TQDXBaseLevel> kAngle{.undo = UndoEnum<TQDXEnumSlot::esAngle>,
                                                      .report = TQDXReport::rpRepaint};
    static constexpr TQDXStored<TQDXBaseLevel> kValueColor{
        .undo = UndoColor<TQDXColorSlot::csValue>, .report = TQDXReport::rpRepaint};
    static constexpr TQDXStored<TQDXBaseLevel> kFontColor{.undo = UndoColor<TQDXColorSlot::csFont>,
                                                          .report = TQDXReport::rpRepaint};
    static constexpr TQDXStored<TQDXBaseLevel> kFontName{.undo = UndoText<TQDXTxtSlot::tsFontName>,
                                                         .report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseLevel> kFont{.report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseLevel> kBold{.undo = UndoBool<TQDXBoolSlot::bsBold>,
                                                     .report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseLevel> kItalic{.undo = UndoBool<TQDXBoolSlot::bsItalic>,
                                                       .report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseLevel> kUnderline{
        .undo = UndoBool<TQDXBoolSlot::bsUnderline>, .report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseLevel> kCenterX{.undo = UndoFloat<TQDXFloatSlot::fsCenterX>,
                                                        .report = TQDXReport::rpRepaint};
    static constexpr TQDXStored<TQDXBaseLevel> kCenterY{.undo = UndoFloat<TQDXFloatSlot::fsCenterY>,
                                                        .report = TQDXReport::rpRepaint};
    // Needs no follow-up step, because PlaceBox runs inside the change and already refreshes the
    // bounds and the kept centre and radius.
    static constexpr TQDXStored<TQDXBaseLevel> kRadius{.report = TQDXReport::rpRepaint};
};

} // namespace

// The tests are written as negations so that a NaN, which fails every comparison, also ends at 0.
// With a maximum of 100, a value of 50 gives 0.5, 150 gives 1 and -20 gives 0.
float LevelFraction(float aValue, float aMaximum) {
    if (!(aMaximum > 0)) return 0;
    const float f = aValue / aMaximum;
    if (!(f > 0)) return 0;
    return std::min(f, 1.0f);
}

TQDXBaseLevel::TQDXBaseLevel(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBound2DItem(aOwner, TQDXItemType::itLevel, aPreview) {
    IniLevel();
}

TQDXBaseLevel::TQDXBaseLevel(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXBound2DItem(aOwner, TQDXItemType::itLevel, aLayer, aPreview) {
    IniLevel();
}

// Writes the fields directly instead of through the setters, so setting the defaults raises no
// change reports or undo steps.
void TQDXBaseLevel::IniLevel() {
    fBold = fItalic = fUnderline = fStrikeout = false;
    fFontName = QStringLiteral("Arial");
    fFontColor = 0xFF000000;
    fValueColor = 0xFFFFD700;
    fLevelType = TQDXLevelType::ltFluidVert;
    fValue = 50;
    fMaximum = 100;
    fText.clear();
    fBinding = {};
    fAngleGap = 0;
    fFontHeight = 5000;
    fRatio = 1.0;
    fAngleF = fAngleS = 0;
    aValData = 0;
    // Must stay last: it reads the caption, the binding's format, the value and the maximum set
    // above.
    AdjustText();
}

// --- texts

QString TQDXBaseLevel::ValueText(float aValue) const {
    // A value of 30 with a maximum of 60 gives 50. With a maximum of 0 there is no percentage, so
    // the value itself is shown and the division by zero is avoided.
    const double n = fMaximum > 0 ? static_cast<double>(aValue) * 100.0 / fMaximum : aValue;
    // Built from the default locale on each call, so a text already stored keeps its old
    // separators until it is formatted again.
    const TQDXFormatSettings settings = TQDXFormatSettings::FromLocale(QLocale());
    return fBinding.fFormat.isEmpty() ? FloatToStrGeneral(n, settings)
                                      : FormatFloat(fBinding.fFormat, n, settings);
}

// A caption wins over the formatted value. Both texts are reset, so a record's text that FillData
// left in fPText is lost until FillData runs again.
void TQDXBaseLevel::AdjustText() {
    fDText = fText.isEmpty() ? ValueText(fValue) : fText;
    fPText = fDText;
}

// --- properties

void TQDXBaseLevel::SetLevelType(TQDXLevelType aValue) {
    Store(TLevelStored::kLook, fLevelType, aValue);
}

void TQDXBaseLevel::SetValue(float aValue) {
    if (aValue == fValue) return;
    // With a maximum of 100, 150 is stored as 100 and -2000 as -1000. Negative values are kept and
    // shown in the text, although LevelFraction gives 0 for them.
    Store(TLevelStored::kShown, fValue, std::max(std::min(aValue, fMaximum), kLowestValue));
}

void TQDXBaseLevel::SetMaximum(float aValue) {
    if (aValue == fMaximum) return;
    // Both fields change in one step, so the value does not stay above the maximum when the texts
    // are rebuilt. Lowering the maximum from 100 to 60 takes a value of 80 down to 60; raising it
    // to 100 again leaves the value at 60.
    Change(TLevelStored::kShown, [&] {
        fMaximum = std::clamp(aValue, 0.0f, kHighestMaximum);
        fValue = std::min(fValue, fMaximum);
    });
}

void TQDXBaseLevel::SetAngleGap(float aValue) {
    if (aValue == fAngleGap) return;
    // A gap of 300 is stored as 270 and one of -10 as 0.
    Store(TLevelStored::kLook, fAngleGap, std::clamp(aValue, 0.0f, kWidestGap));
}

void TQDXBaseLevel::SetText(const QString& aValue) {
    Store(TLevelStored::kText, fText, aValue);
}

void TQDXBaseLevel::SetAngle(TQDXAngle aValue) {
    Store(TLevelStored::kAngle, fAngle, aValue);
}

void TQDXBaseLevel::SetValueColor(TAlphaColor aValue) {
    Store(TLevelStored::kValueColor, fValueColor, aValue);
}

void TQDXBaseLevel::SetFontColor(TAlphaColor aValue) {
    Store(TLevelStored::kFontColor, fFontColor, aValue);
}

// A font setting marks the caption changed for its layout.
template <class T, class V>
void TQDXBaseLevel::StoreFont(const TQDXStored<TQDXBaseLevel>& aProp, T& aField, const V& aValue) {
    // Returning here keeps fChanged as it was, so setting the same font value again does not ask
    // for a new layout.
    if (aField == aValue) return;
    Change(aProp, [&] {
        aField = aValue;
        fChanged = true;
    });
}

void TQDXBaseLevel::SetFontName(const QString& aValue) {
    StoreFont(TLevelStored::kFontName, fFontName, aValue);
}

void TQDXBaseLevel::SetFontHeight(float aValue) {
    // The cut is made after the conversion, in base units: 0.4 mm becomes 400 and is raised to
    // 1000.
    Store(TLevelStored::kFont, fFontHeight,
          std::max<int32_t>(MMToBase(aValue, "FontHeight"), kSmallestFont));
}

void TQDXBaseLevel::SetBold(bool aValue) {
    StoreFont(TLevelStored::kBold, fBold, aValue);
}

void TQDXBaseLevel::SetItalic(bool aValue) {
    StoreFont(TLevelStored::kItalic, fItalic, aValue);
}

void TQDXBaseLevel::SetUnderline(bool aValue) {
    StoreFont(TLevelStored::kUnderline, fUnderline, aValue);
}

void TQDXBaseLevel::SetStrikeout(bool aValue) {
    StoreFont(TLevelStored::kFont, fStrikeout, aValue);
}

// --- centre and radius

int32_t TQDXBaseLevel::GetBaseCenterX() const {
    // Asks RoundBox rather than returning fBaseX, because UpdateBounds refills fBaseX from this
    // result. Returning the kept field would stop it from following the points. The other two base
    // getters work the same way.
    return static_cast<int32_t>(RoundBox(*this).cx);
}

int32_t TQDXBaseLevel::GetBaseCenterY() const {
    return static_cast<int32_t>(RoundBox(*this).cy);
}

int32_t TQDXBaseLevel::GetBaseRadio() const {
    return static_cast<int32_t>(RoundBox(*this).rx);
}

float TQDXBaseLevel::GetCenterX() const {
    // Points at 10 and 30 give a centre of 20, in the units the point getters use.
    return GetPointX(1) + (GetPointX(2) - GetPointX(1)) / 2;
}

// The box is a square: the radius is measured on its width.
float TQDXBaseLevel::GetCenterY() const {
    return GetPointY(1) + (GetPointX(2) - GetPointX(1)) / 2;
}

float TQDXBaseLevel::GetRadio() const {
    return (GetPointX(2) - GetPointX(1)) / 2;
}

void TQDXBaseLevel::SetCenterX(float aValue) {
    PlaceCentre(true, aValue);
}

void TQDXBaseLevel::SetCenterY(float aValue) {
    PlaceCentre(false, aValue);
}

// The label at its drawn size limits the centre, as it does for the circle.
void TQDXBaseLevel::PlaceCentre(bool aHorz, float aValue) {
    const int64_t base = CoordToBase(aValue, Units(), aHorz ? "CenterX" : "CenterY");
    // A reference to the kept coordinate of the chosen axis, so the assignment inside the change
    // below writes the field itself.
    int64_t& centre = aHorz ? fBaseX : fBaseY;
    if (base == centre) return;
    // The radius takes part in both limits, since the whole disc has to fit and not just its
    // centre. The result can differ from the value asked for.
    const int64_t placed =
        CentreInRange(ClampCentre(base, fBaseRadio, aHorz ? LabelW() : LabelH()), fBaseRadio);
    // Checked before Change starts, while the old centre is still in place. The axis that is not
    // moving is passed as it stands.
    CheckRoundBox(aHorz ? placed : fBaseX, aHorz ? fBaseY : placed, fBaseRadio, fBaseRadio);
    Change(aHorz ? TLevelStored::kCenterX : TLevelStored::kCenterY, [&] {
        // The centre has to be set first, because PlaceBox works out the corners from fBaseX and
        // fBaseY.
        centre = placed;
        PlaceBox(fBaseRadio);
    });
}

void TQDXBaseLevel::SetRadio(float aValue) {
    SetBaseRadio(fOwner->SetVal(aValue, false, "Radio"));
}

// The centre stays and the box grows or shrinks around it. fBaseRadio is not assigned here; it
// follows when PlaceBox calls UpdateBounds. The check runs before the change begins.
void TQDXBaseLevel::SetBaseRadio(int32_t aValue) {
    if (aValue == fBaseRadio) return;
    CheckRoundBox(fBaseX, fBaseY, aValue, aValue);
    Change(TLevelStored::kRadius, [&] { PlaceBox(aValue); });
}

void TQDXBaseLevel::PlaceBox(int64_t aRadius) {
    CheckRoundBox(fBaseX, fBaseY, aRadius, aRadius);
    // Starts from a copy of the points, so only the first two are replaced. A centre of 50000,
    // 40000 with a radius of 10000 gives the corners 40000, 30000 and 60000, 50000.
    TQDXPtoA box = fPoints;
    box[0] = TQDXPto::DefineBase(fBaseX - aRadius, fBaseY - aRadius);
    box[1] = TQDXPto::DefineBase(fBaseX + aRadius, fBaseY + aRadius);
    AssignPoints(box);
    // Must follow AssignPoints, since the kept centre and radius are read back from the new box.
    UpdateBounds();
}

// Picking, area search, snapping and the centre setters use the kept centre and radius, not the
// points. Code that moves the points must therefore end in this call, or those methods work with
// the old disc.
void TQDXBaseLevel::UpdateBounds() {
    TQDX2DItem::UpdateBounds();
    fBaseX = GetBaseCenterX();
    fBaseY = GetBaseCenterY();
    fBaseRadio = GetBaseRadio();
}

TQDXBase TQDXBaseLevel::CenterPoint() const {
    return TQDXBase::Create(fBaseX, fBaseY);
}

// --- picking, area search and snapping

bool TQDXBaseLevel::Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) {
    if (!TQDXBaseItem::Pick(aX, aY, aGap, aFlag)) return false;
    // A fully transparent fill is not seen, so only the outline is hit.
    return PickDisc(fFill && Alpha() != 0, fBaseX, fBaseY, fBaseRadio, aX, aY, aGap);
}

bool TQDXBaseLevel::SearchRect(const TQDXRect& aRect, bool aCross) {
    if (!TQDXBaseItem::SearchRect(aRect, aCross)) return false;
    // Without aCross the base class's answer stands. With it, the disc itself must meet the
    // rectangle: for a radius of 10 around 0, 0, a rectangle from 8, 8 to 10, 10 lies in the
    // corner of the box but outside the disc, so it does not count.
    return !aCross || TDraw2D::EllipseIntersectsRect(fBaseX, fBaseY, fBaseRadio, fBaseRadio, aRect);
}

bool TQDXBaseLevel::CheckPoint(int64_t aX, int64_t aY, int32_t aGap, TQDXSnap aSnap,
                               TQDXRef& aRef) {
    // The tests run from left to right, so SnapTo gets aRef only for a centre snap close enough to
    // the centre.
    return aSnap == TQDXSnap::snCenter && NearCentre(aX, aY, fBaseX, fBaseY, aGap) &&
           SnapTo(aRef, fBaseX, fBaseY, TQDRefType::rtyCircle);
}

// Turning the label turns the fluid's surface and the arc's gap with it.
void TQDXBaseLevel::TurnLeft() {
    TQDX2DItem::TurnLeft();
    // Flips the lowest bit, swapping ordinals 0 with 1 and 2 with 3. This relies on the enum
    // keeping the two directions of each kind in such pairs. The field is written directly,
    // without a change step of its own.
    fLevelType = static_cast<TQDXLevelType>(Ord(fLevelType) ^ 1);
}

void TQDXBaseLevel::TurnRight() {
    TQDX2DItem::TurnRight();
    // The same flip as for a left turn: a quarter turn either way swaps the direction, and two
    // turns restore it.
    fLevelType = static_cast<TQDXLevelType>(Ord(fLevelType) ^ 1);
}

// --- data

void TQDXBaseLevel::BindingSet(const QString& aOldFormat) {
    // Of the binding, only the format enters the design text, so a change of field alone needs no
    // new text.
    if (fBinding.fFormat != aOldFormat) AdjustText();
}

TQDXLevelShown TQDXBaseLevel::RecordShown() const {
    if (!FromRecord()) return {fValue, fPText};
    const float value = fOwner->DataNumValue(fBinding.fField, FillType());
    // The record's value is not cut to the maximum: 150 with a maximum of 100 reads as 150
    // percent, while LevelFraction stops at 1.
    return {value, ValueText(value)};
}

void TQDXBaseLevel::FillData(bool aCalc) {
    (void)aCalc;
    // The results go to aValData and fPText only, so fValue and fDText keep the design's state
    // while records are shown.
    const TQDXLevelShown shown = RecordShown();
    aValData = shown.fValue;
    fPText = shown.fCaption;
}

// --- inspector rows

void TQDXBaseLevel::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    // Intersects with the sets passed in, so a group already removed by the caller is not brought
    // back.
    aBase &= TQDXInpectorBaseTypes{
        TQDXInsTypeBase::iyID,    TQDXInsTypeBase::iyLayer, TQDXInsTypeBase::iyFont,
        TQDXInsTypeBase::iy2D,    TQDXInsTypeBase::iyBack,  TQDXInsTypeBase::iyBorder,
        TQDXInsTypeBase::iyAngle, TQDXInsTypeBase::iyData,  TQDXInsTypeBase::iyCenter};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyLevel};
}

void TQDXBaseLevel::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                  TJsonArray& jA) {
    // A group is added only if it was asked for and jA does not hold it yet, which prevents double
    // groups when rows are already there.
    const auto wanted = [&](TQDXInsTypeBase aType) {
        return aBase.Contains(aType) && TJSONUtils::NotPropExists(jA, kKindBase, Ord(aType));
    };
    TQDX2DItem::JsonInspector(aBase, aTypes, jA);
    const TQDXMeasure* m = fOwner->Measure();
    // Tests the request alone: with the check in wanted, a border group already in jA would
    // suppress the radius row.
    if (aBase.Contains(TQDXInsTypeBase::iyBorder)) {
        // Half of the label's longer side: a label of 100000 by 60000 gives 50000.
        const int64_t max = std::max(m->BaseWidth() / 2, m->BaseHeight() / 2);
        TJSONUtils::AddPropRadio(jA, 0, max, GetRadio(), 3, DrawScale(), TQDXInsTypeBase::iyBorder,
                                 Units());
    }
    if (wanted(TQDXInsTypeBase::iyCenter))
        TJSONUtils::AddPropCenter(jA, GetCenterX(), GetCenterY(), m->BaseWidth(), m->BaseHeight(),
                                  1, 2, DrawScale(), Units());
    if (wanted(TQDXInsTypeBase::iyFont))
        TJSONUtils::AddPropFont(jA, fFontName, GetFontHeight(), 0, fFontColor, fBold, fItalic,
                                fUnderline, 1, 1, 0, 2, 4, 5, 6);
    if (wanted(TQDXInsTypeBase::iyAngle)) TJSONUtils::AddPropAngle(jA, fAngle, fText, true);
    if (wanted(TQDXInsTypeBase::iyData))
        TJSONUtils::AddPropData(jA, fBinding.fField, fBinding.fFormat, TQDListProp::lpFieldNum, 1,
                                2);
    // Looked up under kKindItem, not kKindBase, so the wanted helper cannot be used here.
    if (aTypes.Contains(TQDXInsType::iyLevel) &&
        TJSONUtils::NotPropExists(jA, kKindItem, Ord(TQDXInsType::iyLevel)))
        TJSONUtils::AddPropLevel(jA, fValueColor, fAngleGap, fMaximum, fValue, fLevelType);
}

// --- inspector slots

TQDXPropValue TQDXBaseLevel::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    // A null aNew only reads. Otherwise the setter runs first and the stored result is returned,
    // so setting a gap of 300 answers 270. Setting the maximum can also lower the value, which
    // then has to be read again through its own slot.
    switch (aProp) {
    case TQDXKindProp::kpLevelAngleGap:
        if (aNew) SetAngleGap(PropFloat(*aNew));
        return AngleGap();
    case TQDXKindProp::kpLevelMaximum:
        if (aNew) SetMaximum(PropFloat(*aNew));
        return Maximum();
    case TQDXKindProp::kpLevelValue:
        if (aNew) SetValue(PropFloat(*aNew));
        return Value();
    case TQDXKindProp::kpLevelType:
        if (aNew) SetLevelType(PropEnum<TQDXLevelType>(*aNew));
        return PropOrdinal(LevelType());
    default:
        // A slot that is not the gauge's gives an empty value, and aNew is ignored.
        return {};
    }
}

} // namespace qdx
