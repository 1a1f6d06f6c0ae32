// The dimension kind: style binding, setters, the shown text and geometry.

#include "runtime/items/dim.h"

#include "runtime/core/units.h"
#include "runtime/data/number_format.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/items/point_chain.h"
#include "runtime/items/round_shapes.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/label.h"

#include <QLocale>

#include "runtime/core/stored_enums.h"
#include "runtime/describe/json_members.h"
#include "runtime/items/item_records.h"
#include "runtime/items/kind_prop_values.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace qdx {

namespace {

// An empty format means two decimals: 12.5 reads 12.50, or 12,50 under a locale with a decimal
// comma.
QString Formatted(const QString& aFormat, double aValue) {
    return FormatFloat(aFormat.isEmpty() ? QStringLiteral("0.00") : aFormat, aValue,
                       TQDXFormatSettings::FromLocale(QLocale()));
}

// Distance from (aX, aY) to the segment a–b, to its foot point rounded to whole base units.
int64_t SegmentDistance(int64_t aX, int64_t aY, const TQDXPto& a, const TQDXPto& b) {
    const double dx = double(b.bX() - a.bX()), dy = double(b.bY() - a.bY());
    const double len2 = dx * dx + dy * dy;
    double t = 0;
    // Points that coincide leave t at 0, which avoids a division by zero and measures to a. The
    // clamp keeps the foot on the segment: from (0,0) to (10,0), the point (15,0) gives t = 1.5,
    // cut to 1, and a distance of 5.
    if (len2 > 0) t = std::clamp(((aX - a.bX()) * dx + (aY - a.bY()) * dy) / len2, 0.0, 1.0);
    const int64_t fx = a.bX() + RoundHalfEven(t * dx), fy = a.bY() + RoundHalfEven(t * dy);
    return TDraw2D::Distance(aX, aY, fx, fy);
}

// The flag is stored and shown nowhere; the user text shows only while the value is not
// measured.
struct TDimStored {
    // For settings that change the shown text or its layout, and so need a recalculation.
    static constexpr TQDXStored<TQDXBaseDim> kLayout{.report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseDim> kUnshown{.reach = TQDXReach::rcNone};
};

} // namespace

TQDXBaseDim::TQDXBaseDim(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBaseDim(aOwner, TQDDimType::dmtHorz, aPreview) {}

TQDXBaseDim::TQDXBaseDim(TQDXBaseLabel* aOwner, TQDDimType aType, bool aPreview)
    : TQDXBaseItem(aOwner, TQDXItemType::itDim, aPreview) {
    IniDim(aType);
}

TQDXBaseDim::TQDXBaseDim(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, TQDDimType aType, bool aPreview)
    : TQDXBaseItem(aOwner, TQDXItemType::itDim, aLayer, aPreview) {
    IniDim(aType);
}

void TQDXBaseDim::IniDim(TQDDimType aType) {
    fDimType = aType;
    fDimStyle = fOwner->GetActiveDimStyle();
    fIdDim = 0;
    fDimExt = false;
    fTextMeasure = true;
    fText.clear();
    fDText.clear();
    fCalcBusy = false;
    // A width of zero keeps BoundPainted from adding a text box before the text has been measured.
    fTxtWidth = 0;
    fAngleText = 0;
    fRatio = 1.0;
    fTxtX = fTxtY = fPTxtX = fPTxtY = 0;
}

// --- setters; none records an undo command

void TQDXBaseDim::SetDimStyle(TQDXDimStyle* aValue) {
    // A dimension always has a style.
    if (aValue == nullptr || aValue == fDimStyle) return;
    // The style and its id change in one step, so the id kept here matches the bound style.
    Change(TDimStored::kLayout, [&] {
        fDimStyle = aValue;
        fIdDim = aValue->ID();
    });
}

void TQDXBaseDim::SetDimExt(bool aValue) {
    Store(TDimStored::kUnshown, fDimExt, aValue);
}

void TQDXBaseDim::SetText(const QString& aValue) {
    // Text set while the value is measured is kept without a recalculation. It comes into view
    // when SetTextMeasure turns measuring off, since that always takes the layout path.
    Store(fTextMeasure ? TDimStored::kUnshown : TDimStored::kLayout, fText, aValue);
}

void TQDXBaseDim::SetTextMeasure(bool aValue) {
    Store(TDimStored::kLayout, fTextMeasure, aValue);
}

// --- the shown text

bool TQDXBaseDim::AngleArc(TDimArc& aArc) const {
    // Point 7 is passed between 5 and 6 because it is the point the arc runs through, while the
    // other two are its ends. On false the arc must not be used: MeasuredText puts in another
    // centre and BoundPainted leaves the arc out.
    const TQDXPto p5 = GetPoint(5), p6 = GetPoint(6), p7 = GetPoint(7);
    return TDraw2D::ArcThreePoints(p5.bX(), p5.bY(), p7.bX(), p7.bY(), p6.bX(), p6.bY(), aArc.cx,
                                   aArc.cy, aArc.r, aArc.start, aArc.end, aArc.sweep,
                                   aArc.clockWise);
}

QString TQDXBaseDim::MeasuredText() const {
    // Without a style the prefix and suffix are empty and Formatted uses its default.
    const QString prefix = fDimStyle ? fDimStyle->Prefix() : QString();
    const QString suffix = fDimStyle ? fDimStyle->Suffix() : QString();
    const QString format = fDimStyle ? fDimStyle->Format() : QString();
    if (fDimType == TQDDimType::dmtAngle) {
        const TQDXPto p5 = GetPoint(5), p6 = GetPoint(6), p7 = GetPoint(7);
        TDimArc arc;
        if (!AngleArc(arc)) {
            // With no arc through the three points, point 8 serves as the vertex of the angle.
            arc.cx = GetPoint(8).bX();
            arc.cy = GetPoint(8).bY();
        }
        const int64_t cx = arc.cx, cy = arc.cy;
        const auto angleOf = [&](const TQDXPto& p) {
            return TDraw2D::NormalizeAngle(std::atan2(double(p.bY() - cy), double(p.bX() - cx)));
        };
        const double a5 = angleOf(p5), a6 = angleOf(p6), a7 = angleOf(p7);
        const auto turn = [](double d) { return d < 0 ? d + 2 * std::numbers::pi : d; };
        // Chooses the sweep between 5 and 6 that contains point 7. With 5 at 10°, 6 at 100° and 7
        // at 50°, the turn of 90 reaches past 40 and the value is 90. With 7 at 200° it does not
        // reach 190, so the value is -90, which the next line lifts to 270.
        double value = turn(a6 - a5) >= turn(a7 - a5) ? a6 - a5 : a5 - a6;
        if (value < 0) value += 2 * std::numbers::pi;
        // A suffix from the style replaces the degree sign; it is not added to it.
        return prefix + Formatted(format, value * 180 / std::numbers::pi) +
               (suffix.isEmpty() ? QStringLiteral("°") : suffix);
    }
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    int64_t length = TDraw2D::Distance(p1.bX(), p1.bY(), p2.bX(), p2.bY());
    // For this type points 1 and 2 are taken as one radius apart, so a distance of 25 is shown as
    // 50.
    if (fDimType == TQDDimType::dmtDiameter2) length *= 2;
    QString symbol;
    if (fDimType == TQDDimType::dmtRadial1 || fDimType == TQDDimType::dmtRadial2)
        symbol = QStringLiteral("R");
    if (fDimType == TQDDimType::dmtDiameter1 || fDimType == TQDDimType::dmtDiameter2)
        symbol = QStringLiteral("Ø");
    // The real size: a drawing at 1:10 shows what the drawn object measures.
    return (prefix.isEmpty() ? symbol : prefix) + Formatted(format, GetValue(length, Units())) +
           suffix;
}

// Refreshes fDText, from which BoundPainted decides whether there is a text to bound. Run it after
// a change to the points, the style or the text, or the old wording stays.
void TQDXBaseDim::CalcValues(int16_t aMode) {
    (void)aMode;
    if (fTextMeasure)
        fDText = MeasuredText();
    else if (fDText != fText)
        fDText = fText;
}

// --- geometry

void TQDXBaseDim::UpdateBounds() {
    // The read's end binds the style and bounds every dimension.
    if (fOwner->HasState(TQDXLabelState::lsReading)) return;
    // Must come first: BoundPainted only widens the rectangle that is already in fBoundsRect.
    TQDXBaseItem::UpdateBounds();
    BoundPainted();
    // While fCalcBusy is set no further recalculation is asked for, so one that ends up here again
    // does not start another.
    if (!fCalcBusy) StateCalc();
}

void TQDXBaseDim::BoundPainted() {
    // Points up to number 8 are read below, so a dimension with fewer keeps the plain bounds.
    if (fPoints.size() < 8) return;
    TQDXRect& b = fBoundsRect;
    // Rounds outward so that a fraction is not cut off: x = 10.2 can move Left down to 10 and
    // Right up to 11.
    const auto widen = [&b](double x, double y) {
        b.Left = std::min(b.Left, static_cast<int64_t>(std::floor(x)));
        b.Top = std::min(b.Top, static_cast<int64_t>(std::floor(y)));
        b.Right = std::max(b.Right, static_cast<int64_t>(std::ceil(x)));
        b.Bottom = std::max(b.Bottom, static_cast<int64_t>(std::ceil(y)));
    };
    const auto point = [&](int32_t aIndex) {
        const TQDXPto p = GetPoint(aIndex);
        widen(double(p.bX()), double(p.bY()));
    };
    // A head's wings stay within its length of its tip.
    const double head =
        fDimStyle != nullptr ? double(fDimStyle->GetHeadSize()) * 1000.0 * DrawScale() : 0.0;
    // Adds a square reaching one head length to each side of the tip, which covers the head
    // whichever way it points.
    const auto tip = [&](int32_t aIndex) {
        const TQDXPto p = GetPoint(aIndex);
        widen(double(p.bX()) - head, double(p.bY()) - head);
        widen(double(p.bX()) + head, double(p.bY()) + head);
    };
    switch (fDimType) {
    case TQDDimType::dmtAngle: {
        TDimArc arc;
        if (AngleArc(arc)) {
            const double r = double(arc.r);
            // Sampled finely enough that the chords stay within a unit of the arc.
            const int steps = std::clamp(
                static_cast<int>(std::ceil(std::fabs(arc.sweep) * std::sqrt(r))), 8, 4096);
            // A quarter arc of radius 10000 takes ceil(1.571 * 100) = 158 steps, and its chords
            // stray about an eighth of a unit. The loop includes i == steps so that the end of the
            // arc is sampled too.
            for (int i = 0; i <= steps; ++i) {
                const double a = arc.start + arc.sweep * i / steps;
                widen(double(arc.cx) + r * std::cos(a), double(arc.cy) + r * std::sin(a));
            }
        }
        // Outside the test above, so the two ends are covered even when no arc could be found.
        tip(5);
        tip(6);
        break;
    }
    case TQDDimType::dmtRadial1:
    case TQDDimType::dmtDiameter1:
        for (const int32_t i : {1, 2, 3, 4})
            point(i);
        tip(1);
        tip(2);
        break;
    case TQDDimType::dmtRadial2:
    case TQDDimType::dmtDiameter2:
        // Unlike the first radial and diameter types, these leave out point 1 and have a head at
        // point 2 alone.
        for (const int32_t i : {2, 3, 4})
            point(i);
        tip(2);
        break;
    default:
        for (const int32_t i : {3, 4, 5, 6, 7, 8})
            point(i);
        tip(5);
        tip(6);
        break;
    }
    // Until a text has been set and measured, the lines and heads alone make up the bounds.
    if (fDText.isEmpty() || fTxtWidth <= 0) return;
    // The text's box, turned about its anchor: the screen's baseline start and the printer's
    // top-left corner.
    const double scale = DrawScale();
    // Ascent and descent are scaled here, while the box below takes fTxtWidth as it stands.
    const double ascent = fTxtAscent * scale, descent = fTxtDescent * scale;
    const double c = std::cos(double(fAngleText)), s = std::sin(double(fAngleText));
    const auto box = [&](int64_t x, int64_t y, double aTop, double aBottom) {
        // Turns the four corners about the anchor. At a quarter turn c is 0 and s is 1, so the
        // corner u = 100, v = 0 lands at (x, y + 100).
        for (const double u : {0.0, double(fTxtWidth)})
            for (const double v : {aTop, aBottom})
                widen(double(x) + u * c - v * s, double(y) + u * s + v * c);
    };
    // From a baseline the text reaches up by the ascent and down by the descent; from a top-left
    // corner it reaches down by their sum.
    box(fTxtX, fTxtY, -ascent, descent);
    box(fPTxtX, fPTxtY, 0, ascent + descent);
}

void TQDXBaseDim::Move(float aX, float aY, TQDXMoveOpt aOpt) {
    TQDXBaseItem::Move(aX, aY, aOpt);
    // Asked for after the points have moved, so that the recalculation works from their new
    // positions.
    StateCalc();
}

bool TQDXBaseDim::Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) {
    (void)aFlag;
    const auto hit = [&](int32_t a, int32_t b) {
        return SegmentDistance(aX, aY, GetPoint(a), GetPoint(b)) <= aGap;
    };
    // The arc is tested as its two chords, 5 to 7 and 7 to 6, so the gap is measured to those and
    // not to the curve. Extension lines and text do not count as a hit for any type.
    if (fDimType == TQDDimType::dmtAngle) return hit(5, 7) || hit(7, 6);
    return hit(5, 6);
}

bool TQDXBaseDim::CheckPoint(int64_t aX, int64_t aY, int32_t aGap, TQDXSnap aSnap, TQDXRef& aRef) {
    const TQDXPto p5 = GetPoint(5), p6 = GetPoint(6);
    // The distance test runs first, so SnapTo is not called with aRef for a point out of reach.
    const auto snap = [&](int64_t x, int64_t y) {
        return NearCentre(aX, aY, x, y, aGap) && SnapTo(aRef, x, y, TQDRefType::rtyRect);
    };
    switch (aSnap) {
    case TQDXSnap::snMiddle:
        // Adds half the difference to point 5, and the integer division drops the fraction toward
        // zero: from 0 to 5 gives 2, from 5 to 0 gives 3.
        return snap(p5.bX() + (p6.bX() - p5.bX()) / 2, p5.bY() + (p6.bY() - p5.bY()) / 2);
    case TQDXSnap::snEnd:
        // Point 5 is tried first and wins when both ends are within reach.
        return snap(p5.bX(), p5.bY()) || snap(p6.bX(), p6.bY());
    default:
        return false;
    }
}

void TQDXBaseDim::CheckFit(int64_t& aLeft, int64_t& aRight, int64_t& aTop, int64_t& aBottom) const {
    // Grows the limits the caller passes in, so they must hold starting values.
    const auto widen = [&](int32_t aIndex) {
        const TQDXPto p = GetPoint(aIndex);
        point_chain::Widen(p.bX(), p.bY(), 0, aLeft, aRight, aTop, aBottom);
    };
    if (fDimType == TQDDimType::dmtAngle)
        for (const int32_t i : {5, 6, 7})
            widen(i);
    // Runs for an angle too, on top of its points 5 to 7; widening by point 7 twice changes
    // nothing.
    widen(7);
    widen(8);
}

// Point 7 for an angle, else the midpoint of the dimension line, halved toward zero.
TQDXBase TQDXBaseDim::CenterPoint() const {
    if (fDimType == TQDDimType::dmtAngle)
        return TQDXBase::Create(GetPoint(7).bX(), GetPoint(7).bY());
    const TQDXPto p5 = GetPoint(5), p6 = GetPoint(6);
    return TQDXBase::Create(p5.bX() + (p6.bX() - p5.bX()) / 2, p5.bY() + (p6.bY() - p5.bY()) / 2);
}

// --- inspector rows

void TQDXBaseDim::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    // Intersects with the sets passed in, so rows that were already ruled out do not come back.
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iyTwoPoint};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyDim, TQDXInsType::iyDimStyle};
}

void TQDXBaseDim::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                TJsonArray& jA) {
    TQDXBaseItem::JsonInspector(aBase, aTypes, jA);
    const auto wanted = [&](TQDXInsType aType) {
        // A row already in the array is left alone, so when several dimensions fill the same array
        // the first one supplies the values.
        return aTypes.Contains(aType) && TJSONUtils::NotPropExists(jA, kKindItem, Ord(aType));
    };
    if (wanted(TQDXInsType::iyDimStyle)) TJSONUtils::AddPropDimStyle(jA, fOwner->DimIdx(fDimStyle));
    if (wanted(TQDXInsType::iyDim)) TJSONUtils::AddPropDim(jA, fText, fTextMeasure);
}

// --- inspector slots

TQDXPropValue TQDXBaseDim::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    switch (aProp) {
    case TQDXKindProp::kpTextMeasure:
        // A null aNew only reads. A new value goes through the setter, so its change handling
        // applies, and the value returned is the one then stored.
        if (aNew) SetTextMeasure(PropBool(*aNew));
        return TextMeasure();
    case TQDXKindProp::kpDimText:
        if (aNew) SetText(PropText(*aNew));
        return GetText();
    // The empty value tells the caller that this kind does not have the property.
    default:
        return {};
    }
}

} // namespace qdx
