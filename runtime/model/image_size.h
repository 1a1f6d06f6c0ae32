#pragma once

#include <QByteArray>
#include <QSize>

namespace qdx {

// The size in pixels a PNG, GIF or JPEG file declares in its header, read without decoding the
// picture; an empty size for bytes of another or a broken format.
QSize ImagePixelSize(const QByteArray& aBytes);

} // namespace qdx
