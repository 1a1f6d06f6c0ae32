/*
 * Exercises the flowchart item from its defaults and setters through link points, hit zones,
 * inspector rows and stored records to its SVG. Most tests put one item on a label of their own by
 * MakeFlow or MakeRecordFlow, act on it and compare with literal figures. TFlowKind hands the
 * MakeRecordFlow sample to the shared typed suite, and the record tests search that sample's bytes
 * for known patterns, so its values, the golden file and those patterns must change together.
 * Positions are thousandths of a millimetre: 80000 is 80 mm and appears as 80 in the SVG. The last
 * test renders whole pages with an external converter.
 */
#include "kind_suite.h"

#include "runtime/core/errors.h"
#include "support/hex.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using Shape = TQDXFlowType;

// Counts the recalculations the label runs for it.
class TCountedFlow : public TFlow {
public:
    using TFlow::TFlow;
    // Does not call the inherited method, so a TCountedFlow never runs the real calculation: tests
    // may check only what the setters store themselves. Calls with a mode other than 2 pass
    // uncounted.
    void CalcValues(int16_t aMode) override {
        if (aMode == 2) ++fCalcs;
    }
    // Counts from construction on. A test that cares only about later calls sets it back to 0
    // first, as the undo test does after its opening batch.
    int fCalcs = 0;
};

// The two pairs are opposite corners of the box in base units. No test deletes the returned item;
// it is created on aLabel, so use the pointer only while that label is in scope.
TFlow* MakeFlow(TKindsLabel& aLabel, Shape aType, std::pair<int64_t, int64_t> a,
                std::pair<int64_t, int64_t> b) {
    auto* flow = new TFlow(&aLabel, false);
    Place(*flow, {a, b});
    flow->SetFlowType(aType);
    return flow;
}

// A decision with every stored field away from its default and one wrapped line.
TFlow* MakeRecordFlow(TKindsLabel& aLabel) {
    // An 80 × 40 mm box. The shape is stored as 04 00, which the damaged-record test looks for
    // when it swaps in a number that names no shape.
    TFlow* flow = MakeFlow(aLabel, Shape::ftDecision, {10000, 20000}, {90000, 60000});
    flow->SetLineType(TQDLineType::ii0505);
    flow->SetHorzAlign(TQDXHorzAlign::haLeft);
    flow->SetVertAlign(TQDXVertAlign::vaCenter);
    flow->SetPaddingX(2);
    flow->SetPaddingY(3);
    // Negative on purpose: a lost sign would show both in the record and in the JSON value that is
    // compared with -1.5.
    flow->SetShadowDX(-1.5f);
    // Stored as 01 00 directly before the gradient colour FF 00 00 FF. The damaged-record test
    // finds the gradient by these six bytes together, so both values are fixed by it.
    flow->SetGradient(TQDXGradient::grHorz);
    flow->SetGradColor(0xFF0000FF);
    flow->SetBold(true);
    // As a float this is 00 00 C0 3F, the pattern by which the clamping test finds the interline.
    // The shadow offset of -1.5 ends in BF instead and so cannot be mistaken for it.
    flow->SetScaleX(1.5f);
    flow->SetText("Go");
    // One entry covering characters 1 to 2, the whole of "Go", placed 2 mm and 3 mm from the box's
    // corner. LineCountAt relies on there being exactly one entry.
    flow->SetTxtPoints({{1, 2, 2000, 3000}});
    return flow;
}

// The description KindSuite is instantiated with: the class, the folder of its golden files, a
// sample with known values, and the changes that undo must be able to take back.
struct TFlowKind {
    using TClass = TFlow;
    static constexpr const char* kGolden = "flow";
    static TFlow* Sample(TKindsLabel& aLabel) { return MakeRecordFlow(aLabel); }
    // Only these properties record undo.
    static std::vector<TChange<TFlow>> Changes() {
        // Each change has to differ from the sample, because a setter given the value already held
        // records nothing. The sample is bold, so the bold row switches it off.
        return {
            {"line type", [](TFlow& f) { f.SetLineType(TQDLineType::ii33); }},
            {"font colour", [](TFlow& f) { f.SetFontColor(0xFF112233); }},
            {"font name", [](TFlow& f) { f.SetFontName("Liberation Sans"); }},
            {"bold", [](TFlow& f) { f.SetBold(false); }},
            {"italic", [](TFlow& f) { f.SetItalic(true); }},
            {"underline", [](TFlow& f) { f.SetUnderline(true); }},
        };
    }
};

// Runs every test registered in KindSuite for TFlowKind; a test added to that suite covers the
// flow item with no edit here.
INSTANTIATE_TYPED_TEST_SUITE_P(Flow, KindSuite, TFlowKind);

// Reads the values straight after construction, before any point or property is set, so nothing
// but the constructor can have supplied them.
TEST(Flow, StartsAsACentredTopAlignedBlackTerminator) {
    TKindsLabel label;
    auto* flow = new TFlow(&label, false);
    EXPECT_EQ(flow->ItemType(), TQDXItemType::itFlow);
    EXPECT_EQ(flow->FlowType(), Shape::ftTerminator);
    EXPECT_EQ(flow->HorzAlign(), TQDXHorzAlign::haCenter);
    EXPECT_EQ(flow->VertAlign(), TQDXVertAlign::vaTop);
    EXPECT_EQ(flow->GetFontColor(), 0xFF000000u);
    // Base units again: 5000 is a font height of 5 mm, while SetFontHeight takes millimetres.
    EXPECT_EQ(flow->BaseFontHeight(), 5000);
    EXPECT_EQ(flow->GetFontName(), "Arial");
    EXPECT_EQ(flow->GetScaleX(), 1.0f);
    EXPECT_EQ(flow->ShadowColor(), 0xFFC0C0C0u);
    EXPECT_EQ(flow->GetShadowDX(), 0.0f);
    EXPECT_EQ(flow->GetShadowDY(), 0.0f);
    EXPECT_EQ(flow->Gradient(), TQDXGradient::grNone);
    EXPECT_EQ(flow->GetScale(), 1.0f);
    // Going through the base pointer makes each cast below a question answered at run time from
    // the object itself, which is how code holding a plain item would ask.
    TQDXBaseItem* item = flow;
    EXPECT_NE(dynamic_cast<IQDXWidthHeight*>(item), nullptr);
    EXPECT_NE(dynamic_cast<IQDXPadding*>(item), nullptr);
    EXPECT_NE(dynamic_cast<IQDXStyle*>(item), nullptr);
    EXPECT_NE(dynamic_cast<IQDXLink*>(item), nullptr);
    EXPECT_NE(dynamic_cast<IQDXFont*>(item), nullptr);
}

// Each row applies one setter to a new item, then checks the value kept and the number of mode 2
// calls. Limits seen here: a font height of 0.5 mm rises to 1000 units, a padding of -2 mm becomes
// 0, an interline of 10 falls to 4 and one of 0.1 rises to 0.2. Rows that expect 0 calls either
// repeat the present value, as the empty text does, or change only how the item is painted.
TEST(Flow, SettersClampAndAskForRecalculationOnlyOnChange) {
    struct Case {
        const char* name;
        std::function<void(TCountedFlow&)> set;
        std::function<bool(const TCountedFlow&)> holds;
        int calcs;
    };
    const Case cases[] = {
        {"font height 0.5 mm", [](TCountedFlow& f) { f.SetFontHeight(0.5f); },
         [](const TCountedFlow& f) { return f.BaseFontHeight() == 1000; }, 1},
        {"padding -2 mm", [](TCountedFlow& f) { f.SetPaddingX(-2); },
         [](const TCountedFlow& f) { return f.GetBasePadX() == 0; }, 1},
        {"padding 2 mm", [](TCountedFlow& f) { f.SetPaddingY(2); },
         [](const TCountedFlow& f) { return f.GetBasePadY() == 2000; }, 1},
        {"interline 10", [](TCountedFlow& f) { f.SetScaleX(10); },
         [](const TCountedFlow& f) { return f.GetScaleX() == 4.0f && f.Changed(); }, 1},
        {"interline 0.1", [](TCountedFlow& f) { f.SetScaleX(0.1f); },
         [](const TCountedFlow& f) { return f.GetScaleX() == 0.2f && f.Changed(); }, 1},
        {"shadow offset -1.5 mm", [](TCountedFlow& f) { f.SetShadowDY(-1.5f); },
         [](const TCountedFlow& f) { return f.GetShadowDY() == -1.5f; }, 1},
        {"bold on a plain shape", [](TCountedFlow& f) { f.SetBold(true); },
         [](const TCountedFlow& f) { return f.GetBold(); }, 1},
        {"same text", [](TCountedFlow& f) { f.SetText(""); },
         [](const TCountedFlow& f) { return f.Text().isEmpty(); }, 0},
        {"underline only repaints", [](TCountedFlow& f) { f.SetUnderline(true); },
         [](const TCountedFlow& f) { return f.GetUnderline(); }, 0},
        {"font colour only repaints", [](TCountedFlow& f) { f.SetFontColor(0xFFFF0000); },
         [](const TCountedFlow& f) { return f.GetFontColor() == 0xFFFF0000; }, 0},
    };
    for (const Case& c : cases) {
        // A new label and item for each row keep one setter's effect out of the next. The counter
        // is not reset, so the rows expecting 0 also require that creating the item counts
        // nothing.
        TKindsLabel label;
        auto* flow = new TCountedFlow(&label, false);
        {
            // The inner braces end the batch before the checks, so work it holds back until its
            // destruction is already included in the count.
            TQDXUpdateBatch batch(label, true);
            c.set(*flow);
        }
        EXPECT_TRUE(c.holds(*flow)) << c.name;
        EXPECT_EQ(flow->fCalcs, c.calcs) << c.name;
    }
}

// The negative half of the undo rule; the setters that do record are listed in TFlowKind::Changes.
// The first part repeats a value already held, the second makes real changes to properties that
// stay out of undo.
TEST(Flow, OnlyFontAndLineTypeSettersRecordUndo) {
    TKindsLabel label;
    auto* flow = new TCountedFlow(&label, false);
    {
        TQDXUpdateBatch batch(label, true);
        flow->SetBold(true);
    }
    // Drops what the first SetBold recorded and zeroes the counter, so the checks after the second
    // batch see only the repeated call.
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    flow->fCalcs = 0;
    {
        TQDXUpdateBatch batch(label, true);
        flow->SetBold(true);
    }
    EXPECT_TRUE(label.IsUndoEmpty());
    EXPECT_EQ(flow->fCalcs, 0);

    // Nine changes made outside any batch and judged by one check at the end: if that fails, the
    // message does not tell which setter recorded.
    flow->SetFlowType(Shape::ftData);
    flow->SetPaddingX(1);
    flow->SetShadowDX(1);
    flow->SetFontHeight(3);
    flow->SetScaleX(2);
    flow->SetStrikeout(true);
    flow->SetText("x");
    flow->SetGradient(TQDXGradient::grVert);
    flow->SetShadowColor(0);
    EXPECT_TRUE(label.IsUndoEmpty());
}

// Link points of a 160 x 80 box at (1000, 2000), W/16 = 10000 and H/4 = 20000.
TEST(Flow, LinkPointsPerShape) {
    // The origin is not zero and differs in x and y, so a formula that forgets to add it, or swaps
    // the axes, gives a wrong figure.
    constexpr int64_t x1 = 1000, y1 = 2000, x2 = 161000, y2 = 82000;
    constexpr int64_t cx = 81000, cy = 42000; // centre of the bounds
    struct Case {
        Shape type;
        // On a plain box the positions run clockwise in quarter steps of a side: 1 is the top left
        // corner, 2 a quarter along the top, 6 a quarter down the right side, 9 the bottom right
        // corner and 16 a quarter down the left side.
        uint16_t pos;
        int64_t x, y;
    };
    // A position the shape does not offer, and a number outside 1 to 16, answer with the centre.
    // The slanted ftData shape leans by W/8 = 20000: its top edge runs from x1 + 20000 to x1 +
    // 160000, so position 3, the middle, is x1 + 90000. Its bottom edge runs from x1 to x1 +
    // 140000, which puts position 11 at x1 + 70000, and the middle of the right slant, position 7,
    // lies 10000 inside x2.
    const Case cases[] = {
        {Shape::ftProcess, 1, x1, y1},
        {Shape::ftProcess, 2, x1 + 40000, y1},
        {Shape::ftTerminator, 6, x2, y1 + 20000},
        {Shape::ftDatabase, 9, x2, y2},
        {Shape::ftPreparation, 14, x1, y2 - 20000},
        {Shape::ftDocument, 16, x1, y1 + 20000},
        {Shape::ftDecision, 1, x1 + 40000, y1 + 20000},
        {Shape::ftDecision, 9, x2 - 40000, y2 - 20000},
        {Shape::ftDecision, 2, cx, cy},
        {Shape::ftData, 3, x1 + 90000, y1},
        {Shape::ftData, 7, x2 - 10000, y1 + 40000},
        {Shape::ftData, 11, x1 + 70000, y2},
        {Shape::ftData, 1, cx, cy},
        {Shape::ftStart, 2, x1 + 20000, y1},
        {Shape::ftStart, 11, x1 + 80000, y2},
        {Shape::ftStart, 1, cx, cy},
        {Shape::ftStep, 15, x1 + 20000, y1 + 40000},
        {Shape::ftEnd, 13, x1, y2},
        {Shape::ftEnd, 12, cx, cy},
        {Shape::ftEllipse, 7, x2, y1 + 40000},
        {Shape::ftEllipse, 1, cx, cy},
        {Shape::ftProcess, 0, cx, cy},
        {Shape::ftProcess, 17, cx, cy},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        // Held as const: asking for a link point must remain possible on an item the caller may
        // not change.
        const TFlow* flow = MakeFlow(label, c.type, {x1, y1}, {x2, y2});
        const TQDXBase p = flow->LinkPoint(c.pos);
        EXPECT_EQ(p.X, c.x) << int(c.type) << " position " << c.pos;
        EXPECT_EQ(p.Y, c.y) << int(c.type) << " position " << c.pos;
    }
}

// The diagonal points lie at 45 degrees on the ellipse, rounded to whole units. With a centre of
// (50000, 25000), 50000 - 50000 × 0.70711 gives 14645 and 25000 - 25000 × 0.70711 gives 7322; the
// other three are mirror images.
TEST(Flow, EllipseDiagonalsLeaveTheItemUnchanged) {
    TKindsLabel label;
    TFlow* flow = MakeFlow(label, Shape::ftEllipse, {0, 0}, {100000, 50000});
    // The stored form serves as a fingerprint of the item: it is compared after all the queries,
    // so neither LinkPoint nor CheckLink may leave a changed field behind.
    const QByteArray before = Record(*flow);
    const std::pair<uint16_t, TQDXBase> cases[] = {{2, TQDXBase::Create(14645, 7322)},
                                                   {4, TQDXBase::Create(85355, 7322)},
                                                   {10, TQDXBase::Create(85355, 42678)},
                                                   {12, TQDXBase::Create(14645, 42678)}};
    for (const auto& [pos, want] : cases) {
        EXPECT_EQ(flow->LinkPoint(pos).X, want.X) << pos;
        EXPECT_EQ(flow->LinkPoint(pos).Y, want.Y) << pos;
        // A new link for each position, because a second hit on the same link would fill PosTo and
        // leave PosFrom as it was. Clicking exactly on the computed point must lead back to the
        // same position number.
        TQDLink link;
        link.Reset(true, true);
        ASSERT_TRUE(flow->CheckLink(want.X, want.Y, link)) << pos;
        EXPECT_EQ(link.PosFrom, pos);
    }
    EXPECT_EQ(ToHex(Record(*flow)), ToHex(before));
}

// Covers which positions a shape offers to a click and how far their zones reach. A hit snaps the
// link to the exact link point rather than to the place clicked.
TEST(Flow, CheckLinkPicksTheFirstZoneOfTheShape) {
    struct Case {
        const char* name;
        // The shape sets the size of the zones as well as their places: on the decision a click
        // 19999 to the right of the top vertex still takes position 3, just within 2w = 20000.
        Shape type;
        // The click in base units. The box is taken 1 mm larger than drawn, with its far edge
        // excluded: x 80999 still finds position 7 on the right side, x 81000 finds nothing.
        int64_t x, y;
        // A miss is also expected at spots on the box where this shape offers no position, such as
        // the corner of a terminator or the bottom middle of ftStart.
        int16_t pos; // 0: no hit
        int32_t px, py;
    };
    // 80 x 40 mm at the origin: w = 10000, h = 5000.
    const Case cases[] = {
        {"process top middle", Shape::ftProcess, 40000, 500, 3, 40000, 0},
        {"process right middle", Shape::ftProcess, 79900, 20000, 7, 80000, 20000},
        {"process just inside the grown right edge", Shape::ftProcess, 80999, 20000, 7, 80000,
         20000},
        {"process at the grown right edge", Shape::ftProcess, 81000, 20000, 0, 0, 0},
        {"process centre", Shape::ftProcess, 40000, 20000, 0, 0, 0},
        {"start bottom middle", Shape::ftStart, 40000, 40000, 0, 0, 0},
        {"start left middle", Shape::ftStart, 0, 20000, 15, 0, 20000},
        {"terminator corner", Shape::ftTerminator, 0, 0, 0, 0, 0},
        {"data top-left vertex", Shape::ftData, 10000, 0, 2, 10000, 0},
        {"data right middle", Shape::ftData, 75000, 20000, 7, 75000, 20000},
        {"decision edge midpoint at the zone centre", Shape::ftDecision, 20000, 10000, 1, 20000,
         10000},
        {"decision vertex zone is twice as wide", Shape::ftDecision, 40000 + 19999, 0, 3, 40000, 0},
        {"step notch", Shape::ftStep, 10000, 20000, 15, 10000, 20000},
        {"document bottom corner 10 is not offered", Shape::ftDocument, 60000, 40000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TFlow* flow = MakeFlow(label, c.type, {0, 0}, {80000, 40000});
        TQDLink link;
        link.Reset(true, true);
        // Kept to show that a miss writes nothing: PosFrom has to stay at its reset value and draw
        // has to stay off.
        const TQDLink before = link;
        const bool hit = flow->CheckLink(c.x, c.y, link);
        EXPECT_EQ(hit, c.pos != 0) << c.name;
        if (!hit) {
            EXPECT_EQ(link.PosFrom, before.PosFrom) << c.name;
            EXPECT_FALSE(link.draw) << c.name;
            // The rows without a hit carry zeros as their point, which must not be compared.
            continue;
        }
        EXPECT_EQ(link.PosFrom, c.pos) << c.name;
        EXPECT_EQ(link.bX, c.px) << c.name;
        EXPECT_EQ(link.bY, c.py) << c.name;
        EXPECT_EQ(link.ID, flow->InID()) << c.name;
        EXPECT_TRUE(link.draw) << c.name;
    }
}

// Walks the excluded edge over the full height of the grown box, from 1 mm above to just under 1
// mm below. At y 20000 the click is level with position 7, so only x can be the cause of the
// refusal.
TEST(Flow, CheckLinkAnswersFalseAtTheGrownEdgeForAnyY) {
    TKindsLabel label;
    TFlow* flow = MakeFlow(label, Shape::ftProcess, {0, 0}, {80000, 40000});
    for (const int64_t y : {-1000, 0, 20000, 39999, 40999}) {
        TQDLink link;
        EXPECT_FALSE(flow->CheckLink(81000, y, link)) << y;
    }
}

// One link passes through two clicks without a reset between them. The first, at the top middle,
// sets PosFrom to 3; since that end is then taken, the second, at the left middle, goes to PosTo
// as 15. Both ends may lie on the same item.
TEST(Flow, SecondPickFillsPosToAndKeepsPosFrom) {
    TKindsLabel label;
    TFlow* flow = MakeFlow(label, Shape::ftProcess, {0, 0}, {80000, 40000});
    TQDLink link;
    link.Reset(true, true);
    ASSERT_TRUE(flow->CheckLink(40000, 0, link));
    ASSERT_TRUE(flow->CheckLink(0, 20000, link));
    EXPECT_EQ(link.PosFrom, 3);
    EXPECT_EQ(link.PosTo, 15);
}

TEST(Flow, InspectorRows) {
    TKindsLabel label;
    TFlow* flow = MakeRecordFlow(label);
    // Both sets start with every bit on. CheckProp only has to strike out what this item lacks, so
    // what remains is exactly the set of groups it supports.
    TQDXInpectorBaseTypes base = TQDXInpectorBaseTypes::FromBits(0xFFFFFFFF);
    TQDXInpectorTypes types = TQDXInpectorTypes::FromBits(0xFFFFFFFF);
    flow->CheckProp(base, types);
    EXPECT_EQ(base, (TQDXInpectorBaseTypes{
                        TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer, TQDXInsTypeBase::iyFont,
                        TQDXInsTypeBase::iy2D, TQDXInsTypeBase::iyBack, TQDXInsTypeBase::iyTwoPoint,
                        TQDXInsTypeBase::iyBorder, TQDXInsTypeBase::iyMemo,
                        TQDXInsTypeBase::iyPadding, TQDXInsTypeBase::iyWidthHeight}));
    EXPECT_EQ(types, TQDXInpectorTypes{TQDXInsType::iyLine});

    TJsonArray rows = TJsonArray::array();
    // Appends rows to the array it is given, each with its group's number under "Type".
    flow->FillInspector(base, types, rows);
    std::vector<int> groups;
    for (const auto& row : rows)
        groups.push_back(row["Type"].get<int>());
    for (const TQDXInsTypeBase group : {TQDXInsTypeBase::iyPadding, TQDXInsTypeBase::iyWidthHeight,
                                        TQDXInsTypeBase::iyFont, TQDXInsTypeBase::iyMemo})
        EXPECT_NE(std::find(groups.begin(), groups.end(), Ord(group)), groups.end()) << Ord(group);
    // Starts from the filled array while rows stays as the reference, the situation when a further
    // selected item reports the same groups.
    TJsonArray again = rows;
    flow->FillInspector(base, types, again);
    EXPECT_EQ(again, rows) << "a group already shown is not added twice";
}

// Holds the sample of MakeRecordFlow in its stored form; a changed sample needs a new golden file
// before the damage test can find its patterns again.
QByteArray FlowRecord() {
    return ReadGoldenHex(QStringLiteral("golden/flow/record.hex"));
}

// Offset of the line count in the golden record: everything after it is the one 24-byte line.
qsizetype LineCountAt(const QByteArray& aRecord) {
    // The 4-byte count sits right before the entries. The sum holds for one entry only: with two,
    // the same offset would fall inside the first.
    return aRecord.size() - 24 - 4;
}

// Both readers hold what they read to the setters' limits, so both formats read it alike.
TEST(Flow, BothReadersClampStoredValuesAlike) {
    TKindsLabel label;
    TFlow* flow = MakeRecordFlow(label);
    QByteArray record = Record(*flow);
    // Another writer's interline of 6 and font height of 0.5 mm.
    const QByteArray interline = FromHex("00 00 C0 3F");
    // A pattern that is absent gives -1 and offset 0 belongs to the item type, so both are
    // refused. The replacements keep the length, which leaves all other fields where they were.
    const qsizetype at = record.indexOf(interline);
    ASSERT_GT(at, 0);
    record.replace(at, 4, FromHex("00 00 C0 40"));
    // 88 13 is 5000, the default font height. The four bytes after it only make the match specific
    // and stay untouched; the height alone is replaced, by F4 01, which is 500.
    const QByteArray height = FromHex("88 13 00 00 01 00 00 00");
    const qsizetype hAt = record.indexOf(height);
    ASSERT_GT(hAt, 0);
    record.replace(hAt, 4, FromHex("F4 01 00 00"));

    TKindsLabel loaded;
    auto* read = dynamic_cast<TFlow*>(loaded.ReadRecord(record, TQDXReadType::rdNormal));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetScaleX(), 4.0f);
    EXPECT_EQ(read->BaseFontHeight(), 1000);

    auto* fromJson = new TFlow(&loaded, false);
    // JSON gives the font height in millimetres, so 0.5 here is the same height as the 500 units
    // patched into the binary record. Both must end at the floor of 1000, and an interline of 6 at
    // 4.
    TJsonObject json = flow->WriteJson();
    json["Interline"] = 6;
    json["Font"]["FontHeight"] = 0.5;
    fromJson->ReadFromJson(3100, json);
    EXPECT_EQ(fromJson->GetScaleX(), 4.0f);
    EXPECT_EQ(fromJson->BaseFontHeight(), 1000);
}

TEST(Flow, RecordsOfTheLineTable) {
    TKindsLabel label;
    TFlow* flow = MakeRecordFlow(label);
    const TJsonObject json = flow->WriteJson();
    // Compared as text, so the key names and their order are fixed along with the values.
    EXPECT_EQ(json["TextPos"].dump(), R"([{"FromPos":1,"ToPos":2,"BaseX":2000,"BaseY":3000}])");
    EXPECT_EQ(json["ShadowDX"].get<double>(), -1.5);

    // An empty table is still written: a zero count as the last four bytes of the record, and an
    // empty array, not an absent key, in JSON.
    flow->SetText("");
    flow->SetTxtPoints({});
    const QByteArray record = Record(*flow);
    EXPECT_EQ(record.right(4), FromHex("00 00 00 00"));
    EXPECT_EQ(flow->WriteJson()["TextPos"].dump(), "[]");
    TKindsLabel other;
    auto* read = dynamic_cast<TFlow*>(other.ReadRecord(record, TQDXReadType::rdNormal));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->TxtPoints().empty());
}

TEST(Flow, PaddingsSurviveJsonInEveryDisplayUnit) {
    for (const TQDXUnits units :
         {TQDXUnits::unMM, TQDXUnits::unINCH, TQDXUnits::unCM, TQDXUnits::unDM, TQDXUnits::unM,
          TQDXUnits::unFt, TQDXUnits::unYd}) {
        TKindsLabel label;
        // Set before the item is built and shared by the copy, so writing and reading use the same
        // unit. A conversion applied on one side only would move 2000 and 3000 in every unit but
        // the one where it does nothing.
        label.SetUnits(units);
        TFlow* flow = MakeRecordFlow(label);
        auto* copy = new TFlow(&label, false);
        copy->ReadFromJson(3100, flow->WriteJson());
        EXPECT_EQ(copy->GetBasePadX(), 2000) << int(units);
        EXPECT_EQ(copy->GetBasePadY(), 3000) << int(units);
    }
}

TEST(Flow, DamagedRecordsFailOrReadDefaults) {
    const QByteArray golden = FlowRecord();
    {
        // A line count beyond the bytes left.
        QByteArray record = golden;
        // Announces two entries where 24 bytes are left, while two would need 48. The reader has
        // to refuse this with an error.
        record.replace(LineCountAt(record), 4, FromHex("02 00 00 00"));
        TKindsLabel label;
        EXPECT_THROW(label.ReadRecord(record, TQDXReadType::rdNormal), EReadError);
    }
    {
        // Shape 15 and gradient 9 do not exist.
        QByteArray record = golden;
        // Only the first two bytes are the shape; the others make the match specific. Unlike a bad
        // count, an unknown number does not stop the load: the field takes its default and the
        // rest is read as usual.
        const qsizetype shape = record.indexOf(FromHex("04 00 01 00 00 00 00 00 01 00"));
        ASSERT_GT(shape, 0);
        record.replace(shape, 2, FromHex("0F 00"));
        const qsizetype gradient = record.indexOf(FromHex("01 00 FF 00 00 FF"));
        ASSERT_GT(gradient, 0);
        record.replace(gradient, 2, FromHex("09 00"));
        TKindsLabel label;
        auto* read = dynamic_cast<TFlow*>(label.ReadRecord(record, TQDXReadType::rdNormal));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->FlowType(), Shape::ftTerminator);
        EXPECT_EQ(read->Gradient(), TQDXGradient::grNone);
    }
}

// --- SVG

TEST(Flow, SvgOutlines) {
    // The expected strings are exact, down to the double space after an id and the digits of each
    // number. A rounded end has half the height as its radius: 30 mm gives rx 15.
    struct Case {
        const char* name;
        Shape type;
        std::pair<int64_t, int64_t> a, b;
        // Without a fill the outline is written with fill "none", whatever colour is set.
        bool filled;
        // The alpha byte becomes an attribute of its own: 0x80FF0000 gives the colour #FF0000 and
        // an opacity of 128/255, written 0.5. An opaque colour writes no opacity.
        TAlphaColor back;
        bool attrID;
        // One string for each element in the order of painting. Where a shape takes several, the
        // id appears once, on its main outline: the front sheet of the multi-document comes last,
        // while the predefined process starts with its rectangle.
        QStringList want;
    };
    const Case cases[] = {
        {"process",
         Shape::ftProcess,
         {10000, 20000},
         {90000, 60000},
         true,
         0xFFFFFFFF,
         true,
         {"<rect id=\"FlowDiagram001\"  x=\"10\" y=\"20\" width=\"80\" height=\"40\" "
          "fill=\"#FFFFFF\" stroke=\"#000000\" stroke-width=\"0.1\"/>"}},
        {"terminator 30 mm high, no id",
         Shape::ftTerminator,
         {0, 0},
         {60000, 30000},
         false,
         0xFFFFFFFF,
         false,
         {"<rect x=\"0\" y=\"0\" width=\"60\" height=\"30\" rx=\"15\" fill=\"none\" "
          "stroke=\"#000000\" stroke-width=\"0.1\"/>"}},
        {"translucent decision",
         Shape::ftDecision,
         {0, 0},
         {40000, 20000},
         true,
         0x80FF0000,
         true,
         {"<polygon id=\"FlowDiagram001\"  points=\"20,0 40,10 20,20 0,10\" fill=\"#FF0000\" "
          "fill-opacity=\"0.5\" stroke=\"#000000\" stroke-width=\"0.1\"/>"}},
        {"multi-document",
         Shape::ftMultiDocument,
         {0, 0},
         {30000, 30000},
         false,
         0,
         true,
         {"<polygon points=\"2,0 30,0 30,28 29,28 29,1 2,1 2,0\" fill=\"none\" "
          "stroke=\"#000000\" stroke-width=\"0.1\"/>",
          "<polygon points=\"1,1 29,1 29,29 28,29 28,2 1,2 1,1\" fill=\"none\" "
          "stroke=\"#000000\" stroke-width=\"0.1\"/>",
          "<path id=\"FlowDiagram001\"  d=\"M0,30 Q7.50 35 15 30 Q22.50 25 28 30 L28 2 L0 2 "
          "L0 30 Z\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.1\"/>"}},
        {"predefined process",
         Shape::ftPredefined,
         {0, 0},
         {30000, 10000},
         true,
         0xFFFFFFFF,
         true,
         {"<rect id=\"FlowDiagram001\"  x=\"0\" y=\"0\" width=\"30\" height=\"10\" "
          "fill=\"#FFFFFF\" stroke=\"#000000\" stroke-width=\"0.1\"/>",
          "<line x1=\"2\" y1=\"0\" x2=\"2\" y2=\"10\" stroke=\"#000000\" stroke-width=\"0.1\"/>",
          "<line x1=\"28\" y1=\"0\" x2=\"28\" y2=\"10\" stroke=\"#000000\" "
          "stroke-width=\"0.1\"/>"}},
        {"ellipse",
         Shape::ftEllipse,
         {0, 0},
         {30000, 10000},
         false,
         0,
         false,
         {"<ellipse cx=\"15\" cy=\"5\" rx=\"15\" ry=\"5\" fill=\"none\" stroke=\"#000000\" "
          "stroke-width=\"0.1\"/>"}},
    };
    for (const Case& c : cases) {
        // Each item is the first on a new label, which is why every row that writes an id expects
        // FlowDiagram001.
        TKindsLabel label;
        TFlow* flow = MakeFlow(label, c.type, c.a, c.b);
        flow->SetFilled(c.filled);
        flow->SetBackColor(c.back);
        const QStringList svg = Svg(*flow, c.attrID);
        EXPECT_EQ(svg, c.want) << c.name;
        EXPECT_EQ(XmlError(svg), "") << c.name;
    }
}

TEST(Flow, SvgTextLines) {
    TKindsLabel label;
    TFlow* flow = MakeFlow(label, Shape::ftProcess, {10000, 20000}, {90000, 60000});
    // Counted from 1, the carriage return is character 2 and "<" is character 5, so the table
    // splits the text into "A\r&B" and "<tail". The control character is left out of the output
    // and the two special ones are escaped.
    flow->SetText("A\r&B<tail");
    flow->SetBold(true);
    flow->SetItalic(true);
    flow->SetStrikeout(true);
    // The first figure is added to the line's place to give the baseline: 20 + 1 + 4 = 25 mm for
    // the first line and 20 + 7 + 4 = 31 mm for the second.
    flow->SetFontMetrics(4000, 1000, 500, 6000, 1.25);
    // The second line's count runs past the text, as a stale table can.
    flow->SetTxtPoints({{1, 4, 2000, 1000}, {5, 40, 2500, 7000}});
    const QStringList svg = Svg(*flow, false);
    // The outline and two text lines; the size is asserted first because the checks below index
    // into the list.
    ASSERT_EQ(svg.size(), 3);
    EXPECT_EQ(svg[1], "<text x=\"12\" y=\"25\" font-family=\"Arial\" font-weight=\"bold\" "
                      "font-style=\"italic\" font-size=\"6.25\" fill=\"#000000\" "
                      "xml:space=\"preserve\">A&amp;B</text>");
    EXPECT_EQ(svg[2], "<text x=\"12.50\" y=\"31\" font-family=\"Arial\" font-weight=\"bold\" "
                      "font-style=\"italic\" font-size=\"6.25\" fill=\"#000000\" "
                      "xml:space=\"preserve\">&lt;tail</text>");
    EXPECT_EQ(XmlError(svg), "");
}

// All fifteen shapes side by side, each with a hostile font name and text, as one document.
QString FlowchartSvg(TQDXUnits aUnits) {
    TKindsLabel label;
    label.SetUnits(aUnits);
    QStringList body;
    // Counts on the shape numbers running without gaps from 0 to ftEnd.
    for (int t = 0; t <= Ord(Shape::ftEnd); ++t) {
        // Five columns 40 mm apart and three rows 30 mm apart. Shape 7 falls in column 2 of row 1,
        // at 85 and 35 mm; the last one ends at 195 and 85 mm, inside the 200 × 100 mm page.
        const int64_t x = (t % 5) * 40000 + 5000, y = (t / 5) * 30000 + 5000;
        TFlow* flow = MakeFlow(label, static_cast<Shape>(t), {x, y}, {x + 30000, y + 20000});
        flow->SetFontName("A\"><script>x</script>&");
        flow->SetFontColor(0xFF0000FF);
        // Characters 1 to 20 make up the first line and the text ends at 25, so the second entry,
        // 21 to 30, again reaches past it.
        flow->SetText("<b>\"Tom & Jerry\"</b>\r\n]]>");
        flow->SetFontMetrics(3000, 1000, 500, 4000, 1);
        flow->SetTxtPoints({{1, 20, 2000, 2000}, {21, 30, 2000, 8000}});
        flow->SetPenWidth(0.5f);
        body += Svg(*flow);
    }
    EXPECT_EQ(XmlError(body), "");
    // The view box equals the page in millimetres whatever aUnits is, so coordinates written in
    // another unit would be drawn at another scale.
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="200mm" height="100mm" )"
           R"(viewBox="0 0 200 100"><rect width="200" height="100" fill="#FFFFFF"/>)" +
           body.join(QString()) + "</svg>";
}

QImage Render(const QTemporaryDir& aDir, const QString& aName, const QString& aSvg) {
    const QString svgPath = aDir.filePath(aName + ".svg"), pngPath = aDir.filePath(aName + ".png");
    QFile file(svgPath);
    // Failures come back as a null image for the caller to assert on. The file is closed before
    // the converter starts so that it reads the complete text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    file.write(aSvg.toUtf8());
    file.close();
    if (QProcess::execute(QDX_RSVG_CONVERT,
                          {"--dpi-x", "50", "--dpi-y", "50", "--output", pngPath, svgPath}) != 0)
        return {};
    return QImage(pngPath).convertToFormat(QImage::Format_RGB32);
}

TEST(Flow, AllShapesRenderAndTheDisplayUnitDoesNotMoveThem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage mm = Render(dir, "mm", FlowchartSvg(TQDXUnits::unMM));
    const QImage cm = Render(dir, "cm", FlowchartSvg(TQDXUnits::unCM));
    // A null image would pass for equal to another null one and give the loops nothing to count,
    // so both are ruled out first.
    ASSERT_FALSE(mm.isNull());
    ASSERT_FALSE(cm.isNull());
    // Every shape leaves its outline and its blue text on the white page.
    int dark = 0, blue = 0;
    for (int y = 0; y < mm.height(); ++y)
        for (int x = 0; x < mm.width(); ++x) {
            // Pure blue has a grey value of only 39, so the dark count also demands little blue;
            // otherwise the text would be counted as outline.
            const QRgb p = mm.pixel(x, y);
            dark += qGray(p) < 128 && qBlue(p) < 128;
            blue += qBlue(p) > 128 && qRed(p) < 128;
        }
    // Totals for the page, on average 20 dark and 5 blue pixels for each of the fifteen shapes,
    // not a check of each shape by itself.
    EXPECT_GT(dark, 15 * 20);
    EXPECT_GT(blue, 15 * 5);
    EXPECT_EQ(cm, mm);
}

} // namespace
} // namespace qdx::test
