// The editor's paint pass on a 1063 x 779 surface (grid, rulers, one selected item) at 96 dpi,
// for a drawing of 1,000 and of 10,000 items (lines, rectangles, circles and texts), at 100 % and
// with the whole sheet fitted into the view: a whole pass into an offscreen image; the widget's
// own paint of the whole view fitted, first (sheet and items drawn) and repeated without a change
// (the kept sheet copied); one step of dragging the selected item with the pointer, and a click
// that selects another item, each repainted through the window's own update.
//
// Goals on one core: a whole pass of 10,000 items fitted, and a drag step or a click with its
// repaint, within one 16 ms frame ("ms/pass", "ms/step"); the 10,000-item figures at most twelve
// times the 1,000-item ones ("time/time_1000"). Nothing asserts them.

#include "bench/bench_gui.h"
#include "bench/editor_drawing.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace {

using namespace qdx;

using qdx::bench::TEditorBench;

constexpr vcl::TQDXZoom ZoomOf(bool aFit) {
    return aFit ? vcl::TQDXZoom::zmFitAll : vcl::TQDXZoom::zm100;
}

// Reports a case's seconds under aCounter (in ms) and, past 1,000 items, beside the same case's
// figure at 1,000 items; aVariant tells the zoom or kind of paint apart.
void Report(benchmark::State& aState, const char* aCounter, int aCount, bool aVariant,
            double aTook) {
    static std::map<std::tuple<std::string, bool, int>, double> seconds;
    seconds[{aCounter, aVariant, aCount}] = aTook;
    const auto smallest = seconds.find({aCounter, aVariant, 1000});
    if (smallest != seconds.end() && aCount > 1000)
        aState.counters["time/time_1000"] = aTook / smallest->second;
    aState.counters[aCounter] = aTook * 1000;
}

void BM_EditorPaintPass(benchmark::State& aState) {
    qdx::bench::UseGui();
    const int count = static_cast<int>(aState.range(0));
    const bool fit = aState.range(1) != 0;
    TEditorBench bench(count, ZoomOf(fit));
    vcl::TQDXBackEditor& surface = bench.Surface();
    QImage image(surface.size(), QImage::Format_ARGB32_Premultiplied);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : aState) {
        QPainter painter(&image);
        surface.Draw(painter, surface.rect());
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    Report(aState, "ms/pass", count, fit, took.count() / static_cast<double>(aState.iterations()));
    aState.counters["surface_w"] = surface.width();
    aState.counters["surface_h"] = surface.height();
}

// The whole widget repainted through its own paint event, fitted: a first paint, which draws the
// sheet and its items (the kept sheet dropped before each), or a repeated one of an unchanged
// view, as when the window is uncovered or an overlay moves, which copies the kept sheet.
void BM_EditorRepaint(benchmark::State& aState) {
    qdx::bench::UseGui();
    const int count = static_cast<int>(aState.range(0));
    const bool repeated = aState.range(1) != 0;
    TEditorBench bench(count, ZoomOf(true));
    vcl::TQDXBackEditor& surface = bench.Surface();
    surface.repaint();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : aState) {
        if (!repeated) surface.DropSheet();
        surface.repaint();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    Report(aState, repeated ? "ms/repeated" : "ms/first", count, repeated,
           took.count() / static_cast<double>(aState.iterations()));
}

// The selected item (a text) taken at its centre and moved a pixel at a time, right and back;
// each step is repainted as the window does it, through its pending update.
void BM_EditorDragStep(benchmark::State& aState) {
    qdx::bench::UseGui();
    const int count = static_cast<int>(aState.range(0));
    const bool fit = aState.range(1) != 0;
    TEditorBench bench(count, ZoomOf(fit));
    vcl::TQDXBackEditor& surface = bench.Surface();
    // On top, so that the press at its centre takes it rather than a neighbour within reach.
    bench.label.BringToFront();
    const TQDXBase centre = bench.selected->CenterPoint();
    const int x = surface.ScreenMMX(centre.X), y = surface.ScreenMMY(centre.Y);
    surface.MouseDown(Qt::LeftButton, {}, x, y);
    QCoreApplication::processEvents();
    const TQDXRect before = bench.selected->BoundsRect();
    int step = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : aState) {
        step = step == 0 ? 1 : 0;
        surface.MouseMove(Qt::LeftButton, {}, x + step, y);
        QCoreApplication::processEvents();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const TQDXRect after = bench.selected->BoundsRect();
    surface.MouseUp(Qt::LeftButton, {}, x + step, y);
    if (before.Left == after.Left && step == 1) {
        aState.SkipWithError("the drag did not move the item");
        return;
    }
    Report(aState, "ms/step", count, fit, took.count() / static_cast<double>(aState.iterations()));
}

// Two lines near the middle of the drawing clicked in turn with the selection tool, each click
// selecting an item and leaving the one the other selected, repainted as the window does it.
void BM_EditorSelectClick(benchmark::State& aState) {
    qdx::bench::UseGui();
    const int count = static_cast<int>(aState.range(0));
    const bool fit = aState.range(1) != 0;
    TEditorBench bench(count, ZoomOf(fit));
    vcl::TQDXBackEditor& surface = bench.Surface();
    // Items 1, 5, 9... are lines; a line's middle is on it.
    const int first = (count / 2) / 4 * 4 + 1;
    QPoint at[2];
    for (int i = 0; i < 2; ++i) {
        const TQDXRect b = bench.label.GetItem(first + 4 * i)->BoundsRect();
        at[i] = QPoint(surface.ScreenMMX((b.Left + b.Right) / 2),
                       surface.ScreenMMY((b.Top + b.Bottom) / 2));
    }
    const auto click = [&](int aTurn) {
        surface.MouseDown(Qt::LeftButton, {}, at[aTurn].x(), at[aTurn].y());
        surface.MouseUp(Qt::LeftButton, {}, at[aTurn].x(), at[aTurn].y());
        QCoreApplication::processEvents();
        return bench.label.GetSelectionCount() == 1 ? bench.label.GetSelection(1) : nullptr;
    };
    const TQDXBaseItem* picked[2] = {click(0), click(1)};
    if (picked[0] == nullptr || picked[1] == nullptr || picked[0] == picked[1]) {
        aState.SkipWithError("the two clicks do not select two items");
        return;
    }
    int turn = 1;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : aState) {
        turn = 1 - turn;
        click(turn);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    Report(aState, "ms/click", count, fit, took.count() / static_cast<double>(aState.iterations()));
}

// Arguments: item count, then 0 for 100 % or 1 for the whole sheet fitted.
BENCHMARK(BM_EditorPaintPass)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);
// Arguments: item count, then 0 for a first paint or 1 for a repeated one.
BENCHMARK(BM_EditorRepaint)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorDragStep)->Args({1000, 1})->Args({10000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorSelectClick)->Args({1000, 1})->Args({10000, 1})->Unit(benchmark::kMillisecond);

} // namespace
