/*
 * Tests the label's cache of crossing points, which a worker fills in the background. The usual
 * path is to add items, call CheckIntersetions, wait with WaitIdle and compare the cached points,
 * each holding a position and the numbers of the two items that meet there. Reading the cache
 * before the wait would race with the worker. Deleting or clearing items is different: the cache
 * must follow at once, with no new check. The heavier tests edit, delete, reload or destroy while
 * a computation may still be running.
 */
#include "crossings_fixture.h"
#include "editing_fixture.h"

#include "runtime/core/binary_writer.h"
#include "runtime/model/update_batch.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qdx::test {
namespace {

class LabelIntersections : public ::testing::Test {
protected:
    // Results of the worker come back through Qt's event queue, which needs an application object,
    // so TestApp() runs before each test.
    void SetUp() override { TestApp(); }
};

TEST_F(LabelIntersections, TwoCrossingLinesGiveOnePointCarryingBothNumbers) {
    TEditLabel label;
    TPlainItem* a = label.AddLine(0, 0, 1000, 1000);
    TPlainItem* b = label.AddLine(0, 1000, 1000, 0);
    label.CheckIntersetions();
    ASSERT_TRUE(WaitIdle(label));
    // y = x and y = 1000 - x meet at x = 500.
    EXPECT_EQ(Cached(label), (TCached{{500, 500, a->InID(), b->InID()}}));
}

TEST_F(LabelIntersections, DeletingEitherItemRemovesThePoint) {
    // The point names both lines, so it has to go whichever of the two is deleted. Each pass needs
    // a new label because the deletion uses up the old one.
    for (int deleted : {0, 1}) {
        TEditLabel label;
        TPlainItem* lines[] = {label.AddLine(0, 0, 1000, 1000), label.AddLine(0, 1000, 1000, 0)};
        label.CheckIntersetions();
        ASSERT_TRUE(WaitIdle(label));
        ASSERT_EQ(label.IntersectionCount(), 1);
        // No check or wait follows: the deletion itself has to take the point out of the cache.
        label.DeleteItem(lines[deleted], true);
        EXPECT_EQ(label.IntersectionCount(), 0) << deleted;
    }
}

TEST_F(LabelIntersections, HiddenLayersAndInvisibleItemsGiveNone) {
    TEditLabel label;
    auto* hidden = new TQDXLayer(&label, QStringLiteral("hidden"), 0xFF000000, 0xFFFFFFFF);
    hidden->SetOptions({TQDLayerOp::lopPrint, TQDLayerOp::lopSelectable});
    label.AddLine(0, 0, 1000, 1000);
    label.AddLine(0, 1000, 1000, 0, hidden);
    // All three lines pass through (500, 500), so a count of 0 needs both exclusions to work: the
    // hidden layer's line and the invisible item.
    TPlainItem* invisible = label.AddLine(0, 500, 1000, 500);
    invisible->SetOptions({TQDLayerOp::lopPrint, TQDLayerOp::lopExport});
    label.CheckIntersetions();
    ASSERT_TRUE(WaitIdle(label));
    EXPECT_EQ(label.IntersectionCount(), 0);
}

TEST_F(LabelIntersections, StraightKindsCrossAlongTheirOutlines) {
    TEditLabel label;
    TPlainItem* rect = label.AddItem(TQDXItemType::itRectangle);
    rect->SetPoints({{0, 0}, {1000, 1000}});
    TPlainItem* poly = label.AddItem(TQDXItemType::itPolygon);
    // The polygon closes itself from (400, 600) back to (400, -400); that edge gives the points at
    // x = 400. Its sloping edge is y = x - 800, which gives (800, 0), (1000, 200) and (1100, 300).
    poly->SetPoints({{400, -400}, {1400, 600}, {400, 600}});
    TPlainItem* chain = label.AddItem(TQDXItemType::itPolyLine);
    // The polyline must stay open: a closing edge from (2000, 400) to (-100, 300) would add
    // crossings with both other items.
    chain->SetPoints({{-100, 300}, {2000, 300}, {2000, 400}});
    label.CheckIntersetions();
    ASSERT_TRUE(WaitIdle(label));
    const int32_t r = rect->InID(), p = poly->InID(), c = chain->InID();
    // The expected order is by x, then by y, and each pair names the item created first before the
    // other.
    EXPECT_EQ(Cached(label), (TCached{{0, 300, r, c},
                                      {400, 0, r, p},
                                      {400, 300, p, c},
                                      {800, 0, r, p},
                                      {1000, 200, r, p},
                                      {1000, 300, r, c},
                                      {1000, 600, r, p},
                                      {1100, 300, p, c}}));
}

TEST_F(LabelIntersections, CurvedKindsCrossOnTheirOutlines) {
    TEditLabel label;
    auto* circle = new TCircleItem(&label, false);
    circle->SetBase(1, 0, 0);
    circle->SetBase(2, 200, 200); // centre (100, 100), radius 100
    circle->UpdateBounds();
    TPlainItem* line = label.AddLine(-100, 100, 300, 100);
    // y grows downward: from pi/2 back to 0 is the lower right quarter around (400, 100).
    auto* arc = new TArcItem(&label, 400, 100, 150, 1.5707964f, 0.0f, false);
    label.CheckIntersetions();
    ASSERT_TRUE(WaitIdle(label));
    // A full circle around (400, 100) with radius 150 would also meet the line at x = 250, which
    // is within its reach up to 300. The quarter arc does not pass there, so the point must be
    // missing.
    EXPECT_EQ(Cached(label), (TCached{{0, 100, circle->InID(), line->InID()},
                                      {200, 100, circle->InID(), line->InID()}}));

    // At angle 0 the arc stands at x = 400 + 150 = 550, so the line has to get past 550 to add the
    // third point.
    line->SetBase(2, 700, 100); // now long enough to reach the arc's start
    label.CheckIntersetions();
    ASSERT_TRUE(WaitIdle(label));
    EXPECT_EQ(Cached(label), (TCached{{0, 100, circle->InID(), line->InID()},
                                      {200, 100, circle->InID(), line->InID()},
                                      {550, 100, line->InID(), arc->InID()}}));
}

// Run under ThreadSanitizer and AddressSanitizer: the user-interface thread moves and frees
// items while the worker computes.
TEST_F(LabelIntersections, EditingAndDeletingWhileTheWorkerRunsEndsWithTheCurrentCrossings) {
    TEditLabel label;
    std::vector<TPlainItem*> lines;
    for (int64_t i = 0; i < 300; ++i)
        lines.push_back(label.AddLine(0, i * 37, 20000, 20000 - i * 53));
    label.CheckIntersetions();
    for (int round = 0; round < 120; ++round) {
        // The index is taken modulo the current size, so it stays valid while the list shrinks: 40
        // of the 120 rounds delete a line, which leaves 260.
        TPlainItem* moved = lines[static_cast<size_t>(round * 7) % lines.size()];
        moved->SetBase(1, round * 11, 20000 - round * 13);
        if (round % 3 == 0) {
            const auto it = lines.begin() + (round * 5) % static_cast<int>(lines.size());
            label.DeleteItem(*it, true);
            // DeleteItem frees the item, so its pointer must leave the list before a later round
            // picks it and calls SetBase on it.
            lines.erase(it);
        }
        label.CheckIntersetions();
        // Delivers finished results only now and then, so some arrive after the items they were
        // computed from have changed.
        if (round % 10 == 0) QCoreApplication::processEvents();
    }
    ASSERT_TRUE(WaitIdle(label));
    // Compares the whole cache, so a point left over from a moved or deleted line fails the test
    // just as a missing one does.
    EXPECT_EQ(Cached(label), Expected(label));
}

TEST_F(LabelIntersections, DestroyingTheLabelRightAfterAnEditStopsTheWorker) {
    for (int round = 0; round < 5; ++round) {
        auto label = std::make_unique<TEditLabel>();
        // Every pair of these lines meets at (10000, 10000). That makes 2000 * 1999 / 2 =
        // 1,999,000 crossings, enough work to keep the worker busy during the edits below.
        for (int64_t i = 0; i < 2000; ++i)
            label->AddLine(0, i * 10, 20000, 20000 - i * 10);
        label->CheckIntersetions();
        label->GetItem(1)->SetBase(2, 5, 5);
        label->CheckIntersetions();
        label->DeleteItem(label->GetItem(2), true);
        label.reset();
        // A completion posted before the label went must not run on it.
        QCoreApplication::processEvents();
    }
}

TEST_F(LabelIntersections, ClearingTheItemsEmptiesTheCache) {
    TEditLabel label;
    label.AddLine(0, 0, 1000, 1000);
    label.AddLine(0, 1000, 1000, 0);
    label.CheckIntersetions();
    ASSERT_TRUE(WaitIdle(label));
    // As with a deletion, the cache must be empty as soon as the call returns.
    label.Clear(TQDXClearOpt::cleItems, false);
    EXPECT_EQ(label.IntersectionCount(), 0);
}

} // namespace
} // namespace qdx::test

namespace qdx::test {
namespace {

// A plain item whose record starts with its type number, as every kind's does.
class TRecordItem : public TPlainItem {
public:
    using TPlainItem::TPlainItem;
    void WriteData(TBinaryWriter& aWriter) const override {
        aWriter.WriteInt32(Ord(ItemType()));
        TPlainItem::WriteData(aWriter);
    }
};

// Creates a TRecordItem for each type asked for while loading, so loaded items have the same
// record layout as the saved ones.
class TLoadingLabel : public TEditLabel {
public:
    TQDXBaseItem* CreateItemOfType(TQDXItemType aType, bool) override {
        return new TRecordItem(this, aType);
    }
};

// 20,000 lines on top of one another, loaded as a document: the label reports the cap on the
// pairs its crossing worker keeps, and a reload or its destruction stops a busy worker at once.
TEST_F(LabelIntersections, ADocumentOfOverlappingLinesLoadsAndReportsTheCap) {
    QByteArray document;
    {
        TLoadingLabel source;
        {
            // The inner block ends the batch before the document is saved.
            TQDXUpdateBatch batch(source, true);
            // Lines i and j always meet at (50000, 50000), whatever their numbers, so all 20000 *
            // 19999 / 2 = 199,990,000 pairs cross and the worker reaches its cap.
            for (int64_t i = 0; i < 20000; ++i)
                (new TRecordItem(&source, TQDXItemType::itLine))
                    ->SetPoints({{0, i}, {100000, 100000 - i}});
        }
        source.SaveToStream(document);
    }
    auto label = std::make_unique<TLoadingLabel>();
    label->LoadFromStream(document);
    ASSERT_TRUE(WaitIdle(*label));
    EXPECT_TRUE(label->Intersections().Capped());
    EXPECT_EQ(label->GetItemsCount(), 20000);
    label->LoadFromStream(document);
    // There is no wait after the second load, so the label can go while its worker is still
    // computing.
    label.reset();
}

} // namespace
} // namespace qdx::test
