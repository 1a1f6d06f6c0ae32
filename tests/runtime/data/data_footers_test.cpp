/*
 * Checks the figures and the cursor that TQDXData offers over the detail records of its current
 * master record. The details are first arrays nested in JSON orders and then the rows of a SQLite
 * query. SetPos or Reset chooses the master; FirstDetail returns the number of its details and
 * goes to the first, NextDetail steps on, and DataDetailValue reads a field. GetDetailCalc makes
 * its own pass over the details and keeps the values it read in CalcFoot.
 */
#include "data_fixture.h"
#include "runtime/core/errors.h"
#include "runtime/data/sql_dataset.h"
#include "support/qt_print.h"
#include "support/sqlite_file.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// A fixed locale keeps the decimal point in the expected texts the same on every machine.
const QLocale kPoint(QLocale::English, QLocale::UnitedStates);

// One order per value set; the detail lines carry the quantities q.
const char* const kOrders = R"({"orders": [
  {"id": 1, "lines": [{"q": 2}, {"q": 4}, {"q": 6}]},
  {"id": 2, "lines": [{"q": 5}, {"q": 1}, {"q": 3}]},
  {"id": 3, "lines": [{"q": 4}, {"q": 1}, {"q": 3}, {"q": 2}]},
  {"id": 4, "lines": []},
  {"id": 5, "lines": [{"q": 7.5}]},
  {"id": 6, "lines": [{"q": 1}, {"x": 1}, {"q": "9"}]},
  {"id": 7}]})";

class DataFooters : public ::testing::Test {
protected:
    // Reset has to come last: until it reads the first order there is no master record, and the
    // detail lists are empty.
    void SetUp() override {
        data.SetJson(QString::fromUtf8(kOrders));
        data.SetDataSel(QStringLiteral("orders"));
        data.SetLinkData(true);
        data.Reset();
    }
    // The orders are stored in the order of their ids, so aOrder is both the id and the record
    // number that SetPos takes.
    QString Calc(int32_t aOrder, TQDXFooter aType, const QString& aFormat = QString()) {
        data.SetPos(aOrder);
        return data.GetDetailCalc(QStringLiteral("lines"), QStringLiteral("q"), aFormat, aType,
                                  kPoint);
    }

    TDataOwner owner;
    TQDXData data{&owner};
};

TEST_F(DataFooters, StatisticsOverTheDetailRecords) {
    using F = TQDXFooter;
    struct Case {
        int32_t order;
        TQDXFooter type;
        const char* expected;
    };
    // Variance divides by the number of values less one. For {2, 4, 6} the squared distances from
    // 4 add up to 8, and 8 / 2 = 4; for {4, 1, 3, 2} they add up to 5, and 5 / 3 is shown with 15
    // digits. An even number of values takes the mean of the middle two as the median: (2 + 3) / 2
    // = 2.5. Order 6 is read as 1, 0, 0, so its text "9" adds nothing.
    const Case cases[] = {
        // {2, 4, 6}
        {1, F::foNone, "0"},
        {1, F::foCount, "3"},
        {1, F::foMin, "2"},
        {1, F::foMax, "6"},
        {1, F::foSum, "12"},
        {1, F::foMean, "4"},
        {1, F::foMedian, "4"},
        {1, F::foVariance, "4"},
        {1, F::foStdDev, "2"},
        // {5, 1, 3}
        {2, F::foMedian, "3"},
        {2, F::foMean, "3"},
        {2, F::foVariance, "4"},
        // {4, 1, 3, 2}
        {3, F::foMedian, "2.5"},
        {3, F::foSum, "10"},
        {3, F::foVariance, "1.66666666666667"},
        // One value: no spread.
        {5, F::foVariance, "0"},
        {5, F::foStdDev, "0"},
        {5, F::foMedian, "7.5"},
        // A missing member and a text count 0.
        {6, F::foCount, "3"},
        {6, F::foSum, "1"},
        {6, F::foMin, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Calc(c.order, c.type), c.expected)
            << "order " << c.order << ", footer " << static_cast<int>(c.type);
}

TEST_F(DataFooters, EmptyDetailGivesZeroCountAndSumAndNothingElse) {
    using F = TQDXFooter;
    // Order 4 has an empty array, order 7 no member at all.
    for (const int32_t order : {4, 7}) {
        EXPECT_EQ(Calc(order, F::foCount), "0") << order;
        EXPECT_EQ(Calc(order, F::foSum), "0") << order;
        EXPECT_EQ(Calc(order, F::foCount, "0.00"), "0.00") << order;
        // These figures have no value without records, so the result is an empty text even with a
        // format, which would otherwise turn it into a zero.
        for (const TQDXFooter type :
             {F::foMin, F::foMax, F::foMean, F::foMedian, F::foVariance, F::foStdDev})
            EXPECT_EQ(Calc(order, type, "0.00"), "") << order << " " << static_cast<int>(type);
    }
}

TEST_F(DataFooters, FormatAndValuesKept) {
    EXPECT_EQ(Calc(1, TQDXFooter::foMean, "0.00"), "4.00");
    EXPECT_EQ(Calc(3, TQDXFooter::foMedian), "2.5");
    // The median sorts the kept values in place.
    EXPECT_EQ(data.CalcFoot(), (std::vector<double>{1, 2, 3, 4}));
}

TEST_F(DataFooters, LinkOffUnknownAndUntypedDetails) {
    TQDXDetailItem* untyped = data.GetDataset(QStringLiteral("orders"))->DataDetails().Add();
    untyped->SetCaption(QStringLiteral("notes"));
    // A detail with a caption but no data type gives the field name back as its text. An unknown
    // detail gives an empty text, and so does a known one once the link is off.
    EXPECT_EQ(data.GetDetailCalc("notes", "q", "", TQDXFooter::foSum), "q");
    EXPECT_EQ(data.GetDetailCalc("parts", "q", "", TQDXFooter::foSum), "");
    data.SetLinkData(false);
    EXPECT_EQ(data.GetDetailCalc("lines", "q", "", TQDXFooter::foSum), "");
}

TEST_F(DataFooters, DetailCursorWalksTheCurrentMasterRecord) {
    data.SetPos(2);
    ASSERT_EQ(data.FirstDetail("LINES"), 3);
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        seen.append(data.DataDetailValue("lines", "q", "0.0", kPoint));
        data.NextDetail("lines");
    }
    EXPECT_EQ(seen, (QStringList{"5.0", "1.0", "3.0"}));
    // The cursor stops one past the last record, where reading fails.
    data.NextDetail("lines");
    // Detail positions count from 0, so 3 is one past the last of three records. The fourth
    // NextDetail did not move beyond it.
    EXPECT_EQ(data.GetDetail("lines")->Pos(), 3);
    EXPECT_THROW(data.DataDetailValue("lines", "q", ""), ERangeError);

    data.SetPos(7);
    EXPECT_EQ(data.FirstDetail("lines"), 0);
    EXPECT_EQ(data.FirstDetail("parts"), 0);
    // Reading from a detail that does not exist gives an empty text, while reading past the end of
    // one that does exist is an error.
    EXPECT_EQ(data.DataDetailValue("parts", "q", ""), "");
}

// Mended: before the first record is read a detail list threw "List index (-1) out of bounds"
// from a design view's repaint; with no master record it has no records.
TEST(DataDetails, BeforeTheFirstRecordADetailListIsEmpty) {
    TDataOwner owner;
    TQDXData data{&owner};
    data.SetJson(QString::fromUtf8(kOrders));
    data.SetDataSel(QStringLiteral("orders"));
    data.SetLinkData(true);
    EXPECT_EQ(data.FirstDetail("lines"), 0);
    data.Reset();
    EXPECT_EQ(data.FirstDetail("lines"), 3);
}

// Footers and the detail cursor over a SQLite detail dataset.
TEST(DataSqlFooters, DatasetDetailIsWalkedToItsEnd) {
    TSqliteFile file(QStringLiteral("lines.db"));
    ASSERT_TRUE(file.Create({"CREATE TABLE lines (sku TEXT, qty INTEGER, price REAL)",
                             "INSERT INTO lines VALUES ('a', 2, 1.5), ('b', 4, 2.5), "
                             "('c', 6, 3.0)"}));
    // The sort order fixes which row the cursor meets first, which the reads below depend on.
    TQDXSqlDataset lines(file.Db(), QStringLiteral("SELECT * FROM lines ORDER BY sku"),
                         QStringLiteral("Lines"));
    lines.Open();

    TDataOwner owner;
    // Declared after lines and owner, so it is destroyed before the two objects it holds pointers
    // to.
    TQDXData data(&owner);
    TQDXDatasetItem* master = data.Datasets().Add();
    master->SetCaption(QStringLiteral("Orders"));
    master->SetDataType(TQDXDataType::dtyDataset);
    // No caption is given here; the detail is found below by the name Lines, which was passed to
    // the dataset.
    master->DataDetails().Add()->SetDataset(&lines);
    data.SetDataSel(QStringLiteral("Orders"));
    data.SetLinkData(true);

    // No Reset is needed here, unlike with the JSON orders: the rows come from the open dataset
    // and not from a master record.
    EXPECT_EQ(data.FirstDetail("Lines"), 3);
    EXPECT_EQ(data.DataDetailValue("Lines", "sku", ""), "a");
    data.NextDetail("Lines");
    EXPECT_EQ(data.DataDetailValue("Lines", "qty", "00"), "04");
    // The cursor stood on the second row, yet the result 4 is that of all three quantities 2, 4
    // and 6. The calculation moves the dataset itself and leaves it at its end.
    EXPECT_EQ(data.GetDetailCalc("Lines", "qty", "", TQDXFooter::foVariance, kPoint), "4");
    EXPECT_TRUE(lines.Eof());
    // Starting from the end, the sum is still 1.5 + 2.5 + 3.0 = 7, so each calculation goes back
    // to the first row.
    EXPECT_EQ(data.GetDetailCalc("Lines", "price", "0.00", TQDXFooter::foSum, kPoint), "7.00");
    EXPECT_EQ(data.GetDetailCalc("Lines", "sku", "", TQDXFooter::foMax, kPoint), "0");
    // A column the query lacks is an error, while a member missing from a JSON record counts 0.
    EXPECT_THROW(data.GetDetailCalc("Lines", "weight", "", TQDXFooter::foSum), EQDXError);
}

} // namespace
} // namespace qdx::test
