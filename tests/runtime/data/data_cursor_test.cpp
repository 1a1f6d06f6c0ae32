/*
 * Runs TQDXData's cursor over arrays in a JSON text and checks label counts, record numbers and
 * which bindings count as valid. Use sets the text, the source and the link; Reset then counts the
 * labels, and First, Next and SetPos move between records numbered from 1. The fake owner supplies
 * the repetition, the label count and the fill type, and it counts the counter resets that First
 * asks for. Owner values that affect the count are set before Reset.
 */
#include "data_fixture.h"
#include "runtime/core/errors.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace qdx;

namespace {

class JsonCursor : public ::testing::Test {
protected:
    // The source is the name of the member whose array elements serve as records.
    void Use(const char* aJson, const char* aSource = "rows") {
        data.SetJson(QString::fromUtf8(aJson));
        data.SetDataSel(QString::fromUtf8(aSource));
        data.SetLinkData(true);
    }
    // The record number behind each of aCount labels.
    std::vector<int32_t> Walk(int aCount) {
        // Pos is taken before each step, so entry n is the record that fills label n.
        std::vector<int32_t> seen;
        for (int i = 0; i < aCount; ++i) {
            seen.push_back(data.Pos());
            data.Next();
        }
        return seen;
    }

    test::TDataOwner owner;
    TQDXData data{&owner};
};

TEST_F(JsonCursor, RepetitionTwo) {
    owner.Repetition = 2;
    Use(R"({"rows": [{"a": 1}, {"a": 2}, {"a": 3}]})");
    data.Reset();
    EXPECT_EQ(data.Numlabels(), 6);
    EXPECT_TRUE(data.HasData());
    // Six labels use up the three records, two each. The two further steps stay on record 3.
    EXPECT_EQ(Walk(8), std::vector<int32_t>({1, 1, 2, 2, 3, 3, 3, 3}));
    data.First();
    EXPECT_EQ(Walk(2), std::vector<int32_t>({1, 1}));
}

TEST_F(JsonCursor, RepeatMember) {
    // With a repeat member found, only its values count: 2 + 0 + 1 + 0 = 3. The repetition would
    // have given 4 times 9.
    owner.Repetition = 9;
    Use(R"({"rows": [{"n": 2}, {"x": 1}, {"n": 1}, {"n": 0}]})");
    data.SetFieldRepeat(QStringLiteral("n"));
    data.Reset();
    // The record without the member counts 0 labels yet fills one when reached.
    EXPECT_EQ(data.Numlabels(), 3);
    EXPECT_EQ(Walk(6), std::vector<int32_t>({1, 1, 2, 3, 4, 4}));
}

TEST_F(JsonCursor, RepeatMemberMissingFromTheFirstRecordIsDropped) {
    owner.Repetition = 2;
    Use(R"({"rows": [{"x": 1}, {"n": 5}]})");
    data.SetFieldRepeat(QStringLiteral("n"));
    data.Reset();
    // The first record decides whether the repeat member exists. Here it does not, so the name is
    // cleared and the count falls back to the repetition: 2 records times 2 is 4, and the 5 in the
    // second record plays no part.
    EXPECT_EQ(data.FieldRepeat(), "");
    EXPECT_EQ(data.Numlabels(), 4);
}

TEST_F(JsonCursor, RecordThatIsNotAnObjectFailsTheRepeatCount) {
    Use(R"({"rows": [{"n": 1}, 7]})");
    data.SetFieldRepeat(QStringLiteral("n"));
    // An object without the member counts 0, but an element that is no object at all stops the
    // count with an error.
    EXPECT_THROW(data.Reset(), EConvertError);
}

TEST_F(JsonCursor, EmptyArrayGivesNoRecordsWithoutFailing) {
    owner.Repetition = 3;
    for (const char* repeat : {"", "n"}) {
        SCOPED_TRACE(repeat);
        Use(R"({"rows": []})");
        data.SetFieldRepeat(QString::fromLatin1(repeat));
        EXPECT_NO_THROW(data.Reset());
        EXPECT_EQ(data.Numlabels(), 0);
        EXPECT_FALSE(data.HasData());
        EXPECT_NO_THROW(data.First());
        EXPECT_NO_THROW(data.Next());
        // Pos is 1 even with no records, so HasData and not Pos tells whether there is one to
        // read.
        EXPECT_EQ(data.Pos(), 1);
    }
}

TEST_F(JsonCursor, SourceMissingFromTheTextHasNoRecords) {
    Use(R"({"rows": [{"a": 1}]})");
    // The selection keeps its JSON kind when the text changes under it.
    data.SetJson(QStringLiteral(R"({"other": [{"a": 1}]})"));
    ASSERT_EQ(data.DataType(), TQDXDataType::dtyJson);
    data.Reset();
    EXPECT_EQ(data.Numlabels(), 0);
    EXPECT_FALSE(data.HasData());
}

TEST_F(JsonCursor, SetPosBounds) {
    Use(R"({"rows": [{"a": 1}, {"a": 2}, {"a": 3}]})");
    data.Reset();
    data.SetPos(3);
    EXPECT_EQ(data.Pos(), 3);
    // A number outside 1 to 3 is ignored: the cursor stays where the last accepted jump left it
    // and does not return to the first record.
    for (int32_t p : {0, 4, -1}) {
        data.SetPos(p);
        EXPECT_EQ(data.Pos(), 3) << p;
    }
}

TEST_F(JsonCursor, LinkOffCountsThePrintSettingsLabels) {
    owner.NumLabs = 12;
    Use(R"({"rows": [{"a": 1}, {"a": 2}]})");
    data.SetLinkData(false);
    data.Reset();
    // With the link off the two records are ignored and the owner's 12 is the count. Next and
    // SetPos then leave the cursor at 1.
    EXPECT_EQ(data.Numlabels(), 12);
    data.Next();
    data.SetPos(2);
    EXPECT_EQ(data.Pos(), 1);
}

TEST_F(JsonCursor, FirstResetsCountersOnlyForCountingRuns) {
    struct Case {
        TQDXFillType fill;
        int resets;
    };
    const Case cases[] = {{TQDXFillType::ftCounter, 1},   {TQDXFillType::ftFieldCount, 1},
                          {TQDXFillType::ftJsonCount, 1}, {TQDXFillType::ftCsvCount, 1},
                          {TQDXFillType::ftJson, 0},      {TQDXFillType::ftNone, 0}};
    for (const Case& c : cases) {
        owner.FillType = c.fill;
        // The owner is shared by all cases, so the tally starts from 0 for each one.
        owner.CounterResets = 0;
        data.First();
        EXPECT_EQ(owner.CounterResets, c.resets) << Ord(c.fill);
        // A counter binding is valid in the same cases in which First asked for a reset, and this
        // needs neither a source nor a name.
        EXPECT_EQ(data.IsValidData(TQDXFillType::ftCounter, QString()), c.resets == 1);
    }
}

TEST_F(JsonCursor, IsValidDataByBinding) {
    Use(R"({"rows": [{"a": 1}]})");
    data.AddListVal(QStringLiteral("Size"));
    data.AddAskVal(QStringLiteral("City"));
    data.Reset();
    struct Case {
        TQDXFillType fill;
        const char* name;
        bool valid;
    };
    // The source is JSON, yet ftCsv and ftImg64 pass too: the binding does not have to match the
    // kind of source once a record is there. List and question bindings depend on whether the name
    // exists.
    const Case cases[] = {{TQDXFillType::ftJson, "a", true},
                          {TQDXFillType::ftField, "a", true},
                          {TQDXFillType::ftCsv, "a", true},
                          {TQDXFillType::ftImg64, "a", true},
                          // List and question names are found in any letter case.
                          {TQDXFillType::ftList, "Size", true},
                          {TQDXFillType::ftList, "size", true},
                          {TQDXFillType::ftList, "Colour", false},
                          {TQDXFillType::ftAsk, "CITY", true},
                          {TQDXFillType::ftAsk, "Town", false},
                          {TQDXFillType::ftNone, "a", false},
                          {TQDXFillType::ftJsonCount, "a", false},
                          {TQDXFillType::ftFieldCount, "a", false},
                          {TQDXFillType::ftCsvCount, "a", false}};
    for (const Case& c : cases)
        EXPECT_EQ(data.IsValidData(c.fill, QString::fromLatin1(c.name)), c.valid)
            << Ord(c.fill) << " " << c.name;
}

} // namespace
