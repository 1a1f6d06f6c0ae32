#include "renderer_suite.h"
#include "visual/renderers/renderer_table.h"

#include <gtest/gtest.h>
#include <typeinfo>

namespace qdx::vcl {
namespace {

// A renderer added to the table without its suite line fails here.
TEST(RendererSuiteTest, EveryRendererOfTheTableInstantiatesTheSuite) {
    test::TVisualLabel label;
    int rows = 0;
    for (int32_t number = 0; number < 128; ++number) {
        const auto type = static_cast<TQDXItemType>(number);
        if (RendererRow(type) == nullptr) continue;
        ++rows;
        TQDXBaseItem* item = label.CreateItemOfType(type, false);
        EXPECT_TRUE(SuiteRenderers().contains(typeid(*item)))
            << typeid(*item).name() << " of type " << number;
    }
    EXPECT_EQ(SuiteRenderers().size(), static_cast<size_t>(rows));
}

} // namespace
} // namespace qdx::vcl
