#pragma once

// Stored ordinals back to enumerations, shared by the binary and the JSON readers so that both
// formats give a document the same values.

#include "runtime/core/errors.h"
#include "runtime/core/types.h"

#include <QString>
#include <cstdint>

namespace qdx {

// An ordinal outside 0 to aLast is refused: a guess would change what the document means.
template <typename E> E CheckedEnum(int64_t aValue, E aLast, const char* aWhat) {
    if (aValue < 0 || aValue > static_cast<int64_t>(Ord(aLast)))
        throw EReadError(QStringLiteral("Invalid %1 %2").arg(QLatin1String(aWhat)).arg(aValue));
    return static_cast<E>(aValue);
}

// An ordinal outside 0 to aLast reads as the field's default, for fields where a damaged or newer
// document should still open with sensible values.
template <typename E> E EnumOr(int64_t aValue, E aLast, E aDefault) {
    if (aValue < 0 || aValue > static_cast<int64_t>(Ord(aLast))) return aDefault;
    return static_cast<E>(aValue);
}

// A dash pattern outside the list reads as solid.
inline TQDLineType LineTypeOf(int64_t aValue) {
    return EnumOr(aValue, TQDLineType::ii411, TQDLineType::iiSolid);
}

} // namespace qdx
