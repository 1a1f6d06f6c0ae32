/*
 * Reads typed values out of one element's JSON object. Most readers first call Need, which refuses
 * an absent member, then convert and check the range; Color instead fills in what is absent.
 * Refuse does not return, so the code after a failed check can rely on the value.
 */
#include "runtime/symbols/sym_members.h"

#include "runtime/core/coord_range.h"

#include "runtime/core/units.h"
#include "runtime/describe/json_stored.h"

#include <cmath>
#include <limits>

namespace qdx {

void TSymMembers::Need(const char* aName) const {
    if (!Has(aName)) Refuse(aName, "is missing");
}

float TSymMembers::Single(const char* aName) const {
    Need(aName);
    const double value = fMembers.Float(aName);
    // Tested before the cast, because converting a double beyond the range of float is undefined;
    // 1e39 is refused here.
    if (std::fabs(value) > std::numeric_limits<float>::max()) Refuse(aName, "is out of range");
    return static_cast<float>(value);
}

int64_t TSymMembers::Coord(const char* aName, TQDXUnits aUnits) const {
    Need(aName);
    return StoredLength(fMembers, aName, UnitFactor(aUnits), -kMaxCoord, kMaxCoord);
}

int32_t TSymMembers::Coord32(const char* aName, TQDXUnits aUnits) const {
    Need(aName);
    return StoredLength<int32_t>(fMembers, aName, UnitFactor(aUnits));
}

int32_t TSymMembers::Size(const char* aName) const {
    Need(aName);
    return StoredLength<int32_t>(fMembers, aName, BaseUnitsPerMM);
}

int32_t TSymMembers::PointCoord(const TJsonObject& aValue, const char* aName,
                                TQDXUnits aUnits) const {
    if (!aValue.is_number()) Refuse(aName, "holds a value that is not a number");
    // Rounded first, so that the limits apply to the number that is cast. With a factor of 100,
    // 1.234 becomes 123.
    const double stored =
        std::nearbyint(aValue.get<double>() * static_cast<double>(UnitFactor(aUnits)));
    if (!(stored >= std::numeric_limits<int32_t>::min() &&
          stored <= std::numeric_limits<int32_t>::max()))
        Refuse(aName, "holds a value out of range");
    return static_cast<int32_t>(stored);
}

float TSymMembers::Angle(const char* aName) const {
    Need(aName);
    return static_cast<float>(fMembers.Float(aName, -kStoredSymbolAngle, kStoredSymbolAngle));
}

bool TSymMembers::Bool(const char* aName) const {
    Need(aName);
    return fMembers.Bool(aName);
}

QString TSymMembers::String(const char* aName) const {
    Need(aName);
    return fMembers.String(aName);
}

const TJsonArray& TSymMembers::Numbers(const char* aName) const {
    Need(aName);
    // The lookup by name relies on Need having found the member.
    const TJsonArray& values = fMembers.Json()[aName];
    if (!values.is_array()) Refuse(aName, "is not an array");
    return values;
}

TAlphaColor TSymMembers::Color(const char* aName) const {
    const TJsonMembers colour = Has(aName) ? fMembers.Object(aName) : fMembers;
    const auto byte = [&colour](const char* aChannel, uint32_t aMissing) {
        return colour.Has(aChannel) ? colour.Int<uint8_t>(aChannel) : aMissing;
    };
    // Packs alpha into the top byte, then red, green and blue: R 255 and G 128 alone give
    // 0xFFFF8000.
    return byte("A", 255) << 24 | byte("R", 0) << 16 | byte("G", 0) << 8 | byte("B", 0);
}

} // namespace qdx
