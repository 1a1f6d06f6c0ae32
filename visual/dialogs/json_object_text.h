#pragma once

// A JSON object edited as text: the check, the indented form shown to the user and the compact
// form handed back. Only an object counts; an array or a bare value does not.

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace qdx::vcl {

// The object aText holds, or nothing when it is empty, does not parse (within the runtime's
// nesting limit) or is no object. Never raises.
std::optional<nlohmann::ordered_json> ParseJsonObject(const QString& aText);

// The object indented by two blanks with Windows line ends; empty when aText holds no object.
QString IndentedJsonObject(const QString& aText);

// Where the JSON in aText stops being JSON, as " (line L, column C)" counted in characters from
// 1; empty when it parses or fails for another reason (too deep, empty).
QString JsonFaultPlace(const QString& aText);

// The object on one line without blanks; empty when aText holds no object.
QString CompactJsonObject(const QString& aText);

} // namespace qdx::vcl
