/*
 * Maps the stored code or the JSON type name of an element to the class that reads it. Both
 * lookups answer a row of one constant table, and the caller then goes through the row's function
 * pointers without knowing the class.
 */
#include "runtime/symbols/sym_kinds.h"

#include "runtime/symbols/sym_arc.h"
#include "runtime/symbols/sym_flags.h"
#include "runtime/symbols/sym_points.h"
#include "runtime/symbols/sym_round.h"
#include "runtime/symbols/sym_styles.h"
#include "runtime/symbols/sym_text.h"

#include <array>

namespace qdx {

namespace {

// Binds both readers to the same class T, so the JSON and the binary form of a row cannot lead to
// different classes.
template <typename T> constexpr TQDXSymKind Kind(TQDXSymEle aCode, const char* aJsonType) {
    return {aCode, aJsonType, &TQDXBaseSym::MakeSym<T>, &TQDXBaseSym::Read<T>};
}

// In code order, so that a code is its row.
const std::array<TQDXSymKind, 24> kKinds = {
    Kind<TQDXSymPenWidth>(TQDXSymEle::syPenW, "PenWidth"),
    Kind<TQDXSymFill>(TQDXSymEle::syFill, "Fill"),
    Kind<TQDXSymRoundCap>(TQDXSymEle::syRoundCap, "RoundCap"),
    Kind<TQDXSymScalePen>(TQDXSymEle::syScalePen, "ScalePen"),
    Kind<TQDXSymFColor>(TQDXSymEle::syFColor, "ForeColor"),
    Kind<TQDXSymBColor>(TQDXSymEle::syBColor, "FillColor"),
    Kind<TQDXSymLineType>(TQDXSymEle::syLineType, "LineType"),
    Kind<TQDXSymFontColor>(TQDXSymEle::syFontColor, "FontColor"),
    Kind<TQDXSymFontHeight>(TQDXSymEle::syFontHeight, "FontHeight"),
    Kind<TQDXSymFontName>(TQDXSymEle::syFontName, "FontName"),
    Kind<TQDXSymBold>(TQDXSymEle::syFontBold, "Bold"),
    Kind<TQDXSymItalic>(TQDXSymEle::syFontItalic, "Italic"),
    Kind<TQDXSymUnderline>(TQDXSymEle::syFontUnderline, "Underline"),
    Kind<TQDXSymLine>(TQDXSymEle::syLine, "Line"),
    Kind<TQDXSymCircle>(TQDXSymEle::syCircle, "Circle"),
    Kind<TQDXSymEllipse>(TQDXSymEle::syEllipse, "Ellipse"),
    Kind<TQDXSymRect>(TQDXSymEle::syRectangle, "Rectangle"),
    Kind<TQDXSymPolyline>(TQDXSymEle::syPolyline, "Polyline"),
    Kind<TQDXSymArc>(TQDXSymEle::syArc, "Arc"),
    Kind<TQDXSymText>(TQDXSymEle::syText, "Text"),
    Kind<TQDXSymBezier>(TQDXSymEle::syBezier, "Bezier"),
    Kind<TQDXSymPath>(TQDXSymEle::syPath, "Path"),
    Kind<TQDXSymSector>(TQDXSymEle::sySector, "Sector"),
    Kind<TQDXSymFontScale>(TQDXSymEle::syFontScale, "FontScale"),
};

} // namespace

// The code is used directly as the index: 18 gives the arc and 24, one past the last row, gives
// null. The range is tested on the 64-bit value, before the cast could change it.
const TQDXSymKind* SymKindOf(int64_t aCode) {
    if (aCode < 0 || aCode >= static_cast<int64_t>(kKinds.size())) return nullptr;
    return &kKinds[static_cast<size_t>(aCode)];
}

// Searches by the name in the table, which may differ from the code's: syBColor is found as
// "FillColor". ParseJson skips elements for which this answers null.
const TQDXSymKind* SymKindOf(const QString& aJsonType) {
    for (const TQDXSymKind& kind : kKinds)
        if (aJsonType.compare(QLatin1String(kind.JsonType), Qt::CaseInsensitive) == 0) return &kind;
    return nullptr;
}

} // namespace qdx
