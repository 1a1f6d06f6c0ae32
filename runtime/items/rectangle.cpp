// The rectangle kind: radius and line type, picking and snapping, records, inspector rows and
// its SVG element.

#include "runtime/items/rectangle.h"

#include "runtime/core/units.h"
#include "runtime/describe/json_stored.h"
#include "runtime/describe/svg_outline.h"
#include "runtime/editing/offset_shapes.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/items/item_records.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "runtime/model/stored_range.h"
#include "runtime/model/undo_props.h"

#include <algorithm>

namespace qdx {

namespace {

// A square window of aGap around v, edges included.
bool Near(int64_t aCoord, int64_t aValue, int32_t aGap) {
    return aValue - aGap <= aCoord && aCoord <= aValue + aGap;
}

// The result is true in every case, so CheckPoint can return this call directly or chain it as the
// last operand of a condition. The point is set before FindRef runs on the reference.
bool Snap(TQDXRef& aRef, int64_t aX, int64_t aY, TQDRefType aType) {
    aRef.bX = aX;
    aRef.bY = aY;
    aRef.FindRef(aType);
    return true;
}

// Descriptors handed to Store by the setters; each pairs a field with the undo step that belongs
// to it.
struct TRectangleStored {
    static constexpr TQDXStored<TQDXBaseRectangle> kRadius{
        .undo = UndoBaseValue<TQDXBaseValueSlot::bvRadius>};
    static constexpr TQDXStored<TQDXBaseRectangle> kLineType{
        .undo = UndoEnum<TQDXEnumSlot::esLineType>};
};

} // namespace

TQDXBaseRectangle::TQDXBaseRectangle(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDX2DItem(aOwner, TQDXItemType::itRectangle, aPreview) {
    IniRect();
}

TQDXBaseRectangle::TQDXBaseRectangle(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDX2DItem(aOwner, TQDXItemType::itRectangle, aLayer, aPreview) {
    IniRect();
}

// Shared by both constructors. It assigns the fields directly instead of going through Store, so
// none of the undo steps named above is involved while the item is being built.
void TQDXBaseRectangle::IniRect() {
    fRadio = 0;
    fLineType = TQDLineType::iiSolid;
}

// --- radius and line type

float TQDXBaseRectangle::GetRadio() const {
    // Converts base units to label units, the counterpart of the SetVal call in SetRadio.
    return fOwner->GetVal(fRadio, false);
}

float TQDXBaseRectangle::GetMMRadio() const {
    if (fRadio == 0) return 0;
    return FromBase(fRadio);
}

// Stores the value without limiting it. SetRadio and KeepReadBounds bring it into range first, and
// a new caller has to do the same, for instance with RadiusInRange.
void TQDXBaseRectangle::SetBaseRadio(int32_t aValue) {
    Store(TRectangleStored::kRadius, fRadio, aValue);
}

int32_t TQDXBaseRectangle::RadiusInRange(int32_t aBase) const {
    // Half a height is never negative: square corners (most boxes) need no conversion.
    if (aBase <= 0) return aBase;
    // The half height is converted to base units so that both sides compare in the same unit. With
    // a half height of 500 base units, 700 becomes 500 and 300 stays 300.
    return std::min(aBase, fOwner->SetVal(GetHeight() / 2, false));
}

// Tells whether a quarter turn can be undone by turning back. With width 10, height 40 and radius
// 15 the radius fits now, but after a turn the height is 10 and the radius is cut to 5. Turning
// back would not restore the 15, so the answer is false.
bool TQDXBaseRectangle::TurnsBack() const {
    if (!PointsInOrder()) return false;
    return fRadio <= 0 || std::min(fRadio, fOwner->SetVal(GetWidth() / 2, false)) == fRadio;
}

void TQDXBaseRectangle::SetRadio(float aValue) {
    // Only the height limits the radius; a negative one is kept as given.
    const float half = GetHeight() / 2;
    // The limit is applied in label units, before the conversion to base units; RadiusInRange
    // applies the same rule to values that are already in base units.
    if (aValue > half) aValue = half;
    SetBaseRadio(fOwner->SetVal(aValue, false, "Radio"));
}

void TQDXBaseRectangle::SetLineType(TQDLineType aValue) {
    Store(TRectangleStored::kLineType, fLineType, aValue);
}

// --- geometry

void TQDXBaseRectangle::UpdateBounds() {
    BoundsChanged();
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    // Points 1 and 2 may lie in either order, so the smaller and larger coordinates are sorted out
    // here. The bounds then have Left <= Right and Top <= Bottom whichever corner was set first.
    fBoundsRect = TQDXRect::Create(std::min(p1.bX(), p2.bX()), std::min(p1.bY(), p2.bY()),
                                   std::max(p1.bX(), p2.bX()), std::max(p1.bY(), p2.bY()));
    // Every change of the size ends here.
    KeepReadBounds();
}

// Works from fBoundsRect, so it is only current after UpdateBounds has run. Half the extent is
// added to the near edge, which avoids summing two large coordinates.
TQDXBase TQDXBaseRectangle::CenterPoint() const {
    const TQDXRect& r = fBoundsRect;
    return TQDXBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

bool TQDXBaseRectangle::Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) {
    return PickOutline(aX, aY, aGap, aFlag);
}

// Looks for a snap point of the requested kind within aGap of the position aX, aY. On a hit, Snap
// writes the exact point to aRef and the result is true; on a miss the result is false and the
// position in aRef is left alone.
bool TQDXBaseRectangle::CheckPoint(int64_t aX, int64_t aY, int32_t aGap, TQDXSnap aSnap,
                                   TQDXRef& aRef) {
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    const int64_t x1 = p1.bX(), y1 = p1.bY(), x2 = p2.bX(), y2 = p2.bY();
    // Works for corners in either order, but the division truncates toward zero: from 0 to 5 the
    // middle is 2, from 5 to 0 it is 3.
    const int64_t mx = x1 + (x2 - x1) / 2;
    const int64_t my = y1 + (y2 - y1) / 2;
    const auto nearX = [&](int64_t v) { return Near(aX, v, aGap); };
    const auto nearY = [&](int64_t v) { return Near(aY, v, aGap); };
    constexpr TQDRefType kRect = TQDRefType::rtyRect;
    switch (aSnap) {
    case TQDXSnap::snMiddle:
        // Tries the middles of the two horizontal edges first. If neither is near, control falls
        // through to the vertical edges, because in a small rectangle the position can be close to
        // mx and still belong to a side.
        if (nearX(mx)) {
            if (nearY(y1)) return Snap(aRef, mx, y1, kRect);
            if (nearY(y2)) return Snap(aRef, mx, y2, kRect);
        }
        if (nearY(my)) {
            if (nearX(x1)) return Snap(aRef, x1, my, kRect);
            if (nearX(x2)) return Snap(aRef, x2, my, kRect);
        }
        return false;
    case TQDXSnap::snCenter:
        // Short-circuiting matters here: Snap changes aRef, so it may run only after both
        // coordinates have matched.
        return nearX(mx) && nearY(my) && Snap(aRef, mx, my, TQDRefType::rtyCircle);
    case TQDXSnap::snEnd:
        // Rounded corners leave no corner point to snap to.
        if (fRadio != 0) return false;
        // In a rectangle narrower than the window both sides can match, and the side of point 1
        // wins. The else loses nothing, since the other side would be tested against the same two
        // y values.
        if (nearX(x1)) {
            if (nearY(y1)) return Snap(aRef, x1, y1, kRect);
            if (nearY(y2)) return Snap(aRef, x1, y2, kRect);
        } else if (nearX(x2)) {
            if (nearY(y2)) return Snap(aRef, x2, y2, kRect);
            if (nearY(y1)) return Snap(aRef, x2, y1, kRect);
        }
        return false;
    case TQDXSnap::snPerpendicular: {
        // A reference point of -1, -1 stands for no starting point, and without one there is no
        // perpendicular to drop.
        if (aRef.lbX == -1 && aRef.lbY == -1) return false;
        // The four edges in order around the outline, starting at point 1. If several feet lie
        // within the window, the first edge in this order wins.
        const int64_t edges[4][4] = {
            {x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
        for (const auto& e : edges) {
            int32_t xi = 0, yi = 0;
            // xi and yi are used only when the call succeeds. For corners 0, 0 and 100, 50 and a
            // reference point at 30, 80, the feet on the horizontal edges are 30, 0 and 30, 50;
            // the one near the position is taken.
            if (TDraw2D::LinePerpenFromPoint(e[0], e[1], e[2], e[3], aRef.lbX, aRef.lbY, true, xi,
                                             yi) &&
                nearX(xi) && nearY(yi))
                return Snap(aRef, xi, yi, kRect);
        }
        return false;
    }
    default:
        return false;
    }
}

// Adds a rectangle at distance aDist from this one, on the side where the point aPx, aPy lies.
// Returns nullptr, with nothing added, when no usable box results.
TQDXBaseItem* TQDXBaseRectangle::OffsetCopy(int64_t aDist, int64_t aPx, int64_t aPy) {
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    // A filled rectangle is hit anywhere inside, an unfilled one only along its outline.
    const bool inward = Pick(aPx, aPy, 0, false);
    const std::optional<TOffsetBox> box =
        OffsetRectangle(p1.bX(), p1.bY(), p2.bX(), p2.bY(), aDist, inward);
    // The far corner is checked separately, because x and w can each be in range while their sum
    // is not. The size has its own limits as well.
    if (!box || !CoordsInRange({box->x, box->y, box->w, box->h}) ||
        !CoordsInRange({box->x + box->w, box->y + box->h}) || !SizeInRange(box->w, box->h))
        return nullptr;
    // Only the box is passed on; this item's radius, line type and colours are not part of the
    // call.
    return QDXLab()->AddBaseRectangle(box->x, box->y, box->w, box->h);
}

// --- inspector rows

void TQDXBaseRectangle::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    // Intersects instead of assigning: a row stays only if the caller's set already held it, so
    // successive calls on several items narrow the sets to what they share.
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID,       TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iy2D,       TQDXInsTypeBase::iyBack,
                                   TQDXInsTypeBase::iyTwoPoint, TQDXInsTypeBase::iyBorder,
                                   TQDXInsTypeBase::iyRadio,    TQDXInsTypeBase::iyWidthHeight};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyLine};
}

void TQDXBaseRectangle::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                      TJsonArray& jA) {
    // The base adds its rows first. Each block below then checks that jA does not hold its row
    // yet, so an array that already has one does not get it twice.
    TQDX2DItem::JsonInspector(aBase, aTypes, jA);
    if (aBase.Contains(TQDXInsTypeBase::iyBorder) && aTypes.Contains(TQDXInsType::iyLine) &&
        TJSONUtils::NotPropExists(jA, kKindItem, Ord(TQDXInsType::iyLine)))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    if (aBase.Contains(TQDXInsTypeBase::iyWidthHeight) &&
        TJSONUtils::NotPropExists(jA, kKindBase, Ord(TQDXInsTypeBase::iyWidthHeight)))
        TJSONUtils::AddPropWidthHeight(jA, GetWidth(), GetHeight(), DrawScale(), 0, 0, LabelW(),
                                       LabelH(), Units());
    if (aBase.Contains(TQDXInsTypeBase::iyRadio) &&
        TJSONUtils::NotPropExists(jA, kKindBase, Ord(TQDXInsTypeBase::iyRadio))) {
        // The limit is taken at paper size, not at the drawing scale.
        const TQDXMeasure* m = fOwner->Measure();
        // On a label of 100 by 60 base units the row offers up to 50. A value above half this
        // rectangle's own height is still cut in SetRadio.
        const int64_t max = std::max(m->BaseWidth() / 2, m->BaseHeight() / 2);
        TJSONUtils::AddPropRadio(jA, 0, max, GetRadio(), 1, DrawScale(), TQDXInsTypeBase::iyRadio,
                                 Units());
    }
}

// --- binary record: type number, 2D record, line type, radius

void TQDXBaseRectangle::WriteData(TBinaryWriter& aWriter) const {
    // ReadData does not read this number; it begins with the 2D record. The fields after it must
    // be written in the order in which ReadData takes them.
    aWriter.WriteInt32(Ord(TQDXItemType::itRectangle));
    TQDX2DItem::WriteData(aWriter);
    aWriter.WriteInt32(Ord(fLineType));
    aWriter.WriteInt32(fRadio);
}

void TQDXBaseRectangle::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    // The 2D record has to come first, because RadiusInRange measures the radius against the
    // height of this item.
    TQDX2DItem::ReadData(aVersion, aReader, aReadType);
    fLineType = LineTypeOf(aReader.ReadInt32());
    fRadio = RadiusInRange(aReader.ReadInt32());
}

// --- JSON

TJsonObject TQDXBaseRectangle::WriteJson() const {
    TJsonObject json = TQDX2DItem::WriteJson();
    // The ordinal of the enum is stored, so renumbering its values would change the meaning of
    // labels already saved.
    json["LineType"] = Ord(fLineType);
    json["Radio"] = LengthJson(fRadio, UnitFactor(Units()));
    return json;
}

void TQDXBaseRectangle::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    // As in the binary record, the base is read first so that the height is known when the radius
    // is limited.
    TQDX2DItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    fLineType = LineTypeOf(json.Int<int32_t>("LineType"));
    // The radius is stored as 32-bit base units of the display unit.
    fRadio = RadiusInRange(StoredLength<int32_t>(json, "Radio", UnitFactor(Units())));
}

// --- SVG

void TQDXBaseRectangle::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                                 float aFactor, bool aID) {
    (void)aDefs;
    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    const QString radius =
        GetRadio() != 0 ? QStringLiteral(" rx=\"") + val(GetMMRadio()) + QStringLiteral("\" ")
                        : QString();
    const QString fill = fFill ? TExSVG::GetFillColor(fBackColor, true) + QLatin1Char(' ')
                               : QStringLiteral(" fill=\"none\" ");
    // The element is placed at its top-left corner, which point 1 is only once normalised; its
    // outline runs where the screen and the printer draw it.
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    const TSvgBoxFrame frame =
        FrameInside(FromBase(std::min(p1.bX(), p2.bX())), FromBase(std::min(p1.bY(), p2.bY())),
                    GetWidthMM(), GetHeightMM(), GetPenWidth(), fFill && Alpha() != 0);
    const QString box = QStringLiteral(" x=\"") + val(frame.x) + QStringLiteral("\" y=\"") +
                        val(frame.y) + QStringLiteral("\" width=\"") + val(frame.w) +
                        QStringLiteral("\" height=\"") + val(frame.h) + QStringLiteral("\" ");
    // A covered frame becomes a single rectangle filled with the line colour and without a stroke;
    // the background colour and the line type play no part.
    if (frame.fCovered) {
        aElements.append(QStringLiteral("<rect") + GetSVGID(aID) + box + radius +
                         TExSVG::GetFillColor(fColor, true) +
                         QStringLiteral(" stroke-width=\"0\"/>"));
        return;
    }
    // Rounded corners a wide pen would turn inside out.
    const double r = GetRadio() != 0 ? GetMMRadio() : 0;
    const TSvgOutline outline =
        TSvgOutline::Box(frame.x, frame.y, frame.w, frame.h, r, r, GetPenWidth());
    // A wide outline is written by WideElements, possibly as several elements, and replaces the
    // plain element below.
    if (outline.Wide()) {
        aElements += outline.WideElements(GetSVGID(aID), fFill, fBackColor, fColor, fLineType,
                                          TStrokeStyle::TCap::tcFlat, aFactor, aType);
        return;
    }
    const QString shape = QStringLiteral("<rect") + GetSVGID(aID) + box + radius;
    // The stroke width is given in millimetres and uses its own fixed export type, whereas the box
    // and radius follow aType.
    aElements.append(
        shape + fill + TExSVG::GetLineColor(fColor) + QStringLiteral(" stroke-width=\"") +
        TExSVG::GetValUnit(GetPenWidth(), aFactor, TQDXUnits::unMM, TQDXExportSVG::svCurUnitNoMed) +
        QLatin1Char('"') + TExSVG::GetLineStyle(fLineType) + QStringLiteral("/>"));
}

} // namespace qdx
