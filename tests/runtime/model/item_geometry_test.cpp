/*
 * Checks the geometry items share: bounds, hit and window tests, snap points, clamping to the
 * label, moves and quarter turns. One item class is given different item types, since the type
 * decides whether points are normalized, how a hit is judged and which snap or alignment points
 * exist. Points are set in base units, a call is made, and points, bounds or in-out arguments are
 * read back. SetPoints leaves the bounds alone until UpdateBounds runs.
 */
#include "item_fixture.h"
#include "label_fixture.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// The fixture's label is 60000 × 35000 base units at drawing scale 1.
constexpr int64_t kW = 60000;

TEST(ItemGeometry, BoundsNormalizeAndCheckPosition) {
    TTestLabel label;
    TKindItem* line = new TKindItem(&label, TQDXItemType::itLine);
    Place(*line, {{10, 50}, {40, 20}});
    EXPECT_EQ(line->BoundsRect(), TQDXRect::Create(10, 20, 40, 50));
    // A line keeps its ends: sorting them would give (10,20)-(40,50), the other diagonal.
    // CheckPosition below does just that.
    line->NormalizePoints();
    EXPECT_EQ(line->GetPoint(1), TQDXPto::DefineBase(10, 50));
    line->CheckPosition();
    EXPECT_EQ(line->GetPoint(1), TQDXPto::DefineBase(10, 20));
    EXPECT_EQ(line->GetPoint(2), TQDXPto::DefineBase(40, 50));

    TKindItem* rect = new TKindItem(&label, TQDXItemType::itRectangle);
    Place(*rect, {{40, 50}, {10, 20}});
    rect->NormalizePoints();
    EXPECT_EQ(rect->GetPoint(1), TQDXPto::DefineBase(10, 20));

    TKindItem* poly = new TKindItem(&label, TQDXItemType::itPolyLine);
    // Without points there is no extent to measure, and each side becomes -1.
    poly->UpdateBounds();
    EXPECT_EQ(poly->BoundsRect(), TQDXRect::Create(-1, -1, -1, -1));
    poly->SetPoints(
        {TQDXPto::DefineBase(5, 9), TQDXPto::DefineBase(1, 30), TQDXPto::DefineBase(7, 2)});
    poly->UpdateBounds();
    EXPECT_EQ(poly->BoundsRect(), TQDXRect::Create(1, 2, 7, 30));
}

TEST(ItemGeometry, CheckFitGrowsByHalfThePen) {
    TTestLabel label;
    TKindItem* line = new TKindItem(&label, TQDXItemType::itLine);
    Place(*line, {{1000, 2000}, {3000, 500}});
    line->SetPenWidth(0.101f);
    int64_t left = -1, right = -1, top = -1, bottom = -1;
    // The arguments are input and output, with -1 for an extent not set yet. A 0.101 pen is 101
    // base units, halved to 50 in whole numbers, so 1000 - 50 = 950.
    line->CheckFit(left, right, top, bottom);
    EXPECT_EQ(left, 950);
    EXPECT_EQ(right, 3050);
    EXPECT_EQ(top, 450);
    EXPECT_EQ(bottom, 2050);
    // Extents already set only grow.
    left = 0, right = 99999;
    line->CheckFit(left, right, top, bottom);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 99999);
}

TEST(ItemGeometry, PickAndWindowSelection) {
    TTestLabel label;
    TKindItem* line = new TKindItem(&label, TQDXItemType::itLine);
    Place(*line, {{1000, 5000}, {9000, 5000}});
    struct Case {
        int64_t x, y;
        bool hit;
    };
    // Both edges of the reach belong to it (mended: the far ones missed).
    for (const Case& c : {Case{5000, 5100, true}, Case{5000, 4900, true}, Case{5000, 5101, false},
                          Case{9100, 5000, true}, Case{9101, 5000, false}})
        EXPECT_EQ(line->Pick(c.x, c.y, 100, false), c.hit) << c.x << "," << c.y;

    TKindItem* rect = new TKindItem(&label, TQDXItemType::itRectangle);
    Place(*rect, {{1000, 1000}, {3000, 2000}});
    // The reach of 100 does not widen a rectangle: its own edges hit, while 3001 and 999, one unit
    // outside, miss.
    EXPECT_TRUE(rect->Pick(1000, 1000, 100, false));
    EXPECT_TRUE(rect->Pick(3000, 1500, 100, false));
    EXPECT_FALSE(rect->Pick(3001, 1500, 100, false));
    EXPECT_FALSE(rect->Pick(999, 1500, 100, false));

    // With false the whole item must lie in the window, shared edges included. With true an
    // overlap is enough, but touching is not: y 1001 overlaps by one unit, x 3000 only meets the
    // edge.
    EXPECT_TRUE(rect->SearchRect(TQDXRect::Create(1000, 1000, 3000, 2000), false));
    EXPECT_FALSE(rect->SearchRect(TQDXRect::Create(1001, 1000, 3000, 2000), false));
    EXPECT_TRUE(rect->SearchRect(TQDXRect::Create(2000, 0, 5000, 1001), true));
    EXPECT_FALSE(rect->SearchRect(TQDXRect::Create(3000, 0, 5000, 5000), true));
}

TEST(ItemGeometry, PickLinesFindsTheSegmentIncludingThePolygonsClosingOne) {
    TTestLabel label;
    const TQDXPtoA square{TQDXPto::DefineBase(0, 0), TQDXPto::DefineBase(10000, 0),
                          TQDXPto::DefineBase(10000, 10000), TQDXPto::DefineBase(0, 10000)};
    TKindItem* polygon = new TKindItem(&label, TQDXItemType::itPolygon);
    polygon->SetPoints(square);
    TKindItem* polyline = new TKindItem(&label, TQDXItemType::itPolyLine);
    polyline->SetPoints(square);
    struct Case {
        int64_t x, y;
        int32_t polygon, polyline;
    };
    // Segments are numbered from 1, and -1 means none. The fourth joins the last point to the
    // first and exists for the polygon alone, so x -80 hits only there.
    for (const Case& c : {Case{5000, 50, 1, 1}, Case{9950, 5000, 2, 2}, Case{5000, 10100, 3, 3},
                          Case{-80, 5000, 4, -1}, Case{5000, 5000, -1, -1}}) {
        EXPECT_EQ(polygon->PickLines(c.x, c.y, 100, false), c.polygon) << c.x << "," << c.y;
        EXPECT_EQ(polyline->PickLines(c.x, c.y, 100, false), c.polyline) << c.x << "," << c.y;
    }
    // A segment of no length is never hit and does not fault.
    polyline->SetPoints({TQDXPto::DefineBase(5, 5), TQDXPto::DefineBase(5, 5)});
    EXPECT_EQ(polyline->PickLines(5, 5, 100, false), -1);
}

TEST(ItemGeometry, SnapPoints) {
    TTestLabel label;
    TKindItem* line = new TKindItem(&label, TQDXItemType::itLine);
    Place(*line, {{1000, 1000}, {5001, 1000}});
    struct Case {
        TQDXSnap snap;
        int64_t x, y;
        bool hit;
        int64_t sx, sy;
    };
    // The middle is a whole number: (1000 + 5001) / 2 gives 3000. A line offers no centre to snap
    // to.
    for (const Case& c : {Case{TQDXSnap::snEnd, 1050, 950, true, 1000, 1000},
                          Case{TQDXSnap::snEnd, 5001, 1100, true, 5001, 1000},
                          Case{TQDXSnap::snEnd, 3000, 1000, false, 0, 0},
                          Case{TQDXSnap::snMiddle, 3050, 1000, true, 3000, 1000},
                          Case{TQDXSnap::snCenter, 1000, 1000, false, 0, 0}}) {
        TQDXRef ref;
        ref.lbX = ref.lbY = -1;
        EXPECT_EQ(line->CheckPoint(c.x, c.y, 100, c.snap, ref), c.hit) << Ord(c.snap);
        if (c.hit) {
            EXPECT_EQ(ref.bX, c.sx);
            EXPECT_EQ(ref.bY, c.sy);
            EXPECT_EQ(ref.fType, TQDRefType::rtyRect);
        }
    }
    // The perpendicular needs a last point.
    TQDXRef ref;
    ref.lbX = ref.lbY = -1;
    EXPECT_FALSE(line->CheckPoint(3000, 1000, 100, TQDXSnap::snPerpendicular, ref));
    // The perpendicular from (3000,4000) meets the line at (3000,1000), 20 from the probe on both
    // axes.
    ref.lbX = 3000;
    ref.lbY = 4000;
    ASSERT_TRUE(line->CheckPoint(3020, 1020, 100, TQDXSnap::snPerpendicular, ref));
    EXPECT_EQ(ref.bX, 3000);
    EXPECT_EQ(ref.bY, 1000);
}

TEST(ItemGeometry, ReferenceAndAlignmentPoints) {
    TTestLabel label;
    TKindItem* circle = new TKindItem(&label, TQDXItemType::itCircle);
    Place(*circle, {{1000, 2000}, {3001, 4001}});
    ASSERT_EQ(circle->GetNumRefPoints(), 4);
    // The points run top, right, bottom, left, at the middles of the bounding box sides. Halves
    // are cut off: (1000 + 3001) / 2 = 2000 and (2000 + 4001) / 2 = 3000.
    EXPECT_EQ(circle->GetRefPoint(1), TQDXPto::DefineBase(2000, 2000));
    EXPECT_EQ(circle->GetRefPoint(2), TQDXPto::DefineBase(3001, 3000));
    EXPECT_EQ(circle->GetRefPoint(3), TQDXPto::DefineBase(2000, 4001));
    EXPECT_EQ(circle->GetRefPoint(4), TQDXPto::DefineBase(1000, 3000));

    TKindItem* vertical = new TKindItem(&label, TQDXItemType::itLine);
    Place(*vertical, {{500, 900}, {500, 100}});
    EXPECT_EQ(vertical->AlignTypes(), TQDXAlignTypes{TQDXAlignType::anHorz});
    int64_t low = 0, high = 0;
    // AlignPoints answers even for a direction AlignTypes does not list, and returns the lower
    // value first though point 1 has the higher one.
    vertical->AlignPoints(TQDXAlignType::anVert, low, high);
    EXPECT_EQ(low, 100);
    EXPECT_EQ(high, 900);

    TKindItem* poly = new TKindItem(&label, TQDXItemType::itPolyLine);
    EXPECT_EQ(poly->AlignTypes(), TQDXAlignTypes{});
    low = high = 7;
    poly->AlignPoints(TQDXAlignType::anHorz, low, high);
    EXPECT_EQ(low, 7);
    EXPECT_EQ(high, 7);
    EXPECT_EQ(poly->GetNumRefPoints(), 0);
}

TEST(ItemGeometry, ClampsKeepTheItemOnTheLabel) {
    TTestLabel label;
    TKindItem* rect = new TKindItem(&label, TQDXItemType::itRectangle);
    Place(*rect, {{kW - 3000, 1000}, {kW, 2000}});
    struct Case {
        int64_t dx, dy, wantDx, wantDy;
    };
    // A move is cut to the room left around x 57000 to 60000 and y 1000 to 2000: -1500 becomes
    // -1000, and 40000 becomes 35000 - 2000 = 33000.
    for (const Case& c : {Case{500, 0, 0, 0}, Case{-500, -1500, -500, -1000},
                          Case{-60000, 40000, -(kW - 3000), 33000}}) {
        int64_t dx = c.dx, dy = c.dy;
        rect->CheckBaseBoundsMove(dx, dy, TQDXMoveOpt::moAll);
        EXPECT_EQ(dx, c.wantDx);
        EXPECT_EQ(dy, c.wantDy);
    }
    // Resizing by the left side is not stopped by the right edge.
    TArea* area = new TArea(&label);
    Place(*area, {{kW - 3000, 1000}, {kW, 2000}});
    int64_t dx = 500, dy = 0;
    area->CheckBaseBoundsMove(dx, dy, TQDXMoveOpt::moLeft);
    EXPECT_EQ(dx, 500);
    // dx still holds 500 here and is cut to 0, the right side being on the edge.
    area->CheckBaseBoundsMove(dx, dy, TQDXMoveOpt::moRight);
    EXPECT_EQ(dx, 0);

    // A coordinate past the label comes back as -1, while one exactly on the edge, 35000, is kept.
    int64_t x = kW + 1, y = 35000;
    rect->BasePointMove(x, y);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, 35000);
}

TEST(ItemGeometry, MoveToGridStepsFromPointOne) {
    TTestLabel label;
    TKindItem* rect = new TKindItem(&label, TQDXItemType::itRectangle);
    struct Case {
        int64_t x;
        bool forward;
        int64_t want;
    };
    // Between grid lines the step ends on the next one in the given direction, 2500 to 3000 or
    // 2000. From a line, as at 3000, it is a full 1000.
    for (const Case& c : {Case{2500, true, 500}, Case{2500, false, -500}, Case{3000, true, 1000},
                          Case{3000, false, -1000}}) {
        Place(*rect, {{c.x, 5000}, {c.x + 1000, 6000}});
        rect->MoveToGrid(1000, 0, c.forward, true);
        EXPECT_EQ(rect->Mx(), c.want) << c.x << (c.forward ? " forward" : " backward");
        EXPECT_EQ(rect->My(), 0);
    }
    Place(*rect, {{2500, 5000}, {3500, 6000}});
    // MoveToPoint only works out the displacement: point 1 is still at 2500 afterwards, so the
    // second call returns false.
    EXPECT_TRUE(rect->MoveToPoint(2000, 5000));
    EXPECT_EQ(rect->Mx(), -500);
    EXPECT_FALSE(rect->MoveToPoint(2500, 5000));
    // A point kilometres out, as the pointer reaches it there.
    constexpr int64_t kFar = 5'000'000'000;
    // 5000000000 exceeds 32 bits, and a float there steps by 512, too coarse for a difference of
    // 500. Coordinates must stay 64-bit throughout.
    Place(*rect, {{kFar + 2500, -kFar}, {kFar + 3500, 1000 - kFar}});
    EXPECT_TRUE(rect->MoveToPoint(kFar + 2000, -kFar));
    EXPECT_EQ(rect->Mx(), -500);
    EXPECT_EQ(rect->My(), 0);
}

TEST(ItemGeometry, BaseMoveBySideOrWhole) {
    TTestLabel label;
    TKindItem* rect = new TKindItem(&label, TQDXItemType::itRectangle);
    Place(*rect, {{1000, 1000}, {3000, 2000}});
    // With -1, -1 the right side moves by the plain 200, from 3000 to 3200. With 5000 in the next
    // call it lands on 5000 instead of 3400.
    rect->BaseMove(200, 0, -1, -1, TQDXMoveOpt::moRight, true);
    EXPECT_EQ(rect->GetPoint(2), TQDXPto::DefineBase(3200, 2000));
    rect->BaseMove(200, 0, 5000, -1, TQDXMoveOpt::moRight, true);
    EXPECT_EQ(rect->GetPoint(2), TQDXPto::DefineBase(5000, 2000));
    EXPECT_EQ(rect->GetPoint(1), TQDXPto::DefineBase(1000, 1000));
    EXPECT_EQ(rect->BoundsRect().Right, 5000);

    // A whole move snaps point 1 to the grid and carries the others along.
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    rect->BaseMove(300, 0, 1000, 1000, TQDXMoveOpt::moAll, true);
    EXPECT_EQ(rect->GetPoint(1), TQDXPto::DefineBase(2000, 1000));
    EXPECT_EQ(rect->GetPoint(2), TQDXPto::DefineBase(6000, 2000));
    // One Undo brings back both points, so a whole move must be recorded as a single step.
    label.Undo();
    EXPECT_EQ(rect->GetPoint(1), TQDXPto::DefineBase(1000, 1000));
    EXPECT_EQ(rect->GetPoint(2), TQDXPto::DefineBase(5000, 2000));
}

TEST(ItemGeometry, MoveInDisplayUnits) {
    TTestLabel label;
    TKindItem* rect = new TKindItem(&label, TQDXItemType::itRectangle);
    Place(*rect, {{1000, 1000}, {3000, 2000}});
    rect->Move(1.0f, 0.5f, TQDXMoveOpt::moAll);
    EXPECT_EQ(rect->GetPoint(1), TQDXPto::DefineBase(2000, 1500));
    // A left move of 1.0 shows at point 2, 4000 to 3000, while the left edge stays at 2000, as the
    // final bounds confirm.
    rect->Move(1.0f, 0, TQDXMoveOpt::moLeft);
    EXPECT_EQ(rect->GetPoint(2), TQDXPto::DefineBase(3000, 2500));
    rect->Move(0, 1.0f, TQDXMoveOpt::moBottom);
    EXPECT_EQ(rect->GetPoint(2), TQDXPto::DefineBase(3000, 3500));
    EXPECT_EQ(rect->BoundsRect(), TQDXRect::Create(2000, 1500, 3000, 3500));
}

TEST(ItemGeometry, QuarterTurnsWithTheLabel) {
    TTestLabel label;
    TKindItem* rect = new TKindItem(&label, TQDXItemType::itRectangle);
    Place(*rect, {{1000, 2000}, {4000, 3000}});
    rect->RotateLeft(); // points become (y, H - x) with H = 35000
    EXPECT_EQ(rect->GetAngle(), TQDXAngle::ag90);
    // Turning gives (2000,34000) and (3000,31000); the y values are then swapped so that point 1
    // holds the smaller ones.
    EXPECT_EQ(rect->GetPoint(1), TQDXPto::DefineBase(2000, 31000));
    EXPECT_EQ(rect->GetPoint(2), TQDXPto::DefineBase(3000, 34000));
    rect->RotateRight(); // points become (W - y, x) with W = 60000
    EXPECT_EQ(rect->GetAngle(), TQDXAngle::ag0);
    // The turn back does not return to x 1000, because only the item turns: the label keeps W =
    // 60000 and H = 35000, and the difference of 25000 shifts 1000 to 26000.
    EXPECT_EQ(rect->GetPoint(1), TQDXPto::DefineBase(26000, 2000));
    EXPECT_EQ(rect->GetPoint(2), TQDXPto::DefineBase(29000, 3000));
    EXPECT_EQ(rect->BoundsRect(), TQDXRect::Create(26000, 2000, 29000, 3000));
}

} // namespace
} // namespace qdx::test
