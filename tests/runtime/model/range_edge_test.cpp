// The modify tools at the edge of the coordinate range: what they make saves and loads back as it
// was, and a result beyond the range or the 32-bit sizes is refused with nothing changed.

#include "modify_fixture.h"

#include "runtime/core/coord_range.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// 33.5 m, the length of the two lines that meet far away.
constexpr int64_t kLong = 33'500'000;

// A label that reads every kind back.
class TReloadLabel : public TModifyLabel {
public:
    TQDXBaseItem* CreateItemOfType(TQDXItemType aType, bool aPreview) override {
        return CreateHeadlessItem(this, aType, aPreview);
    }
};

// The document read into a fresh label gives back every record.
void ExpectReloads(TModifyLabel& aLabel) {
    QByteArray bytes;
    aLabel.SaveToStream(bytes);
    TReloadLabel loaded;
    ASSERT_NO_THROW(loaded.LoadFromStream(bytes));
    EXPECT_EQ(loaded.Records(), aLabel.Records());
}

// A line along y = 0 and one that rises by 1 µm over its 33.5 m from aOffset above it: their
// lines cross aOffset × 33.5 m to the left (join) or, falling, to the right (extend).
struct TFarCase {
    int64_t offset;
    bool made;
};
constexpr TFarCase kFarCases[] = {{20'000, true}, {80'000, false}};

TEST(RangeEdge, JoinMeetsOnlyACrossingWithinTheRange) {
    for (const TFarCase& c : kFarCases) {
        SCOPED_TRACE(c.offset);
        TModifyAction action(TQDXEdAction::eaJoin, TQDXEdState::edSecondRef);
        TModifyLabel label;
        TQDXBaseItem* first = label.Line(0, 0, kLong, 0);
        TQDXBaseItem* second = label.Line(0, c.offset, kLong, c.offset + 1);
        label.Edges({first});
        TModifyAction::Points({{1000, 0}});
        const std::vector<QByteArray> before = label.Records();
        EXPECT_EQ(label.UpdateCurAction(second, 1000, c.offset), c.made);
        if (!c.made) {
            EXPECT_EQ(label.Records(), before);
            continue;
        }
        EXPECT_LT(std::min(first->GetPoint(1).bX(), first->GetPoint(2).bX()), -kLong);
        ExpectReloads(label);
    }
}

TEST(RangeEdge, ExtendReachesOnlyABoundaryWithinTheRange) {
    for (const TFarCase& c : kFarCases) {
        SCOPED_TRACE(c.offset);
        TModifyLabel label;
        TQDXBaseItem* boundary = label.Line(0, c.offset, kLong, c.offset - 1);
        TQDXBaseItem* target = label.Line(0, 0, 1000, 0);
        const std::vector<QByteArray> before = label.Records();
        EXPECT_EQ(label.ExtendLines(boundary, target, 900, 0), c.made);
        if (!c.made) {
            EXPECT_EQ(label.Records(), before);
            continue;
        }
        EXPECT_GT(std::max(target->GetPoint(1).bX(), target->GetPoint(2).bX()), kLong);
        ExpectReloads(label);
    }
}

// Offset copies of shapes at the range's edge and of a rectangle just under the 32-bit height:
// inward they are made, outward refused.
TEST(RangeEdge, OffsetCopiesStayWithinTheRangeAndTheSizes) {
    constexpr int64_t kEdge = kMaxCoord - 500'000; // half the offset from the edge
    constexpr int64_t kTall = 2'147'483'000;       // 2^31 - 648 units
    struct TCase {
        const char* name;
        std::function<TQDXBaseItem*(TModifyLabel&)> base;
        TTrimXY inside, outside;
    };
    const TCase cases[] = {
        {"ellipse",
         [](TModifyLabel& l) {
             return l.AddBaseEllipse(kEdge - 2'000'000, 0, 2'000'000, 1'500'000);
         },
         {kEdge - 2'000'000, 0},
         {kEdge - 250'000, 1'400'000}},
        {"circle",
         [](TModifyLabel& l) { return l.Circle(0, kEdge - 2'000'000, 2'000'000); },
         {0, kEdge - 2'000'000},
         {0, kEdge + 250'000}},
        {"rectangle",
         [](TModifyLabel& l) { return l.Rect(0, 0, 10'000'000, kTall); },
         {5'000'000, kTall / 2},
         {20'000'000, kTall / 2}},
        {"line",
         [](TModifyLabel& l) { return l.Line(0, kEdge, 10'000, kEdge); },
         {5'000, 0},
         {5'000, kMaxCoord}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool outward : {false, true}) {
            SCOPED_TRACE(outward ? "outward" : "inward");
            TModifyLabel label;
            TQDXBaseItem* base = c.base(label);
            if (auto* back = dynamic_cast<IQDXBack*>(base)) back->SetFilled(true);
            const std::vector<QByteArray> before = label.Records();
            const TTrimXY side = outward ? c.outside : c.inside;
            TQDXBaseItem* copy = OffsetPick(label, base, 1'000'000, side.first, side.second);
            if (outward) {
                EXPECT_EQ(copy, nullptr);
                EXPECT_EQ(label.Records(), before);
            } else {
                ASSERT_NE(copy, nullptr);
                ExpectReloads(label);
            }
        }
    }
}

// Three points in range but almost in line: the arc through them would be far larger than the
// range, and the arc keeps the circle it had.
TEST(RangeEdge, AnArcThroughPointsAlmostInLineTakesNoCircleBeyondTheRange) {
    TModifyLabel label;
    TQDXBaseItem* arc = label.Arc3({{-500'000'000'000, 0}, {0, 1}, {500'000'000'000, 0}});
    for (int32_t i = 1; i <= arc->NumPoints(); ++i) {
        EXPECT_LE(std::llabs(arc->GetPoint(i).bX()), kMaxCoord);
        EXPECT_LE(std::llabs(arc->GetPoint(i).bY()), kMaxCoord);
    }
    ExpectReloads(label);
}

} // namespace
} // namespace qdx::test
