#pragma once

#include "runtime/core/colors.h"
#include "runtime/core/types.h"

#include <QString>
#include <cstdint>

namespace qdx {

// How the items' WriteSVG scales and labels their numbers.
enum class TQDXExportSVG : uint8_t {
    svCurrentUnit,  // values unchanged (millimetres), with a unit suffix where one is written
    svCurUnitNoMed, // values unchanged, never a suffix
    svFactor,       // values times the factor, with a suffix where one is written
    svFactorPx      // values times the factor, never a suffix
};

// SVG attribute and value fragments from which the items assemble their elements. The texts
// are exact, blanks at both ends included, since items concatenate them without separators.
// Numbers always use '.' as decimal separator, whatever the locale.
class TExSVG {
public:
    TExSVG() = delete;

    // ` stroke="#RRGGBB"`, plus ` stroke-opacity="0.0"` when not opaque.
    static QString GetLineColor(TAlphaColor aValue);
    // The same for fill, or ` fill="none"` when not filled.
    static QString GetFillColor(TAlphaColor aValue, bool Filled);
    static QString GetLineStyle(TQDLineType aLineType);
    static QString GetCap(bool aRound);
    // Closes the attribute value it follows and leaves its own last value open.
    static QString GetTextStyle(bool aBold, bool aItalic, bool aUnderline);
    // Radians to degrees, always one decimal.
    static QString GetDegAngle(float aValue);
    static QString GetVal(float aValue, TQDXUnits aUnit);
    static QString GetVal(float aValue, float aFactor, TQDXExportSVG ExportType);
    static QString GetValUnit(float aValue, float aFactor, TQDXUnits aUnit,
                              TQDXExportSVG ExportType);
    static QString GetUnit(TQDXUnits aUnit);
    // Letter case is ignored; an unknown text gives millimetres.
    static TQDXUnits GetUnit(const QString& aUnit);

    // Text fit for element content and attribute values: the five XML special characters
    // become entities, and the control characters XML cannot carry are dropped.
    static QString ScapeText(const QString& aText);
    // The identifier attribute ` id="…" ` of an item's ID, blanks removed and escaped.
    static QString GetID(const QString& aID);
};

} // namespace qdx
