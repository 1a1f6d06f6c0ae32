/*
 * Checks the geometry that the factory's dimension calls store in an item: eight points, worked
 * out from the arguments, the active style's extension and the drawing scale. TDimLabel fixes the
 * extension and the scale, and EightPoints reads the result back for an exact comparison. Further
 * tests cover lines that make no angle, calls in label units against calls in base units, and the
 * colour and pen taken from the layer.
 */
#include "runtime/core/units.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/dim.h"

#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <utility>
#include <vector>

namespace qdx::vcl {
namespace {

using TDimPoints = std::vector<std::pair<int64_t, int64_t>>;

// The eight points a factory operation stores, as it returns them.
TDimPoints EightPoints(const TQDXBaseItem& aItem) {
    // The item numbers its points from 1 and the returned list from 0, so point 5 is element 4.
    TDimPoints points;
    for (int32_t i = 1; i <= 8; ++i)
        points.emplace_back(aItem.GetPoint(i).bX(), aItem.GetPoint(i).bY());
    return points;
}

// A label whose active style has a 3 mm extension, at drawing scale aScale.
class TDimLabel : public TQDXLabelVCL {
public:
    explicit TDimLabel(int32_t aScale = 1) {
        GetActiveDimStyle()->SetExtSize(3);
        // Scale 1 leaves the label in its initial mode. Any other scale needs drawing mode, which
        // therefore has to be set before the scale.
        if (aScale != 1) {
            SetEditorMode(TQDXEditorMode::emDrawing);
            Measure()->SetDrawScale(aScale);
        }
    }
};

// Angles are in radians. The float value misses π by so little that the y coordinates below still
// round to 0.
constexpr float kHalfTurn = static_cast<float>(std::numbers::pi);

TEST(DimFactoryTest, RadiusAndDiameterFormsStoreTheirEightPoints) {
    struct TCase {
        const char* name;
        int32_t scale;
        std::function<TQDXDim*(TQDXBaseLabel*)> create;
        TQDDimType type;
        TDimPoints points;
    };
    using enum TQDDimType;
    // The extension of 3 mm is 3000 base units. The first forms end two extensions beyond the
    // radius: 10000 + 2 × 3000 = 16000. The outer forms bend after one and end after three: 13000
    // and 19000. At scale 50 only the outer forms grow: 10000 + 50 × 3000 = 160000 and 10000 + 50
    // × 9000 = 460000.
    const TCase cases[] = {
        {"radius to the right",
         1,
         [](TQDXBaseLabel* l) { return TQDXFactory::AddBaseDimRadial1(l, 0, 0, 10000, 0); },
         dmtRadial1,
         {{0, 0}, {10000, 0}, {10000, 0}, {16000, 0}, {0, 0}, {10000, 0}, {10000, 0}, {16000, 0}}},
        {"radius to the left",
         1,
         [](TQDXBaseLabel* l) { return TQDXFactory::AddBaseDimRadial1(l, 0, 0, 10000, kHalfTurn); },
         dmtRadial1,
         {{0, 0},
          {-10000, 0},
          {-10000, 0},
          {-16000, 0},
          {0, 0},
          {-10000, 0},
          {-10000, 0},
          {-16000, 0}}},
        // The first forms' shoulder ignores the drawing scale.
        {"radius at scale 50",
         50,
         [](TQDXBaseLabel* l) { return TQDXFactory::AddBaseDimRadial1(l, 0, 0, 10000, 0); },
         dmtRadial1,
         {{0, 0}, {10000, 0}, {10000, 0}, {16000, 0}, {0, 0}, {10000, 0}, {10000, 0}, {16000, 0}}},
        {"outer radius",
         1,
         [](TQDXBaseLabel* l) { return TQDXFactory::AddBaseDimRadial2(l, 0, 0, 10000, 0); },
         dmtRadial2,
         {{0, 0}, {10000, 0}, {13000, 0}, {19000, 0}, {0, 0}, {10000, 0}, {10000, 0}, {19000, 0}}},
        {"outer radius at scale 50",
         50,
         [](TQDXBaseLabel* l) { return TQDXFactory::AddBaseDimRadial2(l, 0, 0, 10000, 0); },
         dmtRadial2,
         {{0, 0},
          {10000, 0},
          {160000, 0},
          {460000, 0},
          {0, 0},
          {10000, 0},
          {10000, 0},
          {460000, 0}}},
        {"outer diameter",
         1,
         [](TQDXBaseLabel* l) { return TQDXFactory::AddBaseDimDiameter2(l, 0, 0, 10000, 0); },
         dmtDiameter2,
         {{0, 0}, {10000, 0}, {13000, 0}, {19000, 0}, {0, 0}, {10000, 0}, {10000, 0}, {19000, 0}}},
        // P, P', P, Q, P, P', P', Q.
        {"diameter",
         1,
         [](TQDXBaseLabel* l) { return TQDXFactory::AddBaseDimDiameter1(l, 0, 0, 10000, 0); },
         dmtDiameter1,
         {{10000, 0},
          {-10000, 0},
          {10000, 0},
          {16000, 0},
          {10000, 0},
          {-10000, 0},
          {-10000, 0},
          {16000, 0}}},
    };
    for (const TCase& c : cases) {
        TDimLabel label(c.scale);
        // Stops here if the label did not take the scale, since the scaled rows would otherwise be
        // compared at a scale they were not written for.
        ASSERT_EQ(label.Measure()->DrawScale(), c.scale) << c.name;
        TQDXDim* dim = c.create(&label);
        EXPECT_EQ(dim->DimType(), c.type) << c.name;
        EXPECT_EQ(EightPoints(*dim), c.points) << c.name;
    }
}

// At a scale past 2^31 / extension the product would wrap in 32 bits.
TEST(DimFactoryTest, OuterFormsMultiplyTheExtensionIn64Bits) {
    // At the largest drawing scale, 2 km out: the points lie past the 32-bit range.
    TDimLabel label(100000);
    ASSERT_EQ(label.Measure()->DrawScale(), 100000);
    // The radius alone still fits into 32 bits; it is the sum with the scaled extension that does
    // not.
    constexpr int64_t radius = 2000000000;
    TQDXDim* dim = TQDXFactory::AddBaseDimRadial2(&label, 0, 0, radius, 0);
    // 3000 × 100000 added to the radius gives 2,300,000,000, above the 32-bit limit of
    // 2,147,483,647; the next point lies at 2,900,000,000. The braces make the expected product 64
    // bits wide as well.
    EXPECT_EQ(dim->GetPoint(3).bX(), radius + int64_t{3000} * 100000);
    EXPECT_EQ(dim->GetPoint(4).bX(), radius + int64_t{9000} * 100000);
}

TEST(DimFactoryTest, AngleRunsItsArcThroughThePlacement) {
    TDimLabel label;
    TQDXDim* dim = TQDXFactory::AddBaseDimAngle(&label, 0, 0, 10000, 0, 0, 0, 0, 10000, 5000, 5000);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->DimType(), TQDDimType::dmtAngle);
    // The placement (5000, 5000) is √2 × 5000 ≈ 7071 from the corner. Points 5 and 6 lie at that
    // distance along each line, so an arc through them also passes through the placement, which is
    // stored as points 7 and 8.
    EXPECT_EQ(EightPoints(*dim), (TDimPoints{{0, 0},
                                             {10000, 0},
                                             {0, 0},
                                             {0, 10000},
                                             {7071, 0},
                                             {0, 7071},
                                             {5000, 5000},
                                             {5000, 5000}}));
    // Placed in the opposite quarter, both lines turn to face the placement.
    TQDXDim* outer =
        TQDXFactory::AddBaseDimAngle(&label, 0, 0, 10000, 0, 0, 0, 0, 10000, -5000, -5000);
    ASSERT_NE(outer, nullptr);
    // Elements 4 and 5 are points 5 and 6. The distance is again 7071, now measured along the
    // extensions of the lines beyond the corner.
    EXPECT_EQ(EightPoints(*outer)[4], (std::pair<int64_t, int64_t>{-7071, 0}));
    EXPECT_EQ(EightPoints(*outer)[5], (std::pair<int64_t, int64_t>{0, -7071}));
    EXPECT_EQ(EightPoints(*outer)[6], (std::pair<int64_t, int64_t>{-5000, -5000}));
}

TEST(DimFactoryTest, ParallelLinesMakeNoAngle) {
    TDimLabel label;
    // One unrelated item is added first, so that a count of 1 at the end shows that the refused
    // calls neither added an item nor removed one.
    TQDXFactory::AddBaseLine(&label, 0, 0, 1, 1);
    // Both lines are horizontal, at y = 0 and y = 5000, so they have no corner to measure from.
    EXPECT_EQ(TQDXFactory::AddBaseDimAngle(&label, 0, 0, 10000, 0, 0, 5000, 10000, 5000, 1, 1),
              nullptr);
    // The form in label units has to refuse as well: both of these lines climb one unit for each
    // unit across.
    EXPECT_EQ(TQDXFactory::AddDimAngle(&label, 0, 0, 10, 10, 0, 5, 10, 15, 1, 1), nullptr);
    EXPECT_EQ(label.GetItemsCount(), 1);
}

// The label-unit forms convert every coordinate and the radius, never the angle.
TEST(DimFactoryTest, LabelUnitFormsEqualTheBaseFormsOfTheConvertedValues) {
    // Converts inches to base units, 25400 to the inch. It has to name the same unit that the
    // labels below are set to.
    const auto v = [](float aInches) { return SetValue(aInches, TQDXUnits::unINCH); };
    using TMake = std::function<TQDXDim*(TQDXBaseLabel*)>;
    // Each pair holds the call in label units and the same call in base units with every length
    // passed through v. The angle 2 stands unconverted in both.
    const std::pair<TMake, TMake> pairs[] = {
        {[](TQDXBaseLabel* l) { return TQDXFactory::AddDim(l, 0.5f, 1, 2, 1.25f, 1, 2); },
         [&](TQDXBaseLabel* l) {
             return TQDXFactory::AddBaseDim(l, v(0.5f), v(1), v(2), v(1.25f), v(1), v(2));
         }},
        {[](TQDXBaseLabel* l) {
             return TQDXFactory::AddDimAngle(l, 0, 0, 1, 0, 0, 0, 0.5f, 1, 0.3f, 0.2f);
         },
         [&](TQDXBaseLabel* l) {
             return TQDXFactory::AddBaseDimAngle(l, 0, 0, v(1), 0, 0, 0, v(0.5f), v(1), v(0.3f),
                                                 v(0.2f));
         }},
        {[](TQDXBaseLabel* l) { return TQDXFactory::AddDimRadial1(l, 1, 1, 0.5f, 2); },
         [&](TQDXBaseLabel* l) {
             return TQDXFactory::AddBaseDimRadial1(l, v(1), v(1), v(0.5f), 2);
         }},
        {[](TQDXBaseLabel* l) { return TQDXFactory::AddDimRadial2(l, 1, 1, 0.5f, 2); },
         [&](TQDXBaseLabel* l) {
             return TQDXFactory::AddBaseDimRadial2(l, v(1), v(1), v(0.5f), 2);
         }},
        {[](TQDXBaseLabel* l) { return TQDXFactory::AddDimDiameter1(l, 1, 1, 0.5f, 2); },
         [&](TQDXBaseLabel* l) {
             return TQDXFactory::AddBaseDimDiameter1(l, v(1), v(1), v(0.5f), 2);
         }},
        {[](TQDXBaseLabel* l) { return TQDXFactory::AddDimDiameter2(l, 1, 1, 0.5f, 2); },
         [&](TQDXBaseLabel* l) {
             return TQDXFactory::AddBaseDimDiameter2(l, v(1), v(1), v(0.5f), 2);
         }},
    };
    int n = 0;
    for (const auto& [unitForm, baseForm] : pairs) {
        TDimLabel label;
        label.SetUnits(TQDXUnits::unINCH);
        TQDXDim* a = unitForm(&label);
        // Both items go on the same label, so they share one style and scale and any difference
        // comes from the conversion.
        TQDXDim* b = baseForm(&label);
        EXPECT_EQ(a->DimType(), b->DimType()) << n;
        EXPECT_EQ(EightPoints(*a), EightPoints(*b)) << n;
        ++n;
    }
}

TEST(DimFactoryTest, ArrowLinesAndDimensionsTakeTheLayersColourAndPen) {
    TDimLabel label;
    label.SetUnits(TQDXUnits::unINCH);
    TQDXLayer& layer = *label.GetActiveLayer();
    // The layer is set up before the items are made, because they take over its colour and pen.
    layer.SetColor(0xFF123456);
    layer.SetPenWidth(0.7f);
    layer.SetLineType(TQDLineType::ii0505);
    TQDXArrowLine* arrow = TQDXFactory::AddArrowLine(&label, 0, 0, 1, 0.5f);
    EXPECT_EQ(arrow->GetPoint(1).bX(), 0);
    EXPECT_EQ(arrow->GetPoint(1).bY(), 0);
    // One inch is 25400 base units and half an inch is 12700, so the end point was converted from
    // the label's unit.
    EXPECT_EQ(arrow->GetPoint(2).bX(), 25400);
    EXPECT_EQ(arrow->GetPoint(2).bY(), 12700);
    EXPECT_EQ(arrow->GetColor(), 0xFF123456u);
    EXPECT_FLOAT_EQ(arrow->GetPenWidth(), 0.7f);
    // The line type is not taken over: the arrow line stays solid although the layer holds ii0505.
    EXPECT_EQ(arrow->GetLineType(), TQDLineType::iiSolid);
    // This form takes base units even though the label is set to inches.
    TQDXDim* dim = TQDXFactory::AddBaseDim(&label, 0, 0, 10000, 0, 5000, 5000);
    EXPECT_EQ(dim->GetColor(), 0xFF123456u);
    EXPECT_FLOAT_EQ(dim->GetPenWidth(), 0.7f);
    EXPECT_EQ(label.GetItemsCount(), 2);
}

} // namespace
} // namespace qdx::vcl
