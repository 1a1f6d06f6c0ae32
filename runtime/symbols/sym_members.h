#pragma once

// The members of a symbol element's JSON object, read through the document's one member reader.
// On top of its rules, a member that the element needs and does not find is refused as well, so
// that an element object is either read whole or not at all.

#include "runtime/core/colors.h"
#include "runtime/core/types.h"
#include "runtime/describe/json_members.h"

#include <QString>
#include <cstdint>

namespace qdx {

// Stored angles of symbol elements, in degrees, as both readers take them: every turn a drawing
// makes fits, and their conversions stay defined.
constexpr double kStoredSymbolAngle = 1e6;

class TSymMembers {
public:
    TSymMembers(const TJsonObject& aJson, const QString& aRecord) : fMembers(aJson, aRecord) {}

    bool Has(const char* aName) const { return fMembers.Has(aName); }
    void Need(const char* aName) const;
    [[noreturn]] void Refuse(const char* aName, const char* aWhat) const {
        fMembers.Refuse(aName, aWhat);
    }

    // A value kept as Single: angles and factors.
    float Single(const char* aName) const;
    // A coordinate in aUnits as the whole number of base units it is kept as, exactly.
    int64_t Coord(const char* aName, TQDXUnits aUnits) const;
    // A coordinate in aUnits as its 32-bit base units, exactly.
    int32_t Coord32(const char* aName, TQDXUnits aUnits) const;
    // Millimetres as the 32-bit base units they are kept as, exactly.
    int32_t Size(const char* aName) const;
    // A coordinate of a point list as the 32-bit base units it is kept as, exactly.
    int32_t PointCoord(const TJsonObject& aValue, const char* aName, TQDXUnits aUnits) const;
    // An angle in degrees, within the range the binary reader takes.
    float Angle(const char* aName) const;
    template <typename T> T Int(const char* aName) const {
        Need(aName);
        return fMembers.Int<T>(aName);
    }
    bool Bool(const char* aName) const;
    QString String(const char* aName) const;
    const TJsonArray& Numbers(const char* aName) const;
    const TJsonArray& Objects(const char* aName) const { return fMembers.Objects(aName); }
    // The object aName when there is one, else this object itself: R, G and B bytes, 0 when
    // missing, and A 255 when missing.
    TAlphaColor Color(const char* aName) const;

private:
    TJsonMembers fMembers;
};

} // namespace qdx
