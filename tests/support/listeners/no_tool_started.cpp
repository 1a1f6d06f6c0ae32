// Linked into every test program. Under ThreadSanitizer the test programs run the cases that start
// an external tool apart (TEST_TOOL_CASES in a folder's deps.cmake): Qt starts the tool from a
// child that shares the program's memory, and ThreadSanitizer's records of the thread that started
// it do not hold afterwards, so that the later cases of the same process report races on locks
// that were held, or miss real ones. A case that starts a tool without being listed (a new one, or
// one renamed) fails here, named, in every build, so that the normal run already finds it: CTest
// starts each program with QDX_TEST_STARTS_NO_TOOL set and the folder's list, joined by ':', in
// QDX_TEST_TOOL_CASES. A program started by hand is not watched.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <utility>

namespace qdx::test {
namespace {

// Every child process that ended and was waited for adds its page faults here, and a tool that
// ran has faulted its pages in.
long ChildrenFaults() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// A GoogleTest filter pattern: '*' stands for any text, '?' for one character.
bool Matches(std::string_view aPattern, std::string_view aName) {
    if (aPattern.empty()) return aName.empty();
    if (aPattern.front() == '*')
        return Matches(aPattern.substr(1), aName) ||
               (!aName.empty() && Matches(aPattern, aName.substr(1)));
    return !aName.empty() && (aPattern.front() == '?' || aPattern.front() == aName.front()) &&
           Matches(aPattern.substr(1), aName.substr(1));
}

// Whether the full name matches one of the ':'-separated patterns.
bool Listed(std::string_view aPatterns, std::string_view aName) {
    while (!aPatterns.empty()) {
        const size_t end = aPatterns.find(':');
        if (Matches(aPatterns.substr(0, end), aName)) return true;
        if (end == std::string_view::npos) break;
        aPatterns.remove_prefix(end + 1);
    }
    return false;
}

class TNoToolStarted : public testing::EmptyTestEventListener {
public:
    explicit TNoToolStarted(std::string aToolCases) : fToolCases(std::move(aToolCases)) {}

private:
    void OnTestStart(const testing::TestInfo&) override { fBefore = ChildrenFaults(); }
    // Runs before the result printer's OnTestEnd, so the case is shown failed.
    void OnTestEnd(const testing::TestInfo& aInfo) override {
        if (ChildrenFaults() == fBefore) return;
        const std::string name = std::string(aInfo.test_suite_name()) + '.' + aInfo.name();
        if (Listed(fToolCases, name)) return;
        ADD_FAILURE() << name
                      << " started an external program; under ThreadSanitizer the cases after it "
                         "in this process go unchecked: list it in TEST_TOOL_CASES of its "
                         "folder's deps.cmake";
    }

    std::string fToolCases;
    long fBefore = 0;
};

const bool kWatching = [] {
    if (std::getenv("QDX_TEST_STARTS_NO_TOOL") == nullptr) return false;
    const char* toolCases = std::getenv("QDX_TEST_TOOL_CASES");
    testing::UnitTest::GetInstance()->listeners().Append(
        new TNoToolStarted(toolCases != nullptr ? toolCases : ""));
    return true;
}();

} // namespace
} // namespace qdx::test
