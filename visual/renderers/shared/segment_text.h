#pragma once

// The one-line text that arrow lines and dimensions lay along a segment: measured in base units,
// placed about the segment's middle, and written on each target from the two anchors the layout
// keeps (the baseline start for the screen, the top-left corner for the printer).

#include "runtime/core/records.h"
#include "runtime/core/types.h"

#include <QString>
#include <cstdint>

namespace qdx::vcl {

class TQDXDraw;

// The font of such a text as its item or style holds it; aHeight in base units.
struct TSegmentFont {
    QString fName;
    int32_t fHeight = 0;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    TAlphaColor fColor = 0;

    float HeightMM() const;
};

struct TSegmentText {
    int32_t fAscent = 0, fDescent = 0, fWidth = 0;
    double fRatio = 1.0;
    // The gap the text leaves in a broken line: its end nearer the segment's start, then the other.
    int64_t fGap1X = 0, fGap1Y = 0, fGap2X = 0, fGap2Y = 0;
    int64_t fBaseX = 0, fBaseY = 0, fCornerX = 0, fCornerY = 0;
    float fAngle = 0;
};

// Ascent, descent, ratio and the width of aText times aScale, the drawing scale.
TSegmentText MeasureSegmentText(const QString& aText, const TSegmentFont& aFont, int32_t aScale);
// Lays a measured text along the segment aFrom to aTo as aPos asks.
void PlaceSegmentText(TSegmentText& aText, const TQDXPto& aFrom, const TQDXPto& aTo,
                      const TSegmentFont& aFont, int32_t aScale, TQDXTextPos aPos);

// A line is broken around its text for these positions, when there is a text.
bool BreaksAroundText(TQDXTextPos aPos);

// Screen: the text with its baseline start at the anchor (base units), turned about it by
// aAngle (radians) unless that is 0.
void DrawSegmentText(TQDXDraw& drw, const QString& aText, const TSegmentFont& aFont, double aRatio,
                     int64_t aX, int64_t aY, float aAngle);
// Printer: the text with its top-left corner at the anchor, its escapement from aAngle.
void PrintSegmentText(TQDXDraw& drw, const QString& aText, const TSegmentFont& aFont, double aRatio,
                      int64_t aX, int64_t aY, float aAngle);

} // namespace qdx::vcl
