/*
 * Checks the text an engine returns for a named value, from JSON, CSV and SQL sources as well as
 * from value lists and questions. The fixtures load a source, select it, switch linking on and
 * call Reset; DataValue then reads the current record, and Next moves on. A format is applied
 * where the value is a number or date, with separators from the locale passed in. The sources
 * treat unknown names differently: JSON gives empty text, CSV the name or empty text, and SQL
 * throws.
 */
#include "data_fixture.h"
#include "runtime/core/errors.h"
#include "runtime/data/date_time.h"
#include "runtime/data/number_read.h"
#include "runtime/data/sql_dataset.h"
#include "support/qt_print.h"
#include "support/sqlite_file.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// Fixed locales keep the results independent of the machine's settings. The two swap their
// separators: 5,000.5 in the first is 5.000,5 in the second.
const QLocale kDotDecimal(QLocale::English, QLocale::UnitedStates);
const QLocale kComma(QLocale::German, QLocale::Germany);

// The numbers probe the integer ranges: big doesn't fit in 32 bits, and u is the largest unsigned
// 64-bit number, beyond the signed range. The second record lacks most members, so a value taken
// from the wrong record shows up.
const char* const kJson = R"({"items": [
  {"flag": true, "off": false, "n": 7, "neg": -3, "big": 5000000000, "f": 2.5, "s": "abc",
   "u": 18446744073709551615, "nul": null, "arr": [1, 2], "obj": {"a": 1}},
  {"flag": false, "n": 8}]})";

class DataValues : public ::testing::Test {
protected:
    // The source comes before the selection, because selecting looks up an entry that must already
    // exist. Reset comes last and places the cursor on the first record.
    void UseJson() {
        data.SetJson(QString::fromUtf8(kJson));
        data.SetDataSel(QStringLiteral("items"));
        data.SetLinkData(true);
        data.Reset();
    }
    void UseCsv() {
        // The separator is a semicolon because the first price holds a comma, which would
        // otherwise split it into two columns.
        data.SetCsvData(files.Write("prices.csv", "Name;Price\nBolt;3,5\nNut;4.25\n"), true,
                        TQDXCsvSep::scvSemicolon, TQDXCsvQuote::scqNone);
        data.SetDataSel(QStringLiteral("CsvFile"));
        data.SetLinkData(true);
        data.Reset();
    }

    TTempFiles files;
    TDataOwner owner;
    TQDXData data{&owner};
};

struct ValueCase {
    const char* name;
    const char* format;
    const char* expected;
};

// Booleans give 1 or 0 without a format and true or false with one, whatever the pattern says.
// Text ignores a numeric format. In "0;(0)" the second section serves negative numbers, so -3
// becomes (3) without a minus sign.
TEST_F(DataValues, JsonMembersByValueKind) {
    UseJson();
    // The unsigned value beyond the signed 64-bit range is special: it is empty without a format,
    // and with "0.00" it gives its plain digits with no decimals added.
    const ValueCase cases[] = {
        {"flag", "", "1"},
        {"flag", "0", "true"},
        {"off", "", "0"},
        {"off", "0", "false"},
        {"missing", "", ""},
        {"missing", "0.00", ""},
        {"Flag", "", ""}, // member names compare exactly
        {"n", "", "7"},
        {"n", "000.0", "007.0"},
        {"neg", "0;(0)", "(3)"},
        {"big", "", "5000000000"},
        {"big", "#,##0", "5,000,000,000"},
        {"f", "", "2.5"},
        {"f", "0.00", "2.50"},
        {"s", "", "abc"},
        {"s", "0.00", "abc"},
        {"u", "", ""},
        {"u", "0.00", "18446744073709551615"},
        // Null, arrays and objects show nothing, with a format too.
        {"nul", "", ""},
        {"nul", "0.00", ""},
        {"arr", "", ""},
        {"arr", "0", ""},
        {"obj", "", ""},
        {"obj", "0", ""},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(data.DataValue(c.name, c.format, kDotDecimal), c.expected)
            << c.name << " with '" << c.format << "'";
}

TEST_F(DataValues, NumbersFollowTheLocale) {
    UseJson();
    EXPECT_EQ(data.DataValue("f", "", kComma), "2,5");
    EXPECT_EQ(data.DataValue("big", "#,##0.0", kComma), "5.000.000.000,0");
}

TEST_F(DataValues, JsonValueFollowsTheCursor) {
    UseJson();
    data.Next();
    EXPECT_EQ(data.DataValue("n", "", kDotDecimal), "8");
    EXPECT_EQ(data.DataValue("flag", "", kDotDecimal), "0");
}

// Next may step onto a record that isn't an object; the error comes when a value is read from it.
TEST_F(DataValues, JsonRecordThatIsNoObjectFails) {
    data.SetJson(QStringLiteral(R"({"items": [{"n": 1}, 5]})"));
    data.SetDataSel(QStringLiteral("items"));
    data.SetLinkData(true);
    data.Reset();
    data.Next();
    EXPECT_THROW(data.DataValue("n"), EConvertError);
}

// CSV values are text, and a format applies if the text reads as a number with the locale's
// decimal separator. "3,5" with "0.00" becomes "3,50" in the German locale but stays as it is
// where the point is the separator. An unknown column gives its name without a format and empty
// text with one.
TEST_F(DataValues, CsvColumnsReadWithTheLocaleSeparator) {
    UseCsv();
    struct Case {
        const char* name;
        const char* format;
        // A reference is enough here, as both locales are constants that live as long as the
        // program.
        const QLocale& locale;
        const char* expected;
    };
    const Case cases[] = {
        {"Price", "", kDotDecimal, "3,5"},
        {"price", "0.00", kComma, "3,50"},     // columns found ignoring letter case
        {"Price", "0.00", kDotDecimal, "3,5"}, // not a number where the separator is the point
        {"Name", "0.00", kComma, "Bolt"},
        {"Qty", "", kDotDecimal, "Qty"},
        {"Qty", "0.00", kDotDecimal, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(data.DataValue(c.name, c.format, c.locale), c.expected)
            << c.name << " with '" << c.format << "' in " << c.locale.name().toStdString();
    data.Next();
    EXPECT_EQ(data.DataValue("Price", "0.00", kDotDecimal), "4.25");
}

// The header names two columns but the line holds one value. A column known from the header and
// absent in the line is an error, unlike an unknown column, which gives a text.
TEST_F(DataValues, CsvColumnMissingInTheLineFails) {
    data.SetCsvData(files.Write("short.csv", "A;B\n1\n"), true, TQDXCsvSep::scvSemicolon,
                    TQDXCsvQuote::scqNone);
    data.SetDataSel(QStringLiteral("CsvFile"));
    data.SetLinkData(true);
    data.Reset();
    EXPECT_EQ(data.DataValue("A"), "1");
    EXPECT_THROW(data.DataValue("B"), ERangeError);
}

// Without linked data the name itself stands in for the value, and the format isn't applied to it.
// Linking alone isn't enough: the second engine has it switched on but no source selected.
TEST_F(DataValues, LinkOffOrNoSourceGivesTheName) {
    UseJson();
    data.SetLinkData(false);
    EXPECT_EQ(data.DataValue("Price", "0.00"), "Price");
    EXPECT_EQ(data.DataDetailValue("lines", "Price", ""), "Price");

    TQDXData none(&owner);
    none.SetLinkData(true);
    EXPECT_EQ(none.DataValue("Price"), "Price");
}

TEST(DataValueLists, ListsAndQuestions) {
    TDataOwner owner;
    TQDXData data(&owner);
    data.AddListVal(QStringLiteral("Size"));
    // A list that exists but has no answer gives empty text, whereas an unknown name comes back as
    // it was given.
    EXPECT_EQ(data.DataList("size"), "");
    data.GetListVal(1)->SetAnsText(QStringLiteral("XL"));
    EXPECT_EQ(data.DataList("SIZE"), "XL");
    EXPECT_EQ(data.DataList("Colour"), "Colour");

    // Adds a question and then finds it again by name, so the names used here have to differ from
    // one another.
    auto ask = [&](const char* aName, TQDXAskType aType) {
        data.AddAskVal(QString::fromLatin1(aName));
        TQDAskField* field = data.GetAskField(QString::fromLatin1(aName));
        field->SetAskType(aType);
        return field;
    };
    ask("Text", TQDXAskType::atText)->SetAnsText(QStringLiteral(" 12 "));
    ask("Word", TQDXAskType::atText)->SetAnsText(QStringLiteral("x"));
    ask("Int", TQDXAskType::atInteger)->SetAnsInt(5);
    ask("Num", TQDXAskType::atNumber)->SetAnsNumber(2.7);
    ask("Neg", TQDXAskType::atNumber)->SetAnsNumber(-2.7);
    ask("When", TQDXAskType::atDateTime)
        ->SetAnsDateTime(ToTDateTime(QDateTime(QDate(2000, 1, 1), QTime(12, 0))));

    struct Case {
        const char* name;
        int32_t asInt;
        float asNum;
    };
    // Integers are cut towards zero, so 2.7 gives 2 and -2.7 gives -2. Text answers are read as
    // numbers with surrounding blanks ignored, and text that isn't a number gives 0. Dates count
    // days from 1899-12-30, which makes noon on 2000-01-01 equal to 36526.5.
    const Case cases[] = {
        {"Text", 12, 12.0f}, {"Word", 0, 0.0f},         {"Int", 5, 5.0f},     {"Num", 2, 2.7f},
        {"Neg", -2, -2.7f},  {"When", 36526, 36526.5f}, {"Missing", 0, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data.DataAskInt(c.name), c.asInt) << c.name;
        EXPECT_FLOAT_EQ(data.DataAskNum(c.name, kDotDecimal), c.asNum) << c.name;
    }

    // The text form keeps the blanks that the numeric reading ignores.
    EXPECT_EQ(data.DataAsk("text", "", kDotDecimal), " 12 ");
    EXPECT_EQ(data.DataAsk("Int", "", kDotDecimal), "5");
    EXPECT_EQ(data.DataAsk("Int", "000", kDotDecimal), "005");
    EXPECT_EQ(data.DataAsk("Num", "", kComma), "2,7");
    EXPECT_EQ(data.DataAsk("Num", "0.00", kDotDecimal), "2.70");
    EXPECT_EQ(data.DataAsk("When", "yyyy-mm-dd hh:nn", kDotDecimal), "2000-01-01 12:00");
    // Without a format a date uses the locale's short date, and the time of noon doesn't appear.
    EXPECT_EQ(data.DataAsk("When", "", kComma), "01.01.00");
    EXPECT_EQ(data.DataAsk("Missing", "0", kDotDecimal), "Missing");
}

// The entire text has to be one finite number. An exponent without digits, group separators, "inf"
// and empty text are refused, and so is 1e999, which is too large for a double. Blanks around the
// number, a leading plus and a missing integer part are accepted.
TEST(NumberRead, TextsThatReadAsNumbers) {
    struct Case {
        const char* text;
        char separator;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"3,5", ',', true, 3.5},     {"3,5", '.', false, 0},   {"3.5", ',', false, 0},
        {" -2.5 ", '.', true, -2.5}, {"1e3", '.', true, 1000}, {"1e", '.', false, 0},
        {"inf", '.', false, 0},      {"", '.', false, 0},      {"1,000.5", '.', false, 0},
        {".5", '.', true, 0.5},      {"+7", '.', true, 7},     {"1e999", '.', false, 0},
    };
    for (const Case& c : cases) {
        double value = 0;
        EXPECT_EQ(TryTextToFloat(c.text, QLatin1Char(c.separator), value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
}

// A SQLite master table of orders with a blob and a detail table of their lines.
class DataSqlValues : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            fSql.Create({"CREATE TABLE orders (id INTEGER, customer TEXT, total REAL, logo BLOB)",
                         "INSERT INTO orders VALUES (7, 'Ann', 12.5, x'89504E47')",
                         "INSERT INTO orders VALUES (8, 'Bob', 0.25, NULL)"}));
        // ORDER BY fixes the sequence of rows, which SQL otherwise leaves open; the tests rely on
        // 7 coming before 8.
        orders = std::make_unique<TQDXSqlDataset>(
            fSql.Db(), QStringLiteral("SELECT * FROM orders ORDER BY id"),
            QStringLiteral("Orders"));
        orders->Open();
        // The entry gets no caption of its own. The selection below finds it under the name passed
        // to the dataset, and the fixture keeps ownership of the dataset.
        data.Datasets().Add()->SetDataset(orders.get());
        data.SetDataSel(QStringLiteral("Orders"));
        data.SetLinkData(true);
        data.Reset();
    }
    // fSql is declared last and would be destroyed before orders. Resetting here releases the
    // dataset while its database still exists.
    void TearDown() override { orders.reset(); }

    TTempFiles files;
    TDataOwner owner;
    TQDXData data{&owner};
    std::unique_ptr<TQDXSqlDataset> orders;

private:
    TSqliteFile fSql{QStringLiteral("orders.db")};
};

TEST_F(DataSqlValues, DatasetFieldsByKind) {
    const ValueCase cases[] = {
        {"id", "", "7"},
        {"id", "000", "007"},
        {"total", "", "12.5"},
        {"total", "0.00", "12.50"},
        {"customer", "0.00", "Ann"},
        {"CUSTOMER", "", "Ann"},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(data.DataValue(c.name, c.format, kDotDecimal), c.expected)
            << c.name << " with '" << c.format << "'";
    EXPECT_EQ(data.DataValue("total", "0.00", kComma), "12,50");
    EXPECT_EQ(data.DataValue("total", "", kComma), "12,5");
    data.Next();
    EXPECT_EQ(data.DataValue("customer"), "Bob");
    // A field missing from the SQL result is an error, not a fallback to the name.
    EXPECT_THROW(data.DataValue("price"), EQDXError);
}

// The blob's bytes are copied unchanged into the device. A field of another kind returns false and
// writes nothing, and a NULL blob returns false as well, while an unknown field throws.
TEST_F(DataSqlValues, GraphicOnlyFromBlobFieldsWithContent) {
    QBuffer logo;
    logo.open(QIODevice::ReadWrite);
    EXPECT_TRUE(data.DataGraphic("logo", logo));
    EXPECT_EQ(logo.data(), QByteArray::fromHex("89504E47"));

    QBuffer text;
    text.open(QIODevice::ReadWrite);
    EXPECT_FALSE(data.DataGraphic("customer", text));
    EXPECT_EQ(text.size(), 0);
    EXPECT_THROW(data.DataGraphic("picture", text), EQDXError);

    data.Next();
    QBuffer empty;
    empty.open(QIODevice::ReadWrite);
    EXPECT_FALSE(data.DataGraphic("logo", empty));

    data.SetLinkData(false);
    QBuffer off;
    off.open(QIODevice::ReadWrite);
    EXPECT_FALSE(data.DataGraphic("logo", off));
}

} // namespace
} // namespace qdx::test
