/*
 * Checks the straight line item, from its defaults and stored forms to picking, undo, pasting and
 * the inspector. MakeLine places a line between two points given in thousandths of a millimetre,
 * and MakeRecordLine adds a dash pattern for the sample that TLineKind gives to the shared suite.
 * The record tests start from the golden bytes returned by LineRecord and damage or reread them
 * through TKindsLabel. The remaining tests run tables of cases, mostly with a new label per case
 * so that ids, undo steps and selection start afresh.
 */
#include "kind_suite.h"

#include "runtime/core/errors.h"
#include "runtime/model/layer.h"
#include "support/hex.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// Both ends are in thousandths of a millimetre, so 30500 is 30.5 mm. The line joins the label as
// it is constructed and takes the next free id there.
TLine* MakeLine(TKindsLabel& aLabel, std::pair<int64_t, int64_t> a, std::pair<int64_t, int64_t> b) {
    auto* line = new TLine(&aLabel, false);
    Place(*line, {a, b});
    return line;
}

// Line001 from (10 mm, 20 mm) to (30.5 mm, 20 mm), dash pattern 2-1.
TLine* MakeRecordLine(TKindsLabel& aLabel) {
    TLine* line = MakeLine(aLabel, {10000, 20000}, {30500, 20000});
    line->SetLineType(TQDLineType::ii21);
    return line;
}

// The stored bytes of a line from (10, 20) mm. The line type is the last field, four bytes long,
// and the tests below rely on that to damage just this field.
QByteArray LineRecord() {
    return ReadGoldenHex(QStringLiteral("golden/line/record.hex"));
}

// The line as the shared suite sees it. Its one change is the line type, the property the line
// adds to the base item, and it picks a pattern other than the sample's.
struct TLineKind {
    using TClass = TLine;
    static constexpr const char* kGolden = "line";
    static TLine* Sample(TKindsLabel& aLabel) { return MakeRecordLine(aLabel); }
    static std::vector<TChange<TLine>> Changes() {
        return {{"line type", [](TLine& l) { l.SetLineType(TQDLineType::ii0505); }}};
    }
};

// The kind table test counts this suite by its prefix, so the prefix must differ from that of
// every other kind.
INSTANTIATE_TYPED_TEST_SUITE_P(Line, KindSuite, TLineKind);

// Constructing a line is enough to register it: it becomes the label's first item and leaves one
// undo step. Without a layer argument it goes to the first layer.
TEST(Line, StartsAsTheLabelsNextSolidLine) {
    TKindsLabel label;
    auto* line = new TLine(&label, false);
    EXPECT_EQ(line->ItemType(), TQDXItemType::itLine);
    EXPECT_EQ(line->GetID(), "Line001");
    EXPECT_EQ(line->NumPoints(), 2);
    EXPECT_EQ(line->GetLineType(), TQDLineType::iiSolid);
    EXPECT_EQ(line->GetColor(), 0xFF000000u);
    EXPECT_EQ(line->GetPenWidth(), 0.1f);
    EXPECT_EQ(line->Layer(), label.GetLayer(1));
    EXPECT_EQ(label.GetItem(1), line);
    EXPECT_EQ(label.UndoCount(), 1u); // its creation

    auto* second = new TQDXLayer(&label, "Second", 0xFF000000, 0xFFFFFFFF);
    // The number in the id counts across the label and not per layer, so the first line on the
    // second layer is still Line002.
    auto* onSecond = new TLine(&label, second, false);
    EXPECT_EQ(onSecond->Layer(), second);
    EXPECT_EQ(onSecond->GetID(), "Line002");
}

// The two stored numbers are 12, one past the 11 that ii411 is written as, and -1. Both sides of
// the range fall back to solid and do not fail the read.
TEST(Line, StoredLineTypeOutsideTheEnumerationReadsSolid) {
    for (const char* stored : {"0C 00 00 00", "FF FF FF FF"}) {
        QByteArray record = LineRecord();
        // Only the last four bytes change, so the rest of the record still reads normally.
        record.replace(record.size() - 4, 4, FromHex(stored));
        TKindsLabel label;
        auto* read = dynamic_cast<TLine*>(label.ReadRecord(record, TQDXReadType::rdNormal));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetLineType(), TQDLineType::iiSolid) << stored;
    }
}

TEST(Line, TruncatedRecordRaisesInsteadOfReadingPastTheEnd) {
    QByteArray record = LineRecord();
    // Cuts the line type in half, so the read runs out of data in the middle of the last field.
    record.chop(2);
    TKindsLabel label;
    EXPECT_THROW(label.ReadRecord(record, TQDXReadType::rdNormal), EReadError);
}

TEST(Line, JsonAddsTheLineTypeToTheBaseObject) {
    TKindsLabel label;
    TLine* line = MakeLine(label, {10000, 20000}, {30500, 20000});
    line->SetLineType(TQDLineType::ii411);
    // The text is compared whole, which fixes the order of the members and the way numbers are
    // written as well as their values. The line type comes last, after everything the base item
    // writes.
    EXPECT_EQ(line->WriteJson().dump(),
              R"({"Type":2,"TypeName":"Line","InID":1,"ID":"Line001","Layer":0,"Angle":0,)"
              R"("Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
              R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
              R"("Points":[{"X":10.0,"Y":20.0},{"X":30.5,"Y":20.0}],"LineType":11})");

    TKindsLabel other;
    auto* copy = new TLine(&other, false);
    // Reads into another label without a read batch. The bounds show that millimetres in the JSON
    // come back as base units: 30.5 becomes 30500.
    copy->ReadFromJson(3100, line->WriteJson());
    EXPECT_EQ(copy->GetLineType(), TQDLineType::ii411);
    EXPECT_EQ(copy->BoundsRect(), TQDXRect::Create(10000, 20000, 30500, 20000));
}

TEST(Line, JsonWithoutOrWithAnUnknownLineTypeLoadsSolid) {
    TKindsLabel label;
    TLine* line = MakeLine(label, {0, 0}, {1000, 1000});
    // The null entry stands for a missing member and erases it; 12 and -1 are the numbers just
    // outside the enumeration.
    for (const auto& value : {TJsonObject(), TJsonObject(12), TJsonObject(-1)}) {
        TJsonObject json = line->WriteJson();
        if (value.is_null())
            json.erase("LineType");
        else
            json["LineType"] = value;
        auto* read = new TLine(&label, false);
        // Starts from a dashed line, so that solid at the end proves the read sets the type. A
        // read that merely skipped a bad value would leave ii33.
        read->SetLineType(TQDLineType::ii33);
        read->ReadFromJson(3100, json);
        EXPECT_EQ(read->GetLineType(), TQDLineType::iiSolid) << json.dump();
    }
}

TEST(Line, SvgElementMatchesTheWrittenForm) {
    TKindsLabel label;
    TLine* line = MakeLine(label, {10000, 20000}, {30500, 20000});
    const QStringList svg = Svg(*line);
    ASSERT_EQ(svg.size(), 1);
    // Whole millimetres are written without decimals and others with two, hence 10 but 30.50.
    EXPECT_EQ(svg[0], "<line id=\"Line001\"  x1=\"10\" y1=\"20\" x2=\"30.50\" y2=\"20\"  "
                      "stroke=\"#000000\" stroke-width=\"0.1\"/>");
    EXPECT_EQ(XmlError(svg), "");
}

TEST(Line, SvgVariants) {
    struct Case {
        const char* name;
        QString id;
        TQDLineType type;
        bool attrID;
        TQDXExportSVG export_;
        float factor;
        int32_t scale;
        const char* want;
    };
    // Blanks are removed from the id and its markup is escaped. A factor of 2 takes 30.5 to 61,
    // and a drawing scale of 10 takes it to 3.05. Neither touches the pen width, which stays 0.1.
    const Case cases[] = {
        {"without id", "Line001", TQDLineType::iiSolid, false, TQDXExportSVG::svCurrentUnit, 1, 1,
         "<line x1=\"10\" y1=\"20\" x2=\"30.50\" y2=\"20\"  stroke=\"#000000\" "
         "stroke-width=\"0.1\"/>"},
        {"blanks and markup in the id", "My <line> 1", TQDLineType::ii0505, true,
         TQDXExportSVG::svCurrentUnit, 1, 1,
         "<line id=\"My&lt;line&gt;1\"  x1=\"10\" y1=\"20\" x2=\"30.50\" y2=\"20\"  "
         "stroke=\"#000000\" stroke-width=\"0.1\" stroke-dasharray=\"0.5 0.5\" />"},
        {"factor on coordinates, not on the pen", "Line001", TQDLineType::iiSolid, false,
         TQDXExportSVG::svFactor, 2, 1,
         "<line x1=\"20\" y1=\"40\" x2=\"61\" y2=\"40\"  stroke=\"#000000\" "
         "stroke-width=\"0.1\"/>"},
        {"drawing scale divides coordinates", "Line001", TQDLineType::iiSolid, false,
         TQDXExportSVG::svCurrentUnit, 1, 10,
         "<line x1=\"1\" y1=\"2\" x2=\"3.05\" y2=\"2\"  stroke=\"#000000\" "
         "stroke-width=\"0.1\"/>"},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        label.SetDrawScale(c.scale);
        TLine* line = MakeLine(label, {10000, 20000}, {30500, 20000});
        line->SetID(c.id);
        line->SetLineType(c.type);
        // The id is set on the line in each case, but it is written only when attrID asks for it.
        const QStringList svg = Svg(*line, c.attrID, c.export_, c.factor);
        ASSERT_EQ(svg.size(), 1) << c.name;
        EXPECT_EQ(svg[0], c.want) << c.name;
        EXPECT_EQ(XmlError(svg), "") << c.name;
    }
}

TEST(Line, PicksWithinTheToleranceOfTheSegment) {
    struct Case {
        const char* name;
        std::pair<int64_t, int64_t> a, b;
        int64_t x, y;
        bool want;
    };
    constexpr int32_t gap = 500;
    // The distance to the segment decides, and the tolerance itself still counts. Past the end,
    // (9300, 5300) is about 424 away and hits, while (9400, 5400) is about 566 away and misses
    // although each offset is below 500. With coincident points the distance to that point is
    // used: 300 and 400 give exactly 500, a hit.
    const Case cases[] = {
        {"on the line", {1000, 5000}, {9000, 5000}, 4000, 5000, true},
        {"exactly the tolerance above", {1000, 5000}, {9000, 5000}, 4000, 4500, true},
        {"one unit farther above", {1000, 5000}, {9000, 5000}, 4000, 4499, false},
        {"within the tolerance past the end", {1000, 5000}, {9000, 5000}, 9300, 5300, true},
        {"inside the widened box but off the corner",
         {1000, 5000},
         {9000, 5000},
         9400,
         5400,
         false},
        {"diagonal, on the segment", {0, 0}, {10000, 10000}, 5000, 5000, true},
        {"diagonal, inside the box but far off", {0, 0}, {10000, 10000}, 9000, 1000, false},
        {"coincident points, within the tolerance", {3000, 3000}, {3000, 3000}, 3300, 3400, true},
        {"coincident points, outside it", {3000, 3000}, {3000, 3000}, 3400, 3400, false},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TLine* line = MakeLine(label, c.a, c.b);
        EXPECT_EQ(line->Pick(c.x, c.y, gap, false), c.want) << c.name;
    }
}

TEST(Line, SearchRectInsideOrCrossing) {
    struct Case {
        const char* name;
        std::pair<int64_t, int64_t> a, b;
        TQDXRect rect;
        bool inside, crossing;
    };
    // A point on the edge counts as inside. In the case where only the boxes overlap, x plus y is
    // 6000 along the whole segment but at most 4000 in the rectangle, so comparing boxes alone
    // would report a crossing that is not there.
    const Case cases[] = {
        {"wholly inside",
         {1000, 1000},
         {2000, 3000},
         TQDXRect::Create(0, 0, 5000, 5000),
         true,
         true},
        {"on the edges", {0, 0}, {5000, 5000}, TQDXRect::Create(0, 0, 5000, 5000), true, true},
        {"crossing without an end inside",
         {-1000, 2500},
         {6000, 2500},
         TQDXRect::Create(0, 0, 5000, 5000),
         false,
         true},
        {"box overlaps, segment misses",
         {0, 6000},
         {6000, 0},
         TQDXRect::Create(0, 0, 2000, 2000),
         false,
         false},
        {"coincident points inside",
         {1000, 1000},
         {1000, 1000},
         TQDXRect::Create(0, 0, 2000, 2000),
         true,
         true},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TLine* line = MakeLine(label, c.a, c.b);
        // With false the line must lie wholly inside the rectangle; with true it is enough that it
        // crosses it. A line inside satisfies both.
        EXPECT_EQ(line->SearchRect(c.rect, false), c.inside) << c.name;
        EXPECT_EQ(line->SearchRect(c.rect, true), c.crossing) << c.name;
    }
}

TEST(Line, SetLineTypeRecordsOneUndoStepOnlyForANewValue) {
    TKindsLabel label;
    TLine* line = MakeLine(label, {0, 0}, {1000, 0});
    const size_t before = label.UndoCount();
    // A new line is already solid, so setting solid again must not add a step that would undo
    // nothing.
    line->SetLineType(TQDLineType::iiSolid);
    EXPECT_EQ(label.UndoCount(), before);

    line->SetLineType(TQDLineType::ii42);
    EXPECT_EQ(label.UndoCount(), before + 1);
    label.Undo();
    EXPECT_EQ(line->GetLineType(), TQDLineType::iiSolid);
    label.Redo();
    EXPECT_EQ(line->GetLineType(), TQDLineType::ii42);

    // Without the undo option the new type still takes effect but no step is recorded. The count
    // is taken after the options are set, so only the line type change is measured.
    TQDXLabelOptions options = label.Options();
    options.Exclude(TQDXLabelOption::loUndoRedo);
    label.SetOptions(options);
    const size_t off = label.UndoCount();
    line->SetLineType(TQDLineType::ii11);
    EXPECT_EQ(line->GetLineType(), TQDLineType::ii11);
    EXPECT_EQ(label.UndoCount(), off);
}

TEST(Line, PasteOffsetsSelectsRenumbersAndRenames) {
    for (const int32_t scale : {1, 50}) {
        TKindsLabel label;
        label.SetDrawScale(scale);
        TLine* source = MakeLine(label, {10000, 20000}, {30500, 25000});
        // An id of its own shows that the paste does not keep it: the copy is named Line002 and
        // not Kerb.
        source->SetID("Kerb");
        const QByteArray record = Record(*source);

        TQDXBaseItem* pasted = label.ReadRecord(record, TQDXReadType::rdPaste);
        // The copy is moved by 2 mm as seen on the drawing, so the offset grows with the scale:
        // 2000 units at scale 1 and 100000 at scale 50. At 50 the first point moves from (10000,
        // 20000) to (110000, 120000).
        const int64_t inc = 2000LL * scale;
        EXPECT_EQ(pasted->GetPoint(1), TQDXPto::DefineBase(10000 + inc, 20000 + inc)) << scale;
        EXPECT_EQ(pasted->GetPoint(2), TQDXPto::DefineBase(30500 + inc, 25000 + inc)) << scale;
        EXPECT_EQ(pasted->BoundsRect(),
                  TQDXRect::Create(10000 + inc, 20000 + inc, 30500 + inc, 25000 + inc));
        EXPECT_EQ(pasted->InID(), source->InID() + 1);
        EXPECT_EQ(pasted->GetID(), "Line002");
        // The copy is the only selected item afterwards, and its own state has to agree with the
        // label's selection.
        ASSERT_EQ(label.GetSelectionCount(), 1);
        EXPECT_EQ(label.GetSelection(1), pasted);
        EXPECT_EQ(pasted->State(), TQDXItemState::isSelected);
    }
}

// The counterpart to pasting: the same kind of record read as a load keeps its stored position and
// leaves the selection empty.
TEST(Line, LoadNeitherMovesNorSelects) {
    TKindsLabel label;
    TQDXBaseItem* item = label.ReadRecord(LineRecord(), TQDXReadType::rdNormal);
    EXPECT_EQ(item->GetPoint(1), TQDXPto::DefineBase(10000, 20000));
    EXPECT_EQ(label.GetSelectionCount(), 0);
}

TEST(Line, InspectorShowsPointsBorderAndLineType) {
    TKindsLabel label;
    TLine* line = MakeLine(label, {10000, 20000}, {30500, 20000});
    line->SetLineType(TQDLineType::ii22);
    label.AddToSelection(line, false);

    // Background, radius and text are offered although a line has none of them, so that CheckProp
    // has something to remove. It narrows both sets in place, and FillInspector uses the narrowed
    // sets.
    TQDXInpectorBaseTypes base{TQDXInsTypeBase::iyID,       TQDXInsTypeBase::iyLayer,
                               TQDXInsTypeBase::iyTwoPoint, TQDXInsTypeBase::iyBorder,
                               TQDXInsTypeBase::iyBack,     TQDXInsTypeBase::iyRadio};
    TQDXInpectorTypes types{TQDXInsType::iyLine, TQDXInsType::iyText};
    line->CheckProp(base, types);
    EXPECT_EQ(base,
              (TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer,
                                     TQDXInsTypeBase::iyTwoPoint, TQDXInsTypeBase::iyBorder}));
    EXPECT_EQ(types, TQDXInpectorTypes{TQDXInsType::iyLine});

    TJsonArray rows = TJsonArray::array();
    line->FillInspector(base, types, rows);
    std::vector<int> kinds;
    for (const auto& row : rows)
        kinds.push_back(row["Type"].get<int>());
    // The two-point group gives one row per end, which makes five rows from four groups. The line
    // type has no row of its own.
    EXPECT_EQ(kinds,
              (std::vector<int>{Ord(TQDXInsTypeBase::iyID), Ord(TQDXInsTypeBase::iyLayer),
                                Ord(TQDXInsTypeBase::iyTwoPoint), Ord(TQDXInsTypeBase::iyTwoPoint),
                                Ord(TQDXInsTypeBase::iyBorder)}));
    const TJsonObject& border = rows.back();
    // The line type joins the border row as its third property, which raises the count from 2 to
    // 3.
    EXPECT_EQ(border["N"], 3);
    EXPECT_EQ(border["Value3"], Ord(TQDLineType::ii22));
    EXPECT_EQ(border["P3"], 1);

    // Without the line group the border row keeps its two properties.
    TJsonArray plain = TJsonArray::array();
    line->FillInspector(base, TQDXInpectorTypes{}, plain);
    EXPECT_EQ(plain.back()["N"], 2);
}

TEST(Line, CenterPointIsTheMidpoint) {
    TKindsLabel label;
    TLine* line = MakeLine(label, {10000, 20001}, {30500, 10000});
    const TQDXBase c = line->CenterPoint();
    // The y values add up to 30001, whose half is 15000.5. The expected 15001 shows that the half
    // is rounded up, where plain integer division would give 15000.
    EXPECT_EQ(c.X, 20250);
    EXPECT_EQ(c.Y, 15001);
}

} // namespace
} // namespace qdx::test
