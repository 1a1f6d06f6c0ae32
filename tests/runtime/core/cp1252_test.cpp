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
    EXPECT_EQ(Cp1252ToChar(0x81), QChar(0x0081));
    EXPECT_EQ(Cp1252ToChar(0x9F), QChar(0x0178));
    EXPECT_EQ(Cp1252ToChar(0xE9), QChar(0x00E9));
    EXPECT_EQ(StringToCp1252(QStringLiteral(u"\u20AC\u4E2D")), QByteArray("\x80?"));
}
