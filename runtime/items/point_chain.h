#pragma once

// What the kinds with a growing list of points share (polyline, polygon, Bezier curve): the
// limit the record puts on the count, the mean point and the extents; and the line type and
// terminators that the polyline and the curve store, show and write alike.

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/records.h"
#include "runtime/describe/inspector_types.h"
#include "runtime/describe/json_utils.h"
#include "runtime/describe/svg.h"

#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace qdx {

class TJsonMembers;
class TQDXBaseItem;
class TQDXTerminators;

namespace point_chain {

// The record stores the count in 16 bits; a list that grew past it could not be saved.
inline constexpr int32_t kMaxPoints = 32767;

// A requested count within 0..kMaxPoints.
int32_t CappedCount(int32_t aCount);

// Inserts aNew before the 0-based position aAt; false, leaving the list as it was, when the
// list would pass kMaxPoints.
bool Insert(TQDXPtoA& aPoints, size_t aAt, std::initializer_list<TQDXPto> aNew);

// The mean of the points, truncated toward zero on each axis; the origin without points.
TQDXBase Mean(const TQDXPtoA& aPoints);

// Widens extents (left, right, top, bottom; -1 not set yet) to (x ± aDist, y ± aDist).
void Widen(int64_t aX, int64_t aY, int64_t aDist, int64_t& aLeft, int64_t& aRight, int64_t& aTop,
           int64_t& aBottom);

// The parallel copy of the item's vertices at aDist on the side of (aPx, aPy), the last joined to
// the first when aClosed, as x, y pairs; empty when it cannot be made, would shrink to a point
// or would leave the coordinate range.
std::vector<int64_t> OffsetChain(const TQDXBaseItem& aItem, int64_t aDist, int64_t aPx, int64_t aPy,
                                 bool aClosed);

// --- line type and terminators of the open kinds

// The fields after the base record: Int32 line type, Int16 start and end types, UInt32 start
// and end fill colours, Int32 start and end sizes.
void WriteStyle(TBinaryWriter& aWriter, TQDLineType aLineType, const TQDXTerminators& aTerm);
TQDLineType ReadStyle(TBinaryReader& aReader, TQDXTerminators& aTerm);

// "LineType", "FromType", "SizeFrom", "FromColor", "ToType", "SizeTo", "ToColor"; the sizes
// read back through their setters, so they are clamped.
void WriteStyleJson(TJsonObject& aJson, TQDLineType aLineType, const TQDXTerminators& aTerm);
TQDLineType ReadStyleJson(const TJsonMembers& aJson, TQDXTerminators& aTerm);

// The line type in the border row, the terminator row, the size row and the row of the point
// the editor is moving.
void StyleRows(const TQDXBaseItem& aItem, TQDLineType aLineType, const TQDXTerminators& aTerm,
               TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes, TJsonArray& jA);

// Each set terminator widens the extents by its full size around its end.
void FitTerminators(const TQDXTerminators& aTerm, const TQDXPto& aFirst, const TQDXPto& aLast,
                    int64_t& aLeft, int64_t& aRight, int64_t& aTop, int64_t& aBottom);

// The elements of the set terminators: the start at aFirst pointing away from aSecond, the end
// at aLast pointing away from aBeforeLast.
void TerminatorSVG(const TQDXBaseItem& aItem, const TQDXTerminators& aTerm, int32_t aFirst,
                   int32_t aSecond, int32_t aBeforeLast, int32_t aLast, TQDXExportSVG aType,
                   float aFactor, QStringList& aElements);

// "x,y x,y …" of points aFrom to aTo in millimetres at drawn size.
QString SvgCoords(const TQDXBaseItem& aItem, int32_t aFrom, int32_t aTo, TQDXExportSVG aType,
                  float aFactor);

} // namespace point_chain
} // namespace qdx
