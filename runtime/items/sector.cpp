// The sector kind: its angles, picking, extents, records, inspector rows and its SVG element.

#include "runtime/items/sector.h"

#include "runtime/describe/json_stored.h"
#include "runtime/describe/svg_outline.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/items/kind_prop_values.h"
#include "runtime/items/round_shapes.h"
#include "runtime/model/label.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qdx {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// A bound of -1 counts as not set yet, so the first value fills both ends. From -1 and -1, the
// value 500 gives 500 to 500, and 200 then gives 200 to 500. Low and high are tested separately
// because one value may have to set both.
void Widen(int64_t& aLow, int64_t& aHigh, int64_t aValue) {
    if (aLow == -1 || aValue < aLow) aLow = aValue;
    if (aHigh == -1 || aValue > aHigh) aHigh = aValue;
}

// The quarter turn and the start angle give where the slice is drawn from (CalcStart).
struct TSectorStored {
    static constexpr TQDXStored<TQDXRoundItem> kRadius{};
    static constexpr TQDXStored<TQDXBaseSector> kAngles{};
};

} // namespace

TQDXBaseSector::TQDXBaseSector(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXRoundItem(aOwner, TQDXItemType::itSector, true, aPreview) {}

TQDXBaseSector::TQDXBaseSector(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXRoundItem(aOwner, TQDXItemType::itSector, true, aLayer, aPreview) {}

// --- angles and radius

void TQDXBaseSector::SetAngleStart(float aValue) {
    // A NaN or an infinity would pass the clamps below and no reader takes it back.
    if (!std::isfinite(aValue)) return;
    // The sweep already stored is not cut again when the start changes, so set the start before
    // the sweep. A start of 400 is stored as 360, which leaves no room for a later sweep.
    Store(TSectorStored::kAngles, fAngleStart, std::clamp(aValue, -359.0f, 360.0f));
}

void TQDXBaseSector::SetAngleGap(float aValue) {
    if (!std::isfinite(aValue)) return;
    // The sign of the start does not matter here: both 90 and -90 leave 270 degrees, so a sweep of
    // 300 is stored as 270. A negative sweep becomes 0.
    const float room = 360.0f - std::fabs(fAngleStart);
    Store(TSectorStored::kAngles, fAngleGap, std::min(std::max(aValue, 0.0f), room));
}

float TQDXBaseSector::CalcStart() const {
    // A start of 30 with a quarter turn of ordinal 1 gives -60. The result may be negative or
    // exceed one turn, so code that compares angles normalises it first.
    return fAngleStart - 90.0f * static_cast<float>(Ord(fAngle));
}

void TQDXBaseSector::SetBaseRadio(int32_t aValue) {
    if (aValue == fBaseRadioX) return;
    // The same value goes in for both axes, because a sector has a single radius.
    PlaceBox(TSectorStored::kRadius, aValue, aValue);
}

void TQDXBaseSector::SetRadio(float aValue) {
    // SetVal turns the given float into the whole-number base radius that PlaceBox takes, the same
    // kind of value SetBaseRadio receives directly.
    const int64_t radius = fOwner->SetVal(aValue, false, "Radio");
    PlaceBox(TSectorStored::kRadius, radius, radius);
}

// --- geometry

void TQDXBaseSector::UpdateBounds() {
    // The base call has to come first, because the rectangle it leaves in fBoundsRect is then
    // widened to take in the circle.
    TQDXRoundItem::UpdateBounds();
    // Widening to 64 bits before taking the absolute value keeps the lowest int32 value from
    // overflowing.
    const int64_t r = std::abs(int64_t{fBaseRadioX});
    const TQDXRect box = fBoundsRect;
    fBoundsRect =
        TQDXRect::Create(std::min(box.Left, fBaseX - r), std::min(box.Top, fBaseY - r),
                         std::max(box.Right, fBaseX + r), std::max(box.Bottom, fBaseY + r));
}

// The whole disc answers, outside the slice too.
bool TQDXBaseSector::Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) {
    if (!TQDXBaseItem::Pick(aX, aY, aGap, aFlag)) return false;
    // A fill whose colour has zero alpha counts as no fill for picking.
    return PickDisc(fFill && Alpha() != 0, fBaseX, fBaseY, fBaseRadioX, aX, aY, aGap);
}

// A touching window is tested against the disc, as the pick is; a test of the window's corners
// alone misses a window that crosses the arc with all its corners outside.
bool TQDXBaseSector::SearchRect(const TQDXRect& aRect, bool aCross) {
    if (!TQDXBaseItem::SearchRect(aRect, aCross)) return false;
    // Without aCross the answer of the base test stands alone; the disc is consulted just for a
    // touching window.
    return !aCross ||
           TDraw2D::EllipseIntersectsRect(fBaseX, fBaseY, fBaseRadioX, fBaseRadioX, aRect);
}

bool TQDXBaseSector::CheckPoint(int64_t aX, int64_t aY, int32_t aGap, TQDXSnap aSnap,
                                TQDXRef& aRef) {
    // Any other snap kind returns false before SnapCentre runs, so aRef keeps what the caller
    // passed in.
    return aSnap == TQDXSnap::snCenter && SnapCentre(aX, aY, aGap, aRef);
}

// The centre, both ends of the arc and each of the circle's four extreme points that the slice
// reaches, so that a slice over the circle's lowest point fits to it.
void TQDXBaseSector::CheckFit(int64_t& aLeft, int64_t& aRight, int64_t& aTop,
                              int64_t& aBottom) const {
    const int64_t r = fBaseRadioX;
    const auto widen = [&](int64_t x, int64_t y) {
        Widen(aLeft, aRight, x);
        Widen(aTop, aBottom, y);
    };
    // Two opposite corners of the circle's box are enough for a full sweep, and they are exact
    // because no sine or cosine is rounded.
    if (fAngleGap == 360.0f) {
        widen(fBaseX - r, fBaseY - r);
        widen(fBaseX + r, fBaseY + r);
        return;
    }
    const float a = CalcStart() * kDegToRad, b = fAngleGap * kDegToRad;
    const auto pointAt = [&](double t) {
        // The sheet's y grows downwards, so a growing angle runs clockwise and a quarter of a turn
        // points to the lowest point of the circle.
        widen(fBaseX + RoundEven(r * std::cos(t)), fBaseY + RoundEven(r * std::sin(t)));
    };
    // The centre is the tip of the slice and can lie outside the box of the arc alone, as it does
    // for a narrow slice.
    widen(fBaseX, fBaseY);
    pointAt(a);
    pointAt(a + b);
    const double start = TDraw2D::NormalizeAngle(a), end = TDraw2D::NormalizeAngle(a + b);
    // The four steps are the right, lowest, left and highest points of the circle. With radius
    // 1000, drawn start 45 and sweep 90, both arc ends lie 707 below the centre, but the arc
    // covers 90 degrees, so the step for q = 1 widens the bottom to 1000.
    for (int32_t q = 0; q < 4; ++q) {
        const double t = q * std::numbers::pi / 2;
        // With a zero sweep start and end are equal, and the test of b keeps such an arc from
        // taking in an extreme point.
        if (b > 0 && TDraw2D::ArcContainsAngle(start, end, t, true)) pointAt(t);
    }
}

TQDXFigure TQDXBaseSector::Figure() const {
    TQDXFigure f;
    f.fCX = fBaseX, f.fCY = fBaseY, f.fR = fBaseRadioX;
    // After normalising, the two ends of a full sweep would coincide and no longer tell a whole
    // circle from an empty arc, so the circle is reported as its own kind.
    if (fAngleGap >= 360.0f) {
        f.fKind = TQDXFigureKind::fkCircle;
        return f;
    }
    const double a = CalcStart() * kDegToRad;
    f.fKind = TQDXFigureKind::fkArc;
    f.fStart = TDraw2D::NormalizeAngle(a);
    // An end past a full turn wraps round: 270 plus 180 is 450 and comes back as 90. The two
    // angles alone are therefore ambiguous, and fClockWise says which way the arc runs between
    // them.
    f.fEnd = TDraw2D::NormalizeAngle(a + fAngleGap * kDegToRad);
    f.fClockWise = true;
    return f;
}

// The copy is made whole; it takes the original's start and sweep with its style.
TQDXBaseItem* TQDXBaseSector::OffsetCopy(int64_t aDist, int64_t aPx, int64_t aPy) {
    const TQDXRoundBox box = RoundBox(*this);
    const std::optional<int64_t> r = ConcentricRadius(box, aDist, aPx, aPy);
    // When ConcentricRadius yields no radius, nothing is added to the label and the caller gets
    // nullptr.
    return r ? QDXLab()->AddBaseSector(box.cx, box.cy, *r, 0, 360) : nullptr;
}

// --- inspector rows

void TQDXBaseSector::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    // Both sets are intersected, never extended, so passing the same sets through several items
    // leaves the rows they have in common.
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID,     TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iy2D,     TQDXInsTypeBase::iyBack,
                                   TQDXInsTypeBase::iyBorder, TQDXInsTypeBase::iyAngle,
                                   TQDXInsTypeBase::iyRadio,  TQDXInsTypeBase::iyCenter};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyLine, TQDXInsType::iySector};
}

void TQDXBaseSector::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                   TJsonArray& jA) {
    TQDX2DItem::JsonInspector(aBase, aTypes, jA);
    AddLineRow(aBase, aTypes, jA);
    AddCenterRow(aBase, jA);
    // NotPropExists keeps a row from being added twice when jA already holds one of this type.
    if (aBase.Contains(TQDXInsTypeBase::iyRadio) &&
        TJSONUtils::NotPropExists(jA, kKindBase, Ord(TQDXInsTypeBase::iyRadio))) {
        // If the angle is allowed too, one row carries both radius and quarter turn. Otherwise the
        // plain radius row is given half the longer label side, so a label of 100 by 60 passes 50.
        if (aBase.Contains(TQDXInsTypeBase::iyAngle))
            TJSONUtils::AddPropRadioAngle(jA, GetRadio(), 0.5f, 1000, 0.5f, fAngle);
        else
            TJSONUtils::AddPropRadio(jA, 0, std::max(LabelW() / 2, LabelH() / 2), GetRadio(), 3,
                                     DrawScale(), TQDXInsTypeBase::iyBorder, Units());
    }
    if (aTypes.Contains(TQDXInsType::iySector) &&
        TJSONUtils::NotPropExists(jA, kKindItem, Ord(TQDXInsType::iySector)))
        TJSONUtils::AddPropSector(jA, fAngleStart, fAngleGap);
}

// --- records: the round record, then start and sweep as stored

void TQDXBaseSector::WriteData(TBinaryWriter& aWriter) const {
    TQDXRoundItem::WriteData(aWriter);
    // ReadData takes the fields in this same order, start and then sweep after the round record; a
    // change here must be made there too.
    aWriter.WriteSingle(fAngleStart);
    aWriter.WriteSingle(fAngleGap);
}

void TQDXBaseSector::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDXRoundItem::ReadData(aVersion, aReader, aReadType);
    // Both angles go straight into the fields, without the clamps of the setters and without
    // Store.
    fAngleStart = aReader.ReadFiniteSingle("start angle");
    fAngleGap = aReader.ReadFiniteSingle("sweep angle");
}

TJsonObject TQDXBaseSector::WriteJson() const {
    TJsonObject json = TQDXRoundItem::WriteJson();
    // ReadJson looks the values up under these exact names, so renaming one breaks the reading of
    // saved documents.
    json["StartAngle"] = fAngleStart;
    json["SweepAngle"] = fAngleGap;
    return json;
}

void TQDXBaseSector::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDXRoundItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    fAngleStart = StoredSingle(json, "StartAngle");
    fAngleGap = StoredSingle(json, "SweepAngle");
}

// --- SVG

void TQDXBaseSector::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                              float aFactor, bool aID) {
    (void)aDefs;
    // An SVG arc whose two end points coincide is not drawn, so a full sweep has to be written as
    // a circle.
    if (fAngleGap == 360.0f) {
        aElements += CircleElements(aType, aFactor, aID);
        return;
    }
    const QString paint = RoundPaint(*this, fFill, fBackColor, fLineType, aFactor, true);
    // An empty paint string ends the export here, and the slice adds no element.
    if (paint.isEmpty()) return;
    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    const float cx = GetMM(fBaseX), cy = GetMM(fBaseY), r = GetMM(fBaseRadioX);
    const float a = CalcStart() * kDegToRad, b = fAngleGap * kDegToRad;
    TSvgOutline slice(GetPenWidth());
    slice.MoveTo(cx, cy);
    slice.OvalArcTo(cx, cy, r, r, a, b);
    slice.Close();
    // For a wide pen the collected outline writes the elements itself. Otherwise it is dropped and
    // the path is put together below from the same centre, radius and angles.
    if (slice.Wide()) {
        aElements += slice.WideElements(GetSVGID(aID), fFill, fBackColor, fColor, fLineType,
                                        TStrokeStyle::TCap::tcFlat, aFactor, aType);
        return;
    }
    const auto point = [&](float t) {
        return val(cx + r * std::cos(t)) + QLatin1Char(',') + val(cy + r * std::sin(t));
    };
    // The path runs from the centre to the arc start, along the arc and back. Centre 10,10, radius
    // 5, start 0 and sweep 90 at factor 1 give M 10,10, L 15,10, then the arc to 10,15. The
    // large-arc flag is 1 above 180 degrees, as SVG would otherwise take the shorter way round;
    // the flag after it is fixed at 1 for clockwise.
    aElements.append(QStringLiteral("<path") + GetSVGID(aID) + QStringLiteral(" d=\"M") + val(cx) +
                     QLatin1Char(',') + val(cy) + QStringLiteral(" L") + point(a) +
                     QStringLiteral(" A") + val(r) + QLatin1Char(',') + val(r) +
                     QStringLiteral(" 0 ") + (fAngleGap > 180.0f ? u'1' : u'0') +
                     QStringLiteral(",1 ") + point(a + b) + QStringLiteral(" Z") + paint);
}

// --- inspector slots

TQDXPropValue TQDXBaseSector::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    // A null aNew just reads the slot. After a write the stored value is returned, not the one
    // asked for: a start of 400 comes back as 360. Slots of other kinds give an empty value.
    switch (aProp) {
    case TQDXKindProp::kpSectorStart:
        if (aNew) SetAngleStart(PropFloat(*aNew));
        return StartAngle();
    case TQDXKindProp::kpSectorGap:
        if (aNew) SetAngleGap(PropFloat(*aNew));
        return SweepAngle();
    default:
        return {};
    }
}

} // namespace qdx
