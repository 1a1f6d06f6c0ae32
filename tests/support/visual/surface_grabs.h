#pragma once

// The two pictures of the editor's drawing surface that a check of its repaints compares, and
// how many of their pixels differ; what a view repainted, and whether what changed lies in it.

#include "visual/editor/back_editor.h"

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <cstring>
#include <utility>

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
    // Most pictures compared agree: a comparison of their bytes says so at once.
    if (aOne.format() == aOther.format() && aOne == aOther) return 0;
    int count = 0;
    for (int y = 0; y < aOne.height(); ++y)
        for (int x = 0; x < aOne.width(); ++x)
            count += aOne.pixel(x, y) != aOther.pixel(x, y) ? 1 : 0;
    return count;
}

// The parts of a widget its paint events asked for since the last Take.
class TPaintedArea : public QObject {
public:
    explicit TPaintedArea(QWidget* aWidget) { aWidget->installEventFilter(this); }
    QRegion Take() { return std::exchange(fArea, {}); }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override {
        if (aEvent->type() == QEvent::Paint) fArea += static_cast<QPaintEvent*>(aEvent)->region();
        return QObject::eventFilter(aWatched, aEvent);
    }

private:
    QRegion fArea;
};

// How many pixels of aAfter differ from aBefore outside aPainted, what a view repainted between
// them; -1 when the sizes differ.
inline int ChangedOutside(const QImage& aBefore, const QImage& aAfter, const QRegion& aPainted) {
    if (aBefore.size() != aAfter.size()) return -1;
    const QImage before = aBefore.convertToFormat(QImage::Format_ARGB32);
    const QImage after = aAfter.convertToFormat(QImage::Format_ARGB32);
    const auto bytes = static_cast<size_t>(after.width()) * 4;
    int count = 0;
    for (int y = 0; y < after.height(); ++y) {
        const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* now = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        if (std::memcmp(was, now, bytes) == 0) continue;
        for (int x = 0; x < after.width(); ++x)
            if (was[x] != now[x] && !aPainted.contains(QPoint(x, y))) ++count;
    }
    return count;
}

} // namespace qdx::vcl::test
