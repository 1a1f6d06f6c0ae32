#include "kinds_fixture.h"

#include "runtime/items/headless_items.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// The factory behind every program without a screen: a kind it makes must be the one its
// type number names, entered in the list the reader asked for; any other number gives
// nothing, so that the reader refuses the record.
TEST(HeadlessItems, MakesTheRuntimeKindsAndNothingElse) {
    using IT = TQDXItemType;
    const struct {
        IT type;
        bool made;
    } cases[] = {
        {IT::itPoint, true},          {IT::itLine, true},     {IT::itRectangle, true},
        {IT::itUndefined, false},     {IT::itText, true},     {IT::itPackage, false},
        {IT::itPara, true},           {IT::itRichText, true}, {static_cast<IT>(-1), false},
        {static_cast<IT>(99), false},
    };
    for (const auto& c : cases) {
        for (bool preview : {false, true}) {
            TKindsLabel label;
            TQDXBaseItem* item = CreateHeadlessItem(&label, c.type, preview);
            ASSERT_EQ(item != nullptr, c.made) << Ord(c.type);
            if (!c.made) continue;
            EXPECT_EQ(item->ItemType(), c.type);
            EXPECT_EQ(label.GetItemsCount(), preview ? 0 : 1) << Ord(c.type);
            EXPECT_EQ(label.GetPreviewCount(), preview ? 1 : 0) << Ord(c.type);
        }
    }
}

} // namespace
} // namespace qdx::test
