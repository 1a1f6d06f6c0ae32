// The single-line text kind: defaults, setters, binding, bounds and the display width.

#include "runtime/items/text.h"

#include "runtime/core/units.h"
#include "runtime/data/data.h"
#include "runtime/geometry/placement.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "runtime/model/undo_props.h"

#include <algorithm>
#include <cmath>

namespace qdx {

namespace {

// Grip of the display width: half its length along the text and across it, base units.
constexpr int64_t kGripAlong = 750;
constexpr int64_t kGripAcross = 1500;

// Shrinks a move so that the span aLow..aHigh stays within 0..aLimit.
template <typename T> void ClampSpan(T& aDelta, T aLow, T aHigh, T aLimit) {
    if (aDelta > 0) {
        if (aHigh == aLimit)
            aDelta = 0;
        else if (aHigh + aDelta > aLimit)
            aDelta = aLimit - aHigh;
    }
    if (aDelta < 0 && aLow + aDelta < 0) aDelta = -aLow;
}

int32_t MMToBase(float aValue) {
    return ClampToInt32(RoundHalfEven(static_cast<double>(aValue) * 1000.0));
}

bool Upright(TQDXAngle aAngle) {
    return aAngle == TQDXAngle::ag0 || aAngle == TQDXAngle::ag180;
}

bool Centred(TQDXHorzAlign aHorz) {
    return aHorz == TQDXHorzAlign::haCenter || aHorz == TQDXHorzAlign::haJustify;
}

// Whether a text that is not centred starts at the low edge of its box along the text: the left
// edge when upright, the top edge when turned.
bool StartsLow(TQDXAngle aAngle, TQDXHorzAlign aHorz) {
    const bool left = aHorz == TQDXHorzAlign::haLeft;
    return Upright(aAngle) ? left == (aAngle == TQDXAngle::ag0) : left == (aAngle == TQDXAngle::ag270);
}

} // namespace

TQDXBaseText::TQDXBaseText(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBaseItem(aOwner, TQDXItemType::itText, aPreview) {
    IniText();
}

TQDXBaseText::TQDXBaseText(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXBaseItem(aOwner, TQDXItemType::itText, aLayer, aPreview) {
    IniText();
}

void TQDXBaseText::IniText() {
    fBold = fItalic = fUnderline = fStrikeout = false;
    fFontName = QStringLiteral("Arial");
    fFontColor = 0xFF000000;
    fBackColor = 0xFFFFFFFF;
    fFill = false;
    fText.clear();
    fHorzAlign = TQDXHorzAlign::haLeft;
    fVertAlign = TQDXVertAlign::vaTop;
    fPaddingX = fPaddingY = 0;
    fBinding = {};
    fFontHeight = 10000;
    fScaleX = 1;
    fRatio = 1;
    dText.clear();
    fDispWidth = 0;
    // A new text has no frame.
    fPenWidth = 0;
}

// --- colours, flags and font

void TQDXBaseText::SetBackColor(TAlphaColor aValue) {
    if (aValue == fBackColor) return;
    TQDXColorCmd::AddCommand(this, TQDXColorSlot::csBack);
    fBackColor = aValue;
}

void TQDXBaseText::SetFontColor(TAlphaColor aValue) {
    if (aValue == fFontColor) return;
    TQDXColorCmd::AddCommand(this, TQDXColorSlot::csFont);
    fFontColor = aValue;
}

void TQDXBaseText::SetFilled(bool aValue) {
    if (aValue == fFill) return;
    TQDXBoolCmd::AddCommand(this, TQDXBoolSlot::bsFilled);
    fFill = aValue;
}

void TQDXBaseText::SetBold(bool aValue) {
    if (aValue == fBold) return;
    TQDXBoolCmd::AddCommand(this, TQDXBoolSlot::bsBold);
    fBold = aValue;
    StateCalc();
}

void TQDXBaseText::SetItalic(bool aValue) {
    if (aValue == fItalic) return;
    TQDXBoolCmd::AddCommand(this, TQDXBoolSlot::bsItalic);
    fItalic = aValue;
    StateCalc();
}

void TQDXBaseText::SetUnderline(bool aValue) {
    if (aValue == fUnderline) return;
    TQDXBoolCmd::AddCommand(this, TQDXBoolSlot::bsUnderline);
    fUnderline = aValue;
}

void TQDXBaseText::SetStrikeout(bool aValue) {
    if (aValue == fStrikeout) return;
    fStrikeout = aValue;
    fChanged = true;
}

void TQDXBaseText::SetFontName(const QString& aValue) {
    if (aValue == fFontName) return;
    TQDXTxtCmd::AddCommand(this, TQDXTxtSlot::tsFontName);
    fFontName = aValue;
    StateCalc();
}

float TQDXBaseText::GetFontHeight() const {
    return static_cast<float>(fFontHeight / 1000.0);
}

void TQDXBaseText::SetFontHeight(float aValue) {
    const int32_t value = std::max(MMToBase(aValue), 1000);
    if (value == fFontHeight) return;
    fFontHeight = value;
    StateCalc();
}

float TQDXBaseText::ScaleXInRange(float aValue) {
    // Not a number keeps the glyphs as designed; SVG divides by the scale.
    if (std::isnan(aValue)) return 1;
    if (aValue >= 2) return 2;
    if (aValue <= 0.4f) return 0.4f;
    return aValue;
}

void TQDXBaseText::SetScaleX(float aValue) {
    aValue = ScaleXInRange(aValue);
    if (aValue == fScaleX) return;
    fScaleX = aValue;
    StateCalc();
}

// --- frame, paddings, alignment and turn

float TQDXBaseText::GetRadio() const {
    return static_cast<float>(fRadio / 1000.0);
}

void TQDXBaseText::SetRadio(float aValue) {
    int32_t value = MMToBase(aValue);
    // Before the first measurement there is no height to limit the radius.
    if (fHeight > 0) value = std::min(value, fHeight / 2);
    fRadio = value;
}

void TQDXBaseText::SetBaseRadio(int32_t aValue) {
    if (aValue == fRadio) return;
    fRadio = aValue;
    StateUpdate();
}

float TQDXBaseText::GetPaddingX() const {
    return static_cast<float>(fPaddingX / 1000.0);
}

float TQDXBaseText::GetPaddingY() const {
    return static_cast<float>(fPaddingY / 1000.0);
}

void TQDXBaseText::SetPaddingX(float aValue) {
    const int32_t value = std::max(MMToBase(aValue), 0);
    if (value == fPaddingX) return;
    fPaddingX = value;
    UpdateBounds();
}

void TQDXBaseText::SetPaddingY(float aValue) {
    const int32_t value = std::max(MMToBase(aValue), 0);
    if (value == fPaddingY) return;
    fPaddingY = value;
    UpdateBounds();
}

void TQDXBaseText::SetHorzAlign(TQDXHorzAlign aValue) {
    if (aValue == fHorzAlign) return;
    fHorzAlign = aValue;
    UpdateBounds();
}

void TQDXBaseText::SetVertAlign(TQDXVertAlign aValue) {
    if (aValue == fVertAlign) return;
    fVertAlign = aValue;
    UpdateBounds();
}

void TQDXBaseText::SetAngle(TQDXAngle aValue) {
    if (aValue == fAngle) return;
    fAngle = aValue;
    UpdateBounds();
}

// --- text and binding

void TQDXBaseText::SetText(const QString& aValue) {
    if (aValue != fText) {
        TQDXTxtCmd::AddCommand(this, TQDXTxtSlot::tsText);
        fText = aValue;
    }
    // Typing over a bound text fixes it, but only while bindings are in effect.
    if (FillType() != TQDXFillType::ftNone && !aValue.isEmpty()) {
        fBinding.Unbind();
        aIsData = false;
    }
    dText = fText;
    // The in-place editor measures the text it is editing itself.
    if (fState != TQDXItemState::isSelected) StateCalc();
}

TQDXFillType TQDXBaseText::FillType() const {
    return fBinding.Linked(fOwner->Data()->LinkData());
}

void TQDXBaseText::SetData(TQDXFillType aType, const QString& aName, const QString& aFormat) {
    fBinding.Assign(aType, aName, aFormat, TQDXMarkerSet::msText);
    // A bound text shows its binding's name until data is filled in, and keeps it as its fixed
    // text once unbound.
    dText = fBinding.IsBound() ? fBinding.fField : fText;
    fText = dText;
    aIsData = fBinding.HasData();
    StateCalc();
    if (fState == TQDXItemState::isSelected) NotifyUpdate(TQDChange::chChText);
}

void TQDXBaseText::FillData(bool aCalc) {
    const TQDXFillType type = FillType();
    if (!fOwner->Data()->IsValidData(type, fBinding.fField)) return;
    dText = fOwner->DataValue(fBinding.fField, fBinding.fFormat, type);
    if (aCalc) CalcValues(1);
}

bool TQDXBaseText::GetIsData() const {
    return aIsData && fOwner->Data()->IsValidData(fBinding.fFillType, fBinding.fField);
}

// --- geometry

void TQDXBaseText::UpdateBounds() {
    const int64_t s = DrawScale();
    const TQDXPto p1 = GetPoint(1);
    SetBase(2, p1.bX() + s * fWidth + s * fPaddingX * 2, p1.bY() + s * fHeight + s * fPaddingY * 2);
    PlaceBounds();
    TQDXBaseItem::UpdateBounds();
}

void TQDXBaseText::PlaceBounds() {
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    fBoundsRect = TQDXRect::Create(p1.bX(), p1.bY(), p2.bX(), p2.bY());
    AdjustRect(fBoundsRect, fHorzAlign, fVertAlign, fAngle);
}

float TQDXBaseText::GetRefX(int32_t aIndex) const {
    (void)aIndex;
    return fOwner->GetRefX(fBoundsRect, fAngle, fHorzAlign, fVertAlign);
}

float TQDXBaseText::GetRefY(int32_t aIndex) const {
    (void)aIndex;
    return fOwner->GetRefY(fBoundsRect, fAngle, fHorzAlign, fVertAlign);
}

float TQDXBaseText::GetHeight() const {
    return fOwner->GetVal(ClampToInt32(fBoundsRect.Bottom - fBoundsRect.Top), false);
}

float TQDXBaseText::GetWidth() const {
    return fOwner->GetVal(ClampToInt32(fBoundsRect.Right - fBoundsRect.Left), false);
}

TQDXSPoint TQDXBaseText::Position(const TQDXBaseDraw& aDraw) const {
    const TQDXPto p1 = GetPoint(1);
    return TQDXSPoint{p1.DrawX(aDraw), p1.DrawY(aDraw)};
}

TQDXBase TQDXBaseText::CenterPoint() const {
    const TQDXRect& r = fBoundsRect;
    return TQDXBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

void TQDXBaseText::CheckFit(int64_t& aLeft, int64_t& aRight, int64_t& aTop,
                            int64_t& aBottom) const {
    const TQDXRect& r = fBoundsRect;
    if (r.Left < aLeft || aLeft == -1) aLeft = r.Left;
    if (r.Right > aRight || aRight == -1) aRight = r.Right;
    if (r.Top < aTop || aTop == -1) aTop = r.Top;
    if (r.Bottom > aBottom || aBottom == -1) aBottom = r.Bottom;
}

void TQDXBaseText::BoundsMove(float& aDx, float& aDy) {
    const auto unit = [this](int64_t aValue) { return fOwner->GetVal(ClampToInt32(aValue), false); };
    const TQDXMeasure* m = fOwner->Measure();
    const TQDXRect& r = fBoundsRect;
    ClampSpan(aDx, unit(r.Left), unit(r.Right), m->WidthUnits());
    ClampSpan(aDy, unit(r.Top), unit(r.Bottom), m->HeightUnits());
}

void TQDXBaseText::CheckBaseBoundsMove(int64_t& aDx, int64_t& aDy, TQDXMoveOpt aOpt) {
    (void)aOpt;
    if (!aIsData || !DispWidthLimited()) {
        TQDXBaseItem::CheckBaseBoundsMove(aDx, aDy);
        return;
    }
    // A cut text may be moved until its shown part touches the label's edge.
    const TQDXRect r = GetDisplayBoundsRect();
    ClampSpan(aDx, r.Left, r.Right, LabelW());
    ClampSpan(aDy, r.Top, r.Bottom, LabelH());
}

// --- display width

int32_t TQDXBaseText::GetEffectiveWidth() const {
    return DispWidthLimited() ? fDispWidth : fWidth;
}

void TQDXBaseText::SetDispWidth(int32_t aValue) {
    fDispWidth = aValue <= 0 || aValue >= fWidth ? 0 : aValue;
    StateCalc();
}

TQDXRect TQDXBaseText::GetDisplayBoundsRect() const {
    TQDXRect r = fBoundsRect;
    if (!DispWidthLimited()) return r;
    const int64_t s = DrawScale();
    const int64_t w = static_cast<int64_t>(fDispWidth) * s;
    const int64_t p = 2 * static_cast<int64_t>(Upright(fAngle) ? fPaddingX : fPaddingY) * s;
    int64_t& low = Upright(fAngle) ? r.Left : r.Top;
    int64_t& high = Upright(fAngle) ? r.Right : r.Bottom;
    if (Centred(fHorzAlign)) {
        const int64_t c = low + (high - low) / 2;
        low = c - w / 2 - p / 2;
        high = c + w / 2 + p / 2;
    } else if (StartsLow(fAngle, fHorzAlign)) {
        high = low + w + p;
    } else {
        low = high - w - p;
    }
    return r;
}

TQDXRect TQDXBaseText::GetDispWidthHandleRect() const {
    const int64_t s = DrawScale();
    const int64_t e = static_cast<int64_t>(GetEffectiveWidth()) * s;
    const TQDXRect& r = fBoundsRect;
    const int64_t cx = r.Left + (r.Right - r.Left) / 2;
    const int64_t cy = r.Top + (r.Bottom - r.Top) / 2;
    const bool startsLow = StartsLow(fAngle, fHorzAlign);
    if (Upright(fAngle)) {
        const int64_t px = static_cast<int64_t>(fPaddingX) * s;
        int64_t x = 0;
        if (Centred(fHorzAlign))
            x = fAngle == TQDXAngle::ag0 ? cx + e / 2 : cx - e / 2;
        else if (startsLow)
            x = r.Left + px + e;
        else
            x = r.Right - px - e;
        return TQDXRect::Create(x - kGripAlong, cy - kGripAcross, x + kGripAlong, cy + kGripAcross);
    }
    const int64_t py = static_cast<int64_t>(fPaddingY) * s;
    int64_t y = 0;
    if (Centred(fHorzAlign))
        y = fAngle == TQDXAngle::ag90 ? cy - e / 2 : cy + e / 2;
    else if (startsLow)
        y = r.Top + py + e;
    else
        y = r.Bottom - py - e;
    return TQDXRect::Create(cx - kGripAcross, y - kGripAlong, cx + kGripAcross, y + kGripAlong);
}

bool TQDXBaseText::PickDispWidthHandle(int64_t aX, int64_t aY, int32_t aGap) const {
    if (!aIsData) return false;
    const TQDXRect r = GetDispWidthHandleRect();
    return r.Left - aGap <= aX && aX <= r.Right + aGap && r.Top - aGap <= aY &&
           aY <= r.Bottom + aGap;
}

void TQDXBaseText::SetDispWidthFromMouse(int64_t aX, int64_t aY) {
    const int64_t s = DrawScale();
    const int64_t px = static_cast<int64_t>(fPaddingX) * s;
    const int64_t py = static_cast<int64_t>(fPaddingY) * s;
    const TQDXRect& r = fBoundsRect;
    const int64_t cx = r.Left + (r.Right - r.Left) / 2;
    const int64_t cy = r.Top + (r.Bottom - r.Top) / 2;
    const bool centred = Centred(fHorzAlign);
    const bool left = fHorzAlign == TQDXHorzAlign::haLeft;
    // Distance from where the text starts to the pointer, less the padding; twice the distance
    // from the centre for centred texts.
    int64_t c = 0;
    switch (fAngle) {
    case TQDXAngle::ag0:
        c = centred ? (aX - cx) * 2 : left ? aX - r.Left - px : r.Right - aX - px;
        break;
    case TQDXAngle::ag90:
        c = centred ? (cy - aY) * 2 : left ? r.Bottom - aY - py : aY - r.Top - py;
        break;
    case TQDXAngle::ag180:
        c = centred ? (cx - aX) * 2 : left ? r.Right - aX - px : aX - r.Left - px;
        break;
    case TQDXAngle::ag270:
        c = centred ? (aY - cy) * 2 : left ? aY - r.Top - py : r.Bottom - aY - py;
        break;
    }
    const int64_t width = RoundHalfEven(static_cast<double>(c) / static_cast<double>(s));
    SetDispWidth(ClampToInt32(std::max<int64_t>(width, 1000)));
}

} // namespace qdx
