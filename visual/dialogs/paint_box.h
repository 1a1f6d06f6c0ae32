#pragma once

// A plain surface that leaves painting and mouse handling to its form.

#include <QWidget>
#include <functional>

namespace qdx::vcl {

class TQDXPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TQDXPaintBox(QWidget* aParent = nullptr);

    std::function<void(QPainter&)> OnPaint;
    std::function<void(QPoint)> OnMouseDown;
    std::function<void(QPoint)> OnMouseMove;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
};

} // namespace qdx::vcl
