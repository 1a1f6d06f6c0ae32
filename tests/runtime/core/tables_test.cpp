/*
 * Checks four lookup tables of the runtime core against literal values: paper sizes by name, item
 * kinds by ordinal, field markers by fill type and the points of a star. The lookups loop over
 * local case lists and print the name or ordinal on failure, and no state passes between the
 * tests. Reordering or resizing a table means changing the literals here too.
 */
#include "runtime/core/data_markers.h"
#include "runtime/core/item_kinds.h"
#include "runtime/core/papers.h"
#include "runtime/core/star_points.h"

#include <gtest/gtest.h>

using namespace qdx;

TEST(Papers, LookupIgnoresCaseAndTakesTheFirstMatch) {
    struct Case {
        const char* name;
        float width, height;
        int16_t code;
    };
    // The two B4 entries differ in height, 354 and 353, and in code, 12 and 42, so the whole name
    // has to decide the match.
    const Case cases[] = {
        {"a4", 210, 297, 9},        {"User", 200, 200, 256},       {"B4", 250, 354, 12},
        {"b4 (iso)", 250, 353, 42}, {"LEDGER", 431.8f, 279.4f, 4}, {"sobre c65", 114, 229, 32},
    };
    for (const auto& c : cases) {
        float w = 0, h = 0;
        EXPECT_EQ(GetPaperSize(c.name, w, h), c.code) << c.name;
        EXPECT_EQ(w, c.width) << c.name;
        EXPECT_EQ(h, c.height) << c.name;
    }
}

TEST(Papers, UnknownNameLeavesTheOutValues) {
    // Neither -1 nor -2 can be a paper size, so a failed lookup that wrote to either value would
    // show.
    float w = -1, h = -2;
    EXPECT_EQ(GetPaperSize("A6", w, h), -1);
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -2);
}

TEST(Papers, TableShape) {
    // Index 26 is the last of the 27 entries; entries are counted from 0.
    EXPECT_EQ(UserPaperIndex(), 26);
    EXPECT_EQ(QDxPapers.size(), 27u);
    EXPECT_EQ(QDxPapers[2].name, "EXECUTIVE");
    EXPECT_EQ(QDxPapers[2].wmm, 184.15f);
    EXPECT_EQ(QDxPapers[24].name, "Japanese Doble");
    EXPECT_GT(QDxPapers[24].wmm, QDxPapers[24].hmm);
}

TEST(ItemKinds, NamesAndInitialPointCounts) {
    struct Case {
        int32_t ordinal;
        const char* name;
        int16_t points;
    };
    // Ordinal -1 gets the same answer as 30, "None" with one point, so a bad ordinal still gives a
    // usable name and count.
    const Case cases[] = {
        {0, "Undefined", 1}, {1, "Point", 1},      {3, "ArrowLine", 4},    {4, "Polyline", 0},
        {7, "Polygon", 0},   {11, "Paragraph", 2}, {17, "FlowDiagram", 2}, {18, "Link", 1},
        {20, "Polytext", 2}, {24, "Symbol", 3},    {25, "Bezier", 0},      {26, "Dimension", 10},
        {29, "RichText", 2}, {30, "None", 1},      {-1, "None", 1},
    };
    for (const auto& c : cases) {
        const auto type = static_cast<TQDXItemType>(c.ordinal);
        EXPECT_EQ(NameItem(type), c.name) << c.ordinal;
        EXPECT_EQ(NumPointsItem(type), c.points) << c.ordinal;
    }
}

TEST(DataMarkers, MarkerPerFillType) {
    struct Case {
        TQDXFillType type;
        const char* shown;
    };
    // The counter and the three count types share "@", so the marker alone does not tell them
    // apart; ftNone and ftImg64 add none.
    const Case cases[] = {
        {TQDXFillType::ftNone, "Total"},       {TQDXFillType::ftField, "~Total"},
        {TQDXFillType::ftCounter, "@Total"},   {TQDXFillType::ftJson, "{Total"},
        {TQDXFillType::ftCsv, "^Total"},       {TQDXFillType::ftAsk, "?Total"},
        {TQDXFillType::ftList, "=Total"},      {TQDXFillType::ftFieldCount, "@Total"},
        {TQDXFillType::ftJsonCount, "@Total"}, {TQDXFillType::ftCsvCount, "@Total"},
        {TQDXFillType::ftImg64, "Total"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IncSymData("Total", c.type), c.shown) << Ord(c.type);
}

TEST(StarPoints, TenPointsInsideTheBox) {
    // Stops the test on a wrong size, before index 9 is read.
    ASSERT_EQ(StarPoints.size(), 10u);
    EXPECT_EQ(StarPoints[0].x, 50);
    EXPECT_EQ(StarPoints[0].y, 10);
    EXPECT_EQ(StarPoints[9].x, 35);
    for (const auto& p : StarPoints) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 100);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 100);
    }
}
