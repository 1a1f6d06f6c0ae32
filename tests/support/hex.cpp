/*
 * Converts between bytes and uppercase hex pairs separated by spaces; FromHex also accepts line
 * breaks between them.
 */
#include "support/hex.h"

#include <cstdio>

namespace qdx::test {

QByteArray FromHex(const char* aSpacedHex) {
    return QByteArray::fromHex(QByteArray(aSpacedHex).replace(' ', "").replace('\n', ""));
}

std::string ToHex(const QByteArray& aBytes) {
    std::string out;
    // Holds a space, two digits and the terminator.
    char buf[4];
    for (qsizetype i = 0; i < aBytes.size(); ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", static_cast<unsigned char>(aBytes[i]));
        out += buf;
    }
    return out;
}

} // namespace qdx::test
