/*
 * Ties an element to its symbol and supplies neutral defaults, zero or no action, for the point,
 * drawing and extent calls that a kind does not override.
 */
#include "runtime/symbols/base_sym.h"

#include "runtime/symbols/base_lib_symbol.h"

namespace qdx {

TQDXBaseSym::TQDXBaseSym(TQDXBaseLibSymbol* aOwner) : fOwner(aOwner) {
    // The owner's list takes the element over while it is still being constructed, so callers must
    // not delete it.
    fOwner->fItems.emplace_back(this);
}

TQDXBaseSym::TQDXBaseSym(TQDXBaseLibSymbol* aOwner, TQDXSymEle aType) : TQDXBaseSym(aOwner) {
    fType = aType;
}

float TQDXBaseSym::GetPointX(int32_t) const {
    return 0;
}

void TQDXBaseSym::SetPointX(int32_t, float) {}

float TQDXBaseSym::GetPointY(int32_t) const {
    return 0;
}

void TQDXBaseSym::SetPointY(int32_t, float) {}

float TQDXBaseSym::DrawX(uint16_t, const TQDXBaseDraw&) const {
    return 0;
}

int32_t TQDXBaseSym::PrintX(uint16_t, const TQDXBaseDraw&) const {
    return 0;
}

float TQDXBaseSym::DrawY(uint16_t, const TQDXBaseDraw&) const {
    return 0;
}

int32_t TQDXBaseSym::PrintY(uint16_t, const TQDXBaseDraw&) const {
    return 0;
}

float TQDXBaseSym::PointMMX(uint16_t, const TQDXBaseDraw&) const {
    return 0;
}

float TQDXBaseSym::PointMMY(uint16_t, const TQDXBaseDraw&) const {
    return 0;
}

void TQDXBaseSym::Extent(TQDXSymExtent&) const {}

void TQDXBaseSym::WriteType(TJsonObject& jo) const {
    // fType must be a kind that SymKindOf finds, since its result is dereferenced at once.
    jo["Type"] = SymKindOf(static_cast<int64_t>(fType))->JsonType;
}

const char* TQDXBaseSym::Key() const {
    return SymKindOf(static_cast<int64_t>(fType))->JsonType;
}

void TQDXBaseSym::DropLast(TQDXBaseLibSymbol* aOwner) {
    // Destroys the newest element; MakeSym calls it while the one it refuses is still last in the
    // list.
    aOwner->fItems.pop_back();
}

} // namespace qdx
