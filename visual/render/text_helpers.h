#pragma once

// Measuring, wrapping and writing texts on one surface each: the printer's painter, a widget's
// painter, a font in device pixels, or a font of their own.

#include "runtime/core/txt_lines.h"
#include "runtime/core/types.h"

#include <QRect>
#include <QString>
#include <cstdint>

class QFont;
class QPainter;

namespace qdx::vcl {

class TQDXDraw;

// Wraps txt with the font set on drw.aC, in printer pixels; returns the bottom of the last line.
int32_t PrintTxtPoints(const QString& txt, const TQDXDraw& drw, TxtLines& fTxt, int32_t aHeight,
                       int32_t aWidth, float aLineHeight, TQDXHorzAlign hAlign,
                       TQDXVertAlign vAlign, bool aNoVAlign);
// Word-wrapped text in R; returns the height of the text's rectangle.
int32_t DrawTextRect(QPainter& Canvas, const QRect& R, const QString& Text, TQDXHorzAlign hAlign,
                     TQDXVertAlign vAlign, bool aDraw, bool aGrow);
// One centred line, cut with an ellipsis when too wide; returns the text's height.
int32_t DrawCenteredTextWithEllipsis(QPainter& Canvas, const QString& Text, const QRect& R);
// Wraps txt with aFont in device pixels; lines are placed in base units.
float CalcTxtPoints(const QString& txt, const TQDXDraw& drw, const QFont& aFont, TxtLines& fTxt,
                    float aWidth, float aHeight, float aPadH, float aPadV, float aLineHeight,
                    TQDXHorzAlign hAlign, TQDXVertAlign vAlign);
// Wraps txt with a font of its own whose em is fHeight at 96 dpi.
int32_t CalcTxtPts(const QString& txt, const QString& aFont, const TQDXDraw* drw, TxtLines& fTxt,
                   int32_t mWidth, int32_t mHeight, int32_t aPadH, int32_t aPadV, int32_t fHeight,
                   TQDXHorzAlign hAlign, TQDXVertAlign vAlign, bool fB, bool fI, int32_t& oAsc,
                   int32_t& oDes, int32_t& oUnd);
// Width, ascent and descent of aTxt at the em fHeight, in the same unit.
void SizeBaseText(const QString& aTxt, const QString& aFont, bool fB, bool fI, int32_t fHeight,
                  int32_t& oWid, int32_t& oAsc, int32_t& oDes);
// As SizeBaseText, measured at a tenth of the height and multiplied back by 10.
void SizeText(const QString& aTxt, const QString& aFont, bool fB, bool fI, int32_t fHeight,
              int32_t& oWid, int32_t& oAsc, int32_t& oDes);

} // namespace qdx::vcl
