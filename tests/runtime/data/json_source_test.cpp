/*
 * Checks how JSON text becomes a data source for TQDXData. Number values are classified through a
 * parameterized suite. The fixture tests push text through SetJson and then read back Json(),
 * Datasets() and the details, fields and captions below them. Arrays held by the root object
 * become dataset entries, and arrays inside their objects become details. Failed loads are checked
 * for the state they leave behind as well as for the exception.
 */
#include "data_fixture.h"
#include "runtime/core/errors.h"
#include "runtime/data/json_source.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace qdx;

namespace {

// The number stays as text so that each case passes through the parser, whose own tagging of
// integers is part of what is tested.
struct NumberCase {
    const char* text;
    TJsonNumberKind kind;
    TQDXFieldType type;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of NumberCase. A failing case then shows its JSON text instead of raw bytes.
void PrintTo(const NumberCase& aCase, std::ostream* aOut) {
    *aOut << aCase.text;
}

class JsonNumbers : public ::testing::TestWithParam<NumberCase> {};

// The parser tags every non-negative integer unsigned; the class must come from the value.
TEST_P(JsonNumbers, ClassifiedByValue) {
    const TJson value = TJson::parse(GetParam().text);
    EXPECT_EQ(ClassifyJsonNumber(value), GetParam().kind);
    EXPECT_EQ(JsonFieldType(value), GetParam().type);
}

using K = TJsonNumberKind;
using F = TQDXFieldType;
// The cases sit on both sides of each limit: 2147483647 is still jnInt32 and 2147483648 is already
// jnInt64. Above 9223372036854775807 a value no longer fits a signed 64-bit integer, so its field
// type falls back to ftString. "1e3" is whole in value but stays jnFloat.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonNumbers,
    ::testing::Values(NumberCase{"7", K::jnInt32, F::ftInt}, NumberCase{"-7", K::jnInt32, F::ftInt},
                      NumberCase{"2147483647", K::jnInt32, F::ftInt},
                      NumberCase{"-2147483648", K::jnInt32, F::ftInt},
                      NumberCase{"2147483648", K::jnInt64, F::ftInt64},
                      NumberCase{"-2147483649", K::jnInt64, F::ftInt64},
                      NumberCase{"9223372036854775807", K::jnInt64, F::ftInt64},
                      NumberCase{"9223372036854775808", K::jnUInt64, F::ftString},
                      NumberCase{"18446744073709551615", K::jnUInt64, F::ftString},
                      NumberCase{"1.5", K::jnFloat, F::ftFloat},
                      NumberCase{"1e3", K::jnFloat, F::ftFloat}));

TEST(JsonFieldTypes, NonNumbers) {
    EXPECT_EQ(JsonFieldType(TJson::parse("true")), F::ftBool);
    // The quotes decide, not the content: "12" stays a string although it reads as a number.
    EXPECT_EQ(JsonFieldType(TJson::parse("\"12\"")), F::ftString);
    EXPECT_EQ(JsonFieldType(TJson::parse("null")), F::ftString);
    EXPECT_EQ(JsonFieldType(TJson::parse("{}")), F::ftString);
    EXPECT_EQ(JsonFieldType(TJson::parse("[]")), F::ftString);
}

class JsonData : public ::testing::Test {
protected:
    // Flattens the fields to "name=ordinal" so that one comparison covers names, order and types.
    // The expected strings rest on the ordinals of TQDXFieldType, for example 2 for ftInt and 4
    // for ftFloat, so reordering that enum breaks them.
    static QStringList Names(const TQDXFields& aFields) {
        QStringList names;
        for (int32_t i = 0; i < aFields.Count(); ++i)
            names << aFields.GetItem(i)->Name() + "=" +
                         QString::number(Ord(aFields.GetItem(i)->FieldType()));
        return names;
    }

    // Declared before data, which is given its address: members are destroyed in reverse order, so
    // the owner outlives it.
    test::TDataOwner owner;
    TQDXData data{&owner};
};

TEST_F(JsonData, MasterAndDetailEntries) {
    data.SetJson(QStringLiteral("\x01\t ") + QStringLiteral(R"(  {"title": "Orders",
        "items": [{"code": "A1", "qty": 3, "big": 5000000000, "price": 2.5, "ok": true,
                   "lines": [{"sku": "x", "n": 1, "tags": [1]}]},
                  {"code": "A2"}],
        "empty": []} )") +
                 QStringLiteral("\r\n\x1F"));
    // Stored without the blanks and control characters around it.
    EXPECT_TRUE(data.Json().startsWith('{'));
    EXPECT_TRUE(data.Json().endsWith('}'));
    // Only "items" and "empty" count; the string member "title" gives no entry.
    ASSERT_EQ(data.Datasets().Count(), 2);
    const TQDXDatasetItem* items = data.Datasets().GetItem(0);
    EXPECT_EQ(items->Caption(), "items");
    EXPECT_EQ(items->DataType(), TQDXDataType::dtyJson);
    // 5000000000 does not fit 32 bits, so "big" gets 3 and not 2. "lines" appears twice, as a
    // string field here and as a detail below.
    EXPECT_EQ(Names(items->Fields()),
              QStringList({"code=0", "qty=2", "big=3", "price=4", "ok=1", "lines=0"}));
    ASSERT_EQ(items->DataDetails().Count(), 1);
    const TQDXDetailItem* lines = items->DataDetails().GetItem(0);
    EXPECT_EQ(lines->Caption(), "lines");
    EXPECT_EQ(lines->DataType(), TQDXDataType::dtyJson);
    // Arrays inside a detail give fields only.
    EXPECT_EQ(Names(lines->Fields()), QStringList({"sku=0", "n=2", "tags=0"}));

    // An empty array is a source without fields, not an error.
    EXPECT_EQ(data.Datasets().GetItem(1)->Caption(), "empty");
    EXPECT_EQ(data.Datasets().GetItem(1)->Fields().Count(), 0);

    // Both lookups ignore case, and GetDetail searches the entry selected here. Comparing pointers
    // shows that it returns the existing detail and not a copy.
    data.SetDataSel(QStringLiteral("ITEMS"));
    EXPECT_EQ(data.DataType(), TQDXDataType::dtyJson);
    EXPECT_EQ(data.GetDetail(QStringLiteral("Lines")), lines);
}

TEST_F(JsonData, DetailArraysWithoutObjectsGiveDetailsWithoutFields) {
    data.SetJson(QStringLiteral(R"({"items": [{"tags": ["a", "b"], "none": []}]})"));
    const TQDXDetails& details = data.Datasets().GetItem(0)->DataDetails();
    ASSERT_EQ(details.Count(), 2);
    EXPECT_EQ(details.GetItem(0)->Fields().Count(), 0);
    EXPECT_EQ(details.GetItem(1)->Fields().Count(), 0);
}

TEST_F(JsonData, InvalidTextClearsItAndFails) {
    // In turn: a root that is no object, text that is no JSON, a cut-off object, two values in a
    // row, and nothing.
    for (const char* text : {"[1, 2]", "abc", "{\"a\": [1", "{} {}", ""}) {
        SCOPED_TRACE(text);
        // A valid source is loaded in each round first, so the empty state checked below can only
        // come from the failed call.
        data.SetJson(QStringLiteral(R"({"a": [{"x": 1}]})"));
        ASSERT_EQ(data.Datasets().Count(), 1);
        try {
            data.SetJson(QString::fromUtf8(text));
            FAIL() << "no error";
        } catch (const EQDXError& e) {
            EXPECT_EQ(e.Text(), "Not a valid JSON");
        }
        EXPECT_EQ(data.Json(), "");
        EXPECT_EQ(data.Datasets().Count(), 0);
    }
}

// The brackets are balanced, so the depth alone is the reason for the refusal.
TEST_F(JsonData, DeepNestingIsRefusedAndClearsTheText) {
    // The repeat member of a source holding an array nested far beyond any real data.
    const QString deep = QStringLiteral(R"({"rows": [{"n": )") + QString(100000, u'[') +
                         QString(100000, u']') + QStringLiteral("}]}");
    data.SetJson(QStringLiteral(R"({"a": [{"x": 1}]})"));
    EXPECT_THROW(data.SetJson(deep), EReadError);
    EXPECT_EQ(data.Json(), "");
    EXPECT_EQ(data.Datasets().Count(), 0);
}

TEST_F(JsonData, RebuildKeepsOtherEntries) {
    TQDXDatasetItem* host = data.Datasets().Add();
    host->SetCaption(QStringLiteral("Host"));
    host->SetDataType(TQDXDataType::dtyCustom);
    data.SetJson(QStringLiteral(R"({"a": [{"x": 1}], "b": 2})"));
    // The second load drops the entry "a" made by the first and adds "c" behind the host's own
    // entry, which gives two again.
    data.SetJson(QStringLiteral(R"({"c": []})"));
    ASSERT_EQ(data.Datasets().Count(), 2);
    EXPECT_EQ(data.Datasets().GetItem(0)->Caption(), "Host");
    EXPECT_EQ(data.Datasets().GetItem(1)->Caption(), "c");
    // An object without arrays is valid and adds nothing.
    data.SetJson(QStringLiteral(R"({"n": 1})"));
    EXPECT_EQ(data.Datasets().Count(), 1);
}

} // namespace
