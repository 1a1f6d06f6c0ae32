#pragma once

// What a route paints, as outlines on one page: the picture export's and the printer's passes
// recorded shape by shape, and librsvg's reading of the SVG (its own SVG output: every shape a
// path of lines and curves, every text its glyphs). Texts become glyph outlines, so that the
// three routes compare alike; what paints nothing on white paper is left out.

#include "support/visual/recording_device.h"

#include <QPolygonF>
#include <QString>
#include <QStringList>
#include <vector>

namespace qdx::vcl {
class TQDXLabelVCL;
}

namespace qdx::vcl::test {

// Subpaths flattened to polylines, in pixels of the page at the routes' resolution.
using TOutlines = std::vector<QPolygonF>;

// What the painting recorded on a device of aDpi shows.
TOutlines RecordedOutlines(const std::vector<qdx::test::TPainted>& aPainted, int aDpi);

// The picture export's pass over aLabel's page (96 dpi at aScale), recorded.
TOutlines ExportOutlines(TQDXLabelVCL& aLabel, float aScale);
// The printer's pass over aLabel's first page at aDpi, recorded.
TOutlines PrintOutlines(TQDXLabelVCL& aLabel, int aDpi);
// The SVG elements on an aWidth × aHeight mm sheet as librsvg reads them, at aDpi.
TOutlines SvgOutlines(const QStringList& aElements, const QStringList& aDefs, double aWidth,
                      double aHeight, int aDpi);

// The farthest any point of aFrom lies from all of aTo (and where), sampled every pixel.
struct TFarthest {
    double distance = 0;
    QPointF at;
};
TFarthest Farthest(const TOutlines& aFrom, const TOutlines& aTo);

} // namespace qdx::vcl::test
