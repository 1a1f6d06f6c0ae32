#pragma once

// The part notation of packaging outlines: one "name: value" line a variable. w, l and h give
// the sizes, f the face flag, and in the drill styles d and s add drill points and slots.

#include "runtime/core/errors.h"
#include "runtime/core/item_enums.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qdx {

class EWoodNotationError : public EQDXError {
public:
    using EQDXError::EQDXError;
};

struct TDrillPoint {
    QString Name;
    double X = 0;
    double Y = 0;
    double Diameter = 0;
    double Depth = 0;
    void Reset() { *this = TDrillPoint(); }
};

// A straight groove of width Diameter from (X1, Y1) to (X2, Y2).
struct TSlot {
    QString Name;
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    double Diameter = 0;
    double Depth = 0;
    void Reset() { *this = TSlot(); }
};

// Only the flat part styles take drill points and slots; they have no height.
inline bool IsDrillStyle(TQDXPackageStyle aStyle) {
    return aStyle == TQDXPackageStyle::poPartDrill || aStyle == TQDXPackageStyle::poPartDrillDim;
}

// What a parse sets. The sizes and the face flag are written line by line, so after a failure
// they hold what the lines before it set; the lists only on success.
struct TPackageNotation {
    float Width = 0;
    float Length = 0;
    float Height = 0;
    bool IsF1 = false;
    QList<TDrillPoint> DrillPoints;
    QList<TSlot> Slots;

    // Raises EWoodNotationError. An empty notation (blanks and line breaks only) leaves the sizes
    // and the face flag as they are.
    void ParseData(const QString& aData, TQDXPackageStyle aStyle);
    TDrillPoint ParseDrillPoint(const QString& aValue) const;
    TSlot ParseSlot(const QString& aValue) const;

private:
    void ParseLine(int aLine, const QString& aName, const QString& aValue, TQDXPackageStyle aStyle,
                   QList<TDrillPoint>& aDrills, QList<TSlot>& aSlots);
};

// Whether aData holds nothing but blanks and line breaks, which a parse leaves the sizes by.
bool NotationIsBlank(const QString& aData);
// aData with the value of each line of the size variable aName ('w', 'l' or 'h') written as
// aValue, or with such a line added after the others; the rest of the text stays as it is.
QString WithSizeLine(const QString& aData, QChar aName, float aValue);

// A plain decimal number after ',' becomes '.', whatever the locale: sign, digits, fraction and
// exponent; anything else (inf, nan, hexadecimal, group separators) names aLabel in its error.
double ParseNumber(const QString& aText, const QString& aLabel);
// The text between the first double quote and the next; aWhat names the value in the error.
QString ExtractQuotedName(const QString& aText, const QString& aWhat);
// Every delimiter separates, blanks do not; each piece is trimmed.
QStringList SplitTrimmed(const QString& aText, QChar aDelimiter);

} // namespace qdx
