/*
 * Checks conversions between TColor, which keeps red in the lowest byte, TAlphaColor, which is
 * laid out as AARRGGBB, and their text and JSON forms. The text forms differ in where alpha
 * stands: AlphaColorToHex and ParseColor put it last, HexToTAlphaColor first. The parsers also
 * differ on bad input, some falling back to white and some throwing, and the case tables fix which
 * does what.
 */
#include "runtime/core/colors.h"
#include "runtime/core/errors.h"

#include <gtest/gtest.h>

using namespace qdx;
using json = nlohmann::ordered_json;

TEST(Colors, ArgbAndBgrConversions) {
    EXPECT_EQ(ColorToAlphaColor(0x000000FF), 0xFFFF0000u);
    // The top byte is dropped and the low byte 0D is taken as red.
    EXPECT_EQ(ColorToAlphaColor(static_cast<TColor>(0xFF00000Du)), 0xFF0D0000u); // no substitution
    EXPECT_EQ(AlphaColorToColor(0x80FF0000u), 0x000000FF);
    EXPECT_EQ(AlphaColorToColor(0xFF123456u), 0x00563412);
    EXPECT_EQ(AlphaColor(0x12, 0x34, 0x56, 0x78), 0x78123456u);
}

TEST(Colors, SystemColoursAreSubstitutedFromTheFixedTable) {
    struct Case {
        uint32_t color;
        uint8_t alpha;
        TAlphaColor expected;
    };
    // A top byte of FF marks a system colour and the low byte picks the table entry, up to 0x14.
    // Alpha comes from the argument, so entry 0x0D, blue, with alpha 0x80 gives 0x800000FF.
    const Case cases[] = {
        {0xFF00000Du, 0x80, 0x800000FFu}, // highlight
        {0xFF000000u, 0xFF, 0xFFD3D3D3u}, // scroll bar
        {0xFF00000Cu, 0xFF, 0xFFC0C0C0u}, // application workspace
        {0xFF000014u, 0x10, 0x10FFFFFFu}, // last entry
        {0xFF000015u, 0xFF, 0xFF000000u}, // past the table: black
        {0x80000005u, 0xFF, 0xFF000000u}, // negative, not a system colour: black
        {0x000000FFu, 0xFF, 0xFFFF0000u}, // plain red
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorToTAlphaColor(static_cast<TColor>(c.color), c.alpha), c.expected)
            << std::hex << c.color;
}

TEST(Colors, HexTextRoundTripWithAlphaLast) {
    EXPECT_EQ(AlphaColorToHex(0x80FF0000u), "#FF000080");
    EXPECT_EQ(AlphaColorToHex(0xFF0A0B0Cu), "#0A0B0CFF");
    for (TAlphaColor c : {0x80FF0000u, 0x00000000u, 0xFFFFFFFFu, 0x12ABCDEFu})
        EXPECT_EQ(ParseColor(AlphaColorToHex(c)), c);
}

TEST(Colors, ParseColorForms) {
    struct Case {
        const char* text;
        TAlphaColor expected;
    };
    // Text without the leading # or with another length than six or eight digits gives opaque
    // white. Six digits mean full alpha.
    const Case cases[] = {
        {"#FF0000", 0xFFFF0000u}, {"#ff000080", 0x80FF0000u}, {"FF0000", 0xFFFFFFFFu},
        {"#FFF", 0xFFFFFFFFu},    {"", 0xFFFFFFFFu},          {"#00ff00Aa", 0xAA00FF00u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseColor(c.text), c.expected) << c.text;
    // The shape is right here but the digits are not, and that throws instead of giving white.
    EXPECT_THROW(ParseColor("#GG0000"), EConvertError);
}

TEST(Colors, HexToTAlphaColorReadsAlphaFirst) {
    struct Case {
        const char* text;
        TAlphaColor expected;
    };
    // Every # is removed, wherever it stands, before the digits are counted: "00#FF00#00" becomes
    // 00FF0000, eight digits with alpha 00.
    const Case cases[] = {
        {"#80FF0000", 0x80FF0000u},
        {"FF0000", 0xFFFF0000u},
        {"##FF0000", 0xFFFF0000u},
        {"00#FF00#00", 0x00FF0000u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexToTAlphaColor(c.text), c.expected) << c.text;
    // These leave 3, 0 and 7 digits, and only 6 or 8 are accepted.
    for (const char* bad : {"#FFF", "", "#1234567"}) {
        try {
            HexToTAlphaColor(bad);
            ADD_FAILURE() << "no exception for " << bad;
        } catch (const EQDXError& e) {
            EXPECT_EQ(e.Text(),
                      QString::fromUtf8("Formato de color inválido. Use #RRGGBB o #AARRGGBB"));
        }
    }
    EXPECT_THROW(HexToTAlphaColor("#zz0000"), EConvertError);
}

TEST(Colors, JsonWritersKeepMemberOrder) {
    json rgba = json::object();
    ColorRGBA(rgba, 0x80FF1002u);
    // Comparing the dumped text also checks member order, which ordered_json keeps as inserted.
    EXPECT_EQ(rgba.dump(), R"({"R":255,"G":16,"B":2,"A":128})");
    json hex = json::object();
    ColorHex(hex, 0x80FF1002u);
    EXPECT_EQ(hex.dump(), R"({"Color":"#FF100280"})");
    EXPECT_EQ(ParseJsonColor(rgba), 0x80FF1002u);
    EXPECT_EQ(ParseJsonColor(hex), 0x80FF1002u);
}

TEST(Colors, ParseJsColorMembers) {
    struct Case {
        const char* text;
        TAlphaColor expected;
    };
    // A missing colour member counts as 0 and a missing A as 255. Values out of range keep their
    // low byte: 256 gives 00, 300 is 0x12C and gives 2C, and -1 gives FF.
    const Case cases[] = {
        {R"({"R":255,"G":0,"B":0})", 0xFFFF0000u},
        {R"({"R":255,"G":0,"B":0,"A":0})", 0x00FF0000u},
        {R"({"R":256,"G":0,"B":0})", 0xFF000000u},
        {R"({"R":300,"G":1,"B":2})", 0xFF2C0102u},
        {R"({"G":7})", 0xFF000700u},
        {R"({"R":-1,"G":0,"B":0})", 0xFFFF0000u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseJsColor(json::parse(c.text)), c.expected) << c.text;
}

TEST(Colors, ParseJsonColorPicksItsForm) {
    struct Case {
        const char* text;
        TAlphaColor expected;
    };
    // Color wins when both forms are present. Otherwise R, G and B must all be there: a missing B
    // gives white, where ParseJsColor would fill in 0. A Color of the wrong type and a value that
    // is no object also give white, without an exception.
    const Case cases[] = {
        {R"({"Color":"#00FF00","R":255,"G":0,"B":0})", 0xFF00FF00u},
        {R"({"R":1,"G":2})", 0xFFFFFFFFu},
        {R"({"R":1,"G":2,"B":3})", 0xFF010203u},
        {R"({"Color":"00FF00"})", 0xFFFFFFFFu},
        {R"({"Color":12})", 0xFFFFFFFFu},
        {R"([1,2,3])", 0xFFFFFFFFu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseJsonColor(json::parse(c.text)), c.expected) << c.text;
}
