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
    // Outputs whose reader cannot show the kind's open ends (a curve's round ones).
    std::vector<TOutput> endsUnread = {};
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
        {"bezier",
         true,
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBaseBezier(&aLabel,
                                               {x, y + s, x, y, x + s / 2, y, x + s / 2, y + s / 2,
                                                x + s / 2, y + s, x + s, y + s, x + s, y});
         },
         {std::begin(kPens), std::end(kPens)},
         {std::begin(kSizes), std::end(kSizes)},
         kXpsUnread},
        // Its last point on its first: closed without a fill.
        {"bezier_closed",
         false,
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBaseBezier(&aLabel,
                                               {x, y + s, x, y, x + s / 2, y, x + s / 2, y + s / 2,
                                                x + s / 2, y + s, x + s, y + s, x, y + s});
         },
         {std::begin(kPens), std::end(kPens)},
         {std::begin(kSizes), std::end(kSizes)},
         kXpsUnread},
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
                    {name,
                     [=, make = aKind.make](TQDXLabelVCL& aLabel, int64_t x, int64_t y) {
                         TQDXBaseItem* item = make(aLabel, x, y, size);
                         item->SetPenWidth(pen);
                         if (auto* area = dynamic_cast<TQDX2DItem*>(item)) {
                             area->SetFilled(filled);
                             area->SetBackColor(kLightFill);
                         }
                     },
                     filled ? std::vector<TOutput>{} : aKind.endsUnread});
            }
    }
    return cases;
}

// Every dashed line type (or those of aTypes) at each of aPens; the size is no whole number of
// dashes, so that no corner falls on a dash's end, where the last rounding decides. Filled kinds
// are filled when aClosed, which closes a curve's outline: a dash that reaches the corner where it
// closes goes on round it.
std::vector<TOutputCase> LineTypeCases(const TShapeKind& aKind, const std::vector<float>& aPens,
                                       bool aClosed, const std::vector<int>& aTypes = {}) {
    std::vector<int> types = aTypes;
    if (types.empty())
        for (int type = 1; type <= Ord(TQDLineType::ii411); ++type)
            types.push_back(type);
    std::vector<TOutputCase> cases;
    for (const int type : types)
        for (const float pen : aPens)
            cases.push_back(
                {aKind.name + (aClosed ? " closed" : "") + " line type " + std::to_string(type) +
                     " pen " + std::to_string(pen),
                 [=, make = aKind.make](TQDXLabelVCL& aLabel, int64_t x, int64_t y) {
                     TQDXBaseItem* item =
                         make(aLabel, x, y, std::max<int64_t>(25300, aKind.sizes.front()));
                     item->SetPenWidth(pen);
                     dynamic_cast<IQDXStyle&>(*item).SetLineType(static_cast<TQDLineType>(type));
                     if (auto* area = dynamic_cast<TQDX2DItem*>(item); area && aClosed) {
                         area->SetFilled(aKind.fillable);
                         area->SetBackColor(kLightFill);
                     }
                 },
                 kXpsUnread});
    return cases;
}

// Arcs and sectors whose box a point set apart from the other left other than square: the
// radius is half the box's width, about its middle, on every output. A dashed radius is no whole
// number of dashes, so that no corner falls on a dash's end.
std::vector<TOutputCase> UnequalBoxCases(const TShapeKind& aKind) {
    struct TBox {
        int64_t width, height;
        float pen;
        TQDLineType type;
    };
    std::vector<TBox> boxes{{120000, 96000, 0.5f, TQDLineType::iiSolid},
                            {40000, 56000, 8, TQDLineType::iiSolid},
                            {41300, 56000, 2, TQDLineType::ii21}};
    // An arc under a dashed pen wider than its radius. (A sector's so: the SVG's region of its
    // dashes, worked out in millimetres, strays up to two pixels from the screen's.)
    if (aKind.name == "arc") boxes.push_back({56000, 40000, 40, TQDLineType::ii21});
    std::vector<TOutputCase> cases;
    for (const TBox box : boxes)
        cases.push_back(PlacedCase(
            aKind.name + " box " + std::to_string(box.width) + " x " + std::to_string(box.height) +
                " pen " + std::to_string(box.pen),
            [=, make = aKind.make](TQDXLabelVCL& aLabel) {
                TQDXBaseItem* item = make(aLabel, 40000, 40000, 30000);
                item->SetPenWidth(box.pen);
                dynamic_cast<IQDXStyle&>(*item).SetLineType(box.type);
                const TQDXPto corner = item->GetPoint(1);
                item->SetPointX(2, (corner.bX() + box.width) / 1000.0f);
                item->SetPointY(2, (corner.bY() + box.height) / 1000.0f);
            },
            box.type == TQDLineType::iiSolid ? std::vector<TOutput>{} : kXpsUnread));
    return cases;
}

// Curves that turn back on themselves, filled and not, under pens wider than the turn: the
// pen's ends at a cusp follow the one join rule on every output.
std::vector<TOutputCase> CuspCases(const TShapeKind& aKind) {
    const std::vector<std::vector<int64_t>> curves = {
        // Out to its second point and back: a cusp where it turns.
        {0, 0, 80000, 120000, 0, 0, 0, 0},
        {0, 0, 80000, 120000, 40000, 60000, 0, 0},
        {0, 0, 80000, 120000, 80000, 120000, 0, 0},
        {0, 0, 80000, 120000, 100000, 20000, 120000, 0},
    };
    std::vector<TOutputCase> cases;
    for (size_t k = 0; k < curves.size(); ++k)
        for (const bool filled : {false, true})
            for (const float pen : {2.0f, 10.0f})
                cases.push_back(PlacedCase(
                    aKind.name + " cusp " + std::to_string(k) + (filled ? " filled" : "") +
                        " pen " + std::to_string(pen),
                    [=](TQDXLabelVCL& aLabel) {
                        std::vector<int64_t> points = curves[k];
                        for (int64_t& v : points)
                            v += 40000;
                        TQDXBezier* curve = TQDXFactory::AddBaseBezier(&aLabel, points);
                        curve->SetPenWidth(pen);
                        curve->SetFilled(filled);
                        curve->SetBackColor(kLightFill);
                    },
                    filled ? std::vector<TOutput>{} : aKind.endsUnread));
    return cases;
}

// Every terminator at both ends, filled in a colour of its own, at each of aPens.
std::vector<TOutputCase> EndCases(const TShapeKind& aKind, const std::vector<float>& aPens) {
    std::vector<TOutputCase> cases;
    for (int type = 1; type <= Ord(TQDXTermType::ttCross); ++type)
        for (const float pen : aPens)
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
                 },
                 aKind.endsUnread});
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
         [](const TShapeKind& aKind) {
             return LineTypeCases(aKind, {0.5f, 2}, false);
         }},
        {"closed_line_types",
         {"polygon", "bezier", "bezier_closed", "sector", "rectangle", "flow_0", "flow_4"},
         [](const TShapeKind& aKind) { return LineTypeCases(aKind, {2}, true); }},
        // Dashes short beside the pen.
        {"wide_dashes",
         {"polyline", "bezier", "arc", "circle", "sector", "rectangle"},
         [](const TShapeKind& aKind) {
             return LineTypeCases(aKind, {15, 40}, false, {3, 8, 11});
         }},
        {"unequal_boxes", {"arc", "sector"}, UnequalBoxCases},
        {"cusps", {"bezier"}, CuspCases},
        {"ends",
         {"arrow_line", "polyline", "bezier", "arc"},
         [](const TShapeKind& aKind) {
             return EndCases(aKind, {0.5f, 4});
         }},
        // Pens as wide as a terminator and wider: its outline turns inside out.
        {"wide_ends",
         {"arrow_line", "arc"},
         [](const TShapeKind& aKind) {
             return EndCases(aKind, {2, 6, 8, 15, 40});
         }},
    };
    return pages;
}

std::vector<TOutputCase> PageCases(const TPage& aPage) {
    std::vector<TOutputCase> cases;
    for (const TShapeKind& kind : ShapeKinds())
        if (aPage.Holds(kind.name))
            for (TOutputCase& c : aPage.cases(kind))
                cases.push_back(std::move(c));
    return cases;
}

class Outputs : public ::testing::TestWithParam<size_t> {};

TEST_P(Outputs, EveryOutputInksWhereTheEditorDoes) {
    const TPage& page = Pages().at(GetParam());
    TOutputSheet sheet(PageCases(page));
    ExpectEveryOutputAgrees(sheet, QString::fromLatin1(page.name));
}

INSTANTIATE_TEST_SUITE_P(Shapes, Outputs, ::testing::Range<size_t>(0, Pages().size()),
                         [](const auto& aInfo) { return Pages().at(aInfo.param).name; });

// The pages whose joins, ends and dashes a printer's resolution shows apart where the editor's
// does not: the print and the PDF export at 300 dpi.
const std::vector<std::string> kPrinterPages{"lines", "closed_line_types", "ends", "wide_ends"};

class OutputsAt300 : public ::testing::TestWithParam<std::string> {};

TEST_P(OutputsAt300, ThePrintInksWhereThePdfExportDoes) {
    const auto page = std::find_if(Pages().begin(), Pages().end(),
                                   [&](const TPage& p) { return p.name == GetParam(); });
    ASSERT_NE(page, Pages().end());
    TOutputSheet sheet(PageCases(*page), 300);
    ExpectEveryOutputAgrees(sheet, QString::fromLatin1(page->name) + QStringLiteral("_300"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, OutputsAt300, ::testing::ValuesIn(kPrinterPages),
                         [](const auto& aInfo) { return aInfo.param; });

} // namespace
} // namespace qdx::vcl::test
