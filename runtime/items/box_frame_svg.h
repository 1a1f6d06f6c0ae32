#pragma once

#include "runtime/core/colors.h"
#include "runtime/describe/svg.h"

#include <QString>

namespace qdx {

class TQDXBaseItem;

// The frame and background of a text box: its bounding rectangle with the item's pen, rounded
// by aRadius (written as millimetres) when aRounded, filled with aBackColor when aFilled. The
// frame runs where the screen and the printer draw it: inside the box, or on its edges when the
// box is filled with a visible colour and aInsetFilled is false; a pen that covers the box
// fills it.
QString BoxFrameSVG(const TQDXBaseItem& aItem, bool aRounded, float aRadius, bool aFilled,
                    TAlphaColor aBackColor, TQDXExportSVG aType, float aFactor, bool aInsetFilled);

} // namespace qdx
