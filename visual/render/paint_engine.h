#pragma once

// What a painter paints into: some passes take a faster route on the raster engine (the screen,
// a picture export) and keep their calls for vector files and recordings.

#include <QPaintEngine>
#include <QPainter>

namespace qdx::vcl {

inline bool OnRaster(const QPainter& aPainter) {
    const QPaintEngine* engine = aPainter.paintEngine();
    return engine != nullptr && engine->type() == QPaintEngine::Raster;
}

inline bool WritesPdf(const QPainter& aPainter) {
    const QPaintEngine* engine = aPainter.paintEngine();
    return engine != nullptr && engine->type() == QPaintEngine::Pdf;
}

} // namespace qdx::vcl
