/*
 * Turns the bounds, pen and background of a text box into SVG markup. FrameInside settles the
 * rectangle first, and the result then leaves by one of three exits: a solid rectangle in the pen
 * colour, the elements of a wide outline, or a plain rect with fill and stroke. Coordinates are
 * written through val, while the radius and pen width go through mm.
 */
#include "runtime/items/box_frame_svg.h"

#include "runtime/describe/svg.h"
#include "runtime/describe/svg_outline.h"
#include "runtime/model/base_item.h"

namespace qdx {

QStringList BoxFrameSVG(const TQDXBaseItem& aItem, bool aRounded, float aRadius, bool aFilled,
                        TAlphaColor aBackColor, TQDXExportSVG aType, float aFactor,
                        bool aInsetFilled) {
    const auto val = [&](double aValue) {
        return TExSVG::GetVal(static_cast<float>(aValue), aFactor, aType);
    };
    const auto mm = [&](float aValue) {
        return TExSVG::GetValUnit(aValue, aFactor, TQDXUnits::unMM, TQDXExportSVG::svCurUnitNoMed);
    };
    const TQDXRect& r = aItem.BoundsRect();
    const QString radius = aRounded ? QStringLiteral(" rx=\"") + mm(aRadius) + QStringLiteral("\" ")
                                    : QStringLiteral(" ");
    // The top byte is the alpha, so a background of 0x00FFFFFF counts as unfilled here and
    // 0x80FFFFFF as visible.
    const bool onEdges = aFilled && (aBackColor >> 24) != 0 && !aInsetFilled;
    const TSvgBoxFrame frame =
        FrameInside(aItem.FromBase(r.Left), aItem.FromBase(r.Top), aItem.FromBase(r.Right - r.Left),
                    aItem.FromBase(r.Bottom - r.Top), aItem.GetPenWidth(), onEdges);
    const QString box = QStringLiteral("<rect x=\"") + val(frame.x) + QStringLiteral("\" y=\"") +
                        val(frame.y) + QStringLiteral("\" width=\"") + val(frame.w) +
                        QStringLiteral("\" height=\"") + val(frame.h) + QStringLiteral("\" ") +
                        radius;
    // The pen colour becomes the fill and the stroke width is zero, so no stroke grows the
    // rectangle past the frame.
    if (frame.fCovered)
        return {box + TExSVG::GetFillColor(aItem.GetColor(), true) +
                QStringLiteral(" stroke-width=\"0\"/>")};
    // Rounded corners a wide pen would turn inside out.
    const double corner = aRounded ? aRadius : 0;
    const TSvgOutline outline =
        TSvgOutline::Box(frame.x, frame.y, frame.w, frame.h, corner, corner, aItem.GetPenWidth());
    if (outline.Wide())
        return outline.WideElements(QString(), aFilled, aBackColor, aItem.GetColor(),
                                    TQDLineType::iiSolid, TStrokeStyle::TCap::tcFlat, aFactor,
                                    aType);
    // The explicit none is needed because SVG fills a shape black when it has no fill attribute.
    const QString fill =
        aFilled ? TExSVG::GetFillColor(aBackColor, true) : QStringLiteral(" fill=\"none\" ");
    return {box + fill + TExSVG::GetLineColor(aItem.GetColor()) +
            QStringLiteral(" stroke-width=\"") + mm(aItem.GetPenWidth()) + QStringLiteral("\"/>")};
}

} // namespace qdx
