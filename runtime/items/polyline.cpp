// The polyline kind: picking, insertion, extents with terminators, records, inspector rows and
// its SVG elements.

#include "runtime/items/polyline.h"

#include "runtime/describe/json_members.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/items/item_records.h"
#include "runtime/items/point_chain.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_props.h"

namespace qdx {

namespace pc = point_chain;

namespace {

// Keeps an open chain of segments with a line type and a terminator at each end, and covers its
// picking, extents, records, inspector rows and SVG. The chain's points and the terminators live
// in two base classes, which is why several point_chain helpers receive the item twice, once in
// each role. Line type and terminators travel together through one pair of helpers for the binary
// record and another for JSON. Adding or inserting points leaves the bounds as they were, so they
// have to be updated afterwards.
struct TPolyLineStored {
    static constexpr TQDXStored<TQDXBasePolyLine> kLineType{.undo =
                                                                UndoEnum<TQDXEnumSlot::esLineType>};
};

} // namespace

// Delegating with a count of 0 gives an empty list and still runs IniPolyLine once.
TQDXBasePolyLine::TQDXBasePolyLine(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBasePolyLine(aOwner, 0, aPreview) {}

TQDXBasePolyLine::TQDXBasePolyLine(TQDXBaseLabel* aOwner, int32_t nPoints, bool aPreview)
    : TQDXBaseItem(aOwner, TQDXItemType::itPolyLine, aPreview), TQDXTerminators(this) {
    fPoints.assign(static_cast<size_t>(pc::CappedCount(nPoints)), TQDXPto{});
    IniPolyLine();
}

TQDXBasePolyLine::TQDXBasePolyLine(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, int32_t nPoints,
                                   bool aPreview)
    : TQDXBasePolyLine(aOwner, nPoints, aPreview) {
    fLayer = aLayer;
}

void TQDXBasePolyLine::IniPolyLine() {
    fLineType = TQDLineType::iiSolid;
    IniTerminators();
}

// Store records the change under the line type's undo slot, which a direct assignment, as in the
// readers, does not.
void TQDXBasePolyLine::SetLineType(TQDLineType aValue) {
    Store(TPolyLineStored::kLineType, fLineType, aValue);
}

bool TQDXBasePolyLine::AddPoint(float X, float Y) {
    // The current size as index means behind the last point. Call Update when the last point has
    // been added.
    return pc::Insert(fPoints, fPoints.size(), {TQDXPto::Define(X, Y, Units())});
}

// --- geometry

bool TQDXBasePolyLine::Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) {
    // Unlike the polygon, there is no second attempt by area: a position the base test refuses is
    // a miss.
    if (!TQDXBaseItem::Pick(aX, aY, aGap, aFlag)) return false;
    return PickLines(aX, aY, aGap, aFlag) != -1;
}

bool TQDXBasePolyLine::SearchRect(const TQDXRect& aRect, bool aCross) {
    // Without crossing, the base item's own test decides and the segments are not looked at.
    if (!aCross) return TQDXBaseItem::SearchRect(aRect, false);
    // Point i is joined to i + 1, so the loop stops one short of the last point: three points give
    // the segments 1-2 and 2-3. With fewer than two points nothing is tested and the answer is
    // false. Terminators do not take part.
    for (int32_t i = 1; i < NumPoints(); ++i) {
        const TQDXPto a = GetPoint(i), b = GetPoint(i + 1);
        if (TDraw2D::RectangleIntersectLine(a.bX(), a.bY(), b.bX(), b.bY(), aRect)) return true;
    }
    return false;
}

bool TQDXBasePolyLine::InsertPoint(int64_t aX, int64_t aY, int32_t aGap) {
    const int32_t k = PickLines(aX, aY, aGap, false);
    // A miss has to leave here, since -1 cast to an unsigned index would be enormous.
    if (k == -1) return false;
    // Segment k runs from point k to k + 1, and index k counted from 0 lies between them. On a
    // chain of three points, a hit on the second segment gives index 2 and the old third point
    // becomes the fourth.
    return pc::Insert(fPoints, static_cast<size_t>(k), {TQDXPto::DefineBase(aX, aY)});
}

void TQDXBasePolyLine::CheckFit(int64_t& aLeft, int64_t& aRight, int64_t& aTop,
                                int64_t& aBottom) const {
    // The base sets the limits first because the terminators are then fitted into the same four
    // variables.
    TQDXBaseItem::CheckFit(aLeft, aRight, aTop, aBottom);
    // A terminator needs a segment to sit on.
    if (NumPoints() < 2) return;
    pc::FitTerminators(*this, GetPoint(1), GetPoint(NumPoints()), aLeft, aRight, aTop, aBottom);
}

TQDXBase TQDXBasePolyLine::CenterPoint() const {
    // Worked out from the points alone, so terminators and pen width do not shift it.
    return pc::Mean(fPoints);
}

TQDXBaseItem* TQDXBasePolyLine::OffsetCopy(int64_t aDist, int64_t aPx, int64_t aPy) {
    // The final false keeps the chain open, so no side is made between the last point and the
    // first.
    const std::vector<int64_t> points = pc::OffsetChain(*this, aDist, aPx, aPy, false);
    // An empty result adds nothing to the label and gives null.
    return points.empty() ? nullptr : QDXLab()->AddBasePolyLine(points);
}

// --- inspector rows

void TQDXBasePolyLine::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    // The 2D and background rows the polygon keeps are missing here, as this kind derives from the
    // plain base item and has no fill.
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iyPoint, TQDXInsTypeBase::iyBorder,
                                   TQDXInsTypeBase::iySize};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyLine, TQDXInsType::iyLink};
}

void TQDXBasePolyLine::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                     TJsonArray& jA) {
    TQDXBaseItem::JsonInspector(aBase, aTypes, jA);
    // The first *this stands for the chain, the second for its terminators.
    pc::StyleRows(*this, fLineType, *this, aBase, aTypes, jA);
}

// --- binary record: type number, base record, line type and terminators

void TQDXBasePolyLine::WriteData(TBinaryWriter& aWriter) const {
    // The type number leads the record, but ReadData begins at the base record, so it must already
    // have been read by then.
    aWriter.WriteInt32(Ord(TQDXItemType::itPolyLine));
    TQDXBaseItem::WriteData(aWriter);
    pc::WriteStyle(aWriter, fLineType, *this);
}

void TQDXBasePolyLine::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDXBaseItem::ReadData(aVersion, aReader, aReadType);
    // The helper returns the line type and sets the terminators through its second argument. It
    // has to mirror WriteStyle, or whatever follows in the stream is misread.
    fLineType = pc::ReadStyle(aReader, *this);
}

// --- JSON

TJsonObject TQDXBasePolyLine::WriteJson() const {
    TJsonObject json = TQDXBaseItem::WriteJson();
    pc::WriteStyleJson(json, fLineType, *this);
    return json;
}

void TQDXBasePolyLine::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDXBaseItem::ReadJson(aVersion, aJson);
    fLineType = pc::ReadStyleJson(JsonMembers(aJson), *this);
}

// --- SVG

void TQDXBasePolyLine::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                                float aFactor, bool aID) {
    (void)aDefs;
    const int32_t n = NumPoints();
    // A chain that ends where it starts is closed, as the screen's and the printer's strokes take
    // it: its ends join rather than end.
    const bool closed =
        n > 2 && GetPoint(1).bX() == GetPoint(n).bX() && GetPoint(1).bY() == GetPoint(n).bY();
    // A polygon element draws its own closing side, so the repeated last point is dropped: (0,0),
    // (10,0), (10,10), (0,0) is written with three coordinates. The ends must match exactly in
    // base units to count as closed. The fill stays "none" in both cases, since SVG would
    // otherwise fill even an open chain.
    aElements.append(
        (closed ? QStringLiteral("<polygon") : QStringLiteral("<polyline")) + GetSVGID(aID) +
        QStringLiteral(" points=\"") + pc::SvgCoords(*this, 1, closed ? n - 1 : n, aType, aFactor) +
        QStringLiteral("\" ") + TExSVG::GetLineColor(fColor) +
        QStringLiteral(" fill=\"none\" stroke-width=\"") +
        TExSVG::GetValUnit(GetPenWidth(), aFactor, TQDXUnits::unMM, TQDXExportSVG::svCurUnitNoMed) +
        QLatin1Char('"') + TExSVG::GetLineStyle(fLineType) + QStringLiteral("/>"));
    // The two pairs name the first and last segments, which are the same one when n is 2. A closed
    // chain passes n here too, not n - 1.
    if (n >= 2) pc::TerminatorSVG(*this, *this, 1, 2, n - 1, n, aType, aFactor, aElements);
}

} // namespace qdx
