// Every case here makes items that measure fonts, which needs the GUI application.

#include "support/visual/gui.h"

#include <gtest/gtest.h>

namespace {

class TImportGuiEnvironment : public testing::Environment {
public:
    void SetUp() override { qdx::test::UseGui(); }
};

[[maybe_unused]] testing::Environment* const kImportGui =
    testing::AddGlobalTestEnvironment(new TImportGuiEnvironment);

} // namespace
