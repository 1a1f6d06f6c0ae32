/*
 * Checks that ParseJsonText limits nesting to kJsonMaxDepth. Text that is too deep raises
 * EReadError even when the caller has switched exceptions off, while a plain syntax error follows
 * that flag and gives either a parse_error or a discarded value.
 */
#include "runtime/core/errors.h"
#include "runtime/core/json_parse.h"

#include <gtest/gtest.h>
#include <string>

using namespace qdx;

namespace {

// aDepth arrays or objects, each holding the next; the innermost holds a number.
std::string Nested(int aDepth, bool aObjects) {
    // Depth 2 gives [[1]] for arrays. The text has no blanks, so dump() of the parsed value must
    // reproduce it exactly.
    std::string text;
    for (int i = 0; i < aDepth; ++i)
        text += aObjects ? "{\"a\":" : "[";
    text += "1";
    for (int i = 0; i < aDepth; ++i)
        text += aObjects ? "}" : "]";
    return text;
}

} // namespace

TEST(JsonParse, NestingBeyondTheLimitIsRefusedInBothModes) {
    struct Case {
        int depth;
        bool objects;
        bool refused;
    };
    const Case cases[] = {
        {kJsonMaxDepth, false, false},
        {kJsonMaxDepth, true, false},
        {kJsonMaxDepth + 1, false, true},
        {kJsonMaxDepth + 1, true, true},
        {100000, false, true},
        {100000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.depth) + (c.objects ? " objects" : " arrays"));
        const std::string text = Nested(c.depth, c.objects);
        for (const bool exceptions : {true, false}) {
            if (c.refused) {
                EXPECT_THROW(ParseJsonText(text.data(), text.size(), exceptions), EReadError);
            } else {
                EXPECT_EQ(ParseJsonText(text.data(), text.size(), exceptions).dump(), text);
            }
        }
    }
}

TEST(JsonParse, OtherFaultsKeepTheParsersOwnResult) {
    const std::string bad = "{\"a\": [1,";
    // Leaving out the third argument acts like passing true.
    EXPECT_THROW(ParseJsonText(bad.data(), bad.size()), nlohmann::json::parse_error);
    EXPECT_TRUE(ParseJsonText(bad.data(), bad.size(), false).is_discarded());
}
