/*
 * Compares bytes a test produced with files under the QDX_TEST_DATA folder, or rewrites those
 * files when regeneration is switched on. The plain form stores the bytes as they are; the hex
 * form reads through ParseHexText and writes through HexText, which keeps a file's comments.
 * Regeneration is decided before the check for a missing file, so a new golden can be created that
 * way.
 */
#include "support/golden.h"

#include "support/hex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>

namespace qdx::test {

namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Returns void because ASSERT_TRUE leaves the function with a plain return. Missing folders are
// created first.
void WriteGolden(const QString& aRelative, const QByteArray& aBytes) {
    const QString path = GoldenPath(aRelative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(aBytes);
}

// The new bytes in the old file's layout; plain rows of sixteen when the length changed.
QByteArray HexText(const QByteArray& aOld, const QByteArray& aBytes) {
    // An equal byte count guarantees enough new digits for every digit position in the old text,
    // so the index below stays in range.
    if (!aOld.isEmpty() && ParseHexText(aOld).size() == aBytes.size()) {
        QByteArray text = aOld;
        const QByteArray digits = QByteArray::fromStdString(ToHex(aBytes)).replace(' ', "");
        qsizetype next = 0;
        bool comment = false;
        // Only digits outside comments are replaced: "1C 0C # code" with the bytes 1D 0C becomes
        // "1D 0C # code".
        for (char& c : text) {
            if (c == '\n') comment = false;
            if (c == '#') comment = true;
            if (!comment && IsHexDigit(c)) c = digits[next++];
        }
        return text;
    }
    QByteArray text;
    // The last row is shorter when the length is no multiple of sixteen.
    for (qsizetype i = 0; i < aBytes.size(); i += 16)
        text += QByteArray::fromStdString(ToHex(aBytes.mid(i, 16))) + '\n';
    return text;
}

} // namespace

bool RegeneratingGoldens() {
    return qEnvironmentVariableIsSet("QDX_REGENERATE_GOLDEN");
}

QString GoldenPath(const QString& aRelative) {
    return QDir(qEnvironmentVariable("QDX_TEST_DATA")).filePath(aRelative);
}

// A missing file and an empty one look the same to callers, which report both as missing.
QByteArray ReadGolden(const QString& aRelative) {
    QFile file(GoldenPath(aRelative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Comments must go before decoding, as fromHex skips invalid characters and would pick digits out
// of words.
QByteArray ParseHexText(const QByteArray& aText) {
    QByteArray digits;
    for (const QByteArray& line : aText.split('\n')) {
        const qsizetype hash = line.indexOf('#');
        digits += (hash < 0 ? line : line.left(hash)).simplified().replace(' ', "");
    }
    return QByteArray::fromHex(digits);
}

QByteArray ReadGoldenHex(const QString& aRelative) {
    return ParseHexText(ReadGolden(aRelative));
}

void ExpectGolden(const QString& aRelative, const QByteArray& aActual) {
    if (RegeneratingGoldens()) return WriteGolden(aRelative, aActual);
    const QByteArray expected = ReadGolden(aRelative);
    ASSERT_FALSE(expected.isEmpty()) << "missing golden " << GoldenPath(aRelative).toStdString();
    // Text goldens show a readable difference, binary ones a hex one.
    const auto isText = [](const QByteArray& a) {
        // The cast keeps UTF-8 bytes above 0x7F counted as text where char is signed.
        return std::all_of(a.begin(), a.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x20 || c == '\n' || c == '\t';
        });
    };
    if (isText(aActual) && isText(expected))
        EXPECT_EQ(aActual.toStdString(), expected.toStdString()) << aRelative.toStdString();
    else
        EXPECT_EQ(ToHex(aActual), ToHex(expected)) << aRelative.toStdString();
}

void ExpectGoldenHex(const QString& aRelative, const QByteArray& aActual) {
    // Read even when regenerating, because HexText needs the old layout.
    const QByteArray old = ReadGolden(aRelative);
    if (RegeneratingGoldens()) return WriteGolden(aRelative, HexText(old, aActual));
    ASSERT_FALSE(old.isEmpty()) << "missing golden " << GoldenPath(aRelative).toStdString();
    EXPECT_EQ(ToHex(aActual), ToHex(ParseHexText(old))) << aRelative.toStdString();
}

} // namespace qdx::test
