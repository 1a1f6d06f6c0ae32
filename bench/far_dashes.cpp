// Items reaching far beyond the page, or under pens far wider than it, each under a dash-dot pen
// (line type 11, dashes of 4 mm and dots of 1 mm) beside the same item under a solid pen: the
// editor's whole pass at 25, 100 and 400 %, the PDF export and the print to Qt's PDF printer of
// its page. The items:
//   0 a Bezier curve 40 mm across under a pen of 12.6 m (the input that stopped CI's fuzzing);
//   1 a polyline with one point 1,000 km away, under 0.35 mm;
//   2 the same under 40 mm;
//   3 an arc of 1 km radius through the view under the widest pen (2.1 km), a point 1 km away;
//   4 a Bezier curve reaching 2 km, under the widest pen, its caps round;
//   5 an ellipse of 40 x 20 mm under a pen of 12.6 m.
// Counters: "ms" (processor time of the process: the export and the print run on threads of
// their own) and "dashed/solid", the dashed case's time over the solid one's.
//
// Goal on one core: every dashed case within a small multiple (at most 3) of the same item solid,
// and within a frame (16 ms) for the editor's pass. Nothing asserts it.

#include "bench/bench_gui.h"
#include "bench/process_time.h"
#include "runtime/core/types.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/print/printer_setup.h"
#include "visual/renderers/arc.h"
#include "visual/renderers/bezier.h"
#include "visual/renderers/ellipse.h"
#include "visual/renderers/polyline.h"

#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <map>
#include <utility>

namespace {

using namespace qdx;
using qdx::bench::ProcessSeconds;
using vcl::TQDXFactory;
using vcl::TQDXLabelVCL;

constexpr int64_t kMm = 1000;
constexpr int64_t kMetre = 1000 * kMm;
constexpr float kWidestPen = 2147483.0f;

enum TOutput : int { toEditor25, toEditor100, toEditor400, toPdf, toPrint, toCount };

void AddItem(TQDXLabelVCL& aLabel, int aItem, TQDLineType aLine) {
    TQDXBaseLabel* label = &aLabel;
    switch (aItem) {
    case 0: {
        vcl::TQDXBezier* curve =
            TQDXFactory::AddBaseBezier(label, {10 * kMm, 40 * kMm, 20 * kMm, 10 * kMm, 40 * kMm,
                                               10 * kMm, 50 * kMm, 40 * kMm});
        curve->SetPenWidth(12594.5f);
        curve->SetLineType(aLine);
        break;
    }
    case 1:
    case 2: {
        vcl::TQDXPolyLine* chain = TQDXFactory::AddBasePolyLine(
            label, {10 * kMm, 10 * kMm, 60 * kMm, 40 * kMm, 1000 * 1000 * kMetre, 333 * kMetre});
        chain->SetPenWidth(aItem == 1 ? 0.35f : 40.0f);
        chain->SetLineType(aLine);
        break;
    }
    case 3: {
        vcl::TQDXArc* arc = TQDXFactory::AddBaseArc(label, 40 * kMm + 1000 * kMetre, 40 * kMm,
                                                    1000 * kMetre, 90, 180);
        arc->SetPenWidth(kWidestPen);
        arc->SetLineType(aLine);
        break;
    }
    case 4: {
        vcl::TQDXBezier* curve =
            TQDXFactory::AddBaseBezier(label, {2000 * kMetre, 40 * kMm, 20 * kMm, 10 * kMm,
                                               40 * kMm, 10 * kMm, 50 * kMm, 40 * kMm});
        curve->SetPenWidth(kWidestPen);
        curve->SetLineType(aLine);
        break;
    }
    default: {
        vcl::TQDXEllipse* oval =
            TQDXFactory::AddBaseEllipse(label, 40 * kMm, 40 * kMm, 20 * kMm, 10 * kMm);
        oval->SetPenWidth(12594.5f);
        oval->SetLineType(aLine);
        break;
    }
    }
}

template <class TSignal> void WaitForEnd(TQDXLabelVCL& aLabel, TSignal aSignal) {
    bool ended = false;
    QEventLoop loop;
    const auto connection = QObject::connect(&aLabel, aSignal, [&](bool, const QString&) {
        ended = true;
        loop.quit();
    });
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    if (!ended) loop.exec();
    QObject::disconnect(connection);
}

void BM_FarDashes(benchmark::State& aState) {
    qdx::bench::UseGui();
    const int item = static_cast<int>(aState.range(0));
    const bool dashed = aState.range(1) != 0;
    const auto output = static_cast<TOutput>(aState.range(2));
    TQDXLabelVCL label;
    label.Measure()->SetPaperSizeMM(100, 100);
    label.Measure()->SetLabelSizeMM(100, 100);
    label.Measure()->SetNuHor(1);
    label.Measure()->SetNuVer(1);
    label.Measure()->SetMarLeft(0);
    label.Measure()->SetMarTop(0);
    AddItem(label, item, dashed ? TQDLineType::ii411 : TQDLineType::iiSolid);
    vcl::TQDXEditor editor;
    editor.resize(1063, 779);
    editor.SetKestro(&label);
    const vcl::TQDXZoom zooms[] = {vcl::TQDXZoom::zm25, vcl::TQDXZoom::zm100, vcl::TQDXZoom::zm400};
    if (output <= toEditor400) editor.SetZoom(zooms[output]);
    vcl::TQDXBackEditor& surface = *editor.BackEditor();
    QImage image(surface.size(), QImage::Format_ARGB32_Premultiplied);
    QTemporaryDir scratch;
    label.SetPdfFileName(scratch.filePath(QStringLiteral("print.pdf")));
    label.PrintInfo()->SetPrinterIndex(vcl::PrinterCount());
    double seconds = 0;
    for (auto _ : aState) {
        const double start = ProcessSeconds();
        if (output <= toEditor400) {
            QPainter painter(&image);
            surface.Draw(painter, surface.rect());
        } else if (output == toPdf) {
            label.ExportDoc(TQDXExport::exPDF, scratch.filePath(QStringLiteral("page.pdf")), 1, 1,
                            90, false, false, false);
            WaitForEnd(label, &TQDXLabelVCL::ExportFinished);
        } else {
            label.Print();
            WaitForEnd(label, &TQDXLabelVCL::PrintFinished);
        }
        seconds += ProcessSeconds() - start;
    }
    editor.SetKestro(nullptr);
    const double each = seconds / static_cast<double>(aState.iterations());
    static std::map<std::pair<int, int>, double> solid;
    if (!dashed) solid[{item, output}] = each;
    if (const auto found = solid.find({item, output}); dashed && found != solid.end())
        aState.counters["dashed/solid"] = each / found->second;
    aState.counters["ms"] = each * 1000;
}

void Arguments(benchmark::internal::Benchmark* aBench) {
    for (int item = 0; item < 6; ++item)
        for (int output = 0; output < toCount; ++output)
            for (int dashed = 0; dashed < 2; ++dashed)
                aBench->Args({item, dashed, output});
}

// Arguments: the item (0 to 5), dashed (1) or solid (0), the output (editor at 25, 100 and
// 400 %, PDF export, print).
BENCHMARK(BM_FarDashes)->Apply(Arguments)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
