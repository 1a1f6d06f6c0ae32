// Every kind of the kind table joins the kind suite in this folder.

#include "runtime/core/item_kinds.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace qdx::test {
namespace {

TEST(KindTable, EveryKindInstantiatesTheKindSuite) {
    std::set<std::string> suites;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const std::string name = unit.GetTestSuite(i)->name();
        if (name.ends_with("/KindSuite/0")) suites.insert(name.substr(0, name.find('/')));
    }
    size_t kinds = 0;
    for (int32_t type = 1;
         ItemKind(static_cast<TQDXItemType>(type)).type == static_cast<TQDXItemType>(type); ++type)
        ++kinds;
    EXPECT_EQ(suites.size(), kinds);
}

} // namespace
} // namespace qdx::test
