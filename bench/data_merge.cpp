// Records per second through Reset and Next for a large CSV file and a large JSON array.
#include "runtime/data/data.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qdx;

namespace {

// Builds a source of this many records, binds it to a TQDXData and then times full passes over it.
// Writing the CSV file or the JSON text and setting up the data object happen before Walk starts
// its loop, so they stay out of the figures. Walk's item count rests on this constant, not on what
// the data object reports.
constexpr int kRecords = 100000;

class TBenchOwner : public IQDXDataOwner {
public:
    int32_t DataNumLabs() const override { return 1; }
    int32_t DataRepetition() const override { return 1; }
    TQDXFillType DataFillType() const override { return TQDXFillType::ftField; }
    bool DataStoresPrompts() const override { return true; }
    void ResetDataCounters() override {}
    void UnbindData(TQDXFillType, const QString&) override {}
};

void Walk(benchmark::State& aState, TQDXData& aData) {
    for (auto _ : aState) {
        aData.Reset();
        // Reset accounts for the first position, so n labels take n - 1 calls of Next.
        for (int32_t i = 1; i < aData.Numlabels(); ++i)
            aData.Next();
        benchmark::DoNotOptimize(aData.Pos());
    }
    aState.SetItemsProcessed(aState.iterations() * kRecords);
}

void BM_CsvResetNext(benchmark::State& aState) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) aState.SkipWithError("cannot write the CSV file");
    file.write("Code;Name;Qty;Price\r\n");
    // Record 107 reads C107;"Item; 107";2;7.25, and the separator inside the quoted name keeps a
    // plain split at semicolons from working.
    for (int i = 0; i < kRecords; ++i)
        file.write(QStringLiteral("C%1;\"Item; %1\";%2;%3.25\r\n")
                       .arg(i)
                       .arg(i % 7)
                       .arg(i % 100)
                       .toLatin1());
    // Closing flushes what QFile still buffers, so the whole file is on disk before the data
    // object is given its path.
    file.close();
    // Declared before the data object that gets its address, so it is destroyed after it.
    TBenchOwner owner;
    TQDXData data(&owner);
    data.SetCsvData(path, true, TQDXCsvSep::scvSemicolon, TQDXCsvQuote::scqDoubleQuotes);
    data.SetDataSel(QStringLiteral("CsvFile"));
    data.SetLinkData(true);
    Walk(aState, data);
}
BENCHMARK(BM_CsvResetNext)->Unit(benchmark::kMillisecond);

void BM_JsonResetNext(benchmark::State& aState) {
    QString json = QStringLiteral("{\"rows\": [");
    // A comma precedes each record but the first, which keeps the array valid JSON.
    for (int i = 0; i < kRecords; ++i)
        json += QStringLiteral("%1{\"code\": \"C%2\", \"qty\": %3, \"price\": %4.25}")
                    .arg(i ? QStringLiteral(",") : QString())
                    .arg(i)
                    .arg(i % 7)
                    .arg(i % 100);
    json += QStringLiteral("]}");
    TBenchOwner owner;
    TQDXData data(&owner);
    data.SetJson(json);
    data.SetDataSel(QStringLiteral("rows"));
    data.SetLinkData(true);
    Walk(aState, data);
}
BENCHMARK(BM_JsonResetNext)->Unit(benchmark::kMillisecond);

} // namespace
