#pragma once

// Reading the members of a symbol definition's JSON objects. A member of the wrong JSON type,
// or a number its field cannot hold, raises EReadError naming the member; Need does the same for
// a missing one, so that an element object is either read whole or refused.

#include "runtime/core/colors.h"
#include "runtime/describe/json_utils.h"

#include <QString>
#include <cstdint>

namespace qdx {

class TSymMembers {
public:
    explicit TSymMembers(const TJsonObject& aJson) : fJson(aJson) {}

    bool Has(const char* aName) const;
    void Need(const char* aName) const;
    // Numbers are narrowed to Single, as every coordinate and size is taken.
    float Single(const char* aName) const;
    int64_t Int(const char* aName, int64_t aMin, int64_t aMax) const;
    bool Bool(const char* aName) const;
    QString String(const char* aName) const;
    // An array of numbers, or an array of objects; a missing one is empty.
    const TJsonArray& Array(const char* aName) const;
    // R, G and B of this object cut to their low byte, 0 when missing; A is 255 when missing.
    TAlphaColor Color() const;
    TSymMembers Object(const char* aName) const;

    [[noreturn]] static void Refuse(const char* aName, const char* aWhat);

private:
    const TJsonObject& Member(const char* aName) const;

    const TJsonObject& fJson;
};

// Lengths are written with three decimals, halves to the even neighbour.
double SymRound3(double aValue);

} // namespace qdx
