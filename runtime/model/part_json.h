#pragma once

// Members of the JSON objects of the document's parts. A member that is missing, or holds a
// value of another type, reads as the default of its type (empty text, 0, false).

#include "runtime/describe/json_utils.h"

#include <QString>
#include <cstdint>

namespace qdx {

int64_t JsonInt(const TJsonObject& aObject, const char* aName);
double JsonFloat(const TJsonObject& aObject, const char* aName);
bool JsonBool(const TJsonObject& aObject, const char* aName);
QString JsonString(const TJsonObject& aObject, const char* aName);
// The member object, or null when there is none (the colour reader takes null as colour 0).
const TJsonObject& JsonMember(const TJsonObject& aObject, const char* aName);
TAlphaColor JsonColor(const TJsonObject& aObject, const char* aName);

std::string JsonText(const QString& aText);
// Lengths are written with three decimals, halves to the even neighbour.
double Round3(double aValue);

} // namespace qdx
