// The edit step of a design session on the main job's sheet (a text, an EAN-13 and a QR Code
// bound to a CSV of articles, 3 x 7 labels on A4), the editor and the inspector in one window: a
// step of dragging the text with the pointer, and a digit typed into the inspector's X1 cell of
// the text (each timed keystroke one edit the text takes), each with the repaints the event loop
// then runs. The views: the editor alone, the preview control beside it, the preview window open,
// and both; over 1,000 and 100,000 records.
//
// Goal: with any view, a step at 100,000 records within 1.5 times one at 1,000 ("time/time_1000"):
// a preview costs drawing its page, not reading the records.
//
// The same steps in a large drawing (BM_LargeDrawing*): the editor and the inspector alone, 1,000
// records, and 1,000, 10,000 or 100,000 unbound rectangles over the lower part of the label. Goal:
// a keystroke costs what the text costs, as a drag step does: at 100,000 rectangles within 3 times
// one at 1,000 ("time/time_1000"), within twice the drag step and within one 16 ms frame
// ("ms/step"). BM_LargeDrawingOver*: 10,000 rectangles laid over the whole label, under and around
// the text, so that the area a step redraws holds many of them. Nothing asserts them.

#include "bench/bench_gui.h"
#include "bench/size_times.h"
#include "label_sheet_job.h"
#include "runtime/describe/inspector_grid.h"
#include "runtime/model/base_item.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/inspector/inspector.h"
#include "visual/preview/preview.h"
#include "visual/preview/preview_window.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace {

using namespace qdx;
using namespace qdx::vcl;

// The views a case opens beside the editor and the inspector.
constexpr int64_t kControl = 1;
constexpr int64_t kWindow = 2;

// The articles file of aRecords records, written once per run and dated an hour back, as a data
// file is: records read within two seconds of the file's last write are read again on the next
// check, which is not the step measured here.
QString Articles(int aRecords) {
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("articles_%1.csv").arg(aRecords));
    if (QFile::exists(file)) return file;
    QFile written(file);
    if (!example::WriteArticles(file, aRecords) || !written.open(QIODevice::ReadWrite) ||
        !written.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                             QFileDevice::FileModificationTime))
        return {};
    return file;
}

// aCount small rectangles in a grid over the label from aTop mm down, added in one batch as a host
// adds a drawing. From 22 mm they lie beyond what the editor redraws about the text at 100 %.
void AddRectangles(TQDXLabelVCL& aLabel, int aCount, float aTop) {
    if (aCount <= 0) return;
    const float top = aTop, width = 63.5f, height = 38.1f - top;
    const int columns = static_cast<int>(std::ceil(std::sqrt(aCount * width / height)));
    const int rows = (aCount + columns - 1) / columns;
    const float cellW = width / columns, cellH = height / rows;
    aLabel.BeginUpdate(false);
    for (int i = 0; i < aCount; ++i)
        TQDXFactory::AddRectangle(&aLabel, (i % columns) * cellW, top + (i / columns) * cellH,
                                  cellW * 0.6f, cellH * 0.6f);
    aLabel.EndUpdate();
}

// The session: the job's label with aRectangles more items, the editor and inspector in a host
// window with the control when asked, and the preview window when asked; the text selected.
struct TSession {
    TQDXLabelVCL label;
    QWidget host;
    TQDXEditor* editor = new TQDXEditor(&host);
    TQDXInspector* inspector = new TQDXInspector(&host);
    std::unique_ptr<TfPreview> window;
    TQDXBaseItem* text = nullptr;

    TSession(const QString& aCsv, int64_t aViews, int aRectangles = 0, float aTop = 22) {
        example::BuildLabelSheet(label, aCsv);
        AddRectangles(label, aRectangles, aTop);
        auto* layout = new QHBoxLayout(&host);
        layout->addWidget(editor);
        layout->addWidget(inspector);
        host.resize(1000, 700);
        if ((aViews & kControl) != 0) {
            auto* control = new TQDXPreview(&host);
            layout->addWidget(control);
            host.resize(1400, 700);
            control->SetLabel(&label);
        }
        editor->SetKestro(&label);
        editor->SetSnap({});
        inspector->SetLabel(&label);
        host.show();
        if ((aViews & kWindow) != 0) {
            window = std::make_unique<TfPreview>();
            window->resize(804, 560);
            window->Ini(&label);
            window->show();
        }
        text = label.GetItem(1);
        label.SetSelection(text, TQDXItemState::isSelected);
        QApplication::processEvents();
    }
    TQDXBackEditor& Surface() { return *editor->BackEditor(); }

    // The centre of X1's cell in the inspector's point row.
    QPoint X1Cell() const {
        int top = 0;
        for (const TJsonObject& row : inspector->Rows()) {
            if (row.value("Kind", -1) == kKindBase &&
                row.value("Type", -1) == static_cast<int>(TQDXInsTypeBase::iy1D)) {
                const auto col = static_cast<TQDXInsCol>(row.value("C1", 0));
                const double u = inspector->Size24();
                return {static_cast<int>(XPosCtrl(col, TQDXInsProp::ipFloat, u) +
                                         WidthCtrl(col, TQDXInsProp::ipFloat, u) / 2),
                        top + row.value("TV1", 0) + 10};
            }
            top += row.value("H", 0);
        }
        return {};
    }
};

// Reports the mean step in ms and, at more records, its ratio to the same case at 1,000.
void Report(benchmark::State& aState, const char* aCase, int aRecords, int64_t aViews,
            double aSeconds) {
    static std::map<std::tuple<std::string, int64_t, int>, double> seconds;
    const double step = aSeconds / static_cast<double>(aState.iterations());
    seconds[{aCase, aViews, aRecords}] = step;
    const auto smallest = seconds.find({aCase, aViews, 1000});
    if (smallest != seconds.end() && aRecords > 1000)
        aState.counters["time/time_1000"] = step / smallest->second;
    aState.counters["ms/step"] = step * 1000;
}

void Send(QWidget* aWidget, QEvent::Type aType, QPoint aAt) {
    QMouseEvent event(aType, aAt, aWidget->mapToGlobal(aAt), Qt::LeftButton,
                      aType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    QApplication::sendEvent(aWidget, &event);
}

void Key(QWidget* aWidget, int aKey, const QString& aText = {}) {
    QKeyEvent key(QEvent::KeyPress, aKey, {}, aText);
    QApplication::sendEvent(aWidget, &key);
}

// The timed steps with the repaints that follow them, out of line so that a profiler can pick them
// out (valgrind --tool=callgrind --toggle-collect='*TimedKeystroke*').
[[gnu::noinline]] void TimedDragStep(TQDXBackEditor& aSurface, QPoint aAt) {
    Send(&aSurface, QEvent::MouseMove, aAt);
    QApplication::processEvents();
}

[[gnu::noinline]] void TimedKeystroke(TQDXInspector& aInspector, int aDigit) {
    Key(&aInspector, Qt::Key_0 + aDigit, QString::number(aDigit));
    QApplication::processEvents();
}

// The text held at its centre and moved one pixel right and back, a step at a time, after one
// untimed step; the seconds the steps took, or a negative figure when the text did not move.
double DragSteps(benchmark::State& aState, TSession& aSession) {
    TQDXBackEditor& surface = aSession.Surface();
    const TQDXBase centre = aSession.text->CenterPoint();
    const QPoint at(surface.ScreenMMX(centre.X), surface.ScreenMMY(centre.Y));
    Send(&surface, QEvent::MouseButtonPress, at);
    QApplication::processEvents();
    const int64_t left = aSession.text->BoundsRect().Left;
    // A step first, untimed: what the first one after the drawing was made builds once.
    int step = 1;
    Send(&surface, QEvent::MouseMove, at + QPoint(step, 0));
    QApplication::processEvents();
    double took = 0;
    for (auto _ : aState) {
        const auto start = std::chrono::steady_clock::now();
        step = 1 - step;
        TimedDragStep(surface, at + QPoint(step, 0));
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        aState.SetIterationTime(seconds.count());
        took += seconds.count();
    }
    const bool moved = aSession.text->BoundsRect().Left != left;
    Send(&surface, QEvent::MouseButtonRelease, at + QPoint(step, 0));
    if (!moved && step == 1) {
        aState.SkipWithError("the drag did not move the text");
        return -1;
    }
    return took;
}

// X1 of the text opened in the inspector and one digit typed, 1 and 2 in turn, after one untimed;
// Enter and the click that opens the cell again are not timed. The seconds the keystrokes took, or
// a negative figure when one failed.
double Keystrokes(benchmark::State& aState, TSession& aSession) {
    TQDXInspector& inspector = *aSession.inspector;
    const QPoint cell = aSession.X1Cell();
    const auto open = [&] {
        Send(inspector.viewport(), QEvent::MouseButtonPress, cell);
        Send(inspector.viewport(), QEvent::MouseButtonRelease, cell);
        QApplication::processEvents();
        return inspector.EditState().fEditing;
    };
    // A keystroke first, untimed: what the first one after the drawing was made builds once.
    int digit = 2;
    if (open()) {
        Key(&inspector, Qt::Key_0 + digit, QString::number(digit));
        Key(&inspector, Qt::Key_Return);
        QApplication::processEvents();
    }
    double took = 0;
    for (auto _ : aState) {
        if (!open()) {
            aState.SkipWithError("the cell did not open");
            return -1;
        }
        digit = digit == 1 ? 2 : 1;
        const float before = aSession.text->GetPointX(1);
        const auto start = std::chrono::steady_clock::now();
        TimedKeystroke(inspector, digit);
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        aState.SetIterationTime(seconds.count());
        took += seconds.count();
        if (aSession.text->GetPointX(1) == before) {
            aState.SkipWithError("the keystroke changed nothing");
            return -1;
        }
        Key(&inspector, Qt::Key_Return);
        QApplication::processEvents();
    }
    return took;
}

// A step of the session over aState.range(0) records with the views aState.range(1).
template <double (*TSteps)(benchmark::State&, TSession&)>
void EditStep(benchmark::State& aState, const char* aCase) {
    bench::UseGui();
    const int records = static_cast<int>(aState.range(0));
    const int64_t views = aState.range(1);
    TSession session(Articles(records), views);
    const double took = TSteps(aState, session);
    if (took >= 0) Report(aState, aCase, records, views, took);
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
