// The label counts the changes of what its items draw and of their states, for views that keep
// their drawing, and finds the items whose drawing reaches an area without asking every item.

#include "selection_fixture.h"

#include "runtime/data/ask_field.h"
#include "runtime/data/data.h"
#include "runtime/data/val_list.h"
#include "runtime/model/back_surf.h"
#include "runtime/model/counter.h"
#include "runtime/model/drawn_since.h"
#include "runtime/model/layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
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

// A label that counts how often it measures what each of its items draws.
class TMeasuringLabel : public TSelectLabel {
public:
    TQDXRect ItemDrawnBounds(const TQDXBaseItem& aItem) const override {
        ++fMeasures[&aItem];
        return TSelectLabel::ItemDrawnBounds(aItem);
    }
    mutable std::map<const TQDXBaseItem*, int> fMeasures;
};

// What an item draws is measured once after each change of it, whoever asks (a pass over part of
// a view, a view's step, the measures taken between inputs), and not for a change of another.
TEST(DrawnChanges, WhatAnItemDrawsIsMeasuredOnceAfterEachChangeOfIt) {
    TMeasuringLabel label;
    TQDXBaseItem* rect = MakeRect(label, 0, 0, 10000, 10000);
    TQDXBaseItem* line = MakeLine(label, 20000, 0, 30000, 10000);
    const std::vector<TQDXRect> around = {TQDXRect::Create(-5000, -5000, 40000, 20000)};
    const auto ask = [&] {
        label.ItemsReaching(around);
        label.KeptDrawnBounds(*rect);
        label.KeptDrawnBounds(*rect);
        label.MeasureDrawnUntil(std::chrono::steady_clock::time_point::max());
    };
    ask();
    EXPECT_EQ(label.fMeasures[rect], 1);
    EXPECT_EQ(label.fMeasures[line], 1);
    struct TCase {
        const char* what;
        std::function<void()> change;
        int measures;
    };
    const TCase cases[] = {
        {"asked again", [] {}, 0},
        {"moved", [&] { rect->Move(1000, 0, TQDXMoveOpt::moAll); }, 1},
        {"selected", [&] { label.SetSelection(rect, TQDXItemState::isSelected); }, 1},
        {"another moved", [&] { line->Move(0, 1000, TQDXMoveOpt::moAll); }, 0},
        // Its setter reports nothing: the record kept for undo is what tells.
        {"widened behind the views' back", [&] { rect->SetPenWidth(2); }, 1},
        {"the label's look changed", [&] { label.ItemsRestyled(); }, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = label.fMeasures[rect];
        c.change();
        ask();
        EXPECT_EQ(label.fMeasures[rect] - before, c.measures);
    }
    // The widened pen reaches past the bounds, as measured.
    EXPECT_EQ(label.KeptDrawnBounds(*rect), rect->DrawnBounds());
    EXPECT_LT(label.KeptDrawnBounds(*rect).Left, rect->BoundsRect().Left);
}

// A view takes the measures a slice at a time while it waits for input, the first items of the
// drawing order first, each item once.
TEST(DrawnChanges, WhatTheItemsDrawIsMeasuredASliceAtATime) {
    TMeasuringLabel label;
    std::vector<TQDXBaseItem*> items;
    for (int i = 0; i < 20; ++i)
        items.push_back(MakeRect(label, i * 3000, 0, 2000, 2000));
    label.ItemsRestyled();
    ASSERT_TRUE(label.DrawnUnmeasured());
    // A slice past its time measures one item.
    EXPECT_FALSE(label.MeasureDrawnUntil(std::chrono::steady_clock::now()));
    EXPECT_EQ(label.fMeasures.size(), 1U);
    EXPECT_EQ(label.fMeasures.count(items.front()), 1U);
    EXPECT_TRUE(label.MeasureDrawnUntil(std::chrono::steady_clock::time_point::max()));
    EXPECT_FALSE(label.DrawnUnmeasured());
    for (const TQDXBaseItem* item : items)
        EXPECT_EQ(label.fMeasures[item], 1);
    label.ItemsReaching({TQDXRect::Create(0, 0, 100000, 5000)});
    for (const TQDXBaseItem* item : items)
        EXPECT_EQ(label.fMeasures[item], 1);
}

// A label whose rectangles bound their drawing by their pens, as a kind that keeps its frame
// within them does: its measure of them gives the same box.
class TBoundingLabel : public TMeasuringLabel {
public:
    std::optional<TQDXRect> ItemInkBound(const TQDXBaseItem& aItem) const override {
        if (aItem.ItemType() != TQDXItemType::itRectangle) return std::nullopt;
        ++fBounds;
        return aItem.PenBounds();
    }
    mutable int fBounds = 0;
};

// After a load or a restyle, an area asked for measures only the items their bounds let reach
// it, and finds what it finds once all are measured; the rest keep their bounds, which tell what
// they drew before a step, until the measures between inputs take them.
TEST(DrawnChanges, ItemsBoundedBeyondAnAreaAreMeasuredLater) {
    TBoundingLabel label;
    std::vector<TQDXBaseItem*> rects;
    for (int i = 0; i < 50; ++i)
        rects.push_back(MakeRect(label, i * 3000, 0, 2000, 2000));
    TQDXBaseItem* line = MakeLine(label, 0, 10000, 150000, 10000);
    label.ItemsRestyled();
    const std::vector<TQDXRect> area = {TQDXRect::Create(9500, -500, 13500, 12000)};
    const std::vector<TQDXBaseItem*> found = label.ItemsReaching(area);
    EXPECT_EQ(found, (std::vector<TQDXBaseItem*>{rects[3], rects[4], line}));
    // The line's kind gives no bound: it is measured.
    EXPECT_EQ(label.fMeasures.size(), 3U);
    EXPECT_EQ(label.fMeasures[line], 1);

    // Before a step every item's drawing is known, without measuring a bounded one.
    label.ItemsReaching({});
    EXPECT_EQ(label.fMeasures.size(), 3U);
    ASSERT_TRUE(label.ItemDrawnBefore(*rects[40]));
    EXPECT_EQ(*label.ItemDrawnBefore(*rects[40]), rects[40]->PenBounds());
    // Moved into the area, its bound before the move is what it drew there.
    const TQDXRect was = rects[40]->PenBounds();
    Place(*rects[40], {{12000, 0}, {14000, 2000}});
    ASSERT_TRUE(label.ItemDrawnBefore(*rects[40]));
    EXPECT_EQ(*label.ItemDrawnBefore(*rects[40]), was);
    EXPECT_EQ(label.ItemsReaching(area),
              (std::vector<TQDXBaseItem*>{rects[3], rects[4], rects[40], line}));
    EXPECT_EQ(label.fMeasures[rects[40]], 1);

    EXPECT_TRUE(label.DrawnUnmeasured());
    EXPECT_TRUE(label.MeasureDrawnUntil(std::chrono::steady_clock::time_point::max()));
    for (const TQDXBaseItem* rect : rects)
        EXPECT_EQ(label.fMeasures[rect], 1);
    EXPECT_EQ(label.ItemsReaching(area),
              (std::vector<TQDXBaseItem*>{rects[3], rects[4], rects[40], line}));
    // A change of a bounded item's pen, which its setter reports to nobody, is bounded afresh.
    label.ItemsRestyled();
    label.ItemsReaching({});
    rects[45]->SetPenWidth(5);
    EXPECT_EQ(label.ItemsReaching({TQDXRect::Create(134000, 4000, 136000, 6000)}),
              (std::vector<TQDXBaseItem*>{rects[45]}));
}

// A mark of the document as modified draws nothing: only a change that reaches the page (a setting
// of the label) has the views draw everything, and their marks or a save's clearing of them none.
TEST(DrawnChanges, OnlyChangesOfThePageDrawWhole) {
    TSelectLabel label;
    TQDXBaseItem* rect = MakeRect(label, 0, 0, 10000, 10000);
    struct TCase {
        const char* what;
        std::function<void()> change;
        bool whole;
    };
    const TCase cases[] = {
        {"an item moved", [&] { rect->Move(1000, 0, TQDXMoveOpt::moAll); }, false},
        {"an item's pen set", [&] { rect->SetPenWidth(1); }, false},
        {"an item added", [&] { MakeLine(label, 0, 0, 5000, 5000); }, false},
        {"an item deleted", [&] { label.DeleteItem(rect, true); }, false},
        {"a setting of the label", [&] { label.BackSurf()->SetPrint(!label.BackSurf()->Print()); },
         true},
        {"the mark cleared", [&] { label.RemoveState(TQDXLabelState::lsModified); }, false},
        {"the mark set", [&] { label.AddState(TQDXLabelState::lsModified); }, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t whole = label.WholeChanges();
        c.change();
        EXPECT_EQ(label.WholeChanges() != whole, c.whole);
    }
}

// The journal of what the views draw: every setter of an item, with the label's undo on or off,
// notes the item to the views that follow the notes; a change no item names (a counter, an
// answer, a list's choice, the image folder, a layer) has them draw everything.
TEST(DrawnChanges, EveryChangePassesTheJournal) {
    for (const bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "undo on" : "undo off");
        TSelectLabel label;
        TQDXLabelOptions options = label.Options();
        undo ? options.Include(TQDXLabelOption::loUndoRedo)
             : options.Exclude(TQDXLabelOption::loUndoRedo);
        label.SetOptions(options);
        TQDXBaseItem* rect = MakeRect(label, 0, 0, 10000, 10000);
        MakeLine(label, 20000, 0, 30000, 10000);
        auto* counter = new TQDXCounter(&label);
        TQDAskField* question = label.Data()->CreateAskField();
        TQDValList* list = label.Data()->CreateListVal();
        TQDXLayer* layer = label.AddLayer();
        TDrawnSince since;
        label.FollowDrawn(&since);
        struct TCase {
            const char* what;
            std::function<void()> change;
            // Noted item by item (the item), or drawn whole.
            TQDXBaseItem* item;
        };
        const TCase cases[] = {
            {"pen width", [&] { rect->SetPenWidth(2); }, rect},
            {"pen width again", [&] { rect->SetPenWidth(3); }, rect},
            {"colour", [&] { rect->SetColor(0xFF203040); }, rect},
            {"angle", [&] { rect->SetAngle(TQDXAngle::ag90); }, rect},
            {"counter's first number", [&] { counter->SetNumFrom(500); }, nullptr},
            {"counter's text", [&] { counter->SetTextBefore(QStringLiteral("No. ")); }, nullptr},
            {"question's answer", [&] { question->SetAnsText(QStringLiteral("Paris")); }, nullptr},
            {"list's choice", [&] { list->SetAnsText(QStringLiteral("B")); }, nullptr},
            {"image folder", [&] { label.SetImageFolder(QStringLiteral("pictures")); }, nullptr},
            {"layer's picture margin", [&] { layer->SetImgMarLeft(2); }, nullptr},
        };
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.what);
            label.ItemsReaching({});
            label.DrewFollowed(since);
            const uint64_t drawn = label.DrawnChanges(), whole = label.WholeChanges();
            c.change();
            EXPECT_NE(label.DrawnChanges(), drawn);
            EXPECT_EQ(label.WholeChanges() != whole, c.item == nullptr);
            EXPECT_EQ(since.Whole(), c.item == nullptr);
            if (c.item != nullptr) {
                ASSERT_EQ(since.Changes().size(), 1U);
                EXPECT_EQ(since.Changes().front().item, c.item);
            }
        }
        label.UnfollowDrawn(&since);
    }
}

// The items a part of a view draws over what it keeps of those under them are those from a place
// in the drawing order on.
TEST(DrawnChanges, ItemsReachingFromAPlaceOn) {
    TSelectLabel label;
    std::vector<TQDXBaseItem*> items;
    for (int i = 0; i < 4; ++i)
        items.push_back(MakeRect(label, i * 1000, 0, 5000, 5000));
    // Where all four lie.
    const std::vector<TQDXRect> area = {TQDXRect::Create(4000, 0, 4500, 1000)};
    EXPECT_EQ(label.DrawingPlace(*items[2]), 2U);
    EXPECT_EQ(label.ItemsReaching(area, 2, SIZE_MAX),
              (std::vector<TQDXBaseItem*>{items[2], items[3]}));
    EXPECT_EQ(label.ItemsReaching(area, 0, 2), (std::vector<TQDXBaseItem*>{items[0], items[1]}));
}

// Items deleted one at a time, past the count whose entries the index keeps empty until it is
// rebuilt, and one deletion undone: every search finds those left where the list holds them.
TEST(DrawnChanges, ItemsDeletedOneByOneLeaveTheOthersInTheirOrder) {
    TSelectLabel label;
    for (int i = 0; i < 80; ++i)
        MakeRect(label, i * 10, 0, 5000, 5000);
    const std::vector<TQDXRect> area = {TQDXRect::Create(4000, 0, 4500, 1000)};
    const auto expectInOrder = [&](const std::string& aAfter) {
        SCOPED_TRACE(aAfter);
        std::vector<TQDXBaseItem*> listed;
        for (int32_t i = 1; i <= label.ItemsCount(); ++i)
            listed.push_back(label.GetItem(i));
        EXPECT_EQ(label.ItemsReaching(area), listed);
        const size_t half = listed.size() / 2;
        EXPECT_EQ(label.ItemsReaching(area, half, SIZE_MAX),
                  std::vector<TQDXBaseItem*>(listed.begin() + half, listed.end()));
        EXPECT_EQ(label.ItemsReaching(area, 0, half),
                  std::vector<TQDXBaseItem*>(listed.begin(), listed.begin() + half));
        for (size_t i = 0; i < listed.size(); ++i)
            EXPECT_EQ(label.DrawingPlace(*listed[i]), i);
        // The topmost of those left takes a click.
        label.ClearSelection(false);
        ASSERT_TRUE(label.SearchSelection(4200, 500, 100, {}, false));
        EXPECT_EQ(label.GetSelection(1), listed.back());
        label.ClearSelection(false);
    };
    for (int deleted = 0; deleted < 75; ++deleted) {
        const int32_t at = 1 + (deleted * 37) % label.ItemsCount();
        label.DeleteItem(label.GetItem(at), true);
        expectInOrder("deleted " + std::to_string(deleted + 1) + ", the last at " +
                      std::to_string(at));
        if (deleted == 10) {
            label.Undo();
            expectInOrder("a deletion undone");
        }
    }
}

// What the index holds of a label, read through the label: each item's place and kept drawing,
// the places of the items reaching a few areas (from two places on too) and of the topmost item
// a click takes at a few points. A label made afresh of the same items builds its index from them.
struct TIndexed {
    std::vector<size_t> places;
    std::vector<TQDXRect> drawn;
    std::vector<std::vector<size_t>> reaching;
    std::vector<size_t> picked;
    bool operator==(const TIndexed&) const = default;
};

TIndexed Indexed(TSelectLabel& aLabel) {
    TIndexed indexed;
    std::vector<TQDXBaseItem*> listed;
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i)
        listed.push_back(aLabel.GetItem(i));
    const auto placesOf = [&](const std::vector<TQDXBaseItem*>& aItems) {
        std::vector<size_t> places;
        for (const TQDXBaseItem* item : aItems)
            places.push_back(static_cast<size_t>(std::find(listed.begin(), listed.end(), item) -
                                                 listed.begin()));
        return places;
    };
    for (const TQDXBaseItem* item : listed) {
        indexed.places.push_back(aLabel.DrawingPlace(*item));
        indexed.drawn.push_back(aLabel.KeptDrawnBounds(*item));
    }
    for (int64_t x = 0; x < 60000; x += 7000) {
        const std::vector<TQDXRect> area = {TQDXRect::Create(x, 1000, x + 2500, 9000)};
        indexed.reaching.push_back(placesOf(aLabel.ItemsReaching(area)));
        indexed.reaching.push_back(placesOf(aLabel.ItemsReaching(area, 5, SIZE_MAX)));
        indexed.reaching.push_back(placesOf(aLabel.ItemsReaching(area, 0, listed.size() / 2)));
        aLabel.ClearSelection(false);
        const bool picked = aLabel.SearchSelection(x + 1000, 4000, 100, {}, false);
        indexed.picked.push_back(picked ? placesOf({aLabel.GetSelection(1)}).front() : SIZE_MAX);
        aLabel.ClearSelection(false);
    }
    return indexed;
}

TIndexed Rebuilt(const TSelectLabel& aLabel) {
    TSelectLabel fresh;
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i) {
        const TQDXRect b = aLabel.GetItem(i)->BoundsRect();
        MakeRect(fresh, b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top);
    }
    return Indexed(fresh);
}

// A drawing of hundreds of items row by row, as a host adds one: the items reaching an area, also
// from a place on, are those whose drawing meets it, in drawing order, also once an item moved
// far from its neighbours in the list and another went back near them.
TEST(DrawnChanges, ItemsReachingAmongHundredsAreThoseWhoseDrawingMeetsTheArea) {
    TSelectLabel label;
    for (int i = 0; i < 1200; ++i)
        MakeRect(label, (i % 40) * 2000, (i / 40) * 2000, 1200, 1200);
    const auto expectReaching = [&](const std::string& aAfter) {
        SCOPED_TRACE(aAfter);
        std::vector<TQDXBaseItem*> listed;
        for (int32_t i = 1; i <= label.ItemsCount(); ++i)
            listed.push_back(label.GetItem(i));
        size_t found = 0;
        for (const TQDXRect& area :
             {TQDXRect::Create(0, 0, 500, 500), TQDXRect::Create(30500, 21000, 45000, 24500),
              TQDXRect::Create(79000, 57000, 80000, 59000),
              TQDXRect::Create(-9000, 30000, 90000, 30100)}) {
            for (const size_t from : {size_t{0}, size_t{300}, size_t{1000}}) {
                std::vector<TQDXBaseItem*> meeting;
                for (size_t i = from; i < listed.size(); ++i) {
                    const TQDXRect b = label.KeptDrawnBounds(*listed[i]);
                    if (b.Left <= area.Right && b.Right >= area.Left && b.Top <= area.Bottom &&
                        b.Bottom >= area.Top)
                        meeting.push_back(listed[i]);
                }
                found += meeting.size();
                EXPECT_EQ(label.ItemsReaching({area}, from, SIZE_MAX), meeting);
            }
        }
        EXPECT_GT(found, 100U);
    };
    expectReaching("made");
    // From the first row to where the last rows lie.
    label.GetItem(3)->Move(0, 57000, TQDXMoveOpt::moAll);
    expectReaching("the third moved");
    label.GetItem(900)->Move(-50000, -20000, TQDXMoveOpt::moAll);
    expectReaching("the 900th moved back");
    label.DeleteItem(label.GetItem(700), true);
    label.Undo();
    expectReaching("one deleted and undone");
}

// Deletions one at a time among overlapping items, each a step of its own, and their undos and
// redos in turn: the entries they leave empty and fill again give the places, drawings, searches
// and clicks a rebuild of the index gives, also past the count of empty entries it keeps.
TEST(DrawnChanges, DeletionsUndoneAndRedoneLeaveTheIndexAsARebuildWould) {
    struct TCase {
        const char* what;
        // Where each deletion takes its item, of the items then left.
        std::vector<int32_t> at;
    };
    std::vector<int32_t> many;
    for (int i = 0; i < 70; ++i)
        many.push_back(1 + (i * 29) % (80 - i));
    const TCase cases[] = {
        {"one in the middle", {40}},
        {"the first and the last", {1, 79}},
        {"neighbours, front to back", {20, 20, 20}},
        {"neighbours, back to front", {22, 21, 20}},
        {"a few spread", {3, 60, 31, 31, 8}},
        {"past the empty entries kept", many},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TSelectLabel label;
        for (int i = 0; i < 80; ++i)
            MakeRect(label, (i % 40) * 1500, (i / 40) * 2000, 4000 + (i % 3) * 1000, 6000);
        const TIndexed whole = Indexed(label);
        const auto expectRebuilt = [&](const std::string& aAfter) {
            SCOPED_TRACE(aAfter);
            EXPECT_EQ(Indexed(label), Rebuilt(label));
        };
        for (size_t i = 0; i < c.at.size(); ++i) {
            label.DeleteItem(label.GetItem(c.at[i]), true);
            expectRebuilt("deleted " + std::to_string(i + 1));
        }
        for (size_t i = 0; i < c.at.size(); ++i) {
            label.Undo();
            expectRebuilt("undone " + std::to_string(i + 1));
        }
        EXPECT_EQ(Indexed(label), whole);
        for (size_t i = 0; i < c.at.size(); ++i) {
            label.Redo();
            expectRebuilt("redone " + std::to_string(i + 1));
        }
        for (size_t i = 0; i < c.at.size(); ++i) {
            label.Undo();
            expectRebuilt("undone again " + std::to_string(i + 1));
        }
        EXPECT_EQ(Indexed(label), whole);
    }
}

// A view that follows the notes learns of the item an undo brings back as new where it draws,
// and of the item a redo deletes again with its place, without drawing everything.
TEST(DrawnChanges, AnUndoneDeletionIsNotedAsTheItemBack) {
    TSelectLabel label;
    for (int i = 0; i < 10; ++i)
        MakeRect(label, i * 1000, 0, 5000, 5000);
    const int32_t id = label.GetItem(4)->InID();
    label.DeleteItem(label.GetItem(4), true);
    TDrawnSince since;
    label.FollowDrawn(&since);
    label.ItemsReaching({});
    label.DrewFollowed(since);
    label.Undo();
    TQDXBaseItem* back = label.GetItem(4);
    ASSERT_EQ(back->InID(), id);
    EXPECT_FALSE(since.Whole());
    ASSERT_EQ(since.Changes().size(), 1U);
    EXPECT_EQ(since.Changes().front().item, back);
    EXPECT_FALSE(since.Changes().front().before.has_value());

    label.ItemsReaching({});
    label.DrewFollowed(since);
    label.Redo();
    EXPECT_FALSE(since.Whole());
    ASSERT_EQ(since.Changes().size(), 1U);
    EXPECT_EQ(since.Changes().front().item, nullptr);
    EXPECT_EQ(since.Changes().front().id, id);
    EXPECT_EQ(since.Changes().front().place, 3U);
    label.UnfollowDrawn(&since);
}

} // namespace
} // namespace qdx::test
