// The steps of a design session on a large drawing as a user reaches them: the main job's label
// with 1,000 or 100,000 rectangles beside the text, saved as a binary document and opened in the
// editor and the inspector, the editor fitted to the label. Each step with the repaints the event
// loop then runs:
//
// - BM_OpenedKeystroke: a digit typed into the inspector's X1 cell of the text, the text selected
//   through the host's call (how 0) or by a click on it, which opens its in-place edit (how 1);
// - BM_OpenedTextKey: a character typed into the text edited in place, and Backspace, in turn;
// - BM_OpenedFirstKeystroke, BM_OpenedFirstClick: the first keystroke (the text selected through
//   the host's call) and the first click on the text after the document opened, each beside the
//   same step taken again ("ms/later", "first/later"); each iteration opens the document anew.
//   Taken at once after the document shows, and after half a second of the event loop, as a
//   user looks at it before reaching the text: the views measure what the items draw meanwhile;
// - BM_OpenedWidePen: a digit typed into X1 of a decision shape with a 40 mm pen that lies over
//   the rectangles and under the text, its drawing reaching over most of the label;
// - BM_OpenedOver: a digit typed into X1 of the text under 1,000 or 10,000 rectangles laid over
//   the whole label;
// - BM_OpenedDrag: a drag step of the text.
//
// Goals on one core: every step within one 16 ms frame ("ms/step") and at 100,000 rectangles
// within 3 times the same step at 1,000 ("time/time_1000"); the first step within 3 times the
// later ones. Nothing asserts them.

#include "bench/bench_gui.h"
#include "bench/edit_session.h"
#include "bench/size_times.h"
#include "runtime/editing/act.h"
#include "runtime/model/document_types.h"
#include "visual/renderers/flow.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace {

using namespace qdx;
using namespace qdx::bench;

// What the saved drawing holds beside the job's items and its rectangles: nothing more, a decision
// shape with a 40 mm pen over the rectangles and under the text, or the rectangles laid over the
// whole label, under and around the text, instead of beside it.
enum TExtra : uint8_t { exNone, exWidePen, exOver };

// The document of aRectangles rectangles (and aExtra) saved once per run; its file.
QString SavedDrawing(int aRectangles, TExtra aExtra) {
    static QTemporaryDir dir;
    static std::map<std::pair<int, int>, QString> files;
    QString& file = files[{aRectangles, aExtra}];
    if (!file.isEmpty()) return file;
    TQDXLabelVCL label;
    example::BuildLabelSheet(label, Articles(1000));
    AddRectangles(label, aRectangles, aExtra == exOver ? 0 : 22);
    if (aExtra == exWidePen) {
        TQDXFlow* shape = TQDXFactory::AddFlow(&label, 2, 1, 30, 10, TQDXFlowType::ftDecision);
        shape->SetPenWidth(40);
        // The text comes over it.
        label.SetSelection(label.GetItem(1), TQDXItemState::isSelected);
        label.BringToFront();
        label.ClearSelection(true);
    }
    file = dir.filePath(QStringLiteral("drawing_%1_%2.eti").arg(aRectangles).arg(aExtra));
    label.SaveDocumentFile(file, TQDXExt::lfBin);
    return file;
}

// The first item of aType on aLabel.
TQDXBaseItem* FirstOf(TQDXLabelVCL& aLabel, TQDXItemType aType) {
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i)
        if (aLabel.GetItem(i)->ItemType() == aType) return aLabel.GetItem(i);
    return nullptr;
}

// The event loop run for half a second, as it runs while a user looks at the document opened
// before reaching an item: what the views do between inputs is done.
void Glance() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < until)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The session's label opens aFile, as a user opens a document in a running editor, and the
// editor is fitted to it; nothing is selected. Then a glance at it, unless aAtOnce. False when
// the text is not found.
bool Open(TSession& aSession, const QString& aFile, bool aAtOnce = false) {
    aSession.label.ClearSelection(true);
    aSession.label.SetAction(TQDXEdAction::eaSelection);
    QApplication::processEvents();
    if (!aSession.label.LoadDocumentFile(aFile)) return false;
    aSession.editor->SetZoom(TQDXZoom::zmFitAll);
    QApplication::processEvents();
    if (!aAtOnce) Glance();
    aSession.text = aSession.typed = FirstOf(aSession.label, TQDXItemType::itText);
    return aSession.text != nullptr;
}

QPoint Pixel(TSession& aSession, const TQDXBase& aPoint) {
    return {aSession.Surface().ScreenMMX(aPoint.X), aSession.Surface().ScreenMMY(aPoint.Y)};
}

QPoint CentreOf(TSession& aSession, const TQDXBaseItem& aItem) {
    return Pixel(aSession, aItem.CenterPoint());
}

// A click on aItem's centre with the repaints that follow; its seconds.
[[gnu::noinline]] double TimedClick(TSession& aSession, const TQDXBaseItem& aItem) {
    TQDXBackEditor& surface = aSession.Surface();
    const QPoint at = CentreOf(aSession, aItem);
    const auto start = std::chrono::steady_clock::now();
    Send(&surface, QEvent::MouseButtonPress, at);
    Send(&surface, QEvent::MouseButtonRelease, at);
    QApplication::processEvents();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    return seconds.count();
}

// The text clicked into: whether its in-place edit opened.
bool ClickIntoText(TSession& aSession) {
    TimedClick(aSession, *aSession.text);
    return aSession.label.GetAction() == TQDXEdAction::eaEdText;
}

// A session over the document of aState.range(0) rectangles, opened; null, the case skipped, when
// it did not open.
std::unique_ptr<TSession> OpenedSession(benchmark::State& aState, TExtra aExtra = exNone) {
    bench::UseGui();
    auto session = std::make_unique<TSession>(Articles(1000), 0);
    if (!Open(*session, SavedDrawing(static_cast<int>(aState.range(0)), aExtra))) {
        aState.SkipWithError("the document did not open");
        return nullptr;
    }
    return session;
}

void Report(benchmark::State& aState, bench::TSizeTimes& aTimes, double aSeconds) {
    const double step = aSeconds / static_cast<double>(aState.iterations());
    aState.counters["ms/step"] = step * 1000;
    aTimes.Count(aState, static_cast<int>(aState.range(0)), step);
}

void BM_OpenedKeystroke(benchmark::State& aState) {
    static std::map<int64_t, bench::TSizeTimes> times;
    const auto session = OpenedSession(aState);
    if (!session) return;
    if (aState.range(1) == 0) {
        session->label.SetSelection(session->text, TQDXItemState::isSelected);
        QApplication::processEvents();
    } else if (!ClickIntoText(*session)) {
        aState.SkipWithError("the click opened no in-place edit");
        return;
    }
    const double took = Keystrokes(aState, *session);
    if (took >= 0) Report(aState, times[aState.range(1)], took);
}

// A character typed at the caret of the text edited in place and Backspace, in turn.
[[gnu::noinline]] void TimedTextKey(TQDXBackEditor& aSurface, bool aErase) {
    if (aErase)
        Key(&aSurface, Qt::Key_Backspace);
    else
        Key(&aSurface, Qt::Key_X, QStringLiteral("x"));
    QApplication::processEvents();
}

void BM_OpenedTextKey(benchmark::State& aState) {
    static bench::TSizeTimes times;
    const auto session = OpenedSession(aState);
    if (!session) return;
    if (!ClickIntoText(*session)) {
        aState.SkipWithError("the click opened no in-place edit");
        return;
    }
    TQDXBackEditor& surface = session->Surface();
    // Untimed: the first one unbinds the text.
    TimedTextKey(surface, false);
    TimedTextKey(surface, true);
    bool erase = false;
    double took = 0;
    for (auto _ : aState) {
        const auto start = std::chrono::steady_clock::now();
        TimedTextKey(surface, erase);
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        aState.SetIterationTime(seconds.count());
        took += seconds.count();
        erase = !erase;
    }
    if (session->label.GetAction() != TQDXEdAction::eaEdText) {
        aState.SkipWithError("the in-place edit closed");
        return;
    }
    Report(aState, times, took);
}

// Reports the first step's mean and the later one's, and their ratio.
void ReportFirst(benchmark::State& aState, bench::TSizeTimes& aTimes, double aFirst,
                 double aLater) {
    const double first = aFirst / static_cast<double>(aState.iterations());
    const double later = aLater / static_cast<double>(aState.iterations());
    aState.counters["ms/step"] = first * 1000;
    aState.counters["ms/later"] = later * 1000;
    aState.counters["first/later"] = first / later;
    aTimes.Count(aState, static_cast<int>(aState.range(0)), first);
}

// The first step after the document opened and the same step again, each iteration opening it
// anew, taken at once or after a glance (aState.range(1)): aSteps takes both on the session opened
// and gives their seconds, or the reason they failed.
void FirstSteps(benchmark::State& aState, bench::TSizeTimes& aTimes,
                const std::function<const char*(TSession&, double&, double&)>& aSteps) {
    const auto session = OpenedSession(aState);
    if (!session) return;
    const QString file = SavedDrawing(static_cast<int>(aState.range(0)), exNone);
    double first = 0, later = 0;
    for (auto _ : aState) {
        if (!Open(*session, file, aState.range(1) == 0)) {
            aState.SkipWithError("the document did not open");
            return;
        }
        double took = 0, again = 0;
        if (const char* failed = aSteps(*session, took, again)) {
            aState.SkipWithError(failed);
            return;
        }
        aState.SetIterationTime(took);
        first += took;
        later += again;
    }
    ReportFirst(aState, aTimes, first, later);
}

void BM_OpenedFirstKeystroke(benchmark::State& aState) {
    static std::map<int64_t, bench::TSizeTimes> times;
    FirstSteps(aState, times[aState.range(1)],
               [](TSession& aSession, double& aFirst, double& aLater) -> const char* {
                   aSession.label.SetSelection(aSession.text, TQDXItemState::isSelected);
                   QApplication::processEvents();
                   double* took[2] = {&aFirst, &aLater};
                   for (int i = 0; i < 2; ++i) {
                       *took[i] =
                           OpenX1(aSession) ? TypedDigit(aSession, *aSession.text, 1 + i) : -1;
                       if (*took[i] < 0) return "a keystroke changed nothing";
                   }
                   return nullptr;
               });
}

void BM_OpenedFirstClick(benchmark::State& aState) {
    static std::map<int64_t, bench::TSizeTimes> times;
    FirstSteps(aState, times[aState.range(1)],
               [](TSession& aSession, double& aFirst, double& aLater) -> const char* {
                   aFirst = TimedClick(aSession, *aSession.text);
                   const bool opened = aSession.label.GetAction() == TQDXEdAction::eaEdText;
                   // A click on the sheet beside the items ends the edit and the selection; the
                   // same click on the text again.
                   const QPoint beside = Pixel(aSession, {61000, 1500});
                   Send(&aSession.Surface(), QEvent::MouseButtonPress, beside);
                   Send(&aSession.Surface(), QEvent::MouseButtonRelease, beside);
                   QApplication::processEvents();
                   aLater = TimedClick(aSession, *aSession.text);
                   if (!opened || aSession.label.GetAction() != TQDXEdAction::eaEdText)
                       return "the click opened no in-place edit";
                   return nullptr;
               });
}

void BM_OpenedWidePen(benchmark::State& aState) {
    static bench::TSizeTimes times;
    const auto session = OpenedSession(aState, exWidePen);
    if (!session) return;
    session->typed = FirstOf(session->label, TQDXItemType::itFlow);
    session->label.SetSelection(session->typed, TQDXItemState::isSelected);
    QApplication::processEvents();
    const double took = Keystrokes(aState, *session);
    if (took >= 0) Report(aState, times, took);
}

void BM_OpenedOver(benchmark::State& aState) {
    static bench::TSizeTimes times;
    const auto session = OpenedSession(aState, exOver);
    if (!session) return;
    session->label.SetSelection(session->text, TQDXItemState::isSelected);
    QApplication::processEvents();
    const double took = Keystrokes(aState, *session);
    if (took >= 0) Report(aState, times, took);
}

void BM_OpenedDrag(benchmark::State& aState) {
    static bench::TSizeTimes times;
    const auto session = OpenedSession(aState);
    if (!session) return;
    session->label.SetSelection(session->text, TQDXItemState::isSelected);
    QApplication::processEvents();
    const double took = DragSteps(aState, *session);
    if (took >= 0) Report(aState, times, took);
}

void Sizes(benchmark::internal::Benchmark* aBench) {
    aBench->Arg(1000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// Each iteration opens the document anew: a few are enough. Arguments: the rectangles, then 0
// for the step taken at once after the document shows, 1 after a glance at it.
void FirstSizes(benchmark::internal::Benchmark* aBench) {
    for (const int64_t glance : {0, 1})
        for (const int64_t rectangles : {1000, 100000})
            aBench->Args({rectangles, glance});
    aBench->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

// Arguments: the rectangles, then how the text was selected: 0 through the host's call, 1 by a
// click into it.
BENCHMARK(BM_OpenedKeystroke)
    ->Args({1000, 0})
    ->Args({100000, 0})
    ->Args({1000, 1})
    ->Args({100000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenedTextKey)->Apply(Sizes);
BENCHMARK(BM_OpenedFirstKeystroke)->Apply(FirstSizes);
BENCHMARK(BM_OpenedFirstClick)->Apply(FirstSizes);
BENCHMARK(BM_OpenedWidePen)->Apply(Sizes);
BENCHMARK(BM_OpenedOver)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenedDrag)->Apply(Sizes);

} // namespace
