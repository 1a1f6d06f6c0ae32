// Linked into every test program. Under ThreadSanitizer the test programs run the cases that start
// an external tool apart (TEST_TOOL_CASES in a folder's deps.cmake): Qt starts the tool from a
// child that shares the program's memory, and ThreadSanitizer's records of the thread that started
// it do not hold afterwards, so that the later cases of the same process report races on locks
// that were held, or miss real ones. A case that starts a tool without being listed (a new one, or
// one renamed) fails here, named, instead of leaving the cases after it unchecked. Only processes
// started with QDX_TEST_STARTS_NO_TOOL set are watched.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/resource.h>

namespace qdx::test {
namespace {

// Every child process that ended and was waited for adds its page faults here, and a tool that
// ran has faulted its pages in.
long ChildrenFaults() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

class TNoToolStarted : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { fBefore = ChildrenFaults(); }
    // Runs before the result printer's OnTestEnd, so the case is shown failed.
    void OnTestEnd(const testing::TestInfo& aInfo) override {
        if (ChildrenFaults() == fBefore) return;
        ADD_FAILURE() << aInfo.test_suite_name() << '.' << aInfo.name()
                      << " started an external program; under ThreadSanitizer the cases after it "
                         "in this process go unchecked: list it in TEST_TOOL_CASES of its "
                         "folder's deps.cmake";
    }

    long fBefore = 0;
};

const bool kWatching = [] {
    if (std::getenv("QDX_TEST_STARTS_NO_TOOL") == nullptr) return false;
    testing::UnitTest::GetInstance()->listeners().Append(new TNoToolStarted);
    return true;
}();

} // namespace
} // namespace qdx::test
