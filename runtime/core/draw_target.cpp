/*
 * Turns model lengths into device pixels. Base units are multiplied by the dpi and divided by the
 * drawing scale × 25400, millimetres are multiplied by the dpi and divided by 25.4. The detail
 * functions hold the arithmetic, and the target's methods and the free functions supply the scale
 * and the dpi of their axis. Screen results stay fractional, printer results are rounded to whole
 * pixels.
 */
#include "runtime/core/draw_target.h"

#include "runtime/core/draw_convert.h"
#include "runtime/core/units.h"

#include <algorithm>

namespace qdx {

namespace detail {

int32_t ScaledInch(int32_t aDrawScale) {
    // The product is formed unsigned because signed overflow is undefined. It stays positive as an
    // int32_t for scales from 1 to 84,546.
    return static_cast<int32_t>(static_cast<uint32_t>(aDrawScale) * 25400u);
}

// A target that was never set up (scale 0) draws everything at 0 instead of dividing by zero.
float ScreenFromBase(int64_t aValue, int32_t aDrawScale, int32_t aDpi) {
    const int32_t div = ScaledInch(aDrawScale);
    if (div == 0) return 0.0f;
    // 254,000 units at scale 1 and 96 dpi give 10 × 96 = 960 pixels; scale 2 halves that to 480.
    return static_cast<float>(static_cast<double>(aValue) / div * aDpi);
}

float ScreenFromBaseProductFirst(int64_t aValue, int32_t aDrawScale, int32_t aDpi) {
    const int32_t div = ScaledInch(aDrawScale);
    if (div == 0) return 0.0f;
    // The product is an exact 64-bit integer, for a coordinate within kMaxCoord at up to nine
    // million dpi. The different order of steps can change the last bits against ScreenFromBase,
    // so the two are not interchangeable where results must match exactly.
    return static_cast<float>(static_cast<double>(aValue * aDpi) / div);
}

int64_t PrinterFromBase(int64_t aValue, int32_t aDrawScale, int32_t aDpi) {
    const int32_t div = ScaledInch(aDrawScale);
    if (div == 0) return 0;
    // Rounding comes last, on the full quotient: 12,700 units at scale 1 and 300 dpi give
    // 3,810,000 / 25,400 = 150.
    return RoundHalfEven(static_cast<double>(aValue * aDpi) / div);
}

double PixelsFromMM(float aMM, int32_t aDpi) {
    return static_cast<double>(aMM) * aDpi / 25.4;
}

} // namespace detail

using namespace detail;

float TQDXBaseDraw::GetDrawX(int64_t aValue) const {
    return ScreenFromBase(aValue, fDrawScale, fDpix);
}
float TQDXBaseDraw::GetDrawY(int64_t aValue) const {
    return ScreenFromBase(aValue, fDrawScale, fDpiy);
}

float TQDXBaseDraw::BasePtoX(float aValue) const {
    return static_cast<float>(PixelsFromMM(aValue, fDpix));
}
float TQDXBaseDraw::BasePtoY(float aValue) const {
    return static_cast<float>(PixelsFromMM(aValue, fDpiy));
}

// One pixel of the device: an export's painter reaches it through the export's scale, so a
// picture keeps the pen widths the printer draws rather than the screen's one-pixel hairline.
float TQDXBaseDraw::LeastPixels() const {
    // An export scale of 4 gives 0.25, which the painter enlarges back to one pixel. The test for
    // fSC > 0 keeps a target whose scale is still 0 from dividing by it.
    return fState == TQDXDrawState::dsExport && fSC > 0 ? 1.0f / fSC : 1.0f;
}

float TQDXBaseDraw::DrawBasePtoX(float aValue) const {
    // A width of 0 is raised to one pixel too.
    return std::max(BasePtoX(aValue), LeastPixels());
}
float TQDXBaseDraw::DrawBasePtoY(float aValue) const {
    return std::max(BasePtoY(aValue), LeastPixels());
}

int32_t TQDXBaseDraw::PrintBasePtoX(float aValue) const {
    // No minimum applies here, unlike DrawBasePtoX: 0.01 mm at 300 dpi is about 0.12 pixels and
    // gives 0.
    return aValue == 0 ? 0 : static_cast<int32_t>(RoundHalfEven(PixelsFromMM(aValue, fDpix)));
}
int32_t TQDXBaseDraw::PrintBasePtoY(float aValue) const {
    return aValue == 0 ? 0 : static_cast<int32_t>(RoundHalfEven(PixelsFromMM(aValue, fDpiy)));
}

float DrawFromBaseX(int64_t aValue, const TQDXBaseDraw& aDraw) {
    return ScreenFromBaseProductFirst(aValue, aDraw.DrawScale(), aDraw.Dpix());
}
float DrawFromBaseY(int64_t aValue, const TQDXBaseDraw& aDraw) {
    return ScreenFromBaseProductFirst(aValue, aDraw.DrawScale(), aDraw.Dpiy());
}

int64_t PrintFromBaseX(int64_t aValue, const TQDXBaseDraw& aDraw) {
    return PrinterFromBase(aValue, aDraw.DrawScale(), aDraw.Dpix());
}
int64_t PrintFromBaseY(int64_t aValue, const TQDXBaseDraw& aDraw) {
    return PrinterFromBase(aValue, aDraw.DrawScale(), aDraw.Dpiy());
}

float BasePtoX(float aValue, const TQDXBaseDraw& aDraw) {
    return aDraw.DrawBasePtoX(aValue);
}
float BasePtoY(float aValue, const TQDXBaseDraw& aDraw) {
    return aDraw.DrawBasePtoY(aValue);
}

} // namespace qdx
