/*
 * Holds the point list and the flag shared by the multi-point elements, and stores them as JSON or
 * binary. Positions count from 1 in the coordinate methods, while fPoints counts from 0. JSON
 * carries the coordinates in the symbol's units, the binary form in 32-bit base units.
 */
#include "runtime/symbols/sym_points.h"

#include "runtime/core/errors.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_stored.h"

namespace qdx {

void TQDXSymPoints::SetNumPoints(int32_t aValue) {
    if (aValue > kMaxPoints)
        throw EArgumentOutOfRangeException(
            QStringLiteral("More than %1 points cannot be stored").arg(kMaxPoints));
    // A negative count empties the list; points added by growth start out value-initialized.
    fPoints.resize(static_cast<size_t>(std::max(aValue, 0)));
}

int64_t TQDXSymPoints::CoordX(int32_t aPos) const {
    return Has(aPos) ? fPoints[static_cast<size_t>(aPos - 1)].X : 0;
}

int64_t TQDXSymPoints::CoordY(int32_t aPos) const {
    return Has(aPos) ? fPoints[static_cast<size_t>(aPos - 1)].Y : 0;
}

void TQDXSymPoints::StoreX(int32_t aPos, int64_t aValue) {
    // A position outside the list is ignored here and read as 0 by CoordX. Larger values are
    // clamped because points are kept in 32 bits.
    if (Has(aPos)) fPoints[static_cast<size_t>(aPos - 1)].X = ClampToInt32(aValue);
}

void TQDXSymPoints::StoreY(int32_t aPos, int64_t aValue) {
    if (Has(aPos)) fPoints[static_cast<size_t>(aPos - 1)].Y = ClampToInt32(aValue);
}

void TQDXSymPoints::Extent(TQDXSymExtent& aExtent) const {
    for (const TQDXSymPoint& point : fPoints)
        aExtent.Add(point.X, point.Y);
}

void TQDXSymBezier::Extent(TQDXSymExtent& aExtent) const {
    // Takes every other point: of five, the first, third and fifth count and those between are
    // left out.
    for (size_t i = 0; i < fPoints.size(); i += 2)
        aExtent.Add(fPoints[i].X, fPoints[i].Y);
}

void TQDXSymPoints::WriteJson(TJsonObject& jo) const {
    WriteType(jo);
    jo[fFlagName] = fFlag;
    TJsonArray points = TJsonArray::array();
    const int64_t perUnit = UnitFactor(Units());
    for (const TQDXSymPoint& point : fPoints) {
        points.push_back(LengthJson(point.X, perUnit));
        points.push_back(LengthJson(point.Y, perUnit));
    }
    jo["Points"] = std::move(points);
}

void TQDXSymPoints::WriteData(TBinaryWriter& bW) const {
    WriteCode(bW);
    bW.WriteBool(fFlag);
    // The count is stored in 16 bits, which kMaxPoints has to respect.
    bW.WriteInt16(static_cast<int16_t>(fPoints.size()));
    for (const TQDXSymPoint& point : fPoints) {
        bW.WriteInt32(point.X);
        bW.WriteInt32(point.Y);
    }
}

void TQDXSymPoints::ReadData(int32_t, TBinaryReader& bR) {
    fFlag = bR.ReadBool();
    // A count below 1 holds no points.
    const int16_t count = bR.ReadInt16();
    // Each point takes 8 bytes, two 32-bit numbers. Checking the count against the remaining bytes
    // comes before the list grows.
    fPoints.resize(static_cast<size_t>(bR.CheckCount(std::max<int16_t>(count, 0), 8)));
    for (TQDXSymPoint& point : fPoints) {
        point.X = bR.ReadInt32();
        point.Y = bR.ReadInt32();
    }
}

void TQDXSymPoints::ApplyJson(int32_t, const TSymMembers& aJson) {
    const bool flag = aJson.Bool(fFlagName);
    const TJsonArray& values = aJson.Numbers("Points");
    // Values come in pairs, so 6 make three points and 7 are refused. These checks precede the
    // first change to the element.
    if (values.size() % 2 != 0) aJson.Refuse("Points", "has an odd number of values");
    if (values.size() / 2 > static_cast<size_t>(kMaxPoints))
        aJson.Refuse("Points", "has too many points");
    fFlag = flag;
    SetNumPoints(static_cast<int32_t>(values.size() / 2));
    const TQDXUnits units = Units();
    for (size_t i = 0; i < fPoints.size(); ++i) {
        // X sits at the even index and Y right after it: the second point, i = 1, takes values 2
        // and 3.
        fPoints[i].X = aJson.PointCoord(values[2 * i], "Points", units);
        fPoints[i].Y = aJson.PointCoord(values[2 * i + 1], "Points", units);
    }
}

} // namespace qdx
