#pragma once

#include "runtime/core/colors.h"
#include "runtime/describe/svg.h"

#include <QString>
#include <QStringList>

namespace qdx {

class TQDXBaseItem;

// The frame and background of a text box: its bounding rectangle with the item's pen, rounded
// by aRadius (written as millimetres) when aRounded, filled with aBackColor when aFilled. The
// frame runs where the screen and the printer draw it: inside the box, or on its edges when the
// box is filled with a visible colour and aInsetFilled is false. A pen that covers the box fills
// it; rounded corners that a wide pen turns inside out go out as the region the pen covers.
QStringList BoxFrameSVG(const TQDXBaseItem& aItem, bool aRounded, float aRadius, bool aFilled,
                        TAlphaColor aBackColor, TQDXExportSVG aType, float aFactor,
                        bool aInsetFilled);

} // namespace qdx
