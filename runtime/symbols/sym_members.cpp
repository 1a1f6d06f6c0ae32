#include "runtime/symbols/sym_members.h"

#include "runtime/core/errors.h"
#include "runtime/core/units.h"

#include <cmath>
#include <limits>

namespace qdx {

void TSymMembers::Refuse(const char* aName, const char* aWhat) {
    throw EReadError(QStringLiteral("JSON member \"%1\" %2")
                         .arg(QString::fromUtf8(aName), QString::fromUtf8(aWhat)));
}

const TJsonObject& TSymMembers::Member(const char* aName) const {
    static const TJsonObject none;
    if (!fJson.is_object()) return none;
    const auto it = fJson.find(aName);
    return it == fJson.end() ? none : *it;
}

bool TSymMembers::Has(const char* aName) const {
    return !Member(aName).is_null();
}

void TSymMembers::Need(const char* aName) const {
    if (!Has(aName)) Refuse(aName, "is missing");
}

float TSymMembers::Single(const char* aName) const {
    const TJsonObject& m = Member(aName);
    if (m.is_null()) Refuse(aName, "is missing");
    if (!m.is_number()) Refuse(aName, "is not a number");
    const double value = m.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        Refuse(aName, "is out of range");
    return static_cast<float>(value);
}

int64_t TSymMembers::Int(const char* aName, int64_t aMin, int64_t aMax) const {
    const TJsonObject& m = Member(aName);
    if (m.is_null()) Refuse(aName, "is missing");
    if (!m.is_number()) Refuse(aName, "is not a number");
    // Integers are classified by value: nlohmann tags non-negative ones unsigned.
    if (m.is_number_unsigned()) {
        const uint64_t u = m.get<uint64_t>();
        if (u > static_cast<uint64_t>(aMax)) Refuse(aName, "is out of range");
        return static_cast<int64_t>(u);
    }
    double value = 0;
    if (m.is_number_integer()) {
        const int64_t i = m.get<int64_t>();
        if (i < aMin || i > aMax) Refuse(aName, "is out of range");
        return i;
    }
    value = m.get<double>();
    if (!std::isfinite(value) || value != std::trunc(value) ||
        value < static_cast<double>(aMin) || value > static_cast<double>(aMax))
        Refuse(aName, "is not a whole number in range");
    return static_cast<int64_t>(value);
}

bool TSymMembers::Bool(const char* aName) const {
    const TJsonObject& m = Member(aName);
    if (m.is_null()) Refuse(aName, "is missing");
    if (!m.is_boolean()) Refuse(aName, "is not a Boolean");
    return m.get<bool>();
}

QString TSymMembers::String(const char* aName) const {
    const TJsonObject& m = Member(aName);
    if (m.is_null()) Refuse(aName, "is missing");
    if (!m.is_string()) Refuse(aName, "is not a string");
    return QString::fromStdString(m.get<std::string>());
}

const TJsonArray& TSymMembers::Array(const char* aName) const {
    static const TJsonArray empty = TJsonArray::array();
    const TJsonObject& m = Member(aName);
    if (m.is_null()) return empty;
    if (!m.is_array()) Refuse(aName, "is not an array");
    return m;
}

TSymMembers TSymMembers::Object(const char* aName) const {
    const TJsonObject& m = Member(aName);
    if (!m.is_object()) Refuse(aName, "is not an object");
    return TSymMembers(m);
}

TAlphaColor TSymMembers::Color() const {
    const auto byte = [this](const char* aName, int64_t aMissing) {
        const int64_t value =
            Has(aName) ? Int(aName, std::numeric_limits<int64_t>::min(),
                             std::numeric_limits<int64_t>::max())
                       : aMissing;
        return static_cast<uint32_t>(value & 0xFF);
    };
    return byte("A", 255) << 24 | byte("R", 0) << 16 | byte("G", 0) << 8 | byte("B", 0);
}

double SymRound3(double aValue) {
    return static_cast<double>(RoundHalfEven(aValue * 1000.0)) / 1000.0;
}

} // namespace qdx
