// The steps a user takes in a large drawing with the previews open, as a designer shows them: the
// editor and the inspector in one host window, with the preview control beside them (views 1),
// the preview window open (2), both (3) or neither (0). Two drawings, each of 1,000, 10,000 or
// 100,000 rectangles more: one A3 label a page with a text above the rectangles (BM_A3Steps),
// and the main job's 3 x 7 sheet of labels bound to a CSV of articles, the rectangles over the
// lower part of the label (BM_SheetSteps).
//
// Each iteration takes every step once, each followed by 300 ms of the event loop, so that work
// a view puts off to a timer counts: a digit typed into X1 of the text in the inspector
// ("inspector_key"; on the sheet the job's text, which takes each label's record), a click into
// a text, which opens its in-place edit ("click"; on the sheet a text of its own beside the job's,
// as a text bound to records is not typed into), a character typed there and Backspace
// ("place_key"), Escape ("escape"), a drag step of that text ("drag_step"), Undo and Redo of that
// drag ("undo", "redo"), a quarter turn of the label and the turn back ("turn"), and Delete of that
// text with the selection tool ("delete", its undo untimed). The counters give each step's
// processor time in ms (the process's, the crossing worker's included); the benchmark's own time is
// the sum of an iteration's steps.
//
// Goals on one core: each step with a preview at most twice the same step without one, and at
// 100,000 rectangles at most three times the same at 1,000. Nothing asserts them.

#include "bench/bench_gui.h"
#include "bench/edit_session.h"
#include "bench/process_time.h"
#include "runtime/editing/act.h"
#include "runtime/model/measure.h"
#include "visual/renderers/text.h"

#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace qdx;
using namespace qdx::bench;

// The event loop run for 300 ms, as a user's next step comes; it waits for events, taking no
// processor time of its own.
void Rest() {
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
}

// The session's label as one A3 label a page: a text at its top and aCount rectangles in a grid
// over the rest, added in one batch as a host adds a drawing.
void MakeA3(TSession& aSession, int aCount) {
    TQDXLabelVCL& label = aSession.label;
    label.New();
    TQDXMeasure& sheet = *label.Measure();
    sheet.SetPaperSizeMM(297, 420);
    sheet.SetLabelSizeMM(297, 420);
    sheet.SetNuHor(1);
    sheet.SetNuVer(1);
    sheet.SetMarLeft(0);
    sheet.SetMarTop(0);
    label.BeginUpdate(false);
    TQDXText* text = TQDXFactory::AddBaseText(&label, 20000, 10000);
    text->SetText(QStringLiteral("Drawing 2031"));
    text->SetFontHeight(8);
    const float top = 40, width = 277, height = 370;
    const int columns = static_cast<int>(std::ceil(std::sqrt(aCount * width / height)));
    const int rows = (aCount + columns - 1) / columns;
    const float cellW = width / columns, cellH = height / rows;
    for (int i = 0; i < aCount; ++i)
        TQDXFactory::AddRectangle(&label, 10 + (i % columns) * cellW, top + (i / columns) * cellH,
                                  cellW * 0.6f, cellH * 0.6f);
    label.EndUpdate();
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    aSession.editor->SetZoom(TQDXZoom::zmFitAll);
    aSession.text = aSession.typed = text;
    label.SetSelection(text, TQDXItemState::isSelected);
    QApplication::processEvents();
}

QPoint On(TSession& aSession, const TQDXBase& aPoint) {
    return {aSession.Surface().ScreenMMX(aPoint.X), aSession.Surface().ScreenMMY(aPoint.Y)};
}

// A point on the text's glyphs, clear of its grips: a third into its box.
QPoint IntoText(TSession& aSession) {
    const TQDXRect b = aSession.text->BoundsRect();
    return On(aSession, TQDXBase::Create(b.Left + (b.Right - b.Left) / 3, (b.Top + b.Bottom) / 2));
}

void Click(TSession& aSession, QPoint aAt) {
    TQDXBackEditor& surface = aSession.Surface();
    Send(&surface, QEvent::MouseMove, aAt);
    Send(&surface, QEvent::MouseButtonPress, aAt);
    Send(&surface, QEvent::MouseButtonRelease, aAt);
}

struct TStep {
    const char* name;
    std::function<void()> take;
    bool timed = true;
};

// One round of the steps; each timed step's processor seconds are added to aSeconds under its
// name. The first step that did not do what it takes, or null.
const char* Round(TSession& aSession, std::map<std::string, double>& aSeconds, int& aDigit) {
    TQDXLabelVCL& label = aSession.label;
    TQDXBackEditor& surface = aSession.Surface();
    const char* failed = nullptr;
    const int32_t worked = aSession.text->InID();
    const auto expect = [&](bool aDone, const char* aStep) {
        if (!aDone && failed == nullptr) failed = aStep;
    };
    QPoint held;
    const std::vector<TStep> steps = {
        {"select",
         [&] {
             label.ClearSelection(true);
             label.SetSelection(aSession.typed, TQDXItemState::isSelected);
         },
         false},
        {"open X1", [&] { expect(OpenX1(aSession), "the X1 cell did not open"); }, false},
        {"inspector_key",
         [&] {
             aDigit = aDigit == 1 ? 2 : 1;
             Key(aSession.inspector, Qt::Key_0 + aDigit, QString::number(aDigit));
         }},
        {"enter", [&] { Key(aSession.inspector, Qt::Key_Return); }, false},
        {"deselect", [&] { label.ClearSelection(true); }, false},
        {"click",
         [&] {
             Click(aSession, IntoText(aSession));
             expect(label.GetAction() == TQDXEdAction::eaEdText,
                    "the click opened no in-place edit");
         }},
        {"place_key", [&] { Key(&surface, Qt::Key_X, QStringLiteral("x")); }},
        {"place_key", [&] { Key(&surface, Qt::Key_Backspace); }},
        {"escape", [&] { Key(&surface, Qt::Key_Escape); }},
        {"press",
         [&] {
             label.SetSelection(aSession.text, TQDXItemState::isSelected);
             held = IntoText(aSession);
             Send(&surface, QEvent::MouseMove, held);
             Send(&surface, QEvent::MouseButtonPress, held);
             Send(&surface, QEvent::MouseMove, held + QPoint(2, 0));
         },
         false},
        {"drag_step", [&] { Send(&surface, QEvent::MouseMove, held + QPoint(4, 1)); }},
        {"drag_step", [&] { Send(&surface, QEvent::MouseMove, held + QPoint(6, 2)); }},
        {"release", [&] { Send(&surface, QEvent::MouseButtonRelease, held + QPoint(6, 2)); },
         false},
        {"undo", [&] { label.Undo(); }},
        {"redo", [&] { label.Redo(); }},
        {"undone", [&] { label.Undo(); }, false},
        {"turn", [&] { label.RotateLeft(); }},
        {"turn", [&] { label.RotateRight(); }},
        {"pick",
         [&] {
             label.ClearSelection(true);
             label.SetSelection(aSession.text, TQDXItemState::isSelected);
         },
         false},
        {"delete",
         [&] {
             const int32_t count = label.ItemsCount();
             Key(&surface, Qt::Key_Delete);
             expect(label.ItemsCount() == count - 1, "Delete left the text");
         }},
        {"back", [&] { label.Undo(); }, false},
    };
    for (const TStep& step : steps) {
        const double start = ProcessSeconds();
        step.take();
        Rest();
        if (step.timed) aSeconds[step.name] += ProcessSeconds() - start;
    }
    // The undo of the deletion made the text anew, under its number.
    const bool typed = aSession.typed == aSession.text;
    aSession.text = label.SearchItem(worked, false);
    if (typed) aSession.typed = aSession.text;
    if (aSession.text == nullptr) return "the undo of the deletion did not bring the text back";
    return failed;
}

void Steps(benchmark::State& aState, bool aSheet) {
    UseGui();
    const int rectangles = static_cast<int>(aState.range(0));
    const int64_t views = aState.range(1);
    TSession session(Articles(1000), views, aSheet ? rectangles : 0);
    if (aSheet) {
        TQDXText* text = TQDXFactory::AddBaseText(&session.label, 30000, 2500);
        text->SetText(QStringLiteral("Lot 2031"));
        text->SetFontHeight(3);
        session.label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
        session.text = text;
        QApplication::processEvents();
    } else {
        MakeA3(session, rectangles);
    }
    std::map<std::string, double> seconds;
    int digit = 2;
    // A round first, untimed: what the first steps after the drawing was made build once.
    if (const char* failed = Round(session, seconds, digit)) {
        aState.SkipWithError(failed);
        return;
    }
    seconds.clear();
    for (auto _ : aState) {
        std::map<std::string, double> round;
        if (const char* failed = Round(session, round, digit)) {
            aState.SkipWithError(failed);
            return;
        }
        double total = 0;
        for (const auto& [name, took] : round) {
            seconds[name] += took;
            total += took;
        }
        aState.SetIterationTime(total);
    }
    // Steps taken twice a round are counted once each.
    const std::map<std::string, int> times = {{"place_key", 2}, {"drag_step", 2}, {"turn", 2}};
    for (const auto& [name, took] : seconds) {
        const auto twice = times.find(name);
        const int per = twice == times.end() ? 1 : twice->second;
        aState.counters[name] = took * 1000 / static_cast<double>(aState.iterations() * per);
    }
}

void BM_A3Steps(benchmark::State& aState) {
    Steps(aState, false);
}

void BM_SheetSteps(benchmark::State& aState) {
    Steps(aState, true);
}

// Arguments: the rectangles, then the views beside the editor: 0 none, 1 the control, 2 the
// window, 3 both.
void Cases(benchmark::internal::Benchmark* aBench) {
    for (const int64_t views : {0, 1, 2, 3})
        for (const int64_t rectangles : {1000, 10000, 100000})
            aBench->Args({rectangles, views});
    aBench->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}
BENCHMARK(BM_A3Steps)->Apply(Cases);
BENCHMARK(BM_SheetSteps)->Apply(Cases);

} // namespace
