#pragma once

// A drawn page saved as a picture file of the export's type.

#include "runtime/model/document_types.h"

#include <QImage>
#include <cstdint>

class QIODevice;

namespace qdx::vcl {

// BMP, PNG, GIF or JPEG (at aQuality) of aPage, drawn on white. With aTransparent, white is
// transparent in the formats that carry transparency, PNG and GIF. Raises EQDXError when the
// encoder fails.
void SaveRaster(const QImage& aPage, TQDXExport aType, uint16_t aQuality, bool aTransparent,
                QIODevice& aOut);

} // namespace qdx::vcl
