// The paragraph kind: defaults, setters, binding and bounds.

#include "runtime/items/paragraph.h"

#include "runtime/core/units.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_props.h"

#include "runtime/core/msg.h"
#include "runtime/describe/json_members.h"
#include "runtime/items/item_records.h"
#include "runtime/items/kind_prop_values.h"
#include "runtime/items/txt_lines_records.h"
#include "runtime/model/measure.h"
#include <algorithm>
#include <cmath>

namespace qdx {

TQDXBasePara::TQDXBasePara(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBasePara(aOwner, TQDXItemType::itPara, aPreview) {}

TQDXBasePara::TQDXBasePara(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXBasePara(aOwner, TQDXItemType::itPara, aLayer, aPreview) {}

TQDXBasePara::TQDXBasePara(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aPreview)
    : TQDXBound2DItem(aOwner, aType, aPreview) {
    IniPara();
}

TQDXBasePara::TQDXBasePara(TQDXBaseLabel* aOwner, TQDXItemType aType, TQDXLayer* aLayer,
                           bool aPreview)
    : TQDXBound2DItem(aOwner, aType, aLayer, aPreview) {
    IniPara();
}

void TQDXBasePara::IniPara() {
    fRadio = 0;
    fHorzAlign = TQDXHorzAlign::haLeft;
    fVertAlign = TQDXVertAlign::vaTop;
    fPaddingX = fPaddingY = 0;
    fBinding = {};
    fIncHeight = fDecHeight = false;
    fBold = fItalic = fUnderline = fStrikeout = false;
    fFontName = QStringLiteral("Arial");
    fFontColor = 0xFF000000;
    fText.clear();
    fAscent = fDescent = fPosUnderline = 0;
    fFontHeight = 10000;
    fInterline = 1.0f;
    fLineSize = 0;
    fRatio = 1.0;
    aTxtPoints.clear();
    fResize = true;
    // A new paragraph has no frame line.
    fPenWidth = 0;
}

void TQDXBasePara::SetFontMetrics(int32_t aAscent, int32_t aDescent, int32_t aPosUnderline,
                                  int32_t aLineSize, double aRatio) {
    fAscent = aAscent;
    fDescent = aDescent;
    fPosUnderline = aPosUnderline;
    fLineSize = aLineSize;
    fRatio = aRatio;
}

// --- font

void TQDXBasePara::SetFontName(const QString& aValue) {
    if (aValue == fFontName) return;
    TQDXTxtCmd::AddCommand(this, TQDXTxtSlot::tsFontName);
    fFontName = aValue;
    StateCalc();
}

void TQDXBasePara::SetFontColor(TAlphaColor aValue) {
    if (aValue == fFontColor) return;
    TQDXColorCmd::AddCommand(this, TQDXColorSlot::csFont);
    fFontColor = aValue;
}

void TQDXBasePara::SetBold(bool aValue) {
    if (aValue == fBold) return;
    TQDXBoolCmd::AddCommand(this, TQDXBoolSlot::bsBold);
    fBold = aValue;
    StateCalc();
}

void TQDXBasePara::SetItalic(bool aValue) {
    if (aValue == fItalic) return;
    TQDXBoolCmd::AddCommand(this, TQDXBoolSlot::bsItalic);
    fItalic = aValue;
    StateCalc();
}

void TQDXBasePara::SetUnderline(bool aValue) {
    if (aValue == fUnderline) return;
    TQDXBoolCmd::AddCommand(this, TQDXBoolSlot::bsUnderline);
    fUnderline = aValue;
    fChanged = true;
}

void TQDXBasePara::SetStrikeout(bool aValue) {
    if (aValue == fStrikeout) return;
    JournalChange();
    fStrikeout = aValue;
    fChanged = true;
}

float TQDXBasePara::GetFontHeight() const {
    return static_cast<float>(fFontHeight / 1000.0);
}

bool TQDXBasePara::StoreFontHeight(float aValue) {
    const int32_t value = std::max(MMToBase(aValue, "FontHeight"), 1000);
    if (value == fFontHeight) return false;
    fFontHeight = value;
    return true;
}

void TQDXBasePara::SetFontHeight(float aValue) {
    if (StoreFontHeight(aValue)) StateCalc();
}

float TQDXBasePara::InterlineInRange(float aValue) {
    // Not a number keeps the lines as designed.
    if (std::isnan(aValue)) return 1.0f;
    return std::clamp(aValue, 0.2f, 4.0f);
}

void TQDXBasePara::SetScaleX(float aValue) {
    aValue = InterlineInRange(aValue);
    if (aValue == fInterline) return;
    fInterline = aValue;
    StateCalc();
}

// --- frame, paddings, alignment and turn

float TQDXBasePara::GetRadio() const {
    return fOwner->GetVal(fRadio, false);
}

float TQDXBasePara::GetDrawRadio() const {
    return static_cast<float>(fRadio / 1000.0);
}

void TQDXBasePara::SetBaseRadio(int32_t aValue) {
    if (aValue == fRadio) return;
    fRadio = aValue;
    StateUpdate();
}

void TQDXBasePara::SetRadio(float aValue) {
    const int32_t value = fOwner->SetVal(aValue, false, "Radio");
    if (value == fRadio) return;
    JournalChange();
    fRadio = value;
}

float TQDXBasePara::GetPaddingX() const {
    return static_cast<float>(fPaddingX / 1000.0);
}

float TQDXBasePara::GetPaddingY() const {
    return static_cast<float>(fPaddingY / 1000.0);
}

void TQDXBasePara::SetPadding(int32_t& aField, float aValue, const char* aProp) {
    const int32_t value = std::max(MMToBase(aValue, aProp), 0);
    if (value == aField) return;
    aField = value;
    StateCalc();
}

void TQDXBasePara::SetPaddingX(float aValue) {
    SetPadding(fPaddingX, aValue, "PaddingX");
}

void TQDXBasePara::SetPaddingY(float aValue) {
    SetPadding(fPaddingY, aValue, "PaddingY");
}

void TQDXBasePara::SetHorzAlign(TQDXHorzAlign aValue) {
    if (aValue == fHorzAlign) return;
    fHorzAlign = aValue;
    StateCalc();
}

void TQDXBasePara::SetVertAlign(TQDXVertAlign aValue) {
    if (aValue == fVertAlign) return;
    fVertAlign = aValue;
    StateCalc();
}

void TQDXBasePara::SetAngle(TQDXAngle aValue) {
    if (aValue == fAngle) return;
    TQDXEnumValueCmd::AddCommand(this, TQDXEnumSlot::esAngle);
    fAngle = aValue;
    StateCalc();
    UpdateBounds();
}

// --- text and binding

void TQDXBasePara::SetText(const QString& aValue) {
    if (aValue == fText) return;
    TQDXTxtCmd::AddCommand(this, TQDXTxtSlot::tsText);
    fText = aValue;
    StateCalc();
}

void TQDXBasePara::SetTextValue(const QString& aValue) {
    TQDXBasePara::SetText(aValue);
}

void TQDXBasePara::BindingSet(const QString& aOldFormat) {
    (void)aOldFormat;
    // The paragraph shows the bound name until data is filled in.
    if (fBinding.IsBound()) fText = fBinding.fField;
    NotifyUpdate(TQDChange::chInspect);
}

void TQDXBasePara::FillData(bool aCalc) {
    if (!FromRecord()) return;
    fText = Shown(fText);
    if (aCalc) CalcValues(2);
}

// --- geometry

void TQDXBasePara::UpdateBounds() {
    const TQDXRect before = fBoundsRect;
    TQDXBaseItem::UpdateBounds();
    if (fOwner->HasState(TQDXLabelState::lsReading)) return;
    // A new box size needs the text wrapped again; a move does not.
    const TQDXRect& after = fBoundsRect;
    if (after.Right - after.Left != before.Right - before.Left ||
        after.Bottom - after.Top != before.Bottom - before.Top)
        StateCalc();
}

float TQDXBasePara::GetRefX(int32_t aIndex) const {
    (void)aIndex;
    return fOwner->GetRefX(fBoundsRect, fAngle, fHorzAlign, fVertAlign);
}

float TQDXBasePara::GetRefY(int32_t aIndex) const {
    (void)aIndex;
    return fOwner->GetRefY(fBoundsRect, fAngle, fHorzAlign, fVertAlign);
}

float TQDXBasePara::GetHeight() const {
    return fOwner->GetVal(ClampToInt32(fBoundsRect.Bottom - fBoundsRect.Top), false);
}

float TQDXBasePara::GetWidth() const {
    return fOwner->GetVal(ClampToInt32(fBoundsRect.Right - fBoundsRect.Left), false);
}

TQDXSPoint TQDXBasePara::Position(const TQDXBaseDraw& aDraw) const {
    const TQDXPto p1 = GetPoint(1);
    return TQDXSPoint{p1.DrawX(aDraw), p1.DrawY(aDraw)};
}

TQDXBase TQDXBasePara::CenterPoint() const {
    const TQDXRect& r = fBoundsRect;
    return TQDXBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

// --- inspector rows

void TQDXBasePara::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    (void)aTypes;
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID,         TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iyFont,       TQDXInsTypeBase::iyBack,
                                   TQDXInsTypeBase::iyTwoPoint,   TQDXInsTypeBase::iyBorder,
                                   TQDXInsTypeBase::iyAngle,      TQDXInsTypeBase::iyData,
                                   TQDXInsTypeBase::iyRadio,      TQDXInsTypeBase::iyMemo,
                                   TQDXInsTypeBase::iyPadding,    TQDXInsTypeBase::iyAlignHorzVert,
                                   TQDXInsTypeBase::iyWidthHeight};
}

void TQDXBasePara::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                 TJsonArray& jA) {
    const auto wanted = [&](TQDXInsTypeBase aType) {
        return aBase.Contains(aType) && TJSONUtils::NotPropExists(jA, kKindBase, Ord(aType));
    };
    TQDX2DItem::JsonInspector(aBase, aTypes, jA);
    if (aBase.Contains(TQDXInsTypeBase::iyBorder)) AddCornerRadiusRow(jA, *fOwner, GetRadio());
    if (wanted(TQDXInsTypeBase::iyBack)) TJSONUtils::AddPropBack(jA, fBackColor, fFill, 1, 2, 2);
    if (wanted(TQDXInsTypeBase::iyWidthHeight))
        TJSONUtils::AddPropWidthHeight(jA, GetWidth(), GetHeight(), DrawScale(), 0, 0, LabelW(),
                                       LabelH(), Units());
    if (wanted(TQDXInsTypeBase::iyPadding))
        TJSONUtils::AddPropPadding(jA, GetPaddingX(), GetPaddingY());
    if (wanted(TQDXInsTypeBase::iyFont))
        TJSONUtils::AddPropFont(jA, fFontName, GetFontHeight(),
                                static_cast<float>(Round2(fInterline)), fFontColor, fBold, fItalic,
                                fUnderline, 1, 1, 3, 2, 4, 5, 6);
    if (wanted(TQDXInsTypeBase::iyAngle)) TJSONUtils::AddPropAngle(jA, fAngle, QString(), false);
    if (wanted(TQDXInsTypeBase::iyData))
        TJSONUtils::AddPropData(jA, fBinding.fField, fBinding.fFormat, TQDListProp::lpField, 1, 2);
    if (wanted(TQDXInsTypeBase::iyAlignHorzVert))
        TJSONUtils::AddPropAlignHV(jA, fHorzAlign, fVertAlign, 1);
    if (wanted(TQDXInsTypeBase::iyMemo))
        TJSONUtils::AddPropMemo(jA, TQDXMsg::GetPropValue(QStringLiteral("Text")), fText, 1);
}

// --- inspector slots

TQDXPropValue TQDXBasePara::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    switch (aProp) {
    case TQDXKindProp::kpParaIncHeight:
        if (aNew) SetIncHeight(PropBool(*aNew));
        return IncHeight();
    case TQDXKindProp::kpParaDecHeight:
        if (aNew) SetDecHeight(PropBool(*aNew));
        return DecHeight();
    default:
        return {};
    }
}

} // namespace qdx
