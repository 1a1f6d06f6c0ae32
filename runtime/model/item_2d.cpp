#include "runtime/model/item_2d.h"

#include "runtime/core/coord_range.h"
#include "runtime/core/item_kinds.h"
#include "runtime/core/msg.h"
#include "runtime/core/units.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_group.h"
#include "runtime/model/undo_props.h"

#include <algorithm>

namespace qdx {

namespace {

// After a size set in base units: a kind whose far corner follows its content (a code, a table)
// places it again, as a point set does, so the size it settles to is the one saved and read back.
void PlaceFarCorner(TQDX2DItem& aItem) {
    if (HasKindTrait(aItem.ItemType(), TQDXKindTrait::ktDerivedPoints))
        aItem.UpdatePoints();
    else
        aItem.UpdateBounds();
}

// A width or height set from the first corner at aFrom: the far corner stays within the range
// and the size within the 32 bits sizes are kept in.
void CheckSizeFrom(const char* aProp, int64_t aFrom, int64_t aSize, TQDXUnits aUnits) {
    const int64_t low = std::max(-kMaxLength, -kMaxCoord - aFrom);
    const int64_t high = std::min(kMaxLength, kMaxCoord - aFrom);
    if (aSize < low || aSize > high)
        RefuseLength(TQDXMsg::GetPropValue(QString::fromLatin1(aProp)), low, high,
                     UnitFactor(aUnits));
}

struct TAreaStored {
    static constexpr TQDXStored<TQDX2DItem> kFilled{.undo = UndoBool<TQDXBoolSlot::bsFilled>};
    static constexpr TQDXStored<TQDX2DItem> kBackColor{.undo = UndoColor<TQDXColorSlot::csFill>,
                                                       .report = TQDXReport::rpRepaint};
    static constexpr TQDXStored<TQDX2DItem> kLayerFill{.report = TQDXReport::rpRepaint};
    // A size moves the far corner, and the links that follow the item with it.
    static constexpr TQDXStored<TQDX2DItem> kSize{.reach = TQDXReach::rcLinks,
                                                  .report = TQDXReport::rpRepaint};
};

} // namespace

TQDX2DItem::TQDX2DItem(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aPreview)
    : TQDXBaseItem(aOwner, aType, aPreview) {
    fResize = true;
}

TQDX2DItem::TQDX2DItem(TQDXBaseLabel* aOwner, TQDXItemType aType, TQDXLayer* aLayer, bool aPreview)
    : TQDXBaseItem(aOwner, aType, aLayer, aPreview) {
    fResize = true;
}

void TQDX2DItem::SetFilled(bool aValue) {
    Store(TAreaStored::kFilled, fFill, aValue);
}

void TQDX2DItem::SetBackColor(TAlphaColor aValue) {
    Store(TAreaStored::kBackColor, fBackColor, aValue);
}

void TQDX2DItem::TakeLayerFill(TAlphaColor aValue) {
    Store(TAreaStored::kLayerFill, fBackColor, aValue);
}

// A record may hold a box wider than 32 bits (the readers take any two points in range): its
// size reads as the largest rather than a wrapped one.
int32_t TQDX2DItem::BaseWidth() const {
    return ClampToInt32(std::abs(GetPoint(2).bX() - GetPoint(1).bX()));
}

int32_t TQDX2DItem::BaseHeight() const {
    return ClampToInt32(std::abs(GetPoint(2).bY() - GetPoint(1).bY()));
}

int64_t TQDX2DItem::BaseScaleWidth() const {
    const int32_t scale = DrawScale();
    if (scale == 1) return BaseWidth();
    return std::abs(
        RoundHalfEven(static_cast<double>(GetPoint(2).bX() - GetPoint(1).bX()) / scale));
}

int64_t TQDX2DItem::BaseScaleHeight() const {
    const int32_t scale = DrawScale();
    if (scale == 1) return BaseHeight();
    return std::abs(
        RoundHalfEven(static_cast<double>(GetPoint(2).bY() - GetPoint(1).bY()) / scale));
}

float TQDX2DItem::GetWidth() const {
    return GetValue(BaseWidth(), Units());
}

float TQDX2DItem::GetHeight() const {
    return GetValue(BaseHeight(), Units());
}

int32_t TQDX2DItem::WidthPx(int32_t aDpi) const {
    return static_cast<int32_t>(RoundHalfEven(static_cast<double>(BaseWidth()) * aDpi /
                                              (static_cast<double>(DrawScale()) * 25400.0)));
}

int32_t TQDX2DItem::HeightPx(int32_t aDpi) const {
    return static_cast<int32_t>(RoundHalfEven(static_cast<double>(BaseHeight()) * aDpi /
                                              (static_cast<double>(DrawScale()) * 25400.0)));
}

// The width and height it has leave the item as it is, also when its second point lies before
// the first.
void TQDX2DItem::SetWidth(float aValue) {
    if (HasKindTrait(fItemType, TQDXKindTrait::ktFixedWidth) || aValue == GetWidth()) return;
    CheckSizeFrom("Width", GetPoint(1).bX(), LengthToBase(aValue, Units(), "Width"), Units());
    const float x = GetPointX(1) + aValue;
    if (x != GetPointX(2)) SetPointX(2, x);
}

void TQDX2DItem::SetHeight(float aValue) {
    if (aValue == GetHeight()) return;
    CheckSizeFrom("Height", GetPoint(1).bY(), LengthToBase(aValue, Units(), "Height"), Units());
    const float y = GetPointY(1) + aValue;
    if (y != GetPointY(2)) SetPointY(2, y);
}

void TQDX2DItem::SetBaseWidth(int32_t aValue) {
    if (aValue == BaseWidth()) return;
    CheckSizeFrom("Width", GetPoint(1).bX(), aValue, Units());
    // One step with what the new size brings (a rounded rectangle's radius).
    const TQDXBaseLabel::TUndoGroup group(*fOwner);
    Change(TAreaStored::kSize, [&] {
        TQDXPosCmd::AddCommand(this, 2, TQDXPosType::ptX);
        SetBaseX(2, GetPoint(1).bX() + aValue);
        PlaceFarCorner(*this);
    });
}

void TQDX2DItem::SetBaseHeight(int32_t aValue) {
    if (aValue == BaseHeight()) return;
    CheckSizeFrom("Height", GetPoint(1).bY(), aValue, Units());
    // One step with what the new size brings (a rounded rectangle's radius).
    const TQDXBaseLabel::TUndoGroup group(*fOwner);
    Change(TAreaStored::kSize, [&] {
        TQDXPosCmd::AddCommand(this, 2, TQDXPosType::ptY);
        SetBaseY(2, GetPoint(1).bY() + aValue);
        PlaceFarCorner(*this);
    });
}

void TQDX2DItem::CheckBaseBoundsMove(int64_t& aDx, int64_t& aDy, TQDXMoveOpt aOpt) {
    // A vertex list is clamped by its vertices, not resized by its box.
    if (HasKindTrait(fItemType, TQDXKindTrait::ktGrowsPoints))
        CheckBaseBoundsMovePoints(aDx, aDy);
    else
        CheckBaseBoundsMoveResize(aDx, aDy, aOpt);
}

void TQDX2DItem::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                               TJsonArray& jA) {
    TQDXBaseItem::JsonInspector(aBase, aTypes, jA);
    if (aBase.Contains(TQDXInsTypeBase::iyBack) &&
        TJSONUtils::NotPropExists(jA, kKindBase, Ord(TQDXInsTypeBase::iyBack)))
        TJSONUtils::AddPropBack(jA, fBackColor, fFill, 1, 1, 2);
}

void TQDX2DItem::WriteData(TBinaryWriter& aWriter) const {
    TQDXBaseItem::WriteData(aWriter);
    aWriter.WriteBool(fFill);
    aWriter.WriteUInt32(fBackColor);
}

void TQDX2DItem::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDXBaseItem::ReadData(aVersion, aReader, aReadType);
    fFill = aReader.ReadBool();
    fBackColor = aReader.ReadUInt32();
}

TJsonObject TQDX2DItem::WriteJson() const {
    TJsonObject json = TQDXBaseItem::WriteJson();
    json["Filled"] = fFill;
    json["FillColor"] = TJSONUtils::SetAlphaColor(fBackColor);
    return json;
}

void TQDX2DItem::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDXBaseItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    fFill = json.Bool("Filled");
    fBackColor = json.Color("FillColor");
}

bool TQDX2DItem::PickOutline(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) {
    const bool inBounds = TQDXBaseItem::Pick(aX, aY, aGap, aFlag);
    if (!inBounds || fFill) return inBounds;
    const int64_t band = static_cast<int64_t>(aGap) + fPenWidth;
    fCheckRect = TQDXRect::Create(fBoundsRect.Left + band, fBoundsRect.Top + band,
                                  fBoundsRect.Right - band, fBoundsRect.Bottom - band);
    // The inner rectangle is open on every side, so the band is as wide on all four.
    return !(fCheckRect.Left < aX && aX < fCheckRect.Right && fCheckRect.Top < aY &&
             aY < fCheckRect.Bottom);
}

} // namespace qdx
