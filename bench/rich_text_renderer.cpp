// The rich text renderer on long texts: the screen layout and drawing of a design text, and the
// printing of a bound one, which lays the record's text out again. Both should grow linearly
// with the words: 10,000 words within 12 times the time of 1,000.

#include "bench/bench_gui.h"
#include "runtime/core/types.h"
#include "runtime/data/data.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/render/draw.h"
#include "visual/renderers/rich_text.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <benchmark/benchmark.h>

namespace {

using namespace qdx;
using namespace qdx::vcl;

// Words in a few formats, a line break now and then.
QString Words(int64_t aCount) {
    QString text;
    for (int64_t i = 1; i <= aCount; ++i) {
        if (i % 40 == 0)
            text += QStringLiteral("<B>bold</B><BR>");
        else if (i % 15 == 0)
            text += QStringLiteral("<FC:FF0000>red</FC> ");
        else
            text += QStringLiteral("word ");
    }
    return text;
}

// A box 150 mm wide and 10 m high, so every word is laid out.
TQDXRichText* LongBox(TQDXLabelVCL& aLabel) {
    TQDXRichText* rich = TQDXFactory::AddBaseRichText(&aLabel, 0, 0, 150000, 10000000);
    rich->SetFontName(QStringLiteral("Liberation Sans"));
    rich->SetFontHeight(4);
    return rich;
}

void Setup(TQDXDraw& drw, int32_t aDpi, TQDXDrawState aState) {
    drw.SetDpix(aDpi);
    drw.SetDpiy(aDpi);
    drw.SetDrawScale(1);
    drw.SetMMyToPto(static_cast<float>(aDpi) / 25.4f);
    drw.ResetMatrix(aState);
}

void BM_CalcValuesAndDraw(benchmark::State& aState) {
    qdx::bench::UseGui();
    TQDXLabelVCL label;
    TQDXRichText* rich = LongBox(label);
    rich->SetText(Words(aState.range(0)));
    QImage image(600, 600, QImage::Format_ARGB32);
    TQDXDraw drw;
    Setup(drw, 96, TQDXDrawState::dsPreview);
    for (auto _ : aState) {
        rich->CalcValues(1);
        QPainter painter(&image);
        drw.kC = &painter;
        rich->Draw(drw);
        drw.kC = nullptr;
        benchmark::DoNotOptimize(rich->DrawSegments().data());
    }
    aState.SetComplexityN(aState.range(0));
}
BENCHMARK(BM_CalcValuesAndDraw)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A rich text bound to one record of aWords words, and a 300-dpi page to print it on.
struct TBoundPrint {
    TQDXLabelVCL label;
    TQDXRichText* rich = nullptr;
    QImage page{800, 800, QImage::Format_ARGB32};

    explicit TBoundPrint(int64_t aWords) {
        qdx::bench::UseGui();
        TQDXData& data = *label.Data();
        data.SetJson(QStringLiteral(R"({"r": [{"t": "%1"}]})").arg(Words(aWords)));
        data.SetDataSel(QStringLiteral("r"));
        data.SetLinkData(true);
        data.Reset();
        rich = LongBox(label);
        rich->SetData(TQDXFillType::ftJson, QStringLiteral("t"), QString());
        page.setDotsPerMeterX(11811); // 300 dpi
        page.setDotsPerMeterY(11811);
    }
};

void BM_PrintBound(benchmark::State& aState) {
    TBoundPrint bound(aState.range(0));
    TQDXRichText* rich = bound.rich;
    QImage& page = bound.page;
    TQDXDraw drw;
    Setup(drw, 300, TQDXDrawState::dsPrint);
    for (auto _ : aState) {
        QPainter painter(&page);
        drw.aC = &painter;
        drw.aG = &painter;
        rich->Print(drw);
        drw.aC = nullptr;
        drw.aG = nullptr;
    }
    aState.SetComplexityN(aState.range(0));
}
BENCHMARK(BM_PrintBound)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// What Qt alone spends on the same page: one print recorded as a picture, replayed. Goal: the
// print above at least 0.8 times the replay's rate.
void BM_PrintBound_QtReplay(benchmark::State& aState) {
    TBoundPrint bound(aState.range(0));
    TQDXRichText* rich = bound.rich;
    QImage& page = bound.page;
    QPicture picture;
    {
        QPainter painter(&picture);
        TQDXDraw drw;
        Setup(drw, 300, TQDXDrawState::dsPrint);
        drw.aC = &painter;
        drw.aG = &painter;
        rich->Print(drw);
    }
    for (auto _ : aState) {
        QPainter painter(&page);
        painter.drawPicture(0, 0, picture);
    }
}
BENCHMARK(BM_PrintBound_QtReplay)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
