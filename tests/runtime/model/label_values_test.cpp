/*
 * Checks what a label returns for a bound name as text, as an integer and as a float. The fixture
 * gives several sources the same name, so only the binding kind passed in decides which one
 * answers. Numbers pass through text in the locale given, which must therefore be the same for
 * writing and reading.
 */
#include "label_fixture.h"

#include "runtime/data/data.h"
#include "runtime/model/counter.h"
#include "support/qt_print.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// Fixed locales, one with a decimal point and one with a comma, keep the results independent of
// the machine.
const QLocale kPoint(QLocale::English, QLocale::UnitedStates);
const QLocale kComma(QLocale::German, QLocale::Germany);

// A label with a JSON record, a counter, a value list and two questions, all named "Price".
class LabelValues : public ::testing::Test {
protected:
    void SetUp() override {
        TQDXData& data = *label.Data();
        data.SetJson(QStringLiteral(R"({"r": [{"Price": 2.5, "Qty": 12, "Code": "A7"}]})"));
        data.SetDataSel(QStringLiteral("r"));
        data.SetLinkData(true);
        data.Reset();
        auto* counter = new TQDXCounter(&label);
        counter->SetName(QStringLiteral("Price"));
        counter->SetNumFrom(41);
        counter->SetTextAfter(QStringLiteral(" pcs"));
        // Reset goes to the starting number 41 and Next to 42, hence the "42 pcs" expected below.
        counter->Reset();
        counter->Next();
        data.AddListVal(QStringLiteral("Price"));
        data.GetListVal(1)->SetAnsText(QStringLiteral("7"));
        data.AddAskVal(QStringLiteral("Price"));
        data.GetAskField(1)->SetAskType(TQDXAskType::atNumber);
        data.GetAskField(1)->SetAnsNumber(2.7);
    }

    TTestLabel label;
};

TEST_F(LabelValues, ValueByBindingKind) {
    struct Case {
        TQDXFillType type;
        const char* text;
        int32_t asInt;
        float asNum;
    };
    // A value that is not a whole number gives the integer 0, as 2.5 does, but the answer 2.7 is
    // cut to 2. Counter and list give text only: even the list's "7" is 0 as a number.
    const Case cases[] = {
        {TQDXFillType::ftNone, "", 0, 0},       {TQDXFillType::ftField, "2.5", 0, 2.5f},
        {TQDXFillType::ftJson, "2.5", 0, 2.5f}, {TQDXFillType::ftCounter, "42 pcs", 0, 0},
        {TQDXFillType::ftAsk, "2.7", 2, 2.7f},  {TQDXFillType::ftList, "7", 0, 0},
        {TQDXFillType::ftCsv, "", 0, 0},        {TQDXFillType::ftFieldCount, "", 0, 0},
        {TQDXFillType::ftImg64, "", 0, 0},      {TQDXFillType::ftCsvCount, "", 0, 0},
    };
    for (const Case& c : cases) {
        const auto kind = static_cast<int>(c.type);
        EXPECT_EQ(label.DataValue("Price", "", c.type, kPoint), c.text) << kind;
        EXPECT_EQ(label.DataIntValue("Price", c.type), c.asInt) << kind;
        EXPECT_FLOAT_EQ(label.DataNumValue("Price", c.type, kPoint), c.asNum) << kind;
    }
    EXPECT_EQ(label.DataIntValue("Qty", TQDXFillType::ftJson), 12);
    EXPECT_EQ(label.DataIntValue("Code", TQDXFillType::ftJson), 0);
    // The format reaches numeric answers: 2.7 with two decimals is "2.70".
    EXPECT_EQ(label.DataValue("Price", "0.00", TQDXFillType::ftAsk, kPoint), "2.70");
}

TEST_F(LabelValues, NumbersReadBackWithTheLocaleSeparator) {
    EXPECT_EQ(label.DataValue("Price", "", TQDXFillType::ftJson, kComma), "2,5");
    EXPECT_FLOAT_EQ(label.DataNumValue("Price", TQDXFillType::ftJson, kComma), 2.5f);
    label.Data()->GetAskField(1)->SetAskType(TQDXAskType::atText);
    label.Data()->GetAskField(1)->SetAnsText(QStringLiteral("3,25"));
    EXPECT_FLOAT_EQ(label.DataNumValue("Price", TQDXFillType::ftAsk, kComma), 3.25f);
    // With a decimal point expected, "3,25" is no valid number and gives 0, not 325.
    EXPECT_FLOAT_EQ(label.DataNumValue("Price", TQDXFillType::ftAsk, kPoint), 0.0f);
}

TEST_F(LabelValues, LinkOffShowsTheFieldName) {
    // With the link off, the name stands in for the value and the format is ignored; numbers give
    // 0 and no picture is delivered.
    label.Data()->SetLinkData(false);
    EXPECT_EQ(label.DataValue("Price", "0.00", TQDXFillType::ftField), "Price");
    EXPECT_EQ(label.DataIntValue("Price", TQDXFillType::ftField), 0);
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    EXPECT_FALSE(label.DataGraphic("Price", stream));
}

} // namespace
} // namespace qdx::test
