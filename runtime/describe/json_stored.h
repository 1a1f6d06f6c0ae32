#pragma once

// Lengths of a JSON document record taken as the binary record keeps them: the whole number of
// base units, with no setter's limits and without a float step, so that a document reads the
// same from either format and every stored value reads back unmoved.

#include "runtime/describe/json_members.h"

#include <cstdint>
#include <limits>

namespace qdx {

// aPerUnit base units per unit of the member; a result outside aMin to aMax is refused.
int64_t StoredLength(const TJsonMembers& aJson, const char* aName, int64_t aPerUnit, int64_t aMin,
                     int64_t aMax);

template <typename T>
T StoredLength(const TJsonMembers& aJson, const char* aName, int64_t aPerUnit) {
    return static_cast<T>(StoredLength(aJson, aName, aPerUnit, std::numeric_limits<T>::min(),
                                       std::numeric_limits<T>::max()));
}

// How a length of aBase base units is written: three decimals of its unit when they read back
// to the same base units, else the whole quotient, so that JSON carries what binary carries.
double LengthJson(int64_t aBase, int64_t aPerUnit);

// How a stored float is written: the shortest decimal that reads back to the same float.
double SingleJson(float aValue);
// A stored float within aMin to aMax (by default any finite float), refused otherwise.
float StoredSingle(const TJsonMembers& aJson, const char* aName,
                   double aMin = -std::numeric_limits<float>::max(),
                   double aMax = std::numeric_limits<float>::max());

// A point's coordinate, within kMaxCoord.
int64_t StoredCoord(const TJsonMembers& aJson, const char* aName, int64_t aPerUnit);

} // namespace qdx
