#pragma once

#include <QPainter>

namespace qdx::vcl {

// Saves the painter's state and restores it when the scope ends, also by an exception.
class TPainterSave {
public:
    explicit TPainterSave(QPainter& aPainter) : fPainter(aPainter) { fPainter.save(); }
    ~TPainterSave() { fPainter.restore(); }
    TPainterSave(const TPainterSave&) = delete;
    TPainterSave& operator=(const TPainterSave&) = delete;

private:
    QPainter& fPainter;
};

} // namespace qdx::vcl
