// Each geometric kind alone, filled and unfilled, at every pen width from a hairline to one wider
// than the shape, small and large, on one label drawn through every output a user reaches it
// by. Each output, rasterised at the editor's scale, inks each case where the editor's fresh
// pass inks it. The overlays (the editor's ink alone in red, the other output's in blue) stay in
// $TMPDIR/qdx-outputs to be looked at.

#include "support/visual/output_sheet.h"
#include "visual/component/factory.h"
#include "visual/renderers/arc.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/bezier.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/ellipse.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/level.h"
#include "visual/renderers/line.h"
#include "visual/renderers/package.h"
#include "visual/renderers/polygon.h"
#include "visual/renderers/polyline.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/sector.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

constexpr int64_t kMM = 1000;
constexpr float kPens[] = {0.1f, 0.5f, 2, 8, 15, 40};
// A small box and a large one, in millimetres.
constexpr int64_t kSizes[] = {7400, 40000};
struct TShapeKind {
    std::string name;
    bool fillable;
    // The kind in the box of side aSize whose corner is (aX, aY).
    std::function<TQDXBaseItem*(TQDXLabelVCL&, int64_t aX, int64_t aY, int64_t aSize)> make;
    std::vector<float> pens = {std::begin(kPens), std::end(kPens)};
    std::vector<int64_t> sizes = {std::begin(kSizes), std::end(kSizes)};
};

using TMake = std::function<TQDXBaseItem*(TQDXLabelVCL&, int64_t, int64_t, int64_t)>;

TMake Flow(TQDXFlowType aType) {
    return [aType](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
        return TQDXFactory::AddBaseFlow(&aLabel, x, y, s, s * 2 / 3, aType);
    };
}

// A gauge at 40 of 100, its value in a colour apart from the pen's and the fill's.
TQDXBaseItem* Gauge(TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s, TQDXLevelType aType) {
    TQDXLevel* level = TQDXFactory::AddBaseLevel(&aLabel, x + s / 2, y + s / 2, s / 2);
    level->SetLevelType(aType);
    level->SetMaximum(100);
    level->SetValue(40);
    level->SetValueColor(0xFF80C0FF);
    return level;
}

std::vector<TShapeKind> ShapeKinds() {
    std::vector<TShapeKind> kinds{
        {"line", false,
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBaseLine(&aLabel, x, y, x + s, y + s / 2);
         }},
        {"arrow_line", false,
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBaseArrowLine(&aLabel, x, y + s, x + s, y);
         }},
        {"polyline", false,
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBasePolyLine(&aLabel, {x, y + s, x + s / 4, y, x + s / 2, y + s,
                                                           x + s * 3 / 4, y, x + s, y + s / 2});
         }},
        {"polygon", true,
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBasePolygon(
                 &aLabel, {x, y + s, x + s / 2, y, x + s, y + s, x + s / 2, y + s * 2 / 3});
         }},
        {"bezier", true,
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBaseBezier(&aLabel,
                                               {x, y + s, x, y, x + s / 2, y, x + s / 2, y + s / 2,
                                                x + s / 2, y + s, x + s, y + s, x + s, y});
         }},
        {"arc", false,
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBaseArc(&aLabel, x, y + s / 2, x + s / 2, y, x + s, y + s / 2);
         }},
        {"circle", true,
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBaseCircle(&aLabel, x + s / 2, y + s / 2, s / 2);
         }},
        {"ellipse", true,
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBaseEllipse(&aLabel, x + s / 2, y + s / 4, s / 2, s / 4);
         }},
        {"sector", true,
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBaseSector(&aLabel, x + s / 2, y + s / 2, s / 2, 30, 240);
         }},
        {"rectangle", true,
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBaseRectangle(&aLabel, x, y, s, s * 3 / 4);
         }},
        {"rounded_rectangle", true,
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             TQDXRectangle* box = TQDXFactory::AddBaseRectangle(&aLabel, x, y, s, s * 3 / 4);
             box->SetRadio(static_cast<float>(s) / 5000);
             return box;
         }},
        {"package",
         false,
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBasePackage(&aLabel, x, y, s, s * 3 / 4);
         },
         // The SVG, written without font metrics, lays out the legend of sizes beside the box
         // as the screen does only where its texts fit the box.
         {std::begin(kPens), std::end(kPens)},
         {60300, 90300}},
        {"level", true,
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return Gauge(aLabel, x, y, s, TQDXLevelType::ltFluidHorz);
         }},
        {"level_radial", true,
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return Gauge(aLabel, x, y, s, TQDXLevelType::ltRadialVert);
         }},
    };
    for (int t = 0; t <= Ord(TQDXFlowType::ftEnd); ++t)
        kinds.push_back(
            {"flow_" + std::to_string(t), true, Flow(static_cast<TQDXFlowType>(t)), {0.5f, 8, 40}});
    return kinds;
}

std::vector<TOutputCase> Cases(const TShapeKind& aKind) {
    std::vector<TOutputCase> cases;
    for (const bool filled : {false, true}) {
        if (filled && !aKind.fillable) continue;
        for (const int64_t size : aKind.sizes)
            for (const float pen : aKind.pens) {
                std::string name = aKind.name + (filled ? " filled" : "") + " size " +
                                   std::to_string(size) + " pen " + std::to_string(pen);
                cases.push_back(
                    {name, [=, make = aKind.make](TQDXLabelVCL& aLabel, int64_t x, int64_t y) {
                         TQDXBaseItem* item = make(aLabel, x, y, size);
                         item->SetPenWidth(pen);
                         if (auto* area = dynamic_cast<TQDX2DItem*>(item)) {
                             area->SetFilled(filled);
                             area->SetBackColor(kLightFill);
                         }
                     }});
            }
    }
    return cases;
}

// Every dashed line type at a thin and a thick pen; the size is no whole number of dashes, so
// that no corner falls on a dash's end, where the last rounding decides.
std::vector<TOutputCase> LineTypeCases(const TShapeKind& aKind) {
    std::vector<TOutputCase> cases;
    for (int type = 1; type <= Ord(TQDLineType::ii411); ++type)
        for (const float pen : {0.5f, 2.0f})
            cases.push_back(
                {aKind.name + " line type " + std::to_string(type) + " pen " + std::to_string(pen),
                 [=, make = aKind.make](TQDXLabelVCL& aLabel, int64_t x, int64_t y) {
                     TQDXBaseItem* item =
                         make(aLabel, x, y, std::max<int64_t>(25300, aKind.sizes.front()));
                     item->SetPenWidth(pen);
                     dynamic_cast<IQDXStyle&>(*item).SetLineType(static_cast<TQDLineType>(type));
                 }});
    return cases;
}

// Every terminator at both ends, filled in a colour of its own, at a thin and a thick pen.
std::vector<TOutputCase> EndCases(const TShapeKind& aKind) {
    std::vector<TOutputCase> cases;
    for (int type = 1; type <= Ord(TQDXTermType::ttCross); ++type)
        for (const float pen : {0.5f, 4.0f})
            cases.push_back(
                {aKind.name + " terminator " + std::to_string(type) + " pen " + std::to_string(pen),
                 [=, make = aKind.make](TQDXLabelVCL& aLabel, int64_t x, int64_t y) {
                     TQDXBaseItem* item = make(aLabel, x, y, 30000);
                     item->SetPenWidth(pen);
                     // A filled curve is closed, without ends.
                     if (auto* area = dynamic_cast<TQDX2DItem*>(item)) area->SetFilled(false);
                     auto& ends = dynamic_cast<IQDXSTerm&>(*item);
                     for (const auto set : {&IQDXSTerm::SetFromType, &IQDXSTerm::SetToType})
                         (ends.*set)(static_cast<TQDXTermType>(type));
                     ends.SetFromColor(kLightFill);
                     ends.SetToColor(kLightFill);
                     ends.SetSizeFrom(5);
                     ends.SetSizeTo(5);
                 }});
    return cases;
}

// The kinds on a few pages: each page is drawn, printed and exported once. A name ending in '*'
// takes every kind it begins.
struct TPage {
    const char* name;
    std::vector<std::string> kinds;
    std::function<std::vector<TOutputCase>(const TShapeKind&)> cases = Cases;
    bool Holds(const std::string& aKind) const {
        return std::any_of(kinds.begin(), kinds.end(), [&](const std::string& k) {
            return k.back() == '*' ? aKind.rfind(k.substr(0, k.size() - 1), 0) == 0 : aKind == k;
        });
    }
};

const std::vector<TPage>& Pages() {
    static const std::vector<TPage> pages{
        {"lines", {"line", "arrow_line", "polyline", "polygon", "bezier", "arc"}},
        {"round", {"circle", "ellipse", "sector", "level", "level_radial"}},
        {"boxes", {"rectangle", "rounded_rectangle", "package"}},
        {"flowchart", {"flow_*"}},
        {"line_types",
         {"line", "arrow_line", "polyline", "polygon", "bezier", "arc", "circle", "ellipse",
          "sector", "rectangle", "rounded_rectangle", "package", "flow_0", "flow_1"},
         LineTypeCases},
        {"ends", {"arrow_line", "polyline", "bezier", "arc"}, EndCases},
    };
    return pages;
}

class Outputs : public ::testing::TestWithParam<size_t> {};

TEST_P(Outputs, EveryOutputInksWhereTheEditorDoes) {
    const TPage& page = Pages().at(GetParam());
    std::vector<TOutputCase> cases;
    for (const TShapeKind& kind : ShapeKinds())
        if (page.Holds(kind.name))
            for (TOutputCase& c : page.cases(kind))
                cases.push_back(std::move(c));
    TOutputSheet sheet(std::move(cases));
    ExpectEveryOutputAgrees(sheet, QString::fromLatin1(page.name));
}

INSTANTIATE_TEST_SUITE_P(Shapes, Outputs, ::testing::Range<size_t>(0, Pages().size()),
                         [](const auto& aInfo) { return Pages().at(aInfo.param).name; });

} // namespace
} // namespace qdx::vcl::test
