#include "renderer_suite.h"
#include "support/visual/render_pass.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/renderers/arc.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/ellipse.h"
#include "visual/renderers/sector.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;

constexpr int32_t kRoundDpi = 254; // 10 pixels a millimetre

// The nearest the path comes to aPoint, sampled finely.
double Nearest(const QPainterPath& aPath, QPointF aPoint) {
    double best = 1e9;
    for (int i = 0; i <= 2000; ++i)
        best = std::min(best, QLineF(aPath.pointAtPercent(i / 2000.0), aPoint).length());
    return best;
}

// An arc whose turning sense the test can flip, as a change of the stored flag alone.
class TFlipArc : public TQDXArc {
public:
    using TQDXArc::TQDXArc;
    void Flip() { fClockWise = !fClockWise; }
};

// Where an arrow points, from between its wing ends to its tip: degrees counter-clockwise as
// seen on the page, 90 straight up.
double ArrowDirection(const std::vector<test::TPainted>& aWings, QPointF aTip) {
    const QPointF a = aWings[0].fPath.elementAt(1), b = aWings[1].fPath.elementAt(1);
    const QPointF pointing = aTip - (a + b) / 2;
    return std::atan2(-pointing.y(), pointing.x()) * 180 / std::numbers::pi;
}

double TurnBetween(double a, double b) {
    return std::fmod(std::fabs(a - b) + 360, 360);
}

TEST(RoundRenderersTest, ArcPassesThroughItsMiddleBothWays) {
    TQDXLabelVCL label;
    // A quarter of a circle of radius 20 mm about (30, 30) mm, both ways round.
    const int64_t h1[] = {50000, 30000}, h3[] = {30000, 50000};
    const double c = 30000 + 20000 * std::numbers::sqrt2 / 2;
    for (bool reverse : {false, true}) {
        const int64_t* a = reverse ? h3 : h1;
        const int64_t* b = reverse ? h1 : h3;
        TQDXArc* arc =
            TQDXFactory::AddBaseArc(&label, a[0], a[1], int64_t(c), int64_t(c), b[0], b[1]);
        arc->SetPenWidth(0);
        const TQDXPto mid = arc->GetPto(2);
        const QPointF want(mid.bX() / 100.0, mid.bY() / 100.0);
        test::TRenderPass pass;
        for (TQDXDrawState state : {dsPreview, dsPrint}) {
            const auto painted = pass.Record(*arc, state, kRoundDpi);
            ASSERT_EQ(painted.size(), 1u);
            EXPECT_LT(Nearest(painted[0].fPath, want), 0.5) << reverse << Ord(state);
            // A quarter, not the other three quarters.
            EXPECT_GT(Nearest(painted[0].fPath, QPointF(100, 300)), 50) << reverse;
            EXPECT_DOUBLE_EQ(painted[0].fPen.widthF(), 1.0);
        }
    }
}

TEST(RoundRenderersTest, ArcTerminatorsFollowTheTangent) {
    TQDXLabelVCL label;
    // Centre (30, 30) mm, radius 20 mm, from the right-hand point through the bottom to the left.
    auto* arc = new TFlipArc(&label, 50000, 30000, 30000, 50000, 10000, 30000, false);
    arc->SetFromType(TQDXTermType::ttArrow);
    arc->SetToType(TQDXTermType::ttArrow);
    test::TRenderPass pass;
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        const auto first = pass.Record(*arc, state, kRoundDpi);
        ASSERT_EQ(first.size(), 5u);
        // The start at (50, 30) mm points up, the end at (10, 30) mm up as well: away from the
        // arc along the tangent, not along a chord.
        const double start = ArrowDirection({first[1], first[2]}, QPointF(500, 300));
        const double end = ArrowDirection({first[3], first[4]}, QPointF(100, 300));
        EXPECT_NEAR(TurnBetween(start, 90), 0, 0.5) << Ord(state) << ' ' << start;
        EXPECT_NEAR(TurnBetween(end, 90), 0, 0.5) << Ord(state) << ' ' << end;

        arc->Flip();
        const auto flipped = pass.Record(*arc, state, kRoundDpi);
        arc->Flip();
        EXPECT_NEAR(TurnBetween(ArrowDirection({flipped[1], flipped[2]}, QPointF(500, 300)), start),
                    180, 0.5);
        EXPECT_NEAR(TurnBetween(ArrowDirection({flipped[3], flipped[4]}, QPointF(100, 300)), end),
                    180, 0.5);
    }
}

TEST(RoundRenderersTest, InvisibleFillAndNoPenDrawNothing) {
    TQDXLabelVCL label;
    TQDX2DItem* items[] = {TQDXFactory::AddBaseCircle(&label, 20000, 20000, 10000),
                           TQDXFactory::AddBaseEllipse(&label, 20000, 20000, 10000, 5000),
                           TQDXFactory::AddBaseSector(&label, 20000, 20000, 10000, 0, 90)};
    test::TRenderPass pass;
    for (TQDX2DItem* item : items) {
        item->SetFilled(true);
        item->SetBackColor(0x00FF0000);
        item->SetPenWidth(0);
        EXPECT_TRUE(pass.Record(*item, dsPreview, kRoundDpi).empty()) << Ord(item->ItemType());
        item->SetBackColor(0x80FF0000);
        const auto painted = pass.Record(*item, dsPreview, kRoundDpi);
        ASSERT_EQ(painted.size(), 1u) << Ord(item->ItemType());
        EXPECT_EQ(painted[0].fBrush.color(), QColor(255, 0, 0, 128));
    }
}

TEST(RoundRenderersTest, SectorOpeningAndQuarterTurn) {
    TQDXLabelVCL label;
    // Centre (20, 20) mm, radius 10 mm: (200, 200) pixels, radius 100.
    TQDXSector* sector = TQDXFactory::AddBaseSector(&label, 20000, 20000, 10000, 0, 90);
    sector->SetFilled(false);
    sector->SetPenWidth(0.2f);
    const QPointF centre(200, 200);
    const auto touchesCentre = [&](const QPainterPath& aPath) {
        for (int i = 0; i < aPath.elementCount(); ++i)
            if (QLineF(aPath.elementAt(i), centre).length() < 1) return true;
        return false;
    };
    test::TRenderPass pass;
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        sector->SetAngleGap(360);
        auto painted = pass.Record(*sector, state, kRoundDpi);
        ASSERT_EQ(painted.size(), 1u);
        EXPECT_FALSE(touchesCentre(painted[0].fPath)) << Ord(state);
        EXPECT_EQ(painted[0].fPath.boundingRect(), QRectF(100, 100, 200, 200));

        sector->SetAngleGap(359.9f);
        painted = pass.Record(*sector, state, kRoundDpi);
        EXPECT_TRUE(touchesCentre(painted[0].fPath)) << Ord(state);

        // Turned a quarter, a slice that starts at 0 starts straight up.
        sector->SetAngleGap(45);
        sector->SetAngle(TQDXAngle::ag90);
        painted = pass.Record(*sector, state, kRoundDpi);
        const QPainterPath& slice = painted[0].fPath;
        EXPECT_EQ(QPointF(slice.elementAt(0)), centre);
        EXPECT_LT(QLineF(slice.elementAt(1), QPointF(200, 100)).length(), 1e-3) << Ord(state);
        // Clockwise on the page: toward the upper right.
        EXPECT_GT(slice.boundingRect().right(), 250) << Ord(state);
        EXPECT_LT(slice.boundingRect().left(), 200.5) << Ord(state);
        sector->SetAngle(TQDXAngle::ag0);
        EXPECT_EQ(slice.fillRule(), state == dsPrint ? Qt::OddEvenFill : Qt::WindingFill);
    }
}

// Renderer suite samples: outlined 0.5 mm wide, the closed ones filled.
template <class TItem> TItem* StrokedRound(TItem* aItem) {
    aItem->SetPenWidth(0.5f);
    static_cast<TQDXBaseItem*>(aItem)->SetColor(0xFF102030);
    return aItem;
}
template <class TItem> TItem* FilledRound(TItem* aItem) {
    StrokedRound(aItem)->SetFilled(true);
    aItem->SetBackColor(0xFF00FF00);
    return aItem;
}

// Through three points, the upper half of a circle round (30, 30) mm.
struct TArcRenderer {
    using TClass = TQDXArc;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        return StrokedRound(
            TQDXFactory::AddBaseArc(&aLabel, 45000, 30000, 30000, 15000, 15000, 30000));
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Arc, RendererSuite, TArcRenderer);

struct TCircleRenderer {
    using TClass = TQDXCircle;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        return FilledRound(TQDXFactory::AddBaseCircle(&aLabel, 30000, 30000, 15000));
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Circle, RendererSuite, TCircleRenderer);

struct TEllipseRenderer {
    using TClass = TQDXEllipse;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        return FilledRound(TQDXFactory::AddBaseEllipse(&aLabel, 30000, 30000, 20000, 10000));
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Ellipse, RendererSuite, TEllipseRenderer);

struct TSectorRenderer {
    using TClass = TQDXSector;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        return FilledRound(TQDXFactory::AddBaseSector(&aLabel, 30000, 30000, 15000, 30, 100));
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Sector, RendererSuite, TSectorRenderer);

} // namespace
} // namespace qdx::vcl
