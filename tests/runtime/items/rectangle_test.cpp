/*
 * Drives TRectangle through the label that holds it and compares what comes back. Corners, fill,
 * radius and line type are set by setters, then read again as record bytes, JSON, SVG text, pick
 * and snap results, undo steps and inspector rows. A sample rectangle with known values also feeds
 * the typed suite that runs here for this kind. Corners and base radii are counted in thousandths
 * of a drawing unit, so 5000 is 5.0, and the drawing scale only comes in when such a value is
 * turned into label millimetres. The radius is held to half the height, so the corners have to be
 * placed before the radius is set.
 */
#include "kind_suite.h"

#include "support/hex.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// Hands the two corners on in the order given, a as point 1 and b as point 2, without sorting
// them; the SVG and centre tests rely on passing them reversed. The rectangle is tied to aLabel by
// address and no test deletes it, so use the pointer only while that label lives.
TRectangle* MakeRect(TKindsLabel& aLabel, std::pair<int64_t, int64_t> a,
                     std::pair<int64_t, int64_t> b) {
    auto* rect = new TRectangle(&aLabel, false);
    Place(*rect, {a, b});
    return rect;
}

// Gives fill, colour, line type and radius values that differ from those of a new rectangle, so a
// reader or writer that drops one of them shows up as a difference. At 20000 by 10000 units the
// radius limit is 5000, well above the 1500 set here.
TRectangle* MakeRecordRect(TKindsLabel& aLabel) {
    TRectangle* rect = MakeRect(aLabel, {5000, 6000}, {25000, 16000});
    rect->SetFilled(false);
    rect->SetBackColor(0xFF00FF00);
    rect->SetLineType(TQDLineType::ii0505);
    rect->SetRadio(1.5f);
    return rect;
}

// The last four bytes of this record are the radius, and the clamp test overwrites them by
// position. A field added behind the radius would make that test patch the wrong bytes.
QByteArray RectRecord() {
    return ReadGoldenHex(QStringLiteral("golden/rectangle/record.hex"));
}

// Ties the shared suite to this kind: the class, the name of its golden data, a sample and the
// edits to try on it.
struct TRectangleKind {
    using TClass = TRectangle;
    // Matches the folder name in the path that RectRecord reads.
    static constexpr const char* kGolden = "rectangle";
    static TRectangle* Sample(TKindsLabel& aLabel) { return MakeRecordRect(aLabel); }
    // Each entry moves one property of the sample to a value it does not already have, such as the
    // width from 20 to 12.5. A new sample value must not equal the one set here, or the edit would
    // change nothing. Height 4 gives a radius limit of 2, still above the sample's 1.5, and radius
    // 3 stays below the limit of 5.
    static std::vector<TChange<TRectangle>> Changes() {
        return {
            {"filled", [](TRectangle& r) { r.SetFilled(true); }},
            {"fill colour", [](TRectangle& r) { r.SetBackColor(0x80FF0000); }},
            {"line type", [](TRectangle& r) { r.SetLineType(TQDLineType::ii33); }},
            {"radius", [](TRectangle& r) { r.SetRadio(3); }},
            {"width", [](TRectangle& r) { r.SetWidth(12.5f); }},
            {"height", [](TRectangle& r) { r.SetHeight(4); }},
        };
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Rectangle, KindSuite, TRectangleKind);

TEST(Rectangle, StartsFilledWhiteWithSquareSolidCorners) {
    TKindsLabel label;
    auto* rect = new TRectangle(&label, false);
    EXPECT_EQ(rect->ItemType(), TQDXItemType::itRectangle);
    // Numbering starts at 001 in each label; the paste test sees the second rectangle become 002.
    EXPECT_EQ(rect->GetID(), "Rectangle001");
    EXPECT_TRUE(rect->GetFilled());
    EXPECT_EQ(rect->GetBackColor(), 0xFFFFFFFFu);
    EXPECT_TRUE(rect->Resize());
    EXPECT_EQ(rect->GetBaseRadio(), 0);
    EXPECT_EQ(rect->GetMMRadio(), 0.0f);
    EXPECT_EQ(rect->GetLineType(), TQDLineType::iiSolid);
}

// Reaches every capability from the base item pointer by dynamic_cast, where a null result means
// that the item lacks the interface. Each value is written through one interface and read through
// another or through the class, which proves that they share the same state.
TEST(Rectangle, OffersItsCapabilities) {
    TKindsLabel label;
    TRectangle* rect = MakeRect(label, {0, 0}, {20000, 10000});
    TQDXBaseItem* item = rect;
    auto* size = dynamic_cast<IQDXWidthHeight*>(item);
    ASSERT_NE(size, nullptr);
    size->SetWidth(12.5f);
    size->SetHeight(4);
    // Point 1 is at the origin, so a new size shows directly in point 2: 12.5 becomes 12500 and 4
    // becomes 4000.
    EXPECT_EQ(rect->GetPoint(2), TQDXPto::DefineBase(12500, 4000));
    EXPECT_EQ(size->GetWidth(), 12.5f);
    EXPECT_EQ(dynamic_cast<IQDXSize*>(item)->GetHeight(), 4.0f);

    auto* radius = dynamic_cast<IQDXRadio*>(item);
    ASSERT_NE(radius, nullptr);
    // Comes after the height was changed, because the limit is worked out from the height at the
    // time of the call: 3000 is asked for and 4000 / 2 is kept.
    radius->SetRadio(3);
    EXPECT_EQ(radius->GetBaseRadio(), 2000); // half the new 4 mm height
    auto* style = dynamic_cast<IQDXStyle*>(item);
    ASSERT_NE(style, nullptr);
    style->SetLineType(TQDLineType::ii12);
    EXPECT_EQ(rect->GetLineType(), TQDLineType::ii12);
    EXPECT_NE(dynamic_cast<IQDXBack*>(item), nullptr);
    EXPECT_NE(dynamic_cast<IQDXStroke*>(item), nullptr);
}

TEST(Rectangle, StoredRadiusIsClampedByTheHeightOnly) {
    // As the setter and the JSON reader: at most half the 10 mm height, a negative one stays.
    for (const auto& [stored, want] : {std::pair{"10 27 00 00", 5000}, {"18 FC FF FF", -1000}}) {
        QByteArray record = RectRecord();
        // The radius is a signed 32-bit number, lowest byte first. 10 27 00 00 is 0x2710, that is
        // 10000, and is cut to 5000; 18 FC FF FF is -1000 and passes, as the limit works from
        // above only.
        record.replace(record.size() - 4, 4, FromHex(stored));
        TKindsLabel label;
        auto* read = dynamic_cast<TRectangle*>(label.ReadRecord(record, TQDXReadType::rdNormal));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetBaseRadio(), want);
    }
}

TEST(Rectangle, JsonAddsLineTypeAndRadius) {
    TKindsLabel label;
    TRectangle* rect = MakeRecordRect(label);
    // The dumped text is compared whole, so the order of the keys counts as well as their values.
    // Points and radius are written divided by 1000, 25000 as 25.0, and the colour 0xFF00FF00 is
    // split into channels with alpha taken from the top byte.
    EXPECT_EQ(rect->WriteJson().dump(),
              R"({"Type":6,"TypeName":"Rectangle","InID":1,"ID":"Rectangle001","Layer":0,)"
              R"("Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
              R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
              R"("Points":[{"X":5.0,"Y":6.0},{"X":25.0,"Y":16.0}],"Filled":false,)"
              R"("FillColor":{"R":0,"G":255,"B":0,"A":255},"LineType":1,"Radio":1.5})");

    // In a label of its own the copy is also the first item, with InID 1 and ID Rectangle001, so
    // the two records can be compared byte for byte.
    TKindsLabel other;
    auto* copy = new TRectangle(&other, false);
    copy->ReadFromJson(3100, rect->WriteJson());
    EXPECT_EQ(ToHex(Record(*copy)), ToHex(Record(*rect)));
    EXPECT_EQ(copy->BoundsRect(), TQDXRect::Create(5000, 6000, 25000, 16000));
}

TEST(Rectangle, JsonRadiusGoesThroughTheClampAndAMissingLineTypeReadsSolid) {
    TKindsLabel label;
    TJsonObject json = MakeRecordRect(label)->WriteJson();
    // 8.0 stands for 8000 units, while the 10000 unit height allows 5000. The key is changed in
    // the JSON itself, so the value reaches the rectangle through the reader and not through
    // SetRadio.
    json["Radio"] = 8.0;
    json.erase("LineType");
    auto* read = new TRectangle(&label, false);
    read->ReadFromJson(3100, json);
    EXPECT_EQ(read->GetBaseRadio(), 5000);
    EXPECT_EQ(read->GetLineType(), TQDLineType::iiSolid);
}

TEST(Rectangle, RadiusIsClampedToHalfTheHeightOnly) {
    struct Case {
        const char* name;
        std::pair<int64_t, int64_t> b;
        float radius;
        int32_t want;
    };
    // Point 1 is the origin, so the second number of b is the height. The result is the smaller of
    // radius * 1000 and height / 2: 8000 against 5000 gives 5000, and 1250 stays. On the 2000 wide
    // rectangle half the width would be 1000, yet 5000 is kept. A negative radius is always the
    // smaller of the two, so -1000 passes unchanged.
    const Case cases[] = {
        {"8 mm on a 10 mm high rectangle", {20000, 10000}, 8, 5000},
        {"the width does not limit it", {2000, 10000}, 5, 5000},
        {"below the limit", {20000, 10000}, 1.25f, 1250},
        {"negative is kept", {20000, 10000}, -1, -1000},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TRectangle* rect = MakeRect(label, {0, 0}, c.b);
        rect->SetRadio(c.radius);
        EXPECT_EQ(rect->GetBaseRadio(), c.want) << c.name;
        EXPECT_EQ(rect->GetRadio(), c.want / 1000.0f) << c.name;
    }
}

TEST(Rectangle, RadiusAndLineTypeRecordUndoOnlyForNewValues) {
    TKindsLabel label;
    TRectangle* rect = MakeRect(label, {0, 0}, {20000, 10000});
    rect->SetRadio(2);
    rect->SetLineType(TQDLineType::ii31);
    // Counted after both properties have their values, so steps added while building the rectangle
    // do not matter. SetBaseRadio(2000) names the same radius as SetRadio(2), and must be
    // recognised as no change too.
    const size_t before = label.UndoCount();
    rect->SetRadio(2);
    rect->SetBaseRadio(2000);
    rect->SetLineType(TQDLineType::ii31);
    EXPECT_EQ(label.UndoCount(), before);

    // Steps come back newest first: the line type goes to solid, then the radius to 0. This holds
    // only because each setter recorded one step and the three repeated calls recorded none. Redo
    // then replays the step undone last, the radius.
    label.Undo();
    EXPECT_EQ(rect->GetLineType(), TQDLineType::iiSolid);
    label.Undo();
    EXPECT_EQ(rect->GetBaseRadio(), 0);
    label.Redo();
    EXPECT_EQ(rect->GetBaseRadio(), 2000);
}

TEST(Rectangle, MillimetreRadiusFollowsTheDrawingScale) {
    TKindsLabel label;
    label.SetDrawScale(10);
    TRectangle* rect = MakeRect(label, {0, 0}, {200000, 100000});
    // 5000 units are 5.0 in the drawing and, at scale 10, 0.5 mm on the label. The height of
    // 100000 allows up to 50000, so the clamp plays no part.
    rect->SetBaseRadio(5000);
    EXPECT_EQ(rect->GetMMRadio(), 0.5f);
    EXPECT_EQ(rect->GetRadio(), 5.0f);
}

TEST(Rectangle, SvgElements) {
    struct Case {
        const char* name;
        bool filled;
        TAlphaColor back;
        float radius;
        TQDLineType type;
        bool attrID;
        const char* want;
    };
    // The pen is 0.1 wide, so an unfilled box starts 0.05 further in, 5 + 0.05 = 5.05, and loses
    // 0.05 at both sides, 20 - 0.1 = 19.90. A filled box keeps its full size. The rx attribute
    // appears only with a radius, and fill-opacity only with a translucent colour: alpha 0x80 is
    // 128 / 255, written as 0.5. The match is exact, so the doubled blanks between attribute
    // groups are part of the expected text.
    const Case cases[] = {
        {"filled, square", true, 0xFFFFFFFF, 0, TQDLineType::iiSolid, true,
         "<rect id=\"Rectangle001\"  x=\"5\" y=\"6\" width=\"20\" height=\"10\"  "
         "fill=\"#FFFFFF\"  stroke=\"#000000\" stroke-width=\"0.1\"/>"},
        // Unfilled, the outline runs half the pen inside the box, as on screen and on paper.
        {"unfilled, rounded, dashed", false, 0xFFFFFFFF, 1.5f, TQDLineType::ii0505, true,
         "<rect id=\"Rectangle001\"  x=\"5.05\" y=\"6.05\" width=\"19.90\" height=\"9.90\"  "
         "rx=\"1.50\"  fill=\"none\"  stroke=\"#000000\" stroke-width=\"0.1\" "
         "stroke-dasharray=\"0.5 0.5\" />"},
        {"translucent fill, rounded, no id", true, 0x8000FF00, 2, TQDLineType::iiSolid, false,
         "<rect x=\"5\" y=\"6\" width=\"20\" height=\"10\"  rx=\"2\"  fill=\"#00FF00\" "
         "fill-opacity=\"0.5\"  stroke=\"#000000\" stroke-width=\"0.1\"/>"},
        {"unfilled, square", false, 0xFFFFFFFF, 0, TQDLineType::iiSolid, true,
         "<rect id=\"Rectangle001\"  x=\"5.05\" y=\"6.05\" width=\"19.90\" height=\"9.90\"  "
         "fill=\"none\"  stroke=\"#000000\" stroke-width=\"0.1\"/>"},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TRectangle* rect = MakeRect(label, {5000, 6000}, {25000, 16000});
        rect->SetFilled(c.filled);
        rect->SetBackColor(c.back);
        // Needs the corners from MakeRect: both radii used here, 1.5 and 2, lie below the limit of
        // 5.
        rect->SetRadio(c.radius);
        rect->SetLineType(c.type);
        const QStringList svg = Svg(*rect, c.attrID);
        ASSERT_EQ(svg.size(), 1) << c.name;
        EXPECT_EQ(svg[0], c.want) << c.name;
        EXPECT_EQ(XmlError(svg), "") << c.name;
    }
}

TEST(Rectangle, SvgWithFactorAndDrawingScale) {
    TKindsLabel label;
    label.SetDrawScale(100);
    TRectangle* rect = MakeRect(label, {500000, 600000}, {2500000, 1600000});
    rect->SetBaseRadio(150000);
    const QStringList svg = Svg(*rect, false, TQDXExportSVG::svFactor, 2);
    ASSERT_EQ(svg.size(), 1);
    // Each length is divided by 1000 and by the scale of 100, then multiplied by the factor 2: x
    // is 500000 / 1000 / 100 * 2 = 10, the width 2000000 becomes 40 and the radius 150000 becomes
    // 3. The stroke width stays at 0.1, untouched by the factor.
    EXPECT_EQ(svg[0], "<rect x=\"10\" y=\"12\" width=\"40\" height=\"20\"  rx=\"3\"  "
                      "fill=\"#FFFFFF\"  stroke=\"#000000\" stroke-width=\"0.1\"/>");
    EXPECT_EQ(XmlError(svg), "");
}

TEST(Rectangle, SvgIsPlacedAtTheTopLeftCornerWhicheverPointHoldsIt) {
    // The editor may leave point 1 at any corner until a quarter turn normalises the points.
    const std::pair<std::pair<int64_t, int64_t>, std::pair<int64_t, int64_t>> orders[] = {
        {{5000, 6000}, {25000, 16000}},
        {{25000, 16000}, {5000, 6000}},
        {{25000, 6000}, {5000, 16000}},
        {{5000, 16000}, {25000, 6000}}};
    // All four orders span 5000 to 25000 across and 6000 to 16000 down, so one expected text
    // serves them all. An x of 25 or a negative width would mean that a point was used without
    // sorting.
    for (const auto& [a, b] : orders) {
        TKindsLabel label;
        const QStringList svg = Svg(*MakeRect(label, a, b), false);
        ASSERT_EQ(svg.size(), 1);
        EXPECT_EQ(svg[0], "<rect x=\"5\" y=\"6\" width=\"20\" height=\"10\"  fill=\"#FFFFFF\"  "
                          "stroke=\"#000000\" stroke-width=\"0.1\"/>")
            << a.first << "," << a.second;
    }
}

TEST(Rectangle, PickingAnEmptyRectangleHitsOnlyTheBandAlongItsOutline) {
    struct Case {
        const char* name;
        bool filled;
        int64_t x, y;
        bool want;
    };
    // 10 mm square, 0.1 mm pen, gap 0.2 mm: the band is 0.3 mm wide on the inside.
    const Case cases[] = {
        {"centre, empty", false, 5000, 5000, false},
        {"centre, filled", true, 5000, 5000, true},
        {"inside the left band", false, 299, 5000, true},
        {"left band's inner edge", false, 300, 5000, true},
        {"just past the left band", false, 301, 5000, false},
        {"last unit before the right band", false, 9699, 5000, false},
        {"right band", false, 9700, 5000, true},
        {"bottom band", false, 5000, 9800, true},
        // Mended: picking was half-open, and the right and bottom edges missed.
        {"right edge", false, 10000, 5000, true},
        {"bottom edge, filled", true, 5000, 10000, true},
        {"right of the bounds", false, 10001, 5000, false},
        {"left of the bounds", false, -1, 5000, false},
        {"left of the bounds, filled", true, -1, 5000, false},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TRectangle* rect = MakeRect(label, {0, 0}, {10000, 10000});
        rect->SetFilled(c.filled);
        // Pen and gap add up to 100 + 200 = 300 units, and both inner edges count as hits: 300 and
        // 9700 are picked, 301 and 9699 are not. The gap widens the band inward only, so -1 and
        // 10001 miss although they lie well within 200 of the outline.
        EXPECT_EQ(rect->Pick(c.x, c.y, 200, false), c.want) << c.name;
    }
}

TEST(Rectangle, SnapsToEdgeMiddlesCentreAndCorners) {
    struct Case {
        const char* name;
        TQDXSnap snap;
        int32_t radius;
        int64_t x, y;
        bool found;
        int64_t wantX, wantY;
        TQDRefType type;
    };
    constexpr auto rR = TQDRefType::rtyRect;
    // 10 mm by 6 mm from the origin, gap 100.
    const Case cases[] = {
        {"middle of the top edge", TQDXSnap::snMiddle, 0, 5050, -80, true, 5000, 0, rR},
        {"middle of the bottom edge", TQDXSnap::snMiddle, 0, 4990, 6100, true, 5000, 6000, rR},
        {"middle of the left edge", TQDXSnap::snMiddle, 0, 50, 3000, true, 0, 3000, rR},
        {"middle of the right edge", TQDXSnap::snMiddle, 0, 10000, 2950, true, 10000, 3000, rR},
        {"the centre is no edge middle", TQDXSnap::snMiddle, 0, 5000, 3000, false, 0, 0, rR},
        {"centre", TQDXSnap::snCenter, 0, 5090, 3100, true, 5000, 3000, TQDRefType::rtyCircle},
        {"one unit off the centre", TQDXSnap::snCenter, 0, 5101, 3000, false, 0, 0, rR},
        {"top-left corner", TQDXSnap::snEnd, 0, 90, -90, true, 0, 0, rR},
        {"bottom-left corner", TQDXSnap::snEnd, 0, -100, 6100, true, 0, 6000, rR},
        {"bottom-right corner", TQDXSnap::snEnd, 0, 9950, 6050, true, 10000, 6000, rR},
        {"top-right corner", TQDXSnap::snEnd, 0, 10000, 0, true, 10000, 0, rR},
        {"no corner with a radius", TQDXSnap::snEnd, 500, 0, 0, false, 0, 0, rR},
        {"grids are snapped elsewhere", TQDXSnap::snGrid, 0, 0, 0, false, 0, 0, rR},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TRectangle* rect = MakeRect(label, {0, 0}, {10000, 6000});
        rect->SetBaseRadio(c.radius);
        TQDXRef ref;
        EXPECT_EQ(rect->CheckPoint(c.x, c.y, 100, c.snap, ref), c.found) << c.name;
        // The wanted point and type count only for rows that expect a hit.
        if (!c.found) continue;
        EXPECT_EQ(ref.bX, c.wantX) << c.name;
        EXPECT_EQ(ref.bY, c.wantY) << c.name;
        EXPECT_EQ(ref.fType, c.type) << c.name;
    }
}

TEST(Rectangle, FirstCornerWinsWhenTheGapCoversTwo) {
    TKindsLabel label;
    TRectangle* rect = MakeRect(label, {0, 0}, {10000, 150});
    TQDXRef ref;
    // The point lies 100 from the corner at 0, 0 and only 50 from the one at 0, 150. Both are
    // within the gap, and the first one tried wins, not the nearer one, so the order in which
    // corners are tried is part of the behaviour.
    ASSERT_TRUE(rect->CheckPoint(0, 100, 100, TQDXSnap::snEnd, ref));
    EXPECT_EQ(ref.bX, 0);
    EXPECT_EQ(ref.bY, 0);
}

TEST(Rectangle, PerpendicularSnapNeedsALastPointAndAFootOnTheEdge) {
    struct Case {
        const char* name;
        int64_t lastX, lastY, x, y;
        bool found;
        int64_t wantX, wantY;
    };
    // The foot is the last point projected onto the line of an edge, and it has to lie on the edge
    // itself and within the gap of the cursor. From -3000, 2000 the foot on the top line is at x
    // -3000, off the edge; on the right edge it is 10000, 2000. With the cursor at 0, 1950 that
    // foot is too far away, and the left edge supplies 0, 2000. From -3000, -4000 every foot falls
    // outside its edge.
    const Case cases[] = {
        {"no last point", -1, -1, 5000, 0, false, 0, 0},
        {"foot on the top edge", 5000, -4000, 5000, 50, true, 5000, 0},
        {"top edge skipped, foot on the right edge", -3000, 2000, 10050, 2000, true, 10000, 2000},
        {"top and right skipped, foot on the left edge", -3000, 2000, 0, 1950, true, 0, 2000},
        {"no foot on any edge", -3000, -4000, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TRectangle* rect = MakeRect(label, {0, 0}, {10000, 6000});
        TQDXRef ref;
        // The last point is input and must be in ref before the call; -1, -1 means there is none.
        // The snapped point comes back in bX and bY of the same object.
        ref.lbX = c.lastX;
        ref.lbY = c.lastY;
        EXPECT_EQ(rect->CheckPoint(c.x, c.y, 100, TQDXSnap::snPerpendicular, ref), c.found)
            << c.name;
        if (!c.found) continue;
        EXPECT_EQ(ref.bX, c.wantX) << c.name;
        EXPECT_EQ(ref.bY, c.wantY) << c.name;
    }
}

TEST(Rectangle, CentreFromTheBounds) {
    TKindsLabel label;
    // The corners are reversed and the width is odd. Halfway between 5000 and 25001 is 15000.5,
    // and the half unit is dropped.
    const TQDXBase c = MakeRect(label, {25001, 16000}, {5000, 6000})->CenterPoint();
    EXPECT_EQ(c.X, 15000);
    EXPECT_EQ(c.Y, 11000);
}

TEST(Rectangle, QuarterTurnNormalisesTheCornersAndKeepsTheRadius) {
    TKindsLabel label; // 60 mm by 35 mm
    TRectangle* rect = MakeRecordRect(label);
    rect->RotateLeft();
    EXPECT_EQ(rect->GetAngle(), TQDXAngle::ag90);
    // The turn takes x, y to y, 35000 - x. Point 1 goes from 5000, 6000 to 6000, 30000 and point 2
    // to 16000, 10000; the y values are then swapped so that point 1 is the top-left corner again.
    EXPECT_EQ(rect->GetPoint(1), TQDXPto::DefineBase(6000, 10000));
    EXPECT_EQ(rect->GetPoint(2), TQDXPto::DefineBase(16000, 30000));
    EXPECT_EQ(rect->BoundsRect(), TQDXRect::Create(6000, 10000, 16000, 30000));
    EXPECT_EQ(rect->GetBaseRadio(), 1500);
}

TEST(Rectangle, PasteOffsetsSelectsRenumbersAndRenames) {
    TKindsLabel label;
    label.SetDrawScale(20);
    TRectangle* source = MakeRecordRect(label);
    TQDXBaseItem* pasted = label.ReadRecord(Record(*source), TQDXReadType::rdPaste);
    // The paste offset of 40000 units is 2 mm on the label at scale 20, since 40000 / 1000 / 20 =
    // 2.
    EXPECT_EQ(pasted->GetPoint(1), TQDXPto::DefineBase(5000 + 40000, 6000 + 40000));
    EXPECT_EQ(pasted->BoundsRect(), TQDXRect::Create(45000, 46000, 65000, 56000));
    EXPECT_EQ(pasted->GetID(), "Rectangle002");
    EXPECT_EQ(pasted->InID(), 2);
    ASSERT_EQ(label.GetSelectionCount(), 1);
    // Selection entries count from 1, as points and items do.
    EXPECT_EQ(label.GetSelection(1), pasted);
    EXPECT_EQ(dynamic_cast<TRectangle*>(pasted)->GetBaseRadio(), 1500);
}

TEST(Rectangle, UndoingADeleteRecreatesItFromItsRecord) {
    TKindsLabel label;
    TRectangle* rect = MakeRecordRect(label);
    // Taken before the delete, since rect is not to be used afterwards; the restored item is
    // fetched from the label again.
    const QByteArray record = Record(*rect);
    label.DeleteItem(rect, true);
    ASSERT_EQ(label.GetItemsCount(), 0);
    label.Undo();
    ASSERT_EQ(label.GetItemsCount(), 1);
    auto* back = dynamic_cast<TRectangle*>(label.GetItem(1));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(ToHex(Record(*back)), ToHex(record));
    EXPECT_EQ(back->BoundsRect(), TQDXRect::Create(5000, 6000, 25000, 16000));
}

TEST(Rectangle, InspectorRows) {
    TKindsLabel label;
    label.SetDrawScale(10);
    TRectangle* rect = MakeRect(label, {0, 0}, {200000, 100000});
    rect->SetBaseRadio(30000);
    rect->SetLineType(TQDLineType::ii44);

    // Starts with every bit set, because CheckProp narrows the masks to the groups that this item
    // supports and adds none.
    TQDXInpectorBaseTypes base = TQDXInpectorBaseTypes::FromBits(0xFFFFFFFF);
    TQDXInpectorTypes types = TQDXInpectorTypes::FromBits(0xFFFFFFFF);
    rect->CheckProp(base, types);
    EXPECT_EQ(base,
              (TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer,
                                     TQDXInsTypeBase::iy2D, TQDXInsTypeBase::iyBack,
                                     TQDXInsTypeBase::iyTwoPoint, TQDXInsTypeBase::iyBorder,
                                     TQDXInsTypeBase::iyRadio, TQDXInsTypeBase::iyWidthHeight}));
    EXPECT_EQ(types, TQDXInpectorTypes{TQDXInsType::iyLine});

    TJsonArray rows = TJsonArray::array();
    rect->FillInspector(base, types, rows);
    // The rows are addressed by index further down, so their order is checked first. The two-point
    // group fills two rows, which puts the border at 3, the size at 5 and the radius at 6.
    std::vector<int> kinds;
    for (const auto& row : rows)
        kinds.push_back(row["Type"].get<int>());
    // The ID row needs exactly one selected item; none is selected here.
    EXPECT_EQ(kinds,
              (std::vector<int>{Ord(TQDXInsTypeBase::iyLayer), Ord(TQDXInsTypeBase::iyTwoPoint),
                                Ord(TQDXInsTypeBase::iyTwoPoint), Ord(TQDXInsTypeBase::iyBorder),
                                Ord(TQDXInsTypeBase::iyBack), Ord(TQDXInsTypeBase::iyWidthHeight),
                                Ord(TQDXInsTypeBase::iyRadio)}));
    const TJsonObject& border = rows[3];
    EXPECT_EQ(border["Value3"], Ord(TQDLineType::ii44));
    const TJsonObject& size = rows[5];
    // 200000 units read as 200.0, in drawing units and not in label millimetres, so the upper
    // bound next to it is scaled as well.
    EXPECT_EQ(size["Value1"], 200.0);
    EXPECT_EQ(size["X1"], 600.0); // 60 mm label at scale 10
    const TJsonObject& radius = rows[6];
    EXPECT_EQ(radius["Value1"], 30.0);
    EXPECT_EQ(radius["X1"], 30.0); // half the 60 mm label width, not scaled

    // A row of the group already in the array stays as it is.
    TJsonArray again = rows;
    // A rebuilt radius row would now show 1.0 in place of 30.0, so equality proves that the old
    // row was left alone.
    rect->SetBaseRadio(1000);
    rect->FillInspector(base, types, again);
    EXPECT_EQ(again, rows);
}

} // namespace
} // namespace qdx::test
