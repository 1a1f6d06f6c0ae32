// One digit typed into a float cell of the inspector over a large selection, each one an edit
// that every selected item takes: the update of every selected item, the rebuild of the rows the
// label's notification causes, and the redraw of the one cell. Ten times the items should cost
// about ten times as much, not more.

#include "bench_gui.h"
#include "runtime/model/base_item.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/inspector/inspector.h"
#include "visual/renderers/rectangle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

using namespace qdx;
using namespace qdx::vcl;

namespace {

// No intersection worker: the edit alone is measured.
class TBenchLabel : public TQDXLabelVCL {
public:
    void CheckIntersetions() override {}
};

// The centre of the first cell of the first row of group aType.
QPoint FirstCell(const TQDXInspector& aInspector, TQDXInsTypeBase aType) {
    int top = 0;
    for (const TJsonObject& row : aInspector.Rows()) {
        if (row.value("Kind", -1) == kKindBase &&
            row.value("Type", -1) == static_cast<int>(aType)) {
            const auto col = static_cast<TQDXInsCol>(row.value("C1", 0));
            const double u = aInspector.Size24();
            return {static_cast<int>(XPosCtrl(col, TQDXInsProp::ipFloat, u) +
                                     WidthCtrl(col, TQDXInsProp::ipFloat, u) / 2),
                    top + row.value("TV1", 0) + 10};
        }
        top += row.value("H", 0);
    }
    return {};
}

void BM_InspectorTypedDigit(benchmark::State& aState) {
    bench::UseGui();
    TBenchLabel label;
    const int64_t count = aState.range(0);
    for (int64_t i = 0; i < count; ++i) {
        auto* box =
            TQDXFactory::AddBaseRectangle(&label, (i % 100) * 1000, (i / 100) * 1000, 800, 800);
        label.AddToSelection(box, false);
    }
    TQDXInspector inspector;
    inspector.resize(240, 600);
    inspector.show();
    inspector.SetLabel(&label);
    label.UpdateEditing(true);
    // The border's pen width, opened in place.
    const QPoint cell = FirstCell(inspector, TQDXInsTypeBase::iyBorder);
    const auto mouse = [&](QEvent::Type aType) {
        QMouseEvent event(aType, cell, inspector.viewport()->mapToGlobal(cell), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(inspector.viewport(), &event);
    };
    mouse(QEvent::MouseButtonPress);
    if (!inspector.EditState().fEditing) {
        aState.SkipWithError("the cell did not open");
        return;
    }
    // A digit typed behind the last would soon make a width beyond the row's range, which the
    // box keeps as typed and the items never see: each keystroke replaces the whole text, as
    // after a double click, with "1" and "2" in turn, so that every one changes every item.
    const TQDXBaseItem& first = *label.GetSelection(1);
    int typed = 1;
    mouse(QEvent::MouseButtonDblClick);
    for (auto _ : aState) {
        typed = 3 - typed;
        QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + typed, {}, QString::number(typed));
        QApplication::sendEvent(&inspector, &key);
        aState.PauseTiming();
        const bool applied = first.GetPenWidth() == static_cast<float>(typed);
        mouse(QEvent::MouseButtonDblClick);
        aState.ResumeTiming();
        if (!applied) {
            aState.SkipWithError("a keystroke did not reach the items");
            break;
        }
    }
    aState.SetItemsProcessed(aState.iterations() * count);
}
BENCHMARK(BM_InspectorTypedDigit)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
