/*
 * Turns a linear barcode's element pattern into filled rectangles and sets its human-readable text
 * below them, on the painter kC in DrawBarcode and on aG and aC in PrintBarcode. Both take the
 * bars from BarRects and the split of the text from EanPieces, which work in an unturned frame
 * that starts at the first bar. DrawBarcode then turns the painter, while PrintBarcode turns each
 * rectangle and text position itself. Printing can also keep its font, text widths and shaped
 * glyphs in a TPrintedDigits that the caller passes from one call to the next.
 */
#include "visual/render/barcode_draw.h"

#include "runtime/barcode/barcode1d.h"
#include "runtime/core/cp1252.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/geometry/float_records.h"
#include "visual/render/colors.h"
#include "visual/render/font_style.h"
#include "visual/render/marks_fill.h"
#include "visual/render/paint_engine.h"
#include "visual/render/print_text.h"
#include "visual/render/view_text.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <optional>
#include <vector>

namespace qdx::vcl {

namespace {

// One bar in the symbol's frame: u along the bars from the bar origin, v across toward the text.
struct TBarRect {
    float u, v, w, h;
};

// Walks the pattern once, one character per bar or space, and returns only the bars. aMM is device
// units per millimetre, so all results are in device units, not yet rounded.
std::vector<TBarRect> BarRects(const IQDXBarcode& aBarcode, const QByteArray& aPattern, float aMM) {
    const float m = aBarcode.GetBarWidth() * aMM;
    const float height = aBarcode.GetBarHeight() * aMM;
    // Guard bars run on past the others by three quarters of the font height, down beside the
    // digits.
    const float guard = height + 0.75f * aBarcode.GetFontHeight() * aMM;
    std::vector<TBarRect> bars;
    float u = 0;
    for (char element : aPattern) {
        TQDXDrawWidth width{};
        TQDXDrawBar kind{};
        TBarcode::FillBarData(element, width, kind);
        float w = m;
        switch (width) {
        case TQDXDrawWidth::dw1:
            w = m;
            break;
        case TQDXDrawWidth::dw1F:
            // The wide element of two-width symbologies: with a module of 3 units and a factor of
            // 2.5 it is 7.5 units wide.
            w = m * aBarcode.GetFactor();
            break;
        case TQDXDrawWidth::dw2:
            w = 2 * m;
            break;
        case TQDXDrawWidth::dw3:
            w = 3 * m;
            break;
        case TQDXDrawWidth::dw4:
            w = 4 * m;
            break;
        case TQDXDrawWidth::dw32:
            w = 1.5f * m;
            break;
        }
        switch (kind) {
        case TQDXDrawBar::dbB:
            bars.push_back({u, 0, w, height});
            break;
        case TQDXDrawBar::dbB2:
            // A short bar fills the lowest two fifths: at a height of 50 it starts at 30 and is 20
            // high, ending level with the full bars.
            bars.push_back({u, height * 3 / 5, w, height * 2 / 5});
            break;
        case TQDXDrawBar::dbEB:
            bars.push_back({u, 0, w, guard});
            break;
        case TQDXDrawBar::dbW:
        case TQDXDrawBar::dbEW:
            break;
        }
        // Spaces add no rectangle but must still advance u, or the bars after them would close up.
        u += w;
    }
    return bars;
}

// Where a piece of the human-readable text goes along the bars.
enum class TPiecePlace : uint8_t {
    ppBeforeBars, // ends at the first bar
    ppCentred,    // centred on fU
    ppFrom,       // starts at fU
};

struct TTextPiece {
    QByteArray fText;
    TPiecePlace fPlace;
    float fU; // from the first bar
};

// The EAN/UPC pieces (characters counted from 1), or none when the text goes as one centred
// piece. aFull asks for the symbology's whole text, so that no piece reaches past the text.
std::vector<TTextPiece> EanPieces(const IQDXBarcode& aBarcode, const QByteArray& aCode,
                                  const QByteArray& aPattern, float aModule, bool aFull) {
    float t1 = 0, t2 = 0, t3 = 0;
    const float fa = aBarcode.GetFactor();
    // Cuts characters aFrom to aTo, both included. Past the end of a short code mid() gives less
    // or nothing, so a piece may be empty.
    const auto piece = [&](int aFrom, int aTo, TPiecePlace aPlace, float aU) {
        return TTextPiece{aCode.mid(aFrom - 1, aTo - aFrom + 1), aPlace, aU};
    };
    qsizetype full = 0;
    switch (aBarcode.GetBarType()) {
    case TQDXBarType::btEAN13:
        full = 13;
        break;
    case TQDXBarType::btEAN8:
        full = 8;
        break;
    case TQDXBarType::btUPCA:
        full = 12;
        break;
    case TQDXBarType::btUPCE0:
        full = 8;
        break;
    default:
        return {};
    }
    // Drawing splits any code longer than five characters, printing only a complete one. An EAN-13
    // code with 12 characters is therefore split when drawn and goes as one centred text when
    // printed.
    if (aFull ? aCode.size() < full : aCode.size() <= 5) return {};
    using enum TPiecePlace;
    switch (aBarcode.GetBarType()) {
    case TQDXBarType::btEAN13:
        TBarcode::Ean13Pos(aPattern, aModule, fa, t1, t2);
        return {piece(1, 1, ppBeforeBars, 0), piece(2, 7, ppCentred, t1),
                piece(8, 13, ppCentred, t2)};
    case TQDXBarType::btEAN8:
        TBarcode::Ean8Pos(aPattern, aModule, fa, t1, t2);
        return {piece(1, 4, ppCentred, t1), piece(5, 8, ppCentred, t2)};
    case TQDXBarType::btUPCA:
        TBarcode::UPCAPos(aPattern, aModule, fa, t1, t2, t3);
        return {piece(1, 1, ppBeforeBars, 0), piece(2, 6, ppCentred, t1),
                piece(7, 11, ppCentred, t2), piece(12, 12, ppFrom, t3)};
    // Only btUPCE0 gets here, since the first switch has already returned for the other types.
    default:
        TBarcode::UPCEPos(aPattern, aModule, fa, t1, t2);
        return {piece(1, 1, ppBeforeBars, 0), piece(2, 7, ppCentred, t1), piece(8, 8, ppFrom, t2)};
    }
}

// Page directions of the frame's u and v axes at each quarter turn.
QPointF AlongBars(TQDXAngle aAngle) {
    switch (aAngle) {
    case TQDXAngle::ag90:
        return {0, -1};
    case TQDXAngle::ag180:
        return {-1, 0};
    case TQDXAngle::ag270:
        return {0, 1};
    default:
        return {1, 0};
    }
}

// The u direction turned a quarter clockwise on the y-down page: unturned, u points right and v
// down; at ag90, u points up and v right.
QPointF AcrossBars(TQDXAngle aAngle) {
    const QPointF u = AlongBars(aAngle);
    return {-u.y(), u.x()};
}

bool Upright(TQDXAngle aAngle) {
    return aAngle == TQDXAngle::ag0 || aAngle == TQDXAngle::ag180;
}

// The part of the length by which the box starts before its anchor; a centred one loses the
// half unit of an odd length before conversion.
int64_t LeadLength(TQDXHorzAlign aAlign, int64_t aLength) {
    switch (aAlign) {
    case TQDXHorzAlign::haCenter:
        // Whole-number division: a length of 101 gives 50.
        return aLength / 2;
    case TQDXHorzAlign::haRight:
        return aLength;
    default:
        return 0;
    }
}

// The glyphs a drawn text puts down, placed from its baseline at 0.
QList<QGlyphRun> BaselineRuns(const QString& aText, const QFont& aFont, QPaintDevice* aDevice) {
    QTextLayout layout(aText, aFont, aDevice);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // The layout measures glyph positions from the top of the line; taking off the ascent puts the
    // baseline at 0, so the caller can add the ascent it wants.
    const qreal baseline = line.ascent();
    QList<QGlyphRun> runs = layout.glyphRuns();
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& at : positions)
            at.ry() -= baseline;
        run.setPositions(positions);
    }
    return runs;
}

// PrintText's placement with glyphs shaped beforehand.
void PrintRuns(TQDXDraw& drw, const QList<QGlyphRun>& aRuns, qreal aAscent, TAlphaColor aColor,
               const TPoint& aAt, int32_t aEscapement) {
    QPainter& painter = *drw.aC;
    const QTransform transform = painter.transform();
    const QPen pen = painter.pen();
    // Replaces the painter's transform rather than adding to it; the saved one is put back at the
    // end, together with the pen.
    painter.setTransform(drw.xM * drw.xPage);
    painter.translate(aAt.x(), aAt.y());
    // The escapement is in tenths of a degree counter-clockwise while QPainter turns clockwise,
    // hence the sign: 900 becomes -90 degrees.
    painter.rotate(-aEscapement / 10.0);
    painter.setPen(QColor::fromRgba(AlphaColorToGPColor(aColor)));
    for (const QGlyphRun& run : aRuns)
        DrawGlyphRunInView(painter, QPointF(0, aAscent), run);
    painter.setTransform(transform);
    painter.setPen(pen);
}

} // namespace

// Moves the painter's origin to the box corner and turns it, so that bars and text can both be
// placed as if the symbol were unturned. The painter's state is restored at the end, but the paint
// kP keeps the values set here.
void DrawBarcode(TQDXDraw& aDraw, const IQDXBarcode& aBarcode, const TQDXPto& aPoint,
                 TAlphaColor aColor, int32_t aWidth, int32_t aHeight, double aRatio) {
    if (aDraw.kC == nullptr) return;
    QPainter& canvas = *aDraw.kC;
    const TQDXAngle angle = aBarcode.GetAngle();
    const bool upright = Upright(angle);
    // The extent along the bars: at a quarter turn they run up or down the page, so it is the
    // box's height.
    const int64_t length = upright ? aWidth : aHeight;
    const float mm = aDraw.MMyToPto();
    const QPointF anchor(aPoint.DrawX(aDraw) + aDraw.DSX(), aPoint.DrawY(aDraw) + aDraw.DSY());
    // The anchor is the left end, middle or right end of the box according to the alignment;
    // stepping back along the bars finds the corner where the box starts.
    const QPointF corner =
        anchor -
        AlongBars(angle) * DrawFromBaseX(LeadLength(aBarcode.GetHorzAlign(), length), aDraw);
    // The padding follows the symbol's own axes, so at a quarter turn the two device resolutions
    // change places.
    const float qx =
        aBarcode.GetDrawValue(aBarcode.GetPaddingX(), upright ? aDraw.Dpix() : aDraw.Dpiy());
    const float qy =
        aBarcode.GetDrawValue(aBarcode.GetPaddingY(), upright ? aDraw.Dpiy() : aDraw.Dpix());

    canvas.save();
    canvas.translate(corner);
    canvas.rotate(-90.0 * Ord(angle));
    aDraw.kP.fIntervals.clear();
    // Without smoothing, a bar edge that falls between pixels is not blurred into the space beside
    // it.
    aDraw.kP.fAntiAlias = false;
    aDraw.kP.fColor = aColor;
    aDraw.kP.fStyle = TPaintStyle::psFill;
    aDraw.kP.Apply(canvas);
    std::vector<TRectF> bars;
    for (const TBarRect& bar : BarRects(aBarcode, aBarcode.GetDrCode(), mm))
        bars.push_back({qx + bar.u, qy + bar.v, qx + bar.u + bar.w, qy + bar.v + bar.h});
    FillMarks(canvas, bars, canvas.brush());

    if (aBarcode.GetShowNumber()) {
        aDraw.kP.fAntiAlias = true;
        aDraw.kP.fStyle = TPaintStyle::psFill;
        aDraw.kP.Apply(canvas);
        QFont font(aBarcode.GetFontName());
        GetFontStyle(false, false).ApplyTo(font);
        // At least one pixel, because QFont does not accept a pixel size of 0.
        font.setPixelSize(
            std::max(1, static_cast<int>(std::lround(aBarcode.GetFontHeight() * mm * aRatio))));
        canvas.setFont(font);
        canvas.setPen(QColor::fromRgba(aColor));
        const QFontMetricsF metrics(font, canvas.device());
        // One ascent below the ordinary bars, so the top of the text line meets their lower end.
        const float baseline = qy + aBarcode.GetDrawValue(aBarcode.GetBarHeight(), aDraw.Dpiy()) +
                               static_cast<float>(std::abs(metrics.ascent()));
        const QByteArray code = aBarcode.GetCCode();
        const float m = aBarcode.GetBarWidth() * mm;
        const auto pieces = EanPieces(aBarcode, code, aBarcode.GetDrCode(), m, false);
        for (const TTextPiece& piece : pieces) {
            const QString text = Cp1252ToString(piece.fText);
            const double width = metrics.horizontalAdvance(text);
            double u = qx + piece.fU;
            // The text ends one module short of the first bar, which keeps it from touching the
            // bar.
            if (piece.fPlace == TPiecePlace::ppBeforeBars) u = qx - m - width;
            if (piece.fPlace == TPiecePlace::ppCentred) u -= width / 2;
            DrawTextInView(canvas, QPointF(u, baseline), text);
        }
        if (pieces.empty()) {
            const QString text = Cp1252ToString(code);
            // Dividing by 2000 both halves the length and takes micrometres to millimetres: at a
            // draw scale of 1, a length of 40000 gives 20 mm. The middle is that of the whole box,
            // so the padding is not added.
            const double half = length * mm / (aDraw.DrawScale() * 2000.0);
            DrawTextInView(canvas, QPointF(half - metrics.horizontalAdvance(text) / 2, baseline),
                           text);
        }
    }
    canvas.restore();
}

// Prints the code and pattern handed in rather than those held by aBarcode. aWidth is taken as the
// length along the bars at every angle, and aHeight is not used. aDigits may be null; the measured
// text then lasts for this call only.
void PrintBarcode(TQDXDraw& aDraw, const IQDXBarcode& aBarcode, const TQDXPto& aPoint,
                  TAlphaColor aColor, int32_t aWidth, int32_t aHeight, double aRatio,
                  const QByteArray& aCode, const QByteArray& aPattern, TPrintedDigits* aDigits) {
    (void)aHeight;
    if (aDraw.aG == nullptr) return;
    const TQDXAngle angle = aBarcode.GetAngle();
    const float mm = aDraw.MMyToPto();
    const int64_t lead = PrintFromBaseX(LeadLength(aBarcode.GetHorzAlign(), aWidth), aDraw);
    const QPointF anchor(aPoint.DrawX(aDraw) + aDraw.DX(), aPoint.DrawY(aDraw) + aDraw.DY());
    const QPointF corner = anchor - AlongBars(angle) * static_cast<double>(lead);
    const float qx = aBarcode.GetDrawValue(aBarcode.GetPaddingX(), aDraw.Dpix());
    const float qy = aBarcode.GetDrawValue(aBarcode.GetPaddingY(), aDraw.Dpiy());
    // The padding is applied along the turned axes, so origin is the first bar's corner on the
    // page and the point the bars turn about.
    const QPointF origin = corner + AlongBars(angle) * qx + AcrossBars(angle) * qy;

    QPainter& g = *aDraw.aG;
    aDraw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(aColor)));
    const bool smooth = g.testRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::Antialiasing, false);
    const TPointF center{static_cast<float>(origin.x()), static_cast<float>(origin.y())};
    std::vector<TRectF> bars;
    for (const TBarRect& bar : BarRects(aBarcode, aPattern, mm)) {
        TRectF r{center.X + bar.u, center.Y + bar.v, center.X + bar.u + bar.w,
                 center.Y + bar.v + bar.h};
        // Each rectangle is built unturned from the origin and then turned about it, which leaves
        // the painter's transform alone.
        if (angle != TQDXAngle::ag0) TDraw2D::Rotate(r, center, angle);
        bars.push_back(r);
    }
    // Unturned, the bars lie on whole modules along and on fifths of the bar height across.
    std::optional<TMarkGrid> grid;
    if (angle == TQDXAngle::ag0)
        grid = TMarkGrid{origin, aBarcode.GetBarWidth() * mm, aBarcode.GetBarHeight() * mm / 5.0};
    FillMarks(g, bars, aDraw.aB, grid);
    g.setRenderHint(QPainter::Antialiasing, smooth);

    if (!aBarcode.GetShowNumber() || aDraw.aC == nullptr) return;
    // Cut off rather than rounded: 9.7 prints at 9 pixels where DrawBarcode would use 10. A size
    // below one pixel prints no text.
    const int pixels = static_cast<int>(std::trunc(aBarcode.GetFontHeight() * mm * aRatio));
    if (pixels <= 0) return;
    TPrintedDigits own;
    TPrintedDigits& digits = aDigits != nullptr ? *aDigits : own;
    const int dpi = aDraw.aC->device()->logicalDpiY();
    // A merge shows one text per label: the advances of a few hundred are kept.
    if (digits.fFamily != aBarcode.GetFontName() || digits.fPixels != pixels ||
        digits.fDpi != dpi || digits.fPieces.size() > 512) {
        // Widths and glyph runs hold only for one family, size and resolution, so a change in any
        // of them empties the pieces. The count is checked on entry only, so a call may pass 512
        // by the few pieces it adds.
        digits.fFamily = aBarcode.GetFontName();
        digits.fPixels = pixels;
        digits.fDpi = dpi;
        digits.fFont = QFont(digits.fFamily);
        GetFontStyle(false, false).ApplyTo(digits.fFont);
        digits.fFont.setPixelSize(pixels);
        digits.fAscent = QFontMetricsF(digits.fFont, aDraw.aC->device()).ascent();
        digits.fPieces.clear();
    }
    const QFont& font = digits.fFont;
    aDraw.ResetMatrix(aDraw.State());
    // Made only when a width is missing, so a text already measured needs no metrics.
    std::optional<QFontMetrics> metrics;
    // The layout is worked out unturned in whole pixels from the box corner, then turned about it.
    const QPoint pivot(static_cast<int>(std::lround(corner.x())),
                       static_cast<int>(std::lround(corner.y())));
    const int32_t px = aBarcode.GetPrintValue(aBarcode.GetPaddingX(), aDraw.Dpix());
    // The top of the text line, not its baseline: padding plus bar height, each converted to whole
    // pixels.
    const int32_t top = aBarcode.GetPrintValue(aBarcode.GetPaddingY(), aDraw.Dpiy()) +
                        aBarcode.GetPrintValue(aBarcode.GetBarHeight(), aDraw.Dpiy());
    const int32_t escapement = 900 * Ord(angle);
    const bool raster = OnRaster(*aDraw.aC);
    // Prints one piece whose left end lies aU pixels along the bars from the box corner. The
    // position is turned about the pivot and the text itself by the escapement, so the two must
    // use the same angle.
    const auto out = [&](int32_t aU, const QByteArray& aText) {
        TPoint p(pivot.x() + aU, pivot.y() + top);
        if (angle != TQDXAngle::ag0) TDraw2D::RotatePoint(p, TPoint(pivot.x(), pivot.y()), angle);
        if (!raster) {
            PrintText(aDraw, font, aColor, p.x(), p.y(), Cp1252ToString(aText), escapement);
            return;
        }
        // The lookup creates the entry if need be; width() uses the same entry, so either may come
        // first for a text.
        TPrintedDigits::TPiece& piece = digits.fPieces[aText];
        if (!piece.fRunsMade) {
            piece.fRuns = BaselineRuns(Cp1252ToString(aText), font, aDraw.aC->device());
            piece.fRunsMade = true;
        }
        PrintRuns(aDraw, piece.fRuns, digits.fAscent, aColor, p, escapement);
    };
    const auto width = [&](const QByteArray& aText) {
        TPrintedDigits::TPiece& piece = digits.fPieces[aText];
        // A negative width marks a text not yet measured; 0 is a valid result, as for an empty
        // text.
        if (piece.fWidth < 0) {
            if (!metrics) metrics.emplace(font, aDraw.aC->device());
            piece.fWidth = metrics->horizontalAdvance(Cp1252ToString(aText));
        }
        return piece.fWidth;
    };
    const float m = aBarcode.GetBarWidth() * mm;
    const auto pieces = EanPieces(aBarcode, aCode, aPattern, m, true);
    for (const TTextPiece& piece : pieces) {
        // Rounded before the width is taken off, so placement stays in whole pixels: a centre at
        // 25.4 and a width of 31 start the text at 25 - 15 = 10 past the padding.
        const auto t = static_cast<int32_t>(std::lround(piece.fU));
        switch (piece.fPlace) {
        case TPiecePlace::ppBeforeBars:
            // One module clear of the first bar, as drawn.
            out(px - static_cast<int32_t>(std::lround(m)) - width(piece.fText), piece.fText);
            break;
        case TPiecePlace::ppCentred:
            out(px + t - width(piece.fText) / 2, piece.fText);
            break;
        case TPiecePlace::ppFrom:
            out(px + t, piece.fText);
            break;
        }
    }
    // Centred on the whole box from its corner, so the padding px plays no part here.
    if (pieces.empty())
        out(static_cast<int32_t>(PrintFromBaseX(aWidth, aDraw) / 2) - width(aCode) / 2, aCode);
}

} // namespace qdx::vcl
