#include "runtime/core/errors.h"
#include "runtime/describe/json_utils.h"

#include <cmath>

namespace qdx {

namespace {

// One colour member as a byte. The member is read as an integer the lenient way every colour
// reader of the formats has always read it (floats truncated toward zero, Booleans as 0 or 1,
// numbers held in strings parsed) and then cut to its low 8 bits: 256 reads 0, -1 reads 255.
uint32_t ByteMember(const TJsonObject& aJson, const char* aKey) {
    const auto it = aJson.find(aKey);
    if (it == aJson.end() || it->is_null()) return 0;
    if (it->is_number_unsigned()) return static_cast<uint32_t>(it->get<uint64_t>() & 0xFF);
    if (it->is_number_integer())
        return static_cast<uint32_t>(static_cast<uint64_t>(it->get<int64_t>()) & 0xFF);
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;

    double value = 0;
    if (it->is_number_float()) {
        value = it->get<double>();
    } else if (it->is_string()) {
        const QString text = QString::fromStdString(it->get<std::string>()).trimmed();
        bool ok = false;
        const qlonglong whole = text.toLongLong(&ok);
        if (ok) return static_cast<uint32_t>(static_cast<quint64>(whole) & 0xFF);
        value = text.toDouble(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("Colour member \"%1\" is not a number")
                                    .arg(QString::fromLatin1(aKey)));
    } else {
        throw EConvertError(
            QStringLiteral("Colour member \"%1\" is not a number").arg(QString::fromLatin1(aKey)));
    }
    if (!std::isfinite(value)) return 0;
    double byte = std::fmod(std::trunc(value), 256.0);
    if (byte < 0) byte += 256.0;
    return static_cast<uint32_t>(byte);
}

} // namespace

TJsonObject TJSONUtils::SetAlphaColor(TAlphaColor aColor) {
    TJsonObject json = TJsonObject::object();
    json["R"] = (aColor >> 16) & 0xFF;
    json["G"] = (aColor >> 8) & 0xFF;
    json["B"] = aColor & 0xFF;
    json["A"] = (aColor >> 24) & 0xFF;
    return json;
}

TAlphaColor TJSONUtils::GetAlphaColor(const TJsonObject& aJson) {
    // A missing colour member reaches here as null and reads like an empty object.
    if (aJson.is_null()) return 0;
    if (!aJson.is_object()) throw EConvertError(QStringLiteral("A colour must be a JSON object"));
    return ByteMember(aJson, "A") << 24 | ByteMember(aJson, "R") << 16 |
           ByteMember(aJson, "G") << 8 | ByteMember(aJson, "B");
}

TJsonObject TJSONUtils::SetColor(TColor aColor) {
    return SetAlphaColor(ColorToAlphaColor(aColor));
}

TColor TJSONUtils::GetColor(const TJsonObject& aJson) {
    return AlphaColorToColor(GetAlphaColor(aJson));
}

} // namespace qdx
