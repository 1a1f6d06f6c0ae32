#include "kinds_fixture.h"

#include "runtime/items/headless_items.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// The factory behind every program without a screen: a kind it makes must be the one its
// type number names, entered in the list the reader asked for; any other number gives
// nothing, so that the reader refuses the record.
TEST(HeadlessItems, MakesTheRuntimeKindsAndNothingElse) {
    const struct {
        TQDXItemType type;
        bool made;
    } cases[] = {
        {TQDXItemType::itPoint, true},          {TQDXItemType::itLine, true},
        {TQDXItemType::itRectangle, true},      {TQDXItemType::itUndefined, false},
        {TQDXItemType::itText, true},           {TQDXItemType::itPackage, true},
        {TQDXItemType::itPara, true},           {TQDXItemType::itRichText, true},
        {static_cast<TQDXItemType>(-1), false}, {static_cast<TQDXItemType>(99), false},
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
