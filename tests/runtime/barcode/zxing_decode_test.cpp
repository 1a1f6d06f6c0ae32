#include "zxing_decode.h"

#include <gtest/gtest.h>

// The reader harness itself: a hand-made Code 128 "A" (start B, 'A', check, stop) decodes.
TEST(ZXingHarness, ReadsAHandMadeCode128) {
    const std::vector<int> bars = {2, 1, 1, 2, 1, 4, // start B (104)
                                   1, 1, 1, 3, 2, 3, // 'A' (33)
                                   1, 3, 1, 1, 2, 3, // check (104 + 33) % 103 = 34
                                   2, 3, 3, 1, 1, 1, 2};
    const auto decoded = qdx::test::DecodeBars(bars, ZXing::BarcodeFormat::Code128);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->text, "A");
}
