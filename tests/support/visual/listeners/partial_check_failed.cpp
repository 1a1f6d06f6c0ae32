// Linked into every visual test program: a partial redraw of a kept view that left other pixels
// than a whole pass fails the test during which it was met, whichever test turned the check on
// (QDX_CHECK_PARTIAL=1 turns it on for every test; the test scripts set it).

#include "visual/render/partial_check.h"

#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

class TPartialCheckFailed : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { fBefore = TPartialCheck::Total(); }
    // Runs before the result printer's OnTestEnd, so the case is shown failed.
    void OnTestEnd(const testing::TestInfo& aInfo) override {
        const int met = TPartialCheck::Total() - fBefore;
        if (met == 0) return;
        ADD_FAILURE() << aInfo.test_suite_name() << '.' << aInfo.name() << " met " << met
                      << " partial redraws that differ from a whole pass (the pictures are in "
                         "the temporary folder, partial_*_kept.png and partial_*_whole.png)";
    }

    int fBefore = 0;
};

const bool kWatching = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new TPartialCheckFailed);
    return true;
}();

} // namespace
} // namespace qdx::vcl::test
