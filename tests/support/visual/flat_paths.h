#pragma once

// Paths with their curves as short lines, so near the curves that the raster engine draws them
// as exactly as it draws lines: a reference for curves thousands of pixels across, which the
// engine follows by at most 512 lines of its own.

#include <QPainterPath>
#include <QTransform>

namespace qdx::test {

// aPath with each curve as lines within a hundredth of a pixel of it on the device aToDevice
// maps to; moves and lines as they are.
QPainterPath Flattened(const QPainterPath& aPath, const QTransform& aToDevice);

} // namespace qdx::test
