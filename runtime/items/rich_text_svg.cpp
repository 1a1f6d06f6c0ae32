// The rich text's SVG: the paragraph's frame, then one text element per laid-out line with a
// span per piece, and a rectangle behind each piece that has a background.

#include "runtime/describe/svg.h"
#include "runtime/items/rich_text.h"

#include <algorithm>

namespace qdx {

namespace {

float MM(int64_t aBase) {
    return static_cast<float>(aBase / 1000.0);
}

// A piece's ascent from the screen layout; a layout without one takes four fifths of the cell.
int32_t SegmentAscent(const TRichTextDrawSegment& aSegment) {
    return aSegment.Ascent > 0 ? aSegment.Ascent : aSegment.Height * 4 / 5;
}

// Where a line starts along the text: its share of the room left over, never before the start.
float RichLineOffsetMM(int64_t aRoom, int64_t aWidth, TQDXHorzAlign aAlign) {
    const float m = MM(aRoom) - MM(aWidth);
    float t = 0;
    if (aAlign == TQDXHorzAlign::haCenter)
        t = m / 2;
    else if (aAlign == TQDXHorzAlign::haRight)
        t = m;
    return std::max(t, 0.0f);
}

// The point t along and u across the text from the origin (ox, oy), turned with the text.
void RichTurnAnchor(TQDXAngle aAngle, float ox, float oy, float t, float u, float& x, float& y) {
    x = ox + t, y = oy + u;
    switch (aAngle) {
    case TQDXAngle::ag0:
        break;
    case TQDXAngle::ag90:
        x = ox + u;
        y = oy - t;
        break;
    case TQDXAngle::ag180:
        x = ox - t;
        y = oy - u;
        break;
    case TQDXAngle::ag270:
        x = ox - u;
        y = oy + t;
        break;
    }
}

// A filled rectangle l along and b across the text, w long and h high, turned with the text.
QString RichPieceRect(TQDXAngle aAngle, float ox, float oy, float l, float b, float w, float h,
                      TAlphaColor aColor, const std::function<QString(float)>& val) {
    float X = ox + l, Y = oy + b, W = w, H = h;
    switch (aAngle) {
    case TQDXAngle::ag0:
        break;
    case TQDXAngle::ag90:
        X = ox + b, Y = oy - l - w, W = h, H = w;
        break;
    case TQDXAngle::ag180:
        X = ox - l - w, Y = oy - b - h;
        break;
    case TQDXAngle::ag270:
        X = ox - b - h, Y = oy + l, W = h, H = w;
        break;
    }
    return QStringLiteral("<rect x=\"") + val(X) + QStringLiteral("\" y=\"") + val(Y) +
           QStringLiteral("\" width=\"") + val(W) + QStringLiteral("\" height=\"") + val(H) +
           QStringLiteral("\" ") + TExSVG::GetFillColor(aColor, true) +
           QStringLiteral(" stroke=\"none\"/>");
}

} // namespace

TRichTextFormat TQDXBaseRichText::FormatOf(const TRichTextDrawSegment& aSegment) const {
    // A layout left from an older parse may name a format that is gone.
    if (aSegment.FormatIdx < 0 || static_cast<size_t>(aSegment.FormatIdx) >= fFormats.size())
        return BaseFormat();
    return fFormats[static_cast<size_t>(aSegment.FormatIdx)];
}

void TQDXBaseRichText::WriteSpan(QString& aText, const TRichTextDrawSegment& aSegment, float aRatio,
                                 const std::function<QString(float)>& aVal, bool aDecorate) const {
    const TRichTextFormat g = FormatOf(aSegment);
    QString attrs;
    if (g.FontName != fFontName)
        attrs +=
            QStringLiteral(" font-family=\"") + TExSVG::ScapeText(g.FontName) + QLatin1Char('"');
    // A size of 0 or less is no size to write.
    if (g.FontSize != fFontHeight && g.FontSize > 0)
        attrs += QStringLiteral(" font-size=\"") + aVal(MM(g.FontSize) * aRatio) + QLatin1Char('"');
    if (g.Bold && !fBold) attrs += QStringLiteral(" font-weight=\"bold\"");
    if (g.Italic && !fItalic) attrs += QStringLiteral(" font-style=\"italic\"");
    const bool underline = aDecorate && g.Underline && !fUnderline;
    const bool strike = aDecorate && g.Strikeout && !fStrikeout;
    if (underline && strike)
        attrs += QStringLiteral(" text-decoration=\"underline line-through\"");
    else if (underline)
        attrs += QStringLiteral(" text-decoration=\"underline\"");
    else if (strike)
        attrs += QStringLiteral(" text-decoration=\"line-through\"");
    if (g.FontColor != fFontColor)
        attrs += QLatin1Char(' ') + TExSVG::GetFillColor(g.FontColor, true);
    aText += QStringLiteral("<tspan") + attrs + QLatin1Char('>') +
             TExSVG::ScapeText(aSegment.Text) + QStringLiteral("</tspan>");
}

void TQDXBaseRichText::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                                float aFactor, bool aID) {
    WriteFrame(aElements, aType, aFactor);
    if (fText.isEmpty() || fDrawSegments.empty()) return;
    const std::function<QString(float)> val = [&](float aValue) {
        return TExSVG::GetVal(aValue, aFactor, aType);
    };
    // The text stays within its padded box, as on screen and paper, where a word too long for
    // it is cut.
    const QString clip = QStringLiteral("richtext%1").arg(fInID);
    {
        const float px = GetPaddingX(), py = GetPaddingY();
        const float left = FromBase(fBoundsRect.Left) + px, top = FromBase(fBoundsRect.Top) + py;
        const float width = std::max(FromBase(fBoundsRect.Right) - px - left, 0.0f);
        const float height = std::max(FromBase(fBoundsRect.Bottom) - py - top, 0.0f);
        aDefs.append(QStringLiteral("<clipPath id=\"%1\"><rect x=\"").arg(clip) + val(left) +
                     QStringLiteral("\" y=\"") + val(top) + QStringLiteral("\" width=\"") +
                     val(width) + QStringLiteral("\" height=\"") + val(height) +
                     QStringLiteral("\"/></clipPath>"));
    }
    const qsizetype first = aElements.size();
    float ox = 0, oy = 0;
    TextOrigin(ox, oy);
    const auto ratio = static_cast<float>(fRatio);
    // Lines run along the box's width, or along its height when turned by a quarter.
    const bool upright = fAngle == TQDXAngle::ag0 || fAngle == TQDXAngle::ag180;
    const int64_t room =
        upright ? BaseScaleWidth() - 2LL * fPaddingX : BaseScaleHeight() - 2LL * fPaddingY;
    const QString open = QStringLiteral(" font-family=\"") + TExSVG::ScapeText(fFontName) +
                         QStringLiteral("\" font-size=\"") + val(GetFontHeight() * ratio) +
                         QStringLiteral("\" ") + TExSVG::GetFillColor(fFontColor, true) +
                         QStringLiteral(" xml:space=\"preserve\">");
    QString element;
    QStringList rules;
    float l = 0;
    // The line's baseline lies its largest ascent below its top, as on screen.
    float ascent = 0;
    int32_t part = 0;
    const size_t count = fDrawSegments.size();
    for (size_t i = 0; i < count; ++i) {
        const TRichTextDrawSegment& s = fDrawSegments[i];
        if (i == 0 || s.bY != fDrawSegments[i - 1].bY) {
            if (!element.isEmpty()) aElements.append(element + QStringLiteral("</text>"));
            aElements.append(rules);
            rules.clear();
            int64_t width = 0;
            int32_t top = 0;
            for (size_t j = i; j < count && fDrawSegments[j].bY == s.bY; ++j) {
                width += fDrawSegments[j].Width;
                top = std::max(top, SegmentAscent(fDrawSegments[j]));
            }
            ascent = MM(top);
            const float t = RichLineOffsetMM(room, width, s.HorzAlign);
            const float u = MM(s.bY) + ascent;
            float x = 0, y = 0;
            RichTurnAnchor(fAngle, ox, oy, t, u, x, y);
            const QString transform = TurnTransform(x, y, aFactor, aType);
            element = QStringLiteral("<text") + GetSVGID(aID, ++part) + QStringLiteral(" x=\"") +
                      val(x) + QStringLiteral("\" y=\"") + val(y) + QLatin1Char('"') + transform +
                      open;
            l = t;
        }
        const TRichTextFormat g = FormatOf(s);
        // A rectangle of the piece, from aAcross to aAcross + aHeight below the line's top.
        const auto rect = [&](float aAcross, float aHeight, TAlphaColor aColor) {
            return RichPieceRect(fAngle, ox, oy, l, MM(s.bY) + aAcross, MM(s.Width), aHeight,
                                 aColor, val);
        };
        if (static_cast<uint8_t>(g.BackColor >> 24) > 0) {
            // The background spans the piece's own font around the line's baseline.
            const float h =
                s.Ascent + s.Descent > 0 ? MM(int64_t{s.Ascent} + s.Descent) : MM(s.Height);
            aElements.append(rect(ascent - MM(SegmentAscent(s)), h, g.BackColor));
        }
        // A layout that measured the font's rules draws them where the screen does.
        const bool measuredRules = s.RuleWidth > 0;
        const float rule = MM(s.RuleWidth);
        if (measuredRules && g.Underline)
            rules.append(rect(ascent + MM(s.UnderlinePos) - rule / 2, rule, g.FontColor));
        if (measuredRules && g.Strikeout)
            rules.append(rect(ascent - MM(s.StrikeOutPos) - rule / 2, rule, g.FontColor));
        WriteSpan(element, s, ratio, val, !measuredRules);
        l += MM(s.Width);
    }
    aElements.append(element + QStringLiteral("</text>"));
    aElements.append(rules);
    aElements.insert(first, QStringLiteral("<g clip-path=\"url(#%1)\">").arg(clip));
    aElements.append(QStringLiteral("</g>"));
}

} // namespace qdx
