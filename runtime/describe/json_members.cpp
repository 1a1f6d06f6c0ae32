/*
 * Reads typed values out of a JSON object and refuses those of the wrong type or range. The
 * getters fetch through Member, where an absent member and a null look the same and read as zero,
 * false or empty; anything unfit goes to Refuse, which raises EReadError. Object and Element make
 * readers for nested objects and extend the dotted prefix, so an error names the whole path.
 * Readers only point into the parsed document, which must outlive them.
 */
#include "runtime/describe/json_members.h"

#include "runtime/core/errors.h"
#include "runtime/core/units.h"

#include <cmath>
#include <utility>

namespace qdx {

// Keeps the address of aJson, so a temporary must not be passed.
TJsonMembers::TJsonMembers(const TJsonObject& aJson, QString aRecord)
    : fJson(&aJson), fRecord(std::move(aRecord)) {}

// Must not return: Int ends with this call and has no value to give after it.
void TJsonMembers::Refuse(const char* aName, const char* aWhat) const {
    throw EReadError(QStringLiteral("JSON member \"%1%2\" of %3 %4")
                         .arg(QString::fromStdString(fPrefix), QString::fromUtf8(aName), fRecord,
                              QString::fromUtf8(aWhat)));
}

const TJsonObject& TJsonMembers::Member(const char* aName) const {
    // Static because a reference to it is returned.
    static const TJsonObject none;
    if (!fJson->is_object()) return none;
    const auto it = fJson->find(aName);
    return it == fJson->end() ? none : *it;
}

bool TJsonMembers::Has(const char* aName) const {
    return !Member(aName).is_null();
}

int64_t TJsonMembers::Int(const char* aName, int64_t aMin, int64_t aMax) const {
    const TJsonObject& m = Member(aName);
    // An absent member gives 0 without a range check, even when aMin is above 0.
    if (m.is_null()) return 0;
    // nlohmann tags non-negative integers unsigned.
    if (m.is_number_unsigned()) {
        const uint64_t u = m.get<uint64_t>();
        // A negative aMax is tested first because the cast would make it huge: with bounds -10 and
        // -1, the value 5 would otherwise pass.
        if (aMax < 0 || u > static_cast<uint64_t>(aMax)) Refuse(aName, "is out of range");
        const auto value = static_cast<int64_t>(u);
        if (value < aMin) Refuse(aName, "is out of range");
        return value;
    }
    if (m.is_number_integer()) {
        const auto value = m.get<int64_t>();
        if (value < aMin || value > aMax) Refuse(aName, "is out of range");
        return value;
    }
    if (m.is_number_float()) {
        const double d = m.get<double>();
        // 3.0 is accepted as 3, while 3.5 is refused.
        if (!std::isfinite(d) || d != std::trunc(d)) Refuse(aName, "is not a whole number");
        // Both bounds as doubles: 2^63 itself is not below aMax = INT64_MAX.
        if (d < static_cast<double>(aMin) || d >= static_cast<double>(aMax) + 1.0)
            Refuse(aName, "is out of range");
        return static_cast<int64_t>(d);
    }
    Refuse(aName, "is not a number");
}

double TJsonMembers::Float(const char* aName) const {
    const TJsonObject& m = Member(aName);
    if (m.is_null()) return 0;
    if (!m.is_number()) Refuse(aName, "is not a number");
    const double d = m.get<double>();
    if (!std::isfinite(d)) Refuse(aName, "is out of range");
    return d;
}

// Here the bounds apply to an absent member too: it reads as 0 and is refused when aMin is above
// 0.
double TJsonMembers::Float(const char* aName, double aMin, double aMax) const {
    const double d = Float(aName);
    if (d < aMin || d > aMax) Refuse(aName, "is out of range");
    return d;
}

// The bounds are in stored units, but the value returned is the unrounded float. With aPerUnit
// 1000 and aMax 5000, 5.0004 rounds to 5000 and passes, while 5.0006 rounds to 5001 and is
// refused.
float TJsonMembers::Length(const char* aName, int64_t aPerUnit, int64_t aMin, int64_t aMax) const {
    const auto value = static_cast<float>(Float(aName));
    // As the setters round it; a float beyond the float range is infinite here.
    const double stored =
        std::nearbyint(static_cast<double>(value) * static_cast<double>(aPerUnit));
    if (!std::isfinite(stored) || stored < static_cast<double>(aMin) ||
        stored > static_cast<double>(aMax))
        Refuse(aName, "is out of range");
    return value;
}

bool TJsonMembers::Bool(const char* aName) const {
    const TJsonObject& m = Member(aName);
    if (m.is_null()) return false;
    if (!m.is_boolean()) Refuse(aName, "is not a Boolean");
    return m.get<bool>();
}

QString TJsonMembers::String(const char* aName) const {
    const TJsonObject& m = Member(aName);
    if (m.is_null()) return {};
    if (!m.is_string()) Refuse(aName, "is not a string");
    return QString::fromStdString(m.get_ref<const std::string&>());
}

// Checks the channels before GetAlphaColor, which would accept numbers in strings and cut 256 to
// 0. An absent channel passes and reads as 0.
TAlphaColor TJsonMembers::Color(const char* aName) const {
    const TJsonMembers colour = Object(aName);
    // Each channel is a byte of the stored colour.
    for (const char* channel : {"R", "G", "B", "A"}) {
        const TJsonObject& m = colour.Member(channel);
        if (m.is_null()) continue;
        if (!m.is_number_integer()) Refuse(aName, "has a channel that is not a whole number");
        if (m.get<int64_t>() < 0 || m.get<int64_t>() > 255)
            Refuse(aName, "has a channel outside 0 to 255");
    }
    return TJSONUtils::GetAlphaColor(colour.Json());
}

TJsonMembers TJsonMembers::Object(const char* aName) const {
    // Static because the nested reader keeps its address. An absent object then reads as one with
    // no members.
    static const TJsonObject empty = TJsonObject::object();
    const TJsonObject& m = Member(aName);
    if (!m.is_null() && !m.is_object()) Refuse(aName, "is not an object");
    return Element(m.is_null() ? empty : m, aName);
}

TJsonMembers TJsonMembers::Element(const TJsonObject& aElement, const char* aName) const {
    TJsonMembers nested(aElement, fRecord);
    // Array elements get the array's name without an index, so errors do not tell which element
    // failed.
    nested.fPrefix = fPrefix + aName + '.';
    return nested;
}

const TJsonArray& TJsonMembers::Objects(const char* aName) const {
    static const TJsonArray empty = TJsonArray::array();
    const TJsonObject& m = Member(aName);
    if (m.is_null()) return empty;
    if (!m.is_array()) Refuse(aName, "is not an array");
    // Checks every element up front, so a caller can hand each one to Element as an object.
    for (const auto& element : m)
        if (!element.is_object()) Refuse(aName, "holds a value that is not an object");
    return m;
}

// Scales, rounds to a whole number and scales back: 1.23456 becomes 1234.56, then 1235, then
// 1.235.
double Round3(double aValue) {
    return static_cast<double>(RoundHalfEven(aValue * 1000.0)) / 1000.0;
}

double Round2(double aValue) {
    return static_cast<double>(RoundHalfEven(aValue * 100.0)) / 100.0;
}

std::string JsonText(const QString& aText) {
    // Gives UTF-8, the encoding the JSON library expects and String decodes.
    return aText.toStdString();
}

} // namespace qdx
