#include "visual/render/draw.h"

#include "runtime/core/draw_convert.h"
#include "runtime/core/units.h"

#include <QPainter>
#include <cmath>

namespace qdx::vcl {

namespace {

int32_t BaseValue(float aPoints, int32_t aDpi) {
    // A target without a resolution measures nothing rather than dividing by zero.
    if (aDpi == 0) return 0;
    return ClampToInt32(RoundHalfEven(std::fabs(static_cast<double>(aPoints) * 25400.0 / aDpi)));
}

float DrawValue(int32_t aBaseValue, int32_t aDpi) {
    // In 64 bits: lengths of a few metres at printer resolutions overflow a 32-bit product.
    return static_cast<float>(static_cast<double>(int64_t{aBaseValue} * aDpi) / 25400.0);
}

} // namespace

TQDXDraw::TQDXDraw() {
    ResetMatrix(TQDXDrawState::dsLabel);
}

void TQDXDraw::ResetMatrix(TQDXDrawState aState) {
    xM.reset();
    SetState(aState);
}

void TQDXDraw::ResetText() {
    aPos = -1;
    aTxt.clear();
    SetState(TQDXDrawState::dsLabel);
}

void TQDXDraw::StartItems() {
    fStarted = true;
    fStartPaint.TakeStyle(kP);
    fStartPen = aP;
    fStartBrush = aB;
}

void TQDXDraw::FreshPens() {
    if (!fStarted) return;
    kP.TakeStyle(fStartPaint);
    // What draws without applying the paint (a picture's pixels, turned or scaled) takes the
    // painter's anti-aliasing as it finds it: as the item before left it in a whole pass, as the
    // painter began in a view's redraw of a part. So every item finds the paint's.
    if (kC != nullptr && kC->testRenderHint(QPainter::Antialiasing) != kP.fAntiAlias)
        kC->setRenderHint(QPainter::Antialiasing, kP.fAntiAlias);
    if (aG == nullptr && aC == nullptr) return;
    aP = fStartPen;
    aB = fStartBrush;
    if (!xM.isIdentity()) xM.reset();
}

void TQDXDraw::SetDashLengths() {
    w05 = qdx::detail::PixelsFromMM(0.5f, Dpiy());
    w1 = qdx::detail::PixelsFromMM(1, Dpiy());
    w2 = qdx::detail::PixelsFromMM(2, Dpiy());
    w3 = qdx::detail::PixelsFromMM(3, Dpiy());
    w4 = qdx::detail::PixelsFromMM(4, Dpiy());
}

int32_t TQDXDraw::BaseValueX(float aPoints) const {
    return BaseValue(aPoints, Dpix());
}
int32_t TQDXDraw::BaseValueY(float aPoints) const {
    return BaseValue(aPoints, Dpiy());
}

float TQDXDraw::DrawValueX(int32_t aBaseValue) const {
    return DrawValue(aBaseValue, Dpix());
}
float TQDXDraw::DrawValueY(int32_t aBaseValue) const {
    return DrawValue(aBaseValue, Dpiy());
}

} // namespace qdx::vcl
