// The trim tool on straight targets: a line against every selected cutting edge, the end
// segments of a polyline, and TrimLines against one cutting edge.

#include "trim_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace qdx::test {
namespace {

using TSegs = std::vector<TTrimPoints>;

// Trims straight targets on a label and compares the points, item counts and records left with
// literal expectations. Cutting edges reach the trim by two routes: TrimLineAtSelection and
// TrimPolyLineEnd work against the selected items, while TrimLines is handed one edge as an
// argument. Results are read in drawing order, so the order in which a test creates its items is
// part of what it expects: the target keeps its place and a piece split off comes last. Checks
// wrapped in ExpectOneUndoStep continue from the redone state, with the trim applied.
struct TLineCase {
    const char* name;
    // The order given here is the order of both creation and selection. TwoEdgesPickBetween lists
    // 6000 before 3000 to show that the crossings need not arrive sorted along the target.
    TTrimPoints edgesAtX; // vertical cutting lines at these x (y is unused)
    int64_t pickX;
    // Compared exactly, including the direction of each line and the order of the pieces.
    TSegs lines; // every line after the trim but the cutting edges
};

class TrimLineAtEdges : public testing::TestWithParam<TLineCase> {};

TEST_P(TrimLineAtEdges, CutsTheLineAlongX) {
    const TLineCase& c = GetParam();
    TTrimLabel label;
    std::vector<TQDXBaseItem*> edges;
    // Each edge reaches 1000 units to both sides of y 0, so it crosses the target at (x, 0)
    // whenever x lies within 0 to 10000.
    for (const auto& [x, unused] : c.edgesAtX)
        edges.push_back(label.Line(x, -1000, x, 1000));
    // The target has to be made after the edges, because the check below drops as many leading
    // lines as there are edges.
    TQDXBaseItem* target = label.Line(0, 0, 10000, 0);
    // Edges() takes an initializer_list, which cannot be built from a vector whose length is known
    // only at run time, so its two steps are written out here.
    label.ClearSelection(false);
    for (TQDXBaseItem* edge : edges)
        label.AddToSelection(edge, false);

    ASSERT_TRUE(label.TrimLineAtSelection(target, c.pickX, 0));
    TSegs lines = Segments(label, TQDXItemType::itLine);
    // The cutting edges are lines too and come first in drawing order. With two edges and a split
    // there are four lines; dropping two leaves the shortened target and then the new piece.
    lines.erase(lines.begin(), lines.begin() + static_cast<ptrdiff_t>(edges.size()));
    EXPECT_EQ(lines, c.lines);
}

// The pick chooses the piece that goes. With crossings at 3000 and 6000, a pick at 4500 removes
// the middle and leaves two lines, a pick at 8000 pulls the end back to 6000, and a pick at 1000
// moves the start up to 3000. The names become test names, so they must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrimLineAtEdges,
    testing::Values(
        TLineCase{"OneEdgePickAfter", {{4000, 0}}, 7000, {{{0, 0}, {4000, 0}}}},
        // A pick exactly at the crossing's parameter moves point 1.
        TLineCase{"OneEdgePickOnIt", {{4000, 0}}, 4000, {{{4000, 0}, {10000, 0}}}},
        TLineCase{"TwoEdgesPickBetween",
                  {{6000, 0}, {3000, 0}},
                  4500,
                  {{{0, 0}, {3000, 0}}, {{6000, 0}, {10000, 0}}}},
        TLineCase{"TwoEdgesPickAfter", {{3000, 0}, {6000, 0}}, 8000, {{{0, 0}, {6000, 0}}}},
        TLineCase{"TwoEdgesPickBefore", {{3000, 0}, {6000, 0}}, 1000, {{{3000, 0}, {10000, 0}}}},
        // Crossings within 2 units in x and y are one: the pick after it shortens to it.
        TLineCase{"TwoUnitsApartAreOne", {{3000, 0}, {3002, 0}}, 8000, {{{0, 0}, {3000, 0}}}},
        TLineCase{"ThreeUnitsApartAreTwo", {{3000, 0}, {3003, 0}}, 8000, {{{0, 0}, {3003, 0}}}},
        // The end on an edge counts: the piece from it to the next crossing goes, and no
        // piece without length is left behind.
        TLineCase{"EndOnAnEdge", {{0, 0}, {4000, 0}}, 2000, {{{4000, 0}, {10000, 0}}}}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// The edge stands at x 12000, past the target's end at 10000, so it would meet only the target's
// extension. That must not count as a crossing, and a trim that returns false must leave every
// record as it was.
TEST(TrimLineAtEdgesNone, NoCrossingChangesNothing) {
    TTrimLabel label;
    TQDXBaseItem* edge = label.Line(12000, -1000, 12000, 1000);
    TQDXBaseItem* target = label.Line(0, 0, 10000, 0);
    label.Edges({edge});
    const std::vector<QByteArray> before = label.Records();
    EXPECT_FALSE(label.TrimLineAtSelection(target, 2000, 0));
    EXPECT_EQ(label.Records(), before);
}

// A line from (0, 0) to (10000, 0) between cutting edges at x 3000 and 6000.
class TrimLineAtEdgesUndo : public testing::Test {
protected:
    void SetUp() override {
        // A braced list is evaluated from left to right, so the edges are items 1 and 2 and the
        // target becomes item 3.
        label.Edges({label.Line(3000, -1000, 3000, 1000), label.Line(6000, -1000, 6000, 1000)});
        target = label.Line(0, 0, 10000, 0);
    }

    TTrimLabel label;
    // The tests go on reading through this pointer after an undo, so they rely on the trim
    // changing the target in place instead of replacing it.
    TQDXBaseItem* target = nullptr;
};

// The split shortens the target to end at 3000 and adds one line from 6000, so three items become
// four. The helper ends with a redo, which is why the count is 4 first and one more undo is needed
// to get back to 3.
TEST_F(TrimLineAtEdgesUndo, SplitIsOneUndoStep) {
    ExpectOneUndoStep(label, [&] { return label.TrimLineAtSelection(target, 4500, 0); });
    EXPECT_EQ(label.GetItemsCount(), 4);
    label.Undo();
    EXPECT_EQ(label.GetItemsCount(), 3);
    EXPECT_EQ(PointsOf(*target), (TTrimPoints{{0, 0}, {10000, 0}}));
}

// A pick between the crossings needs a second line, and the label throws when asked for one. The
// exception has to reach the caller, and the label must again start a new undo group for each
// command, or later changes would join the failed one.
TEST_F(TrimLineAtEdgesUndo, FailedSplitLeavesUndoGroupsAsTheyWere) {
    // Set only now because SetUp itself makes lines through the same factory method.
    label.fFailNewLines = true;
    EXPECT_THROW(label.TrimLineAtSelection(target, 4500, 0), EQDXError);
    EXPECT_TRUE(label.IncUnReID());
    // The next change is an undo step of its own: undoing it leaves the target as it is.
    label.fFailNewLines = false;
    // The pick at 8000 lies after both crossings, so this trim only shortens the target. The count
    // of 3 after the undo also shows that no half-made piece stayed behind.
    ASSERT_TRUE(label.TrimLineAtSelection(target, 8000, 0));
    label.Undo();
    EXPECT_EQ(PointsOf(*target), (TTrimPoints{{0, 0}, {10000, 0}}));
    EXPECT_EQ(label.GetItemsCount(), 3);
}

TEST(TrimLineAtEdgesKinds, RectangleGivesFourEdgesWhateverItsCorners) {
    // Point 1 is the bottom right corner: left and right cut the horizontal target, top and
    // bottom the vertical one.
    TTrimLabel label;
    TQDXBaseItem* rect = label.Rect(6000, 1000, 3000, -1000);
    TQDXBaseItem* across = label.Line(0, 0, 10000, 0);
    TQDXBaseItem* down = label.Line(4500, -5000, 4500, 5000);
    // Selected along with the rectangle but far from both targets, this line shows that an edge
    // without a crossing does not disturb the cuts made by another.
    TQDXBaseItem* other = label.Line(20000, 0, 20000, 1);
    label.Edges({rect, other});
    ASSERT_TRUE(label.TrimLineAtSelection(across, 4500, 0));
    ASSERT_TRUE(label.TrimLineAtSelection(down, 4500, 0));
    // The lines come in the order across, down, other, and then the two split-off pieces in the
    // order of the trims. Across loses x 3000 to 6000 and down loses y -1000 to 1000.
    EXPECT_EQ(Segments(label, TQDXItemType::itLine), (TSegs{{{0, 0}, {3000, 0}},
                                                            {{4500, -5000}, {4500, -1000}},
                                                            {{20000, 0}, {20000, 1}},
                                                            {{6000, 0}, {10000, 0}},
                                                            {{4500, 1000}, {4500, 5000}}}));
}

TEST(TrimLineAtEdgesKinds, CurvesAndChainsCut) {
    struct TCase {
        const char* name;
        std::function<TQDXBaseItem*(TTrimLabel&)> edge;
        TSegs lines;
    };
    // The first arc belongs to a circle about (5000, 2000) with radius 2000, which would touch the
    // target at the pick itself, but the arc runs through (5000, 4000) and so covers only the far
    // half. The crossing arc has its centre at (5000, 1000): at y 0 the half chord is the root of
    // 2000² - 1000², about 1732, which gives 3268 and 6732.
    const std::vector<TCase> cases = {
        {"circle",
         [](TTrimLabel& l) { return l.Circle(5000, 0, 2000); },
         {{{0, 0}, {3000, 0}}, {{7000, 0}, {10000, 0}}}},
        // Below the target, touching nothing.
        {"arc",
         [](TTrimLabel& l) { return l.AddBaseArc(7000, 2000, 5000, 4000, 3000, 2000); },
         {{{0, 0}, {10000, 0}}}},
        {"arc crossing",
         [](TTrimLabel& l) { return l.AddBaseArc(7000, 1000, 5000, -1000, 3000, 1000); },
         {{{0, 0}, {3268, 0}}, {{6732, 0}, {10000, 0}}}},
        {"polygon closing edge",
         [](TTrimLabel& l) {
             // The sides from point 1 to 2 and from point 3 to 4 make the crossings at 3000 and
             // 6000, on either side of the pick at 5000.
             return l.Polygon({{3000, -1000}, {3000, 1000}, {6000, 1000}, {6000, -1000}});
         },
         {{{0, 0}, {3000, 0}}, {{6000, 0}, {10000, 0}}}},
        {"polyline",
         [](TTrimLabel& l) {
             // A polyline must stay open. A side from the last point back to the first would cross
             // the target at (4500, 0), and the line would then end there instead of at 3000.
             return l.Poly({{3000, -1000}, {3000, 1000}, {6000, 1000}});
         },
         {{{0, 0}, {3000, 0}}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTrimLabel label;
        TQDXBaseItem* edge = c.edge(label);
        TQDXBaseItem* target = label.Line(0, 0, 10000, 0);
        label.Edges({edge});
        const bool cut = label.TrimLineAtSelection(target, 5000, 0);
        // The trim must report a cut exactly when the lines differ from the whole target. Testing
        // only the end point is enough because no case here cuts away the start; a case that does
        // would need a different condition.
        EXPECT_EQ(cut, c.lines.size() != 1 || c.lines[0][1].first != 10000);
        EXPECT_EQ(Segments(label, TQDXItemType::itLine), c.lines);
    }
}

// A polyline whose first segment runs from (0, 0) to (10000, 0).
TQDXBaseItem* Hook(TTrimLabel& aLabel) {
    // The shape is open: the end segments run along y 0 and y 10000, and the one inner segment
    // joins them at x 10000.
    return aLabel.Poly({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}});
}

// The edges cross the inner segment at y 3000 and 6000 with the pick between them, which on an end
// segment would split the polyline. Both trim calls must refuse, and one comparison of the records
// covers the two.
TEST(TrimPolyLine, InnerSegmentStaysWhole) {
    TTrimLabel label;
    TQDXBaseItem* a = label.Line(9000, 3000, 11000, 3000);
    TQDXBaseItem* b = label.Line(9000, 6000, 11000, 6000);
    TQDXBaseItem* target = Hook(label);
    label.Edges({a, b});
    const std::vector<QByteArray> before = label.Records();
    EXPECT_FALSE(label.TrimPolyLineEnd(target, 10000, 4500));
    EXPECT_FALSE(label.TrimLines(a, target, 10000, 4500));
    EXPECT_EQ(label.Records(), before);
}

// The target keeps the part that holds its point 1 and the new polyline takes the rest. On the
// first segment the target is therefore left with the short piece, on the last segment with the
// long one.
TEST(TrimPolyLine, EndSegmentBetweenTwoCrossingsSplits) {
    TTrimLabel label;
    TQDXBaseItem* a = label.Line(3000, -1000, 3000, 1000);
    TQDXBaseItem* b = label.Line(6000, -1000, 6000, 1000);
    TQDXBaseItem* target = Hook(label);
    label.Edges({a, b});
    ExpectOneUndoStep(label, [&] { return label.TrimPolyLineEnd(target, 4500, 0); });
    const std::vector<TQDXBaseItem*> polys = label.OfType(TQDXItemType::itPolyLine);
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(PointsOf(*polys[0]), (TTrimPoints{{0, 0}, {3000, 0}}));
    EXPECT_EQ(PointsOf(*polys[1]),
              (TTrimPoints{{6000, 0}, {10000, 0}, {10000, 10000}, {0, 10000}}));
    // The helper left the split applied; the target must be whole again before its last segment
    // can be trimmed.
    label.Undo();
    EXPECT_EQ(PointsOf(*target), (TTrimPoints{{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}}));

    // The last segment, from (10000, 10000) to (0, 10000), the same way.
    TQDXBaseItem* c = label.Line(7000, 9000, 7000, 11000);
    TQDXBaseItem* d = label.Line(2000, 9000, 2000, 11000);
    // This replaces the selection, so the edges across the first segment no longer take part. The
    // last segment runs from right to left and meets x 7000 before x 2000.
    label.Edges({c, d});
    ASSERT_TRUE(label.TrimPolyLineEnd(target, 5000, 10000));
    EXPECT_EQ(PointsOf(*target), (TTrimPoints{{0, 0}, {10000, 0}, {10000, 10000}, {7000, 10000}}));
    EXPECT_EQ(PointsOf(*label.OfType(TQDXItemType::itPolyLine).back()),
              (TTrimPoints{{2000, 10000}, {0, 10000}}));
}

// With two crossings on an end segment a pick beyond them is refused, unlike a line target, which
// is shortened to the nearer crossing.
TEST(TrimPolyLine, PickOutsideTwoCrossingsChangesNothing) {
    TTrimLabel label;
    TQDXBaseItem* a = label.Line(3000, -1000, 3000, 1000);
    TQDXBaseItem* b = label.Line(6000, -1000, 6000, 1000);
    TQDXBaseItem* target = Hook(label);
    label.Edges({a, b});
    EXPECT_FALSE(label.TrimPolyLineEnd(target, 8000, 0));
    EXPECT_EQ(label.OfType(TQDXItemType::itPolyLine).size(), 1u);
}

TEST(TrimPolyLine, OneCrossingMovesTheSegmentEndOnThePickSide) {
    // Picked between the crossing and point 2, point 2 itself moves to the crossing; TrimLines
    // with that one edge does the same.
    for (const bool oneEdge : {false, true}) {
        SCOPED_TRACE(oneEdge ? "TrimLines" : "all edges");
        TTrimLabel label;
        TQDXBaseItem* a = label.Line(3000, -1000, 3000, 1000);
        TQDXBaseItem* target = Hook(label);
        // Only TrimPolyLineEnd needs the selection; TrimLines gets the edge as its argument.
        label.Edges({a});
        ExpectOneUndoStep(label, [&] {
            return oneEdge ? label.TrimLines(a, target, 7000, 0)
                           : label.TrimPolyLineEnd(target, 7000, 0);
        });
        // The polyline still has four points. Moving point 2 also drags the inner segment, which
        // now runs from (3000, 0) to (10000, 10000).
        EXPECT_EQ(PointsOf(*target), (TTrimPoints{{0, 0}, {3000, 0}, {10000, 10000}, {0, 10000}}));
    }
}

TEST(TrimLinesOneEdge, StraightEdgeMovesTheEndOnThePickSide) {
    struct TCase {
        int64_t pickX;
        TTrimPoints line;
    };
    // A pick exactly on the crossing moves point 2 here, while TrimLineAtSelection moves point 1
    // for the same pick. The two calls differ on this tie, so neither expectation can be copied to
    // the other.
    for (const TCase& c : {TCase{7000, {{0, 0}, {4000, 0}}}, TCase{4000, {{0, 0}, {4000, 0}}},
                           TCase{1000, {{4000, 0}, {10000, 0}}}}) {
        SCOPED_TRACE(c.pickX);
        TTrimLabel label;
        TQDXBaseItem* edge = label.Line(4000, -1000, 4000, 1000);
        TQDXBaseItem* target = label.Line(0, 0, 10000, 0);
        ExpectOneUndoStep(label, [&] { return label.TrimLines(edge, target, c.pickX, 0); });
        EXPECT_EQ(PointsOf(*target), c.line);
    }
}

TEST(TrimLinesOneEdge, ChainEdgeSplitsBetweenCrossingsOnly) {
    TTrimLabel label;
    TQDXBaseItem* edge = label.Polygon({{3000, -1000}, {3000, 1000}, {6000, 1000}, {6000, -1000}});
    TQDXBaseItem* target = label.Line(0, 0, 10000, 0);
    // Against a polygon TrimLines refuses a pick outside the two crossings, where a circle or
    // rectangle edge would shorten the line. The target must still be whole for the split that
    // follows.
    EXPECT_FALSE(label.TrimLines(edge, target, 8000, 0));
    ExpectOneUndoStep(label, [&] { return label.TrimLines(edge, target, 4500, 0); });
    EXPECT_EQ(Segments(label, TQDXItemType::itLine),
              (TSegs{{{0, 0}, {3000, 0}}, {{6000, 0}, {10000, 0}}}));
}

TEST(TrimLinesOneEdge, ArcEdgeShortensTheLine) {
    TTrimLabel label;
    // The upper half of the circle about (5000, 1000): it crosses y 0 at x 5000 -+ 1732.
    TQDXBaseItem* edge = label.AddBaseArc(7000, 1000, 5000, -1000, 3000, 1000);
    TQDXBaseItem* target = label.Line(0, 0, 10000, 0);
    // The pick lies after both crossings, so the end moves back to the nearer one, at about 6732.
    ExpectOneUndoStep(label, [&] { return label.TrimLines(edge, target, 9000, 0); });
    const TTrimPoints points = PointsOf(*target, 2);
    EXPECT_EQ(points[0], TTrimXY(0, 0));
    // The exact crossing is not a whole number, so one unit of rounding is allowed in x.
    EXPECT_NEAR(double(points[1].first), 6732.0, 1.0);
    EXPECT_EQ(points[1].second, 0);
}

TEST(TrimLinesClosedShape, CircleLeavesTwoLinesOutside) {
    TTrimLabel label;
    TQDXBaseItem* edge = label.Circle(5000, 0, 2000);
    TQDXBaseItem* target = label.Line(0, 0, 10000, 0);
    ExpectOneUndoStep(label, [&] { return label.TrimLines(edge, target, 5000, 0); });
    EXPECT_EQ(Segments(label, TQDXItemType::itLine),
              (TSegs{{{0, 0}, {3000, 0}}, {{7000, 0}, {10000, 0}}}));
}

// With a closed edge, the target's end on the pick side moves to the crossing nearest the pick.
// The ellipse spans x 8000 to 12000 and the target stops at its centre, so there is a single
// crossing, at 8000, and the pick at 9000 removes the part from there to the end.
TEST(TrimLinesClosedShape, PickOutsideTheShapeShortens) {
    struct TCase {
        const char* name;
        std::function<TQDXBaseItem*(TTrimLabel&)> edge;
        int64_t pickX;
        TTrimPoints line;
    };
    const std::vector<TCase> cases = {
        {"circle after",
         [](TTrimLabel& l) { return l.Circle(5000, 0, 2000); },
         9000,
         {{0, 0}, {7000, 0}}},
        {"circle before",
         [](TTrimLabel& l) { return l.Circle(5000, 0, 2000); },
         1000,
         {{3000, 0}, {10000, 0}}},
        {"rectangle",
         [](TTrimLabel& l) { return l.Rect(6000, 500, 3000, -500); },
         9000,
         {{0, 0}, {6000, 0}}},
        {"ellipse once",
         [](TTrimLabel& l) {
             // The fixture has no helper for an ellipse, so the corners are set by hand and the
             // bounds updated afterwards, as SetPoints does for the other kinds.
             auto* e = l.Kind(TQDXItemType::itEllipse);
             e->SetBase(1, 8000, -1000);
             e->SetBase(2, 12000, 1000);
             e->UpdateBounds();
             return e;
         },
         9000,
         {{0, 0}, {8000, 0}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTrimLabel label;
        TQDXBaseItem* edge = c.edge(label);
        TQDXBaseItem* target = label.Line(0, 0, 10000, 0);
        ASSERT_TRUE(label.TrimLines(edge, target, c.pickX, 0));
        EXPECT_EQ(PointsOf(*target), c.line);
        // Exactly one line shows that the target was shortened and not split.
        EXPECT_EQ(label.OfType(TQDXItemType::itLine).size(), 1u);
    }
}

// The values are set before the trim, so the second arrow line can only have them if the split
// carries them over.
TEST(TrimLinesClosedShape, ArrowLineKeepsTextAndTerminatorsOnBothPieces) {
    TTrimLabel label;
    TQDXBaseItem* edge = label.Circle(5000, 0, 2000);
    auto* target = dynamic_cast<TQDXBaseArrowLine*>(label.AddBaseArrowLine(0, 0, 10000, 0));
    target->SetText("Shaft");
    target->SetFromType(TQDXTermType::ttArrow);
    target->SetToType(TQDXTermType::ttCircle);
    target->SetFromColor(0xFFFF0000);
    target->SetBaseSizeTo(777);
    target->SetFontName("DejaVu Sans");
    target->SetBold(true);
    target->SetTextPos(TQDXTextPos::tpBelow);
    target->SetTextMeasure(true);
    // The colour is set through the base type because it is read back through a TQDXBaseItem
    // pointer below.
    static_cast<TQDXBaseItem*>(target)->SetColor(0xFF00FF00);
    ExpectOneUndoStep(label, [&] { return label.TrimLines(edge, target, 5000, 0); });

    // The pieces are read after the helper's undo and redo, so the properties must survive the
    // replay as well as the split itself.
    const std::vector<TQDXBaseItem*> arrows = label.OfType(TQDXItemType::itArrowLine);
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_EQ(PointsOf(*arrows[0], 2), (TTrimPoints{{0, 0}, {3000, 0}}));
    EXPECT_EQ(PointsOf(*arrows[1], 2), (TTrimPoints{{7000, 0}, {10000, 0}}));
    for (TQDXBaseItem* item : arrows) {
        const auto& arrow = dynamic_cast<const TQDXBaseArrowLine&>(*item);
        EXPECT_EQ(arrow.GetText(), "Shaft");
        EXPECT_EQ(arrow.GetFromType(), TQDXTermType::ttArrow);
        EXPECT_EQ(arrow.GetToType(), TQDXTermType::ttCircle);
        EXPECT_EQ(arrow.GetFromColor(), 0xFFFF0000u);
        EXPECT_EQ(arrow.BaseSizeTo(), 777);
        EXPECT_EQ(arrow.GetFontName(), "DejaVu Sans");
        EXPECT_TRUE(arrow.GetBold());
        EXPECT_EQ(arrow.TextPos(), TQDXTextPos::tpBelow);
        EXPECT_TRUE(arrow.TextMeasure());
        EXPECT_EQ(item->GetColor(), 0xFF00FF00u);
    }
}

TEST(TrimLinesOneEdge, OnlyStraightTargetsForChainArcAndStraightEdges) {
    // Rules for polyline, polygon, arc and straight edges read the target as a segment: a
    // circle or a text is left as it is.
    struct TCase {
        const char* name;
        std::function<TQDXBaseItem*(TTrimLabel&)> edge;
    };
    const std::vector<TCase> edges = {
        {"polyline",
         [](TTrimLabel& l) {
             return l.Poly({{-20000, 0}, {20000, 0}, {0, 5}});
         }},
        {"polygon",
         [](TTrimLabel& l) {
             return l.Polygon({{-20000, 0}, {20000, 0}, {0, 5}});
         }},
        {"arc", [](TTrimLabel& l) { return l.AddBaseArc(500, 0, 0, 500, -500, 0); }},
        {"line", [](TTrimLabel& l) { return l.Line(-20000, 0, 20000, 0); }},
        {"arrow line", [](TTrimLabel& l) { return l.AddBaseArrowLine(-20000, 0, 20000, 0); }},
    };
    for (const TCase& c : edges) {
        for (const TQDXItemType type : {TQDXItemType::itCircle, TQDXItemType::itText}) {
            SCOPED_TRACE(std::string(c.name) +
                         (type == TQDXItemType::itText ? " text" : " circle"));
            TTrimLabel label;
            TQDXBaseItem* edge = c.edge(label);
            TQDXBaseItem* target = label.Kind(type);
            // Read as a segment from (-1000, -1000) to (1000, 1000), these two points would cross
            // the straight edges at (0, 0) and the arc near (354, 354). A refusal therefore comes
            // from the target's kind and not from a lack of crossings.
            target->SetBase(1, -1000, -1000);
            target->SetBase(2, 1000, 1000);
            target->UpdateBounds();
            const std::vector<QByteArray> before = label.Records();
            EXPECT_FALSE(label.TrimLines(edge, target, 500, 0));
            EXPECT_EQ(label.Records(), before);
            // A circle or text given as both edge and target must be refused too.
            EXPECT_FALSE(label.TrimLines(target, target, 500, 0));
        }
    }
}

} // namespace
} // namespace qdx::test
