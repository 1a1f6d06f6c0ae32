#pragma once

// Owner-drawn entries of the inspector's drop-down list: terminator glyphs and the source signs
// of data fields, in the inspector's own colours.

#include "runtime/describe/inspector_types.h"

#include <QStyledItemDelegate>

namespace qdx::vcl {

class TQDXBaseInspector;

class TInsListDelegate : public QStyledItemDelegate {
public:
    TInsListDelegate(const TQDXBaseInspector& aOwner, TQDListProp aList, int aHeight,
                     QObject* aParent)
        : QStyledItemDelegate(aParent), fOwner(aOwner), fList(aList), fHeight(aHeight) {}

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override;
    TQDListProp List() const { return fList; }

private:
    const TQDXBaseInspector& fOwner;
    TQDListProp fList;
    int fHeight;
};

} // namespace qdx::vcl
