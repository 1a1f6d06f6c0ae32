/*
 * Checks JSON text and lays it out anew. The indented and compact forms both go through
 * ParseJsonObject and are empty for anything but an object; the ordered JSON type keeps members in
 * their written order. JsonFaultPlace parses separately, because it needs the exception that tells
 * where reading stopped.
 */
#include "visual/dialogs/json_object_text.h"

#include "runtime/core/json_parse.h"
#include "runtime/core/msg.h"

#include <algorithm>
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
        // Valid JSON of another kind, such as "[1]", is refused as well.
        if (!json.is_object()) return std::nullopt;
        return json;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString JsonFaultPlace(const QString& aText) {
    const QByteArray utf8 = aText.toUtf8();
    try {
        // Run only for the exception it may raise; the parsed value is dropped.
        ParseJsonText(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    } catch (const nlohmann::ordered_json::parse_error& e) {
        // The parser counts bytes up to and with the one it stopped at.
        const std::size_t before = e.byte > 0 ? std::min<std::size_t>(e.byte - 1, utf8.size()) : 0;
        const QString read = QString::fromUtf8(utf8.left(static_cast<qsizetype>(before)));
        const qsizetype lineStart = read.lastIndexOf(u'\n') + 1;
        return u' ' + TQDXMsg::GetErrorValue(QStringLiteral("JsonPlace"))
                          .arg(read.count(u'\n') + 1)
                          .arg(read.size() - lineStart + 1);
    } catch (const std::exception&) {
    }
    return QString();
}

QString IndentedJsonObject(const QString& aText) {
    const std::optional<nlohmann::ordered_json> json = ParseJsonObject(aText);
    if (!json) return QString();
    // Breaks inside JSON strings are written as escapes, so only the layout's own line ends are
    // changed.
    return DumpJsonText(*json, 2).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QString CompactJsonObject(const QString& aText) {
    const std::optional<nlohmann::ordered_json> json = ParseJsonObject(aText);
    if (!json) return QString();
    // An indent of -1 makes dump() write everything on one line.
    return DumpJsonText(*json, -1);
}

} // namespace qdx::vcl
