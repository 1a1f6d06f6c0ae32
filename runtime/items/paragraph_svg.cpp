// The paragraph kind's SVG elements: an optional frame and one text element per stored line.

#include "runtime/items/paragraph.h"

#include "runtime/describe/svg.h"
#include "runtime/items/box_frame_svg.h"
#include "runtime/items/txt_lines_records.h"

namespace qdx {

namespace {

// A paragraph whose identifier holds this word shows source code: comment lines in green and
// the keywords in bold.
const QString kMarkerWord = QStringLiteral("pascal");
// Alpha is the top byte: FF is opaque, followed by red 00, green 80 and blue 00.
constexpr TAlphaColor kCommentColor = 0xFF008000;

// Matching is case-sensitive and looks at plain character runs, not whole words. The line
// "constructor" is first wrapped whole, then "const" and "to" are wrapped again inside it; the
// tags nest and stay balanced.
QString MarkKeywords(QString aLine) {
    // Replaced in this order, each also inside the markup of those before it.
    static const char* const kKeywords[] = {
        "type",     "class", "private", "public", "constructor", "procedure", "begin", "end",
        "function", "const", "then",    "string", "property",    "for",       "to",    "do"};
    for (const char* keyword : kKeywords) {
        const QString word = QString::fromLatin1(keyword);
        aLine.replace(word, QStringLiteral("<tspan font-weight=\"bold\">") + word +
                                QStringLiteral("</tspan>"));
    }
    return aLine;
}

// Only the start of the line counts, after leading white space: "  // note" is a comment, while
// "x; // note" is not. Each stored line is judged by itself, with no state carried from the line
// before.
bool IsComment(const QString& aLine) {
    qsizetype i = 0;
    while (i < aLine.size() && aLine.at(i).isSpace())
        ++i;
    return aLine.mid(i).startsWith(QStringLiteral("//"));
}

} // namespace

// Nothing is written when there is neither a pen nor a fill; a filled box without a pen still gets
// its element.
void TQDXBasePara::WriteFrame(QStringList& aElements, TQDXExportSVG aType, float aFactor) const {
    if (fPenWidth <= 0 && !fFill) return;
    aElements +=
        BoxFrameSVG(*this, fRadio != 0, GetDrawRadio(), fFill, fBackColor, aType, aFactor, false);
}

// Finds the corner of the padded box where the first line starts. As the text turns
// counterclockwise, that corner moves from top left to bottom left, bottom right and top right, so
// WriteSVG can add line offsets to it in the turned directions.
void TQDXBasePara::TextOrigin(float& aX, float& aY) const {
    // The box is at the drawing scale; the paddings are kept at drawn size already.
    const TQDXRect& r = fBoundsRect;
    const float px = GetPaddingX(), py = GetPaddingY();
    const float left = FromBase(r.Left) + px, right = FromBase(r.Right) - px;
    const float top = FromBase(r.Top) + py, bottom = FromBase(r.Bottom) - py;
    switch (fAngle) {
    case TQDXAngle::ag0:
        aX = left;
        aY = top;
        break;
    case TQDXAngle::ag90:
        aX = left;
        aY = bottom;
        break;
    case TQDXAngle::ag180:
        aX = right;
        aY = bottom;
        break;
    case TQDXAngle::ag270:
        aX = right;
        aY = top;
        break;
    }
}

// The ordinal of the angle must count quarter turns: ag90 with ordinal 1 gives a rotation of -90.
// SVG turns clockwise for positive angles, hence the minus. The turn is about the text's own
// point, so x and y stay where WriteSVG put them.
QString TQDXBasePara::TurnTransform(float aX, float aY, float aFactor, TQDXExportSVG aType) const {
    if (fAngle == TQDXAngle::ag0) return {};
    return QStringLiteral(" transform=\"rotate(-%1 ").arg(90 * Ord(fAngle)) +
           TExSVG::GetVal(aX, aFactor, aType) + QLatin1Char(' ') +
           TExSVG::GetVal(aY, aFactor, aType) + QStringLiteral(")\"");
}

void TQDXBasePara::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                            float aFactor, bool aID) {
    (void)aDefs;
    // The frame goes first because SVG paints later elements over earlier ones. It also comes
    // before the test for empty text, so an empty paragraph keeps its frame.
    WriteFrame(aElements, aType, aFactor);
    if (fText.isEmpty()) return;
    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    float ox = 0, oy = 0;
    TextOrigin(ox, oy);
    // SVG places text by its baseline while the line table gives line positions from the origin,
    // so the ascent, held in thousandths, is added in the direction in which lines advance.
    const float a = static_cast<float>(fAscent / 1000.0);
    const bool marked = fID.contains(kMarkerWord);
    // Built once for all lines. It opens with the quote that closes the y attribute, so it has to
    // follow the y value directly.
    const QString font = QStringLiteral("\" font-family=\"") + TExSVG::ScapeText(fFontName) +
                         TExSVG::GetTextStyle(fBold, fItalic, fUnderline) +
                         QStringLiteral("\" font-size=\"") +
                         val(static_cast<float>(GetFontHeight() * fRatio)) + QStringLiteral("\" ");
    int32_t part = 0;
    for (const TQDXTxtInf& line : aTxtPoints) {
        const float bx = static_cast<float>(line.bX / 1000.0);
        const float by = static_cast<float>(line.bY / 1000.0);
        float x = ox, y = oy;
        switch (fAngle) {
        case TQDXAngle::ag0:
            x = ox + bx;
            y = oy + by + a;
            break;
        case TQDXAngle::ag90:
            // At 90 degrees the text runs upwards and the lines advance to the right. With origin
            // (10, 50), bx 2, by 5 and ascent 3, x is 10 + 5 + 3 = 18 and y is 50 - 2 = 48.
            x = ox + by + a;
            y = oy - bx;
            break;
        case TQDXAngle::ag180:
            x = ox - bx;
            y = oy - by - a;
            break;
        case TQDXAngle::ag270:
            x = ox - by - a;
            y = oy + bx;
            break;
        }
        const QString transform = TurnTransform(x, y, aFactor, aType);
        QString text = TxtLineText(fText, line);
        // Line breaks are dropped because the element preserves white space and they would
        // otherwise count as characters of the line.
        text.remove(QLatin1Char('\r'));
        text.remove(QLatin1Char('\n'));
        // Escaping has to come before MarkKeywords; the other way round, the tags it adds would be
        // escaped and appear as text.
        text = TExSVG::ScapeText(text);
        TAlphaColor color = fFontColor;
        if (marked) {
            if (IsComment(text)) color = kCommentColor;
            text = MarkKeywords(text);
        }
        aElements.append(QStringLiteral("<text") + GetSVGID(aID, ++part) + QStringLiteral(" x=\"") +
                         val(x) + QStringLiteral("\" y=\"") + val(y) + font +
                         TExSVG::GetFillColor(color, true) + transform +
                         QStringLiteral(" xml:space=\"preserve\">") + text +
                         QStringLiteral("</text>"));
    }
}

} // namespace qdx
