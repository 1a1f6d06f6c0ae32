// The symbol interpreter on a 300-dpi page for definitions of 200 and 2,000 elements, and the
// library view loading and drawing categories of 100 and 1,000 symbols. Ten times the elements
// or symbols should cost at most twelve times as much.

#include "runtime/core/msg.h"
#include "runtime/model/label.h"
#include "runtime/symbols/lib_symbol.h"
#include "support/label_stubs.h"
#include "visual/library/view_library.h"
#include "visual/render/draw.h"
#include "visual/renderers/symbol.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace qdx;
using namespace qdx::vcl;

namespace {

// A mix of the drawing kinds, with a state change every few elements, all in one 45 × 15 mm band so
// that every element paints about as much whatever the count.
std::unique_ptr<TQDXLibSymbol> MakeDefinition(int aElements) {
    auto s = TQDXLibSymbol::AddSymbol(QStringLiteral("Bench"), {}, {}, TQDXUnits::unMM, 0, 0);
    for (int i = 0; s->GetItemsCount() < aElements; ++i) {
        const float x = float(i % 40), y = float(5 + (i / 40) % 10);
        switch (i % 6) {
        case 0:
            s->Line(x, y, x + 5, y + 3);
            break;
        case 1:
            s->Circle(x, y, 2);
            break;
        case 2:
            s->Rectangle(x, y, x + 4, y + 2, 0);
            break;
        case 3:
            s->Polyline({x, y, x + 2, y + 1, x + 4, y});
            break;
        case 4:
            s->Arc(x, y, x + 2, y - 2, x + 4, y);
            break;
        default:
            s->LineWidth(0.1f * float(1 + i % 4));
            break;
        }
    }
    s->UpdateBounds();
    return s;
}

void BM_DrawSymbol(benchmark::State& aState) {
    const auto symbol = MakeDefinition(int(aState.range(0)));
    QImage page(600, 600, QImage::Format_ARGB32_Premultiplied);
    TQDXDraw dr;
    dr.SetDpix(300);
    dr.SetDpiy(300);
    dr.SetDrawScale(1);
    dr.SetMMyToPto(300 / 25.4f);
    dr.SetDashLengths();
    dr.ResetMatrix(TQDXDrawState::dsPreview);
    for (auto _ : aState) {
        page.fill(Qt::white);
        QPainter painter(&page);
        dr.kC = &painter;
        dr.aConf.Reset();
        TQDXSymbol::DrawSymbol(dr, symbol.get(), 1);
        dr.kC = nullptr;
    }
    aState.SetItemsProcessed(aState.iterations() * aState.range(0));
}
BENCHMARK(BM_DrawSymbol)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

using TBenchViewLabel = test::THeadlessLabel;

void BM_ViewCategory(benchmark::State& aState) {
    TBenchViewLabel label;
    for (int i = 0; i < aState.range(0); ++i) {
        auto s = MakeDefinition(12);
        s->SetName(QStringLiteral("S%1").arg(i));
        label.AddSymbol(s.release(), true);
    }
    TQDXViewLibrary view;
    view.resize(600, 400);
    view.SetLabel(&label);
    const QString drawing = TQDXMsg::GetDialogsValue(QStringLiteral("CurDrawing"));
    for (auto _ : aState)
        view.LoadSymbols(drawing, QStringLiteral("*"));
    aState.SetItemsProcessed(aState.iterations() * aState.range(0));
}
BENCHMARK(BM_ViewCategory)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

// Fonts and widgets need an application object.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
