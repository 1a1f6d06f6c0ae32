/*
 * Exercises the inspector row builders of TJSONUtils, which append JSON objects to an array, and
 * InspectorFloat, which writes the format, limits and step of a numeric field. A test passes an
 * array through one or more builders and then compares a row's dumped text, its Summary or single
 * members. Members of a property carry its number as a suffix, counted from 1, and N holds how
 * many there are. Heights and control positions depend on the current density, so tests that pin
 * them create a TDpiGuard before building. Some builders change a row that is already there, so
 * the order of calls matters in those tests.
 */
#include "dpi_guard.h"
#include "runtime/core/msg.h"
#include "runtime/describe/json_utils.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace qdx;

namespace {

// Captions are looked up at run time, so the expected rows follow the catalogue's text and don't
// pin its wording. The key is read as Latin-1, which is enough for the plain ASCII keys used here.
QString Pro(const char* aWord) {
    return TQDXMsg::GetPropValue(QString::fromLatin1(aWord));
}

// Parses an expected row and fills in its captions, which come from the catalogue.
TJsonObject Expected(std::string aText, const std::vector<std::pair<std::string, QString>>& aNames,
                     const std::vector<std::pair<std::string, int>>& aSizes = {}) {
    // Marks must be replaced before parsing, because a bare %H% is not valid JSON. With {"H", 36}
    // the text "H":%H% becomes "H":36. The search restarts from the beginning after each
    // replacement, so a mark that occurs twice, such as %TV%, is filled in both places, and it
    // ends because a number never contains a mark.
    for (const auto& [mark, value] : aSizes) {
        const std::string key = "%" + mark + "%";
        for (size_t at = aText.find(key); at != std::string::npos; at = aText.find(key))
            aText.replace(at, key.size(), std::to_string(value));
    }
    TJsonObject row = TJsonObject::parse(aText);
    // Each caption replaces the value of a member that the row text already holds, so no member is
    // added and the dumped text stays comparable with the builder's output.
    for (const auto& [key, name] : aNames)
        row[key] = name.toStdString();
    return row;
}

// Compact view of a row: its head, then editor, number, column (and list) of each property.
std::string Summary(const TJsonObject& aRow) {
    // The row is const, so operator[] can't create a member: Kind, Type, N, H and the numbered
    // Prop, P and C of each property have to exist. Only List is optional and is tested with
    // contains first.
    std::string text = "K" + aRow["Kind"].dump() + " T" + aRow["Type"].dump() + " N" +
                       aRow["N"].dump() + " H" + aRow["H"].dump();
    const int n = aRow["N"].get<int>();
    // The loop trusts N, so a property numbered above N would not show up in the summary. An entry
    // such as "8,1,3,L8" reads as editor 8, number 1, column 3, list 8.
    for (int i = 1; i <= n; ++i) {
        const std::string s = std::to_string(i);
        text += " | " + aRow["Prop" + s].dump() + "," + aRow["P" + s].dump() + "," +
                aRow["C" + s].dump();
        if (aRow.contains("List" + s)) text += ",L" + aRow["List" + s].dump();
    }
    return text;
}

// Value2 is 0xFF80FF00 written in decimal. It exceeds the range of a signed 32-bit integer, so the
// row has to carry the colour as an unsigned or wider number.
const char* const kBorderRow =
    R"({"Kind":1,"Type":8,"N":2,"H":%H%,)"
    R"("Prop1":1,"P1":1,"C1":3,"Name1":"","Value1":0.25,)"
    R"("F1":"0.00 mm","FE1":"0.00","M1":0.0,"X1":15.0,"I1":0.1,"T1":0,"AT1":1,"TV1":%TV%,)"
    R"("Prop2":2,"P2":2,"C2":4,"Name2":"","Value2":4286643968,"T2":0,"AT2":1,"TV2":%TV%})";

} // namespace

// The expected sizes grow linearly from 96: a height of 36 becomes 36 * 144 / 96 = 54 and 36 * 120
// / 96 = 45, and the control top of 12 becomes 18 and 15.
TEST(InspectorRows, BorderRowAtEachDensity) {
    struct TCase {
        int dpi, height, ctrlTop;
    };
    // Before any inspector exists the density is 0 and so is every scaled size.
    for (const TCase c :
         {TCase{96, 36, 12}, TCase{144, 54, 18}, TCase{120, 45, 15}, TCase{0, 0, 0}}) {
        TDpiGuard dpi(c.dpi);
        TJsonArray rows = TJsonArray::array();
        // 0.25 is exact in single precision, so widening it to double leaves "Value1":0.25 in the
        // text. A width such as 0.1f would print a longer number.
        TJSONUtils::AddPropBorder(rows, 0.25f, 0xFF80FF00u);
        ASSERT_EQ(rows.size(), 1u);
        const TJsonObject expected =
            Expected(kBorderRow, {{"Name1", Pro("PenWidth")}, {"Name2", Pro("Color")}},
                     {{"H", c.height}, {"TV", c.ctrlTop}});
        // Comparing dumped text is stricter than comparing values, since 0 and 0.0 print
        // differently. It therefore also pins which members are integers and which are floating
        // point.
        EXPECT_EQ(rows[0].dump(), expected.dump()) << "dpi " << c.dpi;
    }
}

// One colour feeds two properties: Value1 keeps the whole of 0x7F102030, which is 2131763248, and
// Value2 holds its top byte alone, 0x7F = 127. The arguments 5, 6 and 7 come back as P1, P2 and
// P3.
TEST(InspectorRows, BackRowCarriesColourAlphaAndFill) {
    TDpiGuard dpi(96);
    TJsonArray rows = TJsonArray::array();
    TJSONUtils::AddPropBack(rows, 0x7F102030u, true, 5, 6, 7);
    const TJsonObject expected = Expected(
        R"({"Kind":1,"Type":5,"N":3,"H":36,)"
        R"("Prop1":2,"P1":5,"C1":3,"Name1":"","Value1":2131763248,"T1":0,"AT1":1,"TV1":12,)"
        R"("Prop2":6,"P2":6,"C2":4,"Name2":"","Value2":127,)"
        R"("F2":"000","FE2":"000","M2":0.0,"X2":255.0,"T2":0,"AT2":1,"TV2":12,)"
        R"("Prop3":3,"P3":7,"C3":5,"Name3":"","Value3":true,"T3":0,"AT3":1,"TV3":12})",
        {{"Name1", Pro("BackColor")}, {"Name2", Pro("Alpha")}, {"Name3", Pro("Fill")}});
    EXPECT_EQ(rows[0].dump(), expected.dump());
}

TEST(InspectorRows, IdAndLayerRows) {
    TDpiGuard dpi(96);
    TJsonArray rows = TJsonArray::array();
    // The accented letter checks that the text reaches the JSON as UTF-8, the encoding of the
    // expected literal.
    TJSONUtils::AddPropID(rows, QStringLiteral("Línea 7"));
    // The layer row takes its caption from GetDialogsValue and not from GetPropValue, so Pro can't
    // be used for its expected name.
    TJSONUtils::AddPropLayer(rows, 2);
    const TJsonObject id =
        Expected(R"({"Kind":1,"Type":0,"N":1,"H":38,"Prop1":0,"P1":1,"C1":0,"Name1":"",)"
                 R"("Value1":"Línea 7","T1":0,"AT1":0,"TV1":14})",
                 {{"Name1", Pro("ID")}});
    const TJsonObject layer =
        Expected(R"({"Kind":1,"Type":1,"N":1,"H":38,"Prop1":8,"List1":0,"P1":1,"C1":1,"Name1":"",)"
                 R"("Value1":2,"T1":0,"AT1":1,"TV1":14})",
                 {{"Name1", TQDXMsg::GetDialogsValue(QStringLiteral("Layer"))}});
    EXPECT_EQ(rows[0].dump(), id.dump());
    EXPECT_EQ(rows[1].dump(), layer.dump());
}

TEST(InspectorRows, PointRowIsPinned) {
    TDpiGuard dpi(144);
    TJsonArray rows = TJsonArray::array();
    TJSONUtils::AddPropPoint(rows, 1.5f, 2.25f, 3, 4, 1, 0, 0, 100000, 50000, "X2", "Y2",
                             TQDXInsTypeBase::iyTwoPoint, TQDXUnits::unCM, true);
    // "L1" is an offset from the inspector's gap and is never scaled.
    const TJsonObject expected = Expected(
        R"({"Kind":1,"Type":6,"N":2,"H":54,)"
        R"("Prop1":1,"P1":3,"C1":1,"Name1":"X2","Value1":1.5,)"
        R"("F1":"0.00 cm","FE1":"0.00","M1":0.0,"X1":10.0,"I1":0.1,"T1":0,"AT1":1,"TV1":18,)"
        R"("L1":2,"W1":177,"H1":36,)"
        R"("Prop2":1,"P2":4,"C2":2,"Name2":"Y2","Value2":2.25,)"
        R"("F2":"0.00 cm","FE2":"0.00","M2":0.0,"X2":5.0,"I2":0.1,"T2":0,"AT2":1,"TV2":18,)"
        R"("L2":183,"W2":177,"H2":36})",
        {});
    EXPECT_EQ(rows[0].dump(), expected.dump());
}

// With density 0 the scaled members L2, W1 and H fall to 0, while the constant L1 keeps its 2.
// Code that scaled L1 as well would return 0 here.
TEST(InspectorRows, PointRowKeepsItsLeftEdgeAtDensityZero) {
    TDpiGuard dpi(0);
    TJsonArray rows = TJsonArray::array();
    TJSONUtils::AddPropPoint(rows, 1, 2, 1, 2, 1, 0, 0, 1000, 1000, "X", "Y",
                             TQDXInsTypeBase::iyPoint, TQDXUnits::unMM, false);
    EXPECT_EQ(rows[0]["L1"], 2);
    EXPECT_EQ(rows[0]["L2"], 0);
    EXPECT_EQ(rows[0]["W1"], 0);
    EXPECT_EQ(rows[0]["H"], 0);
}

// A new builder needs a case here with one Summary string for each row it appends. The density is
// 96 for the whole table, so the heights in the strings are the unscaled design sizes.
TEST(InspectorRows, EveryBuilderWritesItsGroupAndEditors) {
    TDpiGuard dpi(96);
    using TBuild = std::function<void(TJsonArray&)>;
    struct TCase {
        const char* name;
        TBuild build;
        std::vector<std::string> rows;
    };
    const std::vector<TCase> cases = {
        {"WidthHeight",
         [](TJsonArray& a) {
             TJSONUtils::AddPropWidthHeight(a, 10, 20, 1, 0, 0, 1000, 1000, TQDXUnits::unMM);
         },
         {"K1 T20 N2 H36 | 1,1,1 | 1,2,2"}},
        {"Padding",
         [](TJsonArray& a) { TJSONUtils::AddPropPadding(a, 1, 2); },
         {"K1 T16 N2 H36 | 1,1,1 | 1,2,2"}},
        {"Center",
         [](TJsonArray& a) {
             TJSONUtils::AddPropCenter(a, 1, 2, 1000, 2000, 7, 8, 1, TQDXUnits::unMM);
         },
         {"K1 T12 N2 H36 | 1,7,1 | 1,8,2"}},
        {"Radios",
         [](TJsonArray& a) {
             TJSONUtils::AddPropRadios(a, 1, 2, 1000, 2000, 5, 6, 1, TQDXUnits::unMM);
         },
         {"K1 T11 N2 H36 | 1,5,1 | 1,6,2"}},
        {"AlignHV",
         [](TJsonArray& a) {
             // Both alignments share a single property with editor 13, so N is 1 although two
             // values are passed in.
             TJSONUtils::AddPropAlignHV(a, TQDXHorzAlign::haRight, TQDXVertAlign::vaBottom, 9);
         },
         {"K1 T18 N1 H26 | 13,9,0"}},
        {"Angle",
         [](TJsonArray& a) { TJSONUtils::AddPropAngle(a, TQDXAngle::ag90, "", false); },
         {"K1 T9 N1 H38 | 8,1,3,L8"}},
        {"AngleText",
         [](TJsonArray& a) { TJSONUtils::AddPropAngle(a, TQDXAngle::ag90, "t", true); },
         {"K1 T9 N2 H38 | 8,1,3,L8 | 0,1,15"}},
        {"AngleStyle",
         [](TJsonArray& a) {
             // The caller passes no numbers here: the angle gets 1 and the style gets 6. The angle
             // also moves to column 1, where AddPropAngle puts it in column 3.
             TJSONUtils::AddPropNutriAngle(a, TQDXAngle::ag90, TQDXNutriType::ntStyle2);
         },
         {"K1 T9 N2 H38 | 8,1,1,L8 | 8,6,2,L22"}},
        {"Data",
         [](TJsonArray& a) {
             TJSONUtils::AddPropData(a, "~Name", "0.00", TQDListProp::lpFieldTxt, 3, 4);
         },
         {"K1 T10 N2 H38 | 8,3,1,L14 | 0,4,2"}},
        {"Memo",
         [](TJsonArray& a) { TJSONUtils::AddPropMemo(a, "Notes", "a\nb", 2); },
         {"K1 T15 N1 H26 | 9,2,0"}},
        {"Size",
         [](TJsonArray& a) { TJSONUtils::AddPropSize(a, 2.5f, 3.5f, 1, 2); },
         {"K1 T19 N2 H36 | 1,1,1 | 1,2,2"}},
        {"Link",
         [](TJsonArray& a) {
             // One call appends two rows of the same Kind and Type. They differ in height, and the
             // last four arguments become the numbers 1 to 4 across both rows.
             TJSONUtils::AddPropLink(a, TQDXTermType::ttArrow, TQDXTermType::ttCross, 1, 2, 1, 2, 3,
                                     4);
         },
         {"K2 T6 N2 H38 | 8,1,1,L5 | 8,2,2,L5", "K2 T6 N2 H36 | 2,3,1 | 2,4,2"}},
        {"FontPlain",
         [](TJsonArray& a) {
             // Two of the numbers are 0 here, the one after the size and the last one. Each zero
             // leaves its property out, so the first row has two properties in columns 1 and 2 and
             // the second row has three.
             TJSONUtils::AddPropFont(a, "Arial", 5, 1, 0, true, false, true, 1, 2, 0, 4, 5, 6, 0);
         },
         {"K1 T2 N2 H40 | 1,2,1 | 2,4,2", "K1 T2 N3 H70 | 8,1,0,L4 | 3,5,3 | 3,6,4"}},
        {"FontScale",
         [](TJsonArray& a) {
             // With both numbers set, each row gains one property. The first row also moves to
             // columns 3, 4 and 5, so the columns depend on whether the middle property is
             // present.
             TJSONUtils::AddPropFont(a, "Arial", 5, 1, 0, true, false, true, 1, 2, 2, 4, 5, 6, 7);
         },
         {"K1 T2 N3 H40 | 1,2,3 | 1,2,4 | 2,4,5",
          "K1 T2 N4 H70 | 8,1,0,L4 | 3,5,3 | 3,6,4 | 3,7,5"}},
    };
    for (const TCase& c : cases) {
        TJsonArray rows = TJsonArray::array();
        c.build(rows);
        // This has to stop the test on a mismatch, since the loop below uses one index for both
        // lists.
        ASSERT_EQ(rows.size(), c.rows.size()) << c.name;
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(Summary(rows[i]), c.rows[i]) << c.name << " row " << i;
    }
}

// The number passed as posS also selects the meaning of the second property: 2 gives the ScaleX
// caption with limits 0.4 to 2, and 3 gives Iterline with 0.2 to 4. The same value 1.25 is stored
// either way.
TEST(InspectorRows, FontScaleAndSpacingLimits) {
    TDpiGuard dpi(96);
    struct TCase {
        int posS;
        QString caption;
        double min, max;
    };
    for (const TCase& c : {TCase{2, Pro("ScaleX"), 0.4, 2}, TCase{3, Pro("Iterline"), 0.2, 4}}) {
        TJsonArray rows = TJsonArray::array();
        TJSONUtils::AddPropFont(rows, "Arial", 5, 1.25f, 0xFF000000u, false, false, false, 1, 2,
                                c.posS, 4, 5, 6, 7);
        const TJsonObject& sizes = rows[0];
        EXPECT_EQ(sizes["Name2"], c.caption.toStdString());
        EXPECT_EQ(sizes["Value2"], 1.25);
        // The comparison is with the double 0.4, so these limits must not pass through single
        // precision: 0.4f widened to double is a slightly different number.
        EXPECT_EQ(sizes["M2"], c.min);
        EXPECT_EQ(sizes["X2"], c.max);
        EXPECT_EQ(sizes["F2"], "0.00");
        EXPECT_EQ(sizes["M1"], 1.0);
        EXPECT_EQ(sizes["X1"], 300.0);
        EXPECT_EQ(sizes["F1"], "0.00 mm");
    }
}

TEST(InspectorRows, NutriScoreAngleRowTakesTheStyleSecond) {
    TDpiGuard dpi(96);
    TJsonArray rows = TJsonArray::array();
    TJSONUtils::AddPropNutriAngle(rows, TQDXAngle::ag180, TQDXNutriType::ntStyle2);
    const TJsonObject& row = rows[0];
    EXPECT_EQ(row["N"], 2);
    EXPECT_EQ(row["C1"], 1);
    EXPECT_EQ(row["Prop2"], 8);
    EXPECT_EQ(row["List2"], 22);
    EXPECT_EQ(row["P2"], 6);
    // The style is stored by its enum value, so ntStyle2 appears as 1.
    EXPECT_EQ(row["Value2"], 1);
    EXPECT_EQ(row["AT2"], 1);
    EXPECT_EQ(row["TV2"], 12);
    EXPECT_EQ(row["Name2"], Pro("LevelType").toStdString());
}

TEST(InspectorRows, CaptionlessRowsKeepTheirMarkerAtAnyDensity) {
    TDpiGuard dpi(144);
    TJsonArray rows = TJsonArray::array();
    TJSONUtils::AddPropMemo(rows, "Notes", "line 1\nline 2", 4);
    TJSONUtils::AddPropAlignHV(rows, TQDXHorzAlign::haCenter, TQDXVertAlign::vaBottom, 3);
    // The references are taken after both rows are appended. An append can move the array's
    // elements, which would leave an earlier reference dangling.
    const TJsonObject& memo = rows[0];
    EXPECT_EQ(memo["Name1"], "Notes");
    // The value -1 is a marker and not a size, so it stays -1 at density 144 where real sizes grow
    // by half, as in the align row's height of 26 * 1.5 = 39.
    EXPECT_EQ(memo["T1"], -1);
    EXPECT_FALSE(memo.contains("AT1"));
    EXPECT_EQ(memo["TV1"], 6);
    const TJsonObject& align = rows[1];
    EXPECT_EQ(align["T1"], -1);
    EXPECT_EQ(align["TV1"], 0);
    EXPECT_EQ(align["Value1"], 1);
    EXPECT_EQ(align["Value2"], 2);
    EXPECT_EQ(align["H"], 39);
}

// The unit sets the divisor, for example 25400 for an inch and 304800 for a foot, while the scale
// raises the step for some units. Neighbouring cases stand on both sides of a threshold: dm goes
// from 0.1 at scale 9 to 0.2 at 10, and m from 0.1 at 49 to 0.2 at 50. Centimetres keep 0.1 even
// at scale 100.
TEST(InspectorFloat, FormatLimitsAndStepByUnitAndScale) {
    struct TCase {
        TQDXUnits unit;
        int scale;
        int64_t max;
        const char* format;
        double expectedMax, step;
    };
    const TCase cases[] = {
        {TQDXUnits::unMM, 1, 15000, "0.00 mm", 15, 0.1},
        {TQDXUnits::unINCH, 1, 25400, "0.00 inch", 1, 0.05},
        {TQDXUnits::unCM, 100, 10000, "0.00 cm", 1, 0.1},
        {TQDXUnits::unDM, 9, 100000, "0.00 dm", 1, 0.1},
        {TQDXUnits::unDM, 10, 100000, "0.00 dm", 1, 0.2},
        {TQDXUnits::unDM, 20, 100000, "0.00 dm", 1, 0.5},
        {TQDXUnits::unDM, 50, 100000, "0.00 dm", 1, 1},
        {TQDXUnits::unM, 49, 1000000, "0.00 m", 1, 0.1},
        {TQDXUnits::unM, 50, 1000000, "0.00 m", 1, 0.2},
        {TQDXUnits::unM, 100, 1000000, "0.00 m", 1, 0.5},
        {TQDXUnits::unM, 500, 1000000, "0.00 m", 1, 1},
        {TQDXUnits::unFt, 99, 304800, "0.00 ft", 1, 0.2},
        {TQDXUnits::unYd, 1, 914000, "0.00 yd", 1, 0.1},
    };
    for (const TCase& c : cases) {
        TJsonObject row = TJsonObject::object();
        // The lower limit is the negated maximum, which shows that M and X go through the same
        // conversion with their sign kept. The 3 becomes the suffix of each member.
        InspectorFloat(row, 3, c.unit, -c.max, c.max, c.scale);
        const TJsonObject expected = {{"F3", c.format},
                                      {"FE3", "0.00"},
                                      {"M3", -c.expectedMax},
                                      {"X3", c.expectedMax},
                                      {"I3", c.step}};
        EXPECT_EQ(row.dump(), expected.dump()) << c.format << " at scale " << c.scale;
    }
}

// 1000 / 25400 has no exact binary form, so float and double give different results. The quotients
// in the table above are whole numbers and could not tell the two apart.
TEST(InspectorFloat, LimitsAreTheSinglePrecisionConversion) {
    TJsonObject row = TJsonObject::object();
    InspectorFloat(row, 1, TQDXUnits::unINCH, 0, 1000, 1);
    EXPECT_EQ(row["X1"].get<double>(), static_cast<double>(static_cast<float>(1000.0 / 25400.0)));
}

// The line type is added to the existing border row: N goes from 2 to 3 and the height from 54 to
// 57, which is 38 * 1.5. A second call finds the property there and leaves the row alone, so
// number 5 and the value 3 of ii21 remain.
TEST(InspectorRows, LineTypeJoinsTheBorderRowOnce) {
    TDpiGuard dpi(144);
    TJsonArray rows = TJsonArray::array();
    TJSONUtils::AddPropID(rows, "a");
    TJSONUtils::AddPropBorder(rows, 0.1f, 0xFF000000u);
    TJSONUtils::AddPropLine(rows, TQDLineType::ii21, 5);
    const std::string once = rows.dump();
    TJSONUtils::AddPropLine(rows, TQDLineType::ii44, 6);
    EXPECT_EQ(rows.dump(), once);

    const TJsonObject& border = rows[1];
    EXPECT_EQ(Summary(border), "K1 T8 N3 H57 | 1,1,3 | 2,2,4 | 8,5,5,L2");
    EXPECT_EQ(border["Value3"], 3);
    EXPECT_EQ(border["Name3"], Pro("LineType").toStdString());
    EXPECT_EQ(border["TV3"], 18);
}

// No density is set because the test compares the array with itself before and after the call, so
// the sizes in it don't matter.
TEST(InspectorRows, LineTypeWithoutBorderRowChangesNothing) {
    TJsonArray rows = TJsonArray::array();
    TJSONUtils::AddPropID(rows, "a");
    const std::string before = rows.dump();
    TJSONUtils::AddPropLine(rows, TQDLineType::ii21, 5);
    EXPECT_EQ(rows.dump(), before);
}

// Unlike the line type, the radius leaves the border row's height at 36. The repeated call with
// 9.0 and number 4 has no effect, so the first radius of 2.5 and number 3 stay.
TEST(InspectorRows, RadiusBecomesTheThirdColumnOfTheBorderRow) {
    TDpiGuard dpi(96);
    TJsonArray rows = TJsonArray::array();
    TJSONUtils::AddPropBorder(rows, 0.1f, 0xFF000000u);
    TJSONUtils::AddPropRadio(rows, 0, 50000, 2.5f, 3, 1, TQDXInsTypeBase::iyBorder,
                             TQDXUnits::unMM);
    const std::string once = rows.dump();
    TJSONUtils::AddPropRadio(rows, 0, 50000, 9.0f, 4, 1, TQDXInsTypeBase::iyBorder,
                             TQDXUnits::unMM);
    EXPECT_EQ(rows.dump(), once);

    ASSERT_EQ(rows.size(), 1u);
    const TJsonObject& row = rows[0];
    EXPECT_EQ(Summary(row), "K1 T8 N3 H36 | 1,1,3 | 2,2,4 | 1,3,5");
    EXPECT_EQ(row["Name3"], Pro("Radio").toStdString());
    EXPECT_EQ(row["Value3"], 2.5);
    EXPECT_EQ(row["X3"], 50.0);
}

// With no border row to join, the radius gets a row of its own with Type 11 and starts at column
// 1. The limit of 20000 becomes 2.0 because the unit is cm.
TEST(InspectorRows, RadiusWithoutRowAppendsItsOwn) {
    TDpiGuard dpi(96);
    TJsonArray rows = TJsonArray::array();
    TJSONUtils::AddPropRadio(rows, 0, 20000, 4, 2, 1, TQDXInsTypeBase::iyRadio, TQDXUnits::unCM);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Summary(rows[0]), "K1 T11 N1 H36 | 1,2,1");
    EXPECT_EQ(rows[0]["F1"], "0.00 cm");
    EXPECT_EQ(rows[0]["X1"], 2.0);
}

// The last argument decides between appending and updating. With true, a second row is appended
// although one of the same group exists. With false, the first row of the group takes the two new
// values, and the other arguments, among them captions, limits, unit and numbers, are ignored.
TEST(InspectorRows, PointWithoutAddOnlyTakesNewValues) {
    TDpiGuard dpi(96);
    TJsonArray rows = TJsonArray::array();
    const auto grp = TQDXInsTypeBase::iyTwoPoint;
    TJSONUtils::AddPropPoint(rows, 1, 2, 1, 2, 1, 0, 0, 9000, 9000, "X1", "Y1", grp,
                             TQDXUnits::unMM, true);
    TJSONUtils::AddPropPoint(rows, 3, 4, 3, 4, 1, 0, 0, 9000, 9000, "X2", "Y2", grp,
                             TQDXUnits::unMM, true);
    ASSERT_EQ(rows.size(), 2u);

    // This is an independent copy, so editing it leaves rows untouched. Comparing the whole array
    // afterwards proves that the second row and the other members did not change.
    TJsonArray expected = rows;
    expected[0]["Value1"] = 7.5;
    expected[0]["Value2"] = 8.5;
    TJSONUtils::AddPropPoint(rows, 7.5f, 8.5f, 9, 9, 5, -1, -1, 1, 1, "A", "B", grp,
                             TQDXUnits::unINCH, false);
    EXPECT_EQ(rows.dump(), expected.dump());
}

// The rows end up as the ID at 0, the two link rows at 1 and 2 and the borders at 3 and 4. Both
// Kind and Type have to match: 1/6 finds nothing because the link rows have Kind 2.
TEST(InspectorRows, LookupsFindTheFirstMatchingRow) {
    TJsonArray rows = TJsonArray::array();
    EXPECT_EQ(TJSONUtils::PosProp(rows, 1, 8), -1);
    EXPECT_TRUE(TJSONUtils::NotPropExists(rows, 1, 8));

    TJSONUtils::AddPropID(rows, "a");
    TJSONUtils::AddPropLink(rows, TQDXTermType::ttNone, TQDXTermType::ttNone, 0, 0, 1, 2, 3, 4);
    TJSONUtils::AddPropBorder(rows, 0.1f, 0);
    TJSONUtils::AddPropBorder(rows, 0.2f, 0);
    struct TCase {
        int kind, type, pos;
    };
    for (const TCase c :
         {TCase{1, 8, 3}, TCase{2, 6, 1}, TCase{1, 6, -1}, TCase{2, 8, -1}, TCase{1, 0, 0}}) {
        EXPECT_EQ(TJSONUtils::PosProp(rows, c.kind, c.type), c.pos) << c.kind << "/" << c.type;
        EXPECT_EQ(TJSONUtils::NotPropExists(rows, c.kind, c.type), c.pos < 0);
    }
}

TEST(InspectorRows, LookupsCountMissingMembersAsZero) {
    // Rows from elsewhere may lack members or not be rows at all; neither stops the scan.
    TJsonArray rows = TJsonArray::parse(R"([5, "x", {"Type":3}, {"Kind":2}, {"Kind":1,"Type":3}])");
    // The number 5 and the string "x" are passed over but still take up positions, so {"Type":3}
    // is found at index 2, with its Kind counted as 0.
    EXPECT_EQ(TJSONUtils::PosProp(rows, 0, 3), 2);
    EXPECT_EQ(TJSONUtils::PosProp(rows, 2, 0), 3);
    EXPECT_EQ(TJSONUtils::PosProp(rows, 1, 3), 4);
    // A default-constructed array, not made through TJsonArray::array(), has to give -1 as well.
    EXPECT_EQ(TJSONUtils::PosProp(TJsonArray(), 1, 3), -1);
}
