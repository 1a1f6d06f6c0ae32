/*
 * Checks the lists a label offers for binding its items: which fields, counters, value lists and
 * questions appear, in which order and with which leading sign. Each test starts from a fixture
 * with two sources, one of them selected, and the lists depend on that selection, so several tests
 * change it through SetDataSel first. Most expectations compare the complete list, so order
 * matters as much as content. One string list is reused from call to call, which also shows that a
 * getter replaces what it is handed.
 */
#include "label_fixture.h"

#include "runtime/data/data.h"
#include "runtime/model/counter.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace qdx::test {
namespace {

// Built from the code point U+00AC, so the value does not depend on the encoding in which this
// source is read.
const QString kMaster = QString(QChar(0x00AC));

// Each detail gets a single integer field named after it, so "Lines" holds "LinesQty". A list that
// came from the wrong detail is therefore recognised by its field name.
void AddSource(TQDXData& aData, const QString& aCaption, TQDXDataType aType,
               const std::vector<std::pair<QString, TQDXFieldType>>& aFields,
               const std::vector<std::pair<QString, TQDXDataType>>& aDetails = {}) {
    TQDXDatasetItem* entry = aData.Datasets().Add();
    entry->SetCaption(aCaption);
    entry->SetDataType(aType);
    for (const auto& [caption, type] : aFields) {
        TQDXFieldItem* field = entry->Fields().Add();
        field->SetCaption(caption);
        field->SetType(type);
    }
    for (const auto& [caption, type] : aDetails) {
        TQDXDetailItem* detail = entry->DataDetails().Add();
        detail->SetCaption(caption);
        detail->SetDataType(type);
        TQDXFieldItem* field = detail->Fields().Add();
        field->SetCaption(caption + QStringLiteral("Qty"));
        field->SetType(TQDXFieldType::ftInt);
    }
}

// AddAskVal takes only the name, so the type is set afterwards on the question found again by that
// name.
void AddAsk(TQDXData& aData, const QString& aName, TQDXAskType aType) {
    aData.AddAskVal(aName);
    aData.GetAskField(aName)->SetAskType(aType);
}

// A JSON source "Items" with one field of each type, two details, counters A and B, a value
// list and one question of each kind.
class LabelFields : public ::testing::Test {
protected:
    void SetUp() override {
        TQDXData& data = *label.Data();
        AddSource(data, QStringLiteral("Items"), TQDXDataType::dtyJson,
                  {{"T", TQDXFieldType::ftString},
                   {"N", TQDXFieldType::ftInt},
                   {"L", TQDXFieldType::ftInt64},
                   {"F", TQDXFieldType::ftFloat},
                   {"B", TQDXFieldType::ftBool},
                   {"D", TQDXFieldType::ftDateTimeFloat},
                   {"P", TQDXFieldType::ftBase64},
                   {"G", TQDXFieldType::ftBlobImg}},
                  {{"Lines", TQDXDataType::dtyJson}, {"Parts", TQDXDataType::dtyDataset}});
        AddSource(data, QStringLiteral("Orders"), TQDXDataType::dtyDataset,
                  {{"Id", TQDXFieldType::ftInt},
                   {"Logo", TQDXFieldType::ftBlobImg},
                   {"Note", TQDXFieldType::ftString}});
        // Spelled differently from the caption "Items" on purpose: the source has to be found
        // regardless of case, while the master entry repeats the spelling given here.
        data.SetDataSel(QStringLiteral("ITEMS"));
        // The counter joins the label passed to it, so the pointer is not kept. GetCounter numbers
        // from 1, in the order of creation.
        new TQDXCounter(&label);
        label.GetCounter(1)->SetName(QStringLiteral("A"));
        new TQDXCounter(&label);
        label.GetCounter(2)->SetName(QStringLiteral("B"));
        data.AddListVal(QStringLiteral("Size"));
        AddAsk(data, QStringLiteral("QT"), TQDXAskType::atText);
        AddAsk(data, QStringLiteral("QI"), TQDXAskType::atInteger);
        AddAsk(data, QStringLiteral("QN"), TQDXAskType::atNumber);
        AddAsk(data, QStringLiteral("QD"), TQDXAskType::atDateTime);
    }

    TTestLabel label;
    // Starts with an entry that belongs in no list, so the first getter of a test fails its
    // comparison if it appends instead of replacing.
    QStringList list{QStringLiteral("left over")};
};

TEST_F(LabelFields, FieldListsWithTheirMarkers) {
    label.GetDataFields(list, "", true, true, true, true);
    EXPECT_EQ(list, (QStringList{"{T", "{N", "{L", "{F", "{B", "{D", "{P", "{G", "@A", "@B",
                                 "=Size", "?QT", "?QI", "?QN", "?QD"}));
    // A current binding that is not empty puts "-Unassign-" in front. With the flags off the
    // counters go, but the value list and the questions stay.
    label.GetDataFields(list, "{T", false, false, false, false);
    EXPECT_EQ(list, (QStringList{"-Unassign-", "{T", "{N", "{L", "{F", "{B", "{D", "{P", "{G",
                                 "=Size", "?QT", "?QI", "?QN", "?QD"}));

    // The first flag adds the signs and the second the counters. Questions keep their "?" even
    // without signs, and only the integer question qualifies here.
    label.GetIntFields(list, "", true, true);
    EXPECT_EQ(list, (QStringList{"{N", "{L", "@A", "@B", "?QI"}));
    label.GetIntFields(list, "x", false, false);
    EXPECT_EQ(list, (QStringList{"-Unassign-", "N", "L", "?QI"}));
    // Numbers are the integers plus the float field and the number question. The date field stays
    // out although its type stores a float.
    label.GetNumFields(list, "", true, true);
    EXPECT_EQ(list, (QStringList{"{N", "{L", "{F", "@A", "@B", "?QI", "?QN"}));
    label.GetNumFields(list, "", false, true);
    EXPECT_EQ(list, (QStringList{"N", "L", "F", "A", "B", "?QI", "?QN"}));
    // Of the fields only the string is text, yet questions of all four kinds are offered.
    label.GetTxtFields(list, "", true);
    EXPECT_EQ(list, (QStringList{"{T", "?QT", "?QI", "?QN", "?QD"}));
    label.GetTxtFields(list, "", false);
    EXPECT_EQ(list, (QStringList{"T", "?QT", "?QI", "?QN", "?QD"}));
    // Image fields carry a sign for their storage, "6" for Base64 and "[" for a blob, where
    // GetDataFields gives both "{".
    label.GetImgFields(list, "6P", true);
    EXPECT_EQ(list, (QStringList{"-Unassign-", "6P", "[G"}));
    label.GetImgFields(list, "", false);
    EXPECT_EQ(list, (QStringList{"P", "G"}));
}

// Mended: a CSV column carried the JSON sign, and choosing it bound the item as a JSON path.
TEST_F(LabelFields, CsvColumnsCarryTheFieldSign) {
    AddSource(*label.Data(), QStringLiteral("CsvFile"), TQDXDataType::dtyCsv,
              {{"Name", TQDXFieldType::ftString}, {"Number", TQDXFieldType::ftInt}});
    label.Data()->SetDataSel(QStringLiteral("CsvFile"));
    label.GetDataFields(list, "", false, false, false, false);
    // Only the first two entries are compared, because the fixture's value list and questions
    // follow the columns.
    EXPECT_EQ(list.mid(0, 2), (QStringList{"~Name", "~Number"}));
    label.GetTxtFields(list, "", true);
    EXPECT_EQ(list.front(), QStringLiteral("~Name"));
}

TEST_F(LabelFields, DatasetFieldsCarryTheTilde) {
    label.Data()->SetDataSel(QStringLiteral("orders"));
    label.GetIntFields(list, "", true, false);
    EXPECT_EQ(list, (QStringList{"~Id", "?QI"}));
    label.GetMasterDetailFields(list, kMaster + "Orders", false, false);
    EXPECT_EQ(list, (QStringList{"Id", "Logo", "Note"}));
    // The blob keeps its image sign "[" in a dataset source too; the other fields take "~".
    label.GetMasterDetailFields(list, kMaster + "Orders", true, false);
    EXPECT_EQ(list, (QStringList{"~Id", "[Logo", "~Note"}));
    // The last flag leaves out image fields, so Logo disappears.
    label.GetMasterDetailFields(list, kMaster + "Orders", true, true);
    EXPECT_EQ(list, (QStringList{"~Id", "~Note"}));
}

TEST_F(LabelFields, NoSourceSelected) {
    label.Data()->SetDataSel(QString());
    label.Data()->ClearListVal();
    label.Data()->ClearAskList();
    AddAsk(*label.Data(), QStringLiteral("Q"), TQDXAskType::atText);
    // Without a source the counters and the question can still be bound, and the current binding
    // "@A" still brings "-Unassign-".
    label.GetDataFields(list, "@A", true, false, false, false);
    EXPECT_EQ(list, (QStringList{"-Unassign-", "@A", "@B", "?Q"}));
    label.GetDataDetails(list, "", true);
    EXPECT_TRUE(list.isEmpty());
    // Items exists, but with nothing selected the master caption alone yields no fields.
    label.GetMasterDetailFields(list, kMaster + "Items", true, false);
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(LabelFields, DetailLists) {
    // The sign follows the detail's own type, so Parts gets "~" although its source is JSON.
    label.GetDetails(list, true);
    EXPECT_EQ(list, (QStringList{"{Lines", "~Parts"}));
    label.GetDetails(list, false);
    EXPECT_EQ(list, (QStringList{"Lines", "Parts"}));
    // Here details are marked ":" whatever their type, behind the master entry.
    label.GetDataDetails(list, "", true);
    EXPECT_EQ(list, (QStringList{kMaster + "ITEMS", ":Lines", ":Parts"}));
    label.GetDataDetails(list, ":Lines", false);
    EXPECT_EQ(list, (QStringList{"-Unassign-", "ITEMS", "Lines", "Parts"}));
    label.GetDetailFields(list, "x", "lines");
    EXPECT_EQ(list, (QStringList{"-Unassign-", "LinesQty"}));
    label.GetDetailFields(list, "", "Boxes");
    EXPECT_TRUE(list.isEmpty());
    // The ":" leads to a detail, matched regardless of case. Its fields come without a sign even
    // though signs are asked for.
    label.GetMasterDetailFields(list, ":PARTS", true, true);
    EXPECT_EQ(list, (QStringList{"PartsQty"}));
    label.GetMasterDetailFields(list, ":Boxes", true, true);
    EXPECT_TRUE(list.isEmpty());
    label.GetMasterDetailFields(list, kMaster + "Items", true, false);
    EXPECT_EQ(list, (QStringList{"{T", "{N", "{L", "{F", "{B", "{D", "6P", "[G"}));

    // The master entry is listed for a caption that no source has.
    label.Data()->SetDataSel(QStringLiteral("Gone"));
    label.GetDataDetails(list, "", true);
    EXPECT_EQ(list, (QStringList{kMaster + "Gone"}));
}

} // namespace
} // namespace qdx::test
