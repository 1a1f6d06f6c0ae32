// The one-dimensional barcode kind: settings, encoding and measuring, geometry and data binding.

#include "runtime/items/barcode.h"

#include "runtime/core/cp1252.h"
#include "runtime/core/units.h"
#include "runtime/geometry/placement.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_props.h"

#include "runtime/describe/json_members.h"
#include "runtime/items/item_records.h"
#include "runtime/items/kind_prop_values.h"
#include <algorithm>
#include <cmath>

namespace qdx {

TQDXBaseBarcode::TQDXBaseBarcode(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBound2DItem(aOwner, TQDXItemType::itBarcode, aPreview) {
    IniBarcode();
}

TQDXBaseBarcode::TQDXBaseBarcode(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXBound2DItem(aOwner, TQDXItemType::itBarcode, aLayer, aPreview) {
    IniBarcode();
}

void TQDXBaseBarcode::IniBarcode() {
    fResize = false;
    fCode.clear();
    fBarWidth = 300;
    fDistance = 0;
    fBarHeight = 10000;
    fPaddingX = 3000;
    fPaddingY = 0;
    fShowNumber = true;
    fCheckSum = false;
    fHorzAlign = TQDXHorzAlign::haLeft;
    fCheckType = TQDXCheckType::ctMod10;
    fCodeType = TQDXBarType::btCODE39;
    fFactor = 3;
    f128Auto = TQDX128AutoType::at128None;
    fIgnoreParentheses = false;
    fFontName = QStringLiteral("Arial");
    fBinding = TQDXBinding{};
    fAscent = 2716;
    fDescent = 636;
    fPosUnderline = 0;
    fLineSize = 0;
    fFontHeight = 3000;
    fBarCodeWidth = 0;
    fBarCodeHeight = 0;
    fRatio = 1;
    fCCode.clear();
    fDrCode.clear();
    fIsValid = false;
}

// --- encoding and measuring

void TQDXBaseBarcode::EncodeCode() {
    fIsValid = TBarcode::IsValidCode(fCode, fCodeType, fCheckSum, fIgnoreParentheses);
    if (fIsValid) BarCodeWidth(fDrCode, true);
    BarCodeWidth(fDrCode, false);
    UpdatePoints();
}

int32_t TQDXBaseBarcode::BarCodeWidth(const QByteArray& aDCod, bool aCalc) {
    const QByteArray* pattern = &aDCod;
    if (aCalc && fIsValid) {
        QByteArray digitCtrl;
        // The plan is the one this encoding needs; only an SVG export keeps it.
        TQDX128AutoType plan = TQDX128AutoType::at128None;
        fCCode = TBarcode::PrepareBarcode(fCode, fCodeType, fCheckSum, fIgnoreParentheses, false,
                                          digitCtrl, plan);
        fDrCode = TBarcode::FillBarPattern(fCCode, fCodeType, plan, fShowNumber, fCheckSum);
        pattern = &fDrCode;
    }
    const int64_t width =
        static_cast<int64_t>(TBarcode::BarCodeWidth(*pattern, fBarWidth, fFactor, fIsValid)) +
        2LL * fPaddingX;
    fBarCodeWidth = ClampToInt32(width);
    return fBarCodeWidth;
}

int32_t TQDXBaseBarcode::BarCodeHeight() const {
    int64_t height = fBarHeight + 2LL * fPaddingY;
    if (fShowNumber) height += static_cast<int64_t>(fAscent) + fDescent;
    return ClampToInt32(height);
}

void TQDXBaseBarcode::CheckFactor() {
    // A record may carry any float; a factor that is not a number would make every width one.
    if (std::isnan(fFactor)) fFactor = 0;
    fFactor = TBarcode::CheckFactor(fCodeType, fFactor);
}

void TQDXBaseBarcode::Remeasure() {
    BarCodeWidth(fDrCode, false);
    UpdatePoints();
}

// --- settings

void TQDXBaseBarcode::SetBarWidth(float aValue) {
    const int32_t value = std::min(MMToBase(aValue, "BarWidth"), kMaxBarWidth);
    if (value == fBarWidth) return;
    TQDXFloatCmd::AddCommand(this, TQDXFloatSlot::fsBarWidth);
    fBarWidth = std::max(value, kMinBarWidth);
    Remeasure();
}

void TQDXBaseBarcode::SetBarHeight(float aValue) {
    const int32_t value = MMToBase(aValue, "BarHeight");
    if (value == fBarHeight) return;
    TQDXFloatCmd::AddCommand(this, TQDXFloatSlot::fsBarHeight);
    fBarHeight = std::max(value, kMinBarHeight);
    UpdatePoints();
}

void TQDXBaseBarcode::SetFactor(float aValue) {
    if (aValue == fFactor) return;
    JournalChange();
    fFactor = aValue;
    CheckFactor();
    Remeasure();
}

void TQDXBaseBarcode::SetDistance(float aValue) {
    fDistance = std::clamp<int32_t>(MMToBase(aValue, "Length"), 0, kMaxBarDistance);
}

void TQDXBaseBarcode::SetPaddingX(float aValue) {
    const int32_t value = MMToBase(aValue, "PaddingX");
    if (value == fPaddingX) return;
    JournalChange();
    fPaddingX = std::max(value, 0);
    Remeasure();
}

void TQDXBaseBarcode::SetPaddingY(float aValue) {
    const int32_t value = MMToBase(aValue, "PaddingY");
    if (value == fPaddingY) return;
    JournalChange();
    fPaddingY = std::max(value, 0);
    UpdatePoints();
}

void TQDXBaseBarcode::SetHorzAlign(TQDXHorzAlign aValue) {
    // Bars are never stretched to a width.
    if (aValue == TQDXHorzAlign::haJustify) aValue = TQDXHorzAlign::haLeft;
    if (aValue == fHorzAlign) return;
    JournalChange();
    fHorzAlign = aValue;
    UpdatePoints();
}

void TQDXBaseBarcode::SetShowNumber(bool aValue) {
    if (aValue == fShowNumber) return;
    JournalChange();
    fShowNumber = aValue;
    UpdatePoints();
}

void TQDXBaseBarcode::SetCheckSum(bool aValue) {
    if (aValue == fCheckSum) return;
    fCheckSum = aValue;
    StateCalc();
}

void TQDXBaseBarcode::SetIgnoreParentheses(bool aValue) {
    if (aValue == fIgnoreParentheses) return;
    fIgnoreParentheses = aValue;
    StateCalc();
}

void TQDXBaseBarcode::SetFontName(const QString& aValue) {
    if (aValue == fFontName) return;
    JournalChange();
    fFontName = aValue;
    UpdatePoints();
    // The number's ascent and descent, and so the height, are measured with the font.
    StateCalc();
}

void TQDXBaseBarcode::SetFontHeight(float aValue) {
    const int32_t value = MMToBase(aValue, "FontHeight");
    if (value == fFontHeight) return;
    JournalChange();
    fFontHeight = std::max(value, 1000);
    UpdatePoints();
    StateCalc();
}

void TQDXBaseBarcode::SetCode(const QByteArray& aValue) {
    if (aValue == fCode) return;
    fCode = aValue;
    StateCalc();
}

void TQDXBaseBarcode::SetCodeType(TQDXBarType aValue) {
    if (aValue == fCodeType) return;
    fCodeType = aValue;
    CheckFactor();
    StateCalc();
}

void TQDXBaseBarcode::SetAngle(TQDXAngle aValue) {
    if (aValue == fAngle) return;
    TQDXEnumValueCmd::AddCommand(this, TQDXEnumSlot::esAngle);
    fAngle = aValue;
    StateCalc();
    UpdateBounds();
}

float TQDXBaseBarcode::GetDrawValue(float aValue, int32_t aDpi) const {
    return fOwner->GetDrawValue(aValue, aDpi);
}

int32_t TQDXBaseBarcode::GetPrintValue(float aValue, int32_t aDpi) const {
    return fOwner->GetPrintValue(aValue, aDpi);
}

// --- geometry

void TQDXBaseBarcode::UpdatePoints() {
    fBarCodeHeight = BarCodeHeight();
    const int64_t s = DrawScale();
    const TQDXPto p1 = GetPoint(1);
    PlaceBase(2, p1.bX() + s * fBarCodeWidth, p1.bY() + s * fBarCodeHeight);
    UpdateBounds();
}

void TQDXBaseBarcode::UpdateBounds() {
    BoundsChanged();
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    fBoundsRect = TQDXRect::Create(p1.bX(), p1.bY(), p2.bX(), p2.bY());
    AdjustRect(fBoundsRect, fHorzAlign, TQDXVertAlign::vaTop, fAngle);
}

float TQDXBaseBarcode::GetRefX(int32_t aIndex) const {
    (void)aIndex;
    return fOwner->GetRefX(fBoundsRect, fAngle, fHorzAlign, TQDXVertAlign::vaTop);
}

float TQDXBaseBarcode::GetRefY(int32_t aIndex) const {
    (void)aIndex;
    return fOwner->GetRefY(fBoundsRect, fAngle, fHorzAlign, TQDXVertAlign::vaTop);
}

void TQDXBaseBarcode::CheckBaseBoundsMove(int64_t& aDx, int64_t& aDy, TQDXMoveOpt aOpt) {
    (void)aOpt;
    TQDXBaseItem::CheckBaseBoundsMove(aDx, aDy);
}

TQDXBase TQDXBaseBarcode::CenterPoint() const {
    const TQDXRect& r = fBoundsRect;
    return TQDXBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

// Only the anchor turns with the label; point 2 follows from the measures.
void TQDXBaseBarcode::RotateLeft() {
    fAngle = static_cast<TQDXAngle>((Ord(fAngle) + 1) & 3);
    const TQDXPto p1 = GetPoint(1);
    PlaceBase(1, p1.bY(), LabelH() - p1.bX());
    UpdatePoints();
}

void TQDXBaseBarcode::RotateRight() {
    fAngle = static_cast<TQDXAngle>((Ord(fAngle) + 3) & 3);
    const TQDXPto p1 = GetPoint(1);
    PlaceBase(1, LabelW() - p1.bY(), p1.bX());
    UpdatePoints();
}

// --- data binding

void TQDXBaseBarcode::BindingSet(const QString& aOldFormat) {
    (void)aOldFormat;
    StateCalc();
}

void TQDXBaseBarcode::FillData(bool aCalc) {
    if (!FromRecord()) return;
    fCode = StringToCp1252(Shown(QString()));
    if (aCalc) CalcValues(2);
}

// --- inspector rows

void TQDXBaseBarcode::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID,      TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iy1D,      TQDXInsTypeBase::iyAngle,
                                   TQDXInsTypeBase::iyPadding, TQDXInsTypeBase::iyBackBarcode};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyBarcode};
}

void TQDXBaseBarcode::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                    TJsonArray& jA) {
    const auto wanted = [&](TQDXInsTypeBase aType) {
        return aBase.Contains(aType) && TJSONUtils::NotPropExists(jA, kKindBase, Ord(aType));
    };
    TQDX2DItem::JsonInspector(aBase, aTypes, jA);
    if (wanted(TQDXInsTypeBase::iyBackBarcode))
        TJSONUtils::AddPropBackBarcode(jA, fColor, fBackColor, fFill);
    if (wanted(TQDXInsTypeBase::iyPadding))
        TJSONUtils::AddPropPadding(jA, GetPaddingX(), GetPaddingY());
    if (aTypes.Contains(TQDXInsType::iyBarcode) &&
        TJSONUtils::NotPropExists(jA, kKindItem, Ord(TQDXInsType::iyBarcode)))
        TJSONUtils::AddPropBarcode(jA, Cp1252ToString(fCode), fBinding.fField, fFontName, fCodeType,
                                   GetBarWidth(), GetBarHeight(), GetFontHeight(), fFactor,
                                   fShowNumber, fCheckSum, fAngle, fHorzAlign);
}

// --- inspector slots

TQDXPropValue TQDXBaseBarcode::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    switch (aProp) {
    case TQDXKindProp::kpBarFontHeight:
        if (aNew) SetFontHeight(PropFloat(*aNew));
        return GetFontHeight();
    case TQDXKindProp::kpBarShowNumber:
        if (aNew) SetShowNumber(PropBool(*aNew));
        return GetShowNumber();
    case TQDXKindProp::kpBarCheckSum:
        if (aNew) SetCheckSum(PropBool(*aNew));
        return CheckSum();
    case TQDXKindProp::kpBarCode:
        if (aNew) SetCode(StringToCp1252(PropText(*aNew)));
        return Cp1252ToString(GetAnsiCode());
    case TQDXKindProp::kpBarCodeType:
        if (aNew) SetCodeType(PropEnum<TQDXBarType>(*aNew));
        return PropOrdinal(GetBarType());
    case TQDXKindProp::kpBarFontName:
        if (aNew) SetFontName(PropText(*aNew));
        return GetFontName();
    case TQDXKindProp::kpBarHorzAlign:
        if (aNew) SetHorzAlign(PropEnum<TQDXHorzAlign>(*aNew));
        return PropOrdinal(GetHorzAlign());
    default:
        return {};
    }
}

} // namespace qdx
