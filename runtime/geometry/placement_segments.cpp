// Texts on a segment: the gap the line leaves for the text, the baseline origin, the text's
// corner and its angle, for arrow lines and dimensions.

#include "runtime/geometry/draw2d.h"
#include "runtime/geometry/draw2d_math.h"
#include "runtime/geometry/placement.h"

#include <cmath>
#include <utility>

namespace qdx {

using namespace draw2d_detail;

namespace {

// Text reading upward: the single-precision quarter turn, exactly as stored on items.
constexpr float kUpward = -1.5707964f;

// Both middle positions get the same geometry from the functions below.
bool IsMiddle(TQDXTextPos aPos) {
    return aPos == TQDXTextPos::tpMiddle || aPos == TQDXTextPos::tpMiddleRemove;
}

// Gap ends on an axis-parallel segment: lo and hi along the axis, gap end 1 taking lo only when
// point 1 has the smaller coordinate.
void AxisGap(bool aFirstSmaller, int64_t aLoX, int64_t aLoY, int64_t aHiX, int64_t aHiY,
             int64_t& aGap1X, int64_t& aGap1Y, int64_t& aGap2X, int64_t& aGap2Y) {
    // The ends are by-value copies, so the swap stays local. For a line drawn from x 100 to 0 with
    // a gap of 40 to 60, gap end 1 becomes 60.
    if (!aFirstSmaller) {
        std::swap(aLoX, aHiX);
        std::swap(aLoY, aHiY);
    }
    aGap1X = aLoX, aGap1Y = aLoY, aGap2X = aHiX, aGap2Y = aHiY;
}

} // namespace

// Handles horizontal, vertical and sloped segments in turn, each with its own return. A segment
// whose points coincide counts as horizontal, which keeps it away from the divisions further down.
void PosBaseLinesText(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t aFontHeight,
                      int32_t aTextWidth, int32_t aAscent, int32_t aDescent, TQDXTextPos aPos,
                      int64_t& aGap1X, int64_t& aGap1Y, int64_t& aGap2X, int64_t& aGap2Y,
                      int64_t& aBaseX, int64_t& aBaseY, int64_t& aCornerX, int64_t& aCornerY,
                      float& aAngle) {
    const int64_t F = aFontHeight, W = aTextWidth, A = aAscent, D = aDescent;
    // Gap ends and base points round from this double midpoint, while most corners use the integer
    // midpoint and integer halves. With width 5 around 10, the corner is 10 - 2 = 8 but the base
    // is rounded from 7.5, so the two formulas are not interchangeable.
    const double Mx = (double(x1) + double(x2)) / 2, My = (double(y1) + double(y2)) / 2;
    const int64_t Mix = Saturate((Wide(x1) + x2) / 2), Miy = Saturate((Wide(y1) + y2) / 2);
    const double hw = double(W) / 2, hf = double(F) / 2;
    const bool above = aPos == TQDXTextPos::tpAbove, below = aPos == TQDXTextPos::tpBelow;
    const bool horz = aPos == TQDXTextPos::tpHorz, vert = aPos == TQDXTextPos::tpVert;

    if (y1 == y2) {
        const int64_t y = y1;
        if (above || below) {
            // Beside an axis-parallel line the gap is all zeros, whereas the sloped case further
            // down fills in gap ends for these positions too.
            aGap1X = aGap1Y = aGap2X = aGap2Y = 0;
            aBaseX = RoundI64(Mx - hw);
            // With y 100, ascent 8 and descent 2, text above has its baseline at 98 and its corner
            // at 90; text below has them at 108 and 100.
            aBaseY = above ? y - D : y + A;
            aCornerX = Mix - W / 2;
            aCornerY = above ? y - A - D : y;
            aAngle = 0;
        } else if (vert) {
            // Upward text crosses the line, so the gap is as wide as the font height, and the text
            // starts half its width below the line.
            AxisGap(x1 < x2, RoundI64(Mx - hf), y, RoundI64(Mx + hf), y, aGap1X, aGap1Y, aGap2X,
                    aGap2Y);
            aBaseX = RoundI64(Mx - hf) + A - D;
            aBaseY = y + W / 2;
            aCornerX = Mix - (A + D) / 2;
            aCornerY = y + W / 2;
            aAngle = kUpward;
        } else if (IsMiddle(aPos) || horz) {
            AxisGap(x1 < x2, RoundI64(Mx - hw), y, RoundI64(Mx + hw), y, aGap1X, aGap1Y, aGap2X,
                    aGap2Y);
            aBaseX = RoundI64(Mx - hw);
            aBaseY = y + D;
            aCornerX = Mix - W / 2;
            aCornerY = y - (A + D) / 2;
            aAngle = 0;
        }
        return;
    }

    if (x1 == x2) {
        const int64_t x = x1;
        if (above || below) {
            aGap1X = aGap1Y = aGap2X = aGap2Y = 0;
            // The text reads upward here, so above means left of the line and below means right of
            // it. With x 50, ascent 8 and descent 2, the baseline is at 48 or 58.
            aBaseX = above ? x - D : x + A;
            // Reading upward starts at the lower end, hence plus half the width.
            aBaseY = RoundI64(My + hw);
            aCornerX = above ? x - A - D : x;
            aCornerY = Miy + W / 2;
            aAngle = kUpward;
        } else if (horz) {
            // Level text across a vertical line needs a gap of the font height; upward text in the
            // next branch needs one of the text width.
            AxisGap(y1 < y2, x, RoundI64(My - hf), x, RoundI64(My + hf), aGap1X, aGap1Y, aGap2X,
                    aGap2Y);
            aBaseX = RoundI64(double(x) - hw);
            aBaseY = RoundI64(My - hf) + A - D;
            aCornerX = x - W / 2;
            aCornerY = Miy - (A + D) / 2;
            aAngle = 0;
        } else if (IsMiddle(aPos) || vert) {
            AxisGap(y1 < y2, x, RoundI64(My - hw), x, RoundI64(My + hw), aGap1X, aGap1Y, aGap2X,
                    aGap2Y);
            aBaseX = x + D;
            aBaseY = RoundI64(My + hw);
            aCornerX = x - (A + D) / 2;
            aCornerY = Miy + W / 2;
            aAngle = kUpward;
        }
        return;
    }

    // Neither difference is zero past the two returns above, so the divisions by dx and dy are
    // defined.
    const double dx = double(x2) - double(x1), dy = double(y2) - double(y1);
    if (horz || vert) {
        // Upright or upward text centred on the midpoint; the line stops at the text box.
        const double bw = horz ? hw : hf, bh = horz ? hf : hw;
        const double left = Mx - bw, right = Mx + bw, top = My - bh, bottom = My + bh;
        auto atX = [&](double ex, int64_t& gx, int64_t& gy) {
            // Each helper writes a gap end only when the line meets that side within the box. The
            // line passes through the box's centre, so it leaves through two opposite sides.
            const double y = double(y1) + (ex - double(x1)) * dy / dx;
            if (y >= top && y <= bottom) gx = RoundI64(ex), gy = RoundI64(y);
        };
        auto atY = [&](double ey, int64_t& gx, int64_t& gy) {
            const double x = double(x1) + (ey - double(y1)) * dx / dy;
            if (x >= left && x <= right) gx = RoundI64(x), gy = RoundI64(ey);
        };
        atX(left, aGap2X, aGap2Y);
        atX(right, aGap1X, aGap1Y);
        atY(top, aGap2X, aGap2Y);
        atY(bottom, aGap1X, aGap1Y);
        // The helpers fill the ends by side, not by point order. From (0, 0) to (100, 50) with a
        // 20 by 20 box, the left side gives end 2 as (40, 20) and the right side end 1 as (60,
        // 30); end 2 is nearer to point 1, so they swap.
        if (TDraw2D::Distance(aGap2X, aGap2Y, x1, y1) < TDraw2D::Distance(aGap1X, aGap1Y, x1, y1)) {
            std::swap(aGap1X, aGap2X);
            std::swap(aGap1Y, aGap2Y);
        }
        if (horz) {
            aBaseX = RoundI64(Mx - hw);
            aBaseY = RoundI64(My - hf) + A - D;
            aCornerX = Mix - W / 2;
            aCornerY = Miy - (A + D) / 2;
            aAngle = 0;
        } else {
            aBaseX = RoundI64(Mx - hf) + A - D;
            aBaseY = RoundI64(My + hw);
            aCornerX = Mix - (A + D) / 2;
            aCornerY = Miy + W / 2;
            aAngle = kUpward;
        }
        return;
    }
    if (!(above || below || IsMiddle(aPos))) return;

    // Along the segment, never upside down: θ lies strictly between −π/2 and π/2.
    const float theta = float(std::atan(dy / dx));
    // Sine and cosine are taken from the rounded float that is returned as the angle, so that
    // positions and angle agree.
    const double c = std::cos(double(theta)), s = std::sin(double(theta));
    // The cosine is positive here, so S is the left end of the text's span and E the right one,
    // whichever way the segment was drawn.
    const double Sx = Mx - hw * c, Sy = My - hw * s;
    const double Ex = Mx + hw * c, Ey = My + hw * s;
    const int64_t rSx = RoundI64(Sx), rSy = RoundI64(Sy);
    if (x1 < x2) {
        aGap1X = rSx, aGap1Y = rSy, aGap2X = RoundI64(Ex), aGap2Y = RoundI64(Ey);
    } else {
        aGap2X = rSx, aGap2Y = rSy, aGap1X = RoundI64(Ex), aGap1Y = RoundI64(Ey);
    }
    // n = (sin θ, −cos θ) points to the upper side of the line.
    double k, corner;
    // k moves the baseline along n, and corner moves the text's corner. From (0, 0) to (80, 60)
    // with width 20, ascent 8 and descent 2, S is (32, 24); above, the base rounds to (33, 22) and
    // the corner is (38, 16).
    if (above)
        k = double(D), corner = double(A + D);
    else if (below)
        k = -double(A), corner = 0;
    else
        k = -double(A - D) / 2, corner = double(A + D) / 2;
    aBaseX = RoundI64(Sx + k * s);
    aBaseY = RoundI64(Sy - k * c);
    // The corner adds a rounded shift to the rounded start, while the base rounds once, so merging
    // the two may move a result by a unit.
    aCornerX = rSx + RoundI64(corner * s);
    aCornerY = rSy + RoundI64(-corner * c);
    aAngle = theta;
}

// The float counterpart of PosBaseLinesText returns no corner, and its angle follows the segment
// even for tpHorz and tpVert. Gap ends and angle are set for every position, before aPos is looked
// at.
void PosText(float x1, float y1, float x2, float y2, float aAscent, float aDescent,
             float aTextWidth, TQDXTextPos aPos, float& aBaseX, float& aBaseY, float& aGap1X,
             float& aGap1Y, float& aGap2X, float& aGap2Y, float& aAngle) {
    const float A = aAscent, D = aDescent, hw = aTextWidth / 2;
    const float Mx = (x1 + x2) / 2, My = (y1 + y2) / 2;
    float Sx, Sy, Ex, Ey, nx, ny;
    // Coinciding points count as horizontal, which keeps the slope division below from seeing 0 /
    // 0.
    const bool horizontal = y1 == y2, vertical = !horizontal && x1 == x2;
    if (horizontal) {
        aAngle = 0;
        Sx = Mx - hw, Sy = y1, Ex = Mx + hw, Ey = y1;
        nx = 0, ny = -1;
    } else if (vertical) {
        aAngle = kUpward;
        // Upward text starts at the lower end, so S has the larger y.
        Sx = x1, Sy = My + hw, Ex = x1, Ey = My - hw;
        nx = -1, ny = 0;
    } else {
        aAngle = std::atan((y2 - y1) / (x2 - x1));
        const float c = std::cos(aAngle), s = std::sin(aAngle);
        Sx = Mx - hw * c, Sy = My - hw * s, Ex = Mx + hw * c, Ey = My + hw * s;
        nx = s, ny = -c;
    }
    // Squared distances are enough to compare; on a tie, as when both points coincide, S becomes
    // gap end 1.
    auto dist2 = [&](float x, float y) { return (x - x1) * (x - x1) + (y - y1) * (y - y1); };
    if (dist2(Sx, Sy) <= dist2(Ex, Ey)) {
        aGap1X = Sx, aGap1Y = Sy, aGap2X = Ex, aGap2Y = Ey;
    } else {
        aGap1X = Ex, aGap1Y = Ey, aGap2X = Sx, aGap2Y = Sy;
    }
    if (aPos == TQDXTextPos::tpHorz || aPos == TQDXTextPos::tpVert) {
        // On an axis-parallel segment only the coordinate along it is written.
        if (!vertical) aBaseX = Sx;
        // The caller's value of the other coordinate survives, so it must be set beforehand if it
        // is to be used.
        if (!horizontal) aBaseY = Sy;
        return;
    }
    float k;
    if (aPos == TQDXTextPos::tpAbove)
        k = D;
    else if (aPos == TQDXTextPos::tpBelow)
        k = -A;
    else if (IsMiddle(aPos))
        k = (D - A) / 2;
    else
        return;
    aBaseX = Sx + k * nx;
    aBaseY = Sy + k * ny;
}

// Yields the text's bounding box for axis-parallel segments; on a sloped one the four outputs keep
// the caller's values.
void PosBaseText(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t aTextHeight,
                 int32_t aTextWidth, TQDXTextPos aPos, int64_t& aLeft, int64_t& aRight,
                 int64_t& aTop, int64_t& aBottom) {
    const int64_t Ht = aTextHeight, W = aTextWidth;
    const double Mx = (double(x1) + double(x2)) / 2, My = (double(y1) + double(y2)) / 2;
    const double hw = double(W) / 2, hh = double(Ht) / 2;
    if (y1 == y2) {
        const int64_t y = y1;
        // Text across the line takes up its height along it, other text its width. At y 100 over x
        // 0 to 200, text 40 by 10 above the line spans 80 to 120 and 90 to 100.
        const double half = aPos == TQDXTextPos::tpVert ? hh : hw;
        aLeft = RoundI64(Mx - half);
        aRight = RoundI64(Mx + half);
        switch (aPos) {
        case TQDXTextPos::tpAbove:
        case TQDXTextPos::tpHorz:
            aTop = y - Ht, aBottom = y;
            break;
        case TQDXTextPos::tpBelow:
            aTop = y, aBottom = y + Ht;
            break;
        case TQDXTextPos::tpVert:
            aTop = y - W / 2, aBottom = y + W / 2;
            break;
        default:
            aTop = y - Ht / 2, aBottom = y + Ht / 2;
            break;
        }
    } else if (x1 == x2) {
        const int64_t x = x1;
        const double half = aPos == TQDXTextPos::tpHorz ? hh : hw;
        aTop = RoundI64(My - half);
        aBottom = RoundI64(My + half);
        switch (aPos) {
        case TQDXTextPos::tpAbove:
            aLeft = x - Ht, aRight = x;
            break;
        case TQDXTextPos::tpBelow:
            aLeft = x, aRight = x + Ht;
            break;
        case TQDXTextPos::tpHorz:
            aLeft = x - W / 2, aRight = x + W / 2;
            break;
        // Takes the middle positions and tpVert, which on a vertical line runs along it.
        default:
            aLeft = x - Ht / 2, aRight = x + Ht / 2;
            break;
        }
    }
}

// Width comes before height here, the reverse of PosBaseText.
void PosPrintText(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t aTextWidth,
                  int32_t aTextHeight, TQDXTextPos aPos, int32_t& aX, int32_t& aY) {
    const int32_t W = aTextWidth, Ht = aTextHeight;
    // The sums are formed in 64 bits because two 32-bit coordinates can overflow; their half fits
    // again.
    const int32_t Mix = int32_t((int64_t(x1) + x2) / 2), Miy = int32_t((int64_t(y1) + y2) / 2);
    const bool above = aPos == TQDXTextPos::tpAbove, below = aPos == TQDXTextPos::tpBelow;
    const bool across = above || below || IsMiddle(aPos);
    const int32_t offset = above ? -Ht : below ? 0 : -(Ht / 2);
    if (y1 == y2) {
        aX = Mix - W / 2;
        // For tpHorz and tpVert the coordinate across the line is left as the caller set it.
        if (across) aY = y1 + offset;
    } else if (x1 == x2) {
        aY = Miy + W / 2;
        if (across) aX = x1 + offset;
    } else {
        const float theta = float(std::atan((double(y2) - y1) / (double(x2) - x1)));
        const double c = std::cos(double(theta)), s = std::sin(double(theta));
        aX = Mix - RoundI32((W / 2) * c);
        aY = Miy - RoundI32((W / 2) * s);
        // Text below, tpHorz and tpVert stay on the line itself. From (0, 0) to (80, 60) with
        // width 20 and height 10, the start is (32, 24), and above moves it to (38, 16).
        if (above || IsMiddle(aPos)) {
            const int32_t r = above ? Ht : Ht / 2;
            aX += RoundI32(r * s);
            aY -= std::abs(RoundI32(r * c));
        }
    }
}

} // namespace qdx
