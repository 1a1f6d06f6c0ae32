// The outputs of a drawing of 10,000 items under pens of 0.1, 2 and 5 mm: its PDF export, its
// print to Qt's PDF printer and the editor's fitted pass. The drawing is a grid over a 600 x 400
// mm sheet of lines, rounded boxes, circles, ovals and texts in turn, its round shapes 0.8 to
// 4.8 mm across: a 2 mm pen is wider than many of them, a 5 mm pen than most, and turns their
// curves inside out. Counters: "ms" (processor time of the whole process for an export or a
// print, whose work runs on a thread of its own; of the pass for the editor) and "KB", the
// file's size.
//
// Goal on one core: each output as fast, and its file as small, as the same program on the tree
// before one geometry was drawn on every output, within 10 %. Nothing asserts it.

#include "bench/bench_gui.h"
#include "bench/output_end.h"
#include "bench/process_time.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/print/printer_setup.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/ellipse.h"
#include "visual/renderers/line.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace qdx;
using qdx::bench::ProcessSeconds;
using qdx::bench::WaitForEnd;
using vcl::TQDXFactory;
using vcl::TQDXLabelVCL;

constexpr int kItems = 10000;

void FillDrawing(TQDXLabelVCL& aLabel, float aPen) {
    const int columns = static_cast<int>(std::ceil(std::sqrt(kItems * 1.5)));
    const int rows = (kItems + columns - 1) / columns;
    const float cellW = 600.0f / columns, cellH = 400.0f / rows;
    for (int i = 0; i < kItems; ++i) {
        const float x = (i % columns) * cellW, y = (i / columns) * cellH;
        // Sizes from 0.4 to 2.4 mm in eleven steps, round shapes a fifth of a cell at least.
        const float r = 0.4f + 0.2f * static_cast<float>(i / 5 % 11);
        switch (i % 5) {
        case 0:
            TQDXFactory::AddLine(&aLabel, x, y, x + cellW * 0.8f, y + cellH * 0.8f)
                ->SetPenWidth(aPen);
            break;
        case 1: {
            vcl::TQDXRectangle* box =
                TQDXFactory::AddRectangle(&aLabel, x, y, cellW * 0.8f, cellH * 0.8f);
            box->SetRadio(r);
            box->SetPenWidth(aPen);
            break;
        }
        case 2:
            TQDXFactory::AddCircle(&aLabel, x + cellW / 2, y + cellH / 2, r)->SetPenWidth(aPen);
            break;
        case 3:
            TQDXFactory::AddEllipse(&aLabel, x + cellW / 2, y + cellH / 2, r, r / 2)
                ->SetPenWidth(aPen);
            break;
        default:
            TQDXFactory::AddText(&aLabel, x, y)->SetText(QStringLiteral("T%1").arg(i));
            break;
        }
    }
}

struct TDrawing {
    TQDXLabelVCL label;
    explicit TDrawing(float aPen) {
        label.Measure()->SetPaperSizeMM(600, 400);
        label.Measure()->SetLabelSizeMM(600, 400);
        label.Measure()->SetNuHor(1);
        label.Measure()->SetNuVer(1);
        label.Measure()->SetMarLeft(0);
        label.Measure()->SetMarTop(0);
        label.BeginUpdate(false);
        FillDrawing(label, aPen);
        label.EndUpdate();
    }
};

float Pen(const benchmark::State& aState) {
    return static_cast<float>(aState.range(0)) / 10;
}

// Where the files go: QDX_BENCH_PDF_DIR=<folder> keeps them (aName and the pen in tenths of a
// millimetre), else a folder removed at the end.
QString OutputFile(const QTemporaryDir& aScratch, const char* aName,
                   const benchmark::State& aState) {
    const QString kept = qEnvironmentVariable("QDX_BENCH_PDF_DIR");
    const QString name = QStringLiteral("%1_%2.pdf").arg(QLatin1String(aName)).arg(aState.range(0));
    return kept.isEmpty() ? aScratch.filePath(name) : kept + QLatin1Char('/') + name;
}

void BM_PdfExport(benchmark::State& aState) {
    bench::UseGui();
    TDrawing drawing(Pen(aState));
    QTemporaryDir dir;
    const QString file = OutputFile(dir, "export", aState);
    double seconds = 0;
    for (auto _ : aState) {
        const double start = ProcessSeconds();
        drawing.label.ExportDoc(TQDXExport::exPDF, file, 1, 1, 90, false, false, false);
        WaitForEnd(drawing.label, &TQDXLabelVCL::ExportFinished);
        seconds += ProcessSeconds() - start;
    }
    aState.counters["ms"] = seconds * 1000 / static_cast<double>(aState.iterations());
    aState.counters["KB"] = static_cast<double>(QFileInfo(file).size()) / 1024;
}

void BM_Print(benchmark::State& aState) {
    bench::UseGui();
    TDrawing drawing(Pen(aState));
    QTemporaryDir dir;
    const QString file = OutputFile(dir, "print", aState);
    drawing.label.SetPdfFileName(file);
    drawing.label.PrintInfo()->SetPrinterIndex(vcl::PrinterCount());
    double seconds = 0;
    for (auto _ : aState) {
        const double start = ProcessSeconds();
        drawing.label.Print();
        WaitForEnd(drawing.label, &TQDXLabelVCL::PrintFinished);
        seconds += ProcessSeconds() - start;
    }
    aState.counters["ms"] = seconds * 1000 / static_cast<double>(aState.iterations());
    aState.counters["KB"] = static_cast<double>(QFileInfo(file).size()) / 1024;
}

void BM_EditorFitted(benchmark::State& aState) {
    bench::UseGui();
    TDrawing drawing(Pen(aState));
    vcl::TQDXEditor editor;
    editor.resize(1063, 779);
    editor.show();
    editor.SetKestro(&drawing.label);
    editor.SetZoom(vcl::TQDXZoom::zmFitAll);
    QCoreApplication::processEvents();
    vcl::TQDXBackEditor& surface = *editor.BackEditor();
    QImage image(surface.size(), QImage::Format_ARGB32_Premultiplied);
    double seconds = 0;
    for (auto _ : aState) {
        const double start = ProcessSeconds();
        QPainter painter(&image);
        surface.Draw(painter, surface.rect());
        painter.end();
        seconds += ProcessSeconds() - start;
        benchmark::DoNotOptimize(image.constBits());
    }
    aState.counters["ms"] = seconds * 1000 / static_cast<double>(aState.iterations());
    editor.SetKestro(nullptr);
}

// Arguments: the pen in tenths of a millimetre.
BENCHMARK(BM_PdfExport)->Arg(1)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Print)->Arg(1)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EditorFitted)->Arg(1)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace
