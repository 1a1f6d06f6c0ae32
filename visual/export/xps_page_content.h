#pragma once

// What a painter left on a fixed page: the markup of its elements and the PNG pictures they fill
// with, numbered from 1 in the order they were drawn.

#include <QByteArray>
#include <QList>
#include <QSizeF>

namespace qdx::vcl {

struct TXpsPageContent {
    QSizeF size; // 1/96 inch
    QByteArray body;
    QList<QByteArray> images;
};

// Part name of the picture numbered aNumber.
QByteArray XpsImagePart(qsizetype aNumber);

} // namespace qdx::vcl
