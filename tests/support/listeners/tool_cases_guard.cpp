// The guard of tests/support/listeners/no_tool_started.cpp as CTest runs it: a case that starts
// a program fails unless the folder's list names it, and the case after it is not blamed. The
// CTest test reads the cases' outcome from the output (tests/CMakeLists.txt).

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qdx::test {
namespace {

void RunTrue() {
    char name[] = "true";
    char* argv[] = {name, nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawnp(&child, "true", nullptr, nullptr, argv, environ), 0);
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(status, 0);
}

TEST(ListedTool, StartsAProgram) {
    RunTrue();
}

TEST(UnlistedTool, StartsAProgram) {
    RunTrue();
}

// Starts nothing: the CTest test fails should the guard blame it for the program before.
TEST(AfterATool, StartsNoProgram) {
    SUCCEED();
}

} // namespace
} // namespace qdx::test
