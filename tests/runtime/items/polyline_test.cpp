/*
 * Checks a polyline item on a label: its defaults, stored forms, hit tests, extent, SVG output and
 * inspector rows. Tests build their own label and put a line on it, often through a helper that
 * creates the points and then places them; a small traits type also hands a sample and a list of
 * single changes to the shared kind suite. Points are counted from 1, and coordinates are base
 * units of a thousandth of a millimetre, while the plain size setters take millimetres. Undo
 * entries collect on the label, so the test that counts a setter's commands clears the history
 * after its setup.
 */
#include "kind_suite.h"
#include "svg_render.h"

#include "runtime/editing/act.h"
#include "runtime/items/point_chain.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using TPoints = std::initializer_list<std::pair<int64_t, int64_t>>;

// The list's length fixes the number of points at construction, before Place writes the
// coordinates. No test deletes the returned line, which is tied to the label given to its
// constructor.
TPolyLine* MakePolyLine(TKindsLabel& aLabel, TPoints aPoints) {
    auto* line = new TPolyLine(&aLabel, static_cast<int32_t>(aPoints.size()), false);
    Place(*line, aPoints);
    return line;
}

// Polyline001 as golden/polyline/record.hex lays it out.
TPolyLine* MakeRecordPolyLine(TKindsLabel& aLabel) {
    // The start size of 3 mm is 3000 base units; the end size and end colour keep their defaults,
    // 2500 and 0xFFFFFFFF.
    TPolyLine* line = MakePolyLine(aLabel, {{10000, 20000}, {30500, 20000}, {30500, 35000}});
    line->SetLineType(TQDLineType::ii21);
    line->SetFromType(TQDXTermType::ttFillArrow);
    line->SetToType(TQDXTermType::ttCircle);
    line->SetFromColor(0xFF00FF00);
    line->SetSizeFrom(3);
    return line;
}

// What KindSuite needs to know about the kind: the class, the name of its golden data, a filled
// sample and the changes to try on it.
struct TPolyLineKind {
    using TClass = TPolyLine;
    static constexpr const char* kGolden = "polyline";
    static TPolyLine* Sample(TKindsLabel& aLabel) { return MakeRecordPolyLine(aLabel); }
    static std::vector<TChange<TPolyLine>> Changes() {
        // Every value here differs from the one in the sample, for instance start size 7.5 against
        // 3 and end size 900 against 2500. A setter given the value already held may record
        // nothing, as the size test shows, so keep them different when the sample changes.
        return {
            {"line type", [](TPolyLine& l) { l.SetLineType(TQDLineType::ii0505); }},
            {"start type", [](TPolyLine& l) { l.SetFromType(TQDXTermType::ttSquare); }},
            {"end type", [](TPolyLine& l) { l.SetToType(TQDXTermType::ttCross); }},
            {"start colour", [](TPolyLine& l) { l.SetFromColor(0xFF102030); }},
            {"end colour", [](TPolyLine& l) { l.SetToColor(0xFF405060); }},
            {"start size", [](TPolyLine& l) { l.SetSizeFrom(7.5f); }},
            {"end size", [](TPolyLine& l) { l.SetBaseSizeTo(900); }},
        };
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(PolyLine, KindSuite, TPolyLineKind);

TEST(PolyLine, StartsWithTheSettingsTerminatorsAndRecordsItsSizes) {
    TKindsLabel label;
    // Construction alone leaves undo entries on the label, so the count below starts from the
    // history of a new label, not from zero. The constructor without a point count gives a line
    // with no points.
    auto* line = new TPolyLine(&label, 4, false);
    EXPECT_EQ(line->GetID(), "Polyline001");
    EXPECT_EQ(line->NumPoints(), 4);
    EXPECT_EQ(line->GetFromType(), TQDXTermType::ttNone);
    EXPECT_EQ(line->GetToColor(), 0xFFFFFFFFu);
    EXPECT_EQ(line->BaseSizeFrom(), 2500);
    EXPECT_EQ(line->BaseSizeTo(), 2500);
    EXPECT_EQ(label.UndoCount(), 3u) << "its creation and the two sizes";
    EXPECT_EQ((new TPolyLine(&label, false))->NumPoints(), 0);
}

TEST(PolyLine, SizesAreComparedInBaseUnitsThenClamped) {
    struct Case {
        const char* name;
        int32_t stored;
        float set;
        int32_t want;
        size_t commands;
    };
    // Stored and wanted sizes are base units, the size set is in millimetres. 60 mm is 60000 and
    // is held to 50000, while 0 is raised to 500. 0.2 mm is 200, which ends as the 500 already
    // stored and so records nothing. 1.2344 mm is 1234.4 and rounds to 1234.
    const Case cases[] = {
        {"above the largest", 2500, 60, 50000, 1},
        {"zero", 2500, 0, 500, 1},
        {"below the smallest, over the smallest", 500, 0.2f, 500, 0},
        {"unchanged", 2500, 2.5f, 2500, 0},
        {"rounded to the base unit", 2500, 1.2344f, 1234, 1},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        auto* line = new TPolyLine(&label, 2, false);
        line->SetBaseSizeFrom(c.stored);
        // Drops the entries left by the constructor and by storing the starting size, so that
        // UndoCount sees just the command of SetSizeFrom.
        label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
        line->SetSizeFrom(c.set);
        EXPECT_EQ(line->BaseSizeFrom(), c.want) << c.name;
        EXPECT_EQ(label.UndoCount(), c.commands) << c.name;
    }

    TKindsLabel label;
    TJsonObject json = MakeRecordPolyLine(label)->WriteJson();
    // 0.1 mm is 100 base units. The reader applies the same lower limit as the setter, so a
    // document cannot bring in a size under 500.
    json["SizeFrom"] = 0.1;
    auto* read = new TPolyLine(&label, false);
    read->ReadFromJson(3100, json);
    EXPECT_EQ(read->BaseSizeFrom(), 500);
}

TEST(PolyLine, JsonMembersFollowTheBaseInOrder) {
    TKindsLabel label;
    const TJsonObject json = MakeRecordPolyLine(label)->WriteJson();
    std::vector<std::string> names;
    // Iteration has to yield the members in the order they were written; an object that sorts its
    // keys would put FromColor before LineType.
    for (auto it = json.begin(); it != json.end(); ++it)
        names.push_back(it.key());
    // The last seven members are the kind's own and the one just before them is Points, so a
    // member added to this kind changes both offsets.
    const std::vector<std::string> tail(names.end() - 7, names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"LineType", "FromType", "SizeFrom", "FromColor",
                                              "ToType", "SizeTo", "ToColor"}));
    EXPECT_EQ(names[names.size() - 8], "Points");
}

TEST(PolyLine, StoredTerminatorOutsideTheEnumerationFailsTheRead) {
    TKindsLabel label;
    // The binary half breaks the start type and the JSON half the end type, so between them both
    // fields and both readers are covered.
    QByteArray record = Record(*MakeRecordPolyLine(label));
    // The start type follows the line type, 20 bytes before the end.
    record.replace(record.size() - 20, 2, FromHex("0C 00"));
    TKindsLabel other;
    EXPECT_THROW(other.ReadRecord(record, TQDXReadType::rdNormal), EReadError);

    TJsonObject json = MakeRecordPolyLine(label)->WriteJson();
    // The same number as the bytes 0C 00 above, read low byte first.
    json["ToType"] = 12;
    auto* read = new TPolyLine(&other, false);
    EXPECT_THROW(read->ReadFromJson(3100, json), EReadError);
}

// A hit needs the point to lie within the bounds and close to the endless line through some
// segment; the distance is not measured to the segment itself. The fourth case pins this: (7000,
// 100) is 2000 past the end of the first segment and about 1640 from the second line, yet it hits
// because it is 100 from y = 0. The last case lies 1000 beyond the bounds on both axes, more than
// the tolerance of 300.
TEST(PolyLine, PicksNearASegmentsLineInsideTheBounds) {
    struct Case {
        const char* name;
        int64_t x, y;
        bool want;
    };
    // From (0, 0) right to (5000, 0), then down to (10000, 8000); tolerance 300.
    const Case cases[] = {
        {"on the first segment", 2500, 100, true},
        {"on the second segment", 7500, 4000, true},
        {"inside the bounds, far from both lines", 2000, 6000, false},
        {"on the first segment's line beyond its end, inside the bounds", 7000, 100, true},
        {"outside the bounds", 11000, 9000, false},
    };
    TKindsLabel label;
    TPolyLine* line = MakePolyLine(label, {{0, 0}, {5000, 0}, {10000, 8000}});
    for (const Case& c : cases)
        EXPECT_EQ(line->Pick(c.x, c.y, 300, false), c.want) << c.name;
}

TEST(PolyLine, InsertPointBecomesThePointAfterTheSegmentsStart) {
    TKindsLabel label;
    TPolyLine* line = MakePolyLine(label, {{0, 0}, {1000, 0}, {1000, 1000}, {2000, 1000}});
    // (1050, 500) is 50 from the vertical segment between points 2 and 3, within the tolerance of
    // 100, and 500 from the other two. It becomes point 3, and the old points 3 and 4 move up to 4
    // and 5.
    EXPECT_TRUE(line->InsertPoint(1050, 500, 100));
    ASSERT_EQ(line->NumPoints(), 5);
    EXPECT_EQ(line->GetPoint(3), TQDXPto::DefineBase(1050, 500));
    EXPECT_EQ(line->GetPoint(4), TQDXPto::DefineBase(1000, 1000));
    EXPECT_EQ(line->GetPoint(5), TQDXPto::DefineBase(2000, 1000));

    // A point near no segment is refused, and the line keeps its points.
    EXPECT_FALSE(line->InsertPoint(5000, 5000, 100));
    EXPECT_EQ(line->NumPoints(), 5);
}

TEST(PolyLine, SearchRectWithCrossingFollowsTheSegments) {
    TKindsLabel label;
    TPolyLine* line = MakePolyLine(label, {{0, 0}, {10000, 0}, {10000, 10000}});
    // With crossing on, touching a segment is enough: x = 10000 runs through this rectangle from y
    // = 4000 to 6000. The same rectangle fails below with crossing off, where the whole line must
    // lie inside.
    EXPECT_TRUE(line->SearchRect(TQDXRect::Create(9000, 4000, 11000, 6000), true));
    EXPECT_FALSE(line->SearchRect(TQDXRect::Create(2000, 4000, 4000, 6000), true))
        << "inside the bounds, off the segments";
    EXPECT_FALSE(line->SearchRect(TQDXRect::Create(9000, 4000, 11000, 6000), false));
    // One unit larger than the line on every side, so that the line lies strictly inside.
    EXPECT_TRUE(line->SearchRect(TQDXRect::Create(-1, -1, 10001, 10001), false));
    // A line of one point has no segment to cross.
    EXPECT_FALSE(
        (new TPolyLine(&label, 1, false))->SearchRect(TQDXRect::Create(-1, -1, 1, 1), true));
}

// Half the pen, 50 units, is added around the points, and a terminator adds its whole size on all
// sides of its own end. With both set, left is 10000 - 3000 = 7000, right is 30000 + 2500 = 32500,
// and the larger start size decides the top and bottom, 20000 - 3000 and 20000 + 3000. A
// terminator that is ttNone adds nothing, even though its size is set.
TEST(PolyLine, TerminatorsWidenTheFitByTheirFullSize) {
    struct Case {
        const char* name;
        TQDXTermType from, to;
        int32_t points;
        int64_t left, right, top, bottom;
    };
    // Points (10000, 20000) and (30000, 20000), pen 0.1 mm, start size 3 mm, end size 2.5 mm.
    const Case cases[] = {
        {"none", TQDXTermType::ttNone, TQDXTermType::ttNone, 2, 9950, 30050, 19950, 20050},
        {"both", TQDXTermType::ttArrow, TQDXTermType::ttCircle, 2, 7000, 32500, 17000, 23000},
        {"end only", TQDXTermType::ttNone, TQDXTermType::ttCircle, 2, 9950, 32500, 17500, 22500},
        {"one point, no terminator", TQDXTermType::ttArrow, TQDXTermType::ttCircle, 1, 9950, 10050,
         19950, 20050},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        auto* line = new TPolyLine(&label, c.points, false);
        // Two positions are given in every case; for the line of one point the expected 9950 to
        // 10050 leaves the second out.
        Place(*line, {{10000, 20000}, {30000, 20000}});
        line->SetFromType(c.from);
        line->SetToType(c.to);
        line->SetSizeFrom(3);
        // CheckFit has to take -1 as not set yet. Treated as a coordinate, it would stay the
        // minimum, and left would never become 9950.
        int64_t l = -1, r = -1, t = -1, b = -1;
        line->CheckFit(l, r, t, b);
        EXPECT_EQ((std::vector<int64_t>{l, r, t, b}),
                  (std::vector<int64_t>{c.left, c.right, c.top, c.bottom}))
            << c.name;
        // With fewer than two points no terminator is written either.
        EXPECT_EQ(Svg(*line).size(), c.points < 2 ? 1
                                                  : 1 + (c.from != TQDXTermType::ttNone) +
                                                        (c.to != TQDXTermType::ttNone))
            << c.name;
    }
}

TEST(PolyLine, SvgWritesThePolylineThenEachTerminator) {
    TKindsLabel label;
    TPolyLine* line = MakePolyLine(label, {{10000, 20000}, {30500, 20000}});
    // Whole millimetres are written without decimals and others with two, so 10000 gives 10 and
    // 30500 gives 30.50.
    EXPECT_EQ(Svg(*line), QStringList{"<polyline id=\"Polyline001\"  points=\"10,20 30.50,20\"  "
                                      "stroke=\"#000000\" fill=\"none\" stroke-width=\"0.1\"/>"});
    line->SetFromType(TQDXTermType::ttFillArrow);
    line->SetToType(TQDXTermType::ttCross);
    const QStringList both = Svg(*line);
    ASSERT_EQ(both.size(), 3);
    EXPECT_EQ(XmlError(both), "");
    // The terminator's own end comes first and the point it is seen from second, so the call for
    // the end terminator below swaps the two pairs. Both use the default size, 2.5 mm, and the
    // default colour, 0xFFFFFFFF.
    EXPECT_EQ(both[1],
              TExSVG::DrawTerm(TQDXTermType::ttFillArrow, TQDXExportSVG::svCurrentUnit, 10, 20,
                               30.5f, 20, 0.1f, 1, 2.5f, 0xFF000000, 0xFFFFFFFF, 8, false));
    EXPECT_EQ(both[2],
              TExSVG::DrawTerm(TQDXTermType::ttCross, TQDXExportSVG::svCurrentUnit, 30.5f, 20, 10,
                               20, 0.1f, 1, 2.5f, 0xFF000000, 0xFFFFFFFF, 8, false));
}

// The filled arrow at the end, rendered: ink just behind the end point beside the shaft, none
// beyond it.
TEST(PolyLine, RenderedEndArrowSitsBehindTheEndPoint) {
    struct Case {
        const char* name;
        double fromX, fromY; // mm; the end is (20, 20)
    };
    const Case cases[] = {
        {"horizontal", 5, 20},
        {"vertical", 20, 5},
        {"slanted", 8, 11},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        // The first point, (2, 2) mm, lies off the line of the last segment, so an arrow aimed
        // from the first point instead of the one before the end would miss the probes.
        TPolyLine* line = MakePolyLine(
            label,
            {{2000, 2000}, {int64_t(c.fromX * 1000), int64_t(c.fromY * 1000)}, {20000, 20000}});
        line->SetToType(TQDXTermType::ttFillArrow);
        // The end colour starts as opaque white; black makes the head count as ink.
        line->SetToColor(0xFF000000);
        line->SetSizeTo(4);
        const QImage image = RenderSvg(Svg(*line), 30, 30);
        ASSERT_FALSE(image.isNull()) << c.name;
        // For the slanted case the length is 15, so u is (0.8, 0.6) and n is (-0.6, 0.8). The
        // first probe is then at (20 - 1.6 - 0.24, 20 - 1.2 + 0.32) = (18.16, 19.12).
        const double len = std::hypot(20 - c.fromX, 20 - c.fromY);
        const double ux = (20 - c.fromX) / len, uy = (20 - c.fromY) / len; // toward the end
        const double nx = -uy, ny = ux;                                    // across the shaft
        // 2 mm behind the end and 0.4 mm beside the shaft lies inside the head only.
        EXPECT_TRUE(Inked(image, 20 - 2 * ux + 0.4 * nx, 20 - 2 * uy + 0.4 * ny)) << c.name;
        EXPECT_TRUE(Inked(image, 20 - 2 * ux - 0.4 * nx, 20 - 2 * uy - 0.4 * ny)) << c.name;
        // Probed close to the tip and further out, so that neither a head centred on the end point
        // nor one pointing backwards passes.
        EXPECT_FALSE(Inked(image, 20 + 0.8 * ux, 20 + 0.8 * uy)) << c.name;
        EXPECT_FALSE(Inked(image, 20 + 2 * ux, 20 + 2 * uy)) << c.name;
    }
}

TEST(PolyLine, SampleRendersWithInk) {
    TKindsLabel label;
    // The sample reaches (30.5, 35) mm, so an area of 40 by 40 holds it.
    const QImage image = RenderSvg(Svg(*MakeRecordPolyLine(label)), 40, 40);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(InkedPixels(image), 100);
}

TEST(PolyLine, InspectorAddsStyleTerminatorSizeAndTheMovedPointRows) {
    TKindsLabel label;
    TPolyLine* line = MakeRecordPolyLine(label);
    label.AddToSelection(line, false);
    TQDXInpectorBaseTypes base{TQDXInsTypeBase::iyID,    TQDXInsTypeBase::iyLayer,
                               TQDXInsTypeBase::iyPoint, TQDXInsTypeBase::iyBorder,
                               TQDXInsTypeBase::iySize,  TQDXInsTypeBase::iyBack,
                               TQDXInsTypeBase::iy2D};
    TQDXInpectorTypes types{TQDXInsType::iyLine, TQDXInsType::iyLink, TQDXInsType::iyText};
    // CheckProp narrows the sets passed in: the background and 2D flags go from the first and the
    // text flag from the second.
    line->CheckProp(base, types);
    EXPECT_EQ(base, (TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer,
                                           TQDXInsTypeBase::iyPoint, TQDXInsTypeBase::iyBorder,
                                           TQDXInsTypeBase::iySize}));
    EXPECT_EQ(types, (TQDXInpectorTypes{TQDXInsType::iyLine, TQDXInsType::iyLink}));

    for (const int16_t pos : {0, 2}) {
        // The moved point reaches FillInspector through this static, not through an argument. It
        // is set back to 0 straight after the call, before any check, so that the value does not
        // leak into other tests.
        TAct::fPos1 = pos;
        TJsonArray rows = TJsonArray::array();
        line->FillInspector(base, types, rows);
        TAct::fPos1 = 0;
        std::vector<std::pair<int, int>> kinds;
        for (const auto& row : rows)
            kinds.emplace_back(row["Kind"].get<int>(), row["Type"].get<int>());
        // The line flag gives no row of its own. The line type travels in Value3 of the border
        // row, and the start size in Value1 of the size row.
        std::vector<std::pair<int, int>> want{
            {kKindBase, Ord(TQDXInsTypeBase::iyID)},     {kKindBase, Ord(TQDXInsTypeBase::iyLayer)},
            {kKindBase, Ord(TQDXInsTypeBase::iyBorder)}, {kKindItem, Ord(TQDXInsType::iyLink)},
            {kKindItem, Ord(TQDXInsType::iyLink)},       {kKindBase, Ord(TQDXInsTypeBase::iySize)}};
        // Only a moved point brings the point row, and it comes last, which is why rows.back() is
        // read below.
        if (pos > 0) want.emplace_back(kKindBase, Ord(TQDXInsTypeBase::iyPoint));
        EXPECT_EQ(kinds, want) << pos;
        EXPECT_EQ(rows[2]["Value3"], Ord(TQDLineType::ii21));
        EXPECT_EQ(rows[5]["Value1"], 3.0);
        if (pos > 0) {
            EXPECT_EQ(rows.back()["Name1"], "X");
        }
    }
}

TEST(PolyLine, CenterIsTheMeanTruncatedTowardZero) {
    TKindsLabel label;
    // The coordinates are summed first and divided once: (0 + 10 + 11) / 3 = 7. Dividing each one
    // before adding would give 3 + 3 = 6.
    const TQDXBase c = MakePolyLine(label, {{0, 0}, {10, -10}, {11, -11}})->CenterPoint();
    EXPECT_EQ(c.X, 7);
    EXPECT_EQ(c.Y, -7);
    // A line without points answers (0, 0) instead of dividing by its count.
    const TQDXBase none = (new TPolyLine(&label, false))->CenterPoint();
    EXPECT_EQ(none.X, 0);
    EXPECT_EQ(none.Y, 0);
}

} // namespace
} // namespace qdx::test
