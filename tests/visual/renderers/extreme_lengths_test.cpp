// Lengths at the ends of what the inspector takes, through the layout, the screen and the print:
// bands, letters and fonts whose sums or pixels reach beyond 32 bits lay out and paint in 64
// bits or stop at the sheet's reach, without overflow (the address build runs these under the
// undefined-behaviour sanitizer).

#include "runtime/core/coord_range.h"
#include "support/visual/gui.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "visual/component/factory.h"
#include "visual/renderers/nutri.h"
#include "visual/renderers/package.h"
#include "visual/renderers/table.h"
#include "visual/renderers/text.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;

// The longest length a cell, a font or a box takes, in millimetres: 2^31 - 1 µm.
constexpr float kLongestMM = 2'147'483.0f;
constexpr int64_t kLongestBand = 2'147'483'000;
constexpr int64_t kLongest = kMaxLength;
constexpr int64_t kKm = 1'000'000'000;

struct TExtremeCase {
    const char* name;
    std::function<TQDXBaseItem*(test::TVisualLabel&)> make;
    int32_t dpi = 254;
    int32_t scale = 1;
    // Whether the item inks the picture about the page's corner.
    bool inks = true;
    // What the layout must hold afterwards, beyond painting without overflow.
    std::function<void(TQDXBaseItem&)> check = [](TQDXBaseItem&) {};
};

// A fixed table as tall as a box may be, of one column; a band of 0 mm is left out.
TQDXTable* BandedTable(test::TVisualLabel& aLabel, float aTitle, float aHeader, float aRow,
                       float aFooter) {
    TQDXTable* table = TQDXFactory::AddBaseTable(&aLabel, 10000, 10000, 60000, kLongest);
    table->SetFilled(true);
    table->SetBackColor(0xFFFFE0A0);
    TQDXBaseTitle* title = table->Title();
    title->SetVisible(aTitle > 0);
    if (aTitle > 0) title->SetHeight(aTitle);
    title->SetText(QStringLiteral("Order"));
    TQDXColumn* column = table->AddColumn(QStringLiteral("A"), QStringLiteral("a"));
    column->ColumnHead()->SetVisible(aHeader > 0);
    if (aHeader > 0) column->ColumnHead()->SetHeight(aHeader);
    column->ColumnRow()->SetHeight(aRow);
    if (aFooter > 0) {
        column->ColumnFoot()->SetHeight(aFooter);
        column->ColumnFoot()->SetFooter(TQDXFooter::foCount);
    }
    table->CalcValues(0);
    return table;
}

void ExpectLinesAt(TQDXBaseItem& aItem, std::initializer_list<int64_t> aPositions) {
    auto& table = dynamic_cast<TQDXTable&>(aItem);
    table.SetDrawState(dsLabel);
    ASSERT_EQ(table.GetLineCount(), static_cast<int32_t>(aPositions.size()));
    int32_t i = 0;
    for (const int64_t position : aPositions) {
        EXPECT_EQ(table.GetLinePos(i), position) << i;
        ++i;
    }
}

const TExtremeCase kCases[] = {
    {"TableRowTheLongest",
     [](test::TVisualLabel& l) { return BandedTable(l, 8, 6, kLongestMM, 6); }, 254, 1, true,
     // No row fits the box.
     [](TQDXBaseItem& aItem) {
         ExpectLinesAt(aItem, {8000, 14000, kLongest - 6000, kLongest});
     }},
    {"TableEveryBandTheLongest",
     [](test::TVisualLabel& l) {
         return BandedTable(l, kLongestMM, kLongestMM, kLongestMM, kLongestMM);
     },
     254, 1, true,
     [](TQDXBaseItem& aItem) {
         // No row fits between the bands, which reach beyond the box and beyond 32 bits.
         ExpectLinesAt(aItem, {kLongestBand, 2 * kLongestBand, kLongest - kLongestBand, kLongest});
     }},
    {"TableBandsAtTheLargestScale",
     [](test::TVisualLabel& l) { return BandedTable(l, 8, 6, 5, 6); }, 1200, 100'000},
    {"NutriScore700KmWide",
     [](test::TVisualLabel& l) {
         TQDXNutriScore* nutri = TQDXFactory::AddBaseNutriScore(&l, 10000, 10000, 40000, 20000);
         nutri->SetBase(1, -350 * kKm, -100 * kKm);
         nutri->SetBase(2, 350 * kKm, 100 * kKm);
         nutri->SetFilled(true);
         nutri->SetTitle(QStringLiteral("NUTRI-SCORE"));
         return nutri;
     },
     600},
    {"NutriScoreAtTheLargestScale",
     [](test::TVisualLabel& l) {
         return TQDXFactory::AddBaseNutriScore(&l, 10000, 10000, 40000, 20000);
     },
     1200, 100'000},
    {"TextOfTheLongestFont",
     [](test::TVisualLabel& l) {
         TQDXText* text = TQDXFactory::AddBaseText(&l, 10000, 10000);
         text->SetText(QStringLiteral("W"));
         text->SetFontHeight(kLongestMM);
         return text;
     },
     // The glyph's ink lies far beyond the picture: its em is the printer's reach.
     1200, 100, false},
    {"PackageTheLongest",
     [](test::TVisualLabel& l) {
         return TQDXFactory::AddBasePackage(&l, 10000, 10000, kLongest, kLongest);
     },
     1200, 100},
};

class ExtremeLengths : public testing::TestWithParam<TExtremeCase> {};

TEST_P(ExtremeLengths, LayOutDrawAndPrint) {
    const TExtremeCase& c = GetParam();
    test::UseGui();
    test::TVisualLabel label;
    TQDXBaseItem* item = c.make(label);
    ASSERT_NE(item, nullptr);
    c.check(*item);
    test::TRenderPass pass;
    for (const TQDXDrawState state : {dsPreview, dsPrint}) {
        SCOPED_TRACE(state == dsPrint ? "print" : "screen");
        const QImage picture = pass.Raster(*item, state, 200, c.dpi, c.scale);
        EXPECT_EQ(!test::InkBox(picture).isEmpty(), c.inks);
    }
    c.check(*item);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExtremeLengths, testing::ValuesIn(kCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

} // namespace
} // namespace qdx::vcl
