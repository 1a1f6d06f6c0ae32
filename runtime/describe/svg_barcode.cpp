// One-dimensional barcodes as SVG: one path of upright rectangles for the bars, texts for the
// digits.
//
// Every length is computed at factor 1 in millimetres; GetVal alone applies the output factor,
// so bars, positions and font sizes scale together.

#include "runtime/barcode/barcode1d.h"
#include "runtime/core/cp1252.h"
#include "runtime/core/interfaces.h"
#include "runtime/describe/svg.h"
#include "runtime/describe/svg_marks.h"
#include "runtime/geometry/draw2d.h"

namespace qdx {

namespace {

// Both corners are pivots: the bars turn about (ox, oy) and the digits about (tx, ty). Frame must
// keep the two apart by exactly the turned padding, or digits and bars drift from each other.
struct TBarFrame {
    float ox = 0, oy = 0; // where the first bar starts, at its top
    float tx = 0, ty = 0; // the unpadded corner the digits hang from
};

// The aligned coordinate runs along the bars; alignments other than the three put it at 0.
float Aligned(TQDXHorzAlign aAlign, float aLeft, float aCenter, float aRight) {
    switch (aAlign) {
    case TQDXHorzAlign::haLeft:
        return aLeft;
    case TQDXHorzAlign::haCenter:
        return aCenter;
    case TQDXHorzAlign::haRight:
        return aRight;
    default:
        return 0;
    }
}

// E is the item's extent along the run, and pX and pY are the paddings along and across it. The
// run heads towards smaller y at ag90, smaller x at ag180, larger y at ag270 and larger x
// otherwise, so the signs of the padding and of the alignment shift follow that direction.
TBarFrame Frame(TQDXAngle aAngle, TQDXHorzAlign aAlign, float aPosX, float aPosY, float pX,
                float pY, float E) {
    const float h = E / 2;
    TBarFrame f;
    switch (aAngle) {
    case TQDXAngle::ag90:
        f.ox = aPosX + pY;
        f.oy = Aligned(aAlign, aPosY - pX, aPosY + h - pX, aPosY + E - pX);
        f.tx = aPosX;
        // Takes back only the padding along the run; tx already lacks the one across it. The other
        // cases do the same on their own axes.
        f.ty = f.oy + pX;
        break;
    case TQDXAngle::ag180:
        f.ox = Aligned(aAlign, aPosX - pX, aPosX + h - pX, aPosX + E - pX);
        f.oy = aPosY - pY;
        f.tx = f.ox + pX;
        f.ty = aPosY;
        break;
    case TQDXAngle::ag270:
        f.ox = aPosX - pY;
        f.oy = Aligned(aAlign, aPosY + pX, aPosY - h + pX, aPosY - E + pX);
        f.tx = aPosX;
        f.ty = f.oy - pX;
        break;
    default:
        // Centred at aPosX 50 with E 30 and pX 2, the bars start at 50 - 15 + 2 = 37 and the
        // digits' corner tx lies at 35.
        f.ox = Aligned(aAlign, aPosX + pX, aPosX - h + pX, aPosX - E + pX);
        f.oy = aPosY + pY;
        f.tx = f.ox - pX;
        f.ty = aPosY;
        break;
    }
    return f;
}

// A pattern character the alphabet does not know is no element: it neither draws nor advances,
// as the digit positions count it.
bool Element(char aChar, float w, float g, float& aWidth, TQDXDrawBar& aKind) {
    // A marker outside the widths listed below: if FillBarData leaves it in place, the switch ends
    // in its default and the character is skipped.
    constexpr auto kUnknown = static_cast<TQDXDrawWidth>(0xFF);
    TQDXDrawWidth width = kUnknown;
    TBarcode::FillBarData(aChar, width, aKind);
    switch (width) {
    case TQDXDrawWidth::dw1:
        aWidth = w;
        return true;
    case TQDXDrawWidth::dw1F:
        // The wide element follows the barcode's own ratio, while the other widths are fixed
        // multiples of the module w. With w 0.3 and g 2.5 it is 0.75.
        aWidth = w * g;
        return true;
    case TQDXDrawWidth::dw2:
        aWidth = 2 * w;
        return true;
    case TQDXDrawWidth::dw3:
        aWidth = 3 * w;
        return true;
    case TQDXDrawWidth::dw4:
        aWidth = 4 * w;
        return true;
    case TQDXDrawWidth::dw32:
        aWidth = 1.5f * w;
        return true;
    default:
        return false;
    }
}

// Which point of a text its x names.
enum class TAnchor { End, Middle, Start };

} // namespace

QString TExSVG::Barcode(const IQDXBarcode& aBarcode, TAlphaColor fColor, int32_t aWi, int32_t aDS,
                        const QByteArray& aPCode, const QByteArray& aDrPCode, float Factor,
                        float aPosX, float aPosY, float aPadX, float aPadY, double aRat,
                        float aAscent, TQDXExportSVG aExport) {
    const auto v = [&](float aValue) { return GetVal(aValue, Factor, aExport); };
    const float w = aBarcode.GetBarWidth(), H = aBarcode.GetBarHeight();
    const float g = aBarcode.GetFactor(), fontH = aBarcode.GetFontHeight();
    const TQDXAngle angle = aBarcode.GetAngle();
    // Both operands are floats, so the fraction survives: aWi 45500 with aDS 2 gives 22.75.
    const float E = static_cast<float>(aWi) / (1000.0f * static_cast<float>(aDS));
    const TBarFrame f = Frame(angle, aBarcode.GetHorzAlign(), aPosX, aPosY, aPadX, aPadY, E);
    const QString fill = GetFillColor(fColor, true);

    std::vector<TRectF> bars;
    // The cursor always runs along x, whatever the angle; each rectangle is turned into place
    // afterwards.
    float cursor = f.ox;
    for (const char c : aDrPCode) {
        float b = 0;
        TQDXDrawBar kind = TQDXDrawBar::dbW;
        if (!Element(c, w, g, b, kind)) continue;
        // Other kinds are gaps: they draw nothing but still move the cursor by their width.
        if (kind == TQDXDrawBar::dbB || kind == TQDXDrawBar::dbB2 || kind == TQDXDrawBar::dbEB) {
            TRectF r{cursor, f.oy, cursor + b, f.oy + H};
            // A dbB2 bar keeps its foot and loses the upper three fifths: at H 10 it starts 6
            // below the top and is 4 high.
            if (kind == TQDXDrawBar::dbB2) r.Top = f.oy + 3 * H / 5;
            // These bars reach down past the foot of the others by three quarters of the font
            // height, into the band where the digits stand.
            if (kind == TQDXDrawBar::dbEB) r.Bottom += 0.75f * fontH;
            // Turning about the start of the run, not the bar's own corner, keeps the bars in line
            // and their spacing unchanged.
            if (angle != TQDXAngle::ag0) TDraw2D::Rotate(r, TPointF{f.ox, f.oy}, angle);
            bars.push_back(r);
        }
        cursor += b;
    }
    const QString svg = SvgMarksPath(bars, Factor, aExport, fill + QStringLiteral("/>"));
    if (!aBarcode.GetShowNumber()) return svg;

    QString rotation;
    // SVG turns clockwise for positive angles, so the minus sign turns the digits the other way,
    // matching ag90, whose run climbs towards smaller y. The digits are laid out as if unturned
    // and rotated about (tx, ty).
    if (angle != TQDXAngle::ag0)
        rotation = QStringLiteral(" transform=\"rotate(-%1 ").arg(90 * Ord(angle)) + v(f.tx) + ' ' +
                   v(f.ty) + QStringLiteral(") \"");
    // The digits hang from the bars' foot.
    const auto em = static_cast<float>(fontH * aRat);
    // Starts by closing the x value that the text lambda leaves open. All digit groups share this
    // part, as they differ only in x, anchor and content. Descent is passed as 0 because a box
    // standing by its top needs only the ascent; an unmeasured ascent of 0 then makes
    // BaselineOffset estimate it from em.
    const QString head =
        QStringLiteral("\" y=\"") +
        v(f.ty + aPadY + H + BaselineOffset(TQDXVertAlign::vaTop, aAscent, 0, em)) +
        QStringLiteral("\" font-family=\"") + ScapeText(aBarcode.GetFontName()) +
        QStringLiteral("\" font-size=\"") + v(em) + QStringLiteral("\" ") + fill;
    const auto text = [&](float aX, TAnchor aAnchor, const QByteArray& aText) {
        QString e = QStringLiteral("<text x=\"") + v(aX) + head;
        if (aAnchor == TAnchor::End)
            e += QStringLiteral(" text-anchor=\"end\" ");
        else if (aAnchor == TAnchor::Middle)
            e += QStringLiteral(" text-anchor=\"middle\" ");
        // No anchor is written for Start, SVG's default. Preserving space keeps blanks in the code
        // text from being collapsed.
        e += rotation + QStringLiteral(" xml:space=\"preserve\">");
        // The bytes are decoded first, so that escaping works on characters.
        return e + ScapeText(Cp1252ToString(aText)) + QStringLiteral("</text>");
    };

    // Digit positions are measured from the padded start of the run.
    const float x0 = f.tx + aPadX;
    // The number system digit ends one module before the first bar, as drawn and printed.
    const float before = x0 - w;
    float t1 = 0, t2 = 0, t3 = 0;
    switch (aBarcode.GetBarType()) {
    case TQDXBarType::btEAN13:
        // The offsets come from the same pattern, module width and ratio as the bars, so the
        // groups stay centred under them. The 13 digits split as 1, 6 and 6, the first standing
        // left of the bars.
        TBarcode::Ean13Pos(aDrPCode, w, g, t1, t2);
        return svg + text(before, TAnchor::End, aPCode.mid(0, 1)) +
               text(x0 + t1, TAnchor::Middle, aPCode.mid(1, 6)) +
               text(x0 + t2, TAnchor::Middle, aPCode.mid(7, 6));
    case TQDXBarType::btEAN8:
        // No digit stands outside the bars here: the code splits into two groups of four.
        TBarcode::Ean8Pos(aDrPCode, w, g, t1, t2);
        return svg + text(x0 + t1, TAnchor::Middle, aPCode.mid(0, 4)) +
               text(x0 + t2, TAnchor::Middle, aPCode.mid(4, 4));
    case TQDXBarType::btUPCA:
        // Twelve digits split as 1, 5, 5 and 1; the last one starts at t3 instead of being centred
        // on it.
        TBarcode::UPCAPos(aDrPCode, w, g, t1, t2, t3);
        return svg + text(before, TAnchor::End, aPCode.mid(0, 1)) +
               text(x0 + t1, TAnchor::Middle, aPCode.mid(1, 5)) +
               text(x0 + t2, TAnchor::Middle, aPCode.mid(6, 5)) +
               text(x0 + t3, TAnchor::Start, aPCode.mid(11, 1));
    case TQDXBarType::btUPCE0:
        TBarcode::UPCEPos(aDrPCode, w, g, t1, t2);
        return svg + text(before, TAnchor::End, aPCode.mid(0, 1)) +
               text(x0 + t1, TAnchor::Middle, aPCode.mid(1, 6)) +
               text(x0 + t2, TAnchor::Start, aPCode.mid(7, 1));
    default:
        // Other types show the whole code text centred on the item's extent, measured from the
        // unpadded corner: tx 35 with E 30 gives 50.
        return svg + text(f.tx + E / 2, TAnchor::Middle, aPCode);
    }
}

} // namespace qdx
