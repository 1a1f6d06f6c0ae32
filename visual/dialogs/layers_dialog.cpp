/*
 * Shows the layers of a label as table rows and writes edits straight to the layer or label behind
 * them. Ini must come first: it stores the label the handlers use, then fills in texts and rows.
 * The grid's callback keeps the pressed cell in aRowSel and aColSel, and the editors, buttons and
 * popup menu act on that remembered layer. Layers count from 1 and table rows from 0, hence the
 * many aRowSel - 1. One combo box and one number field serve as floating editors, laid over a cell
 * and hidden when they lose focus. fIntro is raised while code fills controls, so the signals this
 * causes are not taken for edits.
 */
#include "visual/dialogs/layers_dialog.h"

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/model/layer.h"
#include "runtime/model/mapping.h"
#include "runtime/model/measure.h"
#include "ui_layers_dialog.h"
#include "visual/component/label_vcl.h"
#include "visual/dialogs/back_margins.h"
#include "visual/dialogs/confirm_delete.h"
#include "visual/dialogs/dialog_look.h"
#include "visual/dialogs/file_filter.h"
#include "visual/dialogs/layer_grid.h"
#include "visual/dialogs/sel_color.h"
#include "visual/dialogs/sel_map.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <cmath>

namespace qdx::vcl {

namespace {

// Pixels at 96 dpi in the order of TColumn; FillLanguage scales them, so 120 becomes 180 at 144
// dpi.
constexpr int kColumnWidths[TfLayers::colCount] = {120, 170, 50, 60, 60, 60, 60, 60, 60, 60, 60};
// Indexed by column minus colView, so the order must follow colView to colExport: colSelect is 9 -
// 7 = 2, lopSelectable.
constexpr TQDLayerOp kFlagColumns[] = {TQDLayerOp::lopVisible, TQDLayerOp::lopPrint,
                                       TQDLayerOp::lopSelectable, TQDLayerOp::lopExport};

// The cell text is the state itself: the delegate draws a ticked box for exactly "1".
QString LayerFlagText(bool aOn) {
    return aOn ? QStringLiteral("1") : QStringLiteral("0");
}

// The label's size in pixels at 96 dpi.
int LabelPx(const TQDXLabelVCL& aLabel, TQDXMeasureType aType) {
    // With 25400 units to the inch, a size of 100000 gives 100000 * 96 / 25400 = 377.95, rounded
    // to 378. The cast to double comes first, so nothing is cut off before the rounding.
    return static_cast<int>(
        std::lround(static_cast<double>(aLabel.Measure()->GetSize(aType, false)) * 96 / 25400));
}

} // namespace

// Builds the controls and connects them, but leaves the menu texts and column headers to Ini,
// since they come from the message tables.
TfLayers::TfLayers(QWidget* aParent) : QDialog(aParent), fUi(std::make_unique<Ui::fLayers>()) {
    fUi->setupUi(this);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    AddCloseButton(*this, QRect(760, 323, 90, 30));
    fUi->cbData->hide();
    fUi->spinFloat->hide();
    fUi->spinFloat->SetDigits(2);
    // The filter is what takes a floating editor away again: it hides the editor on losing focus.
    fUi->cbData->installEventFilter(this);
    fUi->spinFloat->installEventFilter(this);
    TLayerGrid* grid = fUi->sgLayers;
    grid->setColumnCount(colCount);
    // Rows get the height of the combo box, so it fits when laid over a cell.
    grid->verticalHeader()->setDefaultSectionSize(fUi->cbData->sizeHint().height());
    // All triggers are on, yet only name cells open the table's own editor, because ShowLayer
    // makes no other cell editable.
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont header = grid->horizontalHeader()->font();
    header.setBold(true);
    header.setPointSize(7);
    grid->horizontalHeader()->setFont(header);
    grid->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    grid->OnSelectCell = [this](int aRow, int aCol) { sgLayersSelectCell(aRow, aCol); };
    grid->OnDblClick = [this] { sgLayersDblClick(); };
    grid->OnFlagClick = [this] { ToggleFlag(); };
    // Also fires when code sets a cell's text, so the handler must check fIntro and the column.
    connect(grid, &QTableWidget::cellChanged, this, &TfLayers::sgLayersNameChanged);
    connect(grid, &QWidget::customContextMenuRequested, this, &TfLayers::PopLayerPopup);
    connect(fUi->cbData, &QComboBox::currentTextChanged, this, &TfLayers::cbDataChange);
    connect(fUi->spinFloat, &TQDXSpinEditFloat::ValueTyped, this, &TfLayers::spinFloatChange);
    connect(fUi->butAdd, &QPushButton::clicked, this, &TfLayers::butAddClick);
    connect(fUi->butDelete, &QPushButton::clicked, this, &TfLayers::butDeleteClick);
    connect(fUi->SBUp, &QToolButton::clicked, this, &TfLayers::SBUpClick);
    connect(fUi->SBDown, &QToolButton::clicked, this, &TfLayers::SBDownClick);
    // clicked, unlike toggled, is not sent by setChecked, so showing the label's setting does not
    // write it back.
    connect(fUi->ckLayerZPos, &QCheckBox::clicked, this, [this](bool aChecked) {
        if (!fIntro) fLabel->SetLayerZOrder(aChecked);
    });

    fPopLayer = new QMenu(this);
    fApplyValues = fPopLayer->addAction(QString(), this, &TfLayers::menuApplyValuesClick);
    fPopLayer->addSeparator();
    fBackImage = fPopLayer->addAction(QString(), this, &TfLayers::menuBackImageClick);
    fBackMap = fPopLayer->addAction(QString(), this, &TfLayers::menuBackMapClick);
    fBackMargins = fPopLayer->addAction(QString(), this, &TfLayers::menuBackMarginsClick);
    fPopLayer->addSeparator();
    fPrintBack = fPopLayer->addAction(QString(), this, [this] { ToggleBackOption(true); });
    fExportBack = fPopLayer->addAction(QString(), this, [this] { ToggleBackOption(false); });
    fPrintBack->setCheckable(true);
    fExportBack->setCheckable(true);
}

// Defined here because unique_ptr needs the complete Ui::fLayers to delete it, and the header only
// declares that type.
TfLayers::~TfLayers() = default;

TLayerGrid* TfLayers::sgLayers() const {
    return fUi->sgLayers;
}
QPushButton* TfLayers::butAdd() const {
    return fUi->butAdd;
}
QPushButton* TfLayers::butDelete() const {
    return fUi->butDelete;
}
QToolButton* TfLayers::SBUp() const {
    return fUi->SBUp;
}
QToolButton* TfLayers::SBDown() const {
    return fUi->SBDown;
}
QCheckBox* TfLayers::ckLayerZPos() const {
    return fUi->ckLayerZPos;
}
QComboBox* TfLayers::cbData() const {
    return fUi->cbData;
}
TQDXSpinEditFloat* TfLayers::spinFloat() const {
    return fUi->spinFloat;
}

QString TfLayers::ImageFilters() {
    return FileDialogFilter(TQDXMsg::GetDialogsValue(QStringLiteral("FilterPicture")));
}

// Keeps aLabel without owning it, so it must be non-null and outlive the use of the dialog. The
// label's options decide which background entries the menu offers; margins are offered when image
// or map is.
void TfLayers::Ini(TQDXLabelVCL* aLabel) {
    fLabel = aLabel;
    const TQDXLabelOptions options = fLabel->Options();
    fBackImage->setVisible(options.Contains(TQDXLabelOption::loBackImageLayer));
    fBackMap->setVisible(options.Contains(TQDXLabelOption::loBackImageMap));
    fBackMargins->setVisible(fBackImage->isVisible() || fBackMap->isVisible());
    // Held over the whole fill: otherwise the new rows would come back as renames through
    // cellChanged.
    fIntro = true;
    FillLanguage();
    ReadLayers(true);
    fUi->ckLayerZPos->setChecked(fLabel->LayerZOrder());
    fIntro = false;
}

void TfLayers::FillLanguage() {
    setWindowTitle(TQDXMsg::GetDialogsValue(QStringLiteral("Layers")));
    fUi->butAdd->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Add")));
    fUi->butDelete->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Delete")));
    fApplyValues->setText(TQDXMsg::GetDialogsValue(QStringLiteral("ApplyLayer")));
    fBackImage->setText(TQDXMsg::GetDialogsValue(QStringLiteral("BackImage")));
    fBackMap->setText(TQDXMsg::GetDialogsValue(QStringLiteral("BackMap")));
    fBackMargins->setText(TQDXMsg::GetDialogsValue(QStringLiteral("BackMargins")));
    fPrintBack->setText(TQDXMsg::GetDialogsValue(QStringLiteral("PrintBack")));
    fExportBack->setText(TQDXMsg::GetDialogsValue(QStringLiteral("ExportBack")));
    fUi->ckLayerZPos->setText(TQDXMsg::GetPropValue(QStringLiteral("ZOrderLayer")));
    const QString headers[colCount] = {
        TQDXMsg::GetDialogsValue(QStringLiteral("Layer")),
        TQDXMsg::GetPropValue(QStringLiteral("FontName")),
        TQDXMsg::GetPropValue(QStringLiteral("Height")),
        TQDXMsg::GetPropValue(QStringLiteral("PenWidth")),
        TQDXMsg::GetPropValue(QStringLiteral("BackColor")),
        TQDXMsg::GetPropValue(QStringLiteral("Color")),
        TQDXMsg::GetPropValue(QStringLiteral("Active")),
        TQDXMsg::GetPropValue(QStringLiteral("View")),
        TQDXMsg::GetPropValue(QStringLiteral("Print")),
        TQDXMsg::GetPropValue(QStringLiteral("Select")),
        TQDXMsg::GetDialogsValue(QStringLiteral("Export")),
    };
    // Falls back to 96 dpi, which leaves the widths unscaled, when the screen reports none.
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    for (int col = 0; col < colCount; ++col) {
        fUi->sgLayers->setHorizontalHeaderItem(col, new QTableWidgetItem(headers[col]));
        fUi->sgLayers->setColumnWidth(col, kColumnWidths[col] * dpi / 96);
    }
}

// Rebuilds every row from the label. With aSelectLast the last layer becomes the remembered one;
// without it the caller must have set aRowSel already, as the move buttons do.
void TfLayers::ReadLayers(bool aSelectLast) {
    // The old value is put back at the end rather than false, since Ini calls this with fIntro
    // already raised and still has a control to set.
    const bool intro = fIntro;
    fIntro = true;
    fUi->sgLayers->setRowCount(fLabel->GetLayersCount());
    for (int row = 0; row < fLabel->GetLayersCount(); ++row)
        ShowLayer(row);
    // Set only after the row count: dropping rows can move the current cell, and that report
    // overwrites aRowSel.
    if (aSelectLast) aRowSel = fLabel->GetLayersCount();
    fUi->sgLayers->setCurrentCell(aRowSel - 1, colName);
    fIntro = intro;
    AdjustUpDown();
}

// Replaces the row's items with new ones; the table deletes the old. Setting an item sends
// cellChanged, so callers hold fIntro. Texts must follow the order of TColumn. Sizes get two
// decimals in the user's locale, 2.5 as "2.50" or "2,50", and colours are plain decimal digits
// that the delegate parses.
void TfLayers::ShowLayer(int aRow) {
    const TQDXLayer* layer = fLabel->GetLayer(aRow + 1);
    const QLocale locale;
    const QString texts[colCount] = {
        layer->Name(),
        layer->FontName(),
        locale.toString(layer->GetFontHeight(), 'f', 2),
        locale.toString(layer->GetPenWidth(), 'f', 2),
        QString::number(layer->BackColor()),
        QString::number(layer->Color()),
        LayerFlagText(fLabel->GetActiveLayer() == layer),
        LayerFlagText(layer->Options().Contains(TQDLayerOp::lopVisible)),
        LayerFlagText(layer->Options().Contains(TQDLayerOp::lopPrint)),
        LayerFlagText(layer->Options().Contains(TQDLayerOp::lopSelectable)),
        LayerFlagText(layer->Options().Contains(TQDLayerOp::lopExport)),
    };
    for (int col = 0; col < colCount; ++col) {
        auto* item = new QTableWidgetItem(texts[col]);
        // Swatch and flag cells are enabled but not selectable; the grid handles their presses
        // itself.
        Qt::ItemFlags flags = Qt::ItemIsEnabled;
        if (col < TLayerGrid::kFirstSwatch) flags |= Qt::ItemIsSelectable;
        if (col == colName) flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        fUi->sgLayers->setItem(aRow, col, item);
    }
}

// The first layer stays first and cannot be deleted. With three layers, layer 2 can only go down,
// as going up would displace layer 1, and layer 3 can only go up.
void TfLayers::AdjustUpDown() {
    if (aRowSel <= 1) {
        fUi->SBUp->setEnabled(false);
        fUi->SBDown->setEnabled(false);
        fUi->butDelete->setEnabled(false);
        return;
    }
    fUi->SBUp->setEnabled(aRowSel != 2);
    fUi->SBDown->setEnabled(aRowSel != fLabel->GetLayersCount());
    fUi->butDelete->setEnabled(true);
}

// Turns the remembered number into a layer, or null before Ini, before any cell was reported (-1)
// and for a number past the end. Handlers test for null instead of checking the range themselves.
TQDXLayer* TfLayers::SelectedLayer() const {
    if (fLabel == nullptr || aRowSel < 1 || aRowSel > fLabel->GetLayersCount()) return nullptr;
    return fLabel->GetLayer(aRowSel);
}

void TfLayers::ShowError(const std::exception& aError) {
    QMessageBox::warning(this, windowTitle(), QString::fromUtf8(aError.what()));
}

// visualRect is relative to the grid's viewport, while the editor is placed in dialog coordinates,
// so the corner is mapped. The editor is inset by one pixel on each side to leave the cell's edge
// visible, and raised above the grid. It must get the focus, or the focus loss that hides it would
// never come.
void TfLayers::PlaceEditor(QWidget* aEditor) {
    const QRect cell =
        fUi->sgLayers->visualRect(fUi->sgLayers->model()->index(aRowSel - 1, aColSel));
    const QPoint origin = fUi->sgLayers->viewport()->mapTo(this, cell.topLeft());
    aEditor->setGeometry(QRect(origin, cell.size()).adjusted(1, 1, -1, -1));
    aEditor->raise();
    aEditor->show();
    aEditor->setFocus();
}

void TfLayers::HideEditors() {
    fUi->cbData->hide();
    fUi->spinFloat->hide();
}

// The cell is remembered before the fIntro test, so moves made by code are followed too; only
// opening an editor is held back. Font cells get the combo box, height and pen width cells the
// number field, and other columns open nothing here.
void TfLayers::sgLayersSelectCell(int aRow, int aCol) {
    aRowSel = aRow + 1;
    aColSel = aCol;
    if (fIntro || SelectedLayer() == nullptr) return;
    const QString text = fUi->sgLayers->item(aRow, aCol)->text();
    if (aCol == colFontName) {
        // Clearing and refilling the combo box changes its text; without the guard cbDataChange
        // would write those passing values to the layer as its font.
        fIntro = true;
        QStringList fonts;
        // A handler on the label replaces the installed font families with its own list.
        if (fLabel->OnGetFontListEvent)
            fLabel->OnGetFontListEvent(this, fonts);
        else
            fonts = QFontDatabase::families();
        fUi->cbData->clear();
        fUi->cbData->addItems(fonts);
        fUi->cbData->setCurrentIndex(fUi->cbData->findText(text));
        PlaceEditor(fUi->cbData);
        fIntro = false;
    } else if (aCol == colHeight || aCol == colPenWidth) {
        fIntro = true;
        fUi->spinFloat->setText(text);
        // Font heights step by 0.5, pen widths by the finer 0.1.
        fUi->spinFloat->SetIncrement(aCol == colHeight ? 0.5L : 0.1L);
        PlaceEditor(fUi->spinFloat);
        fIntro = false;
    }
}

// Ends editing when a floating editor loses focus. Opening the combo box's list also takes the
// focus, with the popup reason; that case is left out, or the box would vanish as its list opens.
// The event is still passed on, so the editor sees its own focus loss.
bool TfLayers::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if ((aWatched == fUi->cbData || aWatched == fUi->spinFloat) &&
        aEvent->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(aEvent)->reason() != Qt::PopupFocusReason) {
        auto* editor = static_cast<QWidget*>(aWatched);
        // Only the cell is written, since cbDataChange has already given the font to the layer.
        // The column test keeps the font name out of a cell of another kind if the remembered cell
        // has moved on.
        if (editor == fUi->cbData && SelectedLayer() != nullptr && aColSel == colFontName)
            fUi->sgLayers->item(aRowSel - 1, aColSel)->setText(fUi->cbData->currentText());
        editor->hide();
        fUi->sgLayers->setFocus();
        fUi->sgLayers->viewport()->update();
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

// Writes a chosen font to the cell and the layer at once, without waiting for the editor to close.
void TfLayers::cbDataChange(const QString& aText) {
    TQDXLayer* layer = SelectedLayer();
    if (fIntro || layer == nullptr || aColSel != colFontName) return;
    fUi->sgLayers->item(aRowSel - 1, aColSel)->setText(aText);
    layer->SetFontName(aText);
}

// Follows the typing, so the layer changes with each reported value. The cell copies the typed
// text while the field finds it acceptable; otherwise it shows the reported value with two
// decimals, such as 1.5 as "1.50" in an English locale.
void TfLayers::spinFloatChange(long double aValue) {
    TQDXLayer* layer = SelectedLayer();
    if (fIntro || layer == nullptr || (aColSel != colHeight && aColSel != colPenWidth)) return;
    fIntro = true;
    fUi->sgLayers->item(aRowSel - 1, aColSel)
        ->setText(fUi->spinFloat->Acceptable()
                      ? fUi->spinFloat->text()
                      : QLocale().toString(static_cast<double>(aValue), 'f', 2));
    fIntro = false;
    const auto value = static_cast<float>(aValue);
    if (aColSel == colHeight)
        layer->SetFontHeight(value);
    else
        layer->SetPenWidth(value);
}

// Takes the row from the signal, not from aRowSel, because an edit may be committed while the
// current cell is moving elsewhere. If the layer rejects the name with an EQDXError, the message
// is shown and the cell gets the layer's name back, under fIntro so that this is not handled as
// another rename.
void TfLayers::sgLayersNameChanged(int aRow, int aCol) {
    if (fIntro || aCol != colName) return;
    TQDXLayer* layer = fLabel->GetLayer(aRow + 1);
    try {
        layer->SetName(fUi->sgLayers->item(aRow, aCol)->text());
    } catch (const EQDXError& e) {
        ShowError(e);
        fIntro = true;
        fUi->sgLayers->item(aRow, aCol)->setText(layer->Name());
        fIntro = false;
    }
}

// On name, font and size columns it only puts the floating editors away; on the two colour columns
// it opens the colour choice.
void TfLayers::sgLayersDblClick() {
    if (SelectedLayer() == nullptr || aColSel < TLayerGrid::kFirstSwatch) {
        HideEditors();
        return;
    }
    // The check boxes took their press already.
    if (aColSel == colBackColor || aColSel == colColor) EditColor();
    fUi->sgLayers->viewport()->update();
}

// The active column works like radio buttons: when the label accepts the new layer, the whole
// column is rewritten. With layer 2 of three pressed, row 1 gets "1" and rows 0 and 2 get "0". If
// the label declines, the table stays as it was. The other flag columns toggle on their own.
void TfLayers::ToggleFlag() {
    if (SelectedLayer() == nullptr || aColSel < TLayerGrid::kFirstFlag) return;
    if (aColSel == colActive) {
        if (!fLabel->SetActiveLayer(static_cast<int16_t>(aRowSel))) return;
        for (int row = 0; row < fUi->sgLayers->rowCount(); ++row)
            fUi->sgLayers->item(row, colActive)->setText(LayerFlagText(row == aRowSel - 1));
    } else {
        ToggleOption(aColSel);
    }
    fUi->sgLayers->viewport()->update();
}

// Needs a selected layer and a colour column, both checked by sgLayersDblClick: it uses the layer
// without a null test and takes any column but colBackColor as the foreground colour. Cancelling
// changes neither cell nor layer.
void TfLayers::EditColor() {
    TQDXLayer* layer = SelectedLayer();
    TfSelColor dialog(this);
    dialog.Ini(aColSel == colBackColor ? layer->BackColor() : layer->Color());
    if (dialog.exec() != QDialog::Accepted) return;
    fUi->sgLayers->item(aRowSel - 1, aColSel)->setText(QString::number(dialog.AColor()));
    if (aColSel == colBackColor)
        layer->SetBackColor(dialog.AColor());
    else
        layer->SetColor(dialog.AColor());
}

// aCol must lie between colView and colExport, or the index leaves kFlagColumns; ToggleFlag
// handles colActive itself for that reason. The cell is filled from the layer's options after the
// change, so it shows what the layer kept.
void TfLayers::ToggleOption(int aCol) {
    TQDXLayer* layer = SelectedLayer();
    const TQDLayerOp op = kFlagColumns[aCol - colView];
    TQDLayerOpts options = layer->Options();
    options.Set(op, !options.Contains(op));
    layer->SetOptions(options);
    fUi->sgLayers->item(aRowSel - 1, aCol)->setText(LayerFlagText(layer->Options().Contains(op)));
}

// Appends one row instead of reloading the table, taking the new layer as the last. Going from 3
// layers to 4, row is 3 and aRowSel becomes 4. fIntro covers both the new items and the move to
// the new row.
void TfLayers::butAddClick() {
    fLabel->AddLayer();
    const int row = fLabel->GetLayersCount() - 1;
    fIntro = true;
    fUi->sgLayers->setRowCount(row + 1);
    ShowLayer(row);
    aRowSel = row + 1;
    fUi->sgLayers->setCurrentCell(row, colName);
    fIntro = false;
    fUi->sgLayers->setFocus();
    AdjustUpDown();
}

// For the first layer, ConfirmDelete is told so and given its own message. After a deletion the
// last layer is selected, not a neighbour of the deleted one; a false result or an EQDXError
// leaves the table as it is.
void TfLayers::butDeleteClick() {
    if (!ConfirmDelete(this, aRowSel <= 1, TQDXMsg::GetErrorValue(QStringLiteral("DelDefLayer")),
                       TQDXMsg::GetDialogsValue(QStringLiteral("DelLayer"))))
        return;
    try {
        if (fLabel->DeleteLayer(static_cast<int16_t>(aRowSel))) ReadLayers(true);
    } catch (const EQDXError& e) {
        ShowError(e);
    }
}

// aRowSel follows the moved layer: layer 3 trades places with 2, aRowSel becomes 2, and the reload
// selects row 1. It must change before ReadLayers(false), which relies on it, and only once the
// exchange has succeeded.
void TfLayers::SBUpClick() {
    if (!fLabel->ExchangeLayers(aRowSel, aRowSel - 1)) return;
    --aRowSel;
    ReadLayers(false);
}

void TfLayers::SBDownClick() {
    if (!fLabel->ExchangeLayers(aRowSel, aRowSel + 1)) return;
    ++aRowSel;
    ReadLayers(false);
}

// The menu acts on the remembered layer; aPos only places it and is relative to the grid's
// viewport. The ticks are set from the layer each time, since one menu serves all layers and would
// otherwise show the state of the last one.
void TfLayers::PopLayerPopup(const QPoint& aPos) {
    if (const TQDXLayer* layer = SelectedLayer()) {
        fPrintBack->setChecked(layer->Options().Contains(TQDLayerOp::lopPrintBack));
        fExportBack->setChecked(layer->Options().Contains(TQDLayerOp::lopExportBack));
    }
    fPopLayer->popup(fUi->sgLayers->viewport()->mapToGlobal(aPos));
}

void TfLayers::menuApplyValuesClick() {
    if (TQDXLayer* layer = SelectedLayer()) layer->SetValues();
}

namespace {

// The picture first, then the option: a picture that cannot be set leaves the layer as it was.
// A picture next to a map (or a map next to a picture) is refused by the document before
// anything changes.
void SetBackPicture(TQDXLayer& aLayer, const QString& aFileName, TQDLayerOp aKind) {
    // Works on a copy of the options, so the layer sees the new kind only through SetOptions.
    TQDLayerOpts options = aLayer.Options();
    options.Include(aKind);
    // Adding lopImage to a layer that has lopMap gives both. Offering that set now lets a refusal
    // by exception leave before SetFileImg replaces the present picture.
    if (options.Contains(TQDLayerOp::lopImage) && options.Contains(TQDLayerOp::lopMap))
        aLayer.SetOptions(options);
    aLayer.SetFileImg(aFileName);
    aLayer.SetOptions(options);
}

} // namespace

void TfLayers::menuBackImageClick() {
    TQDXLayer* layer = SelectedLayer();
    if (layer == nullptr) return;
    QFileDialog dialog(nullptr, QString(), fLabel->OpenImgFolder(), ImageFilters());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    try {
        // The list returned by selectedFiles lives until this statement ends, so the reference
        // from constFirst holds for the whole call.
        SetBackPicture(*layer, dialog.selectedFiles().constFirst(), TQDLayerOp::lopImage);
    } catch (const EQDXError& e) {
        ShowError(e);
    }
}

// The chosen file is read from the label's Mapping, not from the dialog, once that is accepted.
// The scale is applied last, so an EQDXError while setting the map leaves it unapplied.
void TfLayers::menuBackMapClick() {
    TQDXLayer* layer = SelectedLayer();
    if (layer == nullptr) return;
    TfSelMap dialog(this);
    dialog.Ini(fLabel, true, LabelPx(*fLabel, TQDXMeasureType::mtLabelWidth),
               LabelPx(*fLabel, TQDXMeasureType::mtLabelHeight));
    if (dialog.exec() != QDialog::Accepted) return;
    try {
        SetBackPicture(*layer, fLabel->Mapping()->FileName(), TQDLayerOp::lopMap);
        if (dialog.ckAsignScale()->isChecked()) fLabel->Mapping()->ApplyScale();
    } catch (const EQDXError& e) {
        ShowError(e);
    }
}

// The margins dialog gets the layer's number, counted from 1. The four margins are written only
// after it is accepted, narrowed to the float the layer takes.
void TfLayers::menuBackMarginsClick() {
    TQDXLayer* layer = SelectedLayer();
    if (layer == nullptr) return;
    TfBackMargins dialog(this);
    dialog.Ini(fLabel, aRowSel);
    if (dialog.exec() != QDialog::Accepted) return;
    layer->SetImgMarLeft(static_cast<float>(dialog.seMarginLeft()->GetValue()));
    layer->SetImgMarRight(static_cast<float>(dialog.seMarginRight()->GetValue()));
    layer->SetImgMarBottom(static_cast<float>(dialog.seMarginBottom()->GetValue()));
    layer->SetImgMarTop(static_cast<float>(dialog.seMarginTop()->GetValue()));
}

// Flips the option from the layer's own state, not from the menu tick, which Qt has already
// changed when this runs.
void TfLayers::ToggleBackOption(bool aPrint) {
    TQDXLayer* layer = SelectedLayer();
    if (layer == nullptr) return;
    const TQDLayerOp op = aPrint ? TQDLayerOp::lopPrintBack : TQDLayerOp::lopExportBack;
    TQDLayerOpts options = layer->Options();
    options.Set(op, !options.Contains(op));
    layer->SetOptions(options);
}

// The given result is ignored. Leaving the cell must come before QDialog::done, so that a pending
// name still passes through sgLayersNameChanged and a rejected one can show its message. The grid
// drops the report of the cleared cell, so RowSel and ColSel keep their last values after closing.
void TfLayers::done(int) {
    // A name still in its cell editor is committed by leaving the cell.
    fUi->sgLayers->setCurrentIndex(QModelIndex());
    QDialog::done(QDialog::Accepted);
}

} // namespace qdx::vcl
