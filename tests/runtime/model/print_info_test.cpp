/*
 * Checks the print settings a label owns: defaults, limits applied by the setters, units of the
 * margins, and the binary and JSON records. Tests reach the settings through PrintInfo() of a
 * label, since the limits and units come from that label: its grid, set through Measure(), bounds
 * the start cell, and its unit decides how margins are read and written. Some tests also watch
 * whether a setter marks the label as modified.
 */
#include "part_fixture.h"

#include "runtime/core/errors.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "support/hex.h"

#include <gtest/gtest.h>
#include <limits>

namespace qdx::test {
namespace {

class TPrinterLabel : public TPartLabel {
public:
    using TPartLabel::TPartLabel;
    // Counts the calls and does nothing else, so no printer is involved.
    void ResetPrinter() override { ++fResets; }
    int fResets = 0;
};

TEST(PrintInfo, Defaults) {
    TPartLabel label;
    const TQDXBasePrintInfo& p = *label.PrintInfo();
    EXPECT_FLOAT_EQ(p.GetMarLeft(), 15.0f);
    EXPECT_FLOAT_EQ(p.GetMarTop(), 10.0f);
    EXPECT_FLOAT_EQ(p.GetMarRight(), 10.0f);
    EXPECT_FLOAT_EQ(p.GetMarBottom(), 15.0f);
    EXPECT_FLOAT_EQ(p.GetWidth(), 21.0f);
    EXPECT_FLOAT_EQ(p.GetHeight(), 29.7f);
    EXPECT_EQ(p.MarginColor(), 0xFFFF0000u);
    EXPECT_EQ(p.NumLabs(), 1);
    EXPECT_EQ(p.Repetition(), 1);
    EXPECT_EQ(p.FirstRow(), 1);
    EXPECT_EQ(p.FirstCol(), 1);
    EXPECT_EQ(p.FirstLab(), 1);
    EXPECT_EQ(p.LastLab(), 0);
    EXPECT_EQ(p.Copies(), 1);
    EXPECT_EQ(p.Orientation(), TPrinterOrientation::poPortrait);
    EXPECT_EQ(p.PrinterIndex(), -99);
    EXPECT_EQ(p.FillType(), TQDXFillType::ftNone);
    // 21 is the default grid of 7 rows by 3 columns, the same limits the start cell meets in
    // CountClamps.
    EXPECT_EQ(p.LabelsPerPage(), 21);
}

struct FirstPageCase {
    int32_t rows, cols, firstRow, firstCol, labels;
};

// Cells are used row by row from the start cell. On 7 x 3 from row 3, column 2, two full rows and
// one cell are skipped: 21 - (2 * 3 + 1) = 14.
TEST(PrintInfo, FirstPageLabels) {
    const FirstPageCase cases[] = {
        {7, 3, 3, 2, 14}, {7, 3, 1, 1, 21}, {1, 1, 1, 1, 1}, {7, 3, 7, 3, 1}, {7, 3, 1, 3, 19},
    };
    for (const FirstPageCase& c : cases) {
        TPartLabel label;
        label.Measure()->SetNuHor(c.rows);
        label.Measure()->SetNuVer(c.cols);
        label.PrintInfo()->SetFirstRow(c.firstRow);
        label.PrintInfo()->SetFirstCol(c.firstCol);
        EXPECT_EQ(label.PrintInfo()->FirstPageLabels(), c.labels)
            << c.rows << "x" << c.cols << " from " << c.firstRow << "," << c.firstCol;
    }
    TPartLabel single;
    single.Measure()->SetNuHor(1);
    single.Measure()->SetNuVer(1);
    // The start cell cannot leave a one-cell sheet, and one cell is used whatever is asked.
    single.PrintInfo()->SetFirstRow(4);
    EXPECT_EQ(single.PrintInfo()->FirstPageLabels(), 1);
}

// The start cell and the label count are forced into range without marking the label modified.
// SetRepetition does mark it, even though 0 is raised to 1, the value it already had.
TEST(PrintInfo, CountClamps) {
    TPartLabel label;
    TQDXBasePrintInfo& p = *label.PrintInfo();
    p.SetFirstRow(10);
    EXPECT_EQ(p.FirstRow(), 7);
    p.SetFirstRow(0);
    EXPECT_EQ(p.FirstRow(), 1);
    p.SetFirstCol(5);
    EXPECT_EQ(p.FirstCol(), 3);
    p.SetLabs(-5);
    EXPECT_EQ(p.NumLabs(), 1);
    EXPECT_FALSE(label.Modified());
    p.SetRepetition(0);
    EXPECT_EQ(p.Repetition(), 1);
    EXPECT_TRUE(label.Modified());
    // First and last pull each other along so that first never exceeds last here: 8 lifts last
    // from 0 to 8, then last = 4 lowers first to 4. Setting last to 0 gives 1, unlike the default
    // 0.
    p.SetFirstLab(8);
    EXPECT_EQ(p.LastLab(), 8);
    p.SetLastLab(4);
    EXPECT_EQ(p.FirstLab(), 4);
    p.SetLastLab(0);
    EXPECT_EQ(p.LastLab(), 1);
    EXPECT_EQ(p.FirstLab(), 1);
}

TEST(PrintInfo, PrinterIndexReselectsThePrinter) {
    TPrinterLabel label;
    label.PrintInfo()->SetPrinterIndex(2);
    // Setting the same index again must not reset the printer a second time.
    label.PrintInfo()->SetPrinterIndex(2);
    EXPECT_EQ(label.fResets, 1);
}

// Limits differ by side, 60 mm on the left and 35 mm at the bottom, and negative sizes become 0.
// Changing one margin leaves the others and the width alone, and the label unmodified.
TEST(PrintInfo, MarginsAreBoundedEachAloneInOneUnitBothWays) {
    TPartLabel label;
    TQDXBasePrintInfo& p = *label.PrintInfo();
    p.SetMarLeft(500);
    EXPECT_FLOAT_EQ(p.GetMarLeft(), 60.0f);
    p.SetMarBottom(500);
    EXPECT_FLOAT_EQ(p.GetMarBottom(), 35.0f);
    p.SetMarTop(-1);
    EXPECT_FLOAT_EQ(p.GetMarTop(), 0.0f);
    EXPECT_FLOAT_EQ(p.GetMarRight(), 10.0f);
    EXPECT_FLOAT_EQ(p.GetWidth(), 21.0f);
    EXPECT_FALSE(label.Modified());

    // Setter and getter must convert by the same unit, or 1.25 would come back as another number.
    for (TQDXUnits unit : {TQDXUnits::unINCH, TQDXUnits::unDM, TQDXUnits::unYd}) {
        TPartLabel other(TQDXEditorMode::emDrawing, unit);
        other.PrintInfo()->SetMarRight(1.25f);
        other.PrintInfo()->SetHeight(0.5f);
        EXPECT_FLOAT_EQ(other.PrintInfo()->GetMarRight(), 1.25f) << Ord(unit);
        EXPECT_FLOAT_EQ(other.PrintInfo()->GetHeight(), 0.5f) << Ord(unit);
    }
}

// A margin beyond the 32 bits of base units is the whole size, not a wrapped one.
TEST(PrintInfo, MarginsBeyond32BitsAreTheWholeSize) {
    TPartLabel label(TQDXEditorMode::emLabelling, TQDXUnits::unINCH);
    TQDXBasePrintInfo& p = *label.PrintInfo();
    // 100000 inches are 2,540,000,000 thousandths of a millimetre, above the signed 32-bit maximum
    // of 2,147,483,647. Wrapped, the value would turn negative and end at 0 instead of the 60 mm
    // limit.
    p.SetMarLeft(100000);
    EXPECT_FLOAT_EQ(p.GetMarLeft(), 60.0f / 25.4f);
    p.SetHeight(-100000);
    EXPECT_FLOAT_EQ(p.GetHeight(), 0.0f);
}

// What is no number, or an infinity, is refused and changes nothing.
TEST(PrintInfo, MarginsThatAreNoNumberAreRefused) {
    TPartLabel label;
    TQDXBasePrintInfo& p = *label.PrintInfo();
    for (const float refused :
         {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
        // NaN compares false with any bound, so a plain clamp could let it through. The exception
        // must come before anything is stored.
        EXPECT_THROW(p.SetMarLeft(refused), EArgumentOutOfRangeException);
        EXPECT_THROW(p.SetHeight(refused), EArgumentOutOfRangeException);
        EXPECT_FLOAT_EQ(p.GetMarLeft(), 15.0f);
        EXPECT_FLOAT_EQ(p.GetHeight(), 29.7f);
        EXPECT_FALSE(label.Modified());
    }
}

TEST(PrintInfo, BinaryRecord) {
    TPartLabel label;
    label.PrintInfo()->SetRepetition(3);
    label.PrintInfo()->SetOrientation(TPrinterOrientation::poLandscape);
    label.PrintInfo()->SetCopies(2);
    // Repetition takes four bytes, low byte first, then one byte for the orientation and four for
    // the copies. The label count is not part of this record, unlike in JSON.
    const QByteArray expected = FromHex("03 00 00 00 01 02 00 00 00");
    EXPECT_EQ(ToHex(BinaryOf(*label.PrintInfo())), ToHex(expected));

    // Repetition is stored as read, without the minimum.
    TPartLabel other;
    const QByteArray zero = FromHex("00 00 00 00 01 05 00 00 00");
    TBinaryReader reader(zero);
    other.PrintInfo()->ReadData(3100, reader);
    EXPECT_EQ(other.PrintInfo()->Repetition(), 0);
    EXPECT_EQ(other.PrintInfo()->Orientation(), TPrinterOrientation::poLandscape);
    EXPECT_EQ(other.PrintInfo()->Copies(), 5);
}

TEST(PrintInfo, JsonRoundTrip) {
    TPartLabel label;
    label.PrintInfo()->SetLabs(12);
    label.PrintInfo()->SetRepetition(2);
    label.PrintInfo()->SetOrientation(TPrinterOrientation::poLandscape);
    TJsonObject doc = TJsonObject::object();
    label.PrintInfo()->WriteJson(doc);
    // The comparison is on text, so the order of the keys counts as well as their values.
    EXPECT_EQ(doc["PrintInfo"].dump(),
              R"({"NumLabels":12,"Repetition":2,"PrinterOrientation":1,"Copies":1})");
    TPartLabel other;
    // ReadJson takes the inner object, whereas WriteJson adds it to the document under
    // "PrintInfo".
    other.PrintInfo()->ReadJson(doc["PrintInfo"]);
    EXPECT_EQ(other.PrintInfo()->NumLabs(), 12);
    EXPECT_EQ(other.PrintInfo()->Repetition(), 2);
    EXPECT_EQ(other.PrintInfo()->Orientation(), TPrinterOrientation::poLandscape);
}

// The left margin, current page and printer name of the target keep their defaults, while the
// start row and copies are taken over.
TEST(PrintInfo, AssignCopiesSettingsNotMarginsOrPaging) {
    TPartLabel a;
    a.PrintInfo()->SetFirstRow(3);
    a.PrintInfo()->SetCopies(4);
    a.PrintInfo()->SetMarLeft(1);
    a.PrintInfo()->SetCurrentPage(9);
    a.PrintInfo()->SetPrinterName("Office");
    TPartLabel b;
    b.PrintInfo()->Assign(*a.PrintInfo());
    EXPECT_EQ(b.PrintInfo()->FirstRow(), 3);
    EXPECT_EQ(b.PrintInfo()->Copies(), 4);
    EXPECT_FLOAT_EQ(b.PrintInfo()->GetMarLeft(), 15.0f);
    EXPECT_EQ(b.PrintInfo()->CurrentPage(), 0);
    EXPECT_TRUE(b.PrintInfo()->PrinterName().isEmpty());
}

// The current page is stored at once, but GetPage reports 0 as long as the fill type is ftNone.
TEST(PrintInfo, PageOnlyWhileFilling) {
    TPartLabel label;
    label.PrintInfo()->SetCurrentPage(4);
    EXPECT_EQ(label.PrintInfo()->GetPage(), 0);
    label.PrintInfo()->SetFillType(TQDXFillType::ftJson);
    EXPECT_EQ(label.PrintInfo()->GetPage(), 4);
}

} // namespace
} // namespace qdx::test
