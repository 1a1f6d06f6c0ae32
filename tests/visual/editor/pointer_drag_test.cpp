/*
 * Drives the line, polyline, selection and link actions with pointer events, and checks both the
 * state while the pointer moves and the item that ends up in the label. Steps in between are read
 * from TAct's static state, finished ones from the label's item count and its items. Points that
 * snap are compared with exact base units, free ones with their pixel converted back. The last
 * fixture puts the mouse filter on a clock that the tests set by hand.
 */
#include "pointer_fixture.h"

#include "runtime/core/interfaces.h"
#include "runtime/editing/mouse_filter.h"
#include "visual/component/factory.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/line.h"
#include "visual/renderers/rectangle.h"

#include <QDir>
#include <QImage>

namespace qdx::vcl::test {
namespace {

// The last item of the label as a line; nullptr when it is none.
TQDXLine* PointerLastLine(TQDXLabelVCL& aLabel) {
    // Places are 1-based, so the count is also the last place, and an empty label would ask for
    // place 0.
    if (aLabel.ItemsCount() == 0) return nullptr;
    return dynamic_cast<TQDXLine*>(aLabel.GetItem(aLabel.ItemsCount()));
}

TEST_F(PointerTest, TheEndPointBeatsTheMiddleWhenBothAreInReach) {
    // The pointer lies 0.6 mm from the end and 0.9 mm from the middle; the gap is 2.1 mm.
    TQDXFactory::AddBaseLine(&fLabel, 20000, 20000, 23000, 20000);
    Act(TQDXEdAction::eaLine);
    struct TCase {
        TQDXSnapOptions snap;
        int64_t found;
    };
    const QPoint near = At(22400, 20000);
    // The first pass finds the middle at 21500 although the end is nearer, which shows the middle
    // is in reach; adding snEnd then has to change the result to 23000. The options of the second
    // pass stay set for the click after the loop.
    for (const TCase c : {TCase{{TQDXSnap::snMiddle}, 21500},
                          TCase{{TQDXSnap::snMiddle, TQDXSnap::snEnd}, 23000}}) {
        fEditor.SetSnap(c.snap);
        Hover(near);
        EXPECT_TRUE(Surface().fRef.link);
        EXPECT_EQ(Surface().fRef.bX, c.found);
        EXPECT_EQ(Surface().LP, At(c.found, 20000));
    }
    // The press takes the snapped point, and so does the line drawn from it.
    Click(near);
    ASSERT_EQ(TAct::NumPoints(), 1);
    EXPECT_EQ(TAct::GetPointX(0), 23000);
    // Only the second point is free of snapping; the first is already held by the engine.
    fEditor.SetSnap({});
    Hover(At(50000, 40000));
    EXPECT_FALSE(Surface().fRef.link);
    Click(At(50000, 40000));
    TQDXLine* drawn = PointerLastLine(fLabel);
    ASSERT_NE(drawn, nullptr);
    // The line added at the start is item 1, so the drawn one makes two.
    ASSERT_EQ(fLabel.ItemsCount(), 2);
    EXPECT_EQ(drawn->GetPoint(1).bX(), 23000);
    EXPECT_EQ(drawn->GetPoint(1).bY(), 20000);
    // A free point comes from a whole pixel and need not be exactly 50000, so the expected value
    // is converted back from that pixel.
    EXPECT_EQ(drawn->GetPoint(2).bX(), Surface().BaseMMX(At(50000, 40000).x()));
}

TEST_F(PointerTest, OrthoPreviewsAndDrawsTheLongerAxisOnly) {
    fEditor.SetOrtoLines(true);
    Act(TQDXEdAction::eaLine);
    const QPoint from = At(30000, 30000);
    Click(from);
    ASSERT_EQ(TAct::NumPoints(), 1);
    ASSERT_EQ(TAct::fDrawType, TQDXDrawType::dtLine);
    // 30 px across beats 10 px down, so the vertical part is dropped; the next hover swaps the two
    // and the horizontal part goes.
    Hover(from + QPoint(30, 10));
    EXPECT_EQ(Surface().LP, from + QPoint(30, 0));
    Hover(from + QPoint(10, 30));
    EXPECT_EQ(Surface().LP, from + QPoint(0, 30));
    Hover(from + QPoint(30, 10));
    Click(from + QPoint(30, 10));
    TQDXLine* drawn = PointerLastLine(fLabel);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->GetPoint(1).bY(), drawn->GetPoint(2).bY());
    EXPECT_EQ(drawn->GetPoint(2).bX(), Surface().BaseMMX(from.x() + 30));

    // Vertical, from the next line's first point.
    Act(TQDXEdAction::eaLine);
    Click(from);
    Hover(from + QPoint(-10, 30));
    Click(from + QPoint(-10, 30));
    drawn = PointerLastLine(fLabel);
    ASSERT_EQ(fLabel.ItemsCount(), 2);
    // The 10 px to the left lose against 30 px down, so x stays that of the first point.
    EXPECT_EQ(drawn->GetPoint(1).bX(), drawn->GetPoint(2).bX());
    EXPECT_EQ(drawn->GetPoint(2).bY(), Surface().BaseMMY(from.y() + 30));
}

TEST_F(PointerTest, WithGridSnapTheLineRunsBetweenGridCrossings) {
    // The grid step is 10 mm.
    fEditor.SetSnap({TQDXSnap::snGrid});
    Act(TQDXEdAction::eaLine);
    // No hover comes before this click, so the press itself has to snap: 21300 goes to 20000 and
    // 33700 to 30000.
    Click(At(21300, 33700));
    Hover(At(48000, 31000));
    EXPECT_EQ(Surface().LP, At(50000, 30000));
    Click(At(48000, 31000));
    TQDXLine* drawn = PointerLastLine(fLabel);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->GetPoint(1).bX(), 20000);
    EXPECT_EQ(drawn->GetPoint(1).bY(), 30000);
    EXPECT_EQ(drawn->GetPoint(2).bX(), 50000);
    EXPECT_EQ(drawn->GetPoint(2).bY(), 30000);
}

TEST_F(PointerTest, TheRightButtonEndsAPolylineAtItsLastPoint) {
    Act(TQDXEdAction::eaPolyline);
    const QPoint points[] = {At(10000, 10000), At(40000, 10000), At(40000, 50000)};
    for (const QPoint& p : points)
        Click(p);
    // The three clicks only collect points; nothing is added to the label until the polyline is
    // ended.
    EXPECT_EQ(fLabel.ItemsCount(), 0);
    Press(points[2], {}, Qt::RightButton);
    Release(points[2], Qt::RightButton);
    ASSERT_EQ(fLabel.ItemsCount(), 1);
    const TQDXBaseItem* drawn = fLabel.GetItem(1);
    // Three points, not four: the right press ends the polyline without adding its own position.
    ASSERT_EQ(drawn->NumPoints(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        // An item's points are counted from 1, the clicked ones from 0.
        EXPECT_EQ(drawn->GetPoint(i + 1).bX(), Surface().BaseMMX(points[i].x())) << i;
        EXPECT_EQ(drawn->GetPoint(i + 1).bY(), Surface().BaseMMY(points[i].y())) << i;
    }
}

TEST_F(PointerTest, ARubberBandDrawnRightAndDownSelectsWhatLiesInside) {
    TQDXRectangle* inside = TQDXFactory::AddBaseRectangle(&fLabel, 20000, 20000, 15000, 10000);
    TQDXFactory::AddBaseRectangle(&fLabel, 50000, 20000, 15000, 10000);
    const QPoint from = At(10000, 10000);
    const QPoint to = At(45000, 45000);
    Press(from);
    // The press alone, away from both boxes, starts the selection drag, before any move.
    EXPECT_EQ(TAct::fCurState, TQDXEdState::edSelectDrag);
    DragTo(to);
    EXPECT_EQ(Surface().PO, from);
    EXPECT_EQ(Surface().LP, to);
    // When the variable names a folder, the surface is saved there as a picture. This has to come
    // before the release, while the drag is still on.
    const QString folder = qEnvironmentVariable("QDX_POINTER_SHOTS");
    if (!folder.isEmpty())
        Surface().grab().toImage().save(QDir(folder).filePath(QStringLiteral("rubber_band.png")));
    Release(to);
    // The band covers 10 to 45 mm both ways: the first box, 20 to 35 by 20 to 30 mm, lies inside,
    // and the second starts at 50 mm.
    ASSERT_EQ(fLabel.GetSelectionCount(), 1);
    EXPECT_EQ(fLabel.GetSelection(1), inside);
}

TEST_F(PointerTest, ALinkRunsBetweenTheConnectionPointsUnderThePointer) {
    TQDXFlow* from =
        TQDXFactory::AddBaseFlow(&fLabel, 10000, 30000, 20000, 10000, TQDXFlowType::ftEllipse);
    TQDXFlow* to =
        TQDXFactory::AddBaseFlow(&fLabel, 60000, 30000, 20000, 10000, TQDXFlowType::ftEllipse);
    // Typed input left on by a line action and grid snap do not move a link's ends off the
    // connection points: they are picked by item and position.
    fEditor.SetSnap({TQDXSnap::snGrid});
    // The connection points used lie at y 35 mm, between the crossings of the 10 mm grid at 30 and
    // 40, so an end moved by grid snap would miss them.
    Act(TQDXEdAction::eaLine);
    ASSERT_TRUE(Surface().fInserting);
    fLabel.LinkAction(TQDLinkType::ltDirLine);
    ASSERT_EQ(TAct::fCurAction, TQDXEdAction::eaLink);
    // Near the right end of the first shape, the pointer is drawn to its connection point.
    Hover(At(30000, 35000) + QPoint(-2, 1));
    ASSERT_TRUE(Surface().fLink.draw);
    EXPECT_EQ(Surface().LP, At(30000, 35000));
    Click(At(30000, 35000) + QPoint(-2, 1));
    EXPECT_EQ(TAct::fCurState, TQDXEdState::edPickSecond);
    // Between the shapes there is nothing to connect to, and a press there picks nothing.
    Hover(At(45000, 35000));
    EXPECT_FALSE(Surface().fLink.draw);
    Click(At(45000, 35000));
    EXPECT_EQ(TAct::fCurState, TQDXEdState::edPickSecond);
    Hover(At(60000, 35000) + QPoint(1, 0));
    ASSERT_TRUE(Surface().fLink.draw);
    Click(At(60000, 35000) + QPoint(1, 0));
    // The two shapes and the link; the press between the shapes added nothing.
    ASSERT_EQ(fLabel.ItemsCount(), 3);
    const auto* link = dynamic_cast<const IQDXConnector*>(fLabel.GetItem(3));
    ASSERT_NE(link, nullptr);
    // The link holds its ends as item ids, in the order of the clicks.
    EXPECT_EQ(link->FromID(), from->InID());
    EXPECT_EQ(link->ToID(), to->InID());
}

class PointerFilterTest : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        // The filter is replaced before its limits are set, as they belong to the new object. Its
        // clock reads fNow through this fixture, so time stands still until a test changes it.
        Surface().MouseFilter() = TMouseFilter([this] { return fNow; });
        Surface().MouseFilter().SetMinTimeBetweenUpdates(70);
        Surface().MouseFilter().SetMinDistanceBetweenUpdates(20);
        fEditor.SetEnabledMouseFilter(true);
    }
    // The filter's time in milliseconds.
    int64_t fNow = 0;
};

TEST_F(PointerFilterTest, CloseAndQuickDragMovesAreDroppedUntilTwentyPixels) {
    TQDXRectangle* box = TQDXFactory::AddBaseRectangle(&fLabel, 20000, 20000, 20000, 20000);
    // On the left edge, away from its grips.
    const QPoint grab = At(20000, 25000);
    // The box is selected first, so that the next press on its edge starts moving it.
    Click(grab);
    ASSERT_EQ(fLabel.GetSelectionCount(), 1);
    const int64_t left = box->BoundsRect().Left;
    // BaseMMX converts a position, not a length, so the shift is the difference of two converted
    // pixels. It counts from the original left edge and grab point throughout the test.
    const auto leftAfter = [&](int aPixels) {
        return left + Surface().BaseMMX(grab.x() + aPixels) - Surface().BaseMMX(grab.x());
    };
    Press(grab);
    ASSERT_EQ(TAct::fMoveType, TQDXMoveType::mtObjects);
    DragTo(grab + QPoint(10, 0));
    EXPECT_EQ(box->BoundsRect().Left, leftAfter(10)) << "the first move passes";
    fNow = 30;
    DragTo(grab + QPoint(20, 0));
    EXPECT_EQ(box->BoundsRect().Left, leftAfter(10)) << "10 px and 30 ms: dropped";
    // The distance counts from the last move that passed, at 10 px; from the dropped one at 20 px
    // it would be only 10. The box then catches up in full.
    DragTo(grab + QPoint(30, 0));
    EXPECT_EQ(box->BoundsRect().Left, leftAfter(30)) << "20 px: passes";
    // The last move passed at 30, so exactly 70 ms have gone by and the limit is met, though the
    // pointer moves a single pixel.
    fNow = 100;
    DragTo(grab + QPoint(31, 0));
    EXPECT_EQ(box->BoundsRect().Left, leftAfter(31)) << "70 ms: passes";
    Release(grab + QPoint(31, 0));

    // Off, every move counts.
    fEditor.SetEnabledMouseFilter(false);
    // The box's edge now lies 31 px further right, so the press goes there. The clock stays at 100
    // and the move is 1 px, so neither limit is reached.
    Press(grab + QPoint(31, 0));
    DragTo(grab + QPoint(32, 0));
    EXPECT_EQ(box->BoundsRect().Left, leftAfter(32));
    Release(grab + QPoint(32, 0));
}

} // namespace
} // namespace qdx::vcl::test
