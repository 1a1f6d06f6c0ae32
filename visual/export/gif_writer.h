#pragma once

// GIF pictures through giflib: the page's own colours when it has at most 256 of them, a
// quantized palette otherwise.

#include <QImage>

class QIODevice;

namespace qdx::vcl {

// aImage in any format; alpha is ignored. With aWhiteTransparent pure white is the transparent
// index. Raises EQDXError when giflib fails.
void WriteGif(const QImage& aImage, bool aWhiteTransparent, QIODevice& aOut);

} // namespace qdx::vcl
