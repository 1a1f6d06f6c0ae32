/*
 * Checks the sheet geometry that a label hands out through Measure(): its defaults, limits,
 * couplings and stored forms. Sizes are kept as whole micrometres, while most setters take a float
 * in the label's unit, so a test typically sets 60 and expects 60000. The editor mode decides much
 * of the outcome: whether label and paper sizes follow one another, whether a draw scale is kept,
 * and whether a title block is stored. Tests of notification attach a recorder, empty it, make one
 * change and then look at the recorder and the label's modified flag. The later tests pass the
 * same state through the binary record, JSON and Assign, and expect the setters' limits to hold
 * there too.
 */
#include "part_fixture.h"

#include "runtime/core/errors.h"
#include "runtime/core/papers.h"
#include "runtime/model/back_surf.h"
#include "runtime/model/measure.h"
#include "support/hex.h"
#include "support/qt_print.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace qdx::test {
namespace {

using enum TQDXEditorMode;

TEST(Measure, Defaults) {
    TPartLabel label;
    const TQDXMeasure& m = *label.Measure();
    EXPECT_EQ(m.BaseWidth(), 60000);
    EXPECT_EQ(m.BaseHeight(), 35000);
    EXPECT_EQ(m.GetSize(TQDXMeasureType::mtMarginLeft, false), 5000);
    EXPECT_EQ(m.GetSize(TQDXMeasureType::mtMarginTop, false), 10000);
    EXPECT_EQ(m.GetSize(TQDXMeasureType::mtGapHorz, false), 4000);
    EXPECT_EQ(m.GetSize(TQDXMeasureType::mtGapVert, false), 4000);
    EXPECT_EQ(m.Rows(), 7);
    EXPECT_EQ(m.Columns(), 3);
    EXPECT_EQ(m.BasePaperWidth(), 210000);
    EXPECT_EQ(m.BasePaperHeight(), 297000);
    EXPECT_EQ(m.PaperName(), "A4");
    EXPECT_EQ(m.PaperSize(), 9);
    EXPECT_FALSE(m.ContinousPaper());
    EXPECT_EQ(m.LabelName(), "My label");
    EXPECT_EQ(m.LabelType(), TQDXLabelType::ltRect);
    EXPECT_EQ(m.PlanNumber(), 1);
    EXPECT_EQ(m.BaseInnerCircle(), 0);
    EXPECT_EQ(m.DrawScale(), 1);
    EXPECT_TRUE(m.Format().isEmpty());
    EXPECT_TRUE(m.IncludeUnit());
    EXPECT_FLOAT_EQ(m.GetWidth(), 60.0f);
    EXPECT_FLOAT_EQ(m.GetMarTop(), 10.0f);

    // The mode has to change before Reset, because Reset picks the default name by mode. The
    // reference m stays in use afterwards, so Reset is expected to refill the same object and not
    // replace it.
    label.SetEditorModeField(emDrawing);
    label.Measure()->SetTitle("T");
    label.Measure()->Reset();
    EXPECT_EQ(m.LabelName(), "My drawing");
    EXPECT_TRUE(m.Title().isEmpty());
    EXPECT_EQ(m.BaseWidth(), 60000);
}

// One row: a label in a mode, a change, and the sheet afterwards.
struct ClampCase {
    const char* name;
    TQDXEditorMode mode;
    std::function<void(TQDXMeasure&)> change;
    // Expected sizes in micrometres after the change. All four are given in every row, so a
    // coupling that moves a size the change did not name shows up as well.
    int32_t width, height, paperWidth, paperHeight;
    // Whether at least one chMeasure reaches the view. This is separate from the modified flag:
    // changing the paper alone in labelling mode marks the label but sends no chMeasure.
    bool notified;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of the raw bytes of the struct.
void PrintTo(const ClampCase& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}

class MeasureClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(MeasureClamp, SizesAndCouplings) {
    const ClampCase& c = GetParam();
    TPartLabel label(c.mode);
    TRecorder view(TQDDestUpdate::duEditor);
    label.Attach(&view);
    // Drops whatever attaching the view may have recorded, so that the count below belongs to the
    // change alone.
    view.fGot.clear();
    c.change(*label.Measure());
    const TQDXMeasure& m = *label.Measure();
    EXPECT_EQ(m.BaseWidth(), c.width);
    EXPECT_EQ(m.BaseHeight(), c.height);
    EXPECT_EQ(m.BasePaperWidth(), c.paperWidth);
    EXPECT_EQ(m.BasePaperHeight(), c.paperHeight);
    // Compares presence and not an exact count, since a row may call two setters and a coupled
    // change may notify more than once.
    EXPECT_EQ(view.Count(TQDChange::chMeasure) > 0, c.notified);
    EXPECT_TRUE(label.Modified());
}

INSTANTIATE_TEST_SUITE_P(
    Table, MeasureClamp,
    ::testing::Values(
        ClampCase{"WidthBelowMinimum", emLabelling, [](TQDXMeasure& m) { m.SetWidth(3); }, 5000,
                  35000, 210000, 297000, true},
        ClampCase{"PaperBelowMinimum", emLabelling, [](TQDXMeasure& m) { m.SetPaperHeight(1); },
                  60000, 35000, 210000, 5000, false},
        ClampCase{"CircleHeightSetsWidth", emLabelling,
                  [](TQDXMeasure& m) {
                      // The type change already makes the sheet square by copying the width, 60000
                      // by 60000. The height set next then has to carry the width with it, which
                      // gives 40000 for both.
                      m.SetLabelType(TQDXLabelType::ltCircle);
                      m.SetHeight(40);
                  },
                  40000, 40000, 210000, 297000, true},
        ClampCase{"CircleTypeTakesWidth", emLabelling,
                  [](TQDXMeasure& m) { m.SetLabelType(TQDXLabelType::ltCircle); }, 60000, 60000,
                  210000, 297000, false},
        ClampCase{"LabellingPaperAlone", emLabelling, [](TQDXMeasure& m) { m.SetPaperWidth(100); },
                  60000, 35000, 100000, 297000, false},
        ClampCase{"DrawingPaperSetsLabel", emDrawing, [](TQDXMeasure& m) { m.SetPaperWidth(100); },
                  100000, 35000, 100000, 297000, true},
        ClampCase{"DrawingLabelSetsPaper", emFlowChart, [](TQDXMeasure& m) { m.SetHeight(80); },
                  60000, 80000, 210000, 80000, true},
        ClampCase{"ContinuousLabelSetsPaper", emLabelling,
                  [](TQDXMeasure& m) {
                      // Continuous paper must be on before the width is set, as it is what ties
                      // label and paper together. The width of 50 then reaches both, and the label
                      // height ends at the paper's 297000 although no call names it.
                      m.SetContinousPaper(true);
                      m.SetWidth(50);
                  },
                  50000, 297000, 50000, 297000, true},
        ClampCase{"LabelSizeMMWithoutMinimum", emLabelling,
                  [](TQDXMeasure& m) { m.SetLabelSizeMM(2, 3); }, 2000, 3000, 210000, 297000, true},
        ClampCase{"PaperSizeMMInDrawing", emDrawing,
                  [](TQDXMeasure& m) { m.SetPaperSizeMM(420, 297); }, 420000, 297000, 420000,
                  297000, true},
        ClampCase{"PaperNameLowerCase", emLabelling,
                  [](TQDXMeasure& m) {
                      // Moves the paper off the A4 width first, so that the name lookup has
                      // something to restore. In labelling mode this call sends no chMeasure, so
                      // the expected notification comes from SetPaperName.
                      m.SetPaperWidth(100);
                      m.SetPaperName("a4");
                  },
                  60000, 35000, 210000, 297000, true},
        ClampCase{"PaperNameInDrawing", emDrawing, [](TQDXMeasure& m) { m.SetPaperName("A3"); },
                  297000, 420000, 297000, 420000, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Margins may be negative down to -5000, so -10 mm is cut to that limit while -4 mm is kept as
// -4000. Gaps stop at 0 and the grid counts at 1.
TEST(Measure, ClampsOfMarginsGapsGridAndInnerCircle) {
    TPartLabel label;
    TQDXMeasure& m = *label.Measure();
    m.SetMarLeft(-10);
    m.SetMarTop(-4);
    m.SetDiHor(-3);
    m.SetDiVer(2.5f);
    m.SetNuHor(0);
    m.SetNuVer(-2);
    EXPECT_EQ(m.GetSize(TQDXMeasureType::mtMarginLeft, false), -5000);
    EXPECT_EQ(m.GetSize(TQDXMeasureType::mtMarginTop, false), -4000);
    EXPECT_EQ(m.GetSize(TQDXMeasureType::mtGapHorz, false), 0);
    EXPECT_EQ(m.GetSize(TQDXMeasureType::mtGapVert, false), 2500);
    EXPECT_EQ(m.Rows(), 1);
    EXPECT_EQ(m.Columns(), 1);
    // The upper limit of the inner circle is the label width: 70 mm is cut to 60000 even though
    // the label is only 35000 high.
    m.SetInnerCircle(70);
    EXPECT_EQ(m.BaseInnerCircle(), 60000);
    m.SetInnerCircle(-1);
    EXPECT_EQ(m.BaseInnerCircle(), 0);
}

// What a setter is given that is no size the sheet can keep: anything beyond the 32 bits of a
// field (in the unit the setter takes), or no number at all.
struct RefusedCase {
    const char* name;
    TQDXEditorMode mode;
    // The label's unit, in which the plain setters read their argument. SetLabelSizeMM and
    // SetPaperSizeMM take millimetres whatever it is.
    TQDXUnits unit;
    std::function<void(TQDXMeasure&)> change;
};

void PrintTo(const RefusedCase& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}

class MeasureRefusal : public ::testing::TestWithParam<RefusedCase> {};

// A refused value must be detected before anything is stored, marked or announced. Comparing the
// whole binary record also catches a side effect on a coupled size, such as the paper width in a
// drawing.
TEST_P(MeasureRefusal, LeavesTheSheetAsItWas) {
    const RefusedCase& c = GetParam();
    TPartLabel label(c.mode, c.unit);
    TRecorder view(TQDDestUpdate::duEditor);
    label.Attach(&view);
    view.fGot.clear();
    const QByteArray before = BinaryOf(*label.Measure());
    EXPECT_THROW(c.change(*label.Measure()), EArgumentOutOfRangeException);
    // Compared as hex text so that a failure prints readable bytes.
    EXPECT_EQ(ToHex(BinaryOf(*label.Measure())), ToHex(before));
    EXPECT_FALSE(label.Modified());
    EXPECT_TRUE(view.fGot.empty());
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The limit applies to the micrometre value: 3e6 mm is 3e9 micrometres, above the Int32 maximum of
// 2147483647. The decimetre row uses the same number because sizes in that unit are handled as
// millimetres.
INSTANTIATE_TEST_SUITE_P(
    Table, MeasureRefusal,
    ::testing::Values(RefusedCase{"LabelWidthBeyond32Bits", emDrawing, TQDXUnits::unMM,
                                  [](TQDXMeasure& m) { m.SetLabelSizeMM(3e6f, 35); }},
                      RefusedCase{"LabelHeightBelow32Bits", emLabelling, TQDXUnits::unMM,
                                  [](TQDXMeasure& m) { m.SetLabelSizeMM(60, -3e6f); }},
                      RefusedCase{"PaperWidthNoNumber", emFlowChart, TQDXUnits::unMM,
                                  [](TQDXMeasure& m) { m.SetPaperSizeMM(kNaN, 297); }},
                      // 100000 inches are 2.54e9 micrometres.
                      RefusedCase{"WidthInInchesBeyond32Bits", emLabelling, TQDXUnits::unINCH,
                                  [](TQDXMeasure& m) { m.SetWidth(100000); }},
                      RefusedCase{"HeightInfinite", emLabelling, TQDXUnits::unCM,
                                  [](TQDXMeasure& m) { m.SetHeight(kInfinity); }},
                      RefusedCase{"PaperWidthInDrawingBeyond32Bits", emDrawing, TQDXUnits::unMM,
                                  [](TQDXMeasure& m) { m.SetPaperWidth(3e6f); }},
                      RefusedCase{"PaperHeightBelow32Bits", emLabelling, TQDXUnits::unMM,
                                  [](TQDXMeasure& m) { m.SetPaperHeight(-3e6f); }},
                      RefusedCase{"MarginLeftBeyond32Bits", emLabelling, TQDXUnits::unMM,
                                  [](TQDXMeasure& m) { m.SetMarLeft(3e6f); }},
                      RefusedCase{"MarginTopNoNumber", emLabelling, TQDXUnits::unMM,
                                  [](TQDXMeasure& m) { m.SetMarTop(kNaN); }},
                      RefusedCase{"GapRowsBelow32Bits", emLabelling, TQDXUnits::unDM,
                                  [](TQDXMeasure& m) { m.SetDiHor(-3e6f); }},
                      RefusedCase{"GapColumnsBeyond32Bits", emLabelling, TQDXUnits::unMM,
                                  [](TQDXMeasure& m) { m.SetDiVer(3e6f); }},
                      RefusedCase{"InnerCircleBeyond32Bits", emLabelling, TQDXUnits::unMM,
                                  [](TQDXMeasure& m) { m.SetInnerCircle(-kInfinity); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Measure, RefusalNamesTheSizeAndTheRangeInTheSettersUnit) {
    TPartLabel label(emLabelling, TQDXUnits::unINCH);
    // Returns the text of the refusal, or an empty string if the change was accepted, so a missing
    // exception fails the comparison with the expected text.
    const auto refusal = [&label](const std::function<void(TQDXMeasure&)>& aChange) {
        try {
            aChange(*label.Measure());
        } catch (const EArgumentOutOfRangeException& e) {
            return e.Text();
        }
        return QString();
    };
    // The label is in inches, yet the range is given in millimetres because this setter takes
    // them: 2147483647 / 1000 is 2147483.647, and the least is one micrometre.
    EXPECT_EQ(refusal([](TQDXMeasure& m) { m.SetLabelSizeMM(kNaN, 35); }),
              "Width must be between 0.001 and 2147483.647");
    // Here the range is in inches: the lowest margin is -5000 / 25400, about -0.197, and the
    // highest is 2147483647 / 25400, about 84546.6.
    EXPECT_EQ(refusal([](TQDXMeasure& m) { m.SetMarLeft(1e6f); }),
              "MarginLeft must be between -0.197 and 84546.6");
    // Below the least a size keeps, but within 32 bits, is held to it.
    label.Measure()->SetWidth(-1);
    EXPECT_EQ(label.Measure()->BaseWidth(), 5000);
}

// The three values equal the defaults, so each setter has to compare with what is stored before it
// marks the label or notifies. A change to those defaults would make this test fail.
TEST(Measure, UnchangedValueNeitherMarksNorNotifies) {
    TPartLabel label;
    TRecorder view(TQDDestUpdate::duEditor);
    label.Attach(&view);
    view.fGot.clear();
    label.Measure()->SetWidth(60);
    label.Measure()->SetPaperName("A4");
    label.Measure()->SetNuHor(7);
    EXPECT_FALSE(label.Modified());
    EXPECT_TRUE(view.fGot.empty());
}

TEST(Measure, ContinuousPaperPerMode) {
    for (TQDXEditorMode mode : {emLabelling, emDrawing}) {
        TPartLabel label(mode);
        TQDXMeasure& m = *label.Measure();
        m.SetContinousPaper(true);
        // Margin and rows are set after the paper was switched on, so that a second reset by the
        // call with false can be seen. A drawing falls back to margin 0 and one row, while a label
        // keeps 3000 and 4.
        m.SetMarLeft(3);
        m.SetNuHor(4);
        m.SetContinousPaper(false);
        // Drawings keep it on and reset the grid again; labels switch it off.
        EXPECT_EQ(m.ContinousPaper(), mode == emDrawing);
        EXPECT_EQ(m.Rows(), mode == emDrawing ? 1 : 4);
        EXPECT_EQ(m.GetSize(TQDXMeasureType::mtMarginLeft, false), mode == emDrawing ? 0 : 3000);
    }
}

// A gradient style does not survive the change to a circle, nor a half style the change to a
// rectangle. Each style is set while its own shape is active, so the drop can only come from the
// type change.
TEST(Measure, LabelTypeDropsBackgroundStylesOfTheOtherShape) {
    TPartLabel label;
    TQDXMeasure& m = *label.Measure();
    label.BackSurf()->SetStyle(TQDXBackStyle::biGradHor);
    m.SetLabelType(TQDXLabelType::ltCircle);
    EXPECT_EQ(label.BackSurf()->Style(), TQDXBackStyle::biNone);
    // Gives the circle a non-zero inner size, so that the 0 expected after returning to a
    // rectangle is a real reset.
    m.SetInnerCircle(20);
    label.BackSurf()->SetStyle(TQDXBackStyle::biHalf1);
    m.SetLabelType(TQDXLabelType::ltRect);
    EXPECT_EQ(label.BackSurf()->Style(), TQDXBackStyle::biNone);
    EXPECT_EQ(m.BaseInnerCircle(), 0);
}

struct ScaleCase {
    TQDXEditorMode mode;
    int32_t given;
    int32_t stored;
    // Whether exactly one chMeasure is sent. It does not simply mean that the stored value
    // changed: in labelling mode 50 is stored as 1, the value already there, and is still
    // announced.
    bool notified;
};

TEST(Measure, DrawScalePerModeNeverBelowOne) {
    // In a drawing, 0 and -3 are raised to 1, which equals the current scale, so nothing is sent.
    // Labelling and flow chart end at 1 whatever is given here, while the other two modes keep the
    // number.
    const ScaleCase cases[] = {{emLabelling, 50, 1, true}, {emFlowChart, 50, 1, true},
                               {emDrawing, 50, 50, true},  {emInteractive, 7, 7, true},
                               {emDrawing, 0, 1, false},   {emDrawing, -3, 1, false}};
    for (const ScaleCase& c : cases) {
        TPartLabel label(c.mode);
        TRecorder view(TQDDestUpdate::duEditor);
        label.Attach(&view);
        view.fGot.clear();
        label.Measure()->SetDrawScale(c.given);
        EXPECT_EQ(label.Measure()->DrawScale(), c.stored) << c.given;
        EXPECT_EQ(view.Count(TQDChange::chMeasure), c.notified ? 1 : 0) << c.given;
    }
}

TEST(Measure, DrawScaleKeptAsGivenWhileTheHostLoads) {
    TPartLabel label;
    label.SetComponentState(TQDXComponentState::csLoading);
    // Outside loading, a labelling sheet would turn this 20 into 1.
    label.Measure()->SetDrawScale(20);
    EXPECT_EQ(label.Measure()->DrawScale(), 20);
    // The margin setter behaves the other way round while loading: the call has no effect and the
    // default 5000 stays, not 9000.
    label.Measure()->SetMarLeft(9);
    EXPECT_EQ(label.Measure()->GetSize(TQDXMeasureType::mtMarginLeft, false), 5000);
}

TEST(Measure, PaperNameLookups) {
    TPartLabel label;
    TQDXMeasure& m = *label.Measure();
    // A width that differs from A4, so that a lookup which wrongly applied paper sizes would be
    // noticed. The modified flag this sets is cleared next, leaving the later check to the name
    // alone.
    m.SetPaperWidth(100);
    label.ClearModified();
    m.SetPaperName("Not a paper");
    EXPECT_EQ(m.PaperName(), "Not a paper");
    // An unknown name is stored as text and marks the label, but the paper number and the sizes
    // stay as they were.
    EXPECT_EQ(m.PaperSize(), 9);
    EXPECT_EQ(m.BasePaperWidth(), 100000);
    EXPECT_TRUE(label.Modified());

    const int32_t user = UserPaperIndex();
    // Must stop the test when the index is negative, since the cast to size_t below would turn it
    // into a huge index.
    ASSERT_GE(user, 0);
    m.SetPaperName(QDxPapers[static_cast<size_t>(user)].name);
    EXPECT_EQ(m.PaperSize(), 256);
    // The user paper brings its number but no sizes, so the width set above survives.
    EXPECT_EQ(m.BasePaperWidth(), 100000);
}

TEST(Measure, SizesAndUnits) {
    TPartLabel label(emLabelling, TQDXUnits::unDM);
    TQDXMeasure& m = *label.Measure();
    // Decimetres show as millimetres.
    EXPECT_FLOAT_EQ(m.GetMarLeft(), 5.0f);
    label.SetUnitsField(TQDXUnits::unCM);
    EXPECT_FLOAT_EQ(m.GetMarLeft(), 0.5f);
    EXPECT_FLOAT_EQ(m.GetWidth(), 6.0f);
    // The second argument asks for the size multiplied by the draw scale. The scale is 1 here, so
    // the result equals the stored value.
    EXPECT_EQ(m.GetSize(TQDXMeasureType::mtGapVert, true), 4000);
    // A value outside the named measure types falls through to the paper width.
    EXPECT_EQ(m.GetSize(static_cast<TQDXMeasureType>(42), false), 210000);

    TPartLabel drawing(emDrawing, TQDXUnits::unCM);
    TQDXMeasure& d = *drawing.Measure();
    d.SetDrawScale(3000);
    // Drawings show sizes in millimetres whatever the unit.
    EXPECT_FLOAT_EQ(d.GetWidth(), 60.0f);
    EXPECT_EQ(d.GetSize(TQDXMeasureType::mtGapVert, true), 4000 * 3000);
    // Beyond 32 bits: an A4 width at 1:20000.
    d.SetDrawScale(20000);
    // The product is 4200000000, above the Int32 maximum, so GetSize has to multiply in 64 bits.
    // The expected value is widened first for the same reason.
    EXPECT_EQ(d.GetSize(TQDXMeasureType::mtPaperWidth, true), int64_t{210000} * 20000);
    // WidthUnits applies both the scale and the unit, 60 mm * 20000 / 10 = 120000 cm, in contrast
    // to GetWidth, which leaves out both in a drawing.
    EXPECT_FLOAT_EQ(d.WidthUnits(), 60.0f * 20000 / 10);
}

// The record of an untouched label, used both as expected output and as input. Other tests patch
// numbers inside it by position, so a change to its texts or field order also affects their
// offsets.
constexpr const char* LabellingRecord =
    "08 4D 79 20 6C 61 62 65 6C 00 00 60 EA 00 00 B8 88 00 00 88 13 00 00 10 27 00 00 "
    "07 00 00 00 03 00 00 00 A0 0F 00 00 A0 0F 00 00 50 34 03 00 28 88 04 00 09 00 02 41 34 "
    "01 00 00 00 00 00 00 00 00 00 00 01";

TEST(Measure, BinaryRecordOfALabel) {
    TPartLabel label;
    EXPECT_EQ(ToHex(BinaryOf(*label.Measure())), ToHex(FromHex(LabellingRecord)));

    TPartLabel other;
    // Moves the width away from its default, so that 60000 after reading proves the record was
    // applied.
    other.Measure()->SetWidth(10);
    const QByteArray bytes = FromHex(LabellingRecord);
    TBinaryReader reader(bytes);
    // The reader must use up the record exactly; a field read too short or too long would leave it
    // off the end.
    other.Measure()->ReadData(3100, reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(other.Measure()->BaseWidth(), 60000);
    EXPECT_EQ(other.Measure()->PaperName(), "A4");
}

// A drawing writes the same fields as a label, with its own scale, and then appends promoter,
// project, title, date and plan number.
TEST(Measure, BinaryRecordOfADrawingCarriesTheTitleBlock) {
    TPartLabel label(emDrawing);
    TQDXMeasure& m = *label.Measure();
    m.SetDrawScale(50);
    m.SetPromoter("Ann");
    m.SetProject("Dam");
    m.SetTitle("Plan");
    m.SetDate("2026");
    m.SetPlanNumber(12);
    const QByteArray expected = FromHex(
        "08 4D 79 20 6C 61 62 65 6C 00 00 60 EA 00 00 B8 88 00 00 88 13 00 00 10 27 00 00 "
        "07 00 00 00 03 00 00 00 A0 0F 00 00 A0 0F 00 00 50 34 03 00 28 88 04 00 09 00 02 41 34 "
        "32 00 00 00 00 00 00 00 00 00 00 01 "
        "03 41 6E 6E 03 44 61 6D 04 50 6C 61 6E 04 32 30 32 36 0C 00 00 00");
    EXPECT_EQ(ToHex(BinaryOf(m)), ToHex(expected));

    TPartLabel read(emDrawing);
    TBinaryReader reader(expected);
    read.Measure()->ReadData(3100, reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(read.Measure()->Title(), "Plan");
    EXPECT_EQ(read.Measure()->PlanNumber(), 12);
    EXPECT_EQ(read.Measure()->DrawScale(), 50);

    // Read as a label, the title block stays unread.
    TPartLabel labelling;
    TBinaryReader short_reader(expected);
    labelling.Measure()->ReadData(3100, short_reader);
    // The unread rest is the title block: four texts with one length byte each, 4 + 4 + 5 + 5 = 18
    // bytes, and 4 bytes for the plan number.
    EXPECT_EQ(short_reader.Remaining(), 22);
}

TEST(Measure, BinaryReaderTakesNoScaleBelowOne) {
    QByteArray bytes = FromHex(LabellingRecord);
    // The scale is the Int32 after the paper name.
    const qsizetype at = bytes.indexOf(QByteArray::fromHex("024134")) + 3;
    for (const char* scale : {"00000000", "F6FFFFFF"}) {
        // Four bytes replace four, so the later fields keep their places and the second pass can
        // overwrite the first at the same offset.
        bytes.replace(at, 4, QByteArray::fromHex(scale));
        TPartLabel label;
        TBinaryReader reader(bytes);
        label.Measure()->ReadData(3100, reader);
        EXPECT_EQ(label.Measure()->DrawScale(), 1) << scale;
    }
}

// What SetLabelSizeMM and SetPaperSizeMM keep, both readers keep: a size of some length as it
// is, below the other setters' minimum too; one of no length takes that minimum in all three.
struct KeptCase {
    const char* name;
    // Selects the setter: SetPaperSizeMM when true, SetLabelSizeMM when false. The expected width
    // and height belong to the same pair.
    bool paper;
    float wmm, hmm;
    int32_t width, height;
};

void PrintTo(const KeptCase& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}

class MeasureKept : public ::testing::TestWithParam<KeptCase> {};

// The setter's result is checked against the table, and both loaded labels are then checked
// against the setter's result. All four sizes are compared, because in some modes setting one pair
// also moves the other.
TEST_P(MeasureKept, ReadsBackFromBothFormatsInEveryMode) {
    const KeptCase& c = GetParam();
    const auto sizes = [](const TQDXMeasure& m) {
        return std::vector<int32_t>{m.BaseWidth(), m.BaseHeight(), m.BasePaperWidth(),
                                    m.BasePaperHeight()};
    };
    for (TQDXEditorMode mode : {emLabelling, emFlowChart, emDrawing, emInteractive}) {
        for (TQDXUnits unit : {TQDXUnits::unMM, TQDXUnits::unINCH}) {
            // Adds mode and unit to failure messages, which the row's name alone would not tell.
            SCOPED_TRACE(::testing::Message() << "mode " << Ord(mode) << ", unit " << Ord(unit));
            TPartLabel source(mode, unit);
            TQDXMeasure& m = *source.Measure();
            if (c.paper)
                m.SetPaperSizeMM(c.wmm, c.hmm);
            else
                m.SetLabelSizeMM(c.wmm, c.hmm);
            const std::vector<int32_t> kept = sizes(m);
            EXPECT_EQ(c.paper ? m.BasePaperWidth() : m.BaseWidth(), c.width);
            EXPECT_EQ(c.paper ? m.BasePaperHeight() : m.BaseHeight(), c.height);

            QByteArray bytes;
            source.SaveToStream(bytes);
            // The target starts as a default label and not with the source's mode and unit, so the
            // saved data alone has to bring the sizes back.
            TPartLabel binary;
            binary.LoadFromStream(bytes);
            EXPECT_EQ(sizes(*binary.Measure()), kept) << "binary";
            TPartLabel json;
            json.LoadFromJsonText(source.GetJsonUtf8(false));
            EXPECT_EQ(sizes(*json.Measure()), kept) << "JSON";
        }
    }
}

// The limit lies at one whole micrometre: 0.001 mm is kept as 1, while 0.0004 mm comes to 0 and is
// raised to 5000, as negative lengths are.
INSTANTIATE_TEST_SUITE_P(
    Table, MeasureKept,
    ::testing::Values(KeptCase{"LabelOneMillimetreWide", false, 1, 30, 1000, 30000},
                      KeptCase{"LabelOfAMicrometre", false, 0.001f, 4.999f, 1, 4999},
                      KeptCase{"PaperBelowTheMinimum", true, 2, 3, 2000, 3000},
                      KeptCase{"LabelOfNoLength", false, 0, 30, 5000, 30000},
                      KeptCase{"NegativeLabelWidth", false, -60, 35, 5000, 35000},
                      KeptCase{"NegativePaperHeight", true, 210, -297, 210000, 5000},
                      KeptCase{"PaperOfNoLength", true, 0.0004f, 0, 5000, 5000}),
    [](const auto& info) { return std::string(info.param.name); });

// Both readers hold a negative size to the minimum and an inner circle to the label.
TEST(Measure, ReadersHoldNegativeSizesAndTheInnerCircle) {
    TPartLabel label;
    label.Measure()->ReadJson(
        3100, TJsonObject::parse(R"({"LabelWidth": -60, "LabelHeight": 35, "Columns": 2147483647,
                                     "PaperWidth": 210, "PaperHeight": 297, "InnerCircle": 80})"));
    EXPECT_EQ(label.Measure()->BaseWidth(), 5000);
    // The circle is held to the width after that has been corrected: -60 becomes 5000, and the 80
    // mm circle is then cut to 5000 as well.
    EXPECT_EQ(label.Measure()->BaseInnerCircle(), 5000);
    // With the Int32 maximum as column count, the total width is far beyond 32 bits, and the grid
    // must still be reported as larger than the paper.
    EXPECT_FALSE(label.Measure()->GridBeyondPaper().isEmpty());

    QByteArray bytes = FromHex(LabellingRecord);
    // The inner circle is the Int32 after the label type, the width the first after the texts.
    bytes.replace(bytes.size() - 6, 4, QByteArray::fromHex("C0270900"));
    // This offset is fixed, unlike the one counted from the end, and holds only while the texts at
    // the start of LabellingRecord keep their lengths.
    bytes.replace(11, 4, QByteArray::fromHex("10FEFFFF"));
    TPartLabel read;
    TBinaryReader reader(bytes);
    read.Measure()->ReadData(3100, reader);
    EXPECT_EQ(read.Measure()->BaseWidth(), 5000);
    EXPECT_EQ(read.Measure()->BaseInnerCircle(), 5000);
}

TEST(Measure, JsonMemberOrder) {
    TPartLabel label;
    TJsonObject doc = TJsonObject::object();
    label.Measure()->WriteJson(doc);
    // Compared as an ordered list, so moving a member fails just as adding or losing one does.
    EXPECT_EQ(MemberNames(doc["Measures"]),
              (std::vector<std::string>{"LabelName",   "Author",      "Note",      "LabelWidth",
                                        "LabelHeight", "MarginLeft",  "MarginTop", "Rows",
                                        "Columns",     "RowGap",      "ColumnGap", "PaperWidth",
                                        "PaperHeight", "PaperSize",   "PaperName", "ContinousPaper",
                                        "LabelType",   "InnerCircle", "Format",    "IncludeUnit"}));
    // Sizes are written as floating-point numbers, so a whole value keeps its decimal part.
    EXPECT_EQ(doc["Measures"]["LabelWidth"].dump(), "60.0");

    TPartLabel drawing(emDrawing);
    TJsonObject ddoc = TJsonObject::object();
    drawing.Measure()->WriteJson(ddoc);
    // A drawing adds DrawScale between PaperName and ContinousPaper, and the title block at the
    // end.
    EXPECT_EQ(MemberNames(ddoc["Measures"]),
              (std::vector<std::string>{"LabelName",      "Author",     "Note",        "LabelWidth",
                                        "LabelHeight",    "MarginLeft", "MarginTop",   "Rows",
                                        "Columns",        "RowGap",     "ColumnGap",   "PaperWidth",
                                        "PaperHeight",    "PaperSize",  "PaperName",   "DrawScale",
                                        "ContinousPaper", "LabelType",  "InnerCircle", "Format",
                                        "IncludeUnit",    "Promoter",   "Project",     "Title",
                                        "Date",           "PlanNumber"}));

    TPartLabel flow(emFlowChart);
    TJsonObject fdoc = TJsonObject::object();
    flow.Measure()->WriteJson(fdoc);
    // A flow chart sits between the two: it has the title block but no scale member.
    EXPECT_FALSE(fdoc["Measures"].contains("DrawScale"));
    EXPECT_TRUE(fdoc["Measures"].contains("PlanNumber"));
}

TEST(Measure, JsonRoundTripKeepsSizesInEveryUnitAndMode) {
    for (TQDXEditorMode mode : {emLabelling, emDrawing}) {
        for (TQDXUnits unit :
             {TQDXUnits::unMM, TQDXUnits::unINCH, TQDXUnits::unCM, TQDXUnits::unM}) {
            TPartLabel source(mode, unit);
            TQDXMeasure& m = *source.Measure();
            // 254 by 127 mm is exactly 10 by 5 inches, and also short in centimetres and metres,
            // so conversion in any of the units should return the same micrometres.
            m.SetPaperSizeMM(254, 127);
            m.SetLabelSizeMM(254, 127);
            m.SetDrawScale(5);
            m.SetTitle("Bridge");
            TJsonObject doc = TJsonObject::object();
            m.WriteJson(doc);

            TPartLabel target(mode, unit);
            // ReadJson takes the inner object, whereas WriteJson adds it to the document under
            // "Measures".
            target.Measure()->ReadJson(3100, doc["Measures"]);
            const TQDXMeasure& r = *target.Measure();
            const auto where = ::testing::Message() << Ord(mode) << "/" << Ord(unit);
            EXPECT_EQ(r.BaseWidth(), 254000) << where;
            EXPECT_EQ(r.BaseHeight(), 127000) << where;
            EXPECT_EQ(r.BasePaperWidth(), 254000) << where;
            // In labelling mode the setter has already stored 1 for the 5, and the title is not
            // written, so the target keeps its empty one.
            EXPECT_EQ(r.DrawScale(), mode == emDrawing ? 5 : 1) << where;
            EXPECT_EQ(r.Title(), mode == emDrawing ? "Bridge" : "") << where;
        }
    }
}

TEST(Measure, JsonDrawingWithoutScaleReadsOne) {
    TPartLabel label(emDrawing);
    // A scale other than 1 beforehand shows that the missing member resets it and does not leave
    // the old value in place.
    label.Measure()->SetDrawScale(40);
    const TJsonObject sheet = TJsonObject::parse(R"({"LabelWidth": 100, "LabelHeight": 50})");
    label.Measure()->ReadJson(3100, sheet);
    EXPECT_EQ(label.Measure()->DrawScale(), 1);
    EXPECT_EQ(label.Measure()->BaseWidth(), 100000);
    // Rows and columns are read with the setters' minimum, as the binary reader reads them.
    EXPECT_EQ(label.Measure()->Rows(), 1);
}

TEST(Measure, AssignCopiesTheSheetButNotTheOwner) {
    TPartLabel a(emDrawing);
    a.Measure()->SetDrawScale(25);
    a.Measure()->SetPaperName("A3");
    a.Measure()->SetAuthor("Zoe");
    TPartLabel b;
    b.Measure()->Assign(*a.Measure());
    // The target is a labelling sheet, whose own setter would have stored 1. Assign copies the
    // value without applying that rule.
    EXPECT_EQ(b.Measure()->DrawScale(), 25);
    EXPECT_EQ(b.Measure()->BasePaperWidth(), 297000);
    EXPECT_EQ(b.Measure()->Author(), "Zoe");
    // Both flags are cleared after the setup, so that the next change shows which label the copied
    // sheet reports to. It must still be b, or a would be marked in its place.
    a.ClearModified();
    b.ClearModified();
    b.Measure()->SetWidth(30);
    EXPECT_TRUE(b.Modified());
    EXPECT_FALSE(a.Modified());
    // The 297000 comes from choosing A3 in a drawing, which sets the label to the paper size;
    // changing b must not reach it.
    EXPECT_EQ(a.Measure()->BaseWidth(), 297000);
}

} // namespace
} // namespace qdx::test
