/*
 * Checks the two stored forms of a data engine: a binary record whose fields are told apart by
 * position alone, and a JSON object kept under the member Data. The round trips write one engine
 * and read the result into a second one with an owner of its own, so state can pass between them
 * through the record alone. The owner's EditorMode decides whether value lists and questions take
 * part, in writing as in reading. Reading appends to the lists held but replaces a CSV entry, and
 * a damaged binary record throws with the engine unchanged.
 */
#include "data_fixture.h"
#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/errors.h"
#include "support/hex.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace qdx;
using qdx::test::FromHex;
using qdx::test::ToHex;

namespace {

// The engine takes the owner's address, so owner is declared before data: members are destroyed in
// reverse order and the owner outlives the engine.
class Records : public ::testing::Test {
protected:
    // A CSV source with one column (caption Qty, name qty), a value list and a question.
    void Fill(TQDXData& aData) {
        // SetCsvData has to run first. It creates the entry captioned CsvFile that the following
        // lines change and select; without it GetItem(0) would throw ERangeError.
        const QString file = files.Write("q.csv", "qty\n1\n");
        aData.SetCsvData(file, true, TQDXCsvSep::scvComma, TQDXCsvQuote::scqQuotes);
        // The caption is made to differ from the name by its first letter, so a record that
        // swapped the two would be noticed.
        aData.Datasets().GetItem(0)->Fields().GetItem(0)->SetCaption(QStringLiteral("Qty"));
        aData.SetCsvField(0, TQDXFieldType::ftInt);
        aData.SetDataSel(QStringLiteral("CsvFile"));
        aData.SetLinkData(true);
        aData.SetFieldRepeat(QStringLiteral("qty"));
        // Lists and questions count from 1, unlike the dataset and field collections, which count
        // from 0.
        aData.AddListVal(QStringLiteral("L"));
        aData.GetListVal(1)->AddValue(QStringLiteral("a"));
        aData.GetListVal(1)->AddValue(QStringLiteral("b"));
        aData.AddAskVal(QStringLiteral("Q"));
        aData.GetAskField(1)->SetAskType(TQDXAskType::atNumber);
        aData.GetAskField(1)->SetQuestion(QStringLiteral("How many?"));
    }
    // The bytes depend on the owner's EditorMode at the moment of the call, not on the mode in
    // which the engine was filled.
    QByteArray Write(const TQDXData& aData) {
        QByteArray bytes;
        TBinaryWriter w(bytes);
        aData.WriteData(w);
        return bytes;
    }

    test::TTempFiles files;
    test::TDataOwner owner;
    TQDXData data{&owner};
};

// Pins the layout byte by byte, since a round trip would still pass if writer and reader changed
// together. Enums take two bytes and counts four, low byte first, so a count of 1 is 01 00 00 00.
// These short strings carry one length byte: 02 7B 7D is "{}". The values of a list are stored as
// one text with CR LF after each value, so "a" becomes 03 61 0D 0A. DataType stays 0 because no
// source is selected.
TEST_F(Records, BinaryRecordBytes) {
    data.SetJson(QStringLiteral("{}"));
    data.SetSaveJson(true);
    data.AddListVal(QStringLiteral("L"));
    data.GetListVal(1)->AddValue(QStringLiteral("a"));
    data.AddAskVal(QStringLiteral("Q"));
    EXPECT_EQ(ToHex(Write(data)), "00 00 "             // DataType
                                  "00 00 00 "          // LinkData, DataSel, FieldRepeat
                                  "01 02 7B 7D "       // SaveJson, Json
                                  "00 00 02 00 00 01 " // CsvSep, CsvQuote, CsvFileName, CsvHeader
                                  "00 00 00 00 "       // no CSV columns
                                  "01 00 00 00 01 4C 03 61 0D 0A " // one list: L, "a\r\n"
                                  "01 00 00 00 00 00 01 51 00");   // one question: atText, Q, ""
}

TEST_F(Records, BinaryRoundTrip) {
    Fill(data);
    const QByteArray bytes = Write(data);
    test::TDataOwner otherOwner;
    TQDXData other(&otherOwner);
    TBinaryReader r(bytes);
    other.ReadData(r);
    // The reader must stop exactly behind the record, or whatever follows it in the same stream
    // would be read from the wrong place.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(other.DataType(), TQDXDataType::dtyCsv);
    EXPECT_TRUE(other.LinkData());
    EXPECT_EQ(other.DataSel(), "CsvFile");
    EXPECT_EQ(other.FieldRepeat(), "qty");
    EXPECT_EQ(other.CsvSep(), TQDXCsvSep::scvComma);
    EXPECT_EQ(other.CsvQuote(), TQDXCsvQuote::scqQuotes);
    EXPECT_EQ(other.CsvFileName(), data.CsvFileName());
    ASSERT_EQ(other.Datasets().Count(), 1);
    const TQDXDatasetItem* csv = other.Datasets().GetItem(0);
    EXPECT_EQ(csv->Caption(), "CsvFile");
    EXPECT_EQ(csv->DataType(), TQDXDataType::dtyCsv);
    ASSERT_EQ(csv->Fields().Count(), 1);
    EXPECT_EQ(csv->Fields().GetItem(0)->Caption(), "Qty");
    EXPECT_EQ(csv->Fields().GetItem(0)->Name(), "qty");
    EXPECT_EQ(csv->Fields().GetItem(0)->FieldType(), TQDXFieldType::ftInt);
    ASSERT_EQ(other.NumListVal(), 1);
    EXPECT_EQ(other.GetListVal(1)->Values(), QStringList({"a", "b"}));
    ASSERT_EQ(other.NumQuestions(), 1);
    EXPECT_EQ(other.GetAskField(1)->AskType(), TQDXAskType::atNumber);
    EXPECT_EQ(other.GetAskField(1)->Question(), "How many?");
    // Writing the copy again also catches differences in fields that the checks above don't name.
    EXPECT_EQ(Write(other), bytes);
}

// With several CSV entries present, reading puts the stored one in the place of the last and keeps
// the others, so the count stays 2 instead of growing to 3.
TEST_F(Records, ReadingReplacesOnlyTheLastCsvEntry) {
    Fill(data);
    const QByteArray bytes = Write(data);
    test::TDataOwner otherOwner;
    TQDXData other(&otherOwner);
    for (const char* caption : {"First", "Second"}) {
        TQDXDatasetItem* entry = other.Datasets().Add();
        entry->SetCaption(QString::fromLatin1(caption));
        entry->SetDataType(TQDXDataType::dtyCsv);
    }
    TBinaryReader r(bytes);
    other.ReadData(r);
    ASSERT_EQ(other.Datasets().Count(), 2);
    EXPECT_EQ(other.Datasets().GetItem(0)->Caption(), "First");
    EXPECT_EQ(other.Datasets().GetItem(1)->Caption(), "CsvFile");
}

TEST_F(Records, ListsAndQuestionsOnlyInLabellingMode) {
    Fill(data);
    // The mode is switched after Fill, so the engine still holds its list and question; they are
    // left out of the record, not removed.
    owner.EditorMode = TQDXEditorMode::emDrawing;
    const QByteArray drawing = Write(data);
    TJson document = TJson::object();
    data.WriteJson(document);
    EXPECT_FALSE(document["Data"].contains("ValList"));
    EXPECT_FALSE(document["Data"].contains("ListAsk"));

    // Reading in drawing mode leaves the engine's own lists as they were.
    TBinaryReader r(drawing);
    // Writer and reader have to run in the same mode, because the binary layout has no field that
    // tells whether the lists follow.
    data.ReadData(r);
    EXPECT_TRUE(r.AtEnd());
    data.ReadJson(document["Data"]);
    EXPECT_EQ(data.NumListVal(), 1);
    EXPECT_EQ(data.NumQuestions(), 1);

    // In labelling mode they are written and read back, appended to the lists held.
    owner.EditorMode = TQDXEditorMode::emLabelling;
    const QByteArray labelling = Write(data);
    EXPECT_GT(labelling.size(), drawing.size());
    TBinaryReader r2(labelling);
    // The engine reads its own record, so the one list and one question held are joined by one of
    // each from the bytes, giving 2.
    data.ReadData(r2);
    EXPECT_EQ(data.NumListVal(), 2);
    EXPECT_EQ(data.NumQuestions(), 2);
}

// Reading must check the entire record before it changes the engine. Applying fields as they
// arrive would leave a half-read state whenever the damage lies further on.
TEST_F(Records, DamagedBinaryRecordLeavesTheEngineAsItWas) {
    Fill(data);
    const QByteArray bytes = Write(data);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    QByteArray badType = bytes;
    // The low byte of DataType comes first in the record; 9 lies outside the enum's range.
    badType[0] = 9;
    QByteArray hugeCount = bytes;
    // The header flag 01 is followed by the column count 01 00 00 00; make it 0x7F000001.
    const qsizetype countAt = bytes.indexOf(QByteArray("\x01\x01\x00\x00\x00", 5)) + 1;
    hugeCount[countAt + 3] = 0x7F;
    // The record ends with the question text, so cutting 3 bytes leaves "How ma" behind a length
    // of 9. The failure comes at the very last string, after everything else was read
    // successfully.
    const Case cases[] = {{"truncated", bytes.left(bytes.size() - 3)},
                          {"data type out of range", badType},
                          {"column count beyond the bytes", hugeCount}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TDataOwner otherOwner;
        TQDXData other(&otherOwner);
        // The engine gets a value and a list of its own beforehand, so that both an overwritten
        // field and an appended list would show.
        other.SetFieldRepeat(QStringLiteral("keep"));
        other.AddListVal(QStringLiteral("Mine"));
        TBinaryReader r(c.bytes);
        EXPECT_THROW(other.ReadData(r), EReadError);
        EXPECT_EQ(other.FieldRepeat(), "keep");
        EXPECT_EQ(other.Datasets().Count(), 0);
        EXPECT_EQ(other.NumListVal(), 1);
        EXPECT_EQ(other.NumQuestions(), 0);
    }
}

// A list without values is stored as an empty text and must come back with no values, not with one
// empty value. Answers aren't part of the record: a question stores its type, name and text, so
// after reading the answers are back at their starting values.
TEST_F(Records, EmptyValueListAndReadQuestionAnswers) {
    data.AddListVal(QStringLiteral("Empty"));
    data.AddAskVal(QStringLiteral("Q"));
    data.GetAskField(1)->SetAnsText(QStringLiteral("x"));
    data.GetAskField(1)->SetAnsInt(5);
    data.GetAskField(1)->SetAnsNumber(2.5);
    data.GetAskField(1)->SetAnsDateTime(1.0);
    data.GetAskField(1)->SetActive(true);
    const QByteArray bytes = Write(data);
    test::TDataOwner otherOwner;
    TQDXData other(&otherOwner);
    // Taken before the read, because the date answer of a question that was read starts at the
    // current time or later, not at zero.
    const TDateTime before = NowDateTime();
    TBinaryReader r(bytes);
    other.ReadData(r);
    EXPECT_TRUE(other.GetListVal(1)->Values().isEmpty());
    const TQDAskField* ask = other.GetAskField(1);
    EXPECT_EQ(ask->AnsText(), "");
    EXPECT_EQ(ask->AnsInt(), 0);
    EXPECT_EQ(ask->AnsNumber(), 0.0);
    EXPECT_GE(ask->AnsDateTime(), before);
    EXPECT_FALSE(ask->Active());
}

TEST_F(Records, JsonRecordMembersInOrder) {
    Fill(data);
    data.SetSaveJson(true);
    TJson document = TJson::object();
    data.WriteJson(document);
    const TJson& record = document["Data"];
    std::vector<std::string> keys;
    // The expected order isn't alphabetical, so this also requires TJson to keep members in the
    // order of insertion.
    for (const auto& [key, value] : record.items())
        keys.push_back(key);
    EXPECT_EQ(keys, std::vector<std::string>({"DataType", "LinkData", "DataSource", "FieldRepeat",
                                              "SaveJson", "DataJson", "CsvFileName", "CsvHeader",
                                              "CsvSeparator", "CsvQuote", "CsvFields", "ValList",
                                              "ListAsk"}));
    EXPECT_EQ(record["CsvFields"].dump(), R"([{"Name":"qty","Caption":"Qty","FieldType":2}])");
    EXPECT_EQ(record["ValList"].dump(), R"([{"Name":"L","Values":"a\r\nb\r\n"}])");
    EXPECT_EQ(record["ListAsk"].dump(), R"([{"AskType":2,"Name":"Q","Question":"How many?"}])");

    test::TDataOwner otherOwner;
    TQDXData other(&otherOwner);
    other.ReadJson(record);
    TJson again = TJson::object();
    other.WriteJson(again);
    // Comparing the dumped texts covers member order as well as values.
    EXPECT_EQ(again.dump(), document.dump());
}

// A missing member sets its default instead of keeping what the engine holds. This shows in the
// CSV settings: an engine that never had them set writes quote 2 and header 1 in
// BinaryRecordBytes, yet here they become scqNone and false.
TEST_F(Records, JsonRecordMissingMembersGiveDefaults) {
    data.ReadJson(TJson::parse(R"({"LinkData": true, "CsvFields": []})"));
    EXPECT_TRUE(data.LinkData());
    EXPECT_EQ(data.DataType(), TQDXDataType::dtyNone);
    EXPECT_FALSE(data.CsvHeader());
    EXPECT_EQ(data.CsvQuote(), TQDXCsvQuote::scqNone);
    EXPECT_EQ(data.Datasets().Count(), 0);
    // An enum number out of range is refused, unlike a missing one, which gives the default.
    EXPECT_THROW(data.ReadJson(TJson::parse(R"({"DataType": 7})")), EReadError);
}

} // namespace
