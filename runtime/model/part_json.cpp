/*
 * Reads members of a JSON object without failing on bad input: the typed readers look the name up
 * through Find and fall back when it gives null or the type does not fit. JsonText and Round3
 * prepare text and lengths for writing.
 */
#include "runtime/model/part_json.h"

#include "runtime/core/units.h"

#include <cmath>
#include <limits>

namespace qdx {

static const TJsonObject* Find(const TJsonObject& aObject, const char* aName) {
    if (!aObject.is_object()) return nullptr;
    auto it = aObject.find(aName);
    return it == aObject.end() ? nullptr : &*it;
}

int64_t JsonInt(const TJsonObject& aObject, const char* aName) {
    const TJsonObject* value = Find(aObject, aName);
    if (value == nullptr) return 0;
    // Tested first because is_number_integer also holds for unsigned values; one above the int64
    // maximum would turn negative in the cast, so it is held at that maximum.
    if (value->is_number_unsigned()) {
        const auto v = value->get<uint64_t>();
        return v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                   ? std::numeric_limits<int64_t>::max()
                   : static_cast<int64_t>(v);
    }
    if (value->is_number_integer()) return value->get<int64_t>();
    if (value->is_number_float()) {
        const double v = value->get<double>();
        // The bound lies just below 2^63, which keeps the cast defined. The cast then drops the
        // fraction: 2.9 gives 2 and -2.9 gives -2.
        if (!std::isfinite(v) || std::abs(v) >= 9.2e18) return 0;
        return static_cast<int64_t>(v);
    }
    return 0;
}

double JsonFloat(const TJsonObject& aObject, const char* aName) {
    const TJsonObject* value = Find(aObject, aName);
    if (value == nullptr || !value->is_number()) return 0;
    const double v = value->get<double>();
    return std::isfinite(v) ? v : 0;
}

bool JsonBool(const TJsonObject& aObject, const char* aName) {
    const TJsonObject* value = Find(aObject, aName);
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

QString JsonString(const TJsonObject& aObject, const char* aName) {
    const TJsonObject* value = Find(aObject, aName);
    if (value == nullptr || !value->is_string()) return QString();
    return QString::fromStdString(value->get_ref<const std::string&>());
}

const TJsonObject& JsonMember(const TJsonObject& aObject, const char* aName) {
    // A shared null that outlives the call; a member that is found is returned by reference into
    // aObject and lasts no longer than it.
    static const TJsonObject null;
    const TJsonObject* value = Find(aObject, aName);
    return value == nullptr ? null : *value;
}

TAlphaColor JsonColor(const TJsonObject& aObject, const char* aName) {
    const TJsonObject& member = JsonMember(aObject, aName);
    return member.is_object() ? TJSONUtils::GetAlphaColor(member) : 0;
}

std::string JsonText(const QString& aText) {
    return aText.toStdString();
}

double Round3(double aValue) {
    // 0.0625 becomes 62.5, rounds to the even 62 and comes back as 0.062.
    return static_cast<double>(RoundHalfEven(aValue * 1000.0)) / 1000.0;
}

} // namespace qdx
