#pragma once

// The primitives made of a list of points: the polyline and the Bezier curve.

#include "runtime/symbols/sym_primitive.h"

#include <vector>

namespace qdx {

struct TQDXSymPoint {
    int32_t X = 0;
    int32_t Y = 0;
};

// Points 1 to n; a position outside them reads 0 and sets nothing. The stored count is 16 bits,
// so no more than kMaxPoints points are taken.
class TQDXSymPoints : public TQDXSymPrimitive {
public:
    static constexpr int32_t kMaxPoints = 32767;

    int32_t GetNumPoints() const { return static_cast<int32_t>(fPoints.size()); }
    int32_t NumPoints() const { return GetNumPoints(); }
    // Raises EArgumentOutOfRangeException above kMaxPoints; new points are (0, 0).
    void SetNumPoints(int32_t aValue);
    void Extent(TQDXSymExtent& aExtent) const override;
    void WriteJson(TJsonObject& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR) override;

protected:
    TQDXSymPoints(TQDXBaseLibSymbol* aOwner, TQDXSymEle aType, const char* aFlagName)
        : TQDXSymPrimitive(aOwner, aType), fFlagName(aFlagName) {}
    void ApplyJson(int32_t aVersion, const TSymMembers& aJson) override;
    int64_t CoordX(int32_t aPos) const override;
    int64_t CoordY(int32_t aPos) const override;
    void StoreX(int32_t aPos, int64_t aValue) override;
    void StoreY(int32_t aPos, int64_t aValue) override;
    bool Has(int32_t aPos) const { return aPos >= 1 && aPos <= GetNumPoints(); }

    // The polygon or the closed flag, named fFlagName in JSON.
    bool fFlag = false;
    std::vector<TQDXSymPoint> fPoints;

private:
    const char* fFlagName;
};

// Vertices joined by straight segments, the last back to the first for a polygon.
class TQDXSymPolyline : public TQDXSymPoints {
public:
    explicit TQDXSymPolyline(TQDXBaseLibSymbol* aOwner)
        : TQDXSymPoints(aOwner, TQDXSymEle::syPolyline, "Polygon") {}
    bool IsPolygon() const { return fFlag; }
    void SetIsPolygon(bool aValue) { fFlag = aValue; }
};

// A start point, then control, control and end point of each cubic segment.
class TQDXSymBezier : public TQDXSymPoints {
public:
    explicit TQDXSymBezier(TQDXBaseLibSymbol* aOwner)
        : TQDXSymPoints(aOwner, TQDXSymEle::syBezier, "Close") {}
    bool Close() const { return fFlag; }
    void SetClose(bool aValue) { fFlag = aValue; }
    // Only the points on the curve bound it.
    void Extent(TQDXSymExtent& aExtent) const override;
};

} // namespace qdx
