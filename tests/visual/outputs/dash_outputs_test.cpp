// Every line type on every closed kind at pens from a hairline to far wider than the dashes, and
// on every open kind at a hairline, drawn through every output a user reaches them by (a CUPS
// queue among them). Each output lays each dash where the editor's fresh pass lays it: from the
// kind's one outline (where it starts, which way it runs, where it closes), in the item's units
// whatever the device's pixels, and joined at the corners and the close alike.

#include "runtime/model/measure.h"
#include "support/visual/output_sheet.h"
#include "visual/component/factory.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/bezier.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/ellipse.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/line.h"
#include "visual/renderers/polygon.h"
#include "visual/renderers/polyline.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/sector.h"

#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

// A kind in the box of side aSize (base units) whose corner is (aX, aY).
using TDashMake =
    std::function<TQDXBaseItem*(TQDXLabelVCL&, int64_t aX, int64_t aY, int64_t aSize)>;

struct TDashKind {
    std::string name;
    TDashMake make;
    // Whether the table draws it filled as well: a box's frame then runs along its edges rather
    // than inside them.
    bool fillable = false;
};

TDashMake DashFlow(TQDXFlowType aType) {
    return [aType](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
        return TQDXFactory::AddBaseFlow(&aLabel, x, y, s, s * 2 / 3, aType);
    };
}

std::vector<TDashKind> ClosedDashKinds() {
    std::vector<TDashKind> kinds{
        {"rectangle",
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBaseRectangle(&aLabel, x, y, s, s);
         },
         true},
        {"rounded_rectangle",
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             TQDXRectangle* box = TQDXFactory::AddBaseRectangle(&aLabel, x, y, s, s * 3 / 4);
             box->SetRadio(static_cast<float>(s) / 5000);
             return box;
         },
         true},
        // The rectangle's square as a polygon of its four corners.
        {"square_polygon",
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBasePolygon(&aLabel, {x, y, x + s, y, x + s, y + s, x, y + s});
         }},
        {"triangle",
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBasePolygon(&aLabel, {x, y + s, x + s / 2, y, x + s, y + s});
         }},
        {"polygon",
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBasePolygon(
                 &aLabel, {x, y + s, x + s / 2, y, x + s, y + s, x + s / 2, y + s * 2 / 3});
         }},
        // Its last point on its first: closed, filled or not.
        {
            "bezier_closed",
            [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
                return TQDXFactory::AddBaseBezier(&aLabel, {x, y + s, x, y, x + s / 2, y, x + s / 2,
                                                            y + s / 2, x + s / 2, y + s, x + s,
                                                            y + s, x, y + s});
            },
        },
        {"circle",
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBaseCircle(&aLabel, x + s / 2, y + s / 2, s / 2);
         }},
        {"ellipse",
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBaseEllipse(&aLabel, x + s / 2, y + s / 4, s / 2, s / 4);
         }},
        {"sector",
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBaseSector(&aLabel, x + s / 2, y + s / 2, s / 2, 30, 240);
         }},
    };
    for (const TQDXFlowType type :
         {TQDXFlowType::ftTerminator, TQDXFlowType::ftProcess, TQDXFlowType::ftDecision,
          TQDXFlowType::ftData, TQDXFlowType::ftPredefined})
        kinds.push_back({"flow_" + std::to_string(Ord(type)), DashFlow(type)});
    return kinds;
}

std::vector<TDashKind> OpenDashKinds() {
    return {
        {"line",
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBaseLine(&aLabel, x, y, x + s, y + s / 2);
         }},
        {"arrow_line",
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBaseArrowLine(&aLabel, x, y + s, x + s, y);
         }},
        {"polyline",
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBasePolyLine(&aLabel, {x, y + s, x + s / 4, y, x + s / 2, y + s,
                                                           x + s * 3 / 4, y, x + s, y + s / 2});
         }},
        {"bezier",
         [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
             return TQDXFactory::AddBaseBezier(&aLabel,
                                               {x, y + s, x, y, x + s / 2, y, x + s / 2, y + s / 2,
                                                x + s / 2, y + s, x + s, y + s, x + s, y});
         }},
    };
}

// The side of a case's box under aPen, base units: wider than a wide pen, which would otherwise
// fill a frame whole, and such that no corner of a box, a frame inside it, a polygon, a diamond
// or a triangle in it, nor the close of a circle, falls within 0.07 mm of a dash's end (every
// line type's dashes end on half millimetres), where the last rounding decides.
int64_t DashSize(float aPen) {
    return aPen <= 6 ? 26300 : aPen <= 15 ? 41920 : 52910;
}

// Where a reader here draws the file its own way, the case's cell is not compared there.
// At 40 mm the dashes of the terminator's ends, whose curves the pen turns inside out, meet at
// their centres as slivers thinner than a pixel (under line types 1 and 4 a third to a half of
// each pixel), as the circle's do along its pen's inner edge under line type 1: poppler and
// Ghostscript ink every pixel such a sliver touches, the editor each by its share (the same file
// read at eight times the resolution and averaged down shows the editor's grey). librsvg dashes
// a circle and a sector itself, along the lines it flattens them to, and tilts each dash's flat
// end by pixels at the edge of a pen this wide; the file holds the curve, its pen and the line
// type's lengths.
std::vector<TOutput> DashUnread(const std::string& aKind, float aPen, int aType) {
    std::vector<TOutput> unread = kXpsUnread;
    if (aPen < 40) return unread;
    if ((aKind == "flow_0" && (aType == 1 || aType == 4)) || (aKind == "circle" && aType == 1))
        unread.insert(unread.end(), {TOutput::otPdfExport, TOutput::otPrint, TOutput::otCupsPrint});
    if (aKind == "circle" || aKind == "sector") unread.push_back(TOutput::otSvgExport);
    return unread;
}

// aKinds under aPen, each line type or those of aTypes, in boxes of aSize (DashSize's without).
std::vector<TOutputCase> DashCases(const std::vector<TDashKind>& aKinds, float aPen, bool aFilled,
                                   int64_t aSize = 0, const std::vector<int>& aTypes = {}) {
    std::vector<int> types = aTypes;
    if (types.empty())
        for (int type = 0; type <= Ord(TQDLineType::ii411); ++type)
            types.push_back(type);
    const int64_t size = aSize > 0 ? aSize : DashSize(aPen);
    std::vector<TOutputCase> cases;
    for (const TDashKind& kind : aKinds)
        for (const int type : types) {
            if (aFilled && !kind.fillable) continue;
            cases.push_back(
                {kind.name + (aFilled ? " filled" : "") + " line type " + std::to_string(type) +
                     " pen " + std::to_string(aPen) +
                     (aSize > 0 ? " size " + std::to_string(size) : ""),
                 [=, make = kind.make](TQDXLabelVCL& aLabel, int64_t x, int64_t y) {
                     TQDXBaseItem* item = make(aLabel, x, y, size);
                     item->SetPenWidth(aPen);
                     dynamic_cast<IQDXStyle&>(*item).SetLineType(static_cast<TQDLineType>(type));
                     if (auto* area = dynamic_cast<TQDX2DItem*>(item)) {
                         area->SetFilled(aFilled);
                         area->SetBackColor(kLightFill);
                     }
                 },
                 type == 0 ? std::vector<TOutput>{} : DashUnread(kind.name, aPen, type)});
        }
    return cases;
}

// Pages of the pens up to 15 mm, the kinds of straight sides and the curves apart, each drawn,
// exported and printed once. The straight kinds under 15 mm and all under 40 mm share one page
// at half the editor's scale: their cells are ten centimetres across, and what differs under
// such pens (a corner's mitre, a dash's end across the pen) is millimetres wide.
struct TDashPage {
    std::string name;
    std::function<std::vector<TOutputCase>()> cases;
    int dpi = TOutputSheet::kEditorDpi;
    std::vector<TOutput> without = {};
    // What the page holds beyond its cells, added once they are laid out.
    std::function<void(TOutputSheet&)> more = {};
};

bool Curved(const TDashKind& aKind) {
    return aKind.name == "bezier_closed" || aKind.name == "circle" || aKind.name == "ellipse" ||
           aKind.name == "sector";
}

std::vector<TDashKind> ClosedDashKinds(bool aCurved) {
    std::vector<TDashKind> kinds;
    for (TDashKind& kind : ClosedDashKinds())
        if (Curved(kind) == aCurved) kinds.push_back(std::move(kind));
    return kinds;
}

// A box whose corners fall on the line types' changes: under 6, 15 and 40 mm pens the frame
// inside a 64 mm box runs 58, 49 and 24 mm a side, and a filled box's outline on its edges 64 mm
// (every line type's dashes and gaps end on half millimetres). Whether a dash that ends or starts
// on a corner takes the corner's join is decided alike on every output, however each rounds its
// own units: one that ends there does not, one that starts there does.
constexpr int64_t kCornerTieSize = 64000;

// The rectangle (a square here) and a square rounded by an eighth of its side, whose corners stay
// arcs of a circle inside its frame under 40 mm.
std::vector<TDashKind> DashBoxes() {
    std::vector<TDashKind> boxes;
    for (TDashKind& kind : ClosedDashKinds())
        if (kind.name == "rectangle") boxes.push_back(std::move(kind));
    boxes.push_back({"rounded_square",
                     [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t s) -> TQDXBaseItem* {
                         TQDXRectangle* box = TQDXFactory::AddBaseRectangle(&aLabel, x, y, s, s);
                         box->SetRadio(static_cast<float>(s) / 8000);
                         return box;
                     },
                     true});
    return boxes;
}

// Every closed kind and flowchart shape, filled or not, and a triangle of sides 45, 60 and 75 mm.
std::vector<TDashKind> EveryClosedKind() {
    std::vector<TDashKind> kinds;
    for (TDashKind& kind : ClosedDashKinds())
        if (kind.name.rfind("flow_", 0) != 0) kinds.push_back(std::move(kind));
    kinds.push_back({"right_triangle",
                     [](TQDXLabelVCL& aLabel, int64_t x, int64_t y, int64_t) -> TQDXBaseItem* {
                         return TQDXFactory::AddBasePolygon(
                             &aLabel, {x, y + 60000, x + 45000, y + 60000, x, y});
                     }});
    for (int type = 0; type <= Ord(TQDXFlowType::ftEnd); ++type)
        kinds.push_back(
            {"flow_" + std::to_string(type), DashFlow(static_cast<TQDXFlowType>(type))});
    for (TDashKind& kind : kinds)
        kind.fillable = true;
    return kinds;
}

std::vector<TOutputCase> CornerTieCases() {
    std::vector<TOutputCase> cases;
    const auto add = [&cases](std::vector<TOutputCase> aMore) {
        for (TOutputCase& c : aMore)
            cases.push_back(std::move(c));
    };
    for (const float pen : {6.0f, 15.0f, 40.0f})
        for (const bool filled : {false, true})
            add(DashCases(DashBoxes(), pen, filled, kCornerTieSize));
    // Under 21 mm and line type 8 the corners of a box, a process, a multi-document's sheets
    // and the 45, 60 and 75 mm triangle fall on the dashes' ends too.
    for (const bool filled : {false, true})
        add(DashCases(EveryClosedKind(), 21, filled, kCornerTieSize, {8}));
    return cases;
}

// Rectangles 662 km wide that run off the page's right edge (a host sets their far corner so; the
// readers take any two points in range), one filled: each output lays the dashes of their bottom
// edge, more than 1,300 km round the outline from where it starts, and of the close where the
// editor does. A page's cells lay out a room for them at the left.
constexpr int64_t kFarBoxWidth = 662'000'000'000;

void AddFarBoxes(TOutputSheet& aSheet) {
    for (const bool filled : {false, true}) {
        const int64_t top = filled ? 60000 : 10000;
        TQDXRectangle* box =
            TQDXFactory::AddBaseRectangle(&aSheet.Label(), 20000, top, 100000, 40000);
        box->SetPenWidth(2.77f);
        box->SetLineType(TQDLineType::ii22);
        box->SetFilled(filled);
        box->SetBackColor(kLightFill);
        box->SetBase(2, 20000 + kFarBoxWidth, top + 40000);
        box->UpdateBounds();
    }
}

std::vector<TOutputCase> FarBoxRoom() {
    return {{"room for the far boxes", [](TQDXLabelVCL& aLabel, int64_t x, int64_t y) {
                 TQDXFactory::AddBaseLine(&aLabel, x, y, x, y + 100000)->SetPenWidth(0.25f);
             }}};
}

std::vector<TDashPage> DashPages() {
    std::vector<TDashPage> pages;
    const auto page = [&](float aPen, bool aCurved) {
        const std::string mm = aPen < 1 ? "0_1" : std::to_string(static_cast<int>(aPen));
        pages.push_back({(aCurved ? "curves_pen_" : "sides_pen_") + mm, [aPen, aCurved] {
                             const std::vector<TDashKind> kinds = ClosedDashKinds(aCurved);
                             std::vector<TOutputCase> cases = DashCases(kinds, aPen, false);
                             for (TOutputCase& c : DashCases(kinds, aPen, true))
                                 cases.push_back(std::move(c));
                             return cases;
                         }});
    };
    for (const float pen : {0.1f, 2.0f, 6.0f})
        for (const bool curved : {false, true})
            page(pen, curved);
    page(15, true);
    pages.push_back({"wide_pens",
                     [] {
                         std::vector<TOutputCase> cases =
                             DashCases(ClosedDashKinds(false), 15, false);
                         for (TOutputCase& c : DashCases(ClosedDashKinds(), 40, false))
                             cases.push_back(std::move(c));
                         return cases;
                     },
                     TOutputSheet::kEditorDpi / 2,
                     // The XPS reader shows no dashes, and the shapes' table reads these kinds'
                     // solid outlines under 15 and 40 mm pens there.
                     {TOutput::otXpsExport}});
    pages.push_back({"open_pen_0_1", [] { return DashCases(OpenDashKinds(), 0.1f, false); }});
    // librsvg dashes an SVG's outline itself and decides a dash's end on a corner by its own
    // rounding of the page's figures, and the XPS reader shows no dashes.
    pages.push_back({"corner_ties",
                     CornerTieCases,
                     TOutputSheet::kEditorDpi / 2,
                     {TOutput::otSvgExport, TOutput::otXpsExport}});
    // librsvg dashes an outline 662 km long by figures of its own that do not reach so far (the
    // SVG's bottom edge shows its dashes elsewhere), and the XPS reader shows no dashes.
    pages.push_back({"far_boxes",
                     FarBoxRoom,
                     TOutputSheet::kEditorDpi,
                     {TOutput::otSvgExport, TOutput::otXpsExport},
                     AddFarBoxes});
    return pages;
}

class DashOutputs : public ::testing::TestWithParam<size_t> {};

TEST_P(DashOutputs, EveryOutputLaysTheEditorsDashes) {
    const TDashPage page = DashPages().at(GetParam());
    TOutputSheet sheet(page.cases(), page.dpi);
    if (page.more) page.more(sheet);
    ExpectEveryOutputAgrees(sheet, QString::fromStdString("dashes_" + page.name), TOutput::otEditor,
                            page.without);
}

INSTANTIATE_TEST_SUITE_P(Dashes, DashOutputs, ::testing::Range<size_t>(0, DashPages().size()),
                         [](const auto& aInfo) { return DashPages().at(aInfo.param).name; });

// An outline that runs off the page's right edge: the editor, the previews, every file and both
// printers lay its dashes at the same places up to the edge. Two lines lay out the page, and the
// ellipse goes in the room between their cells.
TEST(FarDashOutputs, DashesRunOffThePageWhereTheEditorLaysThem) {
    const auto line = [](int64_t aWidth, int64_t aHeight) {
        return TOutputCase{"line " + std::to_string(aWidth) + " x " + std::to_string(aHeight),
                           [=](TQDXLabelVCL& aLabel, int64_t x, int64_t y) {
                               TQDXFactory::AddBaseLine(&aLabel, x, y, x + aWidth, y + aHeight)
                                   ->SetPenWidth(0.25f);
                           }};
    };
    TOutputSheet sheet({line(0, 60000), line(100000, 0)});
    TQDXLabelVCL& label = sheet.Label();
    const int64_t paper = label.Measure()->GetSize(TQDXMeasureType::mtPaperWidth, false);
    constexpr double kBasePerPixel = 25400.0 / TOutputSheet::kEditorDpi;
    const auto base = [](int aPixels) { return std::llround(aPixels * kBasePerPixel); };
    const int64_t top = base(sheet.Cell(1).bottom() + 1), bottom = base(sheet.Cell(0).bottom());
    TQDXEllipse* ellipse =
        TQDXFactory::AddBaseEllipse(&label, paper - 10000, (top + bottom) / 2, 30000, 15000);
    ellipse->SetPenWidth(0.25f);
    ellipse->SetLineType(static_cast<TQDLineType>(3));
    ExpectEveryOutputAgrees(sheet, QStringLiteral("dashes_off_the_page"), TOutput::otEditor,
                            {TOutput::otXpsExport});
}

} // namespace
} // namespace qdx::vcl::test
