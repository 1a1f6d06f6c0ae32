// The ellipse kind: radii, picking, inspector rows and its SVG element.

#include "runtime/items/ellipse.h"

#include "runtime/describe/svg_outline.h"
#include "runtime/editing/offset_shapes.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/items/kind_prop_values.h"
#include "runtime/items/round_shapes.h"
#include "runtime/model/label.h"
#include "runtime/model/stored_range.h"

namespace qdx {

namespace {

struct TEllipseStored {
    static constexpr TQDXStored<TQDXRoundItem> kRadius{};
};

} // namespace

TQDXBaseEllipse::TQDXBaseEllipse(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXRoundItem(aOwner, TQDXItemType::itEllipse, false, aPreview) {}

TQDXBaseEllipse::TQDXBaseEllipse(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXRoundItem(aOwner, TQDXItemType::itEllipse, false, aLayer, aPreview) {}

// PlaceBox takes both radii at once, so the current Y radius is passed along unchanged.
void TQDXBaseEllipse::SetRadioX(float aValue) {
    PlaceBox(TEllipseStored::kRadius, fOwner->SetVal(aValue, false, "RadioX"), fBaseRadioY);
}

// The counterpart of SetRadioX: here the X radius is the one that stays.
void TQDXBaseEllipse::SetRadioY(float aValue) {
    PlaceBox(TEllipseStored::kRadius, fBaseRadioX, fOwner->SetVal(aValue, false, "RadioY"));
}

// --- geometry

// A radius of 0, or one within half the gap, is handled by the ellipse tests themselves: a flat
// ellipse is the segment on its axis, and an inner ellipse without area excludes nothing.
bool TQDXBaseEllipse::Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) {
    // The common test of all items comes first; what it rejects never reaches the ellipse tests.
    if (!TQDXBaseItem::Pick(aX, aY, aGap, aFlag)) return false;
    // A visible fill makes the whole inside pickable, and aGap then plays no part. With no fill,
    // or a fully transparent item, only the outline within the gap counts, so a click at the
    // centre of a large ellipse passes through to what lies beneath.
    if (fFill && Alpha() != 0)
        return TDraw2D::PointInEllipse(fBaseX, fBaseY, fBaseRadioX, fBaseRadioY, aX, aY);
    return TDraw2D::PointOnEllipse(fBaseX, fBaseY, fBaseRadioX, fBaseRadioY, aX, aY, aGap);
}

bool TQDXBaseEllipse::SearchRect(const TQDXRect& aRect, bool aCross) {
    // Only a crossing search looks at the curve itself. With radii 1000 and 500, a small rectangle
    // around (990,490) overlaps the bounds but lies outside the ellipse, so testing the bounds
    // would select it wrongly.
    if (!aCross) return TQDXBaseItem::SearchRect(aRect, false);
    return TDraw2D::EllipseIntersectsRect(fBaseX, fBaseY, fBaseRadioX, fBaseRadioY, aRect);
}

bool TQDXBaseEllipse::CheckPoint(int64_t aX, int64_t aY, int32_t aGap, TQDXSnap aSnap,
                                 TQDXRef& aRef) {
    // The centre is the only snap an ellipse offers; for other snaps SnapCentre is not called and
    // aRef stays untouched.
    return aSnap == TQDXSnap::snCenter && SnapCentre(aX, aY, aGap, aRef);
}

TQDXFigure TQDXBaseEllipse::Figure() const {
    TQDXFigure f;
    f.fKind = TQDXFigureKind::fkEllipse;
    f.fCX = fBaseX, f.fCY = fBaseY, f.fRX = fBaseRadioX, f.fRY = fBaseRadioY;
    return f;
}

TQDXBaseItem* TQDXBaseEllipse::OffsetCopy(int64_t aDist, int64_t aPx, int64_t aPy) {
    const TQDXRoundBox box = RoundBox(*this);
    // The point (aPx, aPy) chooses the side: inside the ellipse the copy shrinks, elsewhere it
    // grows. A flat ellipse has no inside, so it is never offset inward.
    const bool inward = box.rx > 0 && box.ry > 0 &&
                        TDraw2D::PointInEllipse(box.cx, box.cy, box.rx, box.ry, aPx, aPy);
    const std::optional<TOffsetRadii> radii = OffsetEllipseRadii(box.rx, box.ry, aDist, inward);
    // Callers must expect nullptr, either because no radii remain at this distance or because the
    // result would leave the storable range. Both are checked before the label is asked to add
    // anything.
    if (!radii || !RoundBoxInRange(box.cx, box.cy, radii->rx, radii->ry)) return nullptr;
    // Only centre and radii are handed on; line and fill settings are not copied here.
    return QDXLab()->AddBaseEllipse(box.cx, box.cy, radii->rx, radii->ry);
}

// --- inspector rows

void TQDXBaseEllipse::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                    TJsonArray& jA) {
    TQDX2DItem::JsonInspector(aBase, aTypes, jA);
    AddLineRow(aBase, aTypes, jA);
    AddCenterRow(aBase, jA);
    // The radius row is added only when asked for and when jA does not hold one yet, which keeps
    // it single if the array is already partly filled.
    if (aBase.Contains(TQDXInsTypeBase::iyRadio) &&
        TJSONUtils::NotPropExists(jA, kKindBase, Ord(TQDXInsTypeBase::iyRadio)))
        TJSONUtils::AddPropRadios(jA, GetRadioX(), GetRadioY(), LabelW(), LabelH(), 2, 3,
                                  DrawScale(), Units());
}

// --- SVG

void TQDXBaseEllipse::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                               float aFactor, bool aID) {
    (void)aDefs;
    // An empty paint means there is nothing to show, and this test covers both ways of writing
    // below. The paint string is also the last part of the ellipse element, so it has to bring the
    // closing of the tag.
    const QString paint = RoundPaint(*this, fFill, fBackColor, fLineType, aFactor, false);
    if (paint.isEmpty()) return;
    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    const double rx = GetMM(fBaseRadioX), ry = GetMM(fBaseRadioY);
    // Radii and pen width together decide this case; the shape is then written as outline elements
    // in place of an ellipse element, never in addition to it.
    if (OvalTurnsInsideOut(rx, ry, GetPenWidth())) {
        aElements += TSvgOutline::Oval(GetMM(fBaseX), GetMM(fBaseY), rx, ry, GetPenWidth())
                         .WideElements(GetSVGID(aID), fFill, fBackColor, fColor, fLineType,
                                       TStrokeStyle::TCap::tcFlat, aFactor, aType);
        return;
    }
    aElements.append(QStringLiteral("<ellipse") + GetSVGID(aID) + QStringLiteral(" cx=\"") +
                     val(GetMM(fBaseX)) + QStringLiteral("\" cy=\"") + val(GetMM(fBaseY)) +
                     QStringLiteral("\" rx=\"") + val(GetMM(fBaseRadioX)) +
                     QStringLiteral("\" ry=\"") + val(GetMM(fBaseRadioY)) + paint);
}

// --- inspector slots

TQDXPropValue TQDXBaseEllipse::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    // Without aNew a slot is only read. With it the setter runs first and the getter afterwards,
    // so the caller receives the radius the item now has, which need not equal the value passed
    // in.
    switch (aProp) {
    case TQDXKindProp::kpEllipseRadioX:
        if (aNew) SetRadioX(PropFloat(*aNew));
        return GetRadioX();
    case TQDXKindProp::kpEllipseRadioY:
        if (aNew) SetRadioY(PropFloat(*aNew));
        return GetRadioY();
    // A slot of another kind yields an empty value, and aNew is ignored.
    default:
        return {};
    }
}

} // namespace qdx
