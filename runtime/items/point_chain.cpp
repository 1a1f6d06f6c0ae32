/*
 * Holds the operations shared by items made of a chain of points: editing and measuring the chain,
 * storing its line type and terminators, filling inspector rows and writing SVG pieces. The
 * functions keep no state of their own; items pass in their points, terminators and bounds and get
 * the results back. Each style writer is paired with a reader, and both readers finish in the same
 * AssignStored call. Point numbers passed to the SVG functions belong to the item, and the two
 * ends of a chain are treated separately because each has its own terminator.
 */
#include "runtime/items/point_chain.h"

#include "runtime/core/stored_enums.h"
#include "runtime/describe/json_members.h"
#include "runtime/describe/json_stored.h"
#include "runtime/editing/act.h"
#include "runtime/items/item_records.h"
#include "runtime/items/terminators.h"
#include "runtime/model/base_item.h"
#include "runtime/model/stored_range.h"

#include <algorithm>

namespace qdx::point_chain {

// A negative count becomes 0 and one above kMaxPoints becomes kMaxPoints, so the result can size a
// chain directly.
int32_t CappedCount(int32_t aCount) {
    return std::clamp(aCount, 0, kMaxPoints);
}

// Adds all the new points or none: if the total would pass kMaxPoints, the chain is unchanged and
// the answer is false. A position beyond the end appends.
bool Insert(TQDXPtoA& aPoints, size_t aAt, std::initializer_list<TQDXPto> aNew) {
    if (aPoints.size() + aNew.size() > static_cast<size_t>(kMaxPoints)) return false;
    aPoints.insert(aPoints.begin() + static_cast<std::ptrdiff_t>(std::min(aAt, aPoints.size())),
                   aNew);
    return true;
}

TQDXBase Mean(const TQDXPtoA& aPoints) {
    // An empty chain answers the origin, which also keeps the division below from dividing by
    // zero.
    if (aPoints.empty()) return TQDXBase::Create(0, 0);
    int64_t x = 0, y = 0;
    for (const TQDXPto& p : aPoints) {
        x += p.bX();
        y += p.bY();
    }
    const auto n = static_cast<int64_t>(aPoints.size());
    // Integer division drops the fraction towards zero: x values 1 and 2 give 3 / 2 = 1, and -1
    // and -2 give -1.
    return TQDXBase::Create(x / n, y / n);
}

// Grows the bounds to take in a square of half-width aDist around the point. A side of -1 counts
// as not yet set and takes the new value outright: with all sides at -1, x 500 and distance 200
// give left 300 and right 700.
void Widen(int64_t aX, int64_t aY, int64_t aDist, int64_t& aLeft, int64_t& aRight, int64_t& aTop,
           int64_t& aBottom) {
    if (aX - aDist < aLeft || aLeft == -1) aLeft = aX - aDist;
    if (aX + aDist > aRight || aRight == -1) aRight = aX + aDist;
    if (aY - aDist < aTop || aTop == -1) aTop = aY - aDist;
    if (aY + aDist > aBottom || aBottom == -1) aBottom = aY + aDist;
}

// --- line type and terminators

void WriteStyle(TBinaryWriter& aWriter, TQDLineType aLineType, const TQDXTerminators& aTerm) {
    // The binary order is both types, both colours, then both sizes, while the JSON is grouped by
    // end. ReadStyle must keep this order and these widths.
    aWriter.WriteInt32(Ord(aLineType));
    aWriter.WriteInt16(Ord(aTerm.GetFromType()));
    aWriter.WriteInt16(Ord(aTerm.GetToType()));
    aWriter.WriteUInt32(aTerm.GetFromColor());
    aWriter.WriteUInt32(aTerm.GetToColor());
    // The base sizes are stored, the same values AssignStored takes back; StyleRows shows
    // GetSizeFrom and GetSizeTo instead.
    aWriter.WriteInt32(aTerm.BaseSizeFrom());
    aWriter.WriteInt32(aTerm.BaseSizeTo());
}

TQDLineType ReadStyle(TBinaryReader& aReader, TQDXTerminators& aTerm) {
    // Each value is read into its own local because C++ does not fix the order in which arguments
    // are evaluated. Reads placed inside the AssignStored call could take the record's values in
    // the wrong order.
    const TQDLineType lineType = LineTypeOf(aReader.ReadInt32());
    const TQDXTermType from = CheckedEnum(aReader.ReadInt16(), TQDXTermType::ttCross, "terminator");
    const TQDXTermType to = CheckedEnum(aReader.ReadInt16(), TQDXTermType::ttCross, "terminator");
    const TAlphaColor fromColor = aReader.ReadUInt32();
    const TAlphaColor toColor = aReader.ReadUInt32();
    const int32_t sizeFrom = aReader.ReadInt32();
    const int32_t sizeTo = aReader.ReadInt32();
    // Reached only after the whole style has been read, so the terminators change in one go.
    aTerm.AssignStored(from, to, fromColor, toColor, sizeFrom, sizeTo);
    return lineType;
}

void WriteStyleJson(TJsonObject& aJson, TQDLineType aLineType, const TQDXTerminators& aTerm) {
    aJson["LineType"] = Ord(aLineType);
    aJson["FromType"] = Ord(aTerm.GetFromType());
    aJson["SizeFrom"] = LengthJson(aTerm.BaseSizeFrom(), 1000);
    aJson["FromColor"] = TJSONUtils::SetAlphaColor(aTerm.GetFromColor());
    aJson["ToType"] = Ord(aTerm.GetToType());
    aJson["SizeTo"] = LengthJson(aTerm.BaseSizeTo(), 1000);
    aJson["ToColor"] = TJSONUtils::SetAlphaColor(aTerm.GetToColor());
}

TQDLineType ReadStyleJson(const TJsonMembers& aJson, TQDXTerminators& aTerm) {
    // The line type goes through LineTypeOf as in ReadStyle, so both forms treat an ordinal alike.
    const TQDLineType lineType = LineTypeOf(aJson.Int<int32_t>("LineType"));
    const auto from = aJson.Enum("FromType", TQDXTermType::ttCross);
    const int32_t sizeFrom = StoredLength<int32_t>(aJson, "SizeFrom", 1000);
    const TAlphaColor fromColor = aJson.Color("FromColor");
    const auto to = aJson.Enum("ToType", TQDXTermType::ttCross);
    const int32_t sizeTo = StoredLength<int32_t>(aJson, "SizeTo", 1000);
    const TAlphaColor toColor = aJson.Color("ToColor");
    // Stored as read, as the binary reader stores them.
    aTerm.AssignStored(from, to, fromColor, toColor, sizeFrom, sizeTo);
    return lineType;
}

void StyleRows(const TQDXBaseItem& aItem, TQDLineType aLineType, const TQDXTerminators& aTerm,
               TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes, TJsonArray& jA) {
    // Each row is added only if jA does not hold it yet, so calling this for several items gives
    // one row of each sort, filled from the first item that offers it.
    if (aBase.Contains(TQDXInsTypeBase::iyBorder) && aTypes.Contains(TQDXInsType::iyLine) &&
        TJSONUtils::NotPropExists(jA, kKindItem, Ord(TQDXInsType::iyLine)))
        TJSONUtils::AddPropLine(jA, aLineType, 1);
    if (aTypes.Contains(TQDXInsType::iyLink) &&
        TJSONUtils::NotPropExists(jA, kKindItem, Ord(TQDXInsType::iyLink)))
        TJSONUtils::AddPropLink(jA, aTerm.GetFromType(), aTerm.GetToType(), aTerm.GetFromColor(),
                                aTerm.GetToColor(), 3, 4, 3, 4);
    if (aBase.Contains(TQDXInsTypeBase::iySize) &&
        TJSONUtils::NotPropExists(jA, kKindBase, Ord(TQDXInsTypeBase::iySize)))
        TJSONUtils::AddPropSize(jA, aTerm.GetSizeFrom(), aTerm.GetSizeTo(), 1, 2);
    // The point's own rows are added only while a point number above 0 is set in TAct.
    if (TAct::fPos1 > 0) aItem.PointInspector(aBase, jA);
}

void FitTerminators(const TQDXTerminators& aTerm, const TQDXPto& aFirst, const TQDXPto& aLast,
                    int64_t& aLeft, int64_t& aRight, int64_t& aTop, int64_t& aBottom) {
    // An end without a terminator adds nothing to the bounds. The base size is used because it is
    // added directly to point coordinates.
    if (aTerm.GetFromType() != TQDXTermType::ttNone)
        Widen(aFirst.bX(), aFirst.bY(), aTerm.BaseSizeFrom(), aLeft, aRight, aTop, aBottom);
    if (aTerm.GetToType() != TQDXTermType::ttNone)
        Widen(aLast.bX(), aLast.bY(), aTerm.BaseSizeTo(), aLeft, aRight, aTop, aBottom);
}

void TerminatorSVG(const TQDXBaseItem& aItem, const TQDXTerminators& aTerm, int32_t aFirst,
                   int32_t aSecond, int32_t aBeforeLast, int32_t aLast, TQDXExportSVG aType,
                   float aFactor, QStringList& aElements) {
    // The neighbouring point is passed with the end so that the terminator can be turned along the
    // last stretch of the line.
    const auto term = [&](TQDXTermType aTermType, int32_t aEnd, int32_t aNeighbour, float aSize,
                          TAlphaColor aFill) {
        if (aTermType == TQDXTermType::ttNone) return;
        aElements.append(TExSVG::DrawTerm(aTermType, aType, aItem.GetPointMMX(aEnd),
                                          aItem.GetPointMMY(aEnd), aItem.GetPointMMX(aNeighbour),
                                          aItem.GetPointMMY(aNeighbour), aItem.GetPenWidth(),
                                          aFactor, aSize, aItem.GetColor(), aFill, 8, false));
    };
    term(aTerm.GetFromType(), aFirst, aSecond, aTerm.GetSizeFrom(), aTerm.GetFromColor());
    // The far end takes its neighbour from the other side, so both terminators face outwards. In a
    // chain of two points each end is the other's neighbour.
    term(aTerm.GetToType(), aLast, aBeforeLast, aTerm.GetSizeTo(), aTerm.GetToColor());
}

QString SvgCoords(const TQDXBaseItem& aItem, int32_t aFrom, int32_t aTo, TQDXExportSVG aType,
                  float aFactor) {
    QString text;
    // Both ends are included, and a range with aFrom above aTo gives an empty text. The separator
    // goes before each pair but the first, so there is no trailing space.
    for (int32_t i = aFrom; i <= aTo; ++i) {
        if (i > aFrom) text += QLatin1Char(' ');
        text += TExSVG::GetVal(aItem.GetPointMMX(i), aFactor, aType) + QLatin1Char(',') +
                TExSVG::GetVal(aItem.GetPointMMY(i), aFactor, aType);
    }
    return text;
}

// Answers the shifted chain as one flat list, x before y: (10, 20) and (30, 40) become 10, 20, 30,
// 40. An empty list means there is no copy to draw, so callers have to test for it.
std::vector<int64_t> OffsetChain(const TQDXBaseItem& aItem, int64_t aDist, int64_t aPx, int64_t aPy,
                                 bool aClosed) {
    TQDXPtoA points;
    aItem.Offset(aDist, aPx, aPy, aClosed, points);
    std::vector<int64_t> flat;
    // Points that all coincide (a chain of no length, whose edges have no side) make no copy.
    const auto apart = [&](const TQDXPto& p) {
        return p.bX() != points.front().bX() || p.bY() != points.front().bY();
    };
    // Points outside the permitted range are refused before the list is built. For an empty chain
    // none_of is true without calling the test, so front() is not reached and the empty list is
    // returned.
    if (!PointsInRange(points) || std::none_of(points.begin(), points.end(), apart)) return flat;
    for (const TQDXPto& p : points)
        flat.insert(flat.end(), {p.bX(), p.bY()});
    return flat;
}

} // namespace qdx::point_chain
