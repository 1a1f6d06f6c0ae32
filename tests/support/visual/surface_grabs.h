#pragma once

// The two pictures of the editor's drawing surface that a check of its repaints compares, and
// how many of their pixels differ.

#include "visual/editor/back_editor.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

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

// What the screen shows of the surface: its window's backing store, which keeps what the last
// paints left wherever a change asked for no repaint (a render or grab paints afresh instead).
inline QImage SurfaceOnScreen(TQDXBackEditor& aSurface) {
    QWidget* window = aSurface.window();
    const QPoint at = aSurface.mapTo(window, QPoint(0, 0));
    const QPixmap shown = window->windowHandle()->screen()->grabWindow(
        window->winId(), at.x(), at.y(), aSurface.width(), aSurface.height());
    return shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// How many pixels of two pictures differ; -1 when their sizes do.
inline int DifferingPixels(const QImage& aOne, const QImage& aOther) {
    if (aOne.size() != aOther.size()) return -1;
    int count = 0;
    for (int y = 0; y < aOne.height(); ++y)
        for (int x = 0; x < aOne.width(); ++x)
            count += aOne.pixel(x, y) != aOther.pixel(x, y) ? 1 : 0;
    return count;
}

} // namespace qdx::vcl::test
