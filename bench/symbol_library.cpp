// Loading a symbol library file of 5,000 symbols: one category of it, and all of it.

#include "runtime/symbols/lib_symbol.h"
#include "runtime/symbols/library.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace qdx;

// 5,000 symbols of a few elements each, spread over ten sub-categories.
const QString& LibraryFile() {
    // Both statics are set up on the first call and last until the program exits, so the returned
    // reference stays valid. The directory must be declared before the path: the lambda writes
    // into it, and its destructor deletes the file.
    static QTemporaryDir dir;
    static const QString path = [] {
        TQDXLibrary library;
        library.SetCategory(QStringLiteral("Parts"));
        for (int i = 0; i < 5000; ++i) {
            // The remainder picks the sub-category, so symbol 13 goes to Kind3 and each of the ten
            // kinds gets 500 symbols.
            TQDXLibSymbol* symbol =
                library.AddSymbol(QStringLiteral("Part %1").arg(i),
                                  QStringLiteral("Kind%1").arg(i % 10), {}, TQDXUnits::unMM, 0, 0);
            symbol->LineWidth(0.35f)
                .Rectangle(-5, -5, 5, 5, 1)
                .Circle(0, 0, 3)
                .Line(-5, 0, 5, 0)
                .Text(0, -6, QStringLiteral("P%1").arg(i), TQDXHorzAlign::haCenter,
                      TQDXVertAlign::vaBottom, 0)
                .LinkPoint(-5, 0)
                .LinkPoint(5, 0);
        }
        const QString file = dir.filePath(QStringLiteral("parts.lyp"));
        library.SaveToFile(file);
        return file;
    }();
    return path;
}

void LoadCategory(benchmark::State& aState, const QString& aCategory) {
    // Fetched before the loop, so that building and saving the library on the first call is not
    // timed.
    const QString& file = LibraryFile();
    for (auto _ : aState) {
        // A new library for each iteration makes every load start from empty. Its construction and
        // destruction count towards the time.
        TQDXLibrary library;
        library.LoadFromFile(file, aCategory);
        benchmark::DoNotOptimize(library.GetNumSymbols());
    }
}

void BM_LoadOneCategory(benchmark::State& aState) {
    // Kind3 holds every tenth symbol, 500 of the 5,000, so set against BM_LoadAll this shows what
    // choosing a category saves.
    LoadCategory(aState, QStringLiteral("Parts/Kind3"));
}
BENCHMARK(BM_LoadOneCategory)->Unit(benchmark::kMillisecond);

void BM_LoadAll(benchmark::State& aState) {
    LoadCategory(aState, QStringLiteral("*"));
}
BENCHMARK(BM_LoadAll)->Unit(benchmark::kMillisecond);

} // namespace
