/*
 * Converts the grid step of either axis between the length stored for the sheet and the real-world
 * value, asking the owner for drawing scale and units at each call. Nothing is cached, so a
 * changed scale or unit shows in the next value read.
 */
#include "visual/editor/grid.h"

#include "runtime/core/units.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/sheet_step.h"

namespace qdx::vcl {

TQDXGrid::TQDXGrid(TQDXBaseEditor* aOwner)
    : QObject(aOwner), fOwner(aOwner), fStepColor(BgrColor(0xC0C0C0)),
      fUnitsColor(BgrColor(0x808080)) {}

float TQDXGrid::GetInc(int32_t& aStep) {
    return SheetStepValue(aStep, fOwner->DrawScale(), fOwner->Units());
}

void TQDXGrid::SetInc(int32_t& aStep, float aValue) {
    aStep = SheetStepFromValue(aValue, fOwner->DrawScale(), fOwner->Units());
}

float TQDXGrid::GetIncX() {
    return GetInc(fIncX);
}

float TQDXGrid::GetIncY() {
    return GetInc(fIncY);
}

void TQDXGrid::SetIncX(float aValue) {
    SetInc(fIncX, aValue);
}

void TQDXGrid::SetIncY(float aValue) {
    SetInc(fIncY, aValue);
}

float TQDXGrid::MinInc() const {
    return MinSheetStepValue(fOwner->DrawScale(), fOwner->Units());
}

float TQDXGrid::MaxInc() const {
    return MaxSheetStepValue(fOwner->DrawScale(), fOwner->Units());
}

// The step is widened before the multiplication, so the product is formed in 64 bits; a step of
// 10000 at scale 100 gives 1000000.
int64_t TQDXGrid::BaseIncX() const {
    return static_cast<int64_t>(fIncX) * fOwner->DrawScale();
}

int64_t TQDXGrid::BaseIncY() const {
    return static_cast<int64_t>(fIncY) * fOwner->DrawScale();
}

void TQDXGrid::SetStyle(TQDXGridDraw aValue) {
    if (fStyle == aValue) return;
    fStyle = aValue;
    if (fOwner != nullptr) fOwner->RepaintSurface();
}

void TQDXGrid::Assign(const QObject* aSource) {
    const auto* source = qobject_cast<const TQDXGrid*>(aSource);
    if (source == nullptr || source == this) return;
    fStepColor = source->fStepColor;
    fUnitsColor = source->fUnitsColor;
    fIncX = source->fIncX;
    fIncY = source->fIncY;
    // Goes last, so that a repaint caused by a new style already finds the copied colours and
    // steps.
    SetStyle(source->fStyle);
}

} // namespace qdx::vcl
