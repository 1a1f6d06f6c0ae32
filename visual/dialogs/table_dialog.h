#pragma once

// The dialog in which the user edits the columns of the label's selected table: adds, deletes
// and orders them, and sets each one's field, width, formats and the look of its header, row
// and footer cells. Every change goes into the table at once; closing the window ends editing.

#include <QDialog>
#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace Ui {
class fEdTable;
}

namespace qdx {
class TQDXBaseLabel;
class TQDXBaseTable;
class TQDXColumn;
class TQDXTableCell;
} // namespace qdx

namespace qdx::vcl {

class TfEdTable : public QDialog {
    Q_OBJECT
public:
    explicit TfEdTable(QWidget* aParent = nullptr);
    ~TfEdTable() override;

    void Ini(TQDXBaseLabel* aLab);

    // The aggregate choices of the footer, by ordinal.
    QButtonGroup* RGCalc() const { return fCalc; }

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    enum class TBand { bdRow, bdHead, bdFoot };

    void FillLanguage();
    void FillFonts();
    void FillColumns();
    void ShowColumn();
    void AdjustUpDown();
    void Wire();
    // The cell settings of the row, header and footer bands, and the rows' vertical alignment.
    void WireBands();

    void listColumnsClick();
    void butAddClick();
    void butDeleteClick();
    void SBUpClick();
    void SBDownClick();
    void CBoxFieldsChange(const QString& aText);
    void seWidthChange(long double aValue);
    void seWidthExit();
    void RGCalcClick(int aIndex);
    void PickColor(QWidget* aSwatch);

    TQDXBaseTable* Table() const;
    // The selected column, nullptr while filling, with an empty list or no selection.
    TQDXColumn* Selected() const;
    TQDXTableCell* Cell(TQDXColumn& aColumn, TBand aBand) const;
    // Runs aChange on the selected column, inside an update batch when aBatch is set.
    void Change(const std::function<void(TQDXColumn&)>& aChange, bool aBatch = true);
    void MoveSelected(int aStep);

    std::unique_ptr<Ui::fEdTable> fUi;
    QButtonGroup* fCalc;
    TQDXBaseLabel* fLabel = nullptr;
    bool fIntro = false;
};

} // namespace qdx::vcl
