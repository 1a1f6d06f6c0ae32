// The line kind: picking, records, inspector rows and its SVG element.

#include "runtime/items/line.h"

#include "runtime/geometry/draw2d.h"
#include "runtime/items/item_records.h"
#include "runtime/model/label.h"
#include "runtime/model/stored_range.h"
#include "runtime/model/undo_props.h"

namespace qdx {

namespace {

// The line type changes how the line is drawn, not where it lies, so its entry names an undo slot
// and no follow-up calculation.
struct TLineStored {
    static constexpr TQDXStored<TQDXBaseLine> kLineType{.undo = UndoEnum<TQDXEnumSlot::esLineType>};
};

} // namespace

TQDXBaseLine::TQDXBaseLine(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBaseItem(aOwner, TQDXItemType::itLine, aPreview) {
    IniLine();
}

TQDXBaseLine::TQDXBaseLine(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXBaseItem(aOwner, TQDXItemType::itLine, aLayer, aPreview) {
    IniLine();
}

// Assigns the field directly, without an undo step, which suits construction. SetLineType is the
// way to change the type of a line in use.
void TQDXBaseLine::IniLine() {
    fLineType = TQDLineType::iiSolid;
}

void TQDXBaseLine::SetLineType(TQDLineType aValue) {
    Store(TLineStored::kLineType, fLineType, aValue);
}

// --- geometry

bool TQDXBaseLine::Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) {
    // The base test can refuse before the distance to the segment is worked out; both have to
    // agree for a hit.
    if (!TQDXBaseItem::Pick(aX, aY, aGap, aFlag)) return false;
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    return TDraw2D::PointInLine(p1.bX(), p1.bY(), p2.bX(), p2.bY(), aX, aY, aGap);
}

bool TQDXBaseLine::SearchRect(const TQDXRect& aRect, bool aCross) {
    // Without aCross the base rule decides. With it the segment itself has to meet the rectangle,
    // not just its bounds: a line from (0,0) to (100,100) is not taken by a rectangle from (60,0)
    // to (90,20).
    if (!aCross) return TQDXBaseItem::SearchRect(aRect, false);
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    return TDraw2D::RectangleIntersectLine(p1.bX(), p1.bY(), p2.bX(), p2.bY(), aRect);
}

// The midpoint, halved toward zero like every other middle of the geometry.
TQDXBase TQDXBaseLine::CenterPoint() const {
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    // From 5 to 2 the difference -3 halves to -1 and gives 4, while from 2 to 5 it gives 3.
    // Swapping the ends can thus move the midpoint by one unit.
    return TQDXBase::Create(p1.bX() + (p2.bX() - p1.bX()) / 2, p1.bY() + (p2.bY() - p1.bY()) / 2);
}

// Leaves this line as it is and adds a parallel one to the label. The new line is given
// coordinates only, so this line's type and colour are not handed over. The result is nullptr when
// nothing was added for lack of length or range, and callers have to expect that.
TQDXBaseItem* TQDXBaseLine::OffsetCopy(int64_t aDist, int64_t aPx, int64_t aPy) {
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    // A line of no length has no side to be offset to.
    if (p1.bX() == p2.bX() && p1.bY() == p2.bY()) return nullptr;
    int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    TDraw2D::DrawParalLine(p1.bX(), p1.bY(), p2.bX(), p2.bY(), aPx, aPy, aDist, x1, y1, x2, y2);
    // Checked before the label is touched, so a copy pushed out of the coordinate range adds
    // nothing.
    if (!CoordsInRange({x1, y1, x2, y2})) return nullptr;
    return QDXLab()->AddBaseLine(x1, y1, x2, y2);
}

// --- inspector rows

void TQDXBaseLine::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    // The sets are narrowed, never widened: a row that the caller has already ruled out stays out,
    // which lets several items in turn reduce the sets to what they share.
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iyTwoPoint, TQDXInsTypeBase::iyBorder};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyLine};
}

void TQDXBaseLine::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                 TJsonArray& jA) {
    TQDXBaseItem::JsonInspector(aBase, aTypes, jA);
    // The line row needs both sets to allow it: the border group and the line type.
    if (aBase.Contains(TQDXInsTypeBase::iyBorder) && aTypes.Contains(TQDXInsType::iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
}

// --- binary record: type number, base record, line type

void TQDXBaseLine::WriteData(TBinaryWriter& aWriter) const {
    // ReadData does not read this number back; it begins with the base record.
    aWriter.WriteInt32(Ord(TQDXItemType::itLine));
    TQDXBaseItem::WriteData(aWriter);
    aWriter.WriteInt32(Ord(fLineType));
}

void TQDXBaseLine::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDXBaseItem::ReadData(aVersion, aReader, aReadType);
    // Stored directly rather than through SetLineType, so loading goes around the undo entry that
    // an edit uses. The number passes through LineTypeOf, as it does in ReadJson.
    fLineType = LineTypeOf(aReader.ReadInt32());
}

// --- JSON

TJsonObject TQDXBaseLine::WriteJson() const {
    TJsonObject json = TQDXBaseItem::WriteJson();
    json["LineType"] = Ord(fLineType);
    return json;
}

void TQDXBaseLine::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDXBaseItem::ReadJson(aVersion, aJson);
    fLineType = LineTypeOf(JsonMembers(aJson).Int<int32_t>("LineType"));
}

// --- SVG

void TQDXBaseLine::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                            float aFactor, bool aID) {
    (void)aDefs;
    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    // The end points are converted with the export type and the pen with its own fixed unit mode,
    // so the two must not share one conversion.
    aElements.append(
        QStringLiteral("<line") + GetSVGID(aID) + QStringLiteral(" x1=\"") + val(GetPointMMX(1)) +
        QStringLiteral("\" y1=\"") + val(GetPointMMY(1)) + QStringLiteral("\" x2=\"") +
        val(GetPointMMX(2)) + QStringLiteral("\" y2=\"") + val(GetPointMMY(2)) +
        QStringLiteral("\" ") + TExSVG::GetLineColor(fColor) + QStringLiteral(" stroke-width=\"") +
        TExSVG::GetValUnit(GetPenWidth(), aFactor, TQDXUnits::unMM, TQDXExportSVG::svCurUnitNoMed) +
        QLatin1Char('"') + TExSVG::GetLineStyle(fLineType) + QStringLiteral("/>"));
}

} // namespace qdx
