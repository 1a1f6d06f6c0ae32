#include "crossings_fixture.h"

#include "runtime/editing/act.h"
#include "runtime/items/arc.h"
#include "runtime/items/circle.h"
#include "runtime/items/ellipse.h"
#include "runtime/items/line.h"
#include "runtime/items/polygon.h"
#include "runtime/items/polyline.h"
#include "runtime/items/rectangle.h"
#include "support/label_stubs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qdx::test {
namespace {

// A grid of crossing shapes of every kind that crosses: a circle of an odd diameter, whose
// centre a turn lays out anew, an ellipse and arcs among lines, boxes and chains.
void DrawCrossingKinds(THeadlessLabel& aLabel) {
    for (int64_t row = 0; row < 3; ++row)
        for (int64_t column = 0; column < 3; ++column) {
            const int64_t x = 4000 + column * 9000, y = 4000 + row * 9000;
            Placed(new THeadless<TQDXBaseLine>(&aLabel, false),
                   {{x - 3000, y - 2500}, {x + 3100, y + 2700}});
            Placed(new THeadless<TQDXBaseRectangle>(&aLabel, false),
                   {{x - 2000, y - 1500}, {x + 1700, y + 2100}});
            Placed(new THeadless<TQDXBasePolyLine>(&aLabel, 4, false),
                   {{x - 2900, y + 300}, {x - 100, y - 2800}, {x + 900, y + 2600}, {x + 2800, y}});
            Placed(new THeadless<TQDXBasePolygon>(&aLabel, 3, false),
                   {{x - 2500, y + 2500}, {x + 2300, y + 1900}, {x + 100, y - 2600}});
            Placed(new THeadless<TQDXBaseCircle>(&aLabel, false),
                   {{x - 1801, y - 1801}, {x + 1800, y + 1800}});
            Placed(new THeadless<TQDXBaseEllipse>(&aLabel, false),
                   {{x - 2700, y - 1100}, {x + 2700, y + 1100}});
            new THeadless<TQDXBaseArc>(&aLabel, x + 300, y - 200, 2200, 0.4f + column, 3.9f + row,
                                       false);
        }
}

// After every step, the cache the worker left holds what crossing every pair of items as they
// stand gives, within the unit of rounding: the turns, their undo and redo, and edits of turned
// items, which the worker crosses with the shapes it kept from before the turns.
TEST(CrossingTurns, TheCacheFollowsTurnsTheirUndoRedoAndLaterEdits) {
    TestApp();
    THeadlessLabel label;
    DrawCrossingKinds(label);
    label.CheckIntersetions();
    ASSERT_TRUE(WaitIdle(label));
    ASSERT_GT(Cached(label).size(), 300U);
    ASSERT_EQ(Unmatched(Cached(label), Expected(label)), "");

    const auto drag = [&](int32_t aItem, int64_t aDx, int64_t aDy) {
        label.ClearSelection(false);
        label.AddToSelection(label.GetItem(aItem), false);
        TAct::Reset();
        TAct::fCurAction = TQDXEdAction::eaSelection;
        TAct::SetMove(TQDXMoveType::mtObjects, 0);
        label.MoveEditor(aDx, aDy, -1, -1, false, false);
        label.UpEditor(0, 0);
        TAct::Reset();
        label.ClearSelection(false);
    };
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"turn left", [&] { label.RotateLeft(); }},
        {"its undo", [&] { label.Undo(); }},
        {"its redo", [&] { label.Redo(); }},
        {"a line dragged over its neighbours", [&] { drag(1, 2500, 1800); }},
        {"an arc dragged", [&] { drag(7, -1500, 900); }},
        {"a circle dragged", [&] { drag(12, 700, -2300); }},
        {"turn right", [&] { label.RotateRight(); }},
        {"turn right again", [&] { label.RotateRight(); }},
        {"an ellipse dragged", [&] { drag(20, 1900, 1300); }},
        {"the drag undone", [&] { label.Undo(); }},
        {"the second turn undone", [&] { label.Undo(); }},
        {"the first turn undone", [&] { label.Undo(); }},
        {"the first turn redone", [&] { label.Redo(); }},
        {"a box dragged", [&] { drag(30, -2100, -1700); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        ASSERT_TRUE(WaitIdle(label));
        EXPECT_EQ(Unmatched(Cached(label), Expected(label)), "");
    }
}

} // namespace
} // namespace qdx::test
