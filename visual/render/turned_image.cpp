/*
 * Stretches a whole image over a box, rotating the painter about the box's centre unless the turn
 * is ag0.
 */
#include "visual/render/turned_image.h"

#include "visual/render/painter_save.h"

namespace qdx::vcl {

void DrawTurnedImage(QPainter& aPainter, const QImage& aImage, const QRectF& aBox,
                     TQDXAngle aTurn) {
    const QRectF source(0, 0, aImage.width(), aImage.height());
    if (aTurn == TQDXAngle::ag0) {
        aPainter.drawImage(aBox, aImage, source);
        return;
    }
    const bool across = aTurn == TQDXAngle::ag90 || aTurn == TQDXAngle::ag270;
    // A 200 by 100 box at ag90 gives w = 100, h = 200.
    const double w = across ? aBox.height() : aBox.width();
    const double h = across ? aBox.width() : aBox.height();
    const TPainterSave saved(aPainter);
    aPainter.translate(aBox.center());
    // QPainter's positive angles turn clockwise, hence the minus; the enum's value is taken as a
    // count of quarter turns.
    aPainter.rotate(-90.0 * static_cast<int>(aTurn));
    aPainter.drawImage(QRectF(-w / 2, -h / 2, w, h), aImage, source);
}

} // namespace qdx::vcl
