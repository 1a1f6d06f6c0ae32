// The panel's commands beside its input handling: move-step limits, aligning the selection to
// the ruler guides, the units and rotate buttons and the symbol picker.

#include "runtime/core/units.h"
#include "runtime/symbols/base_lib_symbol.h"
#include "visual/component/label_vcl.h"
#include "visual/dialogs/dialog_messages.h"
#include "visual/dialogs/sel_symbol.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/rulers.h"
#include "visual/editor/sheet_step.h"

#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <span>

namespace qdx::vcl {
namespace {

constexpr std::array kPaperUnits{TQDXUnits::unMM, TQDXUnits::unINCH, TQDXUnits::unCM};
constexpr std::array kDrawingUnits{TQDXUnits::unMM, TQDXUnits::unINCH, TQDXUnits::unCM,
                                   TQDXUnits::unDM, TQDXUnits::unM,    TQDXUnits::unFt,
                                   TQDXUnits::unYd};

// The unit after aUnit in the cycle; a unit outside it starts the cycle again.
TQDXUnits NextUnit(std::span<const TQDXUnits> aCycle, TQDXUnits aUnit) {
    const auto at = std::find(aCycle.begin(), aCycle.end(), aUnit);
    if (at == aCycle.end() || at + 1 == aCycle.end()) return aCycle.front();
    return *(at + 1);
}

} // namespace

float TQDXBaseEditor::MinMoveValue() const {
    return fBaseLab != nullptr ? MinSheetStepValue(DrawScale(), Units()) : 0;
}

float TQDXBaseEditor::MaxMoveValue() const {
    return fBaseLab != nullptr ? MaxSheetStepValue(DrawScale(), Units()) : 0;
}

float TQDXBaseEditor::SizeSelection(int16_t aSide) const {
    return fBaseLab != nullptr ? fBaseLab->SizeSelection(aSide) : -1.0f;
}

void TQDXBaseEditor::AlignSelected(int16_t aKind, int64_t aGuide, bool aHorizontal) {
    if (fBaseLab == nullptr) return;
    const int64_t edge = fBaseLab->SelectionBounds(aKind);
    if (edge < 0) return;
    // The guide holds thousandths of the display unit, the bounds base units: both are
    // compared in base units and the distance is moved in the display unit.
    const int64_t factor = UnitFactor(Units());
    const int64_t guide = RoundHalfEven(static_cast<double>(aGuide) * factor / 1000.0);
    if (edge == guide) return;
    const auto distance =
        static_cast<float>(static_cast<double>(guide - edge) / static_cast<double>(factor));
    fBaseLab->MoveSelection(aHorizontal ? distance : 0, aHorizontal ? 0 : distance, fShowRefLines,
                            true);
    RepaintSurface();
}

void TQDXBaseEditor::AlignSelectedLeft() {
    AlignSelected(1, fRulers->AlignLeft, true);
}

void TQDXBaseEditor::AlignSelectedRight() {
    AlignSelected(2, fRulers->AlignLeft, true);
}

void TQDXBaseEditor::AlignSelectedTop() {
    AlignSelected(3, fRulers->AlignTop, false);
}

void TQDXBaseEditor::AlignSelectedBottom() {
    AlignSelected(4, fRulers->AlignTop, false);
}

void TQDXBaseEditor::ClickUnits() {
    if (fBaseLab == nullptr) return;
    const TQDXEditorMode mode = fBaseLab->EditorMode();
    const bool paper = mode == TQDXEditorMode::emLabelling || mode == TQDXEditorMode::emFlowChart;
    const std::span<const TQDXUnits> cycle =
        paper ? std::span<const TQDXUnits>(kPaperUnits) : std::span<const TQDXUnits>(kDrawingUnits);
    fBaseLab->SetUnits(NextUnit(cycle, fBaseLab->Units()));
}

void TQDXBaseEditor::ClickSettings() {
    EditSettings();
}

void TQDXBaseEditor::MouseDownRotate(Qt::MouseButton aButton) {
    if (fBaseLab == nullptr) return;
    if (aButton == Qt::LeftButton)
        fBaseLab->RotateLeft();
    else if (aButton == Qt::RightButton)
        fBaseLab->RotateRight();
}

bool TQDXBaseEditor::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched == fEbRotate && aEvent->type() == QEvent::MouseButtonPress) {
        CatchAtEdge(this, [&] { MouseDownRotate(static_cast<QMouseEvent*>(aEvent)->button()); });
        return false;
    }
    return QFrame::eventFilter(aWatched, aEvent);
}

bool TQDXBaseEditor::SelectSymbol() {
    if (fBaseLab == nullptr) return false;
    TQDXLabelVCL* label = fBaseLab;
    const auto picker = std::make_unique<TfSelSymbol>(window());
    picker->Ini(label, label->LibraryFolder(), fLastCat);
    std::unique_ptr<TQDXBaseLibSymbol> chosen;
    if (picker->exec() == QDialog::Accepted) chosen = picker->Selection();
    // The label may have gone while the picker was open.
    if (fBaseLab == nullptr) return false;
    if (chosen == nullptr) {
        label->ResetAction();
        return false;
    }
    fLastCat = picker->LastCat();
    // A symbol the document already holds is dropped and the held one is placed.
    label->AddSymbol(chosen.release(), true);
    return true;
}

} // namespace qdx::vcl
