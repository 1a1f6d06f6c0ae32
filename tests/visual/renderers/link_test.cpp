/*
 * Checks how links between two flow shapes are routed, drawn on screen and printed. The fixture
 * places shapes A and B, makes a link of a given type and terminator between them, and records
 * what a draw state paints. The tests rely on the order of that recording: the line comes first,
 * the terminators after it. Arrow directions are recovered from the painted strokes and compared
 * with the points the route gives, and paper is held to what the screen shows. Other tests cover
 * making links by identifier, route points, missing end items and labels in inches.
 */
#include "renderer_suite.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/items/headless_items.h"
#include "runtime/model/settings.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "visual/component/factory.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/link.h"
#include "visual/renderers/rectangle.h"

#include <QLineF>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;
using enum TQDLinkType;
using enum TQDXTermType;

// 10 pixels a millimetre: a base unit is a hundredth of a pixel. The terminator size of 2.5 mm
// is 25 pixels.
constexpr int32_t kLinkDpi = 254;
// The line is painted in the link's own colour and paper terminators are outlined in the label's
// term colour, so the two can be told apart by pen.
constexpr TAlphaColor kLinkColor = 0xFF0000FF;
constexpr TAlphaColor kTermColor = 0xFF00AA00;
// Connection positions on a flow shape: links leave A at 7 and reach B at 15. Some tests pass the
// same two as plain numbers.
constexpr int16_t kRight = 7, kLeft = 15;

// Base units to pixels, right at kLinkDpi only: 30000 units are 30 mm, or 300 pixels. The divisor
// has to change with the resolution.
QPointF Px(const TQDXBase& aPoint) {
    return {aPoint.X / 100.0, aPoint.Y / 100.0};
}

// A vector of no length comes back as it is, which avoids a division by zero.
QPointF Unit(QPointF aVector) {
    const double length = std::hypot(aVector.x(), aVector.y());
    return length > 0 ? aVector / length : aVector;
}

// For two unit vectors this is the cosine of the angle between them.
double Dot(QPointF a, QPointF b) {
    return a.x() * b.x() + a.y() * b.y();
}

// Two process shapes, A at (10, 10) mm and B at (50, 30) mm, 20 × 10 mm each.
class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGui();
        Shapes(fLabel);
    }

    // Points fA and fB at the shapes of aLabel, replacing those of the label before. Link then
    // works in that label, so links wanted in the first one have to be made before this is called
    // for a second.
    void Shapes(TQDXBaseLabel& aLabel) {
        fA = TQDXFactory::AddBaseFlow(&aLabel, 10000, 10000, 20000, 10000, TQDXFlowType::ftProcess);
        fB = TQDXFactory::AddBaseFlow(&aLabel, 50000, 30000, 20000, 10000, TQDXFlowType::ftProcess);
        fA->SetID(QStringLiteral("Start"));
        fB->SetID(QStringLiteral("End"));
        aLabel.Settings()->SetTermColor(kTermColor);
    }

    // Makes the link in whichever label holds fA at the time, with the same terminator at both
    // ends. CalcValues comes last, once the terminators and pen are set; a test that changes the
    // link or moves a shape afterwards calls it again.
    TQDXLink* Link(TQDLinkType aType, TQDXTermType aTerm, int16_t aFrom = kRight,
                   int16_t aTo = kLeft) {
        TQDXLink* link =
            TQDXFactory::AddBaseLink(fA->QDXLab(), fA->InID(), fB->InID(), aFrom, aTo, aType);
        link->SetColor(kLinkColor);
        link->SetPenWidth(0.2f);
        link->SetFromType(aTerm);
        link->SetToType(aTerm);
        link->CalcValues(0);
        return link;
    }

    // The arrow head drawn at aTip: the unit vector from the middle of its wings to the tip.
    std::optional<QPointF> ArrowAxis(const std::vector<test::TPainted>& aPainted, QPointF aTip) {
        // Collects the far ends of the strokes that touch the tip. With the tip at (100, 100) and
        // wings at (80, 90) and (80, 110), the middle is (80, 100) and the axis (1, 0).
        std::vector<QPointF> wings;
        // The line comes first; an arrow is two strokes from the tip.
        for (size_t i = 1; i < aPainted.size(); ++i) {
            const test::TPainted& p = aPainted[i];
            const QPainterPath path = p.fTransform.map(p.fPath);
            // A stroke is one move and one line, two elements; closed terminators and longer paths
            // are passed over.
            if (path.elementCount() != 2) continue;
            const QPointF a = path.elementAt(0), b = path.elementAt(1);
            // Either end of the stroke may be the tip, so both are tried, with just over half a
            // pixel allowed for rounding.
            if (QLineF(a, aTip).length() < 0.6)
                wings.push_back(b);
            else if (QLineF(b, aTip).length() < 0.6)
                wings.push_back(a);
        }
        // Anything but two wings is no arrow head, and the caller gets nullopt rather than a wrong
        // direction.
        if (wings.size() != 2) return std::nullopt;
        return Unit(aTip - (wings[0] + wings[1]) / 2);
    }

    // The arrow must point from aFrom to aTip. The ASSERT leaves this helper only, so a caller's
    // test goes on after a missing arrow.
    void ExpectAxis(const std::vector<test::TPainted>& aPainted, QPointF aTip, QPointF aFrom,
                    const char* aWhat) {
        const auto axis = ArrowAxis(aPainted, aTip);
        ASSERT_TRUE(axis.has_value()) << aWhat;
        const QPointF want = Unit(aTip - aFrom);
        EXPECT_NEAR(axis->x(), want.x(), 1e-3) << aWhat;
        EXPECT_NEAR(axis->y(), want.y(), 1e-3) << aWhat;
    }

    test::TVisualLabel fLabel;
    test::TRenderPass fPass;
    TQDXFlow* fA = nullptr;
    TQDXFlow* fB = nullptr;
};

TEST_F(LinkTest, ScreenTerminatorsPointFromTheirReference) {
    const TQDXBase p1 = fA->LinkPoint(kRight), p2 = fB->LinkPoint(kLeft);
    TQDXBase pa, pb;
    // pa and pb are filled in here from the two ends and their positions; the curve and the round
    // corner take them as references below.
    TDraw2D::CurvePoints(p1, p2, kRight, kLeft, pa, pb);
    struct Case {
        TQDLinkType type;
        // The references of the start and the end; nullopt: the first or last route point.
        std::optional<TQDXBase> start, end;
    };
    // A straight link points each arrow away from the opposite end, a polyline without route
    // points does the same, and the elbow and step types point from the route point next to the
    // end.
    const Case cases[] = {
        {ltDirLine, p2, p1},
        {ltLeftRightTopBottom, std::nullopt, std::nullopt},
        {ltTopBottomLeftRight, std::nullopt, std::nullopt},
        {ltStepLineTwoPto, std::nullopt, std::nullopt},
        {ltCurve, pa, pb},
        {ltRoundCorner, pa, pb},
        {ltPolyline, p2, p1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Ord(c.type));
        TQDXLink* link = Link(c.type, ttArrow);
        const int32_t n = link->GetNumLinkPoints();
        // A row without references needs at least one route point to stand in for them.
        ASSERT_TRUE((c.start && c.end) || n > 0);
        const auto& painted = fPass.Record(*link, dsPreview, kLinkDpi);
        ASSERT_FALSE(painted.empty());
        EXPECT_EQ(painted.front().fPen.color().rgba(), kLinkColor);
        ExpectAxis(painted, Px(p1), Px(c.start.value_or(link->GetLinkPoint(1))), "start");
        // Route points count from 1, so the last one has the index n.
        ExpectAxis(painted, Px(p2), Px(c.end.value_or(link->GetLinkPoint(uint16_t(n)))), "end");
    }
}

TEST_F(LinkTest, ElbowArrowsFollowTheSegmentsMeetingTheShapes) {
    TQDXLink* link = Link(ltLeftRightTopBottom, ttFillArrow);
    const QPointF p1 = Px(fA->LinkPoint(kRight)), p2 = Px(fB->LinkPoint(kLeft));
    ASSERT_EQ(link->GetNumLinkPoints(), 1);
    const auto& painted = fPass.Record(*link, dsPreview, kLinkDpi);
    // The start runs along the level segment into A, the end down the upright one into B.
    const QPainterPath line = painted.front().fPath;
    ASSERT_EQ(line.elementCount(), 3);
    // The single corner lies below or above B's point at the height of A's: the link leaves A
    // level and then turns upright.
    EXPECT_EQ(QPointF(line.elementAt(1)), QPointF(p2.x(), p1.y()));
    // Only filled shapes are heads here; they come in drawing order, the start before the end.
    std::vector<QPolygonF> heads;
    for (const test::TPainted& p : painted)
        if (p.fBrush.style() != Qt::NoBrush) heads.push_back(p.fPath.toFillPolygon());
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_LT(heads[0].boundingRect().left(), p1.x() + 1) << "tip at the start";
    // The terminator is 25 pixels long, so a head lying along the leg reaches more than 20 from
    // its tip. One turned the wrong way would not.
    EXPECT_GT(heads[0].boundingRect().right(), p1.x() + 20) << "wings back along the level leg";
    EXPECT_LT(heads[1].boundingRect().top(), p2.y() - 20) << "wings up the upright leg";

    // Level ends: one straight line, both arrows on it.
    fB->SetBaseY(1, 10000);
    // Gives B the same 10 to 20 mm height range as A. The bounds are updated before CalcValues,
    // which routes the link again from the moved shape.
    fB->SetBaseY(2, 20000);
    fB->UpdateBounds();
    link->SetFromType(ttArrow);
    link->SetToType(ttArrow);
    link->CalcValues(0);
    // With both ends at one height there is no corner left to store.
    EXPECT_EQ(link->GetNumLinkPoints(), 0);
    const QPointF q2 = Px(fB->LinkPoint(kLeft));
    const auto& level = fPass.Record(*link, dsPreview, kLinkDpi);
    EXPECT_EQ(level.front().fPath.elementCount(), 2);
    ExpectAxis(level, p1, q2, "start");
    ExpectAxis(level, q2, p1, "end");
    EXPECT_EQ(level.front().fPath.boundingRect().height(), 0);
}

TEST_F(LinkTest, ArcIsComputedFromTheSmallerXEndAndItsArrowsPointOutOfIt) {
    // The same two points joined in both directions. Both links must end up with one circle and
    // one sense of turning, whichever end they start from.
    TQDXLink* forward = Link(ltArc, ttArrow);
    TQDXLink* backward =
        TQDXFactory::AddBaseLink(&fLabel, fB->InID(), fA->InID(), kLeft, kRight, ltArc);
    backward->SetFromType(ttArrow);
    backward->SetToType(ttArrow);
    backward->CalcValues(0);
    const TQDXBase a = fA->LinkPoint(kRight), c = fB->LinkPoint(kLeft);
    // An arc's first route point is the point it passes through between its ends.
    const TQDXBase mid = forward->GetLinkPoint(1);
    int64_t cx, cy, r;
    double start, end, sweep;
    bool clockWise;
    // The expected circle goes through the end with the smaller x, the middle and the other end,
    // in that order, since swapping the ends would turn the sense round.
    ASSERT_TRUE(TDraw2D::ArcThreePoints(a.X, a.Y, mid.X, mid.Y, c.X, c.Y, cx, cy, r, start, end,
                                        sweep, clockWise));
    for (TQDXLink* link : {forward, backward}) {
        EXPECT_EQ(link->Cx(), cx);
        EXPECT_EQ(link->Cy(), cy);
        EXPECT_EQ(link->Radio(), r);
        EXPECT_EQ(link->ClockWise(), clockWise);
        for (TQDXDrawState state : {dsPreview, dsPrint}) {
            const std::vector<test::TPainted> painted = fPass.Record(*link, state, kLinkDpi);
            // The tips are the same for both links; only which one counts as the start differs.
            for (const TQDXBase& tip : {a, c}) {
                const auto axis = ArrowAxis(painted, Px(tip));
                ASSERT_TRUE(axis.has_value()) << Ord(state);
                // Away from the arc: from the middle point toward the tip.
                EXPECT_GT(Dot(*axis, Unit(Px(tip) - Px(mid))), 0.5)
                    << (link == forward ? "forward " : "backward ") << Ord(state);
            }
        }
    }
}

// Paper outlines its closed terminators in the term colour with the shape the screen draws.
TEST_F(LinkTest, PaperTerminatorsAreOutlinedInTheTermColourAsOnScreen) {
    for (const TQDXTermType type :
         {ttCircle, ttFillCircle, ttSquare, ttFillSquare, ttRhombus, ttFillRhombus}) {
        // The start has no terminator, so the last shape painted is the one at the end.
        TQDXLink* link = Link(ltDirLine, ttNone);
        link->SetToType(type);
        link->SetToColor(0xFFFF00FF);
        // Kept by value, as it has to outlast the recording of the print pass that follows.
        const test::TPainted screen = fPass.Record(*link, dsPreview, kLinkDpi).back();
        const std::vector<test::TPainted> painted = fPass.Record(*link, dsPrint, kLinkDpi);
        ASSERT_GE(painted.size(), 2u) << Ord(type);
        EXPECT_EQ(painted.front().fPen.color().rgba(), kLinkColor);
        const test::TPainted& outline = painted.back();
        EXPECT_EQ(outline.fPen.color().rgba(), kTermColor) << Ord(type);
        EXPECT_EQ(outline.fPen.style(), Qt::SolidLine);
        // The size of 2.5 mm is the shape's extent, the 0.2 mm pen centred on its edge (a
        // rhombus's mitres reach a little further).
        EXPECT_NEAR(PaintedBox(outline).width(), 25 + 2, 1) << Ord(type);
        // Both boxes are taken after their transforms, so screen and paper are compared in page
        // pixels even if their paths use different local coordinates.
        const QRectF want = screen.fTransform.map(screen.fPath).boundingRect();
        const QRectF got = outline.fTransform.map(outline.fPath).boundingRect();
        EXPECT_NEAR(got.left(), want.left(), 0.05) << Ord(type);
        EXPECT_NEAR(got.top(), want.top(), 0.05) << Ord(type);
        EXPECT_NEAR(got.width(), want.width(), 0.05) << Ord(type);
        EXPECT_EQ(PaintedBox(outline).center(), Px(fB->LinkPoint(kLeft))) << Ord(type);
        const bool filled = type == ttFillCircle || type == ttFillSquare || type == ttFillRhombus;
        // An open terminator is the line and its outline. A filled one has its fill between them,
        // in the link's end colour and not the term colour.
        EXPECT_EQ(painted.size(), filled ? 3u : 2u) << Ord(type);
        if (filled) {
            EXPECT_EQ(painted[1].fBrush.color().rgba(), 0xFFFF00FFu);
        }
        fLabel.DeleteItem(link, true);
    }
}

// Paper points an arrow along the leg meeting the shape, as the screen does, wings as long as
// the terminator size.
TEST_F(LinkTest, PaperArrowsFollowTheLastLegAsOnScreen) {
    for (const TQDLinkType type : {ltLeftRightTopBottom, ltDirLine, ltCurve, ltStepLineTwoPto}) {
        TQDXLink* link = Link(type, ttNone);
        link->SetToType(ttArrow);
        const QPointF tip = Px(fB->LinkPoint(kLeft));
        const auto& screen = fPass.Record(*link, dsPreview, kLinkDpi);
        // The axis is worked out before the same pass object records the paper version.
        const auto screenAxis = ArrowAxis(screen, tip);
        ASSERT_TRUE(screenAxis.has_value()) << Ord(type);
        const auto& paper = fPass.Record(*link, dsPrint, kLinkDpi);
        const auto paperAxis = ArrowAxis(paper, tip);
        ASSERT_TRUE(paperAxis.has_value()) << Ord(type);
        EXPECT_NEAR(paperAxis->x(), screenAxis->x(), 1e-3) << Ord(type);
        EXPECT_NEAR(paperAxis->y(), screenAxis->y(), 1e-3) << Ord(type);
        for (const test::TPainted& p : paper) {
            // Leaves just the wings: the link's own line can also have two elements, as a straight
            // link does, but its pen has the link colour.
            if (p.fPen.color().rgba() != kTermColor || p.fPath.elementCount() != 2) continue;
            EXPECT_NEAR(QLineF(p.fPath.elementAt(0), p.fPath.elementAt(1)).length(), 25, 0.75);
        }
        fLabel.DeleteItem(link, true);
    }
}

TEST_F(LinkTest, DiagonalAndCrossTerminatorsPrintAsOnScreen) {
    for (TQDXTermType type : {ttLeftDia, ttRightDia, ttCross}) {
        TQDXLink* link = Link(ltDirLine, ttNone);
        link->SetToType(type);
        // A cross is two strokes and a diagonal one, each on top of the single shape of the line.
        const size_t strokes = type == ttCross ? 2 : 1;
        EXPECT_EQ(fPass.Record(*link, dsPreview, kLinkDpi).size(), 1 + strokes) << Ord(type);
        EXPECT_EQ(fPass.Record(*link, dsPrint, kLinkDpi).size(), 1 + strokes) << Ord(type);
        fLabel.DeleteItem(link, true);
    }
}

TEST_F(LinkTest, SelectedLinkIsDashedInTheEditorOnly) {
    TQDXLink* link = Link(ltCurve, ttCircle);
    link->SetState(TQDXItemState::isSelected);
    // Qt gives dash lengths in pen widths. Multiplied by the width they are pixels: a pattern of 6
    // and 3 with a pen of 2 is 12 and 6.
    const auto pixels = [](const QPen& aPen) {
        QList<qreal> dashes;
        for (qreal dash : aPen.dashPattern())
            dashes.append(dash * aPen.widthF());
        return dashes;
    };
    const auto& edit = fPass.Record(*link, dsEdit, kLinkDpi);
    EXPECT_EQ(pixels(edit.front().fPen), (QList<qreal>{12, 6}));
    EXPECT_EQ(edit.back().fPen.style(), Qt::SolidLine) << "terminators are solid";
    // The link is still selected here, so it is the draw state that decides whether dashes show.
    EXPECT_EQ(fPass.Record(*link, dsPreview, kLinkDpi).front().fPen.style(), Qt::SolidLine);
}

TEST_F(LinkTest, NoTerminatorsDrawOnlyTheLine) {
    TQDXLink* link = Link(ltPolyline, ttNone);
    // A polyline made without route points has none of its own and falls back to the straight line
    // between its ends.
    ASSERT_EQ(link->GetNumLinkPoints(), 0);
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        const auto& painted = fPass.Record(*link, state, kLinkDpi);
        ASSERT_EQ(painted.size(), 1u) << Ord(state);
        EXPECT_EQ(painted[0].fPath.elementCount(), 2) << "one straight line";
    }
}

TEST_F(LinkTest, AddLinkJoinsItemsByIdentifier) {
    TQDXLink* link = TQDXFactory::AddLink(&fLabel, QStringLiteral("start"), QStringLiteral("END"),
                                          7, 15, ltDirLine);
    ASSERT_NE(link, nullptr);
    // The identifiers were given as "start" and "END" for shapes named "Start" and "End": letter
    // case does not matter in the search.
    EXPECT_EQ(link->FromID(), fA->InID());
    EXPECT_EQ(link->ToID(), fB->InID());
    EXPECT_EQ(link->FromIndex(), 7);
    EXPECT_EQ(link->ToIndex(), 15);
    EXPECT_NE(link->FromItem(), nullptr);
    EXPECT_FALSE(fPass.Record(*link, dsPrint, kLinkDpi).empty());

    // A placed symbol's positions are stored from 51 up.
    TQDXBaseItem* symbol = CreateHeadlessItem(&fLabel, TQDXItemType::itSymbol, false);
    symbol->SetID(QStringLiteral("Sym"));
    TQDXLink* toSymbol = TQDXFactory::AddLink(&fLabel, QStringLiteral("Sym"), QStringLiteral("End"),
                                              2, 15, ltDirLine);
    ASSERT_NE(toSymbol, nullptr);
    // Position 2 on the symbol is stored as 50 + 2 = 52, while the flow shape at the other end
    // keeps its 15 unchanged.
    EXPECT_EQ(toSymbol->FromIndex(), 52);
    EXPECT_EQ(toSymbol->ToIndex(), 15);
    EXPECT_EQ(toSymbol->FromID(), symbol->InID());

    // An unknown identifier, or an item that takes no links, makes nothing.
    TQDXFactory::AddBaseRectangle(&fLabel, 0, 0, 1000, 1000)->SetID(QStringLiteral("Box"));
    // Counted after the rectangle is added, so an equal count at the end shows that the refused
    // calls left no half-made link behind.
    const int32_t count = fLabel.GetItemsCount();
    EXPECT_EQ(TQDXFactory::AddLink(&fLabel, QStringLiteral("Nope"), QStringLiteral("End"), 7, 15,
                                   ltDirLine),
              nullptr);
    EXPECT_EQ(TQDXFactory::AddLink(&fLabel, QStringLiteral("Start"), QStringLiteral("Box"), 7, 15,
                                   ltDirLine),
              nullptr);
    EXPECT_EQ(fLabel.GetItemsCount(), count);
}

TEST_F(LinkTest, PolyLinksTakeTheirRoutePoints) {
    // Route points are given as x and y in turn, so an odd number of values is refused with an
    // exception.
    EXPECT_THROW(
        TQDXFactory::AddBasePolyLink(&fLabel, fA->InID(), fB->InID(), 7, 15, ltPolyline, {1, 2, 3}),
        EQDXError);
    // Four values make two points; the second one's Y is the fourth value.
    TQDXLink* link = TQDXFactory::AddBasePolyLink(&fLabel, fA->InID(), fB->InID(), 7, 15,
                                                  ltPolyline, {40000, 15000, 40000, 35000});
    ASSERT_EQ(link->GetNumLinkPoints(), 2);
    EXPECT_EQ(link->GetLinkPoint(2).Y, 35000);
    test::TVisualLabel inchLabel;
    inchLabel.SetUnits(TQDXUnits::unINCH);
    // From here fA and fB are the shapes of the inch label, and their internal identifiers are the
    // ones the next link needs.
    Shapes(inchLabel);
    TQDXLink* inch =
        TQDXFactory::AddPolyLink(&inchLabel, fA->InID(), fB->InID(), 7, 15, ltPolyline, {1, 0.5f});
    ASSERT_EQ(inch->GetNumLinkPoints(), 1);
    // AddPolyLink takes label units and stores base units: 1 inch is 25400 and half an inch 12700.
    // AddBasePolyLink above took base units directly.
    EXPECT_EQ(inch->GetLinkPoint(1).X, 25400);
    EXPECT_EQ(inch->GetLinkPoint(1).Y, 12700);
}

TEST_F(LinkTest, LinkWithoutItsEndItemsIsNeitherDrawnNorPrinted) {
    // 999 stands for an end item the label does not hold. The circle is set so that a terminator
    // painted without its line would be noticed too.
    TQDXLink* dangling =
        TQDXFactory::AddBaseLink(&fLabel, fA->InID(), 999, kRight, kLeft, ltDirLine);
    dangling->SetToType(ttCircle);
    // A link whose end items are not in its label, as in a label that lost them.
    TQDXLink* link = Link(ltCurve, ttArrow);
    test::TVisualLabel other;
    // The copy brings the identifiers of its ends along, but the new label has no such shapes.
    TQDXBaseItem* copy = other.ReadJsonItem(TQDXItemType::itLink, link->WriteJson());
    for (TQDXBaseItem* item : {static_cast<TQDXBaseItem*>(dangling), copy})
        for (TQDXDrawState state : {dsLabel, dsPreview, dsPrint})
            EXPECT_TRUE(fPass.Record(*item, state, kLinkDpi).empty()) << Ord(state);
}

TEST_F(LinkTest, MillimetreAndInchLabelsDrawAndPrintAlike) {
    const std::vector<TQDLinkType> types = {ltLeftRightTopBottom, ltArc, ltCurve, ltRoundCorner};
    // These are made while fA and fB still belong to the millimetre label; the call to Shapes
    // below moves both pointers to the inch label.
    std::vector<TQDXLink*> mm;
    for (TQDLinkType type : types)
        mm.push_back(Link(type, ttFillArrow));
    test::TVisualLabel inchLabel;
    inchLabel.SetUnits(TQDXUnits::unINCH);
    Shapes(inchLabel);
    for (size_t i = 0; i < types.size(); ++i) {
        TQDXLink* inch = Link(types[i], ttFillArrow);
        for (TQDXDrawState state : {dsPreview, dsPrint}) {
            const QImage a = fPass.Raster(*mm[i], state, 800, 300);
            // Two blank images would also be equal, so the first must have ink before the
            // comparison means anything.
            EXPECT_FALSE(test::InkBox(a).isEmpty());
            // Compared pixel for pixel with no tolerance: the label's units must not shift a route
            // or terminator by even a rounding step that shows.
            EXPECT_EQ(fPass.Raster(*inch, state, 800, 300), a) << Ord(types[i]) << Ord(state);
        }
    }
}

// What RendererSuite needs to run on a link. The sample also places the two shapes it joins, since
// a link without its end items paints nothing, and has a filled arrow at one end and an open one
// at the other.
struct TLinkRenderer {
    using TClass = TQDXLink;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        auto* a =
            TQDXFactory::AddBaseFlow(&aLabel, 10000, 10000, 20000, 10000, TQDXFlowType::ftProcess);
        auto* b =
            TQDXFactory::AddBaseFlow(&aLabel, 50000, 40000, 20000, 10000, TQDXFlowType::ftProcess);
        TQDXLink* link = TQDXFactory::AddBaseLink(&aLabel, a->InID(), b->InID(), 9, 1, ltDirLine);
        link->SetPenWidth(0.3f);
        link->SetFromType(ttFillArrow);
        link->SetToType(ttArrow);
        link->CalcValues(0);
        return link;
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Link, RendererSuite, TLinkRenderer);

} // namespace qdx::vcl
