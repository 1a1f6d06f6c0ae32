#pragma once

#include <QByteArray>
#include <string>

namespace qdx::test {

// Golden binary records are written in tests as spaced hex ("1C 0C 00 00").
QByteArray FromHex(const char* aSpacedHex);
std::string ToHex(const QByteArray& aBytes);

} // namespace qdx::test
