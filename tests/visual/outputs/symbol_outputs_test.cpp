// Library symbols: each drawing primitive alone and in a path, in pens from thin to wide, dashed,
// filled and not, placed at quarter and odd turns, drawn through every output a user reaches
// them by. Each output inks each symbol where the editor's fresh pass inks it.

#include "runtime/model/layer.h"
#include "runtime/symbols/lib_symbol.h"
#include "support/visual/output_sheet.h"
#include "visual/component/factory.h"
#include "visual/renderers/symbol.h"

#include <QDir>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

using TDefine = std::function<void(TQDXLibSymbol&)>;

// One drawing recipe. Placed copies define into every case it builds, and it runs there on a newly
// added symbol, so a recipe has to set for itself whatever state it relies on, such as Filled or
// LineType.
struct TPrimitive {
    std::string name;
    TDefine define;
    // Reaches PlacedCase unchanged. Empty unless an entry names outputs, as the dashed and
    // round-capped ones do.
    std::vector<TOutput> unread = {};
};

// Each primitive in the symbol's millimetres, about a box of 20 x 12 mm.
std::vector<TPrimitive> Primitives() {
    return {
        {"line", [](TQDXLibSymbol& s) { s.Line(0, 0, 20, 8); }},
        {"polyline",
         [](TQDXLibSymbol& s) {
             s.Polyline({0, 12, 6, 0, 12, 12, 20, 2});
         }},
        {"polygon",
         [](TQDXLibSymbol& s) {
             // The last point, (10, 7), lies inside the triangle of the other three, so the
             // outline is concave and the filled twin below has a notch to leave bare.
             s.Filled(false).Polygon({0, 12, 10, 0, 20, 12, 10, 7});
         }},
        {"polygon filled",
         [](TQDXLibSymbol& s) {
             s.Filled(true).Polygon({0, 12, 10, 0, 20, 12, 10, 7});
         }},
        {"arc", [](TQDXLibSymbol& s) { s.Arc(0, 10, 10, 0, 20, 10); }},
        {"arc counter-clockwise", [](TQDXLibSymbol& s) { s.Arc(20, 2, 10, 12, 0, 2); }},
        {"circle", [](TQDXLibSymbol& s) { s.Filled(false).Circle(6, 6, 6); }},
        {"circle filled", [](TQDXLibSymbol& s) { s.Filled(true).Circle(6, 6, 6); }},
        {"ellipse", [](TQDXLibSymbol& s) { s.Filled(false).Ellipse(10, 6, 10, 6); }},
        {"rectangle", [](TQDXLibSymbol& s) { s.Filled(false).Rectangle(0, 0, 20, 12, 0); }},
        {"rounded rectangle", [](TQDXLibSymbol& s) { s.Filled(true).Rectangle(0, 0, 20, 12, 3); }},
        {"bezier",
         [](TQDXLibSymbol& s) {
             // Two cubic pieces sharing (12, 6): a start point, then two controls and an end for
             // each piece, 7 points in all. The controls either side of the joint, (12, 0) and
             // (12, 12), are in line with it, so the curve runs through without a corner.
             s.Bezier({0, 12, 0, 0, 12, 0, 12, 6, 12, 12, 20, 12, 20, 0}, false);
         }},
        {"bezier closed",
         [](TQDXLibSymbol& s) {
             // The ends, (0, 12) and (20, 0), lie apart, so closing has a gap to bridge.
             s.Filled(false).Bezier({0, 12, 0, 0, 12, 0, 12, 6, 12, 12, 20, 12, 20, 0}, true);
         }},
        {"bezier closed filled",
         [](TQDXLibSymbol& s) {
             s.Filled(true).Bezier({0, 12, 0, 0, 12, 0, 12, 6, 12, 12, 20, 12, 20, 0}, true);
         }},
        {"sector", [](TQDXLibSymbol& s) { s.Filled(false).Sector(6, 6, 6, 30, 240); }},
        {"sector filled", [](TQDXLibSymbol& s) { s.Filled(true).Sector(6, 6, 6, 0, 270); }},
        {"text",
         [](TQDXLibSymbol& s) {
             s.FontName(QStringLiteral("Liberation Sans"))
                 .FontHeight(5)
                 .Text(10, 6, QStringLiteral("Ab"), TQDXHorzAlign::haCenter,
                       TQDXVertAlign::vaCenter, 0)
                 .Text(0, 0, QStringLiteral("x"), TQDXHorzAlign::haLeft, TQDXVertAlign::vaTop, 30);
         }},
        {"path of lines and an arc",
         [](TQDXLibSymbol& s) {
             s.Filled(false).Path(true).Line(0, 0, 10, 0).Arc(10, 0, 15, 5, 20, 0).Path(false);
         }},
        {"path filled",
         [](TQDXLibSymbol& s) {
             // Each piece starts where the last one ended: (0, 12) to (10, 0), the curve on to
             // (10, 12), the line back to (0, 12). The outline is a complete ring before the path
             // ends.
             s.Filled(true)
                 .Path(true)
                 .Polyline({0, 12, 0, 0, 10, 0})
                 .Bezier({10, 0, 20, 0, 20, 12, 10, 12}, false)
                 .Line(10, 12, 0, 12)
                 .Path(false);
         }},
        {"dashed",
         [](TQDXLibSymbol& s) {
             s.Filled(false)
                 .LineType(TQDLineType::ii21)
                 .Line(0, 0, 20, 0)
                 .Circle(6, 8, 4)
                 .Rectangle(12, 4, 19.3f, 11.3f, 0)
                 .Arc(0, 12, 3, 14, 6, 12);
         },
         kXpsUnread},
        {"round caps",
         [](TQDXLibSymbol& s) {
             s.RoundCap(true).Polyline({0, 12, 6, 0, 12, 12});
         },
         kXpsUnread},
    };
}

// Counts over the whole run, not per page, so that each definition gets a name of its own even
// when a case is drawn again.
int gDefined = 0;

// aDefine as the label's current symbol, after the pen width it starts from.
void AddDefinition(TQDXLabelVCL& aLabel, float aPen, const TDefine& aDefine) {
    const QString name = QStringLiteral("Primitive %1").arg(++gDefined);
    auto symbol =
        TQDXLibSymbol::AddSymbol(name, QStringLiteral("Tests"), QString(), TQDXUnits::unMM, 0, 0);
    // The recipes set no width themselves; the page's pen reaches them only through this call.
    symbol->LineWidth(aPen);
    aDefine(*symbol);
    // The label gets the bare pointer and the local owner lets go of it, so symbol must not be
    // used after this line.
    aLabel.AddSymbol(symbol.release(), true);
}

// Draws nothing yet. The lambda holds copies of the recipe and numbers because the primitive is a
// temporary, gone before the sheet is built.
TOutputCase Placed(const TPrimitive& aPrimitive, float aPen, float aTurn, float aScale) {
    return PlacedCase(
        aPrimitive.name + " pen " + std::to_string(aPen) + " turn " + std::to_string(aTurn) +
            " scale " + std::to_string(aScale),
        [=, define = aPrimitive.define](TQDXLabelVCL& aLabel) {
            // Must come first: AddBaseSymbol is told only a position, here 40 mm each way, and
            // relies on the label's current symbol.
            AddDefinition(aLabel, aPen, define);
            TQDXSymbol* symbol = TQDXFactory::AddBaseSymbol(&aLabel, 40000, 40000);
            // The pages give turns in degrees.
            symbol->SetAngleRad(aTurn);
            symbol->SetScale(aScale);
        },
        aPrimitive.unread);
}

// A page draws every primitive at each pen and each turn: 21 primitives, 2 pens and 1 turn make 42
// cases for "upright".
struct TSymbolPage {
    // Also the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<float> pens;
    std::vector<float> turns;
    float scale = 1;
};

const std::vector<TSymbolPage>& SymbolPages() {
    // Built on the first call and kept for the run, so the count, the names and the test bodies
    // all index the same list.
    static const std::vector<TSymbolPage> pages{
        {"upright", {0.3f, 2}, {0}},
        {"quarter_turns", {2}, {90, 180, 270}},
        {"odd_turn", {0.5f}, {30}},
        // The pen keeps its millimetres on a symbol drawn larger, unless the symbol scales it.
        {"scaled", {1}, {0}, 2.5f},
    };
    return pages;
}

class SymbolOutputs : public ::testing::TestWithParam<size_t> {};

TEST_P(SymbolOutputs, EveryOutputInksWhereTheEditorDoes) {
    const TSymbolPage& page = SymbolPages().at(GetParam());
    std::vector<TOutputCase> cases;
    for (const TPrimitive& primitive : Primitives())
        for (const float pen : page.pens)
            for (const float turn : page.turns)
                cases.push_back(Placed(primitive, pen, turn, page.scale));
    // At scale 1 a scaled pen and a fixed one look the same, so this case joins only the enlarged
    // page, where a 1 mm pen should come out 2.5 mm wide.
    if (page.scale != 1)
        cases.push_back(Placed({"scaled pen",
                                [](TQDXLibSymbol& s) {
                                    s.ScalePen(true).Polyline({0, 12, 6, 0, 12, 12});
                                }},
                               1, 0, page.scale));
    TOutputSheet sheet(std::move(cases));
    ExpectEveryOutputAgrees(sheet, QStringLiteral("symbols_") + QString::fromLatin1(page.name));
}

INSTANTIATE_TEST_SUITE_P(Symbols, SymbolOutputs, ::testing::Range<size_t>(0, SymbolPages().size()),
                         [](const auto& aInfo) { return SymbolPages().at(aInfo.param).name; });

// A library a user loads: the symbol "Gate" of the fuzzing seeds, at a wide pen and turned.
TEST(SymbolLibraryOutputs, TheGateOfALoadedLibraryInksWhereTheEditorDoes) {
    // The tests' environment has to supply QDX_SOURCE_DIR, the root the seed's path is taken from.
    const QString file = QDir(qEnvironmentVariable("QDX_SOURCE_DIR"))
                             .filePath(QStringLiteral("fuzz/seeds/symbol_library/valves.lyp"));
    std::vector<TOutputCase> cases;
    for (const float turn : {0.0f, 90.0f, 200.0f})
        cases.push_back(PlacedCase("gate turn " + std::to_string(turn), [=](TQDXLabelVCL& aLabel) {
            TQDXSymbol* gate =
                TQDXFactory::AddSymbol(&aLabel, 40, 40, file, QStringLiteral("Gate"));
            // A failure leaves only this lambda, before the null pointer is used; the test body
            // itself goes on.
            ASSERT_NE(gate, nullptr);
            // The definition comes from the file, so the pen is set through the placed symbol's
            // layer instead of in a recipe.
            gate->Layer()->SetPenWidth(2);
            gate->SetAngleRad(turn);
        }));
    TOutputSheet sheet(std::move(cases));
    ExpectEveryOutputAgrees(sheet, QStringLiteral("symbols_gate"));
}

} // namespace
} // namespace qdx::vcl::test
