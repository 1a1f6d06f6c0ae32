/*
 * Pins the conversion between Windows-1252 bytes and QString in both directions, from a round trip
 * over the whole byte range to strings in which high codes stand among plain ones.
 */
#include "runtime/core/cp1252.h"

#include <gtest/gtest.h>

using namespace qdx;

TEST(Cp1252, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = Cp1252ToString(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(StringToCp1252(text), all);
}

TEST(Cp1252, MapsTheHighRangeAndFillsUnmappable) {
    EXPECT_EQ(Cp1252ToChar(0x80), QChar(0x20AC));
    // Windows-1252 assigns no character to 0x81, so it maps to the control code of the same value.
    EXPECT_EQ(Cp1252ToChar(0x81), QChar(0x0081));
    EXPECT_EQ(Cp1252ToChar(0x9F), QChar(0x0178));
    EXPECT_EQ(Cp1252ToChar(0xE9), QChar(0x00E9));
    // The euro sign has a byte of its own, while U+4E2D has none and becomes a question mark.
    EXPECT_EQ(StringToCp1252(QStringLiteral(u"\u20AC\u4E2D")), QByteArray("\x80?"));
}

// The high codes are decoded where they stand among the plain ones, also first and last.
TEST(Cp1252, DecodesTheHighCodesInPlace) {
    const std::pair<QByteArray, QString> cases[] = {
        {QByteArray(), QString()},
        {QByteArray("plain text; 12,50"), QStringLiteral("plain text; 12,50")},
        {QByteArray("\x80 12,50"), QStringLiteral(u"\u20AC 12,50")},
        {QByteArray("\x93quoted\x94"), QStringLiteral(u"\u201Cquoted\u201D")},
        {QByteArray("Caf\xE9 \x96 Cr\xE8me \x85"),
         QStringLiteral(u"Caf\u00E9 \u2013 Cr\u00E8me \u2026")},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(Cp1252ToString(bytes), text) << bytes.toStdString();
}
