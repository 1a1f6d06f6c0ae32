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

// The XPS writer's engine, told apart from other engines of the application's own.
constexpr auto kXpsEngine = static_cast<QPaintEngine::Type>(QPaintEngine::User + 3);

// Whether aPainter paints the pages of a file (PDF, XPS), which show nothing beyond the page.
inline bool WritesPages(const QPainter& aPainter) {
    const QPaintEngine* engine = aPainter.paintEngine();
    return engine != nullptr &&
           (engine->type() == QPaintEngine::Pdf || engine->type() == kXpsEngine);
}

} // namespace qdx::vcl
