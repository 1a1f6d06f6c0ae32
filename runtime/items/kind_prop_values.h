#pragma once

// The value of an inspector slot (IQDXKindProps) as each kind's KindProp takes and gives it: a
// slot's setter receives the alternative the slot holds, enumerations travel as their ordinal.

#include "runtime/core/kind_props.h"
#include "runtime/model/list_values.h"

#include <cstdint>
#include <variant>

namespace qdx {

inline bool PropBool(const TQDXPropValue& aValue) {
    return std::get<bool>(aValue);
}
inline int32_t PropInt(const TQDXPropValue& aValue) {
    return std::get<int32_t>(aValue);
}
inline float PropFloat(const TQDXPropValue& aValue) {
    return std::get<float>(aValue);
}
inline TAlphaColor PropColor(const TQDXPropValue& aValue) {
    return std::get<TAlphaColor>(aValue);
}
inline const QString& PropText(const TQDXPropValue& aValue) {
    return std::get<QString>(aValue);
}
template <class E> int32_t PropOrdinal(E aValue) {
    return static_cast<int32_t>(aValue);
}
// An ordinal outside the enumeration's list is refused.
template <class E> E PropEnum(const TQDXPropValue& aValue) {
    return ListEntry<E>(PropInt(aValue));
}

} // namespace qdx
