/*
 * Turns colours, lengths, angles, units and text into the SVG fragments that writers join into
 * elements. Lengths given with an export type pass through Scaled, which applies the factor or
 * leaves it out, and then through the number formatters, which set the decimals; GetValUnit may
 * also convert the unit and add a suffix. One dash table feeds both the attribute text and the
 * numeric dash lengths, so the two agree. GetID escapes its text through ScapeText, while Attr
 * inserts its value unescaped. No call leaves state behind for another.
 */
#include "runtime/describe/svg.h"

#include "runtime/core/units.h"

#include "runtime/describe/number_text.h"

#include <QStringList>
#include <array>
#include <numbers>

namespace qdx {

namespace {

// The mask lets callers pass a shifted colour whole, and the zero padding keeps two digits: 10
// gives 0A.
QString Hex2(uint32_t aByte) {
    return QStringLiteral("%1").arg(aByte & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

// The top byte is alpha, followed by red, green and blue. With the name stroke, 0x80FF0000 gives
// the colour #FF0000 and a stroke-opacity of 0.5, because 128 / 255 is 0.502 and one decimal is
// kept.
QString ColorAttr(const char* aName, TAlphaColor aValue) {
    QString text = QStringLiteral(" %1=\"#").arg(QLatin1String(aName)) + Hex2(aValue >> 16) +
                   Hex2(aValue >> 8) + Hex2(aValue) + QLatin1Char('"');
    const uint32_t alpha = aValue >> 24;
    if (alpha != 255)
        text += QStringLiteral(" %1-opacity=\"").arg(QLatin1String(aName)) +
                FormatFixed(alpha / 255.0, 1) + QLatin1Char('"');
    return text;
}

double Scaled(double aValue, float aFactor, TQDXExportSVG aType) {
    if (aType == TQDXExportSVG::svFactor || aType == TQDXExportSVG::svFactorPx)
        return aValue * static_cast<double>(aFactor);
    return aValue;
}

// Millimetres per display unit, for the units SVG has no length suffix of.
double MillimetresPer(TQDXUnits aUnit) {
    switch (aUnit) {
    case TQDXUnits::unDM:
    case TQDXUnits::unM:
    case TQDXUnits::unFt:
    case TQDXUnits::unYd:
        return UnitFactor(aUnit) / 1000.0;
    // Exactly 1 tells GetValUnit that no conversion is needed, so inches and centimetres keep
    // their own unit.
    default:
        return 1;
    }
}

// Moves the caller's pointer past what it wrote. The caller must have reserved the room, as
// ScapeText does.
void Put(QChar*& aDest, QLatin1StringView aText) {
    for (const char c : aText)
        *aDest++ = QLatin1Char(c);
}

} // namespace

QString TExSVG::GetLineColor(TAlphaColor aValue) {
    return ColorAttr("stroke", aValue);
}

QString TExSVG::GetFillColor(TAlphaColor aValue, bool Filled) {
    if (!Filled) return QStringLiteral(" fill=\"none\"");
    return ColorAttr("fill", aValue);
}

namespace {

// The stroke-dasharray of each line type; SVG repeats a list of odd length.
const char* DashArray(TQDLineType aLineType) {
    static const std::array<const char*, 12> dashes{
        "", "0.5 0.5", "1", "2 1", "1 2", "2 2", "3 1", "3 3", "4 1", "4 2", "4 4", "4 1 1 1"};
    // A value beyond the table gives the empty entry and is drawn solid, like the first line type.
    const auto index = static_cast<size_t>(aLineType);
    return index < dashes.size() ? dashes[index] : "";
}

} // namespace

QString TExSVG::GetLineStyle(TQDLineType aLineType) {
    const char* dashes = DashArray(aLineType);
    // A solid line gets no attribute at all rather than an empty dash list.
    if (*dashes == 0) return {};
    return QStringLiteral(" stroke-dasharray=\"%1\" ").arg(QLatin1String(dashes));
}

// Reads the same table entry that GetLineStyle writes; the empty entry splits into no parts and so
// gives no lengths.
std::vector<double> TExSVG::DashLengths(TQDLineType aLineType) {
    std::vector<double> lengths;
    for (const QString& length :
         QString::fromLatin1(DashArray(aLineType)).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        lengths.push_back(length.toDouble());
    if (lengths.size() % 2 == 1) lengths.insert(lengths.end(), lengths.begin(), lengths.end());
    return lengths;
}

QString TExSVG::GetCap(bool aRound) {
    return aRound ? QStringLiteral(" stroke-linecap=\"round\" ")
                  : QStringLiteral(" stroke-linecap=\"butt\" ");
}

// Bold with italic gives " font-weight="bold" font-style="italic, whose last quote the caller's
// own closing quote supplies. With no style set the text is empty and that quote closes the
// caller's value instead.
QString TExSVG::GetTextStyle(bool aBold, bool aItalic, bool aUnderline) {
    QString text;
    if (aBold) text += QStringLiteral("\" font-weight=\"bold");
    if (aItalic) text += QStringLiteral("\" font-style=\"italic");
    if (aUnderline) text += QStringLiteral("\" text-decoration=\"underline");
    return text;
}

QString TExSVG::GetDegAngle(float aValue) {
    return FormatFixed(static_cast<double>(aValue) * 180.0 / std::numbers::pi, 1);
}

QString TExSVG::GetVal(float aValue, TQDXUnits aUnit) {
    return FormatNumber(aValue, aUnit == TQDXUnits::unMM ? 2 : 3);
}

QString TExSVG::GetVal(float aValue, float aFactor, TQDXExportSVG ExportType) {
    return FormatNumber(Scaled(aValue, aFactor, ExportType), 2);
}

QString TExSVG::GetFineVal(double aValue, float aFactor, TQDXExportSVG ExportType) {
    return FormatNumber(Scaled(aValue, aFactor, ExportType), 4);
}

QString TExSVG::GetValUnit(float aValue, float aFactor, TQDXUnits aUnit, TQDXExportSVG ExportType) {
    double value = Scaled(aValue, aFactor, ExportType);
    // Pixel output leaves before the unit is looked at, so neither the conversion to millimetres
    // nor a suffix applies.
    if (ExportType == TQDXExportSVG::svFactorPx) return FormatNumber(value, 2);

    // SVG has no decimetres, metres, feet or yards: such lengths are written in millimetres.
    if (MillimetresPer(aUnit) != 1) {
        value *= MillimetresPer(aUnit);
        aUnit = TQDXUnits::unMM;
    }
    // Only the suffix depends on this; the conversion above has been made either way.
    const bool suffix = ExportType != TQDXExportSVG::svCurUnitNoMed;
    switch (aUnit) {
    case TQDXUnits::unINCH:
        return FormatNumber(value, 2) + (suffix ? QStringLiteral("in") : QString());
    case TQDXUnits::unCM:
        return FormatNumber(value, 2) + (suffix ? QStringLiteral("cm") : QString());
    default:
        // Millimetres keep one decimal where inches and centimetres keep two: 12.34 gives 12.3mm,
        // and a whole 12 gives 12mm.
        return FormatNumber(value, 1) + (suffix ? QStringLiteral("mm") : QString());
    }
}

QString TExSVG::GetUnit(TQDXUnits aUnit) {
    // SVG spells the inch "in"; every other suffix is the unit's own.
    return aUnit == TQDXUnits::unINCH ? QStringLiteral("in") : SymUnit(aUnit, false);
}

TQDXUnits TExSVG::GetUnit(const QString& aUnit) {
    // Comparing with the suffixes the other GetUnit writes keeps reading and writing in step.
    for (const TQDXUnits unit : {TQDXUnits::unMM, TQDXUnits::unINCH, TQDXUnits::unCM,
                                 TQDXUnits::unDM, TQDXUnits::unM, TQDXUnits::unFt, TQDXUnits::unYd})
        if (aUnit.compare(GetUnit(unit), Qt::CaseInsensitive) == 0) return unit;
    return TQDXUnits::unMM;
}

QString TExSVG::Attr(const char* aName, const QString& aValue) {
    // Both arguments are filled in by one call, so a %1 or %2 inside the value is not taken for a
    // placeholder.
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(aName), aValue);
}

float TExSVG::BaselineOffset(TQDXVertAlign aVert, float aAscent, float aDescent, float aEm) {
    if (aAscent == 0 && aDescent == 0) {
        // The hhea ascender and descender of Arial and its metric twins, in font units per em.
        aAscent = aEm * 1854 / 2048;
        aDescent = aEm * 434 / 2048;
    }
    // The result is added to y, which grows downward. With ascent 9 and descent 2, top gives 9,
    // centre 3.5 and bottom -2, which lifts the baseline above the line.
    switch (aVert) {
    case TQDXVertAlign::vaTop:
        return aAscent;
    case TQDXVertAlign::vaCenter:
        return (aAscent - aDescent) / 2;
    case TQDXVertAlign::vaBottom:
        break;
    }
    return -aDescent;
}

TQDXVertAlign TExSVG::BoxAgainstLine(TQDXTextPos aPos) {
    if (aPos == TQDXTextPos::tpAbove) return TQDXVertAlign::vaBottom;
    if (aPos == TQDXTextPos::tpBelow) return TQDXVertAlign::vaTop;
    return TQDXVertAlign::vaCenter;
}

QString TExSVG::ScapeText(const QString& aText) {
    // One allocation: no character grows to more than six.
    QString out(aText.size() * 6, Qt::Uninitialized);
    // The loop writes through this pointer straight into the buffer, so out must not be resized or
    // reassigned before the loop ends.
    QChar* dest = out.data();
    for (const QChar c : aText) {
        switch (c.unicode()) {
        case u'"':
            Put(dest, QLatin1StringView("&quot;"));
            break;
        case u'&':
            Put(dest, QLatin1StringView("&amp;"));
            break;
        case u'<':
            Put(dest, QLatin1StringView("&lt;"));
            break;
        case u'>':
            Put(dest, QLatin1StringView("&gt;"));
            break;
        case u'\'':
            Put(dest, QLatin1StringView("&apos;"));
            break;
        case u'\t':
        case u'\n':
        case u'\r':
            *dest++ = c;
            break;
        default:
            // XML 1.0 cannot carry the other C0 controls, not even as references.
            if (c.unicode() >= 0x20) *dest++ = c;
            break;
        }
    }
    // The distance written is the true length; the rest of the buffer was never initialised and
    // must be cut off.
    out.truncate(dest - out.constData());
    return out;
}

QString TExSVG::GetID(const QString& aID) {
    // A character XML 1.0 cannot hold (controls, lone surrogates, U+FFFE and U+FFFF) becomes
    // "_xHHHH_" rather than vanishing, so that two identifiers apart stay apart.
    QString id;
    id.reserve(aID.size());
    for (qsizetype i = 0; i < aID.size(); ++i) {
        const QChar c = aID.at(i);
        // Only the space character is dropped; a tab is below 0x20 and becomes _x0009_ further
        // down.
        if (c == QLatin1Char(' ')) continue;
        // A valid surrogate pair is copied as a unit, and the index steps over its second half.
        // Without this step the test below would escape both halves of a character XML can hold.
        if (c.isHighSurrogate() && i + 1 < aID.size() && aID.at(i + 1).isLowSurrogate()) {
            id += c;
            id += aID.at(++i);
            continue;
        }
        if (c.unicode() < 0x20 || c.isSurrogate() || c.unicode() >= 0xFFFE)
            id += QStringLiteral("_x%1_").arg(
                QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        else
            id += c;
    }
    return QStringLiteral(" id=\"") + ScapeText(id) + QStringLiteral("\" ");
}

} // namespace qdx
