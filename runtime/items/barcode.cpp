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

// Neither constructor encodes or measures: a new item has no code, is not valid and has zero width
// and height until EncodeCode runs.
TQDXBaseBarcode::TQDXBaseBarcode(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBound2DItem(aOwner, TQDXItemType::itBarcode, aPreview) {
    IniBarcode();
}

TQDXBaseBarcode::TQDXBaseBarcode(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXBound2DItem(aOwner, TQDXItemType::itBarcode, aLayer, aPreview) {
    IniBarcode();
}

// Assigns the fields directly instead of through the setters, so no undo step, report or
// remeasuring comes of it. Lengths are thousandths of a millimetre: 300 is a bar width of 0.3 mm.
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
    // Starting metrics that count at once in the height: with the other defaults BarCodeHeight
    // gives 10000 + 2716 + 636 = 13352, or 13.352 mm.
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
    // Validity is settled first because BarCodeWidth encodes only while fIsValid holds. The font
    // metrics must already be in place, since UpdatePoints at the end adds them to the height.
    fIsValid = TBarcode::IsValidCode(fCode, fCodeType, fCheckSum, fIgnoreParentheses);
    if (fIsValid) BarCodeWidth(fDrCode, true);
    // For an invalid code this is the only measuring, and fCCode and fDrCode still hold what the
    // last valid code gave, so readers of those have to look at IsValid first.
    BarCodeWidth(fDrCode, false);
    UpdatePoints();
}

int32_t TQDXBaseBarcode::BarCodeWidth(const QByteArray& aDCod, bool aCalc) {
    // Callers pass fDrCode itself, but the pointer is set again after encoding so that the new
    // pattern is the one measured whatever array came in.
    const QByteArray* pattern = &aDCod;
    if (aCalc && fIsValid) {
        QByteArray digitCtrl;
        // The plan is the one this encoding needs; only an SVG export keeps it.
        TQDX128AutoType plan = TQDX128AutoType::at128None;
        // The prepared text must exist before the pattern, which is built from it and from the
        // plan. The plan stays local, so encoding never changes f128Auto.
        fCCode = TBarcode::PrepareBarcode(fCode, fCodeType, fCheckSum, fIgnoreParentheses, false,
                                          digitCtrl, plan);
        fDrCode = TBarcode::FillBarPattern(fCCode, fCodeType, plan, fShowNumber, fCheckSum);
        pattern = &fDrCode;
    }
    // Summed in 64 bits because two large margins alone can pass the 32-bit range. An invalid code
    // with the default sizes gives 60 * 300 + 2 * 3000 = 24000, or 24 mm.
    const int64_t width =
        static_cast<int64_t>(TBarcode::BarCodeWidth(*pattern, fBarWidth, fFactor, fIsValid)) +
        2LL * fPaddingX;
    fBarCodeWidth = ClampToInt32(width);
    return fBarCodeWidth;
}

int32_t TQDXBaseBarcode::BarCodeHeight() const {
    // The 2LL makes the whole sum 64-bit, and only the result is clamped. The text line adds its
    // ascent and descent just when the number shows.
    int64_t height = fBarHeight + 2LL * fPaddingY;
    if (fShowNumber) height += static_cast<int64_t>(fAscent) + fDescent;
    return ClampToInt32(height);
}

void TQDXBaseBarcode::CheckFactor() {
    // A record may carry any float; a factor that is not a number would make every width one.
    if (std::isnan(fFactor)) fFactor = 0;
    // The bounds depend on fCodeType, so this has to run again after each change of symbology, as
    // kCodeType arranges.
    fFactor = TBarcode::CheckFactor(fCodeType, fFactor);
}

void TQDXBaseBarcode::Remeasure() {
    // Passing false keeps the encoded pattern and only measures it. The width must come before
    // UpdatePoints, which reads fBarCodeWidth but works out the height by itself.
    BarCodeWidth(fDrCode, false);
    UpdatePoints();
}

// --- settings

namespace {

// The widths measure the pattern as it stands and the heights place point 2 again; the font and
// what the pattern is made of (the text, the symbology, the check characters, the digits' guard
// bars) have the label's recalculation measure and encode it again.
struct TBarcodeStored {
    static constexpr TQDXStored<TQDXBaseBarcode> kBarWidth{
        .undo = UndoFloat<TQDXFloatSlot::fsBarWidth>, .then = &TQDXBaseBarcode::Remeasure};
    // The width does not depend on the bar height, so placing the points is enough: UpdatePoints
    // calls BarCodeHeight anew.
    static constexpr TQDXStored<TQDXBaseBarcode> kBarHeight{
        .undo = UndoFloat<TQDXFloatSlot::fsBarHeight>, .then = &TQDXBaseBarcode::UpdatePoints};
    static constexpr TQDXStored<TQDXBaseBarcode> kRemeasured{.then = &TQDXBaseBarcode::Remeasure};
    static constexpr TQDXStored<TQDXBaseBarcode> kPlaced{.then = &TQDXBaseBarcode::UpdatePoints};
    // Kept with the document; nothing draws them.
    static constexpr TQDXStored<TQDXBaseBarcode> kKept{.reach = TQDXReach::rcNone};
    // No step of its own follows, since the recalculation leads to EncodeCode, and that ends by
    // measuring and placing.
    static constexpr TQDXStored<TQDXBaseBarcode> kEncoded{.report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseBarcode> kMeasured{.report = TQDXReport::rpCalc,
                                                           .then = &TQDXBaseBarcode::UpdatePoints};
    // A factor allowed for the old symbology may lie outside the new one's range, so the stored
    // factor is bounded again with the new type.
    static constexpr TQDXStored<TQDXBaseBarcode> kCodeType{.report = TQDXReport::rpCalc,
                                                           .then = &TQDXBaseBarcode::CheckFactor};
    // Points 1 and 2 are kept unturned; the angle enters only through AdjustRect, so the bounds
    // are all that must be rebuilt here.
    static constexpr TQDXStored<TQDXBaseBarcode> kAngle{.undo = UndoEnum<TQDXEnumSlot::esAngle>,
                                                        .report = TQDXReport::rpCalc,
                                                        .then = &TQDXBaseBarcode::UpdateBounds};
};

} // namespace

void TQDXBaseBarcode::SetBarWidth(float aValue) {
    // The upper limit is applied first and the least on storing: 0.05 mm is 50 base units and is
    // stored as 120.
    const int32_t value = std::min(MMToBase(aValue, "BarWidth"), kMaxBarWidth);
    Store(TBarcodeStored::kBarWidth, fBarWidth, std::max(value, kMinBarWidth));
}

void TQDXBaseBarcode::SetBarHeight(float aValue) {
    const int32_t value = MMToBase(aValue, "BarHeight");
    // Heights under 2 mm become 2 mm. There is no upper limit here; BarCodeHeight clamps the sum
    // instead.
    Store(TBarcodeStored::kBarHeight, fBarHeight, std::max(value, kMinBarHeight));
}

void TQDXBaseBarcode::SetFactor(float aValue) {
    // A factor that is not a number would make every width one.
    const float value = std::isnan(aValue) ? 0 : aValue;
    // Bounded before it is stored, so the width is measured with the factor that stays.
    Store(TBarcodeStored::kRemeasured, fFactor, TBarcode::CheckFactor(fCodeType, value));
}

void TQDXBaseBarcode::SetDistance(float aValue) {
    // BarCodeWidth takes no account of the distance, so a change needs no new measuring.
    Store(TBarcodeStored::kKept, fDistance,
          std::clamp<int32_t>(MMToBase(aValue, "Length"), 0, kMaxBarDistance));
}

void TQDXBaseBarcode::SetPaddingX(float aValue) {
    // Negative margins become 0. This margin is part of the measured width, so the pattern is
    // measured again, while the vertical one below only needs the points placed.
    Store(TBarcodeStored::kRemeasured, fPaddingX, std::max(MMToBase(aValue, "PaddingX"), 0));
}

void TQDXBaseBarcode::SetPaddingY(float aValue) {
    Store(TBarcodeStored::kPlaced, fPaddingY, std::max(MMToBase(aValue, "PaddingY"), 0));
}

void TQDXBaseBarcode::SetHorzAlign(TQDXHorzAlign aValue) {
    // Bars are never stretched to a width.
    if (aValue == TQDXHorzAlign::haJustify) aValue = TQDXHorzAlign::haLeft;
    // Point 2 comes out the same for every alignment; what changes is the rectangle that
    // UpdateBounds derives from the points.
    Store(TBarcodeStored::kPlaced, fHorzAlign, aValue);
}

void TQDXBaseBarcode::SetShowNumber(bool aValue) {
    // The guard bars of the EAN and UPC codes reach down between the digits only when they show.
    Store(TBarcodeStored::kMeasured, fShowNumber, aValue);
}

void TQDXBaseBarcode::SetCheckSum(bool aValue) {
    Store(TBarcodeStored::kEncoded, fCheckSum, aValue);
}

void TQDXBaseBarcode::SetIgnoreParentheses(bool aValue) {
    Store(TBarcodeStored::kEncoded, fIgnoreParentheses, aValue);
}

void TQDXBaseBarcode::SetE128Auto(TQDX128AutoType aValue) {
    // Encoding works out a plan of its own in BarCodeWidth and does not read this value.
    Store(TBarcodeStored::kKept, f128Auto, aValue);
}

// The number's ascent and descent, and so the height, are measured with the font.
void TQDXBaseBarcode::SetFontName(const QString& aValue) {
    Store(TBarcodeStored::kMeasured, fFontName, aValue);
}

void TQDXBaseBarcode::SetFontHeight(float aValue) {
    // The least font height is 1000 base units, 1 mm; a smaller or negative request ends there.
    Store(TBarcodeStored::kMeasured, fFontHeight, std::max(MMToBase(aValue, "FontHeight"), 1000));
}

void TQDXBaseBarcode::SetCode(const QByteArray& aValue) {
    // Takes Windows-1252 bytes; KindProp converts its text before calling. Until EncodeCode runs,
    // fIsValid and the pattern still belong to the former code.
    Store(TBarcodeStored::kEncoded, fCode, aValue);
}

void TQDXBaseBarcode::SetCodeType(TQDXBarType aValue) {
    // The factor bounded as a read bounds it, for this symbology.
    Store(TBarcodeStored::kCodeType, fCodeType, aValue);
}

void TQDXBaseBarcode::SetAngle(TQDXAngle aValue) {
    Store(TBarcodeStored::kAngle, fAngle, aValue);
}

float TQDXBaseBarcode::GetDrawValue(float aValue, int32_t aDpi) const {
    return fOwner->GetDrawValue(aValue, aDpi);
}

int32_t TQDXBaseBarcode::GetPrintValue(float aValue, int32_t aDpi) const {
    return fOwner->GetPrintValue(aValue, aDpi);
}

// --- geometry

void TQDXBaseBarcode::UpdatePoints() {
    // The height is worked out here, but the width is the last one measured, so whoever changes
    // the width must call BarCodeWidth first.
    fBarCodeHeight = BarCodeHeight();
    const int64_t s = DrawScale();
    const TQDXPto p1 = GetPoint(1);
    // At scale 1, an anchor at 5000, 5000 with a width of 24000 and a height of 13352 puts point 2
    // at 29000, 18352. The 64-bit scale keeps the products from overflowing.
    PlaceBase(2, p1.bX() + s * fBarCodeWidth, p1.bY() + s * fBarCodeHeight);
    UpdateBounds();
}

void TQDXBaseBarcode::UpdateBounds() {
    BoundsChanged();
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    fBoundsRect = TQDXRect::Create(p1.bX(), p1.bY(), p2.bX(), p2.bY());
    // The rectangle starts as the unturned box between the points and is then adjusted in place.
    // The kind has no vertical alignment, so top is passed here and in GetRefX and GetRefY, which
    // must agree.
    AdjustRect(fBoundsRect, fHorzAlign, TQDXVertAlign::vaTop, fAngle);
}

float TQDXBaseBarcode::GetRefX(int32_t aIndex) const {
    (void)aIndex;
    // The index is ignored: both points report the one reference derived from the adjusted bounds.
    return fOwner->GetRefX(fBoundsRect, fAngle, fHorzAlign, TQDXVertAlign::vaTop);
}

float TQDXBaseBarcode::GetRefY(int32_t aIndex) const {
    (void)aIndex;
    return fOwner->GetRefY(fBoundsRect, fAngle, fHorzAlign, TQDXVertAlign::vaTop);
}

void TQDXBaseBarcode::CheckBaseBoundsMove(int64_t& aDx, int64_t& aDy, TQDXMoveOpt aOpt) {
    (void)aOpt;
    // Naming TQDXBaseItem calls its check directly and passes over any override in the classes
    // between.
    TQDXBaseItem::CheckBaseBoundsMove(aDx, aDy);
}

TQDXBase TQDXBaseBarcode::CenterPoint() const {
    const TQDXRect& r = fBoundsRect;
    // Taken from the adjusted bounds, not from points 1 and 2, which know nothing of angle or
    // alignment.
    return TQDXBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

// Only the anchor turns with the label; point 2 follows from the measures.
void TQDXBaseBarcode::TurnLeft() {
    // The mask wraps the four quarter turns, so 3 goes to 0. TurnRight adds 3 instead of
    // subtracting 1, which takes 0 to 3 without a negative value.
    fAngle = static_cast<TQDXAngle>((Ord(fAngle) + 1) & 3);
    const TQDXPto p1 = GetPoint(1);
    // With LabelH at 80000, an anchor at 10000, 20000 goes to 20000, 70000. The old x is measured
    // against LabelH, so that must already be the height of the turned label.
    PlaceBase(1, p1.bY(), LabelH() - p1.bX());
    UpdatePoints();
}

void TQDXBaseBarcode::TurnRight() {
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
    // Without a value from the record the code stays as it was.
    if (!FromRecord()) return;
    // Written straight to the field, not through SetCode, so filling in data does not go through
    // Store. With aCalc false the caller still has to recalculate, as the pattern is that of the
    // previous code.
    fCode = StringToCp1252(Shown(QString()));
    if (aCalc) CalcValues(2);
}

// --- inspector rows

void TQDXBaseBarcode::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    // Both sets are intersected, so a call can only take rows away; run over several items, it
    // leaves those they share.
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID,      TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iy1D,      TQDXInsTypeBase::iyAngle,
                                   TQDXInsTypeBase::iyPadding, TQDXInsTypeBase::iyBackBarcode};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyBarcode};
}

void TQDXBaseBarcode::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                    TJsonArray& jA) {
    // The second test keeps a row from being added twice when the array already holds it, for
    // instance from the base class or another item.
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
    // A null aNew only reads. Otherwise the setter runs first and the getter answers, so the
    // caller sees the value as bounded: a font height of 0.5 comes back as 1.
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
        // A request for haJustify is answered with haLeft, because the setter replaces it.
        if (aNew) SetHorzAlign(PropEnum<TQDXHorzAlign>(*aNew));
        return PropOrdinal(GetHorzAlign());
    default:
        // A property that is not listed gets an empty value, and a new value passed for it is
        // ignored.
        return {};
    }
}

} // namespace qdx
