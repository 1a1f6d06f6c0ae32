#pragma once

// Placement of a box around its anchor by two alignments and a quarter turn, of texts along a
// segment, and of the Nutri-Score panel's title band and letter cells. The same formulas serve
// base units, screen and printer pixels and vector-graphics units; y grows downward in all.
// A justified single-line box is placed like a left-aligned one.

#include "runtime/core/records.h"
#include "runtime/core/types.h"
#include "runtime/geometry/float_records.h"

#include <cstdint>

namespace qdx {

// Grows the extents aLeft to aBottom (-1: not yet set) to take in aRect.
void FitRect(const TQDXRect& aRect, int64_t& aLeft, int64_t& aRight, int64_t& aTop,
             int64_t& aBottom);

// Boxes anchored at a point. The rectangle comes in with the anchor at its top-left corner and
// the unturned size (w along the reading direction, h across it) and leaves placed and turned.
void AdjustRect(TQDXRect& aRect, TQDXHorzAlign aHorz, TQDXVertAlign aVert, TQDXAngle aAngle);
void AdjustRect(TRectF& aRect, TQDXHorzAlign aHorz, TQDXVertAlign aVert, TQDXAngle aAngle);
void AdjustRectPos(TRectF& aRect, float aPadX, float aPadY, TQDXHorzAlign aHorz,
                   TQDXVertAlign aVert, TQDXAngle aAngle, float& aOffX, float& aOffY);
void AdjustPos(float aPadX, float aPadY, TQDXHorzAlign aHorz, TQDXVertAlign aVert, TQDXAngle aAngle,
               float& aOffX, float& aOffY);
void DrawTxtPos(float& aX, float& aY, float aAncX, float aAncY, float aPadX, float aPadY,
                float aWidth, float aHeight, TQDXHorzAlign aHorz, TQDXVertAlign aVert,
                TQDXAngle aAngle);
void PrintTxtPos(int32_t& aX, int32_t& aY, int32_t aAncX, int32_t aAncY, int32_t aPadX,
                 int32_t aPadY, int32_t aWidth, int32_t aHeight, TQDXHorzAlign aHorz,
                 TQDXVertAlign aVert, TQDXAngle aAngle);
// aWidth and aHeight are the box as it lies on the page.
void DrawPos(float& aX, float& aY, float aAncX, float aAncY, float aPadX, float aPadY, float aWidth,
             float aHeight, TQDXHorzAlign aHorz, TQDXVertAlign aVert, TQDXAngle aAngle);
void DrawPolyPos(float& aX, float& aY, float aPadX, float aPadY, float aWidth, TQDXHorzAlign aHorz,
                 TQDXAngle aAngle);

// Nutri-Score panel.
void NutriTxtPos(float& aX, float& aY, float aLeft, float aTop, float aWidth, float aHeight,
                 TQDXAngle aAngle, TQDXNutriType aStyle);
void NutriPrintTxtPos(int32_t& aX, int32_t& aY, int32_t aLeft, int32_t aTop, int32_t aWidth,
                      int32_t aHeight, TQDXAngle aAngle, TQDXNutriType aStyle);
void ScoreRect(const TRectF& aPanel, TRectF& aCell, float aSize, TQDXAngle aAngle,
               TQDXNutriType aStyle);
void OffsetScoreRect(TRectF& aCell, float aStep, TQDXAngle aAngle, TQDXNutriType aStyle,
                     bool aBackwards);
void AdjustNutriTitle(TRectF& aPanel, TQDXAngle aAngle, TQDXNutriType aStyle);
float SizeScore(const TRectF& aPanel, float aGap, TQDXAngle aAngle, TQDXNutriType aStyle);
// Whether the row of letter cells runs along the panel's width.
bool ScoreRowAlongWidth(TQDXAngle aAngle, TQDXNutriType aStyle);
// The first letter cell of the row in aPanel, and in aSize the side of every cell: a fifth of the
// row less its four gaps, centred across the panel; in a panel thinner than that, as thick as
// the panel and set in from the row's start as if there were no gaps.
TRectF FirstScoreRect(const TRectF& aPanel, float aGap, TQDXAngle aAngle, TQDXNutriType aStyle,
                      float& aSize);

// Texts on a segment (arrow lines and dimensions). Gap end 1 is the one nearer (x1, y1).
void PosBaseLinesText(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t aFontHeight,
                      int32_t aTextWidth, int32_t aAscent, int32_t aDescent, TQDXTextPos aPos,
                      int64_t& aGap1X, int64_t& aGap1Y, int64_t& aGap2X, int64_t& aGap2Y,
                      int64_t& aBaseX, int64_t& aBaseY, int64_t& aCornerX, int64_t& aCornerY,
                      float& aAngle);
void PosText(float x1, float y1, float x2, float y2, float aAscent, float aDescent,
             float aTextWidth, TQDXTextPos aPos, float& aBaseX, float& aBaseY, float& aGap1X,
             float& aGap1Y, float& aGap2X, float& aGap2Y, float& aAngle);
void PosBaseText(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t aTextHeight,
                 int32_t aTextWidth, TQDXTextPos aPos, int64_t& aLeft, int64_t& aRight,
                 int64_t& aTop, int64_t& aBottom);
void PosPrintText(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t aTextWidth,
                  int32_t aTextHeight, TQDXTextPos aPos, int32_t& aX, int32_t& aY);

} // namespace qdx
