#pragma once

#include "runtime/core/colors.h"
#include "runtime/core/types.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace qdx {

class IQDXBarcode;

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
    // The dash and gap lengths GetLineStyle writes, in millimetres, on then off; none for solid.
    static std::vector<double> DashLengths(TQDLineType aLineType);
    static QString GetCap(bool aRound);
    // Closes the attribute value it follows and leaves its own last value open.
    static QString GetTextStyle(bool aBold, bool aItalic, bool aUnderline);
    // Radians to degrees, always one decimal.
    static QString GetDegAngle(float aValue);
    static QString GetVal(float aValue, TQDXUnits aUnit);
    static QString GetVal(float aValue, float aFactor, TQDXExportSVG ExportType);
    // As GetVal, to four decimals: the short steps of a polyline standing for a curve keep
    // their directions.
    static QString GetFineVal(double aValue, float aFactor, TQDXExportSVG ExportType);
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
    // ` name="value"`, the value taken as it stands.
    static QString Attr(const char* aName, const QString& aValue);

    // How far below the line y a text's alphabetic baseline lies when the text's box (ascent
    // over descent, millimetres) stands on y by its top, centre or bottom, as the renderers set
    // it. Writers put y on the baseline itself, since SVG renderers disagree on
    // alignment-baseline and dominant-baseline (librsvg honours neither). A font never measured
    // (ascent and descent 0) takes the proportions of the common sans-serif face at em aEm.
    static float BaselineOffset(TQDXVertAlign aVert, float aAscent, float aDescent, float aEm);
    // How a text's box stands on the line it labels: above it by its bottom, below by its top,
    // on it by its centre.
    static TQDXVertAlign BoxAgainstLine(TQDXTextPos aPos);

    // The terminator at the open end (p1x, p1y) of a line, as one string (a cross holds two
    // elements joined by CR LF). (p2x, p2y) is the neighbouring point, or for an arc p2x is the
    // tangent direction in radians. aOpen divides a half turn into the arrow's half opening.
    static QString DrawTerm(TQDXTermType aType, TQDXExportSVG ExportType, float p1x, float p1y,
                            float p2x, float p2y, float pW, float Factor, float aTerm,
                            TAlphaColor Color, TAlphaColor FillColor, int16_t aOpen, bool IsArc);
    // The bars of a one-dimensional barcode as upright rectangles, then its digits as texts.
    // aPCode is the prepared code text and aDrPCode its bar pattern (both 8-bit); aWi / (1000 ×
    // aDS) is the item's extent along the run in millimetres; aAscent is the digits' font's in
    // millimetres (0 when not measured).
    static QString Barcode(const IQDXBarcode& aBarcode, TAlphaColor fColor, int32_t aWi,
                           int32_t aDS, const QByteArray& aPCode, const QByteArray& aDrPCode,
                           float Factor, float aPosX, float aPosY, float aPadX, float aPadY,
                           double aRat, float aAscent, TQDXExportSVG aExport);
};

} // namespace qdx
