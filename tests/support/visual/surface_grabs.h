#pragma once

// The two pictures of the editor's drawing surface that a check of its repaints compares, and
// how many of their pixels differ.

#include "visual/editor/back_editor.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace qdx::vcl::test {

// What a paint of the surface shows, through its kept sheet.
inline QImage PaintedSurface(TQDXBackEditor& aSurface) {
    QImage image(aSurface.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    aSurface.render(&image);
    return image;
}

// What the screen shows of the surface: its part of the window's backing store as the paints so
// far left it. A render or a grab paints afresh and so hides the pixels a repaint missed; this
// shows them.
inline QImage ScreenSurface(TQDXBackEditor& aSurface) {
    QWidget* window = aSurface.window();
    const QPoint at = aSurface.mapTo(window, QPoint(0, 0));
    const QPixmap shot = window->screen()->grabWindow(window->winId(), at.x(), at.y(),
                                                      aSurface.width(), aSurface.height());
    return shot.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A whole pass drawn afresh.
inline QImage FreshSurface(TQDXBackEditor& aSurface) {
    QImage image(aSurface.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    aSurface.Draw(painter, aSurface.rect());
    return image;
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
