/*
 * Turns the text notation of a packaging outline into sizes, a face flag, drill points and slots,
 * and writes a changed size back into such text. ParseData cuts the text into lines and hands each
 * name and value to ParseLine, which stores a size or the flag at once and collects drills and
 * slots through ParseDrillPoint and ParseSlot. Those two work from the width, length and flag read
 * so far, so the w, l and f lines must stand above the d and s lines. Faults are thrown as
 * EWoodNotationError, and ParseData adds the line number where a line's message lacks it.
 */
#include "runtime/items/package_notation.h"

#include <QRegularExpression>

#include <array>
#include <charconv>
#include <cmath>

namespace qdx {

namespace {

// Blanks and control characters, as the notation counts them.
QString TrimBlanks(const QString& aText) {
    // The cut is at code 32 and below, so a no-break space (U+00A0) stays part of the text.
    // ParseData and WithSizeLine both trim names this way and so agree on which lines are a
    // size's.
    qsizetype first = 0, last = aText.size();
    while (first < last && aText.at(first).unicode() <= u' ')
        ++first;
    while (last > first && aText.at(last - 1).unicode() <= u' ')
        --last;
    return aText.mid(first, last - first);
}

[[noreturn]] void Fail(const QString& aMessage) {
    throw EWoodNotationError(aMessage);
}

QString Quoted(const QString& aText) {
    return QLatin1Char('"') + aText + QLatin1Char('"');
}

// "Error on line N:" or "Error at line N:".
bool NamesLine(const QString& aMessage, int aLine) {
    const QString tail = QStringLiteral(" line %1:").arg(aLine);
    return aMessage.startsWith(QStringLiteral("Error on") + tail) ||
           aMessage.startsWith(QStringLiteral("Error at") + tail);
}

// The quoted name of a d or s value into aName, and the trimmed values after it; aWhat names the
// kind of line in the messages.
QStringList NamedValues(const QString& aValue, const char* aWhat, const char* aQuoteMissing,
                        QString& aName) {
    const QLatin1String what(aWhat);
    // The name's closing quote: the first one after the first character.
    const qsizetype quote = aValue.indexOf(QLatin1Char('"'), 1);
    if (quote < 0)
        Fail(QStringLiteral("Error in %1 format: %2").arg(what, QLatin1String(aQuoteMissing)));
    aName = ExtractQuotedName(aValue, what);
    // For "A1", 10, 20, 3, 5 the rest is , 10, 20, 3, 5. Its leading comma is checked and dropped,
    // which leaves four values to split.
    const QString rest = TrimBlanks(aValue.mid(quote + 1));
    if (!rest.startsWith(QLatin1Char(',')))
        Fail(QStringLiteral("Error in %1 format: comma missing after name").arg(what));
    return SplitTrimmed(TrimBlanks(rest.mid(1)), u',');
}

} // namespace

bool NotationIsBlank(const QString& aData) {
    return TrimBlanks(aData).isEmpty();
}

QString WithSizeLine(const QString& aData, QChar aName, float aValue) {
    // The shortest text that reads back as the very float.
    std::array<char, 32> digits{};
    // to_chars ignores the locale and writes a point: 12.5 gives 12.5. A large value may come out
    // with an exponent, such as 1e+10, which ParseNumber reads too.
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), aValue);
    const QString value = QString::fromLatin1(digits.data(), written.ptr - digits.data());
    QString result;
    bool found = false;
    qsizetype start = 0;
    while (true) {
        // Lines end at the same three breaks that ParseData splits at, so both see the same lines.
        qsizetype end = start;
        while (end < aData.size() && aData.at(end) != u'\r' && aData.at(end) != u'\n')
            ++end;
        const QString line = aData.mid(start, end - start);
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // Every line of this name is rewritten, not just the first, because the last one wins in a
        // parse.
        if (colon >= 0 && TrimBlanks(line.left(colon)) == aName) {
            // The blanks after the colon stay, so that only the number changes.
            qsizetype at = colon + 1;
            while (at < line.size() && line.at(at).unicode() <= u' ')
                ++at;
            // Whatever followed the old number is dropped with it: "w:  10 " becomes "w:  12.5"
            // for 12.5.
            result += line.left(at) + value;
            found = true;
        } else {
            result += line;
        }
        // Text that ends in a break yields one last empty line, and the loop stops here after it.
        if (end == aData.size()) break;
        const qsizetype next = aData.mid(end, 2) == QLatin1String("\r\n") ? end + 2 : end + 1;
        result += aData.mid(end, next - end);
        start = next;
    }
    if (found) return result;
    // An added line takes CRLF if the text holds one anywhere, else LF. Empty text gets no break
    // in front, so the result is just the new line.
    const QString lineBreak =
        aData.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    if (!result.isEmpty() && !result.endsWith(u'\n') && !result.endsWith(u'\r'))
        result += lineBreak;
    return result + aName + QStringLiteral(": ") + value;
}

double ParseNumber(const QString& aText, const QString& aLabel) {
    static const QRegularExpression kDecimal(
        QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    // "12,5" reads as 12.5, while "1,234.5" turns into "1.234.5" and is refused. In d and s lines
    // the comma has already separated the values, so a fraction there needs the point.
    const QString text = TrimBlanks(aText).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = kDecimal.match(text).hasMatch() ? text.toDouble(&ok) : 0;
    if (!ok || !std::isfinite(value))
        Fail(QStringLiteral("Error converting %1 to number in variable %2")
                 .arg(Quoted(aText), aLabel));
    return value;
}

QString ExtractQuotedName(const QString& aText, const QString& aWhat) {
    const qsizetype open = aText.indexOf(QLatin1Char('"'));
    const qsizetype close = open < 0 ? -1 : aText.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0) Fail(QStringLiteral("Missing closing quote on %1").arg(aWhat));
    return aText.mid(open + 1, close - open - 1);
}

QStringList SplitTrimmed(const QString& aText, QChar aDelimiter) {
    // Empty pieces are kept: "10,,3" gives three, and the empty one then fails in ParseNumber
    // instead of letting later values move up a place.
    QStringList pieces = aText.split(aDelimiter);
    for (QString& piece : pieces)
        piece = TrimBlanks(piece);
    return pieces;
}

TDrillPoint TPackageNotation::ParseDrillPoint(const QString& aValue) const {
    TDrillPoint point;
    const QStringList values =
        NamedValues(aValue, "drill point", "closing quote missing", point.Name);
    if (values.size() != 4)
        Fail(QStringLiteral("Drill point error: 4 numeric values \u200B\u200Bexpected, %1 found")
                 .arg(values.size()));
    const double x = ParseNumber(values[0], QStringLiteral("drill X"));
    const double y = ParseNumber(values[1], QStringLiteral("drill Y"));
    point.Diameter = ParseNumber(values[2], QStringLiteral("drill diameter"));
    point.Depth = ParseNumber(values[3], QStringLiteral("drill depth"));
    // With the flag set, positions count back from the far edges: for width 100 and length 50, a
    // point given as 30, 10 is stored as 70, 40. Were the w line still to come, Width would be 0
    // here and X would be -30.
    point.X = IsF1 ? Width - x : x;
    point.Y = IsF1 ? Length - y : y;
    return point;
}

TSlot TPackageNotation::ParseSlot(const QString& aValue) const {
    TSlot slot;
    const QStringList values =
        NamedValues(aValue, "slot", "closing quotation mark missing", slot.Name);
    if (values.size() != 6)
        Fail(QStringLiteral("Slot error: 6 numeric values expected %1 found").arg(values.size()));
    // Only X follows the face; every coordinate stays within the part's far edges.
    const auto alongX = [&](const QString& aText, const char* aLabel) {
        const double v = ParseNumber(aText, QLatin1String(aLabel));
        // The limit applies after the mirroring. With width 100, a value of 120 is stored as 100;
        // with the flag set, 30 becomes 70.
        return std::min(IsF1 ? Width - v : v, static_cast<double>(Width));
    };
    const auto alongY = [&](const QString& aText, const char* aLabel) {
        return std::min(ParseNumber(aText, QLatin1String(aLabel)), static_cast<double>(Length));
    };
    slot.X1 = alongX(values[0], "slot X1");
    slot.X2 = alongX(values[2], "slot X2");
    slot.Y1 = alongY(values[1], "slot Y1");
    slot.Y2 = alongY(values[3], "slot Y2");
    slot.Diameter = ParseNumber(values[4], QStringLiteral("slot diameter"));
    slot.Depth = ParseNumber(values[5], QStringLiteral("slot depth"));
    return slot;
}

void TPackageNotation::ParseLine(int aLine, const QString& aName, const QString& aValue,
                                 TQDXPackageStyle aStyle, QList<TDrillPoint>& aDrills,
                                 QList<TSlot>& aSlots) {
    const bool drillStyle = IsDrillStyle(aStyle);
    const auto invalid = [&](const char* aWhere, const char* aWhat) {
        Fail(QStringLiteral("Error %1 line %2: invalid %3 variable %4")
                 .arg(QLatin1String(aWhere))
                 .arg(aLine)
                 .arg(QLatin1String(aWhat), Quoted(aName)));
    };
    const auto onlyDrill = [&](char aVar, const char* aWhat) {
        Fail(QStringLiteral("Error on line %1: %2 variable \"%3\" only allowed in drill styles")
                 .arg(aLine)
                 .arg(QLatin1String(aWhat), QChar(QLatin1Char(aVar))));
    };
    // The first character alone picks the case, so "width: 10" is reported as an invalid width
    // variable, not an unknown one. aName must not be empty, which ParseData checks before the
    // call.
    const bool exact = aName.size() == 1;
    switch (aName.front().unicode()) {
    case u'w':
        if (!exact) invalid("at", "width");
        Width = static_cast<float>(ParseNumber(aValue, QStringLiteral("width")));
        break;
    case u'l':
        if (!exact) invalid("at", "length");
        Length = static_cast<float>(ParseNumber(aValue, QStringLiteral("length")));
        break;
    case u'h':
        if (!exact) invalid("at", "height");
        // A flat part has no height: the value is not read.
        if (!drillStyle) Height = static_cast<float>(ParseNumber(aValue, QStringLiteral("height")));
        break;
    case u'd':
        if (!exact) invalid("on", "drill");
        if (!drillStyle) onlyDrill('d', "drill");
        aDrills.append(ParseDrillPoint(aValue));
        break;
    case u's':
        if (!exact) invalid("at", "slot");
        if (!drillStyle) onlyDrill('s', "slot");
        aSlots.append(ParseSlot(aValue));
        break;
    case u'f':
        if (!exact) invalid("on", "f1");
        // Only the exact text 1 sets the flag; another value, such as 01, clears it without an
        // error.
        IsF1 = aValue == QLatin1String("1");
        break;
    default:
        Fail(QStringLiteral("Error at line %1: unknown variable %2").arg(aLine).arg(Quoted(aName)));
    }
}

void TPackageNotation::ParseData(const QString& aData, TQDXPackageStyle aStyle) {
    // The lists are emptied before the blank test, so clearing the notation removes the drills and
    // slots while the sizes stay.
    DrillPoints.clear();
    Slots.clear();
    if (TrimBlanks(aData).isEmpty()) return;
    // Zero stands for "not given" in the checks after the loop. Without this reset, a text that
    // lost its w line would quietly keep the previous width.
    Width = Length = Height = 0;
    IsF1 = false;
    QList<TDrillPoint> drills;
    QList<TSlot> grooves;
    // The pair comes first in the pattern so that CRLF counts as one break; otherwise each would
    // add an empty line and the reported line numbers would be too high.
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = aData.split(kLineBreak);
    for (int n = 1; n <= lines.size(); ++n) {
        const QString line = TrimBlanks(lines[n - 1]);
        if (line.isEmpty()) continue;
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            Fail(QStringLiteral("Error on line %1: missing separator \":\" in %2")
                     .arg(n)
                     .arg(Quoted(line)));
        const QString name = TrimBlanks(line.left(colon));
        const QString value = TrimBlanks(line.mid(colon + 1));
        if (name.isEmpty()) Fail(QStringLiteral("Error on line %1: empty variable name").arg(n));
        if (value.isEmpty())
            Fail(QStringLiteral("Error at line %1: empty value for variable %2")
                     .arg(n)
                     .arg(Quoted(name)));
        try {
            ParseLine(n, name, value, aStyle, drills, grooves);
        } catch (const EWoodNotationError& e) {
            if (NamesLine(e.Text(), n)) throw;
            Fail(QStringLiteral("Error on line %1: ").arg(n) + e.Text());
        }
    }
    // "w: 0" is reported the same way as a missing w line. The height has no such check, so a box
    // without an h line gets height 0.
    if (Width == 0) Fail(QStringLiteral("The width needs to be defined (w)"));
    if (Length == 0) Fail(QStringLiteral("The length has yet to be defined (l)"));
    if (IsDrillStyle(aStyle)) Height = 0;
    DrillPoints = drills;
    Slots = grooves;
}

} // namespace qdx
