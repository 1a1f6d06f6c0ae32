// One full paint pass of the editor (grid, rulers, one selected item) into an offscreen
// 1920 x 1080 image at 96 dpi, for a drawing of 1,000 and of 10,000 items (lines, rectangles,
// circles and texts), at 100 % and with the whole sheet fitted into the view.
//
// Goal: the 10,000-item pass takes at most twelve times the 1,000-item one; whether a pass stays
// within one 16 ms frame shows in "ms/pass". Nothing asserts either; the "time/time_1000"
// counter shows the ratio.

#include "bench/bench_gui.h"
#include "runtime/model/measure.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/editor/grid.h"
#include "visual/editor/rulers.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/line.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/text.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace {

using namespace qdx;

// Seconds a pass took, by zoom and item count.
std::map<std::pair<int, int>, double>& PassSeconds() {
    static std::map<std::pair<int, int>, double> seconds;
    return seconds;
}

// Items in a square grid over a 600 x 400 mm sheet, the four kinds in turn.
void FillDrawing(vcl::TQDXLabelVCL& aLabel, int aCount) {
    const int columns = static_cast<int>(std::ceil(std::sqrt(aCount * 1.5)));
    const int rows = (aCount + columns - 1) / columns;
    const float cellW = 600.0f / columns;
    const float cellH = 400.0f / rows;
    for (int i = 0; i < aCount; ++i) {
        const float x = (i % columns) * cellW;
        const float y = (i / columns) * cellH;
        switch (i % 4) {
        case 0:
            vcl::TQDXFactory::AddLine(&aLabel, x, y, x + cellW * 0.8f, y + cellH * 0.8f);
            break;
        case 1:
            vcl::TQDXFactory::AddRectangle(&aLabel, x, y, cellW * 0.8f, cellH * 0.8f);
            break;
        case 2:
            vcl::TQDXFactory::AddCircle(&aLabel, x + cellW / 2, y + cellH / 2, cellH * 0.4f);
            break;
        default:
            vcl::TQDXFactory::AddText(&aLabel, x, y)->SetText(QStringLiteral("T%1").arg(i));
            break;
        }
    }
}

void BM_EditorPaintPass(benchmark::State& aState) {
    qdx::bench::UseGui();
    const int count = static_cast<int>(aState.range(0));
    const bool fit = aState.range(1) != 0;
    vcl::TQDXLabelVCL label;
    label.Measure()->SetLabelSizeMM(600, 400);
    FillDrawing(label, count);
    vcl::TQDXEditor editor;
    editor.resize(1920, 1080);
    editor.show();
    vcl::TQDXBackEditor& surface = *editor.BackEditor();
    // The surface itself 1920 x 1080: the panel's bars and buttons come on top.
    editor.resize(1920 + 1920 - surface.width(), 1080 + 1080 - surface.height());
    editor.SetKestro(&label);
    editor.Grid()->SetStyle(vcl::TQDXGridDraw::gdLines);
    editor.Rulers()->SetVisible({vcl::TQDXShowRuler::rvLeft, vcl::TQDXShowRuler::rvTop});
    editor.SetZoom(fit ? vcl::TQDXZoom::zmFitAll : vcl::TQDXZoom::zm100);
    label.SetSelection(label.GetItem(count / 2), TQDXItemState::isSelected);
    QImage image(surface.size(), QImage::Format_ARGB32_Premultiplied);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : aState) {
        QPainter painter(&image);
        surface.Draw(painter, surface.rect());
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const double perPass = took.count() / static_cast<double>(aState.iterations());
    PassSeconds()[{fit, count}] = perPass;
    const auto smallest = PassSeconds().find({fit, 1000});
    if (smallest != PassSeconds().end() && count > 1000)
        aState.counters["time/time_1000"] = perPass / smallest->second;
    aState.counters["ms/pass"] = perPass * 1000;
    aState.counters["surface_w"] = surface.width();
    aState.counters["surface_h"] = surface.height();
}
// Arguments: item count, then 0 for 100 % or 1 for the whole sheet fitted.
BENCHMARK(BM_EditorPaintPass)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
