/*
 * Checks by dynamic_cast which interfaces a shape and a link implement, since callers learn from a
 * null result that an item lacks a capability.
 */
#include "label_fixture.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

TEST(Capabilities, EveryItemAnswersStrokeAndOnlyWhatItImplements) {
    TTestLabel label;
    TQDXBaseItem* shape = label.AddItem();
    TQDXBaseItem* link = label.AddLink(shape, shape);

    for (TQDXBaseItem* item : {shape, link}) {
        auto* stroke = dynamic_cast<IQDXStroke*>(item);
        ASSERT_NE(stroke, nullptr);
        // Set through the interface and read back through the item, so both must reach the same
        // state.
        stroke->SetPenWidth(0.35f);
        stroke->SetColor(0xFF112233);
        EXPECT_FLOAT_EQ(item->GetPenWidth(), 0.35f);
        EXPECT_EQ(item->GetColor(), 0xFF112233u);
        EXPECT_EQ(dynamic_cast<IQDXBack*>(item), nullptr);
        EXPECT_EQ(dynamic_cast<IQDXText*>(item), nullptr);
    }
    // Links attach to shapes, not to other links.
    EXPECT_NE(dynamic_cast<IQDXLink*>(shape), nullptr);
    EXPECT_EQ(dynamic_cast<IQDXLink*>(link), nullptr);
    EXPECT_EQ(dynamic_cast<IQDXLink*>(shape)->InternalID(), shape->InID());
}

} // namespace
} // namespace qdx::test
