#pragma once

// The drawn page encoded by type into a device: documents (PDF, XPS) draw straight into their
// writer, pictures are drawn into an image first.

#include "runtime/model/document_types.h"

#include <QImage>
#include <functional>

class QIODevice;
class QPainter;

namespace qdx::vcl {

struct TQDXExportPage;

// Draws on a painter that is already scaled by the page's scale; its argument is the unit
// factor the pass gives the render context.
using TQDXPagePainter = std::function<void(QPainter& aPainter, float aUnitFactor)>;

// Raises EQDXError when the document cannot be made.
void WritePdf(const TQDXExportPage& aPage, const TQDXPagePainter& aPaint, QIODevice& aOut);
void WriteXps(const TQDXExportPage& aPage, const TQDXPagePainter& aPaint, QIODevice& aOut);

// Raises EQDXError, naming the size, when the page as a picture would need more than 1 GiB of
// pixels: pictures are drawn whole in memory.
void CheckRasterSize(const TQDXExportPage& aPage);

// The page drawn on white, in ARGB32 premultiplied, declaring the resolution it is drawn at.
QImage DrawRaster(const TQDXExportPage& aPage, const TQDXPagePainter& aPaint);

} // namespace qdx::vcl
