/*
 * Checks the inspector rows that the AddProp functions of TJSONUtils append to a JSON array. Each
 * call adds behind the rows already there, so the expected indexes depend on the order of the
 * calls. Members of a row carry the place of their property as a suffix, such as Prop1, P1 and C1,
 * and the helper Prop joins them into one string for comparison. Each test first fixes the density
 * with TDpiGuard, because heights and tops in the rows are pixel values.
 */
#include "dpi_guard.h"
#include "runtime/barcode/barcode1d.h"
#include "runtime/core/msg.h"
#include "runtime/describe/json_utils.h"

#include <gtest/gtest.h>
#include <string>

using namespace qdx;

namespace {

constexpr int kBarcode = static_cast<int>(TQDXInsType::iyBarcode);

// Property aIndex of a row as "editor,number,column" with its limits and step where present.
std::string Prop(const TJsonObject& aRow, int aIndex) {
    // Prop, P and C have to exist for this place, while the limits and the step are added only
    // when present, so a missing step is visible in the result. The numbers keep their JSON form:
    // "10.0" and "10" would not compare equal.
    const std::string i = std::to_string(aIndex);
    std::string text =
        aRow["Prop" + i].dump() + "," + aRow["P" + i].dump() + "," + aRow["C" + i].dump();
    for (const char* key : {"M", "X", "I"})
        if (aRow.contains(key + i)) text += std::string(" ") + key + aRow[key + i].dump();
    return text;
}

// Gives the eight barcode rows from fixed arguments; the test of the two-dimensional symbols
// appends its rows behind them.
TJsonArray Barcode() {
    TJsonArray rows = TJsonArray::array();
    TJSONUtils::AddPropBarcode(rows, "123", "F", "Sans", TQDXBarType::btCODE128B, 0.3f, 10, 2, 3,
                               true, false, TQDXAngle::ag90, TQDXHorzAlign::haCenter);
    return rows;
}

} // namespace

TEST(SymbolRows, OneDimensionalBarcodeRows) {
    TDpiGuard dpi(96);
    const TJsonArray rows = Barcode();
    ASSERT_EQ(rows.size(), 8u);
    for (const TJsonObject& row : rows) {
        EXPECT_EQ(row["Kind"], 2);
        EXPECT_EQ(row["Type"], kBarcode);
    }
    EXPECT_FALSE(rows[0].contains("AT1"));
    // Reads as editor 1, number 5, column 1, lower limit 0.1, upper limit 100 and step 0.01.
    EXPECT_EQ(Prop(rows[2], 1), "1,5,1 M0.1 X100.0 I0.01");
    EXPECT_EQ(Prop(rows[2], 2), "1,6,2 M2.0 X100.0 I0.2");
    EXPECT_EQ(Prop(rows[5], 1), "1,1,1 M1.0 X300.0 I0.1");
    EXPECT_EQ(Prop(rows[6], 1), "1,9,3 M0.01 X6.0 I0.01");
    EXPECT_EQ(rows[7]["T1"], -1);
    EXPECT_EQ(rows[7]["TV1"], 0);
    EXPECT_EQ(rows[1]["Value2"], "F");
}

TEST(SymbolRows, TwoDimensionalSymbolsShareTheGroupWithTheirOwnNumbers) {
    TDpiGuard dpi(96);
    TJsonArray rows = Barcode();
    TJSONUtils::AddPropPDF417(rows, "pdf", 3, 4, true, 0.5f, 1, 2);
    TJSONUtils::AddPropDataMatrix(rows, "dm", 0.5f, 1, 2);
    TJSONUtils::AddPropQRCode(rows, "qr", 0.5f, 1, 2);
    // Eight barcode rows plus two for each of the three symbols make 14. The additional arguments
    // of PDF417 lead to no row of their own.
    ASSERT_EQ(rows.size(), 14u);
    // Each symbol takes three consecutive numbers for its sizes. For s = 1 the memo is row 10 with
    // number 11, and the sizes are row 11 with the numbers 13, 14 and 15.
    const int firsts[] = {10, 13, 16};
    for (int s = 0; s < 3; ++s) {
        const TJsonObject& memo = rows[size_t(8 + 2 * s)];
        const TJsonObject& sizes = rows[size_t(9 + 2 * s)];
        EXPECT_EQ(Prop(memo, 1), "9," + std::to_string(10 + s) + ",0");
        EXPECT_EQ(memo["T1"], -1);
        EXPECT_EQ(memo["TV1"], 4);
        EXPECT_FALSE(memo.contains("AT1"));
        const std::string f = std::to_string(firsts[s]);
        EXPECT_EQ(Prop(sizes, 1), "1," + f + ",3 M0.1 X10.0 I0.01");
        EXPECT_EQ(Prop(sizes, 2), "1," + std::to_string(firsts[s] + 1) + ",4 M0.5 X10.0 I0.01");
        EXPECT_EQ(Prop(sizes, 3), "1," + std::to_string(firsts[s] + 2) + ",5 M0.0 X6.0 I0.01");
    }
}

TEST(SymbolRows, PolyTextStepsFinelyOnlyForQrCodes) {
    TDpiGuard dpi(96);
    const std::pair<TQDXPolyType, double> cases[] = {{TQDXPolyType::poQR, 0.01},
                                                     {TQDXPolyType::poDataMatrix, 0.2},
                                                     {TQDXPolyType::poBarcode, 0.2},
                                                     {TQDXPolyType::poText, 0.2}};
    for (const auto& [poly, step] : cases) {
        TJsonArray rows = TJsonArray::array();
        TJSONUtils::AddPropPolyText(rows, "main", poly, TQDXBarType::btEAN13, 0.3f, 10, 2, true,
                                    true, TQDXAngle::ag0);
        ASSERT_EQ(rows.size(), 5u);
        // The comparison is exact, so the step has to be stored as a double; 0.01f widened to
        // double would not equal 0.01.
        EXPECT_EQ(rows[2]["I2"], step);
        EXPECT_EQ(rows[1]["Value1"], static_cast<int>(poly));
        // Same editor, number and limits as in the seventh barcode row, but in column 1 instead of
        // 3.
        EXPECT_EQ(Prop(rows[4], 1), "1,9,1 M0.01 X6.0 I0.01");
        EXPECT_EQ(rows[0]["Name2"], "");
    }
}

TEST(SymbolRows, AngleAndDataRowByFlags) {
    TDpiGuard dpi(96);
    struct TCase {
        bool angle, data;
        size_t rows;
        int type, count;
        std::string first;
    };
    // With both flags there is still one row: the data property keeps the first place and the
    // angle moves to the second. The angle then changes its number as well, from "8,1,3" alone to
    // "8,10,2".
    const TCase cases[] = {
        {false, false, 0, 0, 0, ""},
        {true, false, 1, static_cast<int>(TQDXInsTypeBase::iyAngle), 1, "8,1,3"},
        {false, true, 1, static_cast<int>(TQDXInsTypeBase::iyData), 1, "8,1,1"},
        {true, true, 1, static_cast<int>(TQDXInsTypeBase::iyData), 2, "8,1,1"},
    };
    for (const TCase& c : cases) {
        TJsonArray rows = TJsonArray::array();
        TJSONUtils::AddPropAngleData(rows, TQDXAngle::ag270, "F", c.angle, c.data);
        ASSERT_EQ(rows.size(), c.rows);
        // Without flags nothing is written, so there is no first row to look at.
        if (!c.rows) continue;
        EXPECT_EQ(rows[0]["Kind"], 1);
        EXPECT_EQ(rows[0]["Type"], c.type);
        EXPECT_EQ(rows[0]["N"], c.count);
        EXPECT_EQ(Prop(rows[0], 1), c.first);
        if (c.count == 2) {
            EXPECT_EQ(Prop(rows[0], 2), "8,10,2");
            // ag270 is stored as its position in the enum, 3, and not in degrees.
            EXPECT_EQ(rows[0]["Value2"], 3);
        }
    }
}

TEST(ItemRows, RankGapReplacesTheBordersThirdProperty) {
    TDpiGuard dpi(96);
    // One fixed set of arguments, so the three calls differ only in the array and the border flag.
    const auto rank = [](TJsonArray& rows, bool aBorder) {
        TJSONUtils::AddPropRank(rows, 0x80FFFFFFu, true, 5, 3, TQDXRankType::rtStar,
                                TQDXRankPos::rpVertLeft, "Score", aBorder, 1.5f);
    };
    // A border row whose third place holds a line type.
    TJsonArray rows = TJsonArray::array();
    TJSONUtils::AddPropBorder(rows, 0.25f, 0xFF000000u);
    // Adds no row of its own here: it fills the third place of the border row, which is what the
    // rank gap has to replace.
    TJSONUtils::AddPropLine(rows, TQDLineType::ii22, 1);
    ASSERT_TRUE(rows[0].contains("List3"));
    // Copied before the first call changes the border row, so the run without the flag starts from
    // the same state.
    TJsonArray plain = rows;
    rank(rows, true);
    // The border row plus three rank rows. With the flag, AddPropRank also rewrites a row that is
    // already in the array, so the border has to be written before it.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]["N"], 3);
    EXPECT_EQ(Prop(rows[0], 3), "1,10,5 M0.0 X40.0 I0.1");
    EXPECT_EQ(rows[0]["Name3"], TQDXMsg::GetPropValue("Gap").toStdString());
    EXPECT_EQ(rows[0]["F3"], "0.00 mm");
    // The place now holds a number, so the list left from the line type has to be removed along
    // with the old value.
    EXPECT_FALSE(rows[0].contains("List3"));
    EXPECT_EQ(rows[0]["Value3"], 1.5);
    EXPECT_EQ(Prop(rows[2], 1), "4,4,3 M1.0 X50.0");
    EXPECT_EQ(Prop(rows[2], 2), "4,5,4 M0.0 X20.0");
    EXPECT_EQ(rows[2]["AT3"], 0);

    // Without the flag, or without a border row, only the three rows are written.
    const TJsonArray before = plain;
    rank(plain, false);
    EXPECT_EQ(plain.size(), 4u);
    EXPECT_EQ(plain[0], before[0]);
    TJsonArray none = TJsonArray::array();
    // The flag is set but the array is empty: the call must cope with the missing border row and
    // write just its own three.
    rank(none, true);
    EXPECT_EQ(none.size(), 3u);
}

TEST(ItemRows, LimitsOfSingleKinds) {
    TDpiGuard dpi(96);
    TJsonArray rows = TJsonArray::array();
    TJSONUtils::AddPropImage(rows, "a.png", "", true, false, TQDXImgFilter::ifGrayScale,
                             TQDXFrame::pfCircle, 12, 14);
    TJSONUtils::AddPropSector(rows, -90, 270);
    TJSONUtils::AddPropLevel(rows, 0x40FF0000u, 30, 100, 50, TQDXLevelType::ltRadialHorz);
    TJSONUtils::AddPropRadioAngle(rows, 5, 1, 100, 0.5f, TQDXAngle::ag180);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(Prop(rows[3], 2), "1,6,4 M10.0 X300.0 I0.1");
    EXPECT_EQ(Prop(rows[3], 3), "1,7,5 M10.0 X300.0 I0.2");
    // The start angle may be negative, down to -359, while the second value begins at 0.
    EXPECT_EQ(Prop(rows[4], 1), "1,1,1 M-359.0 X360.0 I1.0");
    EXPECT_EQ(Prop(rows[4], 2), "1,2,2 M0.0 X360.0 I1.0");
    EXPECT_EQ(rows[4]["F1"], "0 º");
    EXPECT_EQ(rows[4]["FE1"], "0");
    EXPECT_EQ(Prop(rows[5], 3), "1,3,5 M0.0 X270.0 I1.0");
    // The alpha byte of 0x40FF0000 appears as a property of its own.
    EXPECT_EQ(rows[5]["Value2"], 0x40);
    EXPECT_FALSE(rows[6].contains("F1"));
    EXPECT_EQ(Prop(rows[7], 1), "8,10,1");
    // These limits and the step are the arguments 1, 100 and 0.5 of the call, not fixed values as
    // in the rows above.
    EXPECT_EQ(Prop(rows[7], 2), "1,1,2 M1.0 X100.0 I0.5");
}

TEST(ItemRows, SomeCheckBoxesKeepTheirTopAtAnyDensity) {
    TDpiGuard dpi(144);
    TJsonArray rows = TJsonArray::array();
    TJSONUtils::AddPropDim(rows, "L=", true);
    TJSONUtils::AddPropTableTitle(rows, "T", "Sans", true, false, true, false, true, 0xFF000000u,
                                  0xFFFFFFFFu, 5, 3);
    TJSONUtils::AddPropArrowLine(rows, TQDXTextPos::tpHorz, "A", false);
    ASSERT_EQ(rows.size(), 8u);
    // At 144 dpi scaled lengths are 1.5 times those at 96, so a top of 12 becomes 18, as in TV1 of
    // the third row. Here and in TV1 of the second row the 12 stays unscaled.
    EXPECT_EQ(rows[0]["TV1"], 12);
    EXPECT_EQ(rows[0]["TV2"], 21);
    EXPECT_EQ(rows[0]["H"], 57);
    EXPECT_EQ(rows[1]["TV1"], 12);
    EXPECT_EQ(rows[1]["TV2"], 18);
    EXPECT_EQ(rows[2]["TV1"], 18);
    // The font row: name, then bold, italic and underline below it.
    EXPECT_EQ(rows[5]["H"], 105);
    EXPECT_EQ(rows[5]["T2"], 54);
    EXPECT_EQ(rows[5]["TV4"], 72);
    EXPECT_EQ(rows[7]["AT1"], 0);
}

TEST(ItemRows, PackageRows) {
    TDpiGuard dpi(96);
    TJsonArray rows = TJsonArray::array();
    TJSONUtils::AddPropDataPackage(rows, "F", "W=10", TQDListProp::lpFieldTxt, 14, 2);
    TJSONUtils::AddPropSizePackage(rows, 10, 20, 30, "w", "l", "h");
    TJSONUtils::AddPropColsPackage(rows, 0xFF000000u, 0xFF00FF00u, TQDXPackageStyle::poPartDrill,
                                   "0.0");
    TJSONUtils::AddPropFontsPackage(rows, 3, 2);
    // The four calls fill the array in order: the data row is 0, the sizes are in 1 and 2, the
    // style in 4 and the fonts in 5.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(Prop(rows[0], 1), "8,2,1");
    EXPECT_EQ(rows[0]["List1"], static_cast<int>(TQDListProp::lpFieldTxt));
    // The number 14 is the one passed in by the caller, so it is not fixed for this kind of row.
    EXPECT_EQ(Prop(rows[0], 2), "9,14,2");
    EXPECT_EQ(rows[0]["Name2"], "");
    EXPECT_EQ(Prop(rows[1], 3), "1,3,5 M0.0 X10000.0 I1.0");
    EXPECT_EQ(rows[2]["T2"], -1);
    EXPECT_EQ(rows[2]["Value3"], "h");
    EXPECT_EQ(rows[4]["Value1"], 4);
    EXPECT_EQ(Prop(rows[5], 2), "1,5,2 M1.0 X300.0 I0.1");
}
