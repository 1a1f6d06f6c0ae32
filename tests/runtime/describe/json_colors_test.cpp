/*
 * Checks the conversion between packed colours and JSON objects with the members R, G, B and A.
 * Alpha colours hold alpha in the top byte and blue in the lowest; windowing colours hold red in
 * the lowest byte and have no alpha. Reading accepts missing members and odd numbers but raises
 * EConvertError for values that cannot be read as a number.
 */
#include "runtime/core/errors.h"
#include "runtime/describe/json_utils.h"

#include <gtest/gtest.h>

using namespace qdx;

TEST(JsonColors, WritesRGBAInOrderAndReadsItBack) {
    // The four bytes all differ, so a swap of two members would show.
    const TAlphaColor colour = 0x80FF4010u;
    const TJsonObject json = TJSONUtils::SetAlphaColor(colour);
    EXPECT_EQ(json.dump(), R"({"R":255,"G":64,"B":16,"A":128})");
    EXPECT_EQ(TJSONUtils::GetAlphaColor(json), colour);
    EXPECT_EQ(TJSONUtils::GetAlphaColor(TJSONUtils::SetAlphaColor(0)), 0u);
    EXPECT_EQ(TJSONUtils::GetAlphaColor(TJSONUtils::SetAlphaColor(0xFFFFFFFFu)), 0xFFFFFFFFu);
}

TEST(JsonColors, ReadsEachMemberAsItsLowByte) {
    struct TCase {
        const char* json;
        TAlphaColor colour;
    };
    // Fractions are cut towards zero before the low byte is taken: -2.7 becomes -2 and then 0xFE,
    // and 300 becomes 0x2C.
    const TCase cases[] = {
        // Without "A" a colour is fully transparent.
        {R"({"R":255,"G":0,"B":0})", 0x00FF0000u},
        {R"({})", 0},
        {"null", 0},
        {R"({"R":256,"G":-1,"B":1.9,"A":255})", 0xFF00FF01u},
        {R"({"R":300,"G":-2.7,"B":-256,"A":511})", 0xFF2CFE00u},
        {R"({"R":4294967296,"G":18446744073709551615,"B":true,"A":false})", 0x0000FF01u},
        {R"({"R":"12","G":" 34 ","B":"7.9","A":"-1"})", 0xFF0C2207u},
        {R"({"A":1e300,"R":null})", 0},
        {R"({"B":3,"G":2,"R":1,"A":4,"X":99})", 0x04010203u},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TJSONUtils::GetAlphaColor(TJsonObject::parse(c.json)), c.colour) << c.json;
}

TEST(JsonColors, RefusesMembersThatAreNoNumbers) {
    for (const char* json : {R"({"R":[1]})", R"({"G":{"x":1}})", R"({"B":"blue"})", R"([1,2,3])",
                             R"("#FF0000")", "12"})
        EXPECT_THROW(TJSONUtils::GetAlphaColor(TJsonObject::parse(json)), EConvertError) << json;
}

TEST(JsonColors, WindowingColoursSwapRedAndBlue) {
    // Pure red of the windowing library sits in its low byte.
    EXPECT_EQ(TJSONUtils::SetColor(0x000000FF).dump(), R"({"R":255,"G":0,"B":0,"A":255})");
    // The top byte of a windowing colour is not alpha and is ignored.
    EXPECT_EQ(TJSONUtils::SetColor(static_cast<TColor>(0x80123456)).dump(),
              R"({"R":86,"G":52,"B":18,"A":255})");
    // Blue lands in bits 16 to 23, and "A" has no influence on the result.
    EXPECT_EQ(TJSONUtils::GetColor(TJsonObject::parse(R"({"R":0,"G":0,"B":255,"A":0})")),
              0x00FF0000);
    EXPECT_EQ(TJSONUtils::GetColor(TJSONUtils::SetColor(0x00123456)), 0x00123456);
}
