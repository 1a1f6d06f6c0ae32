// The print layout and Print of an 8-column table whose cells wrap onto two lines, into a
// 300-dpi page, at 100 and 1,000 detail records: each printed label lays its rows out again, so
// the time should grow with the records and no faster.

#include "print_page.h"
#include "runtime/data/data.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/renderers/table.h"

#include <QStringList>
#include <benchmark/benchmark.h>

using namespace qdx;
using namespace qdx::vcl;

namespace {

constexpr int kColumns = 8;

// The table over the state's count of detail records, put on the page by aRun: our print, or Qt
// replaying it.
template <class TRun> void TablePrint(benchmark::State& state, TRun aRun) {
    const auto records = static_cast<int>(state.range(0));
    TQDXLabelVCL label;
    QStringList lines;
    for (int i = 1; i <= records; ++i) {
        QStringList fields;
        for (int c = 1; c <= kColumns; ++c)
            fields << QStringLiteral(R"("f%1": "item %2 lot %3")").arg(c).arg(i).arg(i * c);
        lines << QLatin1Char('{') + fields.join(',') + QLatin1Char('}');
    }
    TQDXData& data = *label.Data();
    data.SetJson(QStringLiteral(R"({"r": [{"lines": [%1]}]})").arg(lines.join(',')));
    data.SetDataSel(QStringLiteral("r"));
    data.SetLinkData(true);
    data.Reset();

    // Tall enough for every record's two-line row.
    TQDXTable* table =
        TQDXFactory::AddBaseTable(&label, 5000, 5000, 200000, 20000 + int64_t(records) * 12000);
    table->SetDetail(QStringLiteral("lines"));
    for (int c = 1; c <= kColumns; ++c) {
        TQDXColumn* column =
            table->AddColumn(QStringLiteral("Col %1").arg(c), QStringLiteral("f%1").arg(c));
        column->ColumnRow()->SetHeight(5);
        column->ColumnRow()->SetFontHeight(3);
        column->ColumnFoot()->SetFooter(TQDXFooter::foCount);
    }
    table->CalcValues(0);

    aRun(state, *table, 2480, 3508);
    if (table->PrintCount() != records) state.SkipWithError("not every record was laid out");
    state.SetItemsProcessed(state.iterations() * records);
}

void BM_TablePrint(benchmark::State& state) {
    TablePrint(state, qdx::bench::PrintOnPage);
}

// Goal: BM_TablePrint at least 0.8 times the replay's rate.
void BM_TablePrint_QtReplay(benchmark::State& state) {
    TablePrint(state, qdx::bench::ReplayOnPage);
}

BENCHMARK(BM_TablePrint)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablePrint_QtReplay)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

// The renderer measures fonts, which needs an application object.
int main(int argc, char** argv) {
    return qdx::bench::RunWithApplication(argc, argv);
}
