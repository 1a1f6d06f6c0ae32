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

// A dash pattern keeps the low byte of its stored ordinal; one past the last pattern is solid.
inline TQDLineType LineTypeOf(int64_t aValue) {
    const int64_t low = aValue & 0xFF;
    return low > Ord(TQDLineType::ii411) ? TQDLineType::iiSolid : static_cast<TQDLineType>(low);
}

} // namespace qdx
