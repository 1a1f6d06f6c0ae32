#include "support/visual/gui.h"
#include "visual/render/flow_shape.h"
#include "visual/render/text_metrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>

namespace qdx::vcl {
namespace {

using detail::TFlowShape;

constexpr TQDXFlowType kWidening[] = {TQDXFlowType::ftTerminator, TQDXFlowType::ftDecision,
                                      TQDXFlowType::ftPreparation, TQDXFlowType::ftEllipse,
                                      TQDXFlowType::ftStart};

// The first line below aY that takes the word, found one line after another. A shape without
// height has none (the walk would never end there).
std::optional<int64_t> LineByLine(const TFlowShape& aShape, int64_t aY, int64_t aWidth,
                                  int64_t aPadV, int64_t aLh) {
    if (aShape.Height() == 0) return std::nullopt;
    int64_t y = aY;
    while (true) {
        y += aLh;
        if (y > aShape.Height() - aLh - aPadV) return std::nullopt;
        if (aWidth <= aShape.Avail(y)) return y;
    }
}

TEST(FlowShape, TheFirstLineThatTakesAWordIsTheOneTheLineByLineWalkFinds) {
    std::mt19937 random(20240607);
    const auto in = [&random](int64_t aLow, int64_t aHigh) {
        return std::uniform_int_distribution<int64_t>(aLow, aHigh)(random);
    };
    int found = 0, none = 0;
    for (int n = 0; n < 20000; ++n) {
        const TQDXFlowType type = kWidening[in(0, 4)];
        const auto W = static_cast<int32_t>(in(-2000, 200000));
        const auto H = static_cast<int32_t>(in(-2000, 200000));
        const int64_t padV = in(-30000, 30000);
        // Lines from a micrometre up, at most some ten thousand of them for the walk by lines.
        const int64_t fewest = std::max<int64_t>(1, (std::abs(H) + std::abs(padV)) / 10000);
        const int64_t lh = in(0, 1) == 0 ? in(fewest, fewest + 50) : in(fewest, 20000);
        const int64_t c = in(0, 600);
        const TFlowShape shape(type, W, H, lh, c);
        const int64_t y = in(0, 3) == 0 ? 0 : in(0, std::max(H, 0));
        const int64_t width = in(-100, std::max<int64_t>(W, 1) * 5 / 4);
        const std::optional<int64_t> expected = LineByLine(shape, y, width, padV, lh);
        ASSERT_EQ(shape.FirstLine(y, width, padV), expected)
            << "type " << Ord(type) << " W " << W << " H " << H << " lh " << lh << " c " << c
            << " padV " << padV << " y " << y << " width " << width;
        ++(expected ? found : none);
    }
    // Both answers came up often.
    EXPECT_GT(found, 2000);
    EXPECT_GT(none, 2000);
}

TEST(FlowShape, AShapeWithoutHeightOrLinesThatDoNotMoveDownHasNoLowerLine) {
    for (const TQDXFlowType type : kWidening) {
        EXPECT_EQ(TFlowShape(type, 26460, 0, 10000, 500).FirstLine(0, 100000, 0), std::nullopt);
        EXPECT_EQ(TFlowShape(type, 26460, 16670, 0, 500).FirstLine(0, 100000, 0), std::nullopt);
        EXPECT_EQ(TFlowShape(type, 26460, 16670, -10000, 500).FirstLine(0, 100000, -90000),
                  std::nullopt);
    }
}

// A shape a kilometre high with lines of a micrometre: a billion lines to walk one by one.
TEST(FlowShape, AHugeShapeFindsItsLineWithoutWalkingEveryLine) {
    const int32_t H = 1 << 29;
    const TFlowShape decision(TQDXFlowType::ftDecision, 20000, H, 1, 100);
    const std::optional<int64_t> y = decision.FirstLine(0, 10000, 0);
    ASSERT_TRUE(y);
    EXPECT_GE(decision.Avail(*y), 10000);
    EXPECT_LT(decision.Avail(*y - 1), 10000);
    // Wider than the shape at its middle: no line takes it.
    EXPECT_EQ(decision.FirstLine(0, 30000, 0), std::nullopt);
}

TEST(FlowShape, AWordWiderThanTheWholeShapeIsDroppedAtEveryHeight) {
    test::UseGui();
    int32_t asc = 0, des = 0, und = 0, lh = 0;
    double ratio = 1;
    TQDXCalc::FontSettings(QStringLiteral("Liberation Sans"), 10000, false, false, asc, des, und,
                           lh, ratio);
    const QString word = QStringLiteral("https://example.com/qdx");
    for (const TQDXFlowType type : kWidening)
        for (const int32_t H : {0, -16670, 1, 16670, 1 << 29}) {
            TxtLines lines;
            TQDXCalc::CalcFlowTxtPoints(word, nullptr, lines, 26460, H, 0, 0, type, 1);
            EXPECT_TRUE(lines.empty()) << Ord(type) << " " << H;
        }
}

} // namespace
} // namespace qdx::vcl
