// The reference point of an aligned box: where the views mark a bound item.

#include "runtime/core/units.h"
#include "runtime/model/label.h"

namespace qdx {

namespace {

// The edge where the text starts, the centre or the far edge by an alignment's ordinal. A
// justified box is placed like a left-aligned one, so its reference is the starting edge too.
int64_t Choose(int32_t aOrd, int64_t aStart, int64_t aCentre, int64_t aEnd) {
    switch (aOrd) {
    case 1:
        return aCentre;
    case 2:
        return aEnd;
    default:
        return aStart;
    }
}

} // namespace

float TQDXBaseLabel::GetRefX(const TQDXRect& aRect, TQDXAngle aAngle, TQDXHorzAlign aHorz,
                             TQDXVertAlign aVert) const {
    const TQDXRect& r = aRect;
    const int64_t c = r.Left + (r.Right - r.Left) / 2;
    int64_t x = 0;
    switch (aAngle) {
    case TQDXAngle::ag0:
        x = Choose(Ord(aHorz), r.Left, c, r.Right);
        break;
    case TQDXAngle::ag90:
        x = Choose(Ord(aVert), r.Left, c, r.Right);
        break;
    case TQDXAngle::ag180:
        x = Choose(Ord(aHorz), r.Right, c, r.Left);
        break;
    case TQDXAngle::ag270:
        x = Choose(Ord(aVert), r.Right, c, r.Left);
        break;
    }
    return GetValue(x, fUnits);
}

float TQDXBaseLabel::GetRefY(const TQDXRect& aRect, TQDXAngle aAngle, TQDXHorzAlign aHorz,
                             TQDXVertAlign aVert) const {
    const TQDXRect& r = aRect;
    const int64_t c = r.Top + (r.Bottom - r.Top) / 2;
    int64_t y = 0;
    switch (aAngle) {
    case TQDXAngle::ag0:
        y = Choose(Ord(aVert), r.Top, c, r.Bottom);
        break;
    case TQDXAngle::ag90:
        y = Choose(Ord(aHorz), r.Bottom, c, r.Top);
        break;
    case TQDXAngle::ag180:
        y = Choose(Ord(aVert), r.Bottom, c, r.Top);
        break;
    case TQDXAngle::ag270:
        y = Choose(Ord(aHorz), r.Top, c, r.Bottom);
        break;
    }
    return GetValue(y, fUnits);
}

} // namespace qdx
