/*
 * Copies a painter's drawing state into members and later compares them one by one with the live
 * painter; the address kept by Take decides whether PutBack acts at all.
 */
#include "visual/render/painter_start.h"

namespace qdx::vcl {

void TPainterStart::Take(const QPainter* aPainter) {
    // An inactive painter counts as none and also drops the one taken before, so PutBack then does
    // nothing.
    fPainter = aPainter != nullptr && aPainter->isActive() ? aPainter : nullptr;
    if (fPainter == nullptr) return;
    fTransform = aPainter->worldTransform();
    fFont = aPainter->font();
    fHints = aPainter->renderHints();
    fMode = aPainter->compositionMode();
    fOpacity = aPainter->opacity();
    fBrushOrigin = aPainter->brushOrigin();
    fBackgroundMode = aPainter->backgroundMode();
    fBackground = aPainter->background();
}

void TPainterStart::PutBack(QPainter* aPainter) const {
    if (aPainter == nullptr || aPainter != fPainter) return;
    if (aPainter->worldTransform() != fTransform) aPainter->setWorldTransform(fTransform);
    if (aPainter->font() != fFont) aPainter->setFont(fFont);
    const QPainter::RenderHints hints = aPainter->renderHints();
    if (hints != fHints) {
        // Each call turns its flags one way, hence two: with A and B on now and A and C taken,
        // this clears B and the next sets C.
        aPainter->setRenderHints(hints & ~fHints, false);
        aPainter->setRenderHints(fHints & ~hints, true);
    }
    if (aPainter->compositionMode() != fMode) aPainter->setCompositionMode(fMode);
    if (aPainter->opacity() != fOpacity) aPainter->setOpacity(fOpacity);
    if (aPainter->brushOrigin() != fBrushOrigin) aPainter->setBrushOrigin(fBrushOrigin);
    if (aPainter->backgroundMode() != fBackgroundMode) aPainter->setBackgroundMode(fBackgroundMode);
    if (aPainter->background() != fBackground) aPainter->setBackground(fBackground);
}

} // namespace qdx::vcl
