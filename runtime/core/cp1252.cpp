/*
 * Converts between Windows-1252 bytes and UTF-16 text. Both directions rest on one table for the
 * bytes 0x80 to 0x9F; outside that range a byte and its character have the same number and pass
 * through a cast. The reverse lookup is built from the same table, so a change to an entry reaches
 * both directions.
 */
#include "runtime/core/cp1252.h"

#include <QHash>
#include <algorithm>

namespace qdx {

namespace {

constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Filled on first use and only read afterwards. The 32 characters are distinct, so no insert
// replaces an earlier one.
const QHash<char16_t, char>& ReverseHigh() {
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 32; ++i)
            t.insert(kHigh[i], static_cast<char>(0x80 + i));
        return t;
    }();
    return table;
}

} // namespace

QChar Cp1252ToChar(unsigned char aByte) {
    if (aByte >= 0x80 && aByte < 0xA0) return QChar(kHigh[aByte - 0x80]);
    return QChar(static_cast<char16_t>(aByte));
}

QString Cp1252ToString(const QByteArray& aBytes) {
    // Latin-1 in one pass; only the 32 codes from 0x80 to 0x9F stand for other characters.
    QString text = QString::fromLatin1(aBytes);
    const auto high = [](char aByte) {
        // Plain char may be signed, and 0x80 would then compare as a negative number.
        const auto code = static_cast<unsigned char>(aByte);
        return code >= 0x80 && code < 0xA0;
    };
    const char* begin = aBytes.constData();
    const char* end = begin + aBytes.size();
    QChar* out = nullptr;
    for (const char* at = std::find_if(begin, end, high); at != end;
         at = std::find_if(at + 1, end, high)) {
        // Latin-1 gives one QChar for each byte, so offsets in both buffers agree.
        if (out == nullptr) out = text.data();
        out[at - begin] = Cp1252ToChar(static_cast<unsigned char>(*at));
    }
    return text;
}

QByteArray StringToCp1252(const QString& aText) {
    QByteArray bytes;
    bytes.reserve(aText.size());
    for (QChar ch : aText) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(static_cast<char>(u));
        } else {
            const auto it = ReverseHigh().constFind(u);
            bytes.append(it != ReverseHigh().constEnd() ? *it : '?');
        }
    }
    return bytes;
}

} // namespace qdx
