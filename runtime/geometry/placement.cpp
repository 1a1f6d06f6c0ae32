// Boxes anchored at a point, and the Nutri-Score panel layout.

#include "runtime/geometry/placement.h"

#include <algorithm>
#include <utility>

namespace qdx {

namespace {

// Position of the anchor along an extent: 0 at the start, 1 in the middle, 2 at the end.
// Justified single-line content starts at the anchor like left-aligned content.
int Along(TQDXHorzAlign aHorz) {
    switch (aHorz) {
    case TQDXHorzAlign::haCenter:
        return 1;
    case TQDXHorzAlign::haRight:
        return 2;
    default:
        return 0;
    }
}

// Same scale as Along: 0 at the top, 1 in the middle, 2 at the bottom; a value not listed counts
// as top.
int Across(TQDXVertAlign aVert) {
    switch (aVert) {
    case TQDXVertAlign::vaCenter:
        return 1;
    case TQDXVertAlign::vaBottom:
        return 2;
    default:
        return 0;
    }
}

// The part of an extent before the anchor; integer halves truncate toward zero.
template <typename T> T Before(int aPos, T aExtent) {
    // An integer extent of 7 gives 3 for the middle, a float one 3.5.
    return aPos == 0 ? T(0) : aPos == 1 ? aExtent / 2 : aExtent;
}

// Reversing the position swaps start and end and keeps the middle, so After(0, w) is the whole w.
// With integers the two middle halves of 7 are 3 and 3, so the odd unit belongs to neither.
template <typename T> T After(int aPos, T aExtent) {
    return Before(2 - aPos, aExtent);
}

// An offset in the text's own frame (u along the reading direction, v across it) as a page
// offset.
template <typename T> std::pair<T, T> Turn(T u, T v, TQDXAngle aAngle) {
    // y grows downward, so at ag90 a step of 10 along the reading direction becomes (0, -10): the
    // text reads up the page, and its "down" points right.
    switch (aAngle) {
    case TQDXAngle::ag90:
        return {v, -u};
    case TQDXAngle::ag180:
        return {-u, -v};
    case TQDXAngle::ag270:
        return {-v, u};
    default:
        return {u, v};
    }
}

// True when the reading direction lies along x, forward or reversed; at the two quarter turns
// width and height trade places on the page.
bool Upright(TQDXAngle aAngle) {
    return aAngle != TQDXAngle::ag90 && aAngle != TQDXAngle::ag270;
}

// Turning the box about its anchor can make the far side of the text frame the left or top side of
// the page box, hence the mix of Before and After. A 40 by 10 box at (100, 100), left and top
// aligned, at ag90 gets left 100 and top 100 - 40 = 60, and ends at 110, 100.
template <typename T>
void Place(T& aLeft, T& aTop, T& aRight, T& aBottom, TQDXHorzAlign aHorz, TQDXVertAlign aVert,
           TQDXAngle aAngle) {
    if (aLeft > aRight) std::swap(aLeft, aRight);
    if (aTop > aBottom) std::swap(aTop, aBottom);
    // The parameters are references that get overwritten below, so anchor and size are copied
    // first, after the swaps have made both sizes non-negative.
    const T x = aLeft, y = aTop, w = aRight - aLeft, h = aBottom - aTop;
    const int H = Along(aHorz), V = Across(aVert);
    switch (aAngle) {
    case TQDXAngle::ag90:
        aLeft = x - Before(V, h);
        aTop = y - After(H, w);
        break;
    case TQDXAngle::ag180:
        aLeft = x - After(H, w);
        aTop = y - After(V, h);
        break;
    case TQDXAngle::ag270:
        aLeft = x - After(V, h);
        aTop = y - Before(H, w);
        break;
    default:
        aLeft = x - Before(H, w);
        aTop = y - Before(V, h);
        break;
    }
    aRight = aLeft + (Upright(aAngle) ? w : h);
    aBottom = aTop + (Upright(aAngle) ? h : w);
}

template <typename T>
void TextOrigin(T& aX, T& aY, T aAncX, T aAncY, T aPadX, T aPadY, T aWidth, T aHeight,
                TQDXHorzAlign aHorz, TQDXVertAlign aVert, TQDXAngle aAngle) {
    // Centred alignments ignore the padding.
    const int H = Along(aHorz), V = Across(aVert);
    // Padding pushes the text away from the anchor on whichever side it lies. Right-aligned with
    // padding 2 and width 30, u is -32; at ag90 that puts the origin 32 below the anchor, and the
    // text reads up to 2 short of it.
    const T u = H == 0 ? aPadX : H == 1 ? -(aWidth / 2) : -aPadX - aWidth;
    const T v = V == 0 ? aPadY : V == 1 ? -(aHeight / 2) : -aPadY - aHeight;
    const auto [dx, dy] = Turn(u, v, aAngle);
    aX = aAncX + dx;
    aY = aAncY + dy;
}

// Picks one corner of the panel. ntStyle2 takes the corner that the first style takes one quarter
// turn later: unturned it is the bottom left, which the first style uses at ag90.
template <typename T>
void NutriCorner(T& aX, T& aY, T aLeft, T aTop, T aWidth, T aHeight, TQDXAngle aAngle,
                 TQDXNutriType aStyle) {
    const bool s2 = aStyle == TQDXNutriType::ntStyle2;
    switch (aAngle) {
    case TQDXAngle::ag90:
        aX = s2 ? aLeft + aWidth : aLeft;
        aY = aTop + aHeight;
        break;
    case TQDXAngle::ag180:
        aX = aLeft + aWidth;
        aY = s2 ? aTop : aTop + aHeight;
        break;
    case TQDXAngle::ag270:
        aX = s2 ? aLeft : aLeft + aWidth;
        aY = aTop;
        break;
    default:
        aX = aLeft;
        aY = s2 ? aTop + aHeight : aTop;
        break;
    }
}

// The panel edge that carries the letter cells, numbered as the turns of the first style.
enum class Edge { Left, Bottom, Right, Top };

// Here ntStyle2 lags the first style by a quarter turn: its edge at ag90 is the left one, which
// the first style has unturned. OffsetScoreRect must agree with this table, since its forward
// direction leads away from the edge chosen here.
Edge CellEdge(TQDXAngle aAngle, TQDXNutriType aStyle) {
    const bool s2 = aStyle == TQDXNutriType::ntStyle2;
    switch (aAngle) {
    case TQDXAngle::ag90:
        return s2 ? Edge::Left : Edge::Bottom;
    case TQDXAngle::ag180:
        return s2 ? Edge::Bottom : Edge::Right;
    case TQDXAngle::ag270:
        return s2 ? Edge::Right : Edge::Top;
    default:
        return s2 ? Edge::Top : Edge::Left;
    }
}

} // namespace

void AdjustRect(TQDXRect& aRect, TQDXHorzAlign aHorz, TQDXVertAlign aVert, TQDXAngle aAngle) {
    Place(aRect.Left, aRect.Top, aRect.Right, aRect.Bottom, aHorz, aVert, aAngle);
}

void AdjustRect(TRectF& aRect, TQDXHorzAlign aHorz, TQDXVertAlign aVert, TQDXAngle aAngle) {
    Place(aRect.Left, aRect.Top, aRect.Right, aRect.Bottom, aHorz, aVert, aAngle);
}

// Places the rectangle and adds the matching text offset to aOffX and aOffY, so the caller must
// have set both beforehand.
void AdjustRectPos(TRectF& aRect, float aPadX, float aPadY, TQDXHorzAlign aHorz,
                   TQDXVertAlign aVert, TQDXAngle aAngle, float& aOffX, float& aOffY) {
    // The width has to be read before AdjustRect, which at a quarter turn leaves the text's width
    // as the rectangle's height.
    const float w = std::max(aRect.Left, aRect.Right) - std::min(aRect.Left, aRect.Right);
    AdjustRect(aRect, aHorz, aVert, aAngle);
    const float a = aPadX > 0 ? aPadX : 0.f;
    const float b = aPadY > 0 ? aPadY : 0.f;
    // The horizontal padding is added whatever the alignment, while the vertical one changes sign:
    // +b at the top, 0 in the middle, -b at the bottom. Centred, with width 40 and padding 3, u is
    // 3 - 20 = -17.
    const auto [dx, dy] = Turn(a - Before(Along(aHorz), w), float(1 - Across(aVert)) * b, aAngle);
    aOffX += dx;
    aOffY += dy;
}

void FitRect(const TQDXRect& aRect, int64_t& aLeft, int64_t& aRight, int64_t& aTop,
             int64_t& aBottom) {
    // Edges are compared as they come, so aRect needs Left <= Right and Top <= Bottom. From -1,
    // spans 10 to 50 and 5 to 30 grow the extent to 5 to 50.
    if (aRect.Left < aLeft || aLeft == -1) aLeft = aRect.Left;
    if (aRect.Right > aRight || aRight == -1) aRight = aRect.Right;
    if (aRect.Top < aTop || aTop == -1) aTop = aRect.Top;
    if (aRect.Bottom > aBottom || aBottom == -1) aBottom = aRect.Bottom;
}

void AdjustPos(float aPadX, float aPadY, TQDXHorzAlign aHorz, TQDXVertAlign aVert, TQDXAngle aAngle,
               float& aOffX, float& aOffY) {
    // Upright, a justified text keeps the centred form of this move; turned, it moves like a
    // left-aligned one.
    int H = Along(aHorz);
    if (aHorz == TQDXHorzAlign::haJustify && Upright(aAngle)) H = 1;
    // The factors 1, 0 and -1 move the text inward from a start, middle or end alignment.
    const auto [dx, dy] = Turn(float(1 - H) * aPadX, float(1 - Across(aVert)) * aPadY, aAngle);
    aOffX += dx;
    aOffY += dy;
}

void DrawTxtPos(float& aX, float& aY, float aAncX, float aAncY, float aPadX, float aPadY,
                float aWidth, float aHeight, TQDXHorzAlign aHorz, TQDXVertAlign aVert,
                TQDXAngle aAngle) {
    TextOrigin(aX, aY, aAncX, aAncY, aPadX, aPadY, aWidth, aHeight, aHorz, aVert, aAngle);
}

void PrintTxtPos(int32_t& aX, int32_t& aY, int32_t aAncX, int32_t aAncY, int32_t aPadX,
                 int32_t aPadY, int32_t aWidth, int32_t aHeight, TQDXHorzAlign aHorz,
                 TQDXVertAlign aVert, TQDXAngle aAngle) {
    TextOrigin(aX, aY, aAncX, aAncY, aPadX, aPadY, aWidth, aHeight, aHorz, aVert, aAngle);
}

void DrawPos(float& aX, float& aY, float aAncX, float aAncY, float aPadX, float aPadY, float aWidth,
             float aHeight, TQDXHorzAlign aHorz, TQDXVertAlign aVert, TQDXAngle aAngle) {
    // The size comes as it lies on the page, so quarter turns swap it back into the text's frame
    // before the halves are taken.
    const float wt = Upright(aAngle) ? aWidth : aHeight;
    const float ht = Upright(aAngle) ? aHeight : aWidth;
    const auto [dx, dy] =
        Turn(aPadX - Before(Along(aHorz), wt), aPadY - Before(Across(aVert), ht), aAngle);
    aX = aAncX + dx;
    aY = aAncY + dy;
}

void DrawPolyPos(float& aX, float& aY, float aPadX, float aPadY, float aWidth, TQDXHorzAlign aHorz,
                 TQDXAngle aAngle) {
    const float a = aPadX > 0 ? aPadX : 0.f;
    const float b = aPadY > 0 ? aPadY : 0.f;
    const int H = Along(aHorz);
    // aX and aY hold the starting position and are moved in place. There is no vertical alignment:
    // the text goes down by b in its own frame, and centring ignores a.
    const float u = H == 0 ? a : H == 1 ? -aWidth / 2 : -a - aWidth;
    const auto [dx, dy] = Turn(u, b, aAngle);
    aX += dx;
    aY += dy;
}

void NutriTxtPos(float& aX, float& aY, float aLeft, float aTop, float aWidth, float aHeight,
                 TQDXAngle aAngle, TQDXNutriType aStyle) {
    NutriCorner(aX, aY, aLeft, aTop, aWidth, aHeight, aAngle, aStyle);
}

void NutriPrintTxtPos(int32_t& aX, int32_t& aY, int32_t aLeft, int32_t aTop, int32_t aWidth,
                      int32_t aHeight, TQDXAngle aAngle, TQDXNutriType aStyle) {
    NutriCorner(aX, aY, aLeft, aTop, aWidth, aHeight, aAngle, aStyle);
}

// The cell is a square flush with the edge from CellEdge and centred along it. In a panel 100 wide
// and 40 high with side 10, the left edge gives x 0 to 10 and y 15 to 25.
void ScoreRect(const TRectF& aPanel, TRectF& aCell, float aSize, TQDXAngle aAngle,
               TQDXNutriType aStyle) {
    const float L = aPanel.Left, T = aPanel.Top, W = aPanel.Width(), H = aPanel.Height();
    const float s = aSize;
    float x, y;
    switch (CellEdge(aAngle, aStyle)) {
    case Edge::Left:
        x = L;
        y = T + H / 2 - s / 2;
        break;
    case Edge::Bottom:
        x = L + W / 2 - s / 2;
        y = T + H - s;
        break;
    case Edge::Right:
        x = L + W - s;
        y = T + H / 2 - s / 2;
        break;
    default:
        x = L + W / 2 - s / 2;
        y = T;
        break;
    }
    aCell = TRectF{x, y, x + s, y + s};
}

void OffsetScoreRect(TRectF& aCell, float aStep, TQDXAngle aAngle, TQDXNutriType aStyle,
                     bool aBackwards) {
    const float d = aBackwards ? -aStep : aStep;
    // Forward direction of the row of letters, as the page offset of one step.
    const bool s2 = aStyle == TQDXNutriType::ntStyle2;
    // One of the two stays 0, and opposite sides move by the same amount, so the cell slides along
    // the row without changing size.
    float dx = 0, dy = 0;
    switch (aAngle) {
    case TQDXAngle::ag90:
        (s2 ? dx : dy) = s2 ? d : -d;
        break;
    case TQDXAngle::ag180:
        (s2 ? dy : dx) = -d;
        break;
    case TQDXAngle::ag270:
        (s2 ? dx : dy) = s2 ? -d : d;
        break;
    default:
        (s2 ? dy : dx) = d;
        break;
    }
    aCell.Left += dx;
    aCell.Right += dx;
    aCell.Top += dy;
    aCell.Bottom += dy;
}

// Cuts off a third of the panel in the turned text frame: its head for the first style, the side
// where reading starts for ntStyle2. A height of 90 from 0 becomes 30 to 90. A second call would
// cut again, so apply it once per panel.
void AdjustNutriTitle(TRectF& aPanel, TQDXAngle aAngle, TQDXNutriType aStyle) {
    const float W = aPanel.Width(), H = aPanel.Height();
    const bool s2 = aStyle == TQDXNutriType::ntStyle2;
    switch (aAngle) {
    case TQDXAngle::ag90:
        if (s2)
            aPanel.Bottom = aPanel.Top + 2 * H / 3;
        else
            aPanel.Left += W / 3;
        break;
    case TQDXAngle::ag180:
        if (s2)
            aPanel.Right = aPanel.Left + 2 * W / 3;
        else
            aPanel.Bottom = aPanel.Top + 2 * H / 3;
        break;
    case TQDXAngle::ag270:
        if (s2)
            aPanel.Top += H / 3;
        else
            aPanel.Right = aPanel.Left + 2 * W / 3;
        break;
    default:
        if (s2)
            aPanel.Left += W / 3;
        else
            aPanel.Top += H / 3;
        break;
    }
}

bool ScoreRowAlongWidth(TQDXAngle aAngle, TQDXNutriType aStyle) {
    return Upright(aAngle) == (aStyle == TQDXNutriType::ntStyle1);
}

// This is the length shared by the five cells, not the side of one: a row of 100 with gaps of 5
// gives 80.
float SizeScore(const TRectF& aPanel, float aGap, TQDXAngle aAngle, TQDXNutriType aStyle) {
    return (ScoreRowAlongWidth(aAngle, aStyle) ? aPanel.Width() : aPanel.Height()) - 4 * aGap;
}

TRectF FirstScoreRect(const TRectF& aPanel, float aGap, TQDXAngle aAngle, TQDXNutriType aStyle,
                      float& aSize) {
    const float row = SizeScore(aPanel, aGap, aAngle, aStyle);
    const float depth = ScoreRowAlongWidth(aAngle, aStyle) ? aPanel.Height() : aPanel.Width();
    aSize = row / 5;
    TRectF first;
    // With gap 5, a panel 100 by 40 has sides of 16, and steps of 21 end the fifth cell at 100. A
    // panel 100 by 10 gets sides of 10 instead.
    if (depth > aSize) {
        ScoreRect(aPanel, first, aSize, aAngle, aStyle);
    } else {
        aSize = depth;
        ScoreRect(aPanel, first, aSize, aAngle, aStyle);
        // Adding the four gaps back restores the full row length: (80 + 20 - 50) / 2 = 25, so five
        // touching cells would span 25 to 75 of 100.
        OffsetScoreRect(first, (row + 4 * aGap - 5 * aSize) / 2, aAngle, aStyle, false);
    }
    return first;
}

} // namespace qdx
