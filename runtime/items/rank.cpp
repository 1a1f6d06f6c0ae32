// Rating marks: setters and their cuts, the data binding and fill, turning with the label,
// inspector rows, records and the SVG marks.

#include "runtime/items/rank.h"

#include "runtime/core/star_points.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_stored.h"
#include "runtime/items/item_records.h"
#include "runtime/items/kind_prop_values.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_props.h"

#include <algorithm>

namespace qdx {

namespace {

TQDXRankType RankTypeOf(int64_t aValue) {
    return EnumOr(aValue, TQDXRankType::rtRhombus, TQDXRankType::rtSquare);
}
TQDXRankPos RankPosOf(int64_t aValue) {
    return EnumOr(aValue, TQDXRankPos::rpVertRight, TQDXRankPos::rpHorzLeft);
}

constexpr uint16_t kMostMarks = 50;

// None of the marks' own settings records an undo step; the quarter turn does, and places the
// bounds again.
struct TRankStored {
    static constexpr TQDXStored<TQDXBaseRank> kLook{};
    static constexpr TQDXStored<TQDXBaseRank> kAngle{.undo = UndoEnum<TQDXEnumSlot::esAngle>,
                                                     .report = TQDXReport::rpRepaint,
                                                     .then = &TQDXBaseRank::UpdateBounds};
};

// A stored maximum as both readers take it: above 50 it reads as the 50 the setter holds it to,
// so that no record asks for tens of thousands of marks; 0 stays, a record without marks.
uint16_t StoredMaximum(uint16_t aValue) {
    return std::min(aValue, kMostMarks);
}

} // namespace

TQDXBaseRank::TQDXBaseRank(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBound2DItem(aOwner, TQDXItemType::itRank, aPreview) {
    IniRank();
}

TQDXBaseRank::TQDXBaseRank(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXBound2DItem(aOwner, TQDXItemType::itRank, aLayer, aPreview) {
    IniRank();
}

void TQDXBaseRank::IniRank() {
    fGap = 1000;
    fPosition = 3;
    fMaximum = 5;
    fEmptyColor = 0xFFFFFFFF;
    fDrawEmpty = true;
    fRankPos = TQDXRankPos::rpHorzLeft;
    fBinding = {};
}

// --- properties

void TQDXBaseRank::SetGap(float aValue) {
    Store(TRankStored::kLook, fGap, MMToBase(aValue, "Gap"));
}

void TQDXBaseRank::SetRankType(TQDXRankType aValue) {
    Store(TRankStored::kLook, fRankType, aValue);
}

void TQDXBaseRank::SetEmptyColor(TAlphaColor aValue) {
    Store(TRankStored::kLook, fEmptyColor, aValue);
}

void TQDXBaseRank::SetPosition(uint16_t aValue) {
    Store(TRankStored::kLook, fPosition, std::min(aValue, fMaximum));
}

void TQDXBaseRank::SetMaximum(uint16_t aValue) {
    if (aValue == fMaximum) return;
    Change(TRankStored::kLook, [&] {
        fMaximum = std::clamp<uint16_t>(aValue, 1, kMostMarks);
        fPosition = std::min(fPosition, fMaximum);
    });
}

void TQDXBaseRank::SetDrawEmpty(bool aValue) {
    Store(TRankStored::kLook, fDrawEmpty, aValue);
}

void TQDXBaseRank::SetRankPos(TQDXRankPos aValue) {
    Store(TRankStored::kLook, fRankPos, aValue);
}

void TQDXBaseRank::SetAngle(TQDXAngle aValue) {
    Store(TRankStored::kAngle, fAngle, aValue);
}

TQDXBase TQDXBaseRank::CenterPoint() const {
    const TQDXRect& r = fBoundsRect;
    return TQDXBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

// The direction turns with the label before the box does.
void TQDXBaseRank::TurnLeft() {
    static constexpr TQDXRankPos kLeft[] = {TQDXRankPos::rpVertLeft, TQDXRankPos::rpVertRight,
                                            TQDXRankPos::rpHorzRight, TQDXRankPos::rpHorzLeft};
    fRankPos = kLeft[Ord(fRankPos)];
    TQDX2DItem::TurnLeft();
}

void TQDXBaseRank::TurnRight() {
    static constexpr TQDXRankPos kRight[] = {TQDXRankPos::rpVertRight, TQDXRankPos::rpVertLeft,
                                             TQDXRankPos::rpHorzLeft, TQDXRankPos::rpHorzRight};
    fRankPos = kRight[Ord(fRankPos)];
    TQDX2DItem::TurnRight();
}

// --- data

// A value above the maximum is kept and fills every mark; one outside 0 to 65535 is held there
// rather than wrapped. Without the data link the position stays.
uint16_t TQDXBaseRank::ShownMarks() const {
    return static_cast<uint16_t>(std::clamp<int32_t>(ShownInt(fPosition), 0, UINT16_MAX));
}

void TQDXBaseRank::FillData(bool aCalc) {
    (void)aCalc;
    fPosition = ShownMarks();
}

// --- inspector rows

void TQDXBaseRank::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID,         TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iy2D,         TQDXInsTypeBase::iyBack,
                                   TQDXInsTypeBase::iyTwoPoint,   TQDXInsTypeBase::iyBorder,
                                   TQDXInsTypeBase::iyWidthHeight};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyRank};
}

void TQDXBaseRank::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                 TJsonArray& jA) {
    TQDX2DItem::JsonInspector(aBase, aTypes, jA);
    if (aBase.Contains(TQDXInsTypeBase::iyWidthHeight) &&
        TJSONUtils::NotPropExists(jA, kKindBase, Ord(TQDXInsTypeBase::iyWidthHeight)))
        TJSONUtils::AddPropWidthHeight(jA, GetWidth(), GetHeight(), DrawScale(), 0, 0, LabelW(),
                                       LabelH(), Units());
    if (aTypes.Contains(TQDXInsType::iyRank) &&
        TJSONUtils::NotPropExists(jA, kKindItem, Ord(TQDXInsType::iyRank)))
        TJSONUtils::AddPropRank(jA, fEmptyColor, fDrawEmpty, fMaximum, fPosition, fRankType,
                                fRankPos, fBinding.fField,
                                aBase.Contains(TQDXInsTypeBase::iyBorder), Gap());
}

// --- binary record

void TQDXBaseRank::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(Ord(TQDXItemType::itRank));
    TQDX2DItem::WriteData(aWriter);
    aWriter.WriteInt16(Ord(fRankType));
    aWriter.WriteInt16(Ord(fRankPos));
    aWriter.WriteInt32(fGap);
    aWriter.WriteUInt16(fPosition);
    aWriter.WriteUInt16(fMaximum);
    aWriter.WriteUInt32(fEmptyColor);
    aWriter.WriteBool(fDrawEmpty);
    aWriter.WriteString(fBinding.fField);
    aWriter.WriteInt16(Ord(fBinding.fFillType));
}

void TQDXBaseRank::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDX2DItem::ReadData(aVersion, aReader, aReadType);
    fRankType = RankTypeOf(aReader.ReadInt16());
    fRankPos = RankPosOf(aReader.ReadInt16());
    fGap = aReader.ReadInt32();
    fPosition = aReader.ReadUInt16();
    fMaximum = StoredMaximum(aReader.ReadUInt16());
    fEmptyColor = aReader.ReadUInt32();
    fDrawEmpty = aReader.ReadBool();
    fBinding.fField = aReader.ReadString();
    fBinding.fFillType = FillTypeOf(aReader.ReadInt16());
    aIsData = fBinding.HasData();
}

// --- JSON

TJsonObject TQDXBaseRank::WriteJson() const {
    TJsonObject json = TQDX2DItem::WriteJson();
    json["RankType"] = Ord(fRankType);
    json["RankPos"] = Ord(fRankPos);
    json["Gap"] = LengthJson(fGap, 1000);
    json["Position"] = fPosition;
    json["Maximum"] = fMaximum;
    json["EmptyColor"] = TJSONUtils::SetAlphaColor(fEmptyColor);
    json["DrawEmpty"] = fDrawEmpty;
    json["Data"] = FieldJson(fBinding);
    return json;
}

void TQDXBaseRank::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDX2DItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    fRankType = RankTypeOf(json.Int<int16_t>("RankType"));
    fRankPos = RankPosOf(json.Int<int16_t>("RankPos"));
    fGap = StoredLength<int32_t>(json, "Gap", 1000);
    // As the binary reader: a record may hold a maximum of 0 (no marks) or a position past it,
    // and both formats must read it alike.
    fMaximum = StoredMaximum(json.Int<uint16_t>("Maximum"));
    fPosition = json.Int<uint16_t>("Position");
    fEmptyColor = json.Color("EmptyColor");
    fDrawEmpty = json.Bool("DrawEmpty");
    ReadFieldJson(json.Object("Data"), fBinding);
    aIsData = fBinding.HasData();
}

// --- SVG: coordinates in millimetres at the drawing scale, the gap and pen in millimetres on
// paper

namespace {

// The mark's side a and its first corner (x, y) for n marks in the box X, Y, W, H with gaps g:
// the marks fill the box's length, or its breadth when that is the smaller, and are centred.
void RankMarkBox(bool vert, int n, float X, float Y, float W, float H, float g, float& a, float& x,
                 float& y) {
    if (vert) {
        a = (H - (n + 1) * g) / n;
        if (W - 2 * g > a) {
            x = X + (W - a) / 2;
            y = Y + g;
        } else {
            a = W - 2 * g;
            x = X + g;
            y = Y + (H - (n - 1) * g - n * a) / 2;
        }
    } else {
        a = (W - (n + 1) * g) / n;
        if (H - 2 * g > a) {
            x = X + g;
            y = Y + (H - a) / 2;
        } else {
            a = H - 2 * g;
            x = X + (W - (n - 1) * g - n * a) / 2;
            y = Y + g;
        }
    }
}

// One mark of side a at (x, y) as an SVG element still open for its fill and stroke.
template <class Val>
QString RankMarkShape(TQDXRankType aType, float x, float y, float a, const Val& val) {
    const auto point = [&](float px, float py) { return val(px) + QLatin1Char(',') + val(py); };
    QString shape;
    switch (aType) {
    case TQDXRankType::rtCircle:
        shape = QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\"")
                    .arg(val(x + a / 2), val(y + a / 2), val(a / 2));
        break;
    case TQDXRankType::rtStar: {
        QStringList points;
        for (const TQDXStarPoint& p : StarPoints)
            points << point(x + a * p.x / 100, y + a * p.y / 100);
        shape = QStringLiteral("<polygon points=\"%1\"").arg(points.join(QLatin1Char(' ')));
        break;
    }
    case TQDXRankType::rtRhombus:
        shape = QStringLiteral("<polygon points=\"%1 %2 %3 %4\"")
                    .arg(point(x + a / 2, y), point(x + a, y + a / 2), point(x + a / 2, y + a),
                         point(x, y + a / 2));
        break;
    case TQDXRankType::rtSquare:
        shape = QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%3\"")
                    .arg(val(x), val(y), val(a));
        break;
    }
    return shape;
}

} // namespace

void TQDXBaseRank::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                            float aFactor, bool aID) {
    (void)aDefs;
    (void)aID;
    const int n = fMaximum;
    // A stored maximum of 0 has no marks to size.
    if (n == 0) return;
    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    const float X = FromBase(fBoundsRect.Left), Y = FromBase(fBoundsRect.Top);
    const float W = GetWidthMM(), H = GetHeightMM(), g = Gap();
    const bool vert = fRankPos == TQDXRankPos::rpVertLeft || fRankPos == TQDXRankPos::rpVertRight;

    // 1. Mark size and first mark; 2. the far end for the reversed directions.
    float a, x, y;
    RankMarkBox(vert, n, X, Y, W, H, g, a, x, y);
    const float step = a + g;
    if (fRankPos == TQDXRankPos::rpVertLeft) y += step * (n - 1);
    if (fRankPos == TQDXRankPos::rpHorzRight) x += step * (n - 1);
    const float dx = fRankPos == TQDXRankPos::rpHorzLeft    ? step
                     : fRankPos == TQDXRankPos::rpHorzRight ? -step
                                                            : 0;
    const float dy = fRankPos == TQDXRankPos::rpVertRight  ? step
                     : fRankPos == TQDXRankPos::rpVertLeft ? -step
                                                           : 0;

    // 3 and 4. One element a mark.
    const QString stroke =
        TExSVG::GetLineColor(fColor) + QStringLiteral(" stroke-width=\"") +
        TExSVG::GetValUnit(GetPenWidth(), aFactor, TQDXUnits::unMM, TQDXExportSVG::svCurUnitNoMed) +
        QStringLiteral("\"/>");
    for (int i = 1; i <= n; ++i, x += dx, y += dy) {
        QString fill;
        if (fPosition >= i)
            fill = TExSVG::GetFillColor(fBackColor, fFill || fPenWidth <= 0);
        else if (fDrawEmpty)
            fill = TExSVG::GetFillColor(fEmptyColor, true);
        else
            continue;
        aElements.append(RankMarkShape(fRankType, x, y, a, val) + fill + stroke);
    }
}

// --- inspector slots

TQDXPropValue TQDXBaseRank::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    switch (aProp) {
    case TQDXKindProp::kpRankGap:
        if (aNew) SetGap(PropFloat(*aNew));
        return Gap();
    case TQDXKindProp::kpRankEmptyColor:
        if (aNew) SetEmptyColor(PropColor(*aNew));
        return EmptyColor();
    case TQDXKindProp::kpRankDrawEmpty:
        if (aNew) SetDrawEmpty(PropBool(*aNew));
        return DrawEmpty();
    case TQDXKindProp::kpRankMaximum:
        if (aNew) SetMaximum(static_cast<uint16_t>(PropInt(*aNew)));
        return PropOrdinal(Maximum());
    case TQDXKindProp::kpRankPosition:
        if (aNew) SetPosition(static_cast<uint16_t>(PropInt(*aNew)));
        return PropOrdinal(Position());
    case TQDXKindProp::kpRankType:
        if (aNew) SetRankType(PropEnum<TQDXRankType>(*aNew));
        return PropOrdinal(RankType());
    case TQDXKindProp::kpRankPos:
        if (aNew) SetRankPos(PropEnum<TQDXRankPos>(*aNew));
        return PropOrdinal(RankPos());
    default:
        return {};
    }
}

} // namespace qdx
