#pragma once

// A symbol's dark marks as one SVG path: a closed subpath per rectangle, "M x y h width v height
// h -width z" with the very numbers a <rect> element would have had, so that one fill paints the
// same ink.

#include "runtime/describe/svg.h"
#include "runtime/geometry/float_records.h"

#include <QString>
#include <vector>

namespace qdx {

// `<path d="…" ` followed by aPaint (the fill attributes and the element's end); empty when
// there are no marks.
inline QString SvgMarksPath(const std::vector<TRectF>& aMarks, float aFactor, TQDXExportSVG aType,
                            const QString& aPaint) {
    if (aMarks.empty()) return {};
    QString d;
    // About 40 characters a rectangle: one allocation for the whole path.
    d.reserve(static_cast<qsizetype>(aMarks.size()) * 40 + 16 + aPaint.size());
    d += QStringLiteral("<path d=\"");
    for (const TRectF& r : aMarks) {
        const QString width = TExSVG::GetVal(r.Width(), aFactor, aType);
        d += QLatin1Char('M') + TExSVG::GetVal(r.Left, aFactor, aType) + QLatin1Char(' ') +
             TExSVG::GetVal(r.Top, aFactor, aType) + QLatin1Char('h') + width + QLatin1Char('v') +
             TExSVG::GetVal(r.Height(), aFactor, aType) + QStringLiteral("h-") + width +
             QLatin1Char('z');
    }
    d += QStringLiteral("\" ") + aPaint;
    return d;
}

} // namespace qdx
