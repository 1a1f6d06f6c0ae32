/*
 * Checks how a label finds things near a coordinate: SearchPoint snaps to the middle of an item or
 * to a crossing of two, and SearchRef picks or applies the reference items of a modify tool.
 * Crossings come from a cache that a worker fills, so those tests ask for it with
 * CheckIntersetions and poll ComputActive before they rely on an answer. SearchRef depends on the
 * action held for the whole process, so each of its tests sets a TActionGuard before the first
 * pick. The recorder attached to the label counts the selection notices that follow.
 */
#include "selection_fixture.h"

#include "runtime/items/polyline.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// Two lines whose middles lie 100 apart: both within the tolerance of (5050, 5000).
struct TTwoMiddles {
    TSelectLabel label;
    TQDXBaseItem* lower = MakeLine(label, 0, 0, 10000, 10000);
    // Its middle is (100 + 10100) / 2 = 5100 against 5000 for the lower line, so the x of a hit
    // tells which line won. It is made last and therefore lies on top.
    TQDXBaseItem* upper = MakeLine(label, 100, 0, 10100, 10000);

    int64_t SnapX(bool aExcludeSelected) {
        TQDXRef ref;
        // A miss gives -1, which neither middle can give, so one number covers both the hit and
        // the miss.
        if (!label.SearchPoint(5050, 5000, 100, TQDXSnap::snMiddle, ref, aExcludeSelected))
            return -1;
        return ref.bX;
    }
};

TEST(SearchPoint, TheTopmostSnappingItemWinsUnlessSkipped) {
    struct TCase {
        const char* name;
        std::function<void(TTwoMiddles&)> setUp;
        bool exclude;
        int64_t want;
    };
    // 5100 stands for the upper line, 5000 for the lower one reached past it. kHidden lacks only
    // the visible option and kLocked only the selectable one, so either lack alone takes an item
    // out of the search.
    const std::vector<TCase> cases = {
        {"topmost first", [](TTwoMiddles&) {}, false, 5100},
        {"selected but not excluded",
         [](TTwoMiddles& t) { t.label.AddToSelection(t.upper, false); }, false, 5100},
        {"selected and excluded", [](TTwoMiddles& t) { t.label.AddToSelection(t.upper, false); },
         true, 5000},
        {"hidden layer", [](TTwoMiddles& t) { t.upper->SetLayer(MakeLayer(t.label, kHidden)); },
         false, 5000},
        {"locked layer", [](TTwoMiddles& t) { t.upper->SetLayer(MakeLayer(t.label, kLocked)); },
         false, 5000},
        {"neither",
         [](TTwoMiddles& t) {
             t.lower->SetLayer(MakeLayer(t.label, kLocked));
             t.upper->SetLayer(MakeLayer(t.label, kHidden));
         },
         false, -1},
    };
    for (const TCase& c : cases) {
        // Made anew for each case, because setUp leaves selections and layers behind.
        TTwoMiddles t;
        c.setUp(t);
        EXPECT_EQ(t.SnapX(c.exclude), c.want) << c.name;
    }
}

// A quarter turn moves the crossings with the items: a snap finds them where the turn puts the
// lines, none where they crossed before, and where they were again once the turn is undone.
TEST(SearchPoint, TheCrossingsFollowAQuarterTurnAndItsUndo) {
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        TSelectLabel label;
        TQDXBaseItem* across = MakeLine(label, 1000, 5000, 9000, 5000);
        TQDXBaseItem* down = MakeLine(label, 3000, 1000, 3000, 9000);
        const auto snapped = [&](int64_t aX, int64_t aY) {
            // Waits for the worker: a search made sooner could answer from the crossings as they
            // were before the turn or the undo.
            while (label.ComputActive()) {
            }
            TQDXRef ref;
            // The exact match matters: within the tolerance of 10 a crossing slightly off would
            // also count as found.
            return label.SearchPoint(aX, aY, 10, TQDXSnap::snCross, ref, false) && ref.bX == aX &&
                   ref.bY == aY;
        };
        // The only explicit request. After the turn and after the undo the test asks for nothing,
        // so the label itself has to bring the crossings up to date.
        label.CheckIntersetions();
        ASSERT_TRUE(snapped(3000, 5000));
        left ? label.RotateLeft() : label.RotateRight();
        // The line across stands upright, the one down lies across.
        const int64_t x = across->GetPoint(1).bX(), y = down->GetPoint(1).bY();
        // The position is read from the turned lines, so no sheet size enters the test. Equal x at
        // both ends of one line and equal y at both ends of the other prove that (x, y) is where
        // they cross.
        ASSERT_EQ(across->GetPoint(2).bX(), x);
        ASSERT_EQ(down->GetPoint(2).bY(), y);
        EXPECT_TRUE(snapped(x, y));
        EXPECT_FALSE(snapped(3000, 5000)) << "a crossing found where the lines no longer cross";
        label.Undo();
        EXPECT_TRUE(snapped(3000, 5000));
        EXPECT_FALSE(snapped(x, y));
    }
}

// Reads the crossing cache while its worker replaces it: run under ThreadSanitizer.
void SearchWhileComputing(TSelectLabel& aLabel) {
    // The answers are ignored, as the cache may be in any stage of filling. The loop ends only
    // when the worker is idle, so it also serves as the wait before the checks that follow.
    while (aLabel.ComputActive()) {
        TQDXRef ref;
        aLabel.SearchPoint(5000, 5000, 10, TQDXSnap::snCross, ref, true);
    }
}

TEST(SearchPoint, ACrossingJustOutsideTheToleranceNeedsTheToleranceGrownByOne) {
    TSelectLabel label;
    TQDXBaseItem* across = MakeLine(label, 0, 5000, 10000, 5000);
    MakeLine(label, 5000, 0, 5000, 10000);
    // Many more crossings elsewhere keep the worker busy while it is read.
    for (int i = 0; i < 60; ++i) {
        MakeLine(label, 20000, 20000 + i * 100, 40000, 20000 + i * 100);
        MakeLine(label, 20000 + i * 100, 20000, 20000 + i * 100, 40000);
    }
    label.CheckIntersetions();
    SearchWhileComputing(label);
    // Two requests in a row: the second can arrive while the first is still being computed.
    label.CheckIntersetions();
    label.CheckIntersetions();
    SearchWhileComputing(label);
    // The 60 level and 60 upright lines meet in 60 × 60 = 3600 places, ends included, so a larger
    // count needs the lone crossing at (5000, 5000) as well.
    ASSERT_GT(label.IntersectionCount(), 3600);

    const int32_t gap = 40;
    // x is 5041, 41 from the crossing: a tolerance of 40 misses it and 41 finds it, so the limit
    // itself still counts as near.
    const int64_t x = 5000 + gap + 1;
    TQDXRef ref;
    EXPECT_FALSE(label.SearchPoint(x, 5000, gap, TQDXSnap::snCross, ref, false));
    ASSERT_TRUE(label.SearchPoint(x, 5000, gap + 1, TQDXSnap::snCross, ref, false));
    EXPECT_EQ(ref.bX, 5000);
    EXPECT_EQ(ref.bY, 5000);
    EXPECT_TRUE(ref.link);

    // Only one of the two crossing lines is selected, and that is enough to skip the crossing. The
    // same search without the exclusion still finds it, so the cache has not lost it.
    label.AddToSelection(across, false);
    EXPECT_FALSE(label.SearchPoint(5000, 5000, gap, TQDXSnap::snCross, ref, true))
        << "a crossing of a selected item is skipped";
    EXPECT_TRUE(label.SearchPoint(5000, 5000, gap, TQDXSnap::snCross, ref, false));
}

class SearchRef : public ::testing::Test {
protected:
    TSelectLabel label;
    TRecorder editor{TQDDestUpdate::duEditor};
    void SetUp() override { label.Attach(&editor); }
    // The label must let go of the recorder while both still exist.
    void TearDown() override { label.Detach(&editor); }
    bool Pick(int64_t x, int64_t y, bool aApply = false) {
        return label.SearchRef(x, y, 100, {}, aApply);
    }
};

TEST_F(SearchRef, PickingAPickedReferenceDuringTrimUnpicksIt) {
    TActionGuard action(TQDXEdAction::eaTrim);
    TQDXBaseItem* line = MakeLine(label, 0, 5000, 10000, 5000);
    std::vector<TQDXBaseItem*> picked;
    label.OnSelectItem = [&](TQDXBaseLabel*, TQDXBaseItem* aItem) { picked.push_back(aItem); };

    ASSERT_TRUE(Pick(5000, 5000));
    EXPECT_EQ(line->State(), TQDXItemState::isRef);
    EXPECT_EQ(label.SelectionCount(), 1);
    EXPECT_EQ(picked, std::vector<TQDXBaseItem*>{line});
    ASSERT_EQ(label.GetSelPointCount(), 1);
    EXPECT_EQ(label.GetSelPoint(1).SelType, TQDXSelType::stRefLine);
    EXPECT_EQ(editor.Count(TQDChange::chSelect), 1);

    // The same place again takes the pick back, the selection point included. The recorder is not
    // cleared in between, so 2 is the first notice plus one for the unpicking.
    ASSERT_TRUE(Pick(5000, 5000));
    EXPECT_EQ(line->State(), TQDXItemState::isNormal);
    EXPECT_EQ(label.SelectionCount(), 0);
    EXPECT_EQ(label.GetSelPointCount(), 0);
    EXPECT_EQ(editor.Count(TQDChange::chSelect), 2);
    EXPECT_FALSE(Pick(5000, 9000)) << "nothing there";
}

TEST_F(SearchRef, AnAngleDimensionKeepsAPickedPolyline) {
    TActionGuard action(TQDXEdAction::eaDimAng);
    auto* chain = new THeadless<TQDXBasePolyLine>(&label, 3, false);
    Place(*chain, {{0, 0}, {10000, 0}, {5000, 10000}});
    ASSERT_TRUE(Pick(5000, 0));
    // (7500, 5000) is the middle of the second side, from (10000, 0) to (5000, 10000). Under this
    // action a second pick on the same item neither unpicks it nor sends another notice, unlike
    // under trim.
    ASSERT_TRUE(Pick(7500, 5000));
    EXPECT_EQ(chain->State(), TQDXItemState::isRef);
    EXPECT_EQ(label.SelectionCount(), 1);
    EXPECT_EQ(editor.Count(TQDChange::chSelect), 1);
}

TEST_F(SearchRef, ABezierQualifiesOnlyForOffsetAndATextNever) {
    auto* curve = new THeadless<TQDXBaseBezier>(&label, 4, false);
    Place(*curve, {{0, 0}, {1000, 3000}, {3000, 3000}, {4000, 0}});
    MakeLabelText(label, "Text", 20000, 20000);
    // The text measures itself, so its box is read back instead of assumed; a point 10 inside the
    // corner is then surely on it. Items count from 1, and the curve is the first.
    const TQDXRect textBox = label.GetItem(2)->BoundsRect();
    for (const TQDXEdAction a : {TQDXEdAction::eaTrim, TQDXEdAction::eaExtend, TQDXEdAction::eaJoin,
                                 TQDXEdAction::eaEquidist}) {
        TActionGuard action(a);
        // Each action starts with nothing picked, so no result depends on the action before it.
        label.ClearSelection(false);
        EXPECT_EQ(Pick(0, 0), a == TQDXEdAction::eaEquidist) << Ord(a);
        EXPECT_FALSE(Pick(textBox.Left + 10, textBox.Top + 10)) << Ord(a);
    }
}

// Both lines pass through (5000, 5000), so an applying pick there can reach either one. The tool's
// fAccept decides which is taken, and fOffered keeps the order in which they were tried.
TEST_F(SearchRef, ApplyingOffersAReferenceLineFirstThenTheOtherItems) {
    TActionGuard action(TQDXEdAction::eaTrim);
    TQDXBaseItem* cutter = MakeLine(label, 0, 5000, 10000, 5000);
    TQDXBaseItem* target = MakeLine(label, 5000, 0, 5000, 10000);
    ASSERT_TRUE(Pick(1000, 5000)); // the reference line

    label.fAccept = [&](TQDXBaseItem* aItem) { return aItem == cutter; };
    EXPECT_TRUE(Pick(5000, 5000, true));
    EXPECT_EQ(label.fOffered, std::vector<TQDXBaseItem*>{cutter}) << "a reference cut by another";

    label.fOffered.clear();
    // The cutter is refused this time, so the search goes on to the target.
    label.fAccept = [&](TQDXBaseItem* aItem) { return aItem == target; };
    EXPECT_TRUE(Pick(5000, 5000, true));
    EXPECT_EQ(label.fOffered, (std::vector<TQDXBaseItem*>{cutter, target}))
        << "the reference itself is not offered again as a candidate";

    label.fOffered.clear();
    // Without fAccept the tool refuses whatever it is offered: the pick fails and the reference
    // stays selected for another try.
    label.fAccept = nullptr;
    EXPECT_FALSE(Pick(5000, 5000, true));
    EXPECT_EQ(label.SelectionCount(), 1) << "applying picks nothing";
}

} // namespace
} // namespace qdx::test
