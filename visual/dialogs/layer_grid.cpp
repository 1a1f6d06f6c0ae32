/*
 * Reports presses and double clicks on table cells to the owner through callbacks, and paints
 * cells by column. Columns 0 to 3 keep the stock behaviour of the table; from kFirstSwatch on,
 * presses bypass it, so those cells open no editor. OnSelectCell runs before OnFlagClick and, on a
 * cell, before OnDblClick, because the owner acts on the cell it was last told of.
 */
#include "visual/dialogs/layer_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

namespace qdx::vcl {

TLayerGrid::TLayerGrid(QWidget* aParent) : QTableWidget(aParent) {
    setItemDelegate(new TLayerCellDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    // Clearing the current cell sends -1 for row and column; such a report is dropped, so the
    // owner keeps its last cell.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int aRow, int aCol) {
        if (aRow >= 0 && aCol >= 0 && OnSelectCell) OnSelectCell(aRow, aCol);
    });
}

void TLayerGrid::mousePressEvent(QMouseEvent* aEvent) {
    const QModelIndex index = indexAt(aEvent->position().toPoint());
    if (index.isValid() && index.column() >= kFirstSwatch) {
        if (OnSelectCell) OnSelectCell(index.row(), index.column());
        if (index.column() >= kFirstFlag && aEvent->button() == Qt::LeftButton && OnFlagClick)
            OnFlagClick();
        aEvent->accept();
        return;
    }
    // The base call may move the current cell, and the signal then reports it. The check below
    // sees the new current cell and reports it again, so OnSelectCell must bear repeats.
    QTableWidget::mousePressEvent(aEvent);
    // A press on the current cell changes nothing the signal would report.
    if (index.isValid() && index == currentIndex() && OnSelectCell)
        OnSelectCell(index.row(), index.column());
}

void TLayerGrid::mouseDoubleClickEvent(QMouseEvent* aEvent) {
    const QModelIndex index = indexAt(aEvent->position().toPoint());
    if (!index.isValid() || index.column() < kFirstSwatch) {
        QTableWidget::mouseDoubleClickEvent(aEvent);
    } else {
        // Not every double click comes after a press on the same cell.
        if (OnSelectCell) OnSelectCell(index.row(), index.column());
        aEvent->accept();
    }
    if (OnDblClick) OnDblClick();
}

void TLayerCellDelegate::paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
                               const QModelIndex& aIndex) const {
    const int col = aIndex.column();
    if (col < TLayerGrid::kFirstSwatch) {
        QStyledItemDelegate::paint(aPainter, aOption, aIndex);
        return;
    }
    const QString text = aIndex.data().toString();
    const QRect cell = aOption.rect;
    aPainter->fillRect(cell, aOption.palette.base());
    // The text holds the colour as a decimal number: 4278190080 is 0xFF000000, opaque black.
    if (col < TLayerGrid::kFirstFlag) {
        // The stored ARGB value; its alpha shows against the grid's background.
        const QColor color = QColor::fromRgba(text.toUInt());
        aPainter->fillRect(QRect(cell.left() + 2, cell.top() + 2, 56, cell.height() - 4), color);
        return;
    }
    QStyleOptionButton box;
    const QWidget* widget = aOption.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, widget);
    // Centres the indicator: 13 pixels wide in a 60 pixel cell, it starts (60 - 13) / 2 = 23
    // pixels in.
    box.rect =
        QRect(cell.left() + (cell.width() - w) / 2, cell.top() + (cell.height() - h) / 2, w, h);
    box.state =
        QStyle::State_Enabled | (text == QLatin1String("1") ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, aPainter, widget);
}

} // namespace qdx::vcl
