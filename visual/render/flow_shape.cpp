#include "visual/render/flow_shape.h"

#include "runtime/core/units.h"

#include <algorithm>
#include <cmath>

namespace qdx::vcl::detail {

namespace {

// Any quotient, root or arc sine that is not a number counts as 0; sizes a file may hold make
// quotients far beyond any length, which stop where whole numbers are still exact.
double Num(double aValue) {
    constexpr double kFar = 9007199254740992.0;
    return std::isfinite(aValue) ? std::clamp(aValue, -kFar, kFar) : 0.0;
}

int64_t TruncNum(double aValue) {
    return Trunc(Num(aValue));
}

int64_t RoundNum(double aValue) {
    return RoundHalfEven(Num(aValue));
}

// Division rounding toward minus infinity, for a positive divisor.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

TFlowShape::TFlowShape(TQDXFlowType aType, int32_t W, int32_t H, int64_t aLh, int64_t c)
    : fType(aType), fW(W), fH(H), fLh(aLh), fC(c) {
    using enum TQDXFlowType;
    fHeight = fH;
    if (aType == ftDocument) fHeight = fH - fW / 15;
    if (aType == ftMultiDocument) {
        fStartY = fW / 15;
        fHeight = fH - fW / 15;
    }
    if (aType == ftDatabase) fStartY = fH / 20;
    if (aType == ftManualInput) fStartY = TruncNum(H / 8.0);
    fRect = aType != ftTerminator && aType != ftDecision && aType != ftPreparation &&
            aType != ftEllipse && aType != ftStart;
}

int64_t TFlowShape::Avail(int64_t aY) const {
    using enum TQDXFlowType;
    const double W = static_cast<double>(fW), H = static_cast<double>(fH), half = H / 2;
    const double Y = static_cast<double>(aY), lh = static_cast<double>(fLh);
    // The distance that sets the width: from the top in the upper half, from the bottom in the
    // lower.
    const double yp = Y <= half ? Y : std::abs(H - Y - lh);
    switch (fType) {
    case ftTerminator: {
        const double d = Y <= half ? std::abs(Y - half) : std::abs(Y + lh - half);
        const double s = d < half ? Num(std::sqrt(half * half - d * d)) : 0.0;
        return TruncNum(2 * s) + (fW - fH);
    }
    case ftMultiDocument:
        return fW - fW / 15;
    case ftDecision:
        return TruncNum(2 * yp * (W / 2) / half) - fC;
    case ftData:
        return fW - fW / 8 - fC;
    case ftPredefined:
        return fW - 2 * (fW / 15);
    case ftManualOperation:
        return fW - fW / 4;
    case ftPreparation:
        return TruncNum(2 * yp * (W / 4) / half) + fW / 2 - fC;
    case ftEllipse: {
        const double y2 = Y <= half ? Y : Y + lh;
        return TruncNum(2 * (W / 2) * std::cos(Num(std::asin((half - y2) / half)))) - fC;
    }
    case ftStart:
        return TruncNum(2 * yp * (W / 8) / half) + (fW - fW / 4) - fC;
    case ftStep:
    case ftEnd:
        return fW - fW / 8 - 2 * fC;
    default:
        return fW;
    }
}

int64_t TFlowShape::LineX(int64_t w, int64_t aY) const {
    using enum TQDXFlowType;
    const int64_t avail = Avail(aY);
    const double W = static_cast<double>(fW), H = static_cast<double>(fH);
    const double Y = static_cast<double>(aY), lh = static_cast<double>(fLh);
    switch (fType) {
    case ftMultiDocument:
        return (fW - w) / 2 - fW / 30;
    case ftData:
        return RoundNum(W / 8 + Y * (-(W / 8) / H)) + (avail - w) / 2;
    case ftStep:
    case ftEnd: {
        const double v =
            Y > H / 2 ? std::abs(H - Y) * (W / 8) / (H / 2) : (Y + lh) * (W / 8) / (H / 2);
        return (avail - w) / 2 + RoundNum(v);
    }
    default:
        return (fW - w) / 2;
    }
}

// A shape of no height, or lines that do not move down, never find a lower line; any other
// shape may be taller than its lines many million times. Its width changes one way in the
// upper half (down to the middle), one way in the lower half while the line's bottom stays
// inside the shape, and one way below that: on each such stretch the lines that take the word
// come all at one end, so a search by halving finds the first of them.
std::optional<int64_t> TFlowShape::FirstLine(int64_t aY, int64_t aWidth, int64_t aPadV) const {
    if (fHeight == 0 || fLh <= 0) return std::nullopt;
    const int64_t last = FloorDiv(fHeight - fLh - aPadV - aY, fLh);
    if (last < 1) return std::nullopt;
    // The last line of the upper half (2Y <= H) and the last whose bottom is inside (Y + lh <= H).
    const int64_t upper = FloorDiv(fH - 2 * aY, 2 * fLh);
    const int64_t inside = FloorDiv(fH - fLh - aY, fLh);
    const int64_t ends[] = {upper, std::max(upper, inside), last};
    int64_t from = 1;
    for (const int64_t end : ends) {
        const int64_t to = std::min(end, last);
        if (const std::optional<int64_t> k = FirstOnStretch(aY, aWidth, from, to))
            return aY + *k * fLh;
        from = std::max(from, to + 1);
    }
    return std::nullopt;
}

std::optional<int64_t> TFlowShape::FirstOnStretch(int64_t aY, int64_t aWidth, int64_t aFrom,
                                                  int64_t aTo) const {
    const auto fits = [&](int64_t k) { return aWidth <= Avail(aY + k * fLh); };
    if (aFrom > aTo) return std::nullopt;
    if (fits(aFrom)) return aFrom;
    if (!fits(aTo)) return std::nullopt;
    int64_t lo = aFrom, hi = aTo;
    while (hi - lo > 1) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (fits(mid))
            hi = mid;
        else
            lo = mid;
    }
    return hi;
}

} // namespace qdx::vcl::detail
