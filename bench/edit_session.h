#pragma once

// The design session the editing benchmarks time: the main job's label (a text, an EAN-13 and a
// QR Code bound to a CSV of articles, 3 x 7 labels on A4) in an editor and an inspector in one
// host window, with the previews a case opens beside them and a drawing of rectangles added; the
// steps a user takes in it (a drag step of the text, a digit typed into an item's X1 cell), each
// with the repaints the event loop then runs, and the rest after it, when the previews draw what
// changed (they wait for the input to rest; Rest has them draw at once instead of waiting).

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
#include <memory>
#include <utility>
#include <vector>

namespace qdx::bench {

using namespace qdx::vcl;

// The views a case opens beside the editor and the inspector.
constexpr int64_t kControl = 1;
constexpr int64_t kWindow = 2;

// The articles file of aRecords records, written once per run and dated an hour back, as a data
// file is: records read within two seconds of the file's last write are read again on the next
// check, which is not the step measured here.
inline QString Articles(int aRecords) {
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
inline void AddRectangles(TQDXLabelVCL& aLabel, int aCount, float aTop) {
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
    QHBoxLayout* layout = new QHBoxLayout(&host);
    TQDXEditor* editor = new TQDXEditor(&host);
    TQDXInspector* inspector = new TQDXInspector(&host);
    TQDXPreview* control = nullptr;
    std::unique_ptr<TfPreview> window;
    TQDXBaseItem* text = nullptr;
    // The item whose X1 a keystroke types: the text unless a case chooses another.
    TQDXBaseItem* typed = nullptr;
    // The seconds the rests after the timed steps took (Rest): the previews' drawing.
    double rested = 0;
    // Where a step saves the document.
    QTemporaryDir saved;

    TSession(const QString& aCsv, int64_t aViews, int aRectangles = 0, float aTop = 22) {
        example::BuildLabelSheet(label, aCsv);
        AddRectangles(label, aRectangles, aTop);
        layout->addWidget(editor);
        layout->addWidget(inspector);
        host.resize(1000, 700);
        editor->SetKestro(&label);
        editor->SetSnap({});
        inspector->SetLabel(&label);
        host.show();
        ShowViews(aViews);
        text = typed = label.GetItem(1);
        label.SetSelection(text, TQDXItemState::isSelected);
        QApplication::processEvents();
    }
    ~TSession() { ShowViews(0); }

    // Opens the previews aViews asks for beside the editor and closes the others, so that a
    // drawing made once serves every case of views.
    void ShowViews(int64_t aViews) {
        if ((aViews & kControl) != 0 && control == nullptr) {
            control = new TQDXPreview(&host);
            layout->addWidget(control);
            host.resize(1400, 700);
            control->SetLabel(&label);
        } else if ((aViews & kControl) == 0 && control != nullptr) {
            delete std::exchange(control, nullptr);
            host.resize(1000, 700);
        }
        if ((aViews & kWindow) != 0 && !window) {
            window = std::make_unique<TfPreview>();
            window->resize(804, 560);
            window->Ini(&label);
            window->show();
        } else if ((aViews & kWindow) == 0) {
            window.reset();
        }
        QApplication::processEvents();
    }
    // The previews open beside the editor.
    std::vector<TQDXBasePreview*> Previews() const {
        std::vector<TQDXBasePreview*> views;
        if (control != nullptr) views.push_back(control);
        if (window) views.push_back(window->Preview());
        return views;
    }
    // The input rests: the previews draw at once what the steps since changed, as they do once
    // no input came for a while, and the event loop runs what the views put off meanwhile.
    void Rest() {
        for (TQDXBasePreview* view : Previews())
            view->CatchUp();
        QApplication::processEvents();
    }
    // The same, its seconds added to rested.
    void TimedRest() {
        const auto start = std::chrono::steady_clock::now();
        Rest();
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        rested += seconds.count();
    }
    TQDXBackEditor& Surface() { return *editor->BackEditor(); }

    // The centre of X1's cell in the inspector's first point row.
    QPoint X1Cell() const {
        int top = 0;
        for (const TJsonObject& row : inspector->Rows()) {
            const int type = row.value("Type", -1);
            if (row.value("Kind", -1) == kKindBase &&
                (type == static_cast<int>(TQDXInsTypeBase::iy1D) ||
                 type == static_cast<int>(TQDXInsTypeBase::iyTwoPoint))) {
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

inline void Send(QWidget* aWidget, QEvent::Type aType, QPoint aAt) {
    QMouseEvent event(aType, aAt, aWidget->mapToGlobal(aAt), Qt::LeftButton,
                      aType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    QApplication::sendEvent(aWidget, &event);
}

inline void Key(QWidget* aWidget, int aKey, const QString& aText = {}) {
    QKeyEvent key(QEvent::KeyPress, aKey, {}, aText);
    QApplication::sendEvent(aWidget, &key);
}

// The timed steps with the repaints that follow them, out of line so that a profiler can pick them
// out (valgrind --tool=callgrind --toggle-collect='*TimedKeystroke*').
[[gnu::noinline]] inline void TimedDragStep(TQDXBackEditor& aSurface, QPoint aAt) {
    Send(&aSurface, QEvent::MouseMove, aAt);
    QApplication::processEvents();
}

[[gnu::noinline]] inline void TimedKeystroke(TQDXInspector& aInspector, int aDigit) {
    Key(&aInspector, Qt::Key_0 + aDigit, QString::number(aDigit));
    QApplication::processEvents();
}

// The text held at its centre and moved one pixel right and back, a step at a time, after one
// untimed step, the input resting after each (its seconds in aSession.rested); the seconds the
// steps took, or a negative figure when the text did not move.
inline double DragSteps(benchmark::State& aState, TSession& aSession) {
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
    aSession.Rest();
    aSession.rested = 0;
    double took = 0;
    for (auto _ : aState) {
        const auto start = std::chrono::steady_clock::now();
        step = 1 - step;
        TimedDragStep(surface, at + QPoint(step, 0));
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        aState.SetIterationTime(seconds.count());
        took += seconds.count();
        aSession.TimedRest();
    }
    const bool moved = aSession.text->BoundsRect().Left != left;
    Send(&surface, QEvent::MouseButtonRelease, at + QPoint(step, 0));
    if (!moved && step == 1) {
        aState.SkipWithError("the drag did not move the text");
        return -1;
    }
    return took;
}

// X1's cell of the selected item opened in the inspector; whether it opened.
inline bool OpenX1(TSession& aSession) {
    TQDXInspector& inspector = *aSession.inspector;
    const QPoint cell = aSession.X1Cell();
    Send(inspector.viewport(), QEvent::MouseButtonPress, cell);
    Send(inspector.viewport(), QEvent::MouseButtonRelease, cell);
    QApplication::processEvents();
    return inspector.EditState().fEditing;
}

// A digit typed into the open cell of aItem's X1 with the repaints that follow, and the rest after
// it (its seconds added to aSession.rested), then Enter (untimed); the seconds the keystroke
// took, or a negative figure when it changed nothing.
inline double TypedDigit(TSession& aSession, const TQDXBaseItem& aItem, int aDigit) {
    const float before = aItem.GetPointX(1);
    const auto start = std::chrono::steady_clock::now();
    TimedKeystroke(*aSession.inspector, aDigit);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    const bool changed = aItem.GetPointX(1) != before;
    aSession.TimedRest();
    Key(aSession.inspector, Qt::Key_Return);
    QApplication::processEvents();
    aSession.Rest();
    return changed ? seconds.count() : -1;
}

// X1 of the selected item (the session's typed one) opened in the inspector and one digit typed,
// 1 and 2 in turn, after one untimed; Enter and the click that opens the cell again are not
// timed. The seconds the keystrokes took, or a negative figure when one failed.
inline double Keystrokes(benchmark::State& aState, TSession& aSession) {
    // A keystroke first, untimed: what the first one after the drawing was made builds once.
    int digit = 2;
    if (OpenX1(aSession)) TypedDigit(aSession, *aSession.typed, digit);
    aSession.rested = 0;
    double took = 0;
    for (auto _ : aState) {
        if (!OpenX1(aSession)) {
            aState.SkipWithError("the cell did not open");
            return -1;
        }
        digit = digit == 1 ? 2 : 1;
        const double seconds = TypedDigit(aSession, *aSession.typed, digit);
        if (seconds < 0) {
            aState.SkipWithError("the keystroke changed nothing");
            return -1;
        }
        aState.SetIterationTime(seconds);
        took += seconds;
    }
    return took;
}

} // namespace qdx::bench
