#pragma once

// The layers of a document in one table: name, default font and sizes, colours, the active
// layer, the four flags, order, background picture or map with its margins. Every change goes
// to the document at once; closing the window, however it is closed, ends it like OK.

#include <QDialog>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class QToolButton;

namespace Ui {
class fLayers;
}

namespace qdx {
class TQDXLayer;
}

namespace qdx::vcl {

class TQDXLabelVCL;
class TQDXSpinEditFloat;
class TLayerGrid;

class TfLayers : public QDialog {
    Q_OBJECT
public:
    enum TColumn {
        colName,
        colFontName,
        colHeight,
        colPenWidth,
        colBackColor,
        colColor,
        colActive,
        colView,
        colPrint,
        colSelect,
        colExport,
        colCount
    };

    explicit TfLayers(QWidget* aParent = nullptr);
    ~TfLayers() override;

    void Ini(TQDXLabelVCL* aLabel);
    void done(int aResult) override;

    // The remembered cell: layer number (1-based, -1 before any) and column.
    int RowSel() const { return aRowSel; }
    int ColSel() const { return aColSel; }

    TLayerGrid* sgLayers() const;
    QPushButton* butAdd() const;
    QPushButton* butDelete() const;
    QToolButton* SBUp() const;
    QToolButton* SBDown() const;
    QCheckBox* ckLayerZPos() const;
    QComboBox* cbData() const;
    TQDXSpinEditFloat* spinFloat() const;
    QMenu* PopLayer() const { return fPopLayer; }
    QAction* menuApplyValues() const { return fApplyValues; }
    QAction* menuBackImage() const { return fBackImage; }
    QAction* menuBackMap() const { return fBackMap; }
    QAction* menuBackMargins() const { return fBackMargins; }
    QAction* menuPrintBackImage() const { return fPrintBack; }
    QAction* menuExportBackImage() const { return fExportBack; }

    static QString ImageFilters();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void FillLanguage();
    void ReadLayers(bool aSelectLast);
    void ShowLayer(int aRow);
    void AdjustUpDown();
    TQDXLayer* SelectedLayer() const;
    void PlaceEditor(QWidget* aEditor);
    void HideEditors();
    void ShowError(const std::exception& aError);

    void sgLayersSelectCell(int aRow, int aCol);
    void sgLayersDblClick();
    void ToggleFlag();
    void sgLayersNameChanged(int aRow, int aCol);
    void cbDataChange(const QString& aText);
    void spinFloatChange(long double aValue);
    void EditColor();
    void ToggleOption(int aCol);
    void butAddClick();
    void butDeleteClick();
    void SBUpClick();
    void SBDownClick();
    void PopLayerPopup(const QPoint& aPos);
    void menuApplyValuesClick();
    void menuBackImageClick();
    void menuBackMapClick();
    void menuBackMarginsClick();
    void ToggleBackOption(bool aPrint);

    std::unique_ptr<Ui::fLayers> fUi;
    TQDXLabelVCL* fLabel = nullptr;
    bool fIntro = false;
    int aRowSel = -1;
    int aColSel = -1;
    QMenu* fPopLayer = nullptr;
    QAction* fApplyValues = nullptr;
    QAction* fBackImage = nullptr;
    QAction* fBackMap = nullptr;
    QAction* fBackMargins = nullptr;
    QAction* fPrintBack = nullptr;
    QAction* fExportBack = nullptr;
};

} // namespace qdx::vcl
