/*
 * Runs TQDXSqlDataset and the record cursor of TQDXData against a real SQLite file. Set-up opens
 * only the master query; the detail query stays closed until a test opens it with an order id.
 * Cursor tests link the master through UseMaster, adjust the repetition, call Reset to work out
 * the label count, and then step with Next while reading ids from the master itself. The other
 * tests cover field types, value conversion and missing data.
 */
#include "data_fixture.h"
#include "runtime/core/errors.h"
#include "runtime/data/sql_dataset.h"
#include "support/qt_print.h"
#include "support/sqlite_file.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace qdx;

namespace {

// A SQLite file with a master table of orders and a detail table of their lines.
class SqlData : public ::testing::Test {
protected:
    void SetUp() override {
        // The rows carry the edge cases: copies of 2, 0 and 3 for the repeat column, NULL in a
        // blob and in a date, and an order 2 without lines. If the file cannot be created, the
        // fatal check ends set-up and GoogleTest skips the test body.
        ASSERT_TRUE(fSql.Create(
            {"CREATE TABLE orders (id INTEGER, customer TEXT, total REAL, paid BOOLEAN, "
             "copies INT, logo BLOB, placed TEXT)",
             "INSERT INTO orders VALUES (1, 'Ann', 12.5, 1, 2, x'89504E47', "
             "'2024-03-01T10:30:00')",
             "INSERT INTO orders VALUES (2, 'Bob', 7.25, 0, 0, NULL, '2024-03-02')",
             "INSERT INTO orders VALUES (3, 'Cy', 1, 1, 3, NULL, NULL)",
             "CREATE TABLE lines (order_id INTEGER, sku TEXT, qty INTEGER)",
             "INSERT INTO lines VALUES (1, 'a', 1), (1, 'b', 2), (3, 'c', 5)"}));
        master = std::make_unique<TQDXSqlDataset>(
            fSql.Db(), QStringLiteral("SELECT * FROM orders ORDER BY id"),
            QStringLiteral("Orders"));
        // The placeholder is filled by the value passed to Open, so this dataset cannot be opened
        // here together with the master.
        detail = std::make_unique<TQDXSqlDataset>(
            fSql.Db(), QStringLiteral("SELECT sku, qty FROM lines WHERE order_id = ? ORDER BY sku"),
            QStringLiteral("Lines"));
        master->Open();
    }
    // fSql is declared last and therefore destroyed first, while both datasets were built on its
    // database. Resetting them here lets them go before it does.
    void TearDown() override {
        master.reset();
        detail.reset();
    }
    // Selects the master dataset as the merge source.
    void UseMaster() {
        // The new entry gets its caption "Orders" from the dataset, so SetDataset has to come
        // before the selection by that name. Reset is left to the caller, who may first set a
        // repetition or a repeat field.
        TQDXDatasetItem* entry = data.Datasets().Add();
        entry->SetDataset(master.get());
        data.SetDataSel(QStringLiteral("orders"));
        data.SetLinkData(true);
    }
    // Reads the id before each Next, so the first value belongs to the record the cursor already
    // stands on. The id comes from the master and not from data, which shows that the dataset
    // itself moves along.
    std::vector<int32_t> Walk(int aCount) {
        std::vector<int32_t> seen;
        for (int i = 0; i < aCount; ++i) {
            seen.push_back(master->FieldByName(QStringLiteral("id")).AsInteger());
            data.Next();
        }
        return seen;
    }

    test::TTempFiles files;
    test::TDataOwner owner;
    TQDXData data{&owner};
    std::unique_ptr<TQDXSqlDataset> master;
    std::unique_ptr<TQDXSqlDataset> detail;

private:
    test::TSqliteFile fSql{QStringLiteral("orders.db")};
};

TEST_F(SqlData, EntryTakesTheDatasetFieldsWithTheirTypes) {
    TQDXDatasetItem* entry = data.Datasets().Add();
    entry->SetDataset(master.get());
    EXPECT_EQ(entry->Caption(), "Orders");
    EXPECT_EQ(entry->DataType(), TQDXDataType::dtyDataset);
    struct Expected {
        const char* name;
        TQDXFieldType type;
    };
    // SQLite declares dates as text; the driver reports them as strings.
    const Expected expected[] = {
        {"id", TQDXFieldType::ftInt},       {"customer", TQDXFieldType::ftString},
        {"total", TQDXFieldType::ftFloat},  {"paid", TQDXFieldType::ftBool},
        {"copies", TQDXFieldType::ftInt},   {"logo", TQDXFieldType::ftBlobImg},
        {"placed", TQDXFieldType::ftString}};
    // A fatal check, because the loop below asks for seven fields and would run past the end of a
    // shorter list.
    ASSERT_EQ(entry->Fields().Count(), 7);
    for (int32_t i = 0; i < 7; ++i) {
        const TQDXFieldItem* field = entry->Fields().GetItem(i);
        EXPECT_EQ(field->Name(), QString::fromLatin1(expected[i].name));
        EXPECT_EQ(field->Caption(), field->Name());
        EXPECT_EQ(field->FieldType(), expected[i].type) << expected[i].name;
    }
}

TEST_F(SqlData, EntryWithFieldsKeepsThem) {
    TQDXDatasetItem* entry = data.Datasets().Add();
    entry->SetCaption(QStringLiteral("Mine"));
    // With a caption and a field already present, attaching the dataset replaces neither; an entry
    // without them would take "Orders" and seven fields.
    entry->Fields().Add()->SetName(QStringLiteral("customer"));
    entry->SetDataset(master.get());
    EXPECT_EQ(entry->Caption(), "Mine");
    ASSERT_EQ(entry->Fields().Count(), 1);
    // A field named later takes its type from the dataset; an unknown name fails after storing.
    TQDXFieldItem* total = entry->Fields().Add();
    // The column is called total, so the type can only be found by a lookup that ignores case.
    total->SetName(QStringLiteral("TOTAL"));
    EXPECT_EQ(total->FieldType(), TQDXFieldType::ftFloat);
    TQDXFieldItem* bad = entry->Fields().Add();
    EXPECT_THROW(bad->SetName(QStringLiteral("nope")), EQDXError);
    EXPECT_EQ(bad->Name(), "nope");
}

TEST_F(SqlData, FieldKindsFromDriverTypes) {
    using K = TQDXDbFieldKind;
    // The last pair is a type without a database counterpart: it maps to fkUnknown instead of
    // failing.
    const std::pair<QMetaType::Type, K> cases[] = {
        {QMetaType::Short, K::fkSmallInt},     {QMetaType::Int, K::fkInteger},
        {QMetaType::UInt, K::fkWord},          {QMetaType::UChar, K::fkByte},
        {QMetaType::LongLong, K::fkLargeInt},  {QMetaType::Bool, K::fkBoolean},
        {QMetaType::Double, K::fkFloat},       {QMetaType::QDate, K::fkDate},
        {QMetaType::QTime, K::fkTime},         {QMetaType::QDateTime, K::fkDateTime},
        {QMetaType::QByteArray, K::fkBlob},    {QMetaType::QString, K::fkString},
        {QMetaType::QVariantMap, K::fkUnknown}};
    for (const auto& [type, kind] : cases)
        EXPECT_EQ(DbFieldKindOf(QMetaType(type)), kind) << type;
    // The kinds the host's datasets may report that SQLite never does.
    EXPECT_EQ(FieldTypeOfDbKind(K::fkDateTime), TQDXFieldType::ftDateTimeFloat);
    EXPECT_EQ(FieldTypeOfDbKind(K::fkCurrency), TQDXFieldType::ftFloat);
    EXPECT_EQ(FieldTypeOfDbKind(K::fkGraphic), TQDXFieldType::ftBlobImg);
    // A large integer from a database becomes a string field, whereas a JSON number of that size
    // gets ftInt64.
    EXPECT_EQ(FieldTypeOfDbKind(K::fkLargeInt), TQDXFieldType::ftString);
}

TEST_F(SqlData, ValuesOfTheCurrentRecord) {
    EXPECT_EQ(master->RecordCount(), 3);
    EXPECT_EQ(master->FieldByName(QStringLiteral("Customer")).AsString(), "Ann");
    EXPECT_DOUBLE_EQ(master->FieldByName(QStringLiteral("total")).AsFloat(), 12.5);
    // The column holds text, so AsDateTime has to parse the string '2024-03-01T10:30:00'.
    EXPECT_EQ(master->FieldByName(QStringLiteral("placed")).AsDateTime(),
              ToTDateTime(QDateTime(QDate(2024, 3, 1), QTime(10, 30))));
    QBuffer blob;
    blob.open(QIODevice::WriteOnly);
    master->FieldByName(QStringLiteral("logo")).SaveToStream(blob);
    // The hex escape ends before P, which is no hex digit, so the literal holds the four bytes
    // inserted as x'89504E47'.
    EXPECT_EQ(blob.data(), QByteArray("\x89PNG"));
    // The two lookups differ on a missing name: FindField returns null, FieldByName throws.
    EXPECT_EQ(master->FindField(QStringLiteral("missing")), nullptr);
    EXPECT_THROW(master->FieldByName(QStringLiteral("missing")), EQDXError);
    EXPECT_THROW(master->FieldByName(QStringLiteral("customer")).AsInteger(), EConvertError);
}

TEST_F(SqlData, DetailFollowsTheMasterRecord) {
    struct Case {
        int32_t recNo;
        QStringList skus;
    };
    // The query is ordered by id, so record number and id are the same here. Order 2 has no lines
    // and must give an empty list.
    for (const Case& c : {Case{1, {"a", "b"}}, Case{2, {}}, Case{3, {"c"}}}) {
        master->SetRecNo(c.recNo);
        // Opening again with another id runs the query for the current order; nothing links the
        // two datasets automatically in this test.
        detail->Open({master->FieldByName(QStringLiteral("id")).AsInteger()});
        QStringList skus;
        for (detail->First(); !detail->Eof(); detail->Next())
            skus << detail->FieldByName(QStringLiteral("sku")).AsString();
        EXPECT_EQ(skus, c.skus) << c.recNo;
        EXPECT_EQ(detail->RecordCount(), c.skus.size());
    }
}

TEST_F(SqlData, CursorWithRepetition) {
    owner.Repetition = 2;
    UseMaster();
    data.Reset();
    // Three records, each repeated twice, make six labels.
    EXPECT_EQ(data.Numlabels(), 6);
    EXPECT_TRUE(data.HasData());
    EXPECT_FALSE(master->ControlsDisabled());
    // The first six reads give each id twice. The two steps beyond the end stay on the last
    // record, and Pos() is still 3 because it counts records and not labels.
    EXPECT_EQ(Walk(8), std::vector<int32_t>({1, 1, 2, 2, 3, 3, 3, 3}));
    EXPECT_EQ(data.Pos(), 3);
}

TEST_F(SqlData, CursorWithRepeatColumn) {
    UseMaster();
    data.SetFieldRepeat(QStringLiteral("copies"));
    data.Reset();
    // The column gives 2 + 0 + 3 = 5 labels. Walking still stops once on record 2, whose count is
    // 0, so the ids of all three records show up in six reads.
    EXPECT_EQ(data.Numlabels(), 5);
    EXPECT_EQ(Walk(6), std::vector<int32_t>({1, 1, 2, 3, 3, 3}));
    // First also restarts the repetition within the record, so id 1 comes twice again.
    data.First();
    EXPECT_EQ(Walk(2), std::vector<int32_t>({1, 1}));
}

TEST_F(SqlData, UnknownRepeatFieldIsDropped) {
    owner.Repetition = 3;
    UseMaster();
    data.SetFieldRepeat(QStringLiteral("nope"));
    data.Reset();
    // Reset clears the unknown name and falls back to the owner's repetition: 3 records times 3
    // give 9 labels.
    EXPECT_EQ(data.FieldRepeat(), "");
    EXPECT_EQ(data.Numlabels(), 9);
}

TEST_F(SqlData, SetPosBounds) {
    UseMaster();
    data.Reset();
    data.SetPos(3);
    EXPECT_EQ(master->RecNo(), 3);
    EXPECT_EQ(data.Pos(), 3);
    // Positions run from 1 to the record count. The values just outside are ignored without an
    // error and leave both the cursor and the dataset where they were.
    for (int32_t p : {0, 4}) {
        data.SetPos(p);
        EXPECT_EQ(data.Pos(), 3) << p;
        EXPECT_EQ(master->RecNo(), 3) << p;
    }
}

TEST_F(SqlData, EntryWithoutDatasetOrEmptyResultHasNoData) {
    TQDXDatasetItem* entry = data.Datasets().Add();
    entry->SetCaption(QStringLiteral("Nothing"));
    // The type is set by hand because no dataset has been attached that could supply it.
    entry->SetDataType(TQDXDataType::dtyDataset);
    data.SetDataSel(QStringLiteral("Nothing"));
    data.SetLinkData(true);
    data.Reset();
    EXPECT_FALSE(data.HasData());

    // No line belongs to order 99, so the attached dataset is open but empty. Reset has to judge
    // the entry afresh after the change.
    detail->Open({99});
    entry->SetDataset(detail.get());
    data.Reset();
    EXPECT_FALSE(data.HasData());
    EXPECT_EQ(data.Numlabels(), 0);
}

} // namespace
