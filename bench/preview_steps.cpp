// The steps a user takes in a large drawing with the previews open, as a designer shows them: the
// editor and the inspector in one host window, with the preview control beside them (views 1),
// the preview window open (2) or neither (0). Two drawings of 1,000, 10,000 or 100,000 rectangles
// more: one A3 label a page with a text at its top (BM_A3Steps), the rectangles dense over the
// whole label, the text among them (layout 0, where what a step redraws about the text holds
// thousands of them at 100,000), or sparse, in the label's lower half, clear of what the steps
// reach (layout 1); and the main job's 3 x 7 sheet of labels bound to a CSV of articles, the
// rectangles over the lower part of the label (BM_SheetSteps).
//
// Each round takes every step once, each followed by the event loop's pending work, timed as the
// editor's latency of the step (the counter of its name), then by the rest that follows when the
// input stops, when the previews draw what the step changed ("<step>_rest"): a digit typed into
// X1 of the text in the inspector ("inspector_key"; on the sheet the job's text, which takes each
// label's record), the text selected through the host's ClearSelection and SetSelection
// ("host_select"), a click into a text, which opens its in-place edit ("click"; on the sheet a
// text of its own beside the job's, as a text bound to records is not typed into), a character
// typed there and Backspace ("place_key"), Escape ("escape"), the first move of a drag of that
// text ("drag_first") and two steps after it ("drag_step"), Undo and Redo of that drag ("undo",
// "redo"), a quarter turn of the label ("turn"), the editor's whole paint of the turned page
// ("turned_paint", its kept sheet dropped), the Undo of the turn ("turn_undo"), the turn the other
// way and its Undo, and Delete of that text with the selection tool ("delete") and its Undo
// ("delete_undo").
// Times are the process's processor time in ms (the crossing worker's included); the benchmark's
// own time is the sum of a round's steps and rests. With a preview, "<step>/none" is the step's
// latency over the same step without one, and "<step>_inside" counts the steps in which a preview
// drew before the step's pending work was done (its rest begun inside the step); "turn-paint" and
// "turn_undo-paint" are the turn's and its Undo's latency less the whole paint, in ms.
//
// The cases of one drawing share it, made and drawn once; a round untimed first (without the
// turns) builds what the first steps after the drawing was made and the previews opened build.
// Three rounds are timed, the turns in the first alone; a counter is the mean of a step.
//
// Goals on one core: each step's latency with a preview at most twice the same step without one;
// each step at 100,000 rectangles at most three times the same at 1,000; the turn and its Undo
// at most the whole paint and 16 ms, no preview drawing inside them. Nothing asserts them.

#include "bench/bench_gui.h"
#include "bench/edit_session.h"
#include "bench/process_time.h"
#include "runtime/editing/act.h"
#include "runtime/model/measure.h"
#include "visual/renderers/text.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace qdx;
using namespace qdx::bench;

enum TLayout : int64_t { lyDense, lySparse };

// The session's label as one A3 label a page: a text at its top and aCount rectangles in a grid
// over the label, the text among them (dense), or over its lower half (sparse), added in one
// batch as a host adds a drawing.
void MakeA3(TSession& aSession, int aCount, TLayout aLayout) {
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
    const float top = aLayout == lyDense ? 5 : 220, width = 277, height = 410 - top;
    const int columns = static_cast<int>(std::ceil(std::sqrt(aCount * width / height)));
    const int rows = (aCount + columns - 1) / columns;
    const float cellW = width / columns, cellH = height / rows;
    for (int i = 0; i < aCount; ++i)
        TQDXFactory::AddRectangle(&label, 10 + (i % columns) * cellW, top + (i / columns) * cellH,
                                  cellW * 0.6f, cellH * 0.6f);
    // Over the rectangles, so that a click into it takes it.
    TQDXText* text = TQDXFactory::AddBaseText(&label, 20000, 10000);
    text->SetText(QStringLiteral("Drawing 2031"));
    text->SetFontHeight(8);
    label.EndUpdate();
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    aSession.editor->SetZoom(TQDXZoom::zmFitAll);
    aSession.text = aSession.typed = text;
    label.SetSelection(text, TQDXItemState::isSelected);
    QApplication::processEvents();
}

// The event loop run until the views have measured what the items draw, as they do while they
// wait for input: a step after a turn (which has its items other than shapes measured again) or
// after the drawing was made does not meet that measuring.
void Measured(TSession& aSession) {
    for (int i = 0; i < 100000 && aSession.label.DrawnUnmeasured(); ++i)
        QApplication::processEvents();
}

// The session of one drawing, kept for the cases that differ only in the views beside it, those
// views opened; the drawing is made again when a case asks for another. Not a static object: its
// widgets destroyed after main would go after Qt's own globals.
TSession*& Kept() {
    static TSession* kept = nullptr;
    return kept;
}

TSession& SessionFor(bool aSheet, int aRectangles, TLayout aLayout, int64_t aViews) {
    TSession*& kept = Kept();
    static std::tuple<bool, int, TLayout> keptFor;
    if (kept == nullptr || keptFor != std::tuple{aSheet, aRectangles, aLayout}) {
        delete std::exchange(kept, nullptr);
        keptFor = {aSheet, aRectangles, aLayout};
        kept = new TSession(Articles(1000), 0, aSheet ? aRectangles : 0);
        if (aSheet) {
            TQDXText* text = TQDXFactory::AddBaseText(&kept->label, 30000, 2500);
            text->SetText(QStringLiteral("Lot 2031"));
            text->SetFontHeight(3);
            kept->label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
            kept->text = text;
            QApplication::processEvents();
        } else {
            MakeA3(*kept, aRectangles, aLayout);
        }
    }
    kept->ShowViews(aViews);
    Measured(*kept);
    return *kept;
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

// What a round took of each step: the step's latency and the rest after it, in processor seconds.
struct TTaken {
    double step = 0, rest = 0;
    int times = 0;
    // The items whose drawing the step and its rest measured again.
    uint64_t measured = 0;
    // The times a preview drew inside the step instead of at the rest after it.
    int inside = 0;
};

// One round of the steps, with the turns unless aTurns is false; each timed step's seconds are
// added to aSeconds under its name. The first step that did not do what it takes, or null.
const char* Round(TSession& aSession, std::map<std::string, TTaken>& aSeconds, int& aDigit,
                  bool aTurns) {
    TQDXLabelVCL& label = aSession.label;
    TQDXBackEditor& surface = aSession.Surface();
    const char* failed = nullptr;
    const int32_t worked = aSession.text->InID();
    const auto expect = [&](bool aDone, const char* aStep) {
        if (!aDone && failed == nullptr) failed = aStep;
    };
    QPoint held;
    const std::vector<TStep> steps = {
        {"host_select",
         [&] {
             label.ClearSelection(true);
             label.SetSelection(aSession.typed, TQDXItemState::isSelected);
         }},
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
         },
         false},
        {"drag_first", [&] { Send(&surface, QEvent::MouseMove, held + QPoint(2, 0)); }},
        {"drag_step", [&] { Send(&surface, QEvent::MouseMove, held + QPoint(4, 1)); }},
        {"drag_step", [&] { Send(&surface, QEvent::MouseMove, held + QPoint(6, 2)); }},
        {"release", [&] { Send(&surface, QEvent::MouseButtonRelease, held + QPoint(6, 2)); },
         false},
        {"undo", [&] { label.Undo(); }},
        {"redo", [&] { label.Redo(); }},
        {"undone", [&] { label.Undo(); }, false},
        {"turn", [&] { label.RotateLeft(); }},
        // What the turn costs beside the editor's whole paint of the turned page.
        {"turned_paint",
         [&] {
             surface.DropSheet();
             surface.repaint();
         }},
        {"turn_undo", [&] { label.Undo(); }},
        {"turn", [&] { label.RotateRight(); }},
        {"turn_undo", [&] { label.Undo(); }},
        {"measured", [&] { Measured(aSession); }, false},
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
        {"delete_undo", [&] { label.Undo(); }},
        // A save, and a batch that changes nothing: neither draws anything anew.
        {"save",
         [&] {
             label.SaveDocumentFile(aSession.saved.filePath(QStringLiteral("steps.eti")),
                                    TQDXExt::lfBin);
         }},
        {"nothing",
         [&] {
             label.BeginUpdate(true);
             label.EndUpdate();
         }},
    };
    for (const TStep& step : steps) {
        if (!aTurns && (std::string_view(step.name).starts_with("turn") ||
                        std::string_view(step.name) == "measured"))
            continue;
        const double start = ProcessSeconds();
        const uint64_t measures = label.DrawnMeasures();
        step.take();
        // A preview that waits for the rest after the step and no longer does once the event
        // loop ran the step's pending work drew inside the step.
        std::vector<bool> pending;
        for (const TQDXBasePreview* view : aSession.Previews())
            pending.push_back(view->CatchUpPending());
        QApplication::processEvents();
        const double stepped = ProcessSeconds();
        int inside = 0;
        for (size_t i = 0; i < pending.size(); ++i)
            inside += pending[i] && !aSession.Previews()[i]->CatchUpPending() ? 1 : 0;
        aSession.Rest();
        if (!step.timed) continue;
        TTaken& taken = aSeconds[step.name];
        taken.inside += inside;
        taken.step += stepped - start;
        taken.rest += ProcessSeconds() - stepped;
        taken.measured += label.DrawnMeasures() - measures;
        ++taken.times;
    }
    // The undo of the deletion made the text anew, under its number.
    const bool typed = aSession.typed == aSession.text;
    aSession.text = label.SearchItem(worked, false);
    if (typed) aSession.typed = aSession.text;
    if (aSession.text == nullptr) return "the undo of the deletion did not bring the text back";
    return failed;
}

// The rounds timed; the turns are taken in the first alone, as each costs what the drawing holds.
constexpr int kRounds = 3;

void Steps(benchmark::State& aState, bool aSheet) {
    UseGui();
    const int rectangles = static_cast<int>(aState.range(0));
    const int64_t views = aState.range(1);
    const auto layout = static_cast<TLayout>(aState.range(2));
    TSession& session = SessionFor(aSheet, rectangles, layout, views);
    std::map<std::string, TTaken> seconds;
    int digit = 2;
    if (const char* failed = Round(session, seconds, digit, false)) {
        aState.SkipWithError(failed);
        return;
    }
    seconds.clear();
    for (auto _ : aState) {
        std::map<std::string, TTaken> taken;
        for (int round = 0; round < kRounds; ++round)
            if (const char* failed = Round(session, taken, digit, round == 0)) {
                aState.SkipWithError(failed);
                return;
            }
        double total = 0;
        for (const auto& [name, took] : taken) {
            TTaken& all = seconds[name];
            all.step += took.step;
            all.rest += took.rest;
            all.times += took.times;
            all.measured += took.measured;
            all.inside += took.inside;
            total += took.step + took.rest;
        }
        aState.SetIterationTime(total);
    }
    // Each step's latency without a preview, for the cases with one that come after it.
    static std::map<std::tuple<bool, int, TLayout, std::string>, double> alone;
    for (const auto& [name, took] : seconds) {
        const auto per = static_cast<double>(took.times);
        const double step = took.step * 1000 / per;
        aState.counters[name] = step;
        aState.counters[name + "_rest"] = took.rest * 1000 / per;
        if (name == "save" || name == "nothing")
            aState.counters[name + "_measured"] = static_cast<double>(took.measured) / per;
        if (views != 0) aState.counters[name + "_inside"] = took.inside;
        const std::tuple key{aSheet, rectangles, layout, name};
        if (views == 0)
            alone[key] = step;
        else if (const auto without = alone.find(key); without != alone.end())
            aState.counters[name + "/none"] = step / without->second;
    }
    // The turn and its undo beside the editor's whole paint of the turned page.
    if (const auto paint = seconds.find("turned_paint"); paint != seconds.end())
        for (const char* turn : {"turn", "turn_undo"})
            if (const auto took = seconds.find(turn); took != seconds.end())
                aState.counters[std::string(turn) + "-paint"] =
                    (took->second.step / took->second.times -
                     paint->second.step / paint->second.times) *
                    1000;
    // The window's case is the last of its drawing (Cases): the session goes with its threads
    // before the process ends.
    if (views == kWindow) delete std::exchange(Kept(), nullptr);
}

void BM_A3Steps(benchmark::State& aState) {
    Steps(aState, false);
}

void BM_SheetSteps(benchmark::State& aState) {
    Steps(aState, true);
}

// Arguments: the rectangles, the views beside the editor (0 none, 1 the control, 2 the window),
// then the layout; the cases of one drawing one after the other, without a preview first.
void Cases(benchmark::internal::Benchmark* aBench, std::initializer_list<int64_t> aLayouts) {
    for (const int64_t layout : aLayouts)
        for (const int64_t rectangles : {1000, 10000, 100000})
            for (const int64_t views : {0, 1, 2})
                aBench->Args({rectangles, views, layout});
    aBench->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}
void A3Cases(benchmark::internal::Benchmark* aBench) {
    Cases(aBench, {lyDense, lySparse});
}
// The sheet has one layout.
void SheetCases(benchmark::internal::Benchmark* aBench) {
    Cases(aBench, {lyDense});
}
BENCHMARK(BM_A3Steps)->Apply(A3Cases);
BENCHMARK(BM_SheetSteps)->Apply(SheetCases);

} // namespace
