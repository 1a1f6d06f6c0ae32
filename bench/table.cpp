// FillData of an 8-column table with a footer on every column over 10,000 SQLite detail records:
// the row values, the eight statistics and the print layout of one label.
#include "runtime/items/table.h"
#include "runtime/data/data.h"
#include "runtime/data/dataset.h"
#include "runtime/data/sql_dataset.h"
#include "runtime/items/headless_items.h"
#include "support/label_stubs.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qdx;

namespace {

constexpr int kRecords = 10000;
// Must match the columns c1 to c8 of the SQL table, whose names are built from the column number
// below.
constexpr int kColumns = 8;

using TBenchLabel = test::THeadlessLabel;

void BM_FillData(benchmark::State& aState) {
    QTemporaryDir dir;
    {
        // The connection and everything that uses it live in this inner block, because Qt requires
        // that no database or query object still uses a connection when it is removed. Locals are
        // destroyed in reverse order, so the label goes before the dataset it points to, and the
        // dataset before the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "bench");
        db.setDatabaseName(dir.filePath(QStringLiteral("bench.db")));
        if (!db.open()) aState.SkipWithError("cannot open the database");
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE lines (c1, c2, c3, c4, c5, c6, c7, c8)"));
        // The recursive query counts from 1 to kRecords, so one statement writes all the rows. Row
        // 10 becomes 10, 20, 3, 5.0, 'sku10', 10, 100, 9990: a mix of whole numbers, fractions and
        // text for the statistics.
        q.exec(QStringLiteral("INSERT INTO lines WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                              "SELECT i + 1 FROM n WHERE i < %1) SELECT i, i * 2, i % 7, "
                              "i * 0.5, 'sku' || i, i % 100, i * i, 10000 - i FROM n")
                   .arg(kRecords));
        TQDXSqlDataset lines(db, QStringLiteral("SELECT * FROM lines"), QStringLiteral("Lines"));
        lines.Open();

        TBenchLabel label;
        TQDXData* data = label.Data();
        TQDXDatasetItem* master = data->Datasets().Add();
        master->SetCaption(QStringLiteral("Orders"));
        master->SetDataType(TQDXDataType::dtyDataset);
        // The master has no dataset of its own here, only this detail. The table asks for it below
        // by the name Lines, which the dataset was given when it was constructed.
        master->DataDetails().Add()->SetDataset(&lines);
        data->SetDataSel(QStringLiteral("Orders"));
        data->SetLinkData(true);

        auto* table = new THeadless<TQDXBaseTable>(&label, false);
        table->SetBase(1, 0, 0);
        table->SetBase(2, 100000, 30000);
        table->SetDetail(QStringLiteral("Lines"));
        // The column number doubles as the footer kind, so columns 1 to 8 each get a different
        // statistic.
        for (int c = 1; c <= kColumns; ++c)
            table->AddColumn(QString(), QStringLiteral("c%1").arg(c))
                ->ColumnFoot()
                ->SetFooter(static_cast<TQDXFooter>(c));
        for (auto _ : aState) {
            table->FillData(false);
            benchmark::DoNotOptimize(table->PrintCount());
        }
        // An item is one detail record, so the reported rate is records per second, not tables.
        aState.SetItemsProcessed(aState.iterations() * kRecords);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
}
BENCHMARK(BM_FillData)->Unit(benchmark::kMillisecond);

} // namespace
