// The edit step of a design session on the main job's sheet (a text, an EAN-13 and a QR Code
// bound to a CSV of articles, 3 x 7 labels on A4), the editor and the inspector in one window: a
// step of dragging the text with the pointer, and a digit typed into the inspector's X1 cell of
// the text (each timed keystroke one edit the text takes), each with the repaints the event loop
// then runs ("ms/step"), and the rest after each, when the previews draw what it changed
// ("ms/rest"). The views: the editor alone, the preview control beside it, the preview window
// open, and both; over 1,000 and 100,000 records.
//
// Goal: with any view, a step and its rest at 100,000 records within 1.5 times one at 1,000
// ("time/time_1000"): a preview costs drawing its page, not reading the records.
//
// The same steps in a large drawing (BM_LargeDrawing*): the editor and the inspector alone, 1,000
// records, and 1,000, 10,000 or 100,000 unbound rectangles over the lower part of the label. Goal:
// a keystroke costs what the text costs, as a drag step does: at 100,000 rectangles within 3 times
// one at 1,000 ("time/time_1000"), within twice the drag step and within one 16 ms frame
// ("ms/step"). BM_LargeDrawingOver*: 10,000 rectangles laid over the whole label, under and around
// the text, so that the area a step redraws holds many of them. Nothing asserts them.

#include "bench/bench_gui.h"
#include "bench/edit_session.h"
#include "bench/size_times.h"

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <tuple>

namespace {

using namespace qdx;
using namespace qdx::bench;

// Reports the mean step and the mean rest after it in ms and, at more records, the ratio of the
// two together to the same case at 1,000.
void Report(benchmark::State& aState, const char* aCase, int aRecords, int64_t aViews,
            double aSeconds, double aRested) {
    static std::map<std::tuple<std::string, int64_t, int>, double> seconds;
    const double step = aSeconds / static_cast<double>(aState.iterations());
    const double rest = aRested / static_cast<double>(aState.iterations());
    seconds[{aCase, aViews, aRecords}] = step + rest;
    const auto smallest = seconds.find({aCase, aViews, 1000});
    if (smallest != seconds.end() && aRecords > 1000)
        aState.counters["time/time_1000"] = (step + rest) / smallest->second;
    aState.counters["ms/step"] = step * 1000;
    aState.counters["ms/rest"] = rest * 1000;
}

// A step of the session over aState.range(0) records with the views aState.range(1).
template <double (*TSteps)(benchmark::State&, TSession&)>
void EditStep(benchmark::State& aState, const char* aCase) {
    bench::UseGui();
    const int records = static_cast<int>(aState.range(0));
    const int64_t views = aState.range(1);
    TSession session(Articles(records), views);
    const double took = TSteps(aState, session);
    if (took >= 0) Report(aState, aCase, records, views, took, session.rested);
}

void BM_EditStepDrag(benchmark::State& aState) {
    EditStep<DragSteps>(aState, "drag");
}

void BM_EditStepKeystroke(benchmark::State& aState) {
    EditStep<Keystrokes>(aState, "keystroke");
}

// A step in a drawing of aState.range(0) rectangles more from aTop mm down, the editor and the
// inspector alone.
template <double (*TSteps)(benchmark::State&, TSession&)>
void LargeDrawing(benchmark::State& aState, bench::TSizeTimes& aTimes, float aTop) {
    bench::UseGui();
    const int rectangles = static_cast<int>(aState.range(0));
    TSession session(Articles(1000), 0, rectangles, aTop);
    const double took = TSteps(aState, session);
    if (took < 0) return;
    const double step = took / static_cast<double>(aState.iterations());
    aState.counters["ms/step"] = step * 1000;
    aTimes.Count(aState, rectangles, step);
}

void BM_LargeDrawingDrag(benchmark::State& aState) {
    static bench::TSizeTimes times;
    LargeDrawing<DragSteps>(aState, times, 22);
}

void BM_LargeDrawingKeystroke(benchmark::State& aState) {
    static bench::TSizeTimes times;
    LargeDrawing<Keystrokes>(aState, times, 22);
}

void BM_LargeDrawingOverDrag(benchmark::State& aState) {
    static bench::TSizeTimes times;
    LargeDrawing<DragSteps>(aState, times, 0);
}

void BM_LargeDrawingOverKeystroke(benchmark::State& aState) {
    static bench::TSizeTimes times;
    LargeDrawing<Keystrokes>(aState, times, 0);
}

// Arguments: records, then the views beside the editor: 0 none, 1 the control, 2 the window,
// 3 both.
void Cases(benchmark::internal::Benchmark* aBench) {
    for (const int64_t views : {0, 1, 2, 3})
        for (const int64_t records : {1000, 100000})
            aBench->Args({records, views});
    aBench->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_EditStepDrag)->Apply(Cases);
BENCHMARK(BM_EditStepKeystroke)->Apply(Cases);

// Arguments: the rectangles beside the text.
void Sizes(benchmark::internal::Benchmark* aBench) {
    for (const int64_t rectangles : {1000, 10000, 100000})
        aBench->Arg(rectangles);
    aBench->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_LargeDrawingDrag)->Apply(Sizes);
BENCHMARK(BM_LargeDrawingKeystroke)->Apply(Sizes);
BENCHMARK(BM_LargeDrawingOverDrag)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeDrawingOverKeystroke)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
