#pragma once

// The two pictures of the editor's drawing surface that a check of its repaints compares.

#include "visual/editor/back_editor.h"

#include <QImage>
#include <QPainter>

namespace qdx::vcl::test {

// What a paint of the surface shows, through its kept sheet.
inline QImage PaintedSurface(TQDXBackEditor& aSurface) {
    QImage image(aSurface.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    aSurface.render(&image);
    return image;
}

// A whole pass drawn afresh.
inline QImage FreshSurface(TQDXBackEditor& aSurface) {
    QImage image(aSurface.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    aSurface.Draw(painter, aSurface.rect());
    return image;
}

} // namespace qdx::vcl::test
