/*
 * Converts lengths between JSON decimals and whole base units, and stored floats to and from JSON
 * numbers. Reading scales, rounds and checks the range. Writing tries a short decimal first and
 * keeps it only if it gives the same stored value again.
 */
#include "runtime/describe/json_stored.h"

#include "runtime/core/coord_range.h"

#include <charconv>
#include <cmath>

namespace qdx {

int64_t StoredLength(const TJsonMembers& aJson, const char* aName, int64_t aPerUnit, int64_t aMin,
                     int64_t aMax) {
    // A NaN would fail both comparisons below, so it is refused like a value outside the limits.
    const double stored = std::nearbyint(aJson.Float(aName) * static_cast<double>(aPerUnit));
    // Both bounds as doubles: 2^63 itself is not below aMax = INT64_MAX.
    if (!(stored >= static_cast<double>(aMin) && stored < static_cast<double>(aMax) + 1.0))
        aJson.Refuse(aName, "is out of range");
    return static_cast<int64_t>(stored);
}

double LengthJson(int64_t aBase, int64_t aPerUnit) {
    const double whole = static_cast<double>(aBase) / static_cast<double>(aPerUnit);
    const double short3 = Round3(whole);
    // One base unit at 25400 per unit rounds to 0.000 and reads back as 0, so the full quotient is
    // returned.
    return std::nearbyint(short3 * static_cast<double>(aPerUnit)) == static_cast<double>(aBase)
               ? short3
               : whole;
}

double SingleJson(float aValue) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, aValue);
    double shortest = 0;
    std::from_chars(text, written.ptr, shortest);
    // Read as a double and narrowed, the shortest text could in rare cases round the other way.
    return static_cast<float>(shortest) == aValue ? shortest : static_cast<double>(aValue);
}

float StoredSingle(const TJsonMembers& aJson, const char* aName, double aMin, double aMax) {
    return static_cast<float>(aJson.Float(aName, aMin, aMax));
}

int64_t StoredCoord(const TJsonMembers& aJson, const char* aName, int64_t aPerUnit) {
    return StoredLength(aJson, aName, aPerUnit, -kMaxCoord, kMaxCoord);
}

} // namespace qdx
