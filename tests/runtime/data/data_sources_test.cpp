/*
 * Checks how a data engine and its collections of sources behave in memory, without reading
 * records from them. A dataset entry holds fields and details, and a detail holds fields of its
 * own; assigning copies these down the tree. The engine picks its current entry by caption and
 * takes its data type from it, so entries have to exist before the selection is made. The last
 * test follows one engine through CSV, JSON, copying and clearing.
 */
#include "data_fixture.h"
#include "runtime/core/errors.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace qdx;

namespace {

// A master entry with one field and one detail with one field.
TQDXDatasetItem* AddMaster(TQDXDatasets& aDatasets, const QString& aCaption, TQDXDataType aType) {
    // Field and detail names are built from the caption, so the caption "M" gives the field MField
    // and the detail MDetail, and a copy can be traced back to its source.
    TQDXDatasetItem* entry = aDatasets.Add();
    entry->SetCaption(aCaption);
    entry->SetDataType(aType);
    TQDXFieldItem* field = entry->Fields().Add();
    field->SetName(aCaption + QStringLiteral("Field"));
    // The type is set after the name because SetName puts the type back to ftString; in the other
    // order ftInt would be lost.
    field->SetType(TQDXFieldType::ftInt);
    field->SetFloatAsDateTime(true);
    TQDXDetailItem* detail = entry->DataDetails().Add();
    detail->SetCaption(aCaption + QStringLiteral("Detail"));
    detail->Fields().Add()->SetName(QStringLiteral("d"));
    return entry;
}

// Setting a name resets the type to ftString and fills the caption if it is still empty. A second
// name leaves the caption alone, so a caption, once there, survives renaming. Until a name is
// given, DisplayName falls back to the class name.
TEST(DataSources, FieldNameGivesTextTypeAndDefaultCaption) {
    test::TDataOwner owner;
    TQDXDatasets datasets(&owner);
    for (TQDXDataType type :
         {TQDXDataType::dtyJson, TQDXDataType::dtyCsv, TQDXDataType::dtyDataset}) {
        TQDXDatasetItem* entry = datasets.Add();
        entry->SetDataType(type); // a dataset kind without a dataset behaves the same
        TQDXFieldItem* field = entry->Fields().Add();
        EXPECT_EQ(field->DisplayName(), "TQDXFieldItem");
        field->SetType(TQDXFieldType::ftFloat);
        field->SetName(QStringLiteral("Qty"));
        EXPECT_EQ(field->FieldType(), TQDXFieldType::ftString);
        EXPECT_EQ(field->Caption(), "Qty");
        EXPECT_EQ(field->DisplayName(), "Qty");
        field->SetName(QStringLiteral("Other"));
        EXPECT_EQ(field->Caption(), "Qty");
    }
    EXPECT_EQ(datasets.GetOwner(), &owner);
    // The field collection belongs to its entry, not to the owner of the whole collection.
    EXPECT_EQ(datasets.GetItem(0)->Fields().GetOwner(), datasets.GetItem(0));
}

TEST(DataSources, AssignCopiesWhatEachEntryKindOwns) {
    TQDXDatasets source(nullptr);
    TQDXDatasetItem* master = AddMaster(source, QStringLiteral("M"), TQDXDataType::dtyJson);
    TQDXDatasets target(nullptr);

    // A master entry from a master: fields, caption, kind and details.
    TQDXDatasetItem* copy = target.Add();
    copy->Assign(*master);
    EXPECT_EQ(copy->Caption(), "M");
    EXPECT_EQ(copy->DataType(), TQDXDataType::dtyJson);
    ASSERT_EQ(copy->Fields().Count(), 1);
    EXPECT_EQ(copy->Fields().GetItem(0)->Name(), "MField");
    EXPECT_EQ(copy->Fields().GetItem(0)->FieldType(), TQDXFieldType::ftInt);
    EXPECT_TRUE(copy->Fields().GetItem(0)->FloatAsDateTime());
    ASSERT_EQ(copy->DataDetails().Count(), 1);
    EXPECT_EQ(copy->DataDetails().GetItem(0)->Caption(), "MDetail");
    EXPECT_EQ(copy->DataDetails().GetItem(0)->Fields().Count(), 1);

    // A master entry from a detail: its fields, caption and kind; the details stay.
    const TQDXDetailItem* detail = master->DataDetails().GetItem(0);
    // A detail has no kind and no details to give. The kind therefore becomes dtyNone, while the
    // detail copied from the master before is still there, which is why the count stays 1.
    copy->Assign(*detail);
    EXPECT_EQ(copy->Caption(), "MDetail");
    EXPECT_EQ(copy->DataType(), TQDXDataType::dtyNone);
    EXPECT_EQ(copy->Fields().GetItem(0)->Name(), "d");
    EXPECT_EQ(copy->DataDetails().Count(), 1);

    // The collections copy item by item.
    TQDXDatasets whole(nullptr);
    // The target starts with an entry of its own to show that Assign replaces the content: the
    // count afterwards is 1, not 2.
    AddMaster(whole, QStringLiteral("Old"), TQDXDataType::dtyCsv);
    whole.Assign(source);
    ASSERT_EQ(whole.Count(), 1);
    EXPECT_EQ(whole.GetItem(0)->Caption(), "M");
    EXPECT_EQ(whole.GetItem(0)->DataDetails().GetItem(0)->Caption(), "MDetail");
    whole.Insert(0)->SetCaption(QStringLiteral("First"));
    EXPECT_EQ(whole.GetItem(0)->Caption(), "First");
    EXPECT_EQ(whole.GetItem(1)->Caption(), "M");
    // With two entries the valid indexes are 0 and 1, and 3 lies beyond the position for
    // appending. A refused call leaves the collection unchanged, as the final count shows.
    EXPECT_THROW(whole.GetItem(2), ERangeError);
    EXPECT_THROW(whole.Insert(3), ERangeError);
    EXPECT_THROW(whole.Delete(-1), ERangeError);
    EXPECT_EQ(whole.Count(), 2);
}

// Captions are compared ignoring ASCII case, and the first match wins: "ORDERS" fits both entries,
// but the JSON one was added first. GetDetail searches the details of the selected entry, so it
// finds nothing once the selection matches no entry.
TEST(DataSources, SelectionTakesTheKindOfTheEntry) {
    test::TDataOwner owner;
    TQDXData data(&owner);
    AddMaster(data.Datasets(), QStringLiteral("Orders"), TQDXDataType::dtyJson);
    AddMaster(data.Datasets(), QStringLiteral("orders"), TQDXDataType::dtyCsv);
    data.SetDataSel(QStringLiteral("ORDERS"));
    EXPECT_EQ(data.DataType(), TQDXDataType::dtyJson);
    EXPECT_EQ(data.GetDetail(QStringLiteral("ordersdetail")),
              data.Datasets().GetItem(0)->DataDetails().GetItem(0));
    data.SetDataSel(QStringLiteral("none"));
    EXPECT_EQ(data.DataType(), TQDXDataType::dtyNone);
    EXPECT_EQ(data.GetDetail(QStringLiteral("ordersdetail")), nullptr);
    // Unlike SetDataSel, this sets the kind to dtyDataset even though no entry has that caption
    // yet, so the kind alone doesn't prove that a current dataset exists.
    data.MigrateDataSel(QStringLiteral("Later"));
    EXPECT_EQ(data.DataType(), TQDXDataType::dtyDataset);
    EXPECT_EQ(data.CurrentDataset(), nullptr);
    // Only ASCII letters fold: "É" and "é" differ.
    AddMaster(data.Datasets(), QString::fromUtf8("Été"), TQDXDataType::dtyJson);
    EXPECT_EQ(data.GetDataset(QString::fromUtf8("éTÉ")), nullptr);
    EXPECT_NE(data.GetDataset(QString::fromUtf8("ÉTé")), nullptr);
}

TEST(DataSources, CsvFieldTypeAndEngineAssign) {
    test::TTempFiles files;
    test::TDataOwner owner;
    TQDXData data(&owner);
    EXPECT_FALSE(data.SetCsvField(0, TQDXFieldType::ftInt)); // no CSV entry yet
    data.SetCsvData(files.Write("a.csv", "A;B\n"), true, TQDXCsvSep::scvSemicolon,
                    TQDXCsvQuote::scqNone);
    EXPECT_FALSE(data.SetCsvField(-1, TQDXFieldType::ftInt));
    // The file has two columns, yet index 5 also returns true. The result tells that a CSV entry
    // exists and the index isn't negative, not that such a column was found.
    EXPECT_TRUE(data.SetCsvField(5, TQDXFieldType::ftInt));
    EXPECT_TRUE(data.SetCsvField(1, TQDXFieldType::ftFloat));
    EXPECT_EQ(data.Datasets().GetItem(0)->Fields().GetItem(1)->FieldType(), TQDXFieldType::ftFloat);

    // The JSON array r gets an entry beside the CSV one, which makes the two datasets counted in
    // the copy below.
    data.SetJson(QStringLiteral(R"({"r": [{"x": 1}]})"));
    data.SetDataSel(QStringLiteral("r"));
    data.SetLinkData(true);
    data.SetSaveJson(true);
    data.SetFieldRepeat(QStringLiteral("x"));
    data.AddListVal(QStringLiteral("L"));
    data.AddAskVal(QStringLiteral("Q"));
    TQDXData copy(&owner);
    copy.Assign(data);
    EXPECT_EQ(copy.Datasets().Count(), 2);
    EXPECT_EQ(copy.Json(), data.Json());
    EXPECT_EQ(copy.DataSel(), "r");
    EXPECT_EQ(copy.DataType(), TQDXDataType::dtyJson);
    EXPECT_TRUE(copy.LinkData());
    EXPECT_TRUE(copy.SaveJson());
    EXPECT_EQ(copy.FieldRepeat(), "x");
    EXPECT_EQ(copy.CsvFileName(), data.CsvFileName());
    EXPECT_EQ(copy.CsvSep(), TQDXCsvSep::scvSemicolon);
    EXPECT_EQ(copy.CsvQuote(), TQDXCsvQuote::scqNone);
    // Assign carries the sources and their settings over but leaves out value lists and questions,
    // although the source engine holds one of each.
    EXPECT_EQ(copy.NumListVal(), 0);
    EXPECT_EQ(copy.NumQuestions(), 0);

    data.ClearSources();
    EXPECT_FALSE(data.LinkData());
    EXPECT_EQ(data.Json(), "");
    EXPECT_EQ(data.CsvFileName(), "");
}

} // namespace
