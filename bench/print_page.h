#pragma once

// What the benchmarks of printing renderers share: a 300-dpi page that an item prints on, one
// label after another, and a main with the application object that font metrics need.

#include "runtime/model/base_item.h"
#include "visual/render/draw.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <benchmark/benchmark.h>

namespace qdx::bench {

// The 300-dpi print settings of the page, on aPainter.
inline vcl::TQDXDraw PageDraw(QPainter& aPainter) {
    vcl::TQDXDraw drw;
    drw.SetDpix(300);
    drw.SetDpiy(300);
    drw.SetDrawScale(1);
    drw.SetMMyToPto(300 / 25.4f);
    drw.ResetMatrix(TQDXDrawState::dsPrint);
    drw.aG = &aPainter;
    drw.aC = &aPainter;
    return drw;
}

// Prints aItem on the same aWidth × aHeight page at every iteration, as a label prints it (a table
// fills its rows first).
inline void PrintOnPage(benchmark::State& aState, TQDXBaseItem& aItem, int aWidth, int aHeight) {
    QImage page(aWidth, aHeight, QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    vcl::TQDXDraw drw = PageDraw(painter);
    for (auto _ : aState) {
        aItem.PrintElement(drw);
        benchmark::DoNotOptimize(page.constBits());
    }
}

// What Qt alone spends on the same page: aItem's print recorded once as a picture and replayed at
// every iteration, the yardstick of PrintOnPage.
inline void ReplayOnPage(benchmark::State& aState, TQDXBaseItem& aItem, int aWidth, int aHeight) {
    QPicture picture;
    {
        QPainter recorder(&picture);
        vcl::TQDXDraw drw = PageDraw(recorder);
        aItem.PrintElement(drw);
    }
    QImage page(aWidth, aHeight, QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    for (auto _ : aState) {
        painter.drawPicture(0, 0, picture);
        benchmark::DoNotOptimize(page.constBits());
    }
}

inline int RunWithApplication(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace qdx::bench
