#pragma once

// The entries of the inspector's lists as the ordinals an edit sends. The readers of both
// document formats take an ordinal of these enumerations only from 0 to the last entry, so an
// edit does the same: outside, it is refused before anything changes.

#include "runtime/barcode/barcode1d.h"
#include "runtime/core/item_enums.h"
#include "runtime/core/types.h"

#include <cstdint>

namespace qdx {

// The last entry of each list an inspector row offers.
constexpr TQDXAngle ListLast(TQDXAngle) {
    return TQDXAngle::ag270;
}
constexpr TQDXHorzAlign ListLast(TQDXHorzAlign) {
    return TQDXHorzAlign::haJustify;
}
constexpr TQDXVertAlign ListLast(TQDXVertAlign) {
    return TQDXVertAlign::vaBottom;
}
constexpr TQDLineType ListLast(TQDLineType) {
    return TQDLineType::ii411;
}
constexpr TQDXTermType ListLast(TQDXTermType) {
    return TQDXTermType::ttCross;
}
constexpr TQDXTextPos ListLast(TQDXTextPos) {
    return TQDXTextPos::tpVert;
}
constexpr TQDXBarType ListLast(TQDXBarType) {
    return TQDXBarType::btPOSTNET;
}
constexpr TQDXPolyType ListLast(TQDXPolyType) {
    return TQDXPolyType::poDataMatrix;
}
constexpr TQDXNutriType ListLast(TQDXNutriType) {
    return TQDXNutriType::ntStyle2;
}
constexpr TQDXLevelType ListLast(TQDXLevelType) {
    return TQDXLevelType::ltRadialVert;
}
constexpr TQDXRankType ListLast(TQDXRankType) {
    return TQDXRankType::rtRhombus;
}
constexpr TQDXRankPos ListLast(TQDXRankPos) {
    return TQDXRankPos::rpVertRight;
}
constexpr TQDXImgFilter ListLast(TQDXImgFilter) {
    return TQDXImgFilter::ifBlackWhite;
}
constexpr TQDXFrame ListLast(TQDXFrame) {
    return TQDXFrame::pfCropCircle;
}
constexpr TQDXGrid ListLast(TQDXGrid) {
    return TQDXGrid::gtBoth;
}
constexpr TQDXPackageStyle ListLast(TQDXPackageStyle) {
    return TQDXPackageStyle::poPartDrillDim;
}

// Raises EQDXError with the catalogue's "errListValue" naming aOrdinal.
[[noreturn]] void RefuseListEntry(int64_t aOrdinal);

// aOrdinal when it is an entry from 0 to aLast; refused otherwise.
inline int32_t ListEntry(int64_t aOrdinal, int32_t aLast) {
    if (aOrdinal < 0 || aOrdinal > aLast) RefuseListEntry(aOrdinal);
    return static_cast<int32_t>(aOrdinal);
}

template <class E> E ListEntry(int64_t aOrdinal) {
    return static_cast<E>(ListEntry(aOrdinal, static_cast<int32_t>(ListLast(E{}))));
}

} // namespace qdx
