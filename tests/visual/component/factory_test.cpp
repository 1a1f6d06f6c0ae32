#include "runtime/core/errors.h"
#include "runtime/model/layer.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/renderers/line.h"
#include "visual/renderers/point.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace qdx::vcl {
namespace {

using TPoints = std::vector<std::pair<int64_t, int64_t>>;

TPoints PointsOf(const TQDXBaseItem& aItem) {
    TPoints points;
    for (int32_t i = 1; i <= aItem.NumPoints(); ++i)
        points.emplace_back(aItem.GetPoint(i).bX(), aItem.GetPoint(i).bY());
    return points;
}

TEST(FactoryTest, GivesThePointsInBaseOrLabelUnits) {
    struct TCase {
        const char* name;
        TQDXUnits units;
        std::function<TQDXBaseItem*(TQDXLabelVCL&)> create;
        TPoints points;
    };
    const TCase cases[] = {
        {"base line",
         TQDXUnits::unMM,
         [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseLine(&l, 0, 0, 10000, 5000); },
         {{0, 0}, {10000, 5000}}},
        {"line in inches",
         TQDXUnits::unINCH,
         [](TQDXLabelVCL& l) { return TQDXFactory::AddLine(&l, 0, 0, 1, 0.5f); },
         {{0, 0}, {25400, 12700}}},
        // Base units are never converted, whatever the label shows.
        {"base point on an inch label",
         TQDXUnits::unINCH,
         [](TQDXLabelVCL& l) { return TQDXFactory::AddBasePoint(&l, -3, 7); },
         {{-3, 7}}},
        {"point in centimetres",
         TQDXUnits::unCM,
         [](TQDXLabelVCL& l) { return TQDXFactory::AddPoint(&l, 1.5f, 0.25f); },
         {{15000, 2500}}},
    };
    for (const TCase& c : cases) {
        TQDXLabelVCL label;
        label.SetUnits(c.units);
        TQDXBaseItem* item = c.create(label);
        EXPECT_EQ(PointsOf(*item), c.points) << c.name;
        EXPECT_EQ(label.GetItemsCount(), 1) << c.name;
        EXPECT_FALSE(label.GetPreviewCount() > 0) << c.name;
    }
}

// The layer differs from an item's defaults in every value, so that each copied one shows.
TEST(FactoryTest, CopiesOnlyTheKindsLayerValues) {
    struct TCase {
        const char* name;
        std::function<TQDXBaseItem*(TQDXLabelVCL&)> create;
        bool penWidth;
    };
    const TCase cases[] = {
        {"point", [](TQDXLabelVCL& l) { return TQDXFactory::AddBasePoint(&l, 0, 0); }, false},
        {"point in label units", [](TQDXLabelVCL& l) { return TQDXFactory::AddPoint(&l, 0, 0); },
         false},
        {"line", [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseLine(&l, 0, 0, 1, 1); }, true},
        {"line in label units",
         [](TQDXLabelVCL& l) { return TQDXFactory::AddLine(&l, 0, 0, 1, 1); }, true},
    };
    for (const TCase& c : cases) {
        TQDXLabelVCL label;
        TQDXLayer& layer = *label.GetActiveLayer();
        layer.SetColor(0xFF123456);
        layer.SetPenWidth(0.7f);
        layer.SetLineType(TQDLineType::ii0505);
        layer.SetUnderline(true);
        layer.SetFill(false);
        TQDXLabelVCL plain;
        const float defaultPen =
            plain.CreateItemOfType(TQDXItemType::itPoint, false)->GetPenWidth();
        ASSERT_NE(defaultPen, 0.7f);

        TQDXBaseItem* item = c.create(label);
        EXPECT_EQ(item->GetColor(), 0xFF123456u) << c.name;
        EXPECT_FLOAT_EQ(item->GetPenWidth(), c.penWidth ? 0.7f : defaultPen) << c.name;
        if (auto* line = dynamic_cast<TQDXLine*>(item)) {
            EXPECT_EQ(line->LineType(), TQDLineType::iiSolid) << c.name;
        }
    }
}

TEST(FactoryTest, PointListsAreCheckedBeforeAnythingIsMade) {
    struct TCase {
        std::size_t count;
        std::size_t minimum;
        const char* error; // nullptr: accepted
    };
    const TCase cases[] = {
        {5, 0, "Need even number of values"},
        {4, 0, nullptr}, // the label-unit polygon: two points
        {4, 6, "Polygon needs at leat three points"},
        {5, 6, "Polygon needs at leat three points"},
        {7, 6, "Need even number of values"},
        {6, 6, nullptr},
        {0, 0, nullptr},
    };
    for (const TCase& c : cases) {
        const auto check = [&] { TQDXFactory::CheckPointValues(c.count, c.minimum); };
        if (c.error == nullptr) {
            EXPECT_NO_THROW(check()) << c.count << " of " << c.minimum;
            continue;
        }
        try {
            check();
            ADD_FAILURE() << c.count << " of " << c.minimum << " passed";
        } catch (const EQDXError& e) {
            EXPECT_EQ(e.Text(), QString::fromUtf8(c.error));
        }
    }
}

} // namespace
} // namespace qdx::vcl
