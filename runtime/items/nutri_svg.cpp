// The Nutri-Score panel's SVG elements: the panel, the title and the five letter cells, the
// selected one last and grown so that it lies on top. Coordinates are millimetres at the drawing
// scale; margin, gaps and pen width are millimetres on paper.

#include "runtime/items/nutri.h"

#include "runtime/describe/svg_outline.h"
#include "runtime/geometry/placement.h"

namespace qdx {

namespace {

// In black and white these two replace both the stored colours and the panel's own line and fill
// colours.
constexpr TAlphaColor kBlack = 0xFF000000;
constexpr TAlphaColor kWhite = 0xFFFFFFFF;

// The transform that turns an element about (aX, aY) by aTurn quarters; none for no turn.
QString NutriSvgRotate(int aTurn, float aX, float aY, float aFactor, TQDXExportSVG aType) {
    // Callers add the result straight into the tag, so an empty string leaves the element without
    // a transform.
    if (aTurn == 0) return QString();
    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    // One quarter gives rotate(-90 x y), which in SVG turns anticlockwise because the y axis
    // points down. The centre goes through the same conversion as the coordinates, so both share
    // one scale.
    return TExSVG::Attr("transform", QStringLiteral("rotate(-%1 ").arg(90 * aTurn) + val(aX) +
                                         QLatin1Char(' ') + val(aY) + QLatin1Char(')'));
}

} // namespace

void TQDXBaseNutri::WriteSVGTitle(QStringList& aElements, TRectF& aArea, TQDXExportSVG aType,
                                  float aFactor) {
    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    const float v = GapValue();
    const bool alongWidth = ScoreRowAlongWidth(fAngle, fNutriType);
    const float W = aArea.Width(), H = aArea.Height();
    // A third of the area across the row, less the value gap: a depth of 30 with a gap of 1 gives
    // 9.
    const float fontSize = (alongWidth ? H : W) / 3 - v;
    // The second style adds a quarter turn to the angle. The mask wraps it: three quarters plus
    // one is 4, which becomes 0, upright text.
    const int turn = (Ord(fAngle) + (fNutriType == TQDXNutriType::ntStyle2 ? 1 : 0)) & 3;
    float x = 0, y = 0;
    // The position is taken from the whole area, so this must run before AdjustNutriTitle shrinks
    // it.
    NutriTxtPos(x, y, aArea.Left, aArea.Top, W, H, fAngle, fNutriType);
    // Left keeps "start" and right takes "end"; centred and justified titles both become "middle".
    QString anchor = QStringLiteral("start");
    if (fTitleAlign == TQDXHorzAlign::haRight)
        anchor = QStringLiteral("end");
    else if (fTitleAlign != TQDXHorzAlign::haLeft)
        anchor = QStringLiteral("middle");
    // For upright text x moves to the point the anchor refers to: with W at 80, a right-aligned
    // title moves by 80 and a centred one by 40.
    if (turn == 0)
        x += fTitleAlign == TQDXHorzAlign::haLeft    ? 0
             : fTitleAlign == TQDXHorzAlign::haRight ? W
                                                     : W / 2;
    // SVG places text by its baseline, while y is the top of the text, so the offset is added to
    // y. The turn below is still about the point without that offset.
    const float baseline = TExSVG::BaselineOffset(TQDXVertAlign::vaTop, 0, 0, fontSize);
    aElements.append(
        QStringLiteral("<text") + TExSVG::Attr("x", val(x)) + TExSVG::Attr("y", val(y + baseline)) +
        TExSVG::Attr("font-family", QStringLiteral("Arial")) +
        TExSVG::Attr("font-size", val(fontSize)) +
        TExSVG::GetFillColor(fBlackWhite ? kBlack : fColors[crTitle], true) +
        TExSVG::Attr("xml:space", QStringLiteral("preserve")) +
        TExSVG::Attr("text-anchor", anchor) + NutriSvgRotate(turn, x, y, aFactor, aType) +
        QLatin1Char('>') + TExSVG::ScapeText(fTitle) + QStringLiteral("</text>"));
    // aArea belongs to the caller. After this it covers the letters' part, from which WriteSVG
    // lays out the cells; without a title the cells get the whole inner area.
    AdjustNutriTitle(aArea, fAngle, fNutriType);
}

void TQDXBaseNutri::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                             float aFactor, bool aID) {
    (void)aDefs;
    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    // Used for pen width and corner radii, which are lengths on paper; positions and box sizes go
    // through val.
    const auto mm = [&](float aValue) {
        return TExSVG::GetValUnit(aValue, aFactor, TQDXUnits::unMM, TQDXExportSVG::svCurUnitNoMed);
    };
    const auto rotate = [&](int aTurn, float aX, float aY) {
        return NutriSvgRotate(aTurn, aX, aY, aFactor, aType);
    };
    const QString penWidth = TExSVG::Attr("stroke-width", mm(GetPenWidth()));

    // 1. The panel.
    const float left = FromBase(fBoundsRect.Left), top = FromBase(fBoundsRect.Top);
    const float width = GetWidthMM(), height = GetHeightMM();
    // Its outline runs where the screen and the printer draw it.
    const TSvgBoxFrame frame =
        FrameInside(left, top, width, height, GetPenWidth(), fFill && Alpha() != 0 && !fBlackWhite);
    // The tag is left open because two of the three branches below finish it with their own fill
    // and stroke.
    const QString panel = QStringLiteral("<rect") + GetSVGID(aID) +
                          TExSVG::Attr("x", val(static_cast<float>(frame.x))) +
                          TExSVG::Attr("y", val(static_cast<float>(frame.y))) +
                          TExSVG::Attr("width", val(static_cast<float>(frame.w))) +
                          TExSVG::Attr("height", val(static_cast<float>(frame.h))) +
                          (fRadio != 0 ? TExSVG::Attr("rx", mm(FromBase(fRadio))) : QString());
    // Rounded corners a wide pen would turn inside out.
    const double corner = fRadio != 0 ? FromBase(fRadio) : 0;
    const TSvgOutline outline =
        TSvgOutline::Box(frame.x, frame.y, frame.w, frame.h, corner, corner, GetPenWidth());
    // Three ways to draw the panel. A covered frame is one rectangle filled with the line colour
    // and given no stroke; a wide outline is built from its own elements; otherwise it is a plain
    // rectangle with fill and stroke.
    if (frame.fCovered)
        aElements.append(panel + TExSVG::GetFillColor(fBlackWhite ? kBlack : fColor, true) +
                         TExSVG::Attr("stroke-width", QStringLiteral("0")) + QStringLiteral("/>"));
    else if (outline.Wide())
        aElements += outline.WideElements(GetSVGID(aID), fFill, fBlackWhite ? kWhite : fBackColor,
                                          fBlackWhite ? kBlack : fColor, TQDLineType::iiSolid,
                                          TStrokeStyle::TCap::tcFlat, aFactor, aType);
    else
        aElements.append(panel + TExSVG::GetFillColor(fBlackWhite ? kWhite : fBackColor, fFill) +
                         TExSVG::GetLineColor(fBlackWhite ? kBlack : fColor) + penWidth +
                         QStringLiteral("/>"));

    // 2. The inner area.
    const float m = Margin(), g = Gap(), v = GapValue();
    // The margin comes off each side: a panel of 100 by 50 with a margin of 2 leaves 96 by 46.
    TRectF area{left + m, top + m, left + width - m, top + height - m};

    // 3. The title and its band.
    if (fShowTitle) WriteSVGTitle(aElements, area, aType, aFactor);

    // 4. The letter cells. A row too shallow for its cells gets cells as deep as the row,
    // centred along it as if there were no gaps.
    area = TRectF{area.Left + v, area.Top + v, area.Right - v, area.Bottom - v};
    // FirstScoreRect also sets this to the cell size, and the cells are stepped by it. The area
    // was reduced by v on each side beforehand, which leaves the room that the selected cell grows
    // into.
    float s = 0;
    const TRectF first = FirstScoreRect(area, g, fAngle, fNutriType, s);
    // fValue is 'A' to 'E', so this is 0 to 4 and fits the first five colours. A bound panel shows
    // its record's letter here once FillData has stored it.
    const int selected = fValue.unicode() - u'A';
    const auto cell = [&](int aIndex) {
        const bool isSelected = aIndex == selected;
        TRectF c = first;
        // Each cell is reached from the first by aIndex steps of cell size plus gap, so 'C' lies
        // two steps along the row.
        for (int i = 0; i < aIndex; ++i)
            OffsetScoreRect(c, s + g, fAngle, fNutriType, false);
        // Grown by v on each side about the same centre: a cell of 10 with v at 1 becomes 12, and
        // covers part of its neighbours when the gap is smaller than v.
        if (isSelected) c = TRectF{c.Left - v, c.Top - v, c.Right + v, c.Bottom + v};
        const TAlphaColor fill = fBlackWhite ? (isSelected ? kBlack : kWhite) : fColors[aIndex];
        const TAlphaColor letter =
            fBlackWhite ? (isSelected ? kWhite : kBlack) : fColors[isSelected ? crValue : crChar];
        // White cells need an outline to be seen in black and white; coloured cells and the black
        // selected one have none.
        const QString stroke = fBlackWhite && !isSelected
                                   ? TExSVG::GetLineColor(kBlack) + penWidth
                                   : TExSVG::Attr("stroke-width", QStringLiteral("0"));
        aElements.append(
            QStringLiteral("<rect") + TExSVG::Attr("x", val(c.Left)) +
            TExSVG::Attr("y", val(c.Top)) + TExSVG::Attr("width", val(c.Width())) +
            TExSVG::Attr("height", val(c.Height())) +
            (fInnerRadio != 0 ? TExSVG::Attr("rx", mm(FromBase(fInnerRadio))) : QString()) +
            TExSVG::GetFillColor(fill, true) + stroke + QStringLiteral("/>"));
        const float cx = c.Left + c.Width() / 2, cy = c.Top + c.Height() / 2;
        // Measured after the growth, so the selected letter is larger: a cell 10 high with v at 1
        // gives 8, and the selected one, 12 high, gives 10.
        const float size = c.Height() - 2 * v;
        const float baseline = TExSVG::BaselineOffset(TQDXVertAlign::vaCenter, 0, 0, size);
        aElements.append(QStringLiteral("<text") + TExSVG::Attr("x", val(cx)) +
                         TExSVG::Attr("y", val(cy + baseline)) +
                         TExSVG::Attr("font-family", QStringLiteral("Arial")) +
                         TExSVG::Attr("font-size", val(size)) + TExSVG::GetFillColor(letter, true) +
                         TExSVG::Attr("xml:space", QStringLiteral("preserve")) +
                         TExSVG::Attr("text-anchor", QStringLiteral("middle")) +
                         rotate(Ord(fAngle), cx, cy) + QLatin1Char('>') + QChar(u'A' + aIndex) +
                         QStringLiteral("</text>"));
    };
    // SVG paints in document order, so the selected cell is left out here and written after the
    // others.
    for (int i = 0; i < 5; ++i)
        if (i != selected) cell(i);
    cell(selected);
}

} // namespace qdx
