#pragma once

// The room a flowchart shape gives its text: where its lines start and end, how wide a line is
// at each height, where a line of a given width sits.

#include "runtime/core/types.h"

#include <cstdint>
#include <optional>

namespace qdx::vcl::detail {

class TFlowShape {
public:
    // W and H: the shape's size inside its padding; aLh the line height; c the width of a "c".
    TFlowShape(TQDXFlowType aType, int32_t W, int32_t H, int64_t aLh, int64_t c);

    // The top of the first line.
    int64_t StartY() const { return fStartY; }
    // The height the lines fill; 0 for a shape that has none.
    int64_t Height() const { return fHeight; }
    // True for a shape whose width is the same at every height.
    bool Rect() const { return fRect; }

    // The width available to a line whose top is at Y.
    int64_t Avail(int64_t Y) const;
    // The left edge of a line w wide whose top is at Y.
    int64_t LineX(int64_t w, int64_t Y) const;

    // The top of the first line below the one at aY, one line height after another, that takes
    // a word aWidth wide and still has room above the padding aPadV; none when the shape ends
    // first, at once when it has no height or the lines do not move down.
    std::optional<int64_t> FirstLine(int64_t aY, int64_t aWidth, int64_t aPadV) const;

private:
    std::optional<int64_t> FirstOnStretch(int64_t aY, int64_t aWidth, int64_t aFrom,
                                          int64_t aTo) const;

    TQDXFlowType fType;
    int64_t fW, fH, fLh, fC;
    int64_t fStartY = 0;
    int64_t fHeight = 0;
    bool fRect = true;
};

} // namespace qdx::vcl::detail
