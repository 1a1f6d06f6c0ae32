// The polygon kind: picking inside or on the outline, insertion, records, inspector rows and its
// SVG element.

#include "runtime/items/polygon.h"

#include "runtime/core/stored_enums.h"
#include "runtime/describe/json_members.h"
#include "runtime/editing/act.h"
#include "runtime/items/item_records.h"
#include "runtime/items/point_chain.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_props.h"

namespace qdx {

namespace {

// Draws, picks, edits and stores a closed outline made of a point list and a line type, on top of
// the state the 2D item keeps. Picking and point insertion both start from PickLines, which
// answers with the number of the edge hit or -1. Work on the bare point list goes to the
// point_chain helpers, shared with the polyline. Points are numbered from 1, while the list behind
// them counts from 0. The binary and JSON readers take the fields in step with their writers, so
// both sides change together.
struct TPolygonStored {
    static constexpr TQDXStored<TQDXBasePolygon> kLineType{.undo =
                                                               UndoEnum<TQDXEnumSlot::esLineType>};
};

} // namespace

namespace pc = point_chain;

TQDXBasePolygon::TQDXBasePolygon(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDX2DItem(aOwner, TQDXItemType::itPolygon, aPreview) {}

// The list starts with that many default points rather than empty, so an AddPoint afterwards
// appends behind them instead of filling them in.
TQDXBasePolygon::TQDXBasePolygon(TQDXBaseLabel* aOwner, int32_t nPoints, bool aPreview)
    : TQDX2DItem(aOwner, TQDXItemType::itPolygon, aPreview) {
    IniPolygon();
    fPoints.assign(static_cast<size_t>(pc::CappedCount(nPoints)), TQDXPto{});
}

TQDXBasePolygon::TQDXBasePolygon(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, int32_t nPoints,
                                 bool aPreview)
    : TQDXBasePolygon(aOwner, nPoints, aPreview) {
    fLayer = aLayer;
}

void TQDXBasePolygon::IniPolygon() {
    fLineType = TQDLineType::iiSolid;
}

// Going through Store ties the change to the line type's undo slot; IniPolygon and the readers
// assign the field directly and so bypass it.
void TQDXBasePolygon::SetLineType(TQDLineType aValue) {
    Store(TPolygonStored::kLineType, fLineType, aValue);
}

bool TQDXBasePolygon::AddPoint(float X, float Y) {
    // The helper sees just the list, so the bounds are not renewed here; call Update once the
    // points are in.
    return pc::Insert(fPoints, fPoints.size(), {TQDXPto::Define(X, Y, Units())});
}

// --- geometry

bool TQDXBasePolygon::Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) {
    // The edges are tried only after the base test accepts the position.
    const bool hit =
        TQDXBaseItem::Pick(aX, aY, aGap, aFlag) && PickLines(aX, aY, aGap, aFlag) != -1;
    // The area is also tried when the base test refused the position, so a click deep inside a
    // large filled shape, far from its edges, still hits.
    if (aFlag && !hit && fFill) return Inside(aX, aY);
    return hit;
}

// Counts the edges crossed to the left of the position; an odd count is inside. For the square
// (0,0), (10,0), (10,10), (0,10), position (5,5) passes the edge at x = 0 but not the one at x =
// 10, so one toggle gives true; (15,5) passes both and gives false. Fewer than three points give
// false.
bool TQDXBasePolygon::Inside(int64_t aX, int64_t aY) const {
    bool inside = false;
    const int32_t n = NumPoints();
    // An edge counts when one end lies above the position and the other level with it or below,
    // so a vertex level with the position is counted once.
    for (int32_t i = 1, j = n; i <= n; j = i++) {
        const TQDXPto pi = GetPoint(i), pj = GetPoint(j);
        // This also skips level edges, which keeps the divisor below from being zero.
        if ((pi.bY() < aY) == (pj.bY() < aY)) continue;
        const double xi = static_cast<double>(pi.bX()), yi = static_cast<double>(pi.bY());
        // Doubles keep the fraction: an edge from (0,0) to (10,20) is crossed at level 5 at x =
        // 2.5.
        const double cross = xi + (static_cast<double>(aY) - yi) /
                                      (static_cast<double>(pj.bY()) - yi) *
                                      (static_cast<double>(pj.bX()) - xi);
        if (static_cast<double>(aX) > cross) inside = !inside;
    }
    return inside;
}

bool TQDXBasePolygon::InsertPoint(int64_t aX, int64_t aY, int32_t aGap) {
    const int32_t k = PickLines(aX, aY, aGap, false);
    // Must come before the cast below, which would turn -1 into a huge index.
    if (k == -1) return false;
    // The edge's number, counted from 1, serves as an index from 0 and so lands just behind the
    // edge's first point: a hit between points 2 and 3 gives index 2.
    return pc::Insert(fPoints, static_cast<size_t>(k), {TQDXPto::DefineBase(aX, aY)});
}

TQDXBase TQDXBasePolygon::CenterPoint() const {
    return pc::Mean(fPoints);
}

TQDXBaseItem* TQDXBasePolygon::OffsetCopy(int64_t aDist, int64_t aPx, int64_t aPy) {
    // The final true treats the chain as closed; the polyline passes false.
    const std::vector<int64_t> points = pc::OffsetChain(*this, aDist, aPx, aPy, true);
    // Null means that no offset outline came out, so callers must test the result.
    return points.empty() ? nullptr : QDXLab()->AddBasePolygon(points);
}

// --- inspector rows

void TQDXBasePolygon::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    // Intersecting can only remove rows, so what an earlier item ruled out stays out.
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID,    TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iy2D,    TQDXInsTypeBase::iyBack,
                                   TQDXInsTypeBase::iyPoint, TQDXInsTypeBase::iyBorder};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyLine};
}

void TQDXBasePolygon::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                    TJsonArray& jA) {
    TQDX2DItem::JsonInspector(aBase, aTypes, jA);
    // The array may already hold a line row, and this check keeps a second one out.
    if (aBase.Contains(TQDXInsTypeBase::iyBorder) && aTypes.Contains(TQDXInsType::iyLine) &&
        TJSONUtils::NotPropExists(jA, kKindItem, Ord(TQDXInsType::iyLine)))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    if (TAct::fPos1 > 0) PointInspector(aBase, jA);
}

// --- binary record: type number, 2D record, line type

void TQDXBasePolygon::WriteData(TBinaryWriter& aWriter) const {
    // ReadData does not read this number back; it has to be consumed before ReadData is called.
    aWriter.WriteInt32(Ord(TQDXItemType::itPolygon));
    TQDX2DItem::WriteData(aWriter);
    aWriter.WriteInt32(Ord(fLineType));
}

void TQDXBasePolygon::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDX2DItem::ReadData(aVersion, aReader, aReadType);
    fLineType = LineTypeOf(aReader.ReadInt32());
}

// --- JSON

TJsonObject TQDXBasePolygon::WriteJson() const {
    TJsonObject json = TQDX2DItem::WriteJson();
    json["LineType"] = Ord(fLineType);
    return json;
}

void TQDXBasePolygon::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDX2DItem::ReadJson(aVersion, aJson);
    fLineType = LineTypeOf(JsonMembers(aJson).Int<int32_t>("LineType"));
}

// --- SVG

void TQDXBasePolygon::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                               float aFactor, bool aID) {
    (void)aDefs;
    // Both variants begin with the quote that closes the points attribute, so this text must
    // directly follow the coordinates. Without fill="none" SVG would paint the shape black.
    const QString fill =
        fFill ? QStringLiteral("\" ") + TExSVG::GetFillColor(fBackColor, true) + QLatin1Char(' ')
              : QStringLiteral("\" fill=\"none\" ");
    aElements.append(
        QStringLiteral("<polygon") + GetSVGID(aID) + QStringLiteral(" points=\"") +
        pc::SvgCoords(*this, 1, NumPoints(), aType, aFactor) + fill + TExSVG::GetLineColor(fColor) +
        QStringLiteral(" stroke-width=\"") +
        TExSVG::GetValUnit(GetPenWidth(), aFactor, TQDXUnits::unMM, TQDXExportSVG::svCurUnitNoMed) +
        QLatin1Char('"') + TExSVG::GetLineStyle(fLineType) + QStringLiteral("/>"));
}

} // namespace qdx
