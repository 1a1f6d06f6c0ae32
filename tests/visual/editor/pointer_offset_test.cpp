// The offset tool on items collapsed to a point, as a user runs it: a click on the item, the
// distance typed, a click on the side. A copy that can grow lies around the point; any other is
// refused as for a kind without a copy. Mended: a line of no length and an arc of no radius or
// sweep left a copy of no size in the sheet's corner.

#include "pointer_fixture.h"

#include "visual/component/factory.h"
#include "visual/renderers/arc.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/line.h"
#include "visual/renderers/rectangle.h"

#include <QTest>
#include <functional>
#include <ostream>

namespace qdx::vcl::test {
namespace {

constexpr int64_t kAtX = 40000, kAtY = 30000;

struct TPickedCase {
    const char* name;
    std::function<TQDXBaseItem*(TQDXLabelVCL&)> base;
    const char* distance;
    // The copy's corners; empty: refused.
    std::vector<std::pair<int64_t, int64_t>> want;
};
void PrintTo(const TPickedCase& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}

// Where the engine and the surface stand after the side pick.
struct TAfterPick {
    TQDXEdAction action;
    TQDXEdState state;
    int cursor;
    int32_t selected;
    bool operator==(const TAfterPick&) const = default;
};

class PointerOffsetTest : public PointerTest, public testing::WithParamInterface<TPickedCase> {
protected:
    // Offsets the item picked at (aX, aY) by the typed distance toward a point beside it.
    TAfterPick Offset(int64_t aX, int64_t aY, const char* aDistance) {
        Act(TQDXEdAction::eaEquidist);
        Click(At(aX, aY));
        EXPECT_EQ(TAct::fCurState, TQDXEdState::edPick1Distance);
        QTest::keyClicks(&Surface(), QString::fromLatin1(aDistance));
        QTest::keyClick(&Surface(), Qt::Key_Return);
        EXPECT_EQ(TAct::fCurState, TQDXEdState::edPickSide);
        Click(At(aX + 5000, aY + 3000));
        return {TAct::fCurAction, TAct::fCurState, Surface().CursorId(),
                fLabel.GetSelectionCount()};
    }
};

TEST_P(PointerOffsetTest, CollapsedItemIsCopiedAroundItsPointOrRefused) {
    const TPickedCase& c = GetParam();
    // A kind without a copy shows how the tool ends a refused pick.
    TQDXBaseItem* arrow = TQDXFactory::AddBaseArrowLine(&fLabel, 10000, 70000, 90000, 70000);
    const TAfterPick refused = Offset(50000, 70000, "5");
    ASSERT_EQ(refused.action, TQDXEdAction::eaSelection);
    c.base(fLabel);
    // The last step before the pick, which an Undo after a refused pick takes back.
    const TAlphaColor colour = arrow->GetColor();
    arrow->SetColor(0xFF112233);
    fLabel.RemoveState(TQDXLabelState::lsModified);
    const TAfterPick after = Offset(kAtX, kAtY, c.distance);
    if (c.want.empty()) {
        EXPECT_EQ(fLabel.ItemsCount(), 2);
        EXPECT_FALSE(fLabel.Modified());
        EXPECT_EQ(after, refused);
        fLabel.Undo();
        EXPECT_EQ(arrow->GetColor(), colour);
        return;
    }
    ASSERT_EQ(fLabel.ItemsCount(), 3);
    const TQDXBaseItem* copy = fLabel.GetItem(3);
    EXPECT_EQ(copy->GetPoint(1), TQDXPto::DefineBase(c.want[0].first, c.want[0].second));
    EXPECT_EQ(copy->GetPoint(2), TQDXPto::DefineBase(c.want[1].first, c.want[1].second));
    // The copy is one step.
    fLabel.Undo();
    EXPECT_EQ(fLabel.ItemsCount(), 2);
    EXPECT_EQ(arrow->GetColor(), 0xFF112233);
}

const std::vector<std::pair<int64_t, int64_t>> kGrown{{kAtX - 5000, kAtY - 5000},
                                                      {kAtX + 5000, kAtY + 5000}};

INSTANTIATE_TEST_SUITE_P(
    Kinds, PointerOffsetTest,
    testing::Values(
        TPickedCase{
            "LineOfNoLength",
            [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseLine(&l, kAtX, kAtY, kAtX, kAtY); },
            "5",
            {}},
        TPickedCase{
            "ArcOfNoRadius",
            [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseArc(&l, kAtX, kAtY, 0, 0.0f, 1.0f); },
            "5",
            {}},
        TPickedCase{"ArcOfNoSweep",
                    [](TQDXLabelVCL& l) {
                        return TQDXFactory::AddBaseArc(&l, kAtX - 5000, kAtY, 5000, 0.0f, 0.0f);
                    },
                    "5",
                    {}},
        TPickedCase{
            "RectangleOfNoSize",
            [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseRectangle(&l, kAtX, kAtY, 0, 0); },
            "5", kGrown},
        TPickedCase{
            "RectangleOfNoSizeAtNoDistance",
            [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseRectangle(&l, kAtX, kAtY, 0, 0); },
            "0",
            {}},
        TPickedCase{"CircleOfNoRadius",
                    [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseCircle(&l, kAtX, kAtY, 0); },
                    "5", kGrown},
        TPickedCase{"CircleOfNoRadiusAtNoDistance",
                    [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseCircle(&l, kAtX, kAtY, 0); },
                    "0",
                    {}}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

} // namespace
} // namespace qdx::vcl::test
