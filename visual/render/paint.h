#pragma once

// The paint that screen and export drawing configure and hand to every drawing call: what a
// renderer sets here becomes the QPen and QBrush of the pass's painter.

#include "runtime/core/colors.h"

#include <QBrush>
#include <QPen>
#include <cstdint>
#include <vector>

class QPainter;

namespace qdx::vcl {

// How every output joins a stroke's segments: mitred while the tip lies within four half widths
// of the corner, bevelled beyond, as PDF and SVG draw a mitre. Qt's own MiterJoin cuts the tip
// off at the limit instead, which no vector file can say.
constexpr Qt::PenJoinStyle kStrokeJoin = Qt::SvgMiterJoin;
constexpr qreal kMiterLimit = 4;
inline void SetStrokeJoin(QPen& aPen) {
    aPen.setJoinStyle(kStrokeJoin);
    aPen.setMiterLimit(kMiterLimit);
}

// Sets aPen's width, in its painter's units. QPen's own setter refuses a width of 32,768 units or
// more and leaves the pen a unit wide (a pen of 9 m on the screen at 100 %, of 1.4 m on paper at
// 600 dpi); such a pen is made anew at its width, which the view's calls stroke only where it shows
// (view_clip.h), so that no engine walks the outline of so wide a stroke.
void SetQPenWidth(QPen& aPen, qreal aWidth);

enum class TPaintStyle : uint8_t { psFill, psStroke, psStrokeAndFill };

struct TQDXPaint {
    TAlphaColor fColor = claBlack;
    float fStrokeWidth = 0;
    Qt::PenCapStyle fCap = Qt::FlatCap;
    TPaintStyle fStyle = TPaintStyle::psFill;
    bool fAntiAlias = false;
    // Alternating dash and gap lengths in device pixels; empty for a solid stroke.
    std::vector<double> fIntervals;
    double fPhase = 0;

    // Takes aFrom's colour, stroke, style, anti-aliasing and dashes; keeps the pen and brush
    // made last.
    void TakeStyle(const TQDXPaint& aFrom);

    QPen Pen() const;
    QBrush Brush() const;
    // Sets the painter's pen, brush and anti-aliasing from this paint.
    void Apply(QPainter& aPainter) const;
    // The same for drawing glyphs, which take the pen's colour: a plain pen of the paint's
    // colour instead of its stroke.
    void ApplyGlyphs(QPainter& aPainter) const;

private:
    // The pen and brush Apply made last, with what they were made of: items painted alike hand
    // the painter the very same objects, which it takes without building or comparing them.
    struct TMade {
        QPen pen;
        QBrush brush;
        TAlphaColor penColor = 0, brushColor = 0;
        float width = 0;
        double phase = 0;
        Qt::PenCapStyle cap = Qt::FlatCap;
        TPaintStyle style = TPaintStyle::psFill;
        std::vector<double> intervals;
        bool penMade = false, brushMade = false;
        QPen glyphPen;
        TAlphaColor glyphColor = 0;
        bool glyphPenMade = false;
    };
    mutable TMade fMade;
    const QPen& MadePen() const;
    const QBrush& MadeBrush() const;
    const QPen& MadeGlyphPen() const;
};

} // namespace qdx::vcl
