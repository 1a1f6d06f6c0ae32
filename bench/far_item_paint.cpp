// The editor's whole paint pass over bench_editor_paint's drawing of 1,000 items with one item
// added that reaches far beyond the view, beside the same pass without it, at zooms from 25 to
// 400 %. The far items: a filled box 2.1 km on a side (about the widest an item with an area
// is) with corners rounded by 500 m; a polyline and a filled polygon with one point 537 m away;
// a Nutri-Score 537 m wide about the view; a circle of 1 km radius through the view; an arrow
// line 1 um long, upright, whose text is as high as a font may be (2.1 km), across the view; a
// polyline with one point 1,000 km away, as far as a document reaches. Each case reports
// "ms/pass", the processor time of a pass, and its time over the pass without a far item at the
// same zoom ("time/time_none").
//
// Goal on one core: every far item at most twice the pass without it ("time/time_none" <= 2)
// at every zoom: a paint costs what it shows, not the item's size. Nothing asserts it.

#include "bench/bench_gui.h"
#include "bench/editor_drawing.h"
#include "runtime/core/types.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/nutri.h"
#include "visual/renderers/polygon.h"
#include "visual/renderers/polyline.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <ctime>
#include <iterator>
#include <map>

namespace {

using namespace qdx;
using vcl::TQDXFactory;
using vcl::TQDXLabelVCL;

constexpr int64_t kMm = 1000;
constexpr int64_t kMetre = 1000 * kMm;

enum TFarKind : int {
    fkNone,
    fkRoundedBox,
    fkPolyline,
    fkPolygon,
    fkNutriScore,
    fkCircle,
    fkArrowText,
    fkFarthestPoint,
    fkCount
};

void AddFarItem(TQDXLabelVCL& aLabel, TFarKind aKind) {
    TQDXBaseLabel* label = &aLabel;
    switch (aKind) {
    case fkNone:
    case fkCount:
        break;
    case fkRoundedBox: {
        vcl::TQDXRectangle* box =
            TQDXFactory::AddBaseRectangle(label, 20 * kMm, 20 * kMm, 2100 * kMetre, 2100 * kMetre);
        box->SetFilled(true);
        box->SetRadio(500 * 1000.0f);
        break;
    }
    case fkPolyline:
        TQDXFactory::AddBasePolyLine(
            label, {10 * kMm, 10 * kMm, 100 * kMm, 50 * kMm, 537 * kMetre, 179 * kMetre});
        break;
    case fkPolygon:
        TQDXFactory::AddBasePolygon(
            label, {10 * kMm, 10 * kMm, 100 * kMm, 50 * kMm, 179 * kMetre, 537 * kMetre})
            ->SetFilled(true);
        break;
    case fkNutriScore:
        TQDXFactory::AddBaseNutriScore(label, 100 * kMm - 268 * kMetre, 100 * kMm - 67 * kMetre,
                                       537 * kMetre, 134 * kMetre);
        break;
    case fkCircle:
        TQDXFactory::AddBaseCircle(label, 20 * kMm + 1000 * kMetre, 100 * kMm, 1000 * kMetre);
        break;
    case fkArrowText: {
        vcl::TQDXArrowLine* arrow =
            TQDXFactory::AddBaseArrowLine(label, 100 * kMm, 100 * kMm, 100 * kMm, 100 * kMm + 1);
        arrow->SetText(QStringLiteral("Far"));
        arrow->SetTextPos(TQDXTextPos::tpMiddle);
        arrow->SetFontHeight(2147483.0f);
        break;
    }
    case fkFarthestPoint:
        TQDXFactory::AddBasePolyLine(label, {10 * kMm, 10 * kMm, 100 * kMm, 50 * kMm,
                                             1000 * 1000 * kMetre, 333 * 1000 * kMetre});
        break;
    }
}

// The processor time of this thread: other work on a shared machine does not count.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr vcl::TQDXZoom kZooms[] = {vcl::TQDXZoom::zm25,  vcl::TQDXZoom::zm50,
                                    vcl::TQDXZoom::zm100, vcl::TQDXZoom::zm125,
                                    vcl::TQDXZoom::zm200, vcl::TQDXZoom::zm400};
constexpr int kZoomPercents[] = {25, 50, 100, 125, 200, 400};

void BM_FarItemPaint(benchmark::State& aState) {
    qdx::bench::UseGui();
    const auto kind = static_cast<TFarKind>(aState.range(0));
    const int zoom = static_cast<int>(aState.range(1));
    qdx::bench::TEditorBench bench(1000, kZooms[zoom]);
    bench.label.BeginUpdate(false);
    AddFarItem(bench.label, kind);
    bench.label.EndUpdate();
    QCoreApplication::processEvents();
    vcl::TQDXBackEditor& surface = bench.Surface();
    QImage image(surface.size(), QImage::Format_ARGB32_Premultiplied);
    const double start = ThreadSeconds();
    for (auto _ : aState) {
        QPainter painter(&image);
        surface.Draw(painter, surface.rect());
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    const double pass = (ThreadSeconds() - start) / static_cast<double>(aState.iterations());
    static std::map<int, double> without;
    if (kind == fkNone) without[zoom] = pass;
    if (const auto none = without.find(zoom); none != without.end() && kind != fkNone)
        aState.counters["time/time_none"] = pass / none->second;
    aState.counters["ms/pass"] = pass * 1000;
    aState.counters["zoom_%"] = kZoomPercents[zoom];
}

void FarArguments(benchmark::internal::Benchmark* aBench) {
    for (int zoom = 0; zoom < static_cast<int>(std::size(kZooms)); ++zoom)
        for (int kind = fkNone; kind < fkCount; ++kind)
            aBench->Args({kind, zoom});
}

// Arguments: the far item's kind (0 for none), then the zoom's place in kZooms.
BENCHMARK(BM_FarItemPaint)->Apply(FarArguments)->Unit(benchmark::kMillisecond);

} // namespace
