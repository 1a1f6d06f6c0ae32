#pragma once

#include "runtime/core/types.h"
#include "runtime/data/data_sources.h"

#include <QString>
#include <nlohmann/json.hpp>

namespace qdx {

using TJson = nlohmann::ordered_json;

// How a JSON number is held, decided by its value and not by the parser's signed/unsigned tag:
// 7 parses as unsigned and -7 as signed, yet both are 32-bit integers.
enum class TJsonNumberKind : uint8_t { jnInt32, jnInt64, jnUInt64, jnFloat };
TJsonNumberKind ClassifyJsonNumber(const TJson& aValue);

// The field type a member value gives its field entry. An unsigned value above the signed 64-bit
// range fits no integer field and stays text so its digits are kept.
TQDXFieldType JsonFieldType(const TJson& aValue);

// An empty array, for a source or detail without records.
const TJson& EmptyJsonArray();

// The root object of a JSON data text, or a discarded value when the text does not begin with
// '{' or is not a JSON object.
TJson ParseJsonData(const QString& aText);

// Adds one JSON master entry per array member of aRoot, with its fields and details. An empty
// array or one whose first element is not an object gives an entry without fields.
void AddJsonEntries(const TJson& aRoot, TQDXDatasets& aDatasets);

// The integer value of a member read as a count (repeat fields); raises EConvertError for a value
// that is not a number.
int32_t JsonToInt(const TJson& aValue);

} // namespace qdx
