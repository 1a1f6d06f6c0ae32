/*
 * Shows the settings of an editor and its label in a dialog and hands back what the user left
 * there. The constructor sets up the widgets once, Ini loads texts and current values before the
 * dialog is shown, and Values collects the result without writing to the editor or the label. The
 * widgets themselves hold the edited state, colours included, which are read back from the
 * swatches' palettes. The two terminator colours are also kept as loaded, with a flag for each,
 * because a swatch alone cannot tell an untouched colour from a picked one.
 */
#include "visual/editor/settings_dialog.h"

#include "runtime/core/msg.h"
#include "runtime/model/label.h"
#include "runtime/model/settings.h"
#include "ui_settings_dialog.h"
#include "visual/dialogs/dialog_look.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/grid.h"
#include "visual/editor/rulers.h"
#include "visual/editor/sel_colors.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QMouseEvent>
#include <algorithm>

namespace qdx::vcl {
namespace {

// QColor::rgb() always gives full alpha, so a half transparent 0x80FF0000 is shown as 0xFFFF0000,
// and Values later reads back the opaque colour.
void ShowSettingsSwatch(QFrame* aSwatch, const QColor& aColor) {
    ShowSwatch(aSwatch, aColor.rgb());
}

} // namespace

TfSettings::TfSettings(QWidget* aParent)
    : QDialog(aParent), fUi(std::make_unique<Ui::fSettings>()), fGridGroup(new QButtonGroup(this)) {
    // Must come first: the widget pointers in fUi used below are set here.
    fUi->setupUi(this);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFont(TahomaFont(11));
    // The ids are the integer values of the grid style: Ini picks the button by casting the style
    // to int, and Values casts the checked id back. Changing an id or the enum's order breaks
    // both.
    fGridGroup->addButton(fUi->rbGridNone, 0);
    fGridGroup->addButton(fUi->rbGridPoints, 1);
    fGridGroup->addButton(fUi->rbGridLines, 2);
    for (TQDXSpinEditFloat* edit :
         {fUi->seGridX, fUi->seGridY, fUi->seMoveX, fUi->seMoveY, fUi->spinEdTermSize}) {
        edit->SetDigits(2);
        edit->SetPrecision(9);
        edit->setFont(TahomaFont(13));
        edit->SetIncrement(0.5L);
    }
    // Overrides the step of 0.5 that the loop above gave this field, so it has to follow the loop.
    // Its limits are fixed here, while those of the grid and move fields come from the editor in
    // Ini.
    fUi->spinEdTermSize->SetIncrement(0.1L);
    fUi->spinEdTermSize->SetMinValue(0.5L);
    fUi->spinEdTermSize->SetMaxValue(10.0L);
    fUi->SEGap->setRange(0, 30);
    fUi->SEGap->setFont(TahomaFont(13));
    for (QFrame* swatch :
         {fUi->shpGridColor, fUi->shpUnitColor, fUi->shSizeColor, fUi->shRefLinesColor,
          fUi->shAlignLinesColor, fUi->shpTermColor, fUi->shpFillTermColor, fUi->shAlignTextColor})
        SetUpSwatch(swatch, this);
    // When AcceptNumberFields returns false the dialog stays open, so its opener sees an accepted
    // result only after that check has passed.
    connect(fUi->butOK, &QPushButton::clicked, this, [this] {
        if (AcceptNumberFields(this)) accept();
    });
    connect(fUi->butCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because the header only forward-declares Ui::fSettings, and unique_ptr needs the
// complete type to delete it.
TfSettings::~TfSettings() = default;

// Ini and Values both walk this table, so a box paired with the wrong mode would be loaded and
// written back wrongly alike. A new mode needs a larger array here, in the header and in
// TSettingsValues.
std::array<std::pair<QCheckBox*, TQDXSnap>, 9> TfSettings::SnapBoxes() const {
    using enum TQDXSnap;
    return {{{fUi->ckSnap, snGrid},
             {fUi->ckEndPoint, snEnd},
             {fUi->ckMiddlePoint, snMiddle},
             {fUi->ckCenterPoint, snCenter},
             {fUi->ckTangentPoint, snTangent},
             {fUi->ckPerpendicularPoint, snPerpendicular},
             {fUi->ckPoint, snPoint},
             {fUi->ckRefSymbol, snRefSymbol},
             {fUi->ckCrossPoint, snCross}}};
}

std::array<std::pair<QCheckBox*, TQDXShowRuler>, 4> TfSettings::RulerBoxes() const {
    using enum TQDXShowRuler;
    return {{{fUi->ckRightRuler, rvRight},
             {fUi->ckLeftRuler, rvLeft},
             {fUi->ckTopRuler, rvTop},
             {fUi->ckBottomRuler, rvBottom}}};
}

// Runs at each Ini, not in the constructor, so a dialog used again takes its texts anew. The three
// helpers look names up in separate groups: editor, property and dialog texts.
void TfSettings::FillLanguage() {
    const auto edi = [](const char* aName) {
        return TQDXMsg::GetEditorValue(QLatin1String(aName));
    };
    const auto pro = [](const char* aName) { return TQDXMsg::GetPropValue(QLatin1String(aName)); };
    const auto dia = [](const char* aName) {
        return TQDXMsg::GetDialogsValue(QLatin1String(aName));
    };
    setWindowTitle(edi("Settings"));
    fUi->RGrid->setTitle(edi("Grid"));
    fUi->rbGridNone->setText(edi("None"));
    fUi->rbGridPoints->setText(edi("Points"));
    fUi->rbGridLines->setText(edi("Lines"));
    fUi->labGridColor->setText(edi("GridColor"));
    fUi->labUnitColor->setText(edi("UnitsColor"));
    fUi->labGridX->setText(edi("GridX"));
    fUi->labGridY->setText(edi("GridY"));
    fUi->labMoveX->setText(edi("MoveX"));
    fUi->labMoveY->setText(edi("MoveY"));
    fUi->cbShowSizes->setText(edi("ShowSizes"));
    fUi->labSizeColor->setText(edi("SizeColor"));
    fUi->cbShowRefLines->setText(edi("ShowRefLines"));
    fUi->labRefLinesColor->setText(edi("RefLinesColor"));
    fUi->cbShowAlignLines->setText(edi("ShowAlignLines"));
    fUi->labAlignLinesColor->setText(edi("AlignLinesColor"));
    // The key that switches ortho mode is named in every language.
    fUi->ckOrtoLines->setText(edi("OrtoLines") + QStringLiteral(" (F8)"));
    fUi->labGap->setText(edi("PickGap"));
    fUi->ckSnap->setText(edi("SnapGrid"));
    fUi->ckEndPoint->setText(edi("EndPoint"));
    fUi->ckMiddlePoint->setText(edi("MiddlePoint"));
    fUi->ckCenterPoint->setText(edi("CenterPoint"));
    fUi->ckTangentPoint->setText(edi("TangentPoint"));
    fUi->ckPerpendicularPoint->setText(edi("PerpendicularPoint"));
    fUi->ckRefSymbol->setText(edi("RefSymbol"));
    fUi->ckCrossPoint->setText(edi("CrossPoint"));
    fUi->ckPoint->setText(edi("Point"));
    fUi->ckRightRuler->setText(edi("RightRuler"));
    fUi->ckLeftRuler->setText(edi("LeftRuler"));
    fUi->ckTopRuler->setText(edi("TopRuler"));
    fUi->ckBottomRuler->setText(edi("BottomRuler"));
    fUi->gbLineTerm->setTitle(pro("StartEndLine"));
    fUi->labTermColor->setText(pro("Color"));
    fUi->labFillTermColor->setText(pro("BackColor"));
    fUi->labTermSize->setText(pro("Size"));
    fUi->labAlignTextColor->setText(edi("AlignTextColor"));
    fUi->butOK->setText(dia("Ok"));
    fUi->butCancel->setText(dia("Cancel"));
}

void TfSettings::Ini(TQDXBaseLabel* aLabel, TQDXBaseEditor* aEditor) {
    // While this is set, eventFilter opens no colour picker over half-loaded values.
    fIntro = true;
    FillLanguage();
    const TQDXShowRulers shown = aEditor->Rulers()->Visible();
    for (const auto& [box, side] : RulerBoxes())
        box->setChecked(shown.Contains(side));
    fUi->ckOrtoLines->setChecked(aEditor->OrtoLines());
    fUi->SEGap->setValue(aEditor->Gap());
    const TQDXSnapOptions snap = aEditor->Snap();
    for (const auto& [box, mode] : SnapBoxes())
        box->setChecked(snap.Contains(mode));
    // The bounds first, so that each value is clamped to its own limits.
    TQDXGrid& grid = *aEditor->Grid();
    for (TQDXSpinEditFloat* edit : {fUi->seGridX, fUi->seGridY}) {
        edit->SetMinValue(grid.MinInc());
        edit->SetMaxValue(grid.MaxInc());
    }
    for (TQDXSpinEditFloat* edit : {fUi->seMoveX, fUi->seMoveY}) {
        edit->SetMinValue(aEditor->MinMoveValue());
        edit->SetMaxValue(aEditor->MaxMoveValue());
    }
    fUi->seGridX->SetValue(grid.GetIncX());
    fUi->seGridY->SetValue(grid.GetIncY());
    fUi->seMoveX->SetValue(aEditor->MoveX());
    fUi->seMoveY->SetValue(aEditor->MoveY());
    // The style must be one of the ids 0 to 2, since button() returns null for an unknown id.
    fGridGroup->button(static_cast<int>(grid.Style()))->setChecked(true);
    ShowSettingsSwatch(fUi->shpGridColor, grid.StepColor());
    ShowSettingsSwatch(fUi->shpUnitColor, grid.UnitsColor());
    const TQDXRulers& rulers = *aEditor->Rulers();
    const TQDXSelColors& colors = *aEditor->SelectionColors();
    fUi->cbShowSizes->setChecked(rulers.ShowSize());
    ShowSettingsSwatch(fUi->shSizeColor, rulers.SizeColor());
    fUi->cbShowRefLines->setChecked(aEditor->ShowRefLines());
    ShowSettingsSwatch(fUi->shRefLinesColor, colors.RefLine());
    fUi->cbShowAlignLines->setChecked(rulers.ShowAlign());
    ShowSettingsSwatch(fUi->shAlignLinesColor, colors.Align());
    ShowSettingsSwatch(fUi->shAlignTextColor, colors.AlignText());
    // The terminator values belong to the label; everything loaded above comes from the editor.
    const TQDXSettings& settings = *aLabel->Settings();
    fTermColor = settings.TermColor();
    fFillTermColor = settings.FillTermColor();
    // Cleared at each load, or a pick from an earlier use would make Values take the swatch
    // instead of the colour just loaded.
    fTermPicked = fFillTermPicked = false;
    ShowSwatch(fUi->shpTermColor, fTermColor);
    ShowSwatch(fUi->shpFillTermColor, fFillTermColor);
    fUi->spinEdTermSize->SetValue(settings.TermSize());
    fIntro = false;
}

// Reads the widgets as they stand, so it also works after the dialog has closed, as long as the
// object lives.
TSettingsValues TfSettings::Values() const {
    TSettingsValues v;
    const auto rulers = RulerBoxes();
    for (size_t i = 0; i < rulers.size(); ++i)
        v.rulers[i] = {rulers[i].second, rulers[i].first->isChecked()};
    v.showSizes = fUi->cbShowSizes->isChecked();
    v.sizeColor = SwatchColour(fUi->shSizeColor);
    v.showRefLines = fUi->cbShowRefLines->isChecked();
    v.refLineColor = SwatchColour(fUi->shRefLinesColor);
    v.showAlignLines = fUi->cbShowAlignLines->isChecked();
    v.alignLineColor = SwatchColour(fUi->shAlignLinesColor);
    v.alignTextColor = SwatchColour(fUi->shAlignTextColor);
    v.orthoLines = fUi->ckOrtoLines->isChecked();
    v.gap = fUi->SEGap->value();
    const auto snap = SnapBoxes();
    for (size_t i = 0; i < snap.size(); ++i)
        v.snap[i] = {snap[i].second, snap[i].first->isChecked()};
    v.moveX = static_cast<float>(fUi->seMoveX->Value());
    v.moveY = static_cast<float>(fUi->seMoveY->Value());
    v.gridColor = SwatchColour(fUi->shpGridColor);
    v.unitsColor = SwatchColour(fUi->shpUnitColor);
    v.gridX = static_cast<float>(fUi->seGridX->Value());
    v.gridY = static_cast<float>(fUi->seGridY->Value());
    // checkedId() is -1 when no button is checked; max turns that into 0, the id of rbGridNone.
    v.gridStyle = static_cast<TQDXGridDraw>(std::max(fGridGroup->checkedId(), 0));
    // A translucent colour the user left alone keeps its alpha.
    v.termColor = fTermPicked ? SwatchColor(SwatchColour(fUi->shpTermColor)) : fTermColor;
    // Each colour has its own flag. A loaded 0x80112233 comes back as 0x80112233 if only the other
    // one was picked; picking here, even the same shade, takes the swatch's colour instead.
    v.fillTermColor =
        fFillTermPicked ? SwatchColor(SwatchColour(fUi->shpFillTermColor)) : fFillTermColor;
    v.termSize = static_cast<float>(fUi->spinEdTermSize->Value());
    return v;
}

// Depends on the swatch showing its colour as the palette's Window role; the swatch must not be
// null.
QColor TfSettings::SwatchColour(const QWidget* aSwatch) {
    return aSwatch->palette().color(QPalette::Window);
}

bool TfSettings::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aEvent->type() == QEvent::MouseButtonPress) {
        // Takes any watched QFrame for a swatch. QLabel is a QFrame as well, so installing this
        // filter on a label would make it open the colour picker.
        if (auto* swatch = qobject_cast<QFrame*>(aWatched); swatch != nullptr && !fIntro) {
            shpGridColorMouseDown(swatch);
            // The press is used up here and does not reach the swatch.
            return true;
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

// Serves all the swatches, not just the grid colour's. It blocks in exec() until the picker
// closes; a cancelled picker leaves both the swatch and the flags as they were.
void TfSettings::shpGridColorMouseDown(QFrame* aSwatch) {
    QColorDialog dialog(SwatchColour(aSwatch), this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return;
    ShowSettingsSwatch(aSwatch, dialog.selectedColor());
    // Only the terminator colours need a flag; for the others Values always reads the swatch.
    if (aSwatch == fUi->shpTermColor) fTermPicked = true;
    if (aSwatch == fUi->shpFillTermColor) fFillTermPicked = true;
}

} // namespace qdx::vcl
