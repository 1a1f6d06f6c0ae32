/*
 * Checks when a minus may be typed into coordinate text, and what Reset leaves in the two input
 * records. The key tests pass text, key and caret to ValidInputKey on each call, while the Reset
 * test starts from records with every field set, so that a checked field left alone shows up.
 */
#include "runtime/editing/coord_input.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <vector>

namespace qdx::test {
namespace {

struct TKeyCase {
    QString text;
    // Counts the characters left of the caret: in "@-5,3" the comma has index 3, so 4 is just
    // after it.
    int32_t caret;
    bool allowed;
};

TEST(ValidInputKey, MinusOnlyOncePerCoordinateOfARelativeEntry) {
    const std::vector<TKeyCase> cases = {
        {"", 0, false},
        {"5,3", 0, false},
        {"5,3", 2, false},
        {"@", 1, true},
        {"@5", 1, true},
        {"@-5", 2, false},
        {"@-5", 0, false},
        {"@-5,3", 1, false}, // caret before the comma: the first coordinate is
                             // signed
        {"@-5,3", 4, true},  // caret after the comma
        {"@-5,3", 5, true},
        {"@5,3", 3, true},
        {"@5,-3", 0, true},
        {"@5,-3", 1, false},
        {"@5,-3", 3, false},
        {"@5,-3", 5, false},
        {"@5,", 3, true},
    };
    for (const TKeyCase& c : cases)
        EXPECT_EQ(ValidInputKey(c.text, QLatin1Char('-'), c.caret), c.allowed)
            << c.text.toStdString() << " caret " << c.caret;
}

TEST(ValidInputKey, AnswersOnlyForTheMinus) {
    // The table above accepts a minus for this text and caret, so only the key can cause the
    // refusal.
    for (QChar key : {QLatin1Char('5'), QLatin1Char(','), QLatin1Char('@'), QLatin1Char('.')})
        EXPECT_FALSE(ValidInputKey(QStringLiteral("@"), key, 1)) << key.toLatin1();
}

TEST(TQDXInput, ResetClearsValuesAndMarksPositionsMissing) {
    TQDXInputI input{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, true, true, true};
    input.Reset();
    EXPECT_EQ((std::vector<double>{input.X, input.Y, input.V}), (std::vector<double>{0, 0, 0}));
    // Positions become -1, which keeps a missing one apart from position 0.
    EXPECT_EQ((std::vector<int64_t>{input.BX, input.BY, input.BV, input.OBX, input.OBY, input.OBV,
                                    input.OSX, input.OSY, input.OSV}),
              std::vector<int64_t>(9, -1));
    EXPECT_FALSE(input.Relative || input.Polar || input.Ok);

    // The OS positions are floats in this record; -1 is exact there, so plain equality works.
    TQDXInputS inputS{1, 2, 3, 4, 5, 6, 7, 8, 9, 10.5f, 11.5f, 12.5f, true, true, true};
    inputS.Reset();
    EXPECT_EQ((std::vector<float>{inputS.OSX, inputS.OSY, inputS.OSV}),
              std::vector<float>(3, -1.0f));
    EXPECT_EQ(inputS.OBX, -1);
    EXPECT_FALSE(inputS.Relative || inputS.Polar || inputS.Ok);
}

} // namespace
} // namespace qdx::test
