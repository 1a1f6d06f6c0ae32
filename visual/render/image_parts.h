#pragma once

// A view that keeps what it drew redraws the parts a change reaches into an image of the whole
// view, without a clip (the raster engine draws strokes, dashes and pictures otherwise under
// one), and copies those parts from there into what it keeps.

class QImage;
class QRegion;

namespace qdx::vcl {

// aArea's pixels of aFrom copied into aTo (both of one size and format), each part rounded
// outwards to whole device pixels: an item reaches a few pixels past whatever part it may show in.
void CopyParts(const QImage& aFrom, QImage& aTo, const QRegion& aArea);
// aImage as an image of aLike's size, format and pixel ratio.
void FitImage(QImage& aImage, const QImage& aLike);

} // namespace qdx::vcl
