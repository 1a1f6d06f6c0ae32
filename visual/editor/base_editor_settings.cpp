// The settings exchange: the editor's and the label's settings shown in the settings dialog and
// written back when it is accepted.

#include "runtime/model/settings.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/grid.h"
#include "visual/editor/rulers.h"
#include "visual/editor/sel_colors.h"
#include "visual/editor/settings_dialog.h"

#include <QScopeGuard>

namespace qdx::vcl {

// Runs the settings dialog modally and, once accepted, hands its values to the rulers, selection
// colours, grid, the panel itself and finally the label's settings. The values are copied out so
// that the dialog is gone before the first setter runs. Cancelling changes nothing here.
void TQDXBaseEditor::EditSettings() {
    if (fBaseLab == nullptr) return;
    TSettingsValues v;
    {
        const auto dialog = std::make_unique<TfSettings>(window());
        dialog->Ini(fBaseLab, this);
        // The label is tested again because it may be destroyed while the dialog's event loop
        // runs.
        if (dialog->exec() != QDialog::Accepted || fBaseLab == nullptr) return;
        v = dialog->Values();
    }
    // One repaint for all of it, also when a setter raises.
    BeginUpdate();
    const auto repaint = qScopeGuard([this] { EndUpdate(); });
    for (const auto& [side, shown] : v.rulers) {
        // Read afresh for each side, so that every pass builds on the sides already switched.
        TQDXShowRulers sides = fRulers->Visible();
        fRulers->SetVisible(sides.Set(side, shown));
    }
    fRulers->SetShowSize(v.showSizes);
    fRulers->SetSizeColor(v.sizeColor);
    SetShowRefLines(v.showRefLines);
    fSelColors->SetRefLine(v.refLineColor);
    fRulers->SetShowAlign(v.showAlignLines);
    fSelColors->SetAlign(v.alignLineColor);
    fSelColors->SetAlignText(v.alignTextColor);
    SetOrtoLines(v.orthoLines);
    SetGap(v.gap);
    // Collected in a copy, so SetSnap is called once with the final set; modes not listed in
    // v.snap keep their state.
    TQDXSnapOptions snap = fSnap;
    for (const auto& [mode, on] : v.snap)
        snap.Set(mode, on);
    SetSnap(snap);
    SetMoveX(v.moveX);
    SetMoveY(v.moveY);
    fGrid->SetStepColor(v.gridColor);
    fGrid->SetUnitsColor(v.unitsColor);
    fGrid->SetIncX(v.gridX);
    fGrid->SetIncY(v.gridY);
    fGrid->SetStyle(v.gridStyle);
    TQDXSettings& settings = *fBaseLab->Settings();
    settings.SetTermColor(v.termColor);
    settings.SetFillTermColor(v.fillTermColor);
    settings.SetTermSize(v.termSize);
}

} // namespace qdx::vcl
