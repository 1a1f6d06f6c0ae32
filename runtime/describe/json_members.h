#pragma once

// The one reader of the members of a JSON document record: items, parts, lists and data
// records. A missing or null member reads as 0, false, the empty text or colour 0. A member of
// the wrong JSON type, or a number the record's binary twin could not hold, raises EReadError
// naming the member and the record, so that a document reads the same from either format and
// JSON -> binary -> JSON gives back the same text.

#include "runtime/core/colors.h"
#include "runtime/describe/json_utils.h"

#include <QString>
#include <cstdint>
#include <limits>
#include <string>

namespace qdx {

class TJsonMembers {
public:
    // aRecord names the record in messages: an item's identifier, a part's or a list's name.
    TJsonMembers(const TJsonObject& aJson, QString aRecord);

    const TJsonObject& Json() const { return *fJson; }
    void SetRecord(const QString& aRecord) { fRecord = aRecord; }

    bool Has(const char* aName) const;
    // A whole number within aMin to aMax; a number with a fraction is refused too.
    int64_t Int(const char* aName, int64_t aMin, int64_t aMax) const;
    template <typename T> T Int(const char* aName) const {
        return static_cast<T>(
            Int(aName, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }
    double Float(const char* aName) const;
    // A number within aMin to aMax, the range its binary twin is read with.
    double Float(const char* aName, double aMin, double aMax) const;
    // A length kept as a whole number of base units: aPerUnit of them per unit of the member,
    // the stored number within the range of T.
    template <typename T> float Length(const char* aName, int64_t aPerUnit) const {
        return Length(aName, aPerUnit, std::numeric_limits<T>::min(),
                      std::numeric_limits<T>::max());
    }
    bool Bool(const char* aName) const;
    QString String(const char* aName) const;
    // A colour object {"R","G","B","A"}, each a byte.
    TAlphaColor Color(const char* aName) const;
    // A nested object; its members are named with this one in front ("Font.Bold").
    TJsonMembers Object(const char* aName) const;
    // An element of the array aName, as Objects gives it.
    TJsonMembers Element(const TJsonObject& aElement, const char* aName) const;
    // An array whose every element is an object; a missing one is empty.
    const TJsonArray& Objects(const char* aName) const;
    // An ordinal outside 0 to aLast is refused, as the binary readers refuse it.
    template <typename E> E Enum(const char* aName, E aLast) const {
        return static_cast<E>(Int(aName, 0, static_cast<int64_t>(Ord(aLast))));
    }

    [[noreturn]] void Refuse(const char* aName, const char* aWhat) const;
    // A length whose base units must lie within aMin to aMax.
    float Length(const char* aName, int64_t aPerUnit, int64_t aMin, int64_t aMax) const;

private:
    const TJsonObject& Member(const char* aName) const;

    const TJsonObject* fJson;
    QString fRecord;
    std::string fPrefix;
};

// Lengths are written with three decimals, halves to the even neighbour.
double Round3(double aValue);
// Scales and factors are written with two decimals.
double Round2(double aValue);
std::string JsonText(const QString& aText);

} // namespace qdx
