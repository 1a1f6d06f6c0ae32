#pragma once

// The drawing the editor's paint benchmarks share: items in a square grid over a 600 x 400 mm
// sheet (lines, rectangles, circles and texts in turn), added in one batch as a host adds many
// items, shown in an editor whose surface is 1063 x 779 at 96 dpi, with lines for its grid and
// rulers on two sides, the middle item selected.

#include "runtime/model/measure.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/editor/grid.h"
#include "visual/editor/rulers.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/line.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/text.h"

#include <QCoreApplication>
#include <cmath>

namespace qdx::bench {

inline void FillDrawing(vcl::TQDXLabelVCL& aLabel, int aCount) {
    const int columns = static_cast<int>(std::ceil(std::sqrt(aCount * 1.5)));
    const int rows = (aCount + columns - 1) / columns;
    const float cellW = 600.0f / columns;
    const float cellH = 400.0f / rows;
    for (int i = 0; i < aCount; ++i) {
        const float x = (i % columns) * cellW;
        const float y = (i / columns) * cellH;
        switch (i % 4) {
        case 0:
            vcl::TQDXFactory::AddLine(&aLabel, x, y, x + cellW * 0.8f, y + cellH * 0.8f);
            break;
        case 1:
            vcl::TQDXFactory::AddRectangle(&aLabel, x, y, cellW * 0.8f, cellH * 0.8f);
            break;
        case 2:
            vcl::TQDXFactory::AddCircle(&aLabel, x + cellW / 2, y + cellH / 2, cellH * 0.4f);
            break;
        default:
            vcl::TQDXFactory::AddText(&aLabel, x, y)->SetText(QStringLiteral("T%1").arg(i));
            break;
        }
    }
}

struct TEditorBench {
    vcl::TQDXLabelVCL label;
    vcl::TQDXEditor editor;
    TQDXBaseItem* selected = nullptr;

    TEditorBench(int aCount, vcl::TQDXZoom aZoom) {
        label.Measure()->SetLabelSizeMM(600, 400);
        label.BeginUpdate(false);
        FillDrawing(label, aCount);
        label.EndUpdate();
        editor.resize(1063, 779);
        editor.show();
        vcl::TQDXBackEditor& surface = *editor.BackEditor();
        // The panel's bars and buttons come around the surface.
        editor.resize(2 * 1063 - surface.width(), 2 * 779 - surface.height());
        editor.SetKestro(&label);
        editor.Grid()->SetStyle(vcl::TQDXGridDraw::gdLines);
        editor.Rulers()->SetVisible({vcl::TQDXShowRuler::rvLeft, vcl::TQDXShowRuler::rvTop});
        editor.SetZoom(aZoom);
        selected = label.GetItem(aCount / 2);
        label.SetSelection(selected, TQDXItemState::isSelected);
        QCoreApplication::processEvents();
    }
    vcl::TQDXBackEditor& Surface() { return *editor.BackEditor(); }
};

} // namespace qdx::bench
