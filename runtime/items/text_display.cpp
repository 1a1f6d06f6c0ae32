// The text kind's moves within the label and its display width: how much of a bound text the
// editor shows.

#include "runtime/items/text.h"

#include "runtime/core/units.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"

#include <algorithm>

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
    return Upright(aAngle) ? left == (aAngle == TQDXAngle::ag0)
                           : left == (aAngle == TQDXAngle::ag270);
}

// The editor cuts the text to the display width, which the text is measured again for.
struct TTextDisplayStored {
    static constexpr TQDXStored<TQDXBaseText> kDispWidth{.report = TQDXReport::rpCalc};
};

} // namespace

void TQDXBaseText::BoundsMove(float& aDx, float& aDy) {
    const auto unit = [this](int64_t aValue) {
        return fOwner->GetVal(ClampToInt32(aValue), false);
    };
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
    Store(TTextDisplayStored::kDispWidth, fDispWidth, aValue <= 0 || aValue >= fWidth ? 0 : aValue);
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
