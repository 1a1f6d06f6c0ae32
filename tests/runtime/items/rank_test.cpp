/*
 * Checks the rank item, a row or column of marks of which the first few are filled, by reading the
 * attributes of the SVG it writes. Items are built from a box in base units, and the expected mark
 * positions in millimetres follow from that box, the gap and the number of marks. Two ways of
 * setting the position run through the tests: the setter holds it to the maximum, while a value
 * from linked data may go beyond it. The order of calls matters for the setter, since the maximum
 * in force decides what position is accepted.
 */
#include "json_record.h"
#include "kind_suite.h"

#include "runtime/data/data.h"
#include "runtime/items/rank.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using TRank = THeadless<TQDXBaseRank>;

// A 56 x 14 mm row at (2, 3) mm: five marks of (56 - 6) / 5 = 10 mm, gap 1 mm.
TRank* MakeRank(TKindsLabel& aLabel, int64_t aWidth = 56000, int64_t aHeight = 14000) {
    auto* rank = new TRank(&aLabel, false);
    // Place takes two corners, so the width and height are added to the origin.
    Place(*rank, {{2000, 3000}, {2000 + aWidth, 3000 + aHeight}});
    return rank;
}

// Gives KindSuite the sample and the changes to try on it.
struct TRankKind {
    using TClass = TRank;
    static constexpr const char* kGolden = "rank";
    static TRank* Sample(TKindsLabel& aLabel) {
        TRank* rank = MakeRank(aLabel);
        rank->SetRankType(TQDXRankType::rtStar);
        // The maximum is set before the position, which is cut to whatever maximum holds at that
        // moment.
        rank->SetMaximum(4);
        rank->SetPosition(2);
        rank->SetEmptyColor(0xFFEEEEEE);
        rank->SetData(TQDXFillType::ftNone, QStringLiteral("~Stars"), QString());
        return rank;
    }
    static std::vector<TChange<TRank>> Changes() {
        // The setters for the marks themselves, such as SetMaximum, record no undo entry, as a
        // test below expects, so none of them is listed here.
        return {
            {"filled", [](TRank& r) { r.SetFilled(false); }},
            {"fill colour", [](TRank& r) { r.SetBackColor(0x80FF0000); }},
            {"height", [](TRank& r) { r.SetHeight(8); }},
        };
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Rank, KindSuite, TRankKind);

// The x (or y) of each mark's box with the fill it was written with, in writing order.
std::vector<std::pair<QString, QString>> Marks(const QStringList& aSvg, const char* aAxis) {
    // The leading space keeps x from matching the end of cx. An element without the attribute
    // yields an empty string, not a shorter list.
    const QRegularExpression coord(QStringLiteral(" %1=\"([^\"]*)\"").arg(QLatin1String(aAxis)));
    static const QRegularExpression fill(QStringLiteral(" fill=\"([^\"]*)\""));
    std::vector<std::pair<QString, QString>> marks;
    for (const QString& e : aSvg)
        marks.emplace_back(coord.match(e).captured(1), fill.match(e).captured(1));
    return marks;
}

TEST(Rank, NewItemShowsThreeOfFiveSquaresLeftToRight) {
    TKindsLabel label;
    TRank* rank = MakeRank(label);
    EXPECT_EQ(rank->ItemType(), TQDXItemType::itRank);
    EXPECT_EQ(rank->Position(), 3);
    EXPECT_EQ(rank->Maximum(), 5);
    EXPECT_EQ(rank->Gap(), 1.0f);
    EXPECT_EQ(rank->RankPos(), TQDXRankPos::rpHorzLeft);
    EXPECT_TRUE(rank->DrawEmpty());
    rank->SetBackColor(0xFF112233);
    const QStringList svg = Svg(*rank);
    ASSERT_EQ(svg.size(), 5);
    for (const QString& e : svg)
        EXPECT_TRUE(e.startsWith(QStringLiteral("<rect x=\""))) << e.toStdString();
    // The box starts at 2 mm and the gap of 1 mm also lies before the first mark, so the marks
    // start at 3 mm and repeat every 10 + 1 mm.
    const auto marks = Marks(svg, "x");
    // The colours are written without their alpha byte, so 0xFF112233 becomes #112233. The last
    // two marks show the default empty colour, white.
    const std::vector<std::pair<QString, QString>> want = {{"3", "#112233"},
                                                           {"14", "#112233"},
                                                           {"25", "#112233"},
                                                           {"36", "#FFFFFF"},
                                                           {"47", "#FFFFFF"}};
    EXPECT_EQ(marks, want);
}

TEST(Rank, MaximumHoldsOneToFiftyAndCarriesThePosition) {
    TKindsLabel label;
    TRank* rank = MakeRank(label);
    // Clears what building the item recorded, so that the check at the end sees just the setters
    // under test.
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    struct Case {
        uint16_t maximum, position;
        uint16_t wantMaximum, wantPosition;
    };
    // The cases share one item, so each starts from the limits the last one left. 0 is raised to 1
    // and 70 lowered to 50, while a position above the maximum, such as 5 of 2, is cut to it. In
    // the last case 8 is accepted because the maximum has already gone from 5 to 10.
    for (const Case& c : {Case{0, 1, 1, 1}, Case{70, 30, 50, 30}, Case{2, 5, 2, 2},
                          Case{5, 9, 5, 5}, Case{10, 8, 10, 8}}) {
        rank->SetMaximum(c.maximum);
        rank->SetPosition(c.position);
        EXPECT_EQ(rank->Maximum(), c.wantMaximum) << c.maximum;
        EXPECT_EQ(rank->Position(), c.wantPosition) << c.maximum;
    }
    rank->SetMaximum(3);
    EXPECT_EQ(rank->Position(), 3) << "lowering the maximum lowers the position";
    EXPECT_TRUE(label.IsUndoEmpty()) << "the marks' own setters record nothing";
}

TEST(Rank, JsonReadsTheMaximumBeforeThePosition) {
    TKindsLabel label;
    TRank* rank = MakeRank(label);
    rank->SetData(TQDXFillType::ftCsv, QStringLiteral("Stars"), QString());
    TJsonObject json = rank->WriteJson();
    // A new item has a maximum of 5. Were the position read first, 8 would be cut to 5 and stay
    // there after the maximum rose to 10.
    json["Maximum"] = 10;
    json["Position"] = 8;
    auto* read = dynamic_cast<TRank*>(label.ReadJsonItem(TQDXItemType::itRank, json));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Position(), 8);
    EXPECT_EQ(read->Maximum(), 10);
    EXPECT_EQ(read->FillName(), "Stars");
    label.Data()->SetLinkData(true);
    EXPECT_EQ(read->FillType(), TQDXFillType::ftCsv);
}

TEST(RankFill, DataValueIsKeptBeyondTheMaximumAndHeldToSixteenBits) {
    TKindsLabel label;
    TRank* rank = MakeRank(label);
    rank->SetData(TQDXFillType::ftNone, QStringLiteral("{Stars"), QString());
    // The strings go into the record as raw JSON, so the last one, with its own quotes, is a JSON
    // text and not a number, and gives 0. 7 stays although the maximum is 5, -1 is raised to 0,
    // and 70000 is held to 65535, the largest value of 16 bits.
    for (const auto& [stars, want] :
         {std::pair{"7", 7}, {"2", 2}, {"-1", 0}, {"70000", 65535}, {"\"x\"", 0}}) {
        UseJsonRecord(label, QStringLiteral(R"("Stars": %1)").arg(QLatin1String(stars)));
        rank->FillData(false);
        EXPECT_EQ(rank->Position(), want) << stars;
    }
    UseJsonRecord(label, QStringLiteral(R"("Stars": 7)"));
    // The fill and empty colours are both white by default; black for the empty marks makes a mark
    // wrongly left empty show up.
    rank->SetEmptyColor(0xFF000000);
    rank->FillData(false);
    const auto marks = Marks(Svg(*rank), "x");
    // A position of 7 still draws five marks: the maximum sets how many there are, the position
    // only how many are filled.
    ASSERT_EQ(marks.size(), 5u);
    for (const auto& mark : marks)
        EXPECT_EQ(mark.second, "#FFFFFF") << "every mark filled with the fill colour";
    EXPECT_EQ(Svg(*rank).filter(QStringLiteral("fill=\"none\"")).size(), 0);

    // Without the data link the position stays.
    label.Data()->SetLinkData(false);
    // The record still says 7, so staying at 2 shows that FillData did not use it.
    rank->SetPosition(2);
    rank->FillData(false);
    EXPECT_EQ(rank->Position(), 2);
}

TEST(Rank, TurningTurnsTheDirection) {
    TKindsLabel label;
    TRank* rank = MakeRank(label, 20000, 20000);
    // Four turns to the left from the default direction, ending where they began.
    const std::vector<TQDXRankPos> left = {TQDXRankPos::rpVertLeft, TQDXRankPos::rpHorzRight,
                                           TQDXRankPos::rpVertRight, TQDXRankPos::rpHorzLeft};
    for (const TQDXRankPos want : left) {
        rank->RotateLeft();
        EXPECT_EQ(rank->RankPos(), want);
    }
    // A turn to the left and one to the right cancel out from each of the four directions.
    for (const TQDXRankPos start : {TQDXRankPos::rpHorzLeft, TQDXRankPos::rpHorzRight,
                                    TQDXRankPos::rpVertLeft, TQDXRankPos::rpVertRight}) {
        rank->SetRankPos(start);
        rank->RotateLeft();
        rank->RotateRight();
        EXPECT_EQ(rank->RankPos(), start);
    }
}

TEST(Rank, FilledMarksLieAtTheDirectionsStart) {
    TKindsLabel label;
    TRank* rank = MakeRank(label);
    rank->SetPosition(2);
    rank->SetBackColor(0xFF112233);
    rank->SetRankPos(TQDXRankPos::rpHorzRight);
    // The marks are written from the direction's start, so the list begins at the rightmost one,
    // 47, and the filled marks come first in the output as well.
    const std::vector<std::pair<QString, QString>> right = {{"47", "#112233"},
                                                            {"36", "#112233"},
                                                            {"25", "#FFFFFF"},
                                                            {"14", "#FFFFFF"},
                                                            {"3", "#FFFFFF"}};
    EXPECT_EQ(Marks(Svg(*rank), "x"), right);

    // A 14 x 56 mm column: marks of 10 mm from y = 4 mm, filled from the bottom.
    TRank* column = MakeRank(label, 14000, 56000);
    column->SetPosition(2);
    column->SetBackColor(0xFF112233);
    // This direction starts at the bottom, so the first mark written has the largest y, 4 + 4 * 11
    // = 48.
    column->SetRankPos(TQDXRankPos::rpVertLeft);
    const std::vector<std::pair<QString, QString>> up = {{"48", "#112233"},
                                                         {"37", "#112233"},
                                                         {"26", "#FFFFFF"},
                                                         {"15", "#FFFFFF"},
                                                         {"4", "#FFFFFF"}};
    EXPECT_EQ(Marks(Svg(*column), "y"), up);
}

TEST(Rank, EmptyMarksAndPenlessFill) {
    TKindsLabel label;
    TRank* rank = MakeRank(label);
    rank->SetFilled(false);
    rank->SetDrawEmpty(false);
    QStringList svg = Svg(*rank);
    // With the empty marks switched off, just the three up to the position are written.
    ASSERT_EQ(svg.size(), 3);
    EXPECT_EQ(svg.filter(QStringLiteral("fill=\"none\"")).size(), 3);
    // Unfilled marks without a pen would leave nothing to see, so the fill returns here although
    // the fill flag is still off.
    rank->SetPenWidth(0);
    svg = Svg(*rank);
    EXPECT_EQ(svg.filter(QStringLiteral("fill=\"#FFFFFF\"")).size(), 3)
        << "without a pen the marks are filled whatever the fill flag";
}

// The side of a mark is the smaller of what the length and the height allow. Here the length would
// give 10 mm, but the height leaves 4. The first mark is then at 2 + 16 = 18 mm, and the next at
// 18 + 4 + 1 = 23.
TEST(Rank, LowBoxGivesMarksOfItsHeightCentredAlongTheRow) {
    TKindsLabel label;
    TRank* rank = MakeRank(label, 56000, 6000);
    const QStringList svg = Svg(*rank);
    ASSERT_EQ(svg.size(), 5);
    // Marks of 6 - 2 = 4 mm: the row of 5 x 4 + 4 x 1 = 24 mm starts (56 - 24) / 2 mm in.
    EXPECT_TRUE(
        svg[0].startsWith(QStringLiteral("<rect x=\"18\" y=\"4\" width=\"4\" height=\"4\"")))
        << svg[0].toStdString();
    EXPECT_TRUE(svg[1].startsWith(QStringLiteral("<rect x=\"23\" "))) << svg[1].toStdString();
}

TEST(Rank, ShapesAndAStoredMaximumOfZero) {
    TKindsLabel label;
    // Three marks have four gaps, two between them and one at each end, hence the 4 mm taken from
    // the width of 34.
    TRank* rank = MakeRank(label, 34000, 12000);
    rank->SetMaximum(3);
    rank->SetRankType(TQDXRankType::rtCircle);
    // Marks of (34 - 4) / 3 = 10 mm from (3, 4) mm.
    EXPECT_TRUE(Svg(*rank)[0].startsWith(QStringLiteral("<circle cx=\"8\" cy=\"9\" r=\"5\"")));
    rank->SetRankType(TQDXRankType::rtRhombus);
    // The corners run from the top clockwise around the same 10 mm box the circle filled.
    EXPECT_TRUE(Svg(*rank)[0].startsWith(QStringLiteral("<polygon points=\"8,4 13,9 8,14 3,9\"")));
    rank->SetRankType(TQDXRankType::rtStar);
    EXPECT_TRUE(Svg(*rank)[0].startsWith(QStringLiteral("<polygon points=\"8,5 9.50,8 13,8 ")));

    // A record may hold a maximum of 0: no marks, and no division by it.
    QByteArray record = Record(*rank);
    // The item's maximum is 3, which fits one byte, so clearing that byte leaves 0. The setter
    // cannot produce this, since it raises 0 to 1, and the reader takes the stored number as it
    // is.
    record[record.size() - 10] = 0;
    auto* read = dynamic_cast<TRank*>(label.ReadRecord(record, TQDXReadType::rdNormal));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Maximum(), 0);
    EXPECT_TRUE(Svg(*read).isEmpty());
}

TEST(Rank, InspectorRowsPutTheGapIntoTheBorderRow) {
    TKindsLabel label;
    TRank* rank = MakeRank(label);
    rank->SetGap(2.5f);
    // All flags are switched on, so what CheckProp leaves is exactly what a rank shows.
    TQDXInpectorBaseTypes base = TQDXInpectorBaseTypes::FromBits(0xFFFFFFFF);
    TQDXInpectorTypes types = TQDXInpectorTypes::FromBits(0xFFFFFFFF);
    rank->CheckProp(base, types);
    EXPECT_EQ(base, (TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer,
                                           TQDXInsTypeBase::iy2D, TQDXInsTypeBase::iyBack,
                                           TQDXInsTypeBase::iyTwoPoint, TQDXInsTypeBase::iyBorder,
                                           TQDXInsTypeBase::iyWidthHeight}));
    EXPECT_EQ(types, TQDXInpectorTypes{TQDXInsType::iyRank});
    TJsonArray rows = TJsonArray::array();
    rank->FillInspector(base, types, rows);
    int rankRows = 0, checked = 0;
    for (const auto& row : rows) {
        rankRows += row["Kind"] == kKindItem && row["Type"] == Ord(TQDXInsType::iyRank);
        if (row["Kind"] == kKindBase && row["Type"] == Ord(TQDXInsTypeBase::iyBorder)) {

            // Counted so that a missing border row fails the test; the check on Value3 alone would
            // then never run.
            ++checked;
            EXPECT_EQ(row["Value3"], 2.5);
        }
    }
    EXPECT_EQ(rankRows, 3);
    EXPECT_EQ(checked, 1);
}

} // namespace
} // namespace qdx::test
