// The box, the centre cache and the records shared by the circle, the ellipse and the sector.

#include "runtime/items/round_item.h"

#include "runtime/core/units.h"
#include "runtime/describe/svg_outline.h"
#include "runtime/items/item_records.h"
#include "runtime/items/round_shapes.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_props.h"

namespace qdx {

namespace {

// A centre set moves the box, from which UpdateBounds takes the centre and radii again.
struct TRoundStored {
    // Has no .then step, unlike the centre entries, because the box does not depend on the line
    // type.
    static constexpr TQDXStored<TQDXRoundItem> kLineType{.undo =
                                                             UndoEnum<TQDXEnumSlot::esLineType>};
    static constexpr TQDXStored<TQDXRoundItem> kCenterX{.undo = UndoFloat<TQDXFloatSlot::fsCenterX>,
                                                        .then = &TQDXRoundItem::UpdateBounds};
    static constexpr TQDXStored<TQDXRoundItem> kCenterY{.undo = UndoFloat<TQDXFloatSlot::fsCenterY>,
                                                        .then = &TQDXRoundItem::UpdateBounds};
};

} // namespace

TQDXRoundItem::TQDXRoundItem(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aRound, bool aPreview)
    : TQDX2DItem(aOwner, aType, aPreview), fRound(aRound) {}

TQDXRoundItem::TQDXRoundItem(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aRound,
                             TQDXLayer* aLayer, bool aPreview)
    : TQDX2DItem(aOwner, aType, aLayer, aPreview), fRound(aRound) {}

void TQDXRoundItem::SetLineType(TQDLineType aValue) {
    Store(TRoundStored::kLineType, fLineType, aValue);
}

// --- box and cache

void TQDXRoundItem::UpdateBounds() {
    // The base class goes first, so the cache is taken from the points as it leaves them. Code
    // that moves points 1 or 2 has to end up here, or the cached centre and radii go stale.
    TQDX2DItem::UpdateBounds();
    const TQDXRoundBox box = RoundBox(*this);
    fBaseX = box.cx;
    fBaseY = box.cy;
    fBaseRadioX = static_cast<int32_t>(box.rx);
    // For a round kind the box height plays no part in the radius: a box 100 wide and 60 high
    // gives 50 for both radii.
    fBaseRadioY = static_cast<int32_t>(fRound ? box.rx : box.ry);
}

TQDXBase TQDXRoundItem::CenterPoint() const {
    return TQDXBase::Create(fBaseX, fBaseY);
}

void TQDXRoundItem::CheckBox(int64_t aRadioX, int64_t aRadioY) const {
    CheckRoundBox(fBaseX, fBaseY, aRadioX, aRadioY);
}

void TQDXRoundItem::PlaceBox(const TQDXStored<TQDXRoundItem>& aProp, int64_t aRadioX,
                             int64_t aRadioY) {
    // Throws before the points are touched, so a refused radius leaves the item as it was.
    CheckBox(aRadioX, aRadioY);
    // The new box is built on a copy, so it can be compared with the present points and dropped
    // without a call to Change. With the centre at 5000 and a radius of 2000 the points land on
    // 3000 and 7000, from which UpdateBounds gets 5000 and 2000 again.
    TQDXPtoA box = fPoints;
    box[0] = TQDXPto::DefineBase(fBaseX - aRadioX, fBaseY - aRadioY);
    box[1] = TQDXPto::DefineBase(fBaseX + aRadioX, fBaseY + aRadioY);
    if (box == fPoints) return;
    Change(aProp, [&] { AssignPoints(box); });
}

// --- centre

int32_t TQDXRoundItem::GetBaseCenterX() const {
    // Worked out from the points rather than read from the cache, so it follows them even before
    // UpdateBounds has run.
    return static_cast<int32_t>(RoundBox(*this).cx);
}

int32_t TQDXRoundItem::GetBaseCenterY() const {
    return static_cast<int32_t>(RoundBox(*this).cy);
}

float TQDXRoundItem::GetCenterX() const {
    // Halves in floats, whereas the cached centre is halved in whole base units.
    return GetPointX(1) + (GetPointX(2) - GetPointX(1)) / 2;
}

// A round kind measures its radius on the width, downward too.
float TQDXRoundItem::GetCenterY() const {
    const float half =
        fRound ? (GetPointX(2) - GetPointX(1)) / 2 : (GetPointY(2) - GetPointY(1)) / 2;
    return GetPointY(1) + half;
}

void TQDXRoundItem::SetCenterX(float aValue) {
    PlaceCentre(true, aValue);
}

void TQDXRoundItem::SetCenterY(float aValue) {
    PlaceCentre(false, aValue);
}

// The label at its drawn size limits the centre: at paper size a drawing's figures would be
// held in the first 1/scale of the sheet.
void TQDXRoundItem::PlaceCentre(bool aHorz, float aValue) {
    const int64_t base = CoordToBase(aValue, Units(), aHorz ? "CenterX" : "CenterY");
    // A reference into the cache, so the assignment inside the change below writes fBaseX or
    // fBaseY directly.
    int64_t& centre = aHorz ? fBaseX : fBaseY;
    // Compares the value asked for, before any clamping, with the cached centre.
    if (base == centre) return;
    // The entry picked here supplies the undo command for the axis, and its .then step rebuilds
    // the cache once the points have moved.
    Change(aHorz ? TRoundStored::kCenterX : TRoundStored::kCenterY, [&] {
        const int64_t radius = aHorz ? fBaseRadioX : fBaseRadioY;
        // The label limit comes first and the coordinate range last, so the range wins where the
        // two disagree. On a label 100000 wide, a radius of 20000 and a wish for 95000 give a
        // centre of 80000 and points at 60000 and 100000.
        centre = CentreInRange(ClampCentre(base, radius, aHorz ? LabelW() : LabelH()), radius);
        if (aHorz) {
            // Both points are set from the centre, so the figure moves without changing its
            // radius; moving only one would resize it.
            PlaceBaseX(1, centre - radius);
            PlaceBaseX(2, centre + radius);
        } else {
            PlaceBaseY(1, centre - radius);
            PlaceBaseY(2, centre + radius);
        }
    });
}

bool TQDXRoundItem::SnapCentre(int64_t aX, int64_t aY, int32_t aGap, TQDXRef& aRef) const {
    // SnapTo runs only when the cursor is near, so aRef stays untouched on a miss.
    return NearCentre(aX, aY, fBaseX, fBaseY, aGap) &&
           SnapTo(aRef, fBaseX, fBaseY, TQDRefType::rtyCircle);
}

// --- inspector rows

void TQDXRoundItem::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    // The sets are intersected, so this can only take rows away from what the caller passed in,
    // never add one.
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID,     TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iy2D,     TQDXInsTypeBase::iyBack,
                                   TQDXInsTypeBase::iyBorder, TQDXInsTypeBase::iyRadio,
                                   TQDXInsTypeBase::iyCenter};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyLine};
}

void TQDXRoundItem::AddCenterRow(TQDXInpectorBaseTypes aBase, TJsonArray& jA) const {
    // A centre row already in jA is left alone, so calling this again with the same array does not
    // add a second one.
    if (aBase.Contains(TQDXInsTypeBase::iyCenter) &&
        TJSONUtils::NotPropExists(jA, kKindBase, Ord(TQDXInsTypeBase::iyCenter)))
        TJSONUtils::AddPropCenter(jA, GetCenterX(), GetCenterY(), LabelW(), LabelH(), 1, 2,
                                  DrawScale(), Units());
}

void TQDXRoundItem::AddLineRow(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                               TJsonArray& jA) const {
    // Needs both the border group and the line type in the caller's sets; if either was masked
    // out, no row is written.
    if (aBase.Contains(TQDXInsTypeBase::iyBorder) && aTypes.Contains(TQDXInsType::iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
}

// --- records: type number, 2D record, line type

void TQDXRoundItem::WriteData(TBinaryWriter& aWriter) const {
    // ReadData does not read this number back: it begins with the 2D record, so the type number
    // must already be consumed when it is called.
    aWriter.WriteInt32(Ord(fItemType));
    TQDX2DItem::WriteData(aWriter);
    aWriter.WriteInt32(Ord(fLineType));
}

void TQDXRoundItem::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    // The reads must follow the order of WriteData, since the binary record has no names to find a
    // field by. The line type goes straight into the field, without Store and so without its undo
    // entry.
    TQDX2DItem::ReadData(aVersion, aReader, aReadType);
    fLineType = LineTypeOf(aReader.ReadInt32());
}

TJsonObject TQDXRoundItem::WriteJson() const {
    TJsonObject json = TQDX2DItem::WriteJson();
    // ReadJson looks the line type up under this same name and as a number, so the two must change
    // together.
    json["LineType"] = Ord(fLineType);
    return json;
}

void TQDXRoundItem::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDX2DItem::ReadJson(aVersion, aJson);
    fLineType = LineTypeOf(JsonMembers(aJson).Int<int32_t>("LineType"));
}

// --- SVG

QStringList TQDXRoundItem::CircleElements(TQDXExportSVG aType, float aFactor, bool aID) const {
    const QString paint = RoundPaint(*this, fFill, fBackColor, fLineType, aFactor, true);
    // An empty paint means neither fill nor pen, so no element is written at all.
    if (paint.isEmpty()) return {};
    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    // Both radii passed on are the horizontal one, which makes the oval a true circle.
    const double r = GetMM(fBaseRadioX);
    if (OvalTurnsInsideOut(r, r, GetPenWidth()))
        return TSvgOutline::Oval(GetMM(fBaseX), GetMM(fBaseY), r, r, GetPenWidth())
            .WideElements(GetSVGID(aID), fFill, fBackColor, fColor, fLineType,
                          TStrokeStyle::TCap::tcFlat, aFactor, aType);
    // The r attribute is left open on purpose: paint begins with the quote that closes it and ends
    // with the end of the tag.
    return {QStringLiteral("<circle") + GetSVGID(aID) + QStringLiteral(" cx=\"") +
            val(GetMM(fBaseX)) + QStringLiteral("\" cy=\"") + val(GetMM(fBaseY)) +
            QStringLiteral("\" r=\"") + val(GetMM(fBaseRadioX)) + paint};
}

} // namespace qdx
