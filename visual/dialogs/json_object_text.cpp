#include "visual/dialogs/json_object_text.h"

#include "runtime/core/json_parse.h"

#include <exception>

namespace qdx::vcl {

namespace {

QString DumpJsonText(const nlohmann::ordered_json& aJson, int aIndent) {
    // Texts come from QString and so are valid UTF-8; the replacement only keeps dump() from
    // raising should that ever change.
    return QString::fromStdString(
        aJson.dump(aIndent, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

} // namespace

std::optional<nlohmann::ordered_json> ParseJsonObject(const QString& aText) {
    if (aText.isEmpty()) return std::nullopt;
    try {
        const QByteArray utf8 = aText.toUtf8();
        nlohmann::ordered_json json =
            ParseJsonText(utf8.constData(), static_cast<std::size_t>(utf8.size()), false);
        if (!json.is_object()) return std::nullopt;
        return json;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString IndentedJsonObject(const QString& aText) {
    const std::optional<nlohmann::ordered_json> json = ParseJsonObject(aText);
    if (!json) return QString();
    return DumpJsonText(*json, 2).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QString CompactJsonObject(const QString& aText) {
    const std::optional<nlohmann::ordered_json> json = ParseJsonObject(aText);
    if (!json) return QString();
    return DumpJsonText(*json, -1);
}

} // namespace qdx::vcl
