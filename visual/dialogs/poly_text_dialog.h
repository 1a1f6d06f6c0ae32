#pragma once

// The dialog in which the user edits the runs of the label's selected poly text: adds, deletes
// and orders them, and sets each one's text, binding, identifier, format and font. Every change
// goes into the item at once; closing the window ends editing.

#include <QDialog>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>

class QMenu;

namespace Ui {
class fEdPoly;
}

namespace qdx {
class TQDXBaseLabel;
class TQDXBasePoly;
class TQDXDataPoly;
} // namespace qdx

namespace qdx::vcl {

// Draws a field entry with its source kind as a small sign in front: a counter "@" as a circle
// holding 1, a JSON member "{" as "{ }", a dataset field "~" as "[ ]", a value list "=" as "=".
class TQDXFieldMarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override;
    // Entries of one fixed height, tall enough that the name clears the sign before it.
    QSize sizeHint(const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override;
    // Paints one entry into aRect; the painter's font is the entry's.
    static void PaintEntry(QPainter& aPainter, const QRect& aRect, const QString& aText,
                           bool aHighlighted, const QColor& aBackground);
};

class TfEdPoly : public QDialog {
    Q_OBJECT
public:
    explicit TfEdPoly(QWidget* aParent = nullptr);
    ~TfEdPoly() override;

    void Ini(TQDXBaseLabel* aLab);

    // The field list's pop-up menu, whose one entry clears the binding.
    QMenu* PopMenu() const { return fPopMenu; }

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void FillLanguage();
    void FillFonts();
    void FillFields();
    void FillColumns();
    void ShowColumn();
    void AdjustUpDown();
    void Wire();

    void listColumnsClick();
    void butAddClick();
    void butDeleteClick();
    void MoveSelected(int aStep);
    void edTextChange(const QString& aText);
    void CBoxFieldsChange(int aIndex);
    void menuClearClick();
    void PickColor(QWidget* aSwatch);

    TQDXBasePoly* Poly() const;
    // The selected run, nullptr while filling, with an empty list or no selection.
    TQDXDataPoly* Selected() const;
    // Runs aChange on the selected run, inside an update batch when aBatch is set.
    void Change(const std::function<void(TQDXDataPoly&)>& aChange, bool aBatch = true);

    std::unique_ptr<Ui::fEdPoly> fUi;
    QMenu* fPopMenu;
    TQDXBaseLabel* fLabel = nullptr;
    bool fIntro = false;
};

} // namespace qdx::vcl
