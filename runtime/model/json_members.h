#pragma once

#include "runtime/describe/json_utils.h"

#include <QString>
#include <cstdint>

namespace qdx::json_members {

// Readers of one member of a JSON record of the document's parts. A missing or null member
// reads as 0, false or the empty string; a member of the wrong kind, or a number that does not
// fit the field it is read into, raises EReadError.

int64_t Int(const TJsonObject& aJson, const char* aName, int64_t aMin, int64_t aMax);
double Float(const TJsonObject& aJson, const char* aName);
bool Bool(const TJsonObject& aJson, const char* aName);
QString String(const TJsonObject& aJson, const char* aName);
bool Has(const TJsonObject& aJson, const char* aName);
// The member itself, or null when it is missing.
const TJsonObject& Member(const TJsonObject& aJson, const char* aName);

// Three decimals, as every length of the JSON formats is written.
double Round3(double aValue);

} // namespace qdx::json_members
