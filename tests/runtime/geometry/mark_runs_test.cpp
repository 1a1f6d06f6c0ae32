/*
 * Runs MergeMarks over a table of small module patterns and compares the rectangles it returns
 * with the listed ones: touching marks fuse into runs, equal runs in touching rows into columns,
 * and gaps stay open.
 */
#include "runtime/geometry/mark_runs.h"

#include <gtest/gtest.h>

#include <vector>

namespace qdx {
namespace {

// Unit modules at column x, row y.
TRectF Module(float x, float y) {
    return {x, y, x + 1, y + 1};
}

struct TMergeCase {
    const char* name;
    std::vector<TRectF> marks;
    // Order counts, since the vectors are compared element by element: rows from the top, and left
    // to right within a row. The shuffled 2 × 2 block still gives the single {0, 0, 2, 2}.
    std::vector<TRectF> merged;
};

const TMergeCase kMergeCases[] = {
    {"nothing", {}, {}},
    {"a row of touching modules is one run",
     {Module(0, 0), Module(1, 0), Module(2, 0)},
     {{0, 0, 3, 1}}},
    {"a gap keeps two runs", {Module(0, 0), Module(2, 0)}, {{0, 0, 1, 1}, {2, 0, 3, 1}}},
    {"equal runs in touching rows are one column",
     {Module(1, 0), Module(2, 0), Module(1, 1), Module(2, 1), Module(1, 2), Module(2, 2)},
     {{1, 0, 3, 3}}},
    {"runs of other spans stay apart",
     {Module(0, 0), Module(1, 0), Module(0, 1)},
     {{0, 0, 2, 1}, {0, 1, 1, 2}}},
    {"a row in between ends the column",
     {Module(0, 0), Module(0, 2)},
     {{0, 0, 1, 1}, {0, 2, 1, 3}}},
    {"columns side by side with a gap",
     {Module(0, 0), Module(2, 0), Module(0, 1), Module(2, 1)},
     {{0, 0, 1, 2}, {2, 0, 3, 2}}},
    {"any order comes out as in rows",
     {Module(1, 1), Module(0, 0), Module(1, 0), Module(0, 1)},
     {{0, 0, 2, 2}}},
};

TEST(MarkRuns, MergeKeepsTheInkWithFewerRectangles) {
    for (const TMergeCase& c : kMergeCases)
        EXPECT_EQ(MergeMarks(c.marks), c.merged) << c.name;
}

} // namespace
} // namespace qdx
