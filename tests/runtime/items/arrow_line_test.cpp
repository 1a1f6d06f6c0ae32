/*
 * Checks the arrow line item end to end: the text it shows, its data binding, setters with undo,
 * picking and snapping, binary and JSON records, inspector rows and SVG output. Most tests build a
 * fresh label, put an arrow on it through MakeArrow or MakeRecordArrow, change it, and read the
 * state back. Coordinates and stored sizes are in thousandths of a millimetre, while setters such
 * as SetSizeFrom and SetFontHeight take millimetres. Setters may only queue a recalculation, so
 * tests that depend on its result call FlushArrow first. Table rows carry a name that is printed
 * when a row fails.
 */
#include "kind_suite.h"
#include "svg_render.h"

#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "runtime/model/counter.h"
#include "runtime/model/print_info.h"

#include <QLocale>
#include <array>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using TArrowEnd = std::pair<int64_t, int64_t>;

// Closes an update batch as the editor does after an edit: queued recalculations run.
void FlushArrow(TKindsLabel& aLabel) {
    aLabel.BeginUpdate(false);
    aLabel.EndUpdate();
}

// Builds an arrow from a to b and runs the recalculation its placement queued, so a test starts
// with nothing pending. A setter called afterwards can queue a new one, which needs its own
// FlushArrow. The arrow is created on the label and no test deletes it, so use the pointer only
// while that label lives.
TArrowLine* MakeArrow(TKindsLabel& aLabel, TArrowEnd a, TArrowEnd b) {
    auto* arrow = new TArrowLine(&aLabel, false);
    Place(*arrow, {a, b});
    FlushArrow(aLabel);
    return arrow;
}

// ArrowLine001 as golden/arrow_line/record.hex lays it out.
TArrowLine* MakeRecordArrow(TKindsLabel& aLabel) {
    TArrowLine* arrow = MakeArrow(aLabel, {10000, 20000}, {40000, 60000});
    // The two layout points bound the gap for the text. They lie on the segment at 40% and 60% of
    // its length: 10000 + 0.4 × 30000 = 22000 and 20000 + 0.4 × 40000 = 36000. The angle is in
    // radians; 0.25 comes out as 14.3 degrees in the SVG test.
    arrow->SetLayout({22000, 36000}, {28000, 44000}, 0.25f);
    arrow->SetLineType(TQDLineType::ii21);
    arrow->SetFromType(TQDXTermType::ttFillArrow);
    arrow->SetToType(TQDXTermType::ttCircle);
    arrow->SetFromColor(0xFF00FF00);
    arrow->SetSizeFrom(3);
    arrow->SetBold(true);
    arrow->SetUnderline(true);
    arrow->SetFontHeight(4);
    arrow->SetFontColor(0xFF0000FF);
    arrow->SetText("Kerb");
    arrow->SetTextPos(TQDXTextPos::tpMiddleRemove);
    // Has to follow SetText, because typing a non-empty text removes a binding. The marker in
    // front of the name selects the kind of source, which is why ftNone can be passed here. From
    // now on the arrow shows the field name Width while GetText still gives Kerb.
    arrow->SetData(TQDXFillType::ftNone, "~Width", "0.0");
    return arrow;
}

// The stored bytes of the sample arrow, for the test that needs a record of an older version and
// gets it by shortening this one.
QByteArray ArrowRecord() {
    return ReadGoldenHex(QStringLiteral("golden/arrow_line/record.hex"));
}

// Describes the arrow line to the shared typed suite: the class, the folder of its golden files, a
// sample and a list of single changes. Each change sets a value that differs from the one Sample
// leaves, for example end size 900 against the default 2500. A change equal to the sample's value
// would alter nothing, so keep the two in step when editing either.
struct TArrowLineKind {
    using TClass = TArrowLine;
    static constexpr const char* kGolden = "arrow_line";
    static TArrowLine* Sample(TKindsLabel& aLabel) { return MakeRecordArrow(aLabel); }
    static std::vector<TChange<TArrowLine>> Changes() {
        return {
            {"line type", [](TArrowLine& a) { a.SetLineType(TQDLineType::ii0505); }},
            {"start type", [](TArrowLine& a) { a.SetFromType(TQDXTermType::ttSquare); }},
            {"end type", [](TArrowLine& a) { a.SetToType(TQDXTermType::ttCross); }},
            {"start colour", [](TArrowLine& a) { a.SetFromColor(0xFF102030); }},
            {"end colour", [](TArrowLine& a) { a.SetToColor(0xFF405060); }},
            {"start size", [](TArrowLine& a) { a.SetSizeFrom(7.5f); }},
            {"end size", [](TArrowLine& a) { a.SetBaseSizeTo(900); }},
            {"font colour", [](TArrowLine& a) { a.SetFontColor(0xFF654321); }},
            {"font name", [](TArrowLine& a) { a.SetFontName("DejaVu Sans"); }},
            {"bold", [](TArrowLine& a) { a.SetBold(false); }},
            {"italic", [](TArrowLine& a) { a.SetItalic(true); }},
            {"underline", [](TArrowLine& a) { a.SetUnderline(false); }},
            {"text", [](TArrowLine& a) { a.SetText("Fence"); }},
        };
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(ArrowLine, KindSuite, TArrowLineKind);

// Pins what a new arrow holds before anything is set: both the 3500 font height and the 2500 end
// size are base units, so 3.5 mm and 2.5 mm. Creation alone leaves three undo steps, which matters
// to any test that counts steps or undoes; such tests clear the list or undo only the latest step.
TEST(ArrowLine, StartsWithTheDefaultsAndRecordsItsTerminatorSizes) {
    TKindsLabel label;
    auto* arrow = new TArrowLine(&label, false);
    EXPECT_EQ(arrow->GetID(), "ArrowLine001");
    EXPECT_EQ(arrow->NumPoints(), 4);
    EXPECT_EQ(arrow->GetFontName(), "Arial");
    EXPECT_EQ(arrow->GetBaseFontHeight(), 3500);
    EXPECT_EQ(arrow->GetFontColor(), 0xFF000000u);
    EXPECT_EQ(arrow->TextPos(), TQDXTextPos::tpAbove);
    EXPECT_EQ(arrow->GetFromType(), TQDXTermType::ttNone);
    EXPECT_EQ(arrow->BaseSizeTo(), 2500);
    EXPECT_EQ(arrow->GetToColor(), 0xFFFFFFFFu);
    EXPECT_EQ(arrow->GetScaleX(), 1.0f);
    EXPECT_EQ(label.UndoCount(), 3u) << "its creation and the two sizes";
    EXPECT_NE(dynamic_cast<IQDXMeasured*>(arrow), nullptr);
}

// --- the shown text

TEST(ArrowLine, MeasuredTextIsTheRealLengthInTheDisplayUnit) {
    struct Case {
        const char* name;
        TQDXUnits units;
        bool includeUnit;
        const char* format;
        int32_t scale;
        QLocale::Language locale;
        const char* want;
    };
    // The ends are 30 mm and 40 mm apart on the two axes, so the length is exactly 50 mm, and 50 /
    // 25.4 = 1.9685 shows as 1.97 inch. An empty format gives two decimals. With a drawing scale
    // of 10 the text stays 50.00, since the scale takes no part.
    const Case cases[] = {
        {"millimetres, empty format", TQDXUnits::unMM, false, "", 1, QLocale::English, "50.00"},
        {"with the unit", TQDXUnits::unMM, true, "", 1, QLocale::English, "50.00 mm"},
        {"inches", TQDXUnits::unINCH, false, "", 1, QLocale::English, "1.97"},
        {"inches with the unit", TQDXUnits::unINCH, true, "", 1, QLocale::English, "1.97 inch"},
        {"sheet format", TQDXUnits::unMM, false, "0.0", 1, QLocale::English, "50.0"},
        {"decimal comma", TQDXUnits::unMM, false, "", 1, QLocale::German, "50,00"},
        {"not divided by the drawing scale", TQDXUnits::unMM, false, "", 10, QLocale::English,
         "50.00"},
    };
    // The default locale belongs to the whole process, so it is kept here and put back after the
    // loop; otherwise the German row could change number texts in later tests. The loop uses
    // EXPECT and not ASSERT, which would return early and skip the restore.
    const QLocale before;
    for (const Case& c : cases) {
        QLocale::setDefault(QLocale(c.locale));
        TKindsLabel label;
        if (c.scale != 1) label.SetDrawScale(c.scale);
        label.SetUnits(c.units);
        label.Measure()->SetIncludeUnit(c.includeUnit);
        label.Measure()->SetFormat(c.format);
        TArrowLine* arrow = MakeArrow(label, {0, 0}, {30000, 40000});
        // The fixed text is set before measuring is turned on, so that turning it off again can
        // show that the measured value covered the text without replacing it. Each switch is
        // followed by a flush because the shown text is worked out in the recalculation.
        arrow->SetText("fixed");
        arrow->SetTextMeasure(true);
        FlushArrow(label);
        EXPECT_EQ(arrow->ShownText(), c.want) << c.name;
        arrow->SetTextMeasure(false);
        FlushArrow(label);
        EXPECT_EQ(arrow->ShownText(), "fixed") << c.name;
    }
    QLocale::setDefault(before);
}

TEST(ArrowLine, ChangingTheUnitRemeasures) {
    TKindsLabel label;
    label.Measure()->SetIncludeUnit(false);
    TArrowLine* arrow = MakeArrow(label, {0, 0}, {30000, 40000});
    arrow->SetTextMeasure(true);
    FlushArrow(label);
    // No FlushArrow follows on purpose: changing the unit must bring the shown text up to date by
    // itself. The same 50 mm then reads 5.00 in centimetres.
    label.SetUnits(TQDXUnits::unCM);
    EXPECT_EQ(arrow->ShownText(), "5.00");
}

// The name that tells SetData to remove a binding: the list text for "Unassign" between two
// hyphens. It is looked up and not written out, so the tests hold whatever wording the message
// table has.
QString ArrowUnassign() {
    return QLatin1Char('-') + TQDXMsg::GetListValue("Unassign") + QLatin1Char('-');
}

TEST(ArrowLine, SetDataBindsByMarkerOrUnbindsAndAlwaysTakesTheFormat) {
    struct Case {
        const char* name;
        bool boundFirst;
        TQDXFillType type;
        const char* name_; // nullptr: the "Unassign" list text
        TQDXFillType stored;
        const char* field;
        const char* shown;
        bool data;
    };
    // A marker decides the kind over the type passed in: @ gives a counter and ? gives ftAsk, both
    // with ftNone as argument. Without a marker the given type is stored. A lone ? stores its kind
    // but no field, so nothing counts as data and the shown text is empty. The unassign row passes
    // ftField and still ends at ftNone, with the fixed text shown again.
    const Case cases[] = {
        {"counter marker", false, TQDXFillType::ftNone, "@Counter1", TQDXFillType::ftCounter,
         "Counter1", "Counter1", true},
        {"no marker takes the given kind", false, TQDXFillType::ftCsv, "Price", TQDXFillType::ftCsv,
         "Price", "Price", true},
        {"marker alone binds without data", false, TQDXFillType::ftNone, "?", TQDXFillType::ftAsk,
         "", "", false},
        {"unassign", true, TQDXFillType::ftField, nullptr, TQDXFillType::ftNone, "", "Fixed",
         false},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        // Linking comes first because FillType reports ftNone on an unlinked label, and the loop
        // expects it to equal StoredFillType.
        label.Data()->SetLinkData(true);
        TArrowLine* arrow = MakeArrow(label, {0, 0}, {10000, 0});
        arrow->SetText("Fixed");
        if (c.boundFirst) arrow->SetData(TQDXFillType::ftNone, "~Price", "");
        arrow->SetData(c.type, c.name_ ? QString(c.name_) : ArrowUnassign(), "0.00");
        FlushArrow(label);
        EXPECT_EQ(arrow->StoredFillType(), c.stored) << c.name;
        EXPECT_EQ(arrow->FillType(), c.stored) << c.name;
        EXPECT_EQ(arrow->FillName(), c.field) << c.name;
        EXPECT_EQ(arrow->GetFormat(), "0.00") << c.name;
        EXPECT_EQ(arrow->ShownText(), c.shown) << c.name;
        EXPECT_EQ(arrow->DataFlag(), c.data) << c.name;
        EXPECT_EQ(arrow->GetText(), "Fixed") << c.name;
    }
}

// FillType depends on the label's link switch, while StoredFillType and SymFillName give what the
// arrow holds in either state. Linking afterwards makes the binding visible without calling
// SetData again, so code that saves or copies a binding needs the stored kind.
TEST(ArrowLine, BindingIsSeenOnlyWhileDataIsLinked) {
    TKindsLabel label;
    TArrowLine* arrow = MakeArrow(label, {0, 0}, {10000, 0});
    arrow->SetData(TQDXFillType::ftNone, "@Counter1", "");
    EXPECT_EQ(arrow->FillType(), TQDXFillType::ftNone);
    EXPECT_EQ(arrow->StoredFillType(), TQDXFillType::ftCounter);
    EXPECT_EQ(arrow->SymFillName(), "@Counter1");
    label.Data()->SetLinkData(true);
    EXPECT_EQ(arrow->FillType(), TQDXFillType::ftCounter);
}

TEST(ArrowLine, TypingUnbindsOnlyWithANonEmptyText) {
    struct Case {
        const char* typed;
        bool unbound;
    };
    // An empty typed text is shown as empty but leaves the binding alone; only a non-empty one
    // such as 9.99 clears both the kind and the field name.
    for (const Case& c : {Case{"9.99", true}, Case{"", false}}) {
        TKindsLabel label;
        label.Data()->SetLinkData(true);
        TArrowLine* arrow = MakeArrow(label, {0, 0}, {10000, 0});
        arrow->SetData(TQDXFillType::ftNone, "~Price", "");
        arrow->SetText(c.typed);
        EXPECT_EQ(arrow->StoredFillType() == TQDXFillType::ftNone, c.unbound) << c.typed;
        EXPECT_EQ(arrow->FillName().isEmpty(), c.unbound) << c.typed;
        EXPECT_EQ(arrow->DataFlag(), !c.unbound) << c.typed;
        EXPECT_EQ(arrow->ShownText(), c.typed) << c.typed;
        // The binding goes with the step that typed over it, and comes back with its undo.
        label.Undo();
        EXPECT_EQ(arrow->SymFillName(), "~Price") << c.typed;
        EXPECT_TRUE(arrow->DataFlag()) << c.typed;
    }
}

TEST(ArrowLine, FillDataShowsTheRecordsValueUnlessTheLengthIsMeasured) {
    // Runs the same counter binding with and without measuring. The counter starts at 7, so
    // filling shows 7; with measuring on, the 12000 long arrow shows 12.00 instead, although
    // GetIsData is true in both runs.
    for (const bool measure : {false, true}) {
        TKindsLabel label;
        label.Data()->SetLinkData(true);
        label.PrintInfo()->SetFillType(TQDXFillType::ftCounter);
        label.Measure()->SetIncludeUnit(false);
        auto* counter = new TQDXCounter(&label);
        counter->SetName("Counter1");
        counter->SetNumFrom(7);
        counter->Reset();
        TArrowLine* arrow = MakeArrow(label, {0, 0}, {12000, 0});
        arrow->SetData(TQDXFillType::ftNone, "@Counter1", "");
        arrow->SetTextMeasure(measure);
        FlushArrow(label);
        EXPECT_TRUE(arrow->GetIsData());
        arrow->FillData(true);
        EXPECT_EQ(arrow->ShownText(), measure ? "12.00" : "7") << measure;
    }
}

// GetIsData asks whether the bound source can be found, which is a stricter question than
// DataFlag: in the SetData test the flag is true for @Counter1 although that test creates no
// counter. When the source is not found, filling leaves the field name, without its marker, as the
// shown text.
TEST(ArrowLine, UnresolvableBindingKeepsTheNameAndIsNotData) {
    TKindsLabel label;
    label.Data()->SetLinkData(true);
    TArrowLine* arrow = MakeArrow(label, {0, 0}, {12000, 0});
    arrow->SetData(TQDXFillType::ftNone, "@Missing", "");
    EXPECT_FALSE(arrow->GetIsData());
    arrow->FillData(true);
    EXPECT_EQ(arrow->ShownText(), "Missing");
}

// --- setters

TEST(ArrowLine, SizeAndFontHeightSettersClamp) {
    // Values out of range are moved to the nearest limit and not refused: 0.1 mm is 100 units and
    // becomes 500, 80 mm is 80000 and becomes 50000. A font height of 0.5 mm is raised to 1000.
    TKindsLabel label;
    TArrowLine* arrow = MakeArrow(label, {0, 0}, {10000, 0});
    arrow->SetSizeFrom(0.1f);
    EXPECT_EQ(arrow->BaseSizeFrom(), 500);
    arrow->SetSizeFrom(80);
    EXPECT_EQ(arrow->BaseSizeFrom(), 50000);
    arrow->SetFontHeight(0.5f);
    EXPECT_EQ(arrow->GetBaseFontHeight(), 1000);
}

TEST(ArrowLine, SettersAskForRecalculationOnlyWhenTheTextMayChange) {
    struct Case {
        const char* name;
        std::function<void(TArrowLine&)> apply;
        bool recalc;
    };
    // The true rows are those that can alter the text's content, extent or place. Setting the
    // height to 3.5 asks for nothing because it is already the default. The last row calls two
    // setters that this item ignores; that scale and strikeout stay at their defaults is checked
    // after every row.
    const Case cases[] = {
        {"same font height", [](TArrowLine& a) { a.SetFontHeight(3.5f); }, false},
        {"new font height", [](TArrowLine& a) { a.SetFontHeight(5); }, true},
        {"font name", [](TArrowLine& a) { a.SetFontName("Serif"); }, true},
        {"bold", [](TArrowLine& a) { a.SetBold(true); }, true},
        {"text position", [](TArrowLine& a) { a.SetTextPos(TQDXTextPos::tpBelow); }, true},
        {"measure", [](TArrowLine& a) { a.SetTextMeasure(true); }, true},
        {"text", [](TArrowLine& a) { a.SetText("A"); }, true},
        {"underline", [](TArrowLine& a) { a.SetUnderline(true); }, false},
        {"font colour", [](TArrowLine& a) { a.SetFontColor(0xFF00FF00); }, false},
        {"start size", [](TArrowLine& a) { a.SetSizeFrom(4); }, false},
        {"scale and strikeout do nothing",
         [](TArrowLine& a) {
             a.SetScaleX(2);
             a.SetStrikeout(true);
         },
         false},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TArrowLine* arrow = MakeArrow(label, {0, 0}, {10000, 0});
        // Read after MakeArrow has flushed, so the recalculation from placing the ends is not
        // counted as the setter's.
        const int before = arrow->fCalcs;
        c.apply(*arrow);
        FlushArrow(label);
        EXPECT_EQ(arrow->fCalcs > before, c.recalc) << c.name;
        EXPECT_EQ(arrow->GetScaleX(), 1.0f) << c.name;
        EXPECT_FALSE(arrow->Strikeout()) << c.name;
    }
}

TEST(ArrowLine, HorizontalAndVerticalPositionsSetTheTextAngle) {
    TKindsLabel label;
    TArrowLine* arrow = MakeArrow(label, {0, 0}, {10000, 10000});
    // Starts from an angle that neither position would set, so that the change to -1.5707964, a
    // quarter turn in radians, is visible. Going on to tpAbove leaves that angle as it is; only
    // the vertical and horizontal positions write it here.
    arrow->SetLayout({0, 0}, {0, 0}, 0.7f);
    arrow->SetTextPos(TQDXTextPos::tpVert);
    EXPECT_EQ(arrow->TextAngle(), -1.5707964f);
    arrow->SetTextPos(TQDXTextPos::tpAbove);
    EXPECT_EQ(arrow->TextAngle(), -1.5707964f);
    arrow->SetTextPos(TQDXTextPos::tpHorz);
    EXPECT_EQ(arrow->TextAngle(), 0.0f);
}

TEST(ArrowLine, UndoneSetTextRestoresTheFixedText) {
    TKindsLabel label;
    TArrowLine* arrow = MakeArrow(label, {0, 0}, {10000, 0});
    arrow->SetText("Old");
    // Empties the undo list, so the SetText that follows is the only step left to take back. The
    // shown text must return with the undo, without a flush.
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    arrow->SetText("New");
    label.Undo();
    IQDXSText* text = arrow;
    EXPECT_EQ(text->GetText(), "Old");
    EXPECT_EQ(arrow->ShownText(), "Old");
}

// --- pick, snap and fit

TEST(ArrowLine, PicksUprightLinesByRangeAndSlantedOnesByDistance) {
    struct Case {
        const char* name;
        TArrowEnd a, b;
        int64_t x, y;
        bool want;
    };
    constexpr int32_t gap = 500;
    // For upright lines the gap of 500 widens the box across the line but not its length: y 9300
    // is inside the widened box yet past the end at 9000, so it misses. Slanted lines use the
    // rounded distance: (5350, 4650) lies 700 / √2 = 494.97 from the diagonal, and (5360, 4640)
    // lies 720 / √2 = 509.1 from it.
    const Case cases[] = {
        {"vertical, beside it within the box", {5000, 1000}, {5000, 9000}, 5400, 9000, true},
        {"vertical, reversed ends", {5000, 9000}, {5000, 1000}, 4600, 1000, true},
        {"vertical, past the end within the box", {5000, 1000}, {5000, 9000}, 5000, 9300, false},
        {"vertical, outside the widened box", {5000, 1000}, {5000, 9000}, 5600, 5000, false},
        {"horizontal, beside it", {1000, 5000}, {9000, 5000}, 9000, 5499, true},
        {"slanted, on it", {0, 0}, {10000, 10000}, 5000, 5000, true},
        {"slanted, 495 off rounds within", {0, 0}, {10000, 10000}, 5350, 4650, true},
        {"slanted, 509 off", {0, 0}, {10000, 10000}, 5360, 4640, false},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TArrowLine* arrow = MakeArrow(label, c.a, c.b);
        EXPECT_EQ(arrow->Pick(c.x, c.y, gap, false), c.want) << c.name;
    }
}

TEST(ArrowLine, SnapsToTheMiddleAndTheEndsOnly) {
    struct Case {
        const char* name;
        TQDXSnap snap;
        int64_t x, y;
        bool found;
        int64_t wantX, wantY;
    };
    // The tolerance of 200 applies to each axis separately and includes its edge: (5200, 2700) is
    // 200 off both ways, about 283 in a straight line, and still snaps to the middle, while 201 on
    // one axis does not. Grid mode finds nothing even exactly on the start point.
    const Case cases[] = {
        {"middle", TQDXSnap::snMiddle, 5100, 2400, true, 5000, 2500},
        {"middle, edge of the tolerance", TQDXSnap::snMiddle, 5200, 2700, true, 5000, 2500},
        {"middle, too far", TQDXSnap::snMiddle, 5201, 2500, false, 0, 0},
        {"start", TQDXSnap::snEnd, 150, 0, true, 0, 0},
        {"end", TQDXSnap::snEnd, 10000, 4850, true, 10000, 5000},
        {"other modes", TQDXSnap::snGrid, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TArrowLine* arrow = MakeArrow(label, {0, 0}, {10000, 5000});
        TQDXRef ref;
        // A value no row expects, so that a failed snap can be seen to leave the reference point
        // untouched.
        ref.bX = ref.bY = -7;
        EXPECT_EQ(arrow->CheckPoint(c.x, c.y, 200, c.snap, ref), c.found) << c.name;
        if (!c.found) {
            EXPECT_EQ(ref.bX, -7) << c.name;
            continue;
        }
        EXPECT_EQ(ref.bX, c.wantX) << c.name;
        EXPECT_EQ(ref.bY, c.wantY) << c.name;
        EXPECT_EQ(ref.fType, TQDRefType::rtyRect) << c.name;
    }
}

TEST(ArrowLine, CenterPointIsTheMidpointOfTheSegment) {
    TKindsLabel label;
    TArrowLine* arrow = MakeArrow(label, {10000, 20001}, {30500, 10000});
    // Moves the text layout far from the segment to show that the centre ignores it. The y
    // coordinates sum to 30001, and half of that, 15000.5, gives 15001, so the midpoint is rounded
    // and not cut off.
    arrow->SetLayout({90000, 90000}, {95000, 95000}, 0);
    EXPECT_EQ(arrow->CenterPoint().X, 20250);
    EXPECT_EQ(arrow->CenterPoint().Y, 15001);
}

TEST(ArrowLine, FitExtentsAreTheEndsWidenedByEachSetTerminator) {
    struct Case {
        const char* name;
        TQDXTermType from, to;
        std::array<int64_t, 4> want; // left, right, top, bottom
    };
    // A terminator on one end widens the box at both ends and on both axes. With a 5 mm end
    // terminator, 10000 to 40000 becomes 5000 to 45000. The first row has the same 5 mm size but
    // no type, so it adds nothing; the last row uses the default start size of 2500.
    const Case cases[] = {
        {"no terminators",
         TQDXTermType::ttNone,
         TQDXTermType::ttNone,
         {10000, 40000, 20000, 60000}},
        {"5 mm end terminator widens both ends",
         TQDXTermType::ttNone,
         TQDXTermType::ttArrow,
         {5000, 45000, 15000, 65000}},
        {"2.5 mm start terminator",
         TQDXTermType::ttCircle,
         TQDXTermType::ttNone,
         {7500, 42500, 17500, 62500}},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TArrowLine* arrow = MakeArrow(label, {40000, 60000}, {10000, 20000});
        // The text layout points and the pen play no part.
        arrow->SetLayout({-90000, -90000}, {99000, 99000}, 0);
        arrow->SetPenWidth(3);
        arrow->SetFromType(c.from);
        arrow->SetToType(c.to);
        arrow->SetSizeTo(5);
        // The extents go in as -1 and must come back replaced. Were -1 taken as a real coordinate,
        // it would stay the smallest value, and left and top could never be the 5000 and 15000
        // expected.
        std::array<int64_t, 4> got{-1, -1, -1, -1};
        arrow->CheckFit(got[0], got[1], got[2], got[3]);
        EXPECT_EQ(got, c.want) << c.name;
    }
}

// --- records

TEST(ArrowLine, VersionGatesTheBinding) {
    struct Case {
        const char* name;
        int32_t version;
        TQDXFillType type;
        const char* field;
        bool data;
    };
    const Case cases[] = {
        {"3100, bound field", 3100, TQDXFillType::ftField, "Width", true},
        {"3100, no fill type", 3100, TQDXFillType::ftNone, "Width", false},
        {"3100, empty field", 3100, TQDXFillType::ftField, "", false},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TArrowLine* source = MakeRecordArrow(label);
        // Rebinds the sample, so the rows differ only in kind and field name. DataFlag comes back
        // true only when both are present. The loaded arrow shows Kerb, its stored text, even
        // where the source arrow showed the field name after SetData.
        source->SetData(c.type, c.field, "0.0");
        TKindsLabel loaded;
        auto* read =
            dynamic_cast<TArrowLine*>(loaded.ReadRecord(Record(*source), TQDXReadType::rdNormal));
        ASSERT_NE(read, nullptr) << c.name;
        EXPECT_EQ(read->DataFlag(), c.data) << c.name;
        EXPECT_EQ(read->ShownText(), "Kerb") << c.name;
    }

    // A 3000 record ends after the measured-length flag.
    QByteArray old = ArrowRecord();
    // Takes 12 bytes off the end, which removes everything after that flag. The number belongs to
    // this golden record, so another field name or format in it may call for another count. The
    // AtEnd check then confirms that a version 3000 read leaves no byte over.
    old.chop(6 + 4 + 2);
    TKindsLabel label;
    // ReadItem is called directly because it takes the version as an argument, and it stands
    // between BeginRead and EndRead. EndRead comes before the null check, so the pair is closed
    // even when the test stops there.
    label.BeginRead(false);
    TBinaryReader reader(old);
    auto* read = dynamic_cast<TArrowLine*>(label.ReadItem(reader, 3000, TQDXReadType::rdNormal));
    label.EndRead(false);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(read->StoredFillType(), TQDXFillType::ftNone);
    EXPECT_EQ(read->FillName(), "");
    EXPECT_EQ(read->GetFormat(), "");
    EXPECT_FALSE(read->DataFlag());
    EXPECT_EQ(read->GetText(), "Kerb");
}

TEST(ArrowLine, JsonReadsTheDataObjectFrom3100On) {
    TKindsLabel label;
    const TJsonObject json = MakeRecordArrow(label)->WriteJson();
    // Both rounds read the same JSON, binding included, so the version number alone decides
    // whether the data object is used. The font values have to arrive in both.
    for (const int32_t version : {3000, 3100}) {
        TKindsLabel other;
        auto* read = new TArrowLine(&other, false);
        read->ReadFromJson(version, json);
        const bool bound = version >= 3100;
        EXPECT_EQ(read->FillName(), bound ? "Width" : "") << version;
        EXPECT_EQ(read->GetFormat(), bound ? "0.0" : "") << version;
        EXPECT_EQ(read->DataFlag(), bound) << version;
        EXPECT_EQ(read->GetBold(), true);
        EXPECT_EQ(read->GetBaseFontHeight(), 4000);
    }
}

TEST(ArrowLine, JsonSizesAndHeightGoThroughTheirSetters) {
    TKindsLabel label;
    TJsonObject json = MakeRecordArrow(label)->WriteJson();
    // Puts values outside the limits into the JSON itself. Reading must clamp them as the setters
    // do: 0.1 to 500, 80 to 50000 and a height of 0.2 to 1000, so a file cannot bring in a size
    // the setters would not allow.
    json["SizeFrom"] = 0.1;
    json["SizeTo"] = 80;
    json["Font"]["FontHeight"] = 0.2;
    auto* read = new TArrowLine(&label, false);
    read->ReadFromJson(3100, json);
    EXPECT_EQ(read->BaseSizeFrom(), 500);
    EXPECT_EQ(read->BaseSizeTo(), 50000);
    EXPECT_EQ(read->GetBaseFontHeight(), 1000);
}

// --- inspector

TEST(ArrowLine, InspectorKeepsItsGroupsAndAddsTheirRows) {
    TKindsLabel label;
    TArrowLine* arrow = MakeRecordArrow(label);
    TQDXInpectorBaseTypes base{
        TQDXInsTypeBase::iyID,       TQDXInsTypeBase::iyLayer,  TQDXInsTypeBase::iyFont,
        TQDXInsTypeBase::iyTwoPoint, TQDXInsTypeBase::iyBorder, TQDXInsTypeBase::iyData,
        TQDXInsTypeBase::iySize,     TQDXInsTypeBase::iyBack,   TQDXInsTypeBase::iyRadio};
    TQDXInpectorTypes types{TQDXInsType::iyLine, TQDXInsType::iyLink, TQDXInsType::iyArrowLine,
                            TQDXInsType::iyText};
    // CheckProp narrows both sets in place. Of the nine base groups it drops iyBack and iyRadio,
    // and of the four item groups it drops iyText. FillInspector then receives the narrowed sets.
    arrow->CheckProp(base, types);
    EXPECT_EQ(base, (TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer,
                                           TQDXInsTypeBase::iyFont, TQDXInsTypeBase::iyTwoPoint,
                                           TQDXInsTypeBase::iyBorder, TQDXInsTypeBase::iyData,
                                           TQDXInsTypeBase::iySize}));
    EXPECT_EQ(types, (TQDXInpectorTypes{TQDXInsType::iyLine, TQDXInsType::iyLink,
                                        TQDXInsType::iyArrowLine}));

    TJsonArray rows = TJsonArray::array();
    arrow->FillInspector(base, types, rows);
    // Counts the rows of one group. It holds rows by reference, so the same lambda also sees what
    // the second item adds later.
    const auto count = [&](int aKind, int aType) {
        int n = 0;
        for (const auto& row : rows)
            n += row["Kind"] == aKind && row["Type"] == aType;
        return n;
    };
    const std::pair<int, int> groups[] = {{kKindBase, Ord(TQDXInsTypeBase::iyFont)},
                                          {kKindItem, Ord(TQDXInsType::iyLink)},
                                          {kKindBase, Ord(TQDXInsTypeBase::iySize)},
                                          {kKindItem, Ord(TQDXInsType::iyArrowLine)},
                                          {kKindBase, Ord(TQDXInsTypeBase::iyData)}};
    // Keeps the row count of each group after the first item, to compare with the counts after the
    // second. Each must be above zero, or the later comparison would hold for a group that was
    // never written.
    std::vector<int> first;
    for (const auto& [kind, type] : groups) {
        first.push_back(count(kind, type));
        EXPECT_GT(first.back(), 0) << kind << " " << type;
    }
    // A second item adds none of the groups already there.
    MakeRecordArrow(label)->JsonInspector(
        TQDXInpectorBaseTypes{TQDXInsTypeBase::iyFont, TQDXInsTypeBase::iySize,
                              TQDXInsTypeBase::iyData},
        TQDXInpectorTypes{TQDXInsType::iyLink, TQDXInsType::iyArrowLine}, rows);
    for (size_t i = 0; i < std::size(groups); ++i)
        EXPECT_EQ(count(groups[i].first, groups[i].second), first[i]) << i;
    // Points into rows, so it is taken only after both items have added theirs; growing the array
    // could move its elements. The value expected is the fixed text Kerb, not the field name Width
    // that the bound arrow shows.
    const TJsonObject* arrowRow = nullptr;
    for (const auto& row : rows)
        if (row["Kind"] == kKindItem && row["Type"] == Ord(TQDXInsType::iyArrowLine))
            arrowRow = &row;
    ASSERT_NE(arrowRow, nullptr);
    EXPECT_EQ((*arrowRow)["Value1"], "Kerb");
}

// --- SVG

TEST(ArrowLine, SvgBreaksTheLineAroundItsTextAndWritesBothTerminators) {
    TKindsLabel label;
    TArrowLine* arrow = MakeRecordArrow(label);
    // The five parts come in order: the line up to the gap, the line after it, the two terminators
    // and the text. The pieces run from (10, 20) to (22, 36) and from (28, 44) to (40, 60),
    // straight from the layout points in millimetres. The second piece has the suffix -2 to keep
    // ids distinct.
    const QStringList svg = Svg(*arrow);
    ASSERT_EQ(svg.size(), 5);
    EXPECT_EQ(svg[0], "<line id=\"ArrowLine001\"  x1=\"10\" y1=\"20\" x2=\"22\" y2=\"36\"  "
                      "stroke=\"#000000\" stroke-width=\"0.1\" stroke-dasharray=\"2 1\" />");
    EXPECT_TRUE(svg[1].startsWith("<line id=\"ArrowLine001-2\"  x1=\"28\" y1=\"44\" x2=\"40\" "
                                  "y2=\"60\" "))
        << svg[1].toStdString();
    EXPECT_NE(svg[2], "");
    EXPECT_NE(svg[3], "");
    // Never laid out by a renderer: centred on the segment's middle, the baseline (ascent -
    // descent) / 2 below it with the common sans face's proportions, turned about the middle.
    EXPECT_EQ(svg[4], "<text x=\"25\" y=\"41.39\" font-family=\"Arial\" font-weight=\"bold\" "
                      "font-size=\"4\"  fill=\"#0000FF\" xml:space=\"preserve\"  "
                      "text-anchor=\"middle\"  transform=\"rotate(14.3 25 40)\">Width</text>");
    EXPECT_EQ(XmlError(svg), "");
}

TEST(ArrowLine, SvgTextVariants) {
    struct Case {
        const char* name;
        TQDXTextPos pos;
        const char* text;
        bool bold, italic;
        int lines;
        const char* fragment; // "" when no text element is written
    };
    // Only tpMiddleRemove, tpHorz and tpVert split the line, and only when there is text to make
    // room for. In the first row the baseline is 5 - 3.5 × 434 / 2048 = 4.26; the pen width of 1
    // is not taken off.
    const Case cases[] = {
        // Standing on the line: the baseline one descent (3.5 × 434 / 2048) above it.
        {"above", TQDXTextPos::tpAbove, "A", false, false, 1, "y=\"4.26\""},
        {"below", TQDXTextPos::tpBelow, "A", false, true, 1,
         "\" font-style=\"italic\" font-size=\"3.50\""},
        {"middle keeps the line whole", TQDXTextPos::tpMiddle, "A", true, true, 1,
         "font-weight=\"bold\" font-style=\"italic\" font-size"},
        {"horizontal breaks it", TQDXTextPos::tpHorz, "A", false, false, 2, "rotate(0.0 "},
        {"vertical breaks it", TQDXTextPos::tpVert, "A", false, false, 2, "rotate(-90.0 "},
        {"empty text, one line", TQDXTextPos::tpMiddleRemove, "", false, false, 1, ""},
        {"markup is escaped", TQDXTextPos::tpAbove, "a<b & c", false, false, 1,
         ">a&lt;b &amp; c</text>"},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TArrowLine* arrow = MakeArrow(label, {0, 5000}, {20000, 5000});
        // Comes before SetTextPos because the vertical position writes its own angle. In the
        // reverse order the 0 given here would overwrite it and the -90 degrees expected below
        // would be lost.
        arrow->SetLayout({8000, 5000}, {12000, 5000}, 0);
        arrow->SetPenWidth(1);
        arrow->SetTextPos(c.pos);
        arrow->SetText(c.text);
        arrow->SetBold(c.bold);
        arrow->SetItalic(c.italic);
        FlushArrow(label);
        const QStringList svg = Svg(*arrow, false);
        const bool hasText = *c.fragment != '\0';
        // Stops the test on a wrong count, since the svg.back() below must not be called on an
        // empty list.
        ASSERT_EQ(svg.size(), c.lines + (hasText ? 1 : 0)) << c.name;
        if (hasText) {
            EXPECT_TRUE(svg.back().contains(c.fragment))
                << c.name << ": " << svg.back().toStdString();
        }
        EXPECT_EQ(XmlError(svg), "") << c.name;
        const QImage image = RenderSvg(svg, 25, 10);
        ASSERT_FALSE(image.isNull()) << c.name;
        // The point (2, 5) is on the line to the left of the gap between 8 and 12, so it must show
        // ink whether the line is whole or split.
        EXPECT_TRUE(Inked(image, 2, 5)) << c.name;
    }
}

TEST(ArrowLine, SampleRendersWithAGapAroundItsText) {
    TKindsLabel label;
    TArrowLine* arrow = MakeRecordArrow(label);
    // The binding is removed first because an empty text does not unbind; a bound arrow would
    // still carry its field.
    arrow->SetData(TQDXFillType::ftNone, ArrowUnassign(), "");
    arrow->SetText("");
    arrow->SetPenWidth(1);
    // The text itself is left transparent, so that only the line's ink shows.
    arrow->SetFontColor(0x00000000);
    const QImage image = RenderSvg(Svg(*arrow), 50, 70);
    ASSERT_FALSE(image.isNull());
    // The three probes are the midpoints of the first piece, the gap and the second piece: (16,
    // 28), (25, 40) and (34, 52). The middle one must be inked while the text is empty and bare
    // once it is Kerb.
    EXPECT_TRUE(Inked(image, 16, 28)) << "on the first piece";
    EXPECT_TRUE(Inked(image, 25, 40)) << "an empty text leaves the line whole";
    arrow->SetText("Kerb");
    const QImage broken = RenderSvg(Svg(*arrow), 50, 70);
    ASSERT_FALSE(broken.isNull());
    EXPECT_TRUE(Inked(broken, 16, 28));
    EXPECT_TRUE(Inked(broken, 34, 52)) << "on the second piece";
    EXPECT_FALSE(Inked(broken, 25, 40)) << "in the gap";
}

} // namespace
} // namespace qdx::test
