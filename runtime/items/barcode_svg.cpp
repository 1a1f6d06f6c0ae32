// The barcode kind's SVG elements.

#include "runtime/items/barcode.h"

#include "runtime/core/cp1252.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_members.h"
#include "runtime/items/item_records.h"
#include "runtime/model/label.h"

namespace qdx {

// --- SVG

void TQDXBaseBarcode::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                               float aFactor, bool aID) {
    (void)aDefs;
    (void)aID;
    // The code may have changed since it was last encoded (a value filled in without
    // recalculating); text the symbology refuses is never encoded.
    if (!fIsValid || !TBarcode::IsValidCode(fCode, fCodeType, fCheckSum, fIgnoreParentheses))
        return;
    const TQDXRect& r = fBoundsRect;
    if (fFill) {
        const auto val = [&](int64_t aBase) {
            return TExSVG::GetVal(FromBase(aBase), aFactor, aType);
        };
        aElements.append(QStringLiteral("<rect x=\"") + val(r.Left) + QStringLiteral("\" y=\"") +
                         val(r.Top) + QStringLiteral("\" width=\"") + val(r.Right - r.Left) +
                         QStringLiteral("\" height=\"") + val(r.Bottom - r.Top) +
                         QStringLiteral("\" ") + TExSVG::GetFillColor(fBackColor, true) +
                         QStringLiteral(" stroke-width=\"0\"/>"));
    }
    // The export keeps the plan it encoded with; the document stores it.
    QByteArray digitCtrl;
    const QByteArray prepared = TBarcode::PrepareBarcode(
        fCode, fCodeType, fCheckSum, fIgnoreParentheses, false, digitCtrl, f128Auto);
    const QByteArray pattern =
        TBarcode::FillBarPattern(prepared, fCodeType, f128Auto, fShowNumber, fCheckSum);
    const bool upright = fAngle == TQDXAngle::ag0 || fAngle == TQDXAngle::ag180;
    const int64_t along = upright ? r.Right - r.Left : r.Bottom - r.Top;
    aElements.append(TExSVG::Barcode(*this, fColor, ClampToInt32(along), DrawScale(), prepared,
                                     pattern, aFactor, GetPointMMX(1), GetPointMMY(1),
                                     GetPaddingX(), GetPaddingY(), fRatio,
                                     static_cast<float>(fAscent / 1000.0), aType));
}

} // namespace qdx
