#include "runtime/items/box_frame_svg.h"

#include "runtime/describe/svg.h"
#include "runtime/model/base_item.h"

namespace qdx {

QString BoxFrameSVG(const TQDXBaseItem& aItem, bool aRounded, float aRadius, bool aFilled,
                    TAlphaColor aBackColor, TQDXExportSVG aType, float aFactor) {
    const auto val = [&](int64_t aBase) {
        return TExSVG::GetVal(aItem.FromBase(aBase), aFactor, aType);
    };
    const auto mm = [&](float aValue) {
        return TExSVG::GetValUnit(aValue, aFactor, TQDXUnits::unMM, TQDXExportSVG::svCurUnitNoMed);
    };
    const TQDXRect& r = aItem.BoundsRect();
    const QString radius = aRounded ? QStringLiteral(" rx=\"") + mm(aRadius) + QStringLiteral("\" ")
                                    : QStringLiteral(" ");
    const QString fill =
        aFilled ? TExSVG::GetFillColor(aBackColor, true) : QStringLiteral(" fill=\"none\" ");
    return QStringLiteral("<rect x=\"") + val(r.Left) + QStringLiteral("\" y=\"") + val(r.Top) +
           QStringLiteral("\" width=\"") + val(r.Right - r.Left) + QStringLiteral("\" height=\"") +
           val(r.Bottom - r.Top) + QStringLiteral("\" ") + radius + fill +
           TExSVG::GetLineColor(aItem.GetColor()) + QStringLiteral(" stroke-width=\"") +
           mm(aItem.GetPenWidth()) + QStringLiteral("\"/>");
}

} // namespace qdx
