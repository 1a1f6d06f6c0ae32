// The poly text kind's SVG elements: an optional frame, then the runs, the bars or the modules.

#include "runtime/items/poly_text.h"

#include "runtime/core/units.h"
#include "runtime/describe/svg.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/geometry/placement.h"
#include "runtime/items/box_frame_svg.h"

namespace qdx {

namespace {

// Moves (aX, aY) by aLength along the direction in which the runs advance at aAngle.
void Advance(TQDXAngle aAngle, float aLength, float& aX, float& aY) {
    // SVG's y axis points down, so 90 degrees advances upwards: a length of 5 takes (10, 20) to
    // (10, 15). A negative length steps back against the direction, which the alignment below
    // relies on.
    switch (aAngle) {
    case TQDXAngle::ag0:
        aX += aLength;
        break;
    case TQDXAngle::ag90:
        aY -= aLength;
        break;
    case TQDXAngle::ag180:
        aX -= aLength;
        break;
    case TQDXAngle::ag270:
        aY += aLength;
        break;
    }
}

} // namespace

// Appends the item's elements in painting order. SVG draws later elements over earlier ones, so
// the frame has to come before the content or its fill would cover it. Only the text branch passes
// aID on, and aDefs gets nothing.
void TQDXBasePoly::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                            float aFactor, bool aID) {
    (void)aDefs;
    if (fPenWidth > 0 || fFill)
        aElements +=
            BoxFrameSVG(*this, fRadio != 0, GetRadio(), fFill, fBackColor, aType, aFactor, true);
    switch (fType) {
    case TQDXPolyType::poText:
        WriteTextSVG(aElements, aType, aFactor, aID);
        break;
    case TQDXPolyType::poBarcode:
        WriteBarcodeSVG(aElements, aType, aFactor);
        break;
    // Both matrix codes are drawn from the same module grid, so they need no separate code.
    case TQDXPolyType::poQR:
    case TQDXPolyType::poDataMatrix:
        WriteModulesSVG(aElements, aType, aFactor);
        break;
    }
}

// Writes one text element per run and works out each start itself, because the runs differ in font
// and width. It relies on the measures set by SetBaseSize: a run that was not measured has width
// 0, and the next would start on top of it.
void TQDXBasePoly::WriteTextSVG(QStringList& aElements, TQDXExportSVG aType, float aFactor,
                                bool aID) const {
    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    // The font size in paper millimetres, unscaled like a pen width but to the hundredth: one
    // decimal would stretch a long text by several pixels against the drawing.
    const auto fontMM = [&](float aValue) {
        return TExSVG::GetVal(aValue, 1, TQDXExportSVG::svCurUnitNoMed);
    };
    // Base units at drawn size per paper millimetre. At a draw scale of 2 this is 2000, so a
    // measured width of 4000 is 2 mm on paper.
    const float perMM = 1000.0f * static_cast<float>(DrawScale());
    float x = GetPointMMX(1), y = GetPointMMY(1);
    AdjustPos(fPaddingX / perMM, fPaddingY / perMM, fHorzAlign, fVertAlign, fAngle, x, y);
    // Each run starts where the last ended, so the alignment moves the first run's start back
    // against the runs' direction.
    const float total = static_cast<float>(RunsWidth()) / perMM;
    // With runs 30 mm long in total and the point at x = 50, unrotated text starts at 35 when
    // centred and at 20 when right aligned. Left alignment needs no shift.
    if (fHorzAlign == TQDXHorzAlign::haCenter) Advance(fAngle, -total / 2, x, y);
    if (fHorzAlign == TQDXHorzAlign::haRight) Advance(fAngle, -total, x, y);
    // Alignment is already contained in x and y, so the elements are always anchored at their
    // start. Any other anchor would apply it twice.
    const QString anchor = QStringLiteral(" text-anchor=\"start\" ");
    int32_t part = 0;
    for (const auto& run : fItems) {
        // Positive angles turn clockwise in SVG while the item's turn the other way, hence the
        // minus sign. The centre is the point on the alignment line, without the baseline offset
        // added below, so that the offset turns with the text.
        const QString transform =
            fAngle == TQDXAngle::ag0
                ? QString()
                : QStringLiteral(" transform=\"rotate(-%1 ").arg(90 * Ord(fAngle)) + val(x) +
                      QLatin1Char(' ') + val(y) + QStringLiteral(")\"");
        // The ratio was stored along with the measures. A nominal height of 6 mm with a ratio of
        // 0.5 is written as 3 mm.
        const float fontSize = static_cast<float>(run->GetFontHeight() * run->GetRatio());
        // Each run stands on the alignment line by its own box.
        const float baseline =
            TExSVG::BaselineOffset(fVertAlign, static_cast<float>(run->BaseAscent() / 1000.0),
                                   static_cast<float>(run->BaseDescent() / 1000.0), fontSize);
        // Parts are numbered from 1 in run order. Font name and text are escaped because they may
        // contain markup characters, and spaces are preserved since a run may begin or end with
        // one that separates it from its neighbour.
        aElements.append(
            QStringLiteral("<text") + GetSVGID(aID, ++part) + QStringLiteral(" x=\"") + val(x) +
            QStringLiteral("\" y=\"") + val(y + baseline) + QStringLiteral("\" font-family=\"") +
            TExSVG::ScapeText(run->GetFontName()) +
            TExSVG::GetTextStyle(run->GetBold(), run->GetItalic(), run->GetUnderline()) +
            QStringLiteral("\" font-size=\"") + fontMM(fontSize) + QStringLiteral("\" ") +
            TExSVG::GetFillColor(run->GetFontColor(), true) +
            QStringLiteral(" xml:space=\"preserve\"") + anchor + transform + QLatin1Char('>') +
            TExSVG::ScapeText(run->GetResText()) + QStringLiteral("</text>"));
        // The step uses the measured width, not the width a viewer gives the text, so the
        // following runs keep their places if the viewer substitutes a font.
        Advance(fAngle, static_cast<float>(run->BaseWidth()) / perMM, x, y);
    }
}

void TQDXBasePoly::WriteBarcodeSVG(QStringList& aElements, TQDXExportSVG aType, float aFactor) {
    // An invalid code adds no bars, but a frame appended earlier by WriteSVG stays.
    if (!fIsValid) return;
    // The export prepares the code again and keeps the code-set plan it chose.
    QByteArray digitCtrl;
    const QByteArray prepared =
        TBarcode::PrepareBarcode(fCode, fCodeType, fCheckSum, true, false, digitCtrl, f128Auto);
    // The pattern is built from the prepared characters and not from fCode, so bars and text
    // belong to the same data. It must follow the preparation, which settles f128Auto.
    const QByteArray pattern =
        TBarcode::FillBarPattern(prepared, fCodeType, f128Auto, fShowNumber, fCheckSum);
    const TQDXRect& r = fBoundsRect;
    const bool upright = fAngle == TQDXAngle::ag0 || fAngle == TQDXAngle::ag180;
    // The length along the bars' row is the width of the bounds when upright and their height when
    // turned. Bounds of 40000 by 15000 at 0 degrees and of 15000 by 40000 at 90 degrees both give
    // 40000.
    const int64_t along = upright ? r.Right - r.Left : r.Bottom - r.Top;
    aElements.append(TExSVG::Barcode(*this, fColor, ClampToInt32(along), DrawScale(), prepared,
                                     pattern, aFactor, GetPointMMX(1), GetPointMMY(1),
                                     GetPaddingX(), GetPaddingY(), fRatio, 0, aType));
}

void TQDXBasePoly::WriteModulesSVG(QStringList& aElements, TQDXExportSVG aType,
                                   float aFactor) const {
    // Without an encoded grid there is nothing to place, and the item shows at most its frame.
    if (fGrid.Rows == 0) return;
    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    const TQDXRect& b = fBoundsRect;
    const float width = FromBase(b.Right - b.Left), height = FromBase(b.Bottom - b.Top);
    const bool upright = fAngle == TQDXAngle::ag0 || fAngle == TQDXAngle::ag180;
    const TPointF anchor{GetPointMMX(1), GetPointMMY(1)};
    float x0 = 0, y0 = 0;
    // Finds the top left corner as if the code were not turned, hence ag0 and the swapped sides:
    // bounds 12 wide and 30 high at 90 degrees go in as 30 by 12. The rotation follows for each
    // module separately.
    DrawPos(x0, y0, anchor.X, anchor.Y, GetPaddingX(), GetPaddingY(), upright ? width : height,
            upright ? height : width, fHorzAlign, fVertAlign, TQDXAngle::ag0);
    const float w = GetBarWidth(), h = GetBarHeight();
    const QString fill = TExSVG::GetFillColor(fColor, true) + QStringLiteral("/>");
    for (int32_t row = 0; row < fGrid.Rows; ++row) {
        for (int32_t col = 0; col < fGrid.Cols; ++col) {
            // Modules are stored row by row: with 10 columns, row 2 and column 3 is index 23. The
            // cast widens the product before it is formed. Anything other than 1 is left blank.
            if (fGrid.Modules.at(qsizetype(row) * fGrid.Cols + col) != 1) continue;
            // Each corner is computed from the origin and not from the previous module, so
            // rounding errors do not add up across the code.
            TRectF r{x0 + col * w, y0 + row * h, x0 + col * w + w, y0 + row * h + h};
            // The turn is about the item's own point, the same one the unrotated corner was placed
            // by, so the code as a whole keeps its alignment.
            if (fAngle != TQDXAngle::ag0) TDraw2D::Rotate(r, anchor, fAngle);
            aElements.append(
                QStringLiteral("<rect x=\"") + val(r.Left) + QStringLiteral("\" y=\"") +
                val(r.Top) + QStringLiteral("\" width=\"") + val(r.Width()) +
                QStringLiteral("\" height=\"") + val(r.Height()) + QStringLiteral("\" ") + fill);
        }
    }
}

} // namespace qdx
