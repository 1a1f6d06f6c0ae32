/*
 * Typed reads of a JSON record all look the name up through Member, which answers a shared null
 * for an absent one, so each reader needs a single null test before its type check. Failures go
 * through Refuse, which throws with the member's name and never returns. No state is kept between
 * calls.
 */
#include "runtime/model/json_members.h"

#include "runtime/core/errors.h"

#include <cmath>

namespace qdx::json_members {

namespace {

[[noreturn]] void Refuse(const char* aName, const char* aWhat) {
    throw EReadError(QStringLiteral("JSON member \"%1\" %2")
                         .arg(QString::fromUtf8(aName), QString::fromUtf8(aWhat)));
}

} // namespace

// The reference points into aJson or to the static null, so it must not outlive aJson.
const TJsonObject& Member(const TJsonObject& aJson, const char* aName) {
    static const TJsonObject none;
    if (!aJson.is_object()) return none;
    const auto it = aJson.find(aName);
    return it == aJson.end() ? none : *it;
}

bool Has(const TJsonObject& aJson, const char* aName) {
    return !Member(aJson, aName).is_null();
}

int64_t Int(const TJsonObject& aJson, const char* aName, int64_t aMin, int64_t aMax) {
    const TJsonObject& m = Member(aJson, aName);
    // The default skips the range check: an absent member gives 0 even when aMin is 1.
    if (m.is_null()) return 0;
    int64_t value = 0;
    // Integers are classified by value: nlohmann tags non-negative ones unsigned.
    if (m.is_number_unsigned()) {
        const uint64_t u = m.get<uint64_t>();
        // Compared before the cast: 2^64-1 would become -1 and pass a negative aMin.
        if (u > static_cast<uint64_t>(aMax)) Refuse(aName, "is out of range");
        value = static_cast<int64_t>(u);
    } else if (m.is_number_integer()) {
        value = m.get<int64_t>();
    } else if (m.is_number_float()) {
        const double d = m.get<double>();
        // A float must be whole: 3.0 reads as 3, 3.5 is refused.
        if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(aMin) ||
            d > static_cast<double>(aMax))
            Refuse(aName, "is not a whole number in range");
        value = static_cast<int64_t>(d);
    } else {
        Refuse(aName, "is not a number");
    }
    // The integer branches have not tested aMin yet.
    if (value < aMin || value > aMax) Refuse(aName, "is out of range");
    return value;
}

double Float(const TJsonObject& aJson, const char* aName) {
    const TJsonObject& m = Member(aJson, aName);
    if (m.is_null()) return 0;
    if (!m.is_number()) Refuse(aName, "is not a number");
    return m.get<double>();
}

bool Bool(const TJsonObject& aJson, const char* aName) {
    const TJsonObject& m = Member(aJson, aName);
    if (m.is_null()) return false;
    if (!m.is_boolean()) Refuse(aName, "is not a Boolean");
    return m.get<bool>();
}

QString String(const TJsonObject& aJson, const char* aName) {
    const TJsonObject& m = Member(aJson, aName);
    if (m.is_null()) return {};
    if (!m.is_string()) Refuse(aName, "is not a string");
    return QString::fromStdString(m.get<std::string>());
}

double Round3(double aValue) {
    // Halves round away from zero: 0.0625 gives 0.063, -0.0625 gives -0.063.
    return std::round(aValue * 1000.0) / 1000.0;
}

} // namespace qdx::json_members
