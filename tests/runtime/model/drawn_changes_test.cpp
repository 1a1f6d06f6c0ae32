// The label counts the changes of what its items draw and of their states, for views that keep
// their drawing, and finds the items whose drawing reaches an area without asking every item.

#include "selection_fixture.h"

#include "runtime/model/layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace qdx::test {
namespace {

// A view that kept its drawing from an equal count would go on showing the item as it was: every
// path that changes what an item draws counts, a change of the selection alone counts apart.
TEST(DrawnChanges, EveryChangeOfWhatTheItemsDrawCounts) {
    TSelectLabel label;
    TQDXBaseItem* rect = MakeRect(label, 0, 0, 10000, 10000);
    TQDXBaseItem* line = MakeLine(label, 20000, 0, 30000, 10000);
    TQDXLayer* other = label.AddLayer();
    const auto options = [](TQDXBaseItem* aItem, bool aShown) {
        TQDLayerOpts o = aItem->Options();
        aShown ? o.Include(TQDLayerOp::lopVisible) : o.Exclude(TQDLayerOp::lopVisible);
        aItem->SetOptions(o);
    };
    const auto edit = [&](const std::function<void()>& aChange) {
        label.BeginItemEdit();
        aChange();
        label.EndItemEdit();
    };
    struct TCase {
        const char* what;
        std::function<void()> change;
        bool drawn, states;
    };
    const TCase cases[] = {
        {"selected", [&] { label.SetSelection(rect, TQDXItemState::isSelected); }, false, true},
        {"moved", [&] { rect->Move(1, 1, TQDXMoveOpt::moAll); }, true, false},
        {"recoloured", [&] { rect->SetColor(0xFF102030); }, true, false},
        {"its pen widened in an edit", [&] { edit([&] { rect->SetPenWidth(3); }); }, true, false},
        {"hidden", [&] { options(rect, false); }, true, false},
        {"shown", [&] { options(rect, true); }, true, false},
        {"into another layer", [&] { rect->MoveToLayer(other); }, true, false},
        {"brought to the front", [&] { label.BringToFront(); }, true, false},
        {"undone", [&] { label.Undo(); }, true, false},
        {"redone", [&] { label.Redo(); }, true, false},
        {"another added", [&] { MakeCircle(label, 50000, 0, 3000); }, true, false},
        {"deleted", [&] { label.DeleteItem(line, true); }, true, false},
        {"deselected", [&] { label.ClearSelection(true); }, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t drawn = label.DrawnChanges(), states = label.StateChanges();
        c.change();
        EXPECT_EQ(label.DrawnChanges() != drawn, c.drawn);
        EXPECT_EQ(label.StateChanges() != states, c.states);
    }

    // What a preview makes and moves is no item of the drawing.
    const uint64_t drawn = label.DrawnChanges();
    TQDXBaseItem* copy = label.CreateItemOfType(TQDXItemType::itRectangle, true);
    Place(*copy, {{0, 0}, {5000, 5000}});
    copy->SetState(TQDXItemState::isSelected);
    EXPECT_EQ(label.DrawnChanges(), drawn);
}

// The items a part of a view must draw again are those whose drawing meets it, pens included,
// in drawing order; an item not laid out yet may draw anywhere.
TEST(DrawnChanges, ItemsReachingAnAreaAreFoundByWhatTheyDraw) {
    TSelectLabel label;
    TQDXBaseItem* rect = MakeRect(label, 0, 0, 10000, 10000);
    TQDXBaseItem* beside = MakeRect(label, 12000, 0, 10000, 10000);
    TQDXBaseItem* far = MakeRect(label, 100000, 100000, 1000, 1000);
    const std::vector<TQDXRect> gap = {TQDXRect::Create(10500, 2000, 11500, 3000)};
    EXPECT_TRUE(label.ItemsReaching(gap).empty());

    // Two millimetres of pen reach into the gap from both sides.
    label.SetSelection(rect, TQDXItemState::isSelected);
    label.AddToSelection(beside, false);
    label.BeginItemEdit();
    rect->SetPenWidth(2);
    beside->SetPenWidth(2);
    label.EndItemEdit();
    EXPECT_EQ(label.ItemsReaching(gap), (std::vector<TQDXBaseItem*>{rect, beside}));
    label.BringToFront();
    EXPECT_EQ(label.ItemsReaching(gap), (std::vector<TQDXBaseItem*>{beside, rect}));

    const std::vector<TQDXRect> around = {TQDXRect::Create(99000, 99000, 99500, 99500),
                                          TQDXRect::Create(0, 50000, 1000, 51000)};
    EXPECT_EQ(label.ItemsReaching(around), (std::vector<TQDXBaseItem*>{}));
    far->SetPenWidth(1);
    label.ItemsRestyled();
    EXPECT_EQ(label.ItemsReaching(around), (std::vector<TQDXBaseItem*>{far}));

    TQDXBaseItem* unplaced = label.CreateItem(TQDXItemType::itRectangle);
    EXPECT_EQ(label.ItemsReaching(around), (std::vector<TQDXBaseItem*>{far, unplaced}));
}

} // namespace
} // namespace qdx::test
