#pragma once

// The table of the layers dialog: cells of the colour columns show a swatch of their ARGB value
// and cells of the flag columns a check box. Cells past the editable columns never become the
// current cell: a press only reports them, so a double click can act on them.

#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>

namespace qdx::vcl {

class TLayerGrid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kFirstSwatch = 4;
    static constexpr int kFirstFlag = 6;

    explicit TLayerGrid(QWidget* aParent = nullptr);

    // Every press on a cell, and every new current cell.
    std::function<void(int aRow, int aCol)> OnSelectCell;
    // A double click on any cell, after OnSelectCell reported it.
    std::function<void()> OnDblClick;
    // A press on a check box cell, after OnSelectCell reported it: one click toggles.
    std::function<void()> OnFlagClick;

protected:
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
};

class TLayerCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override;
};

} // namespace qdx::vcl
