#pragma once

#include "runtime/symbols/sym_primitive.h"

#include <optional>

namespace qdx {

// How an arc continues an open outline: the arc of radius r that touches the line from the
// outline's current point (aFromX, aFromY) to the arc's point 2 and the line on from there to its
// point 3, joined to the current point by a line. Where it starts and ends, its centre, and
// whether it turns clockwise on the page (y down); nothing when the two lines make no turn, or a
// length or r is no more than 0, where the outline runs on to point 2 instead.
struct TTangentArc {
    double startX = 0, startY = 0, endX = 0, endY = 0, centreX = 0, centreY = 0;
    bool clockWise = false;
};
std::optional<TTangentArc> TangentArc(double aFromX, double aFromY, double aCornerX,
                                      double aCornerY, double aEndX, double aEndY, double r);

// The arc from point 1 through point 2 to point 3; centre, radius and angles are derived by
// CalcPoints, not kept up to date by point changes.
class TQDXSymArc : public TQDXSymPrimitive {
public:
    explicit TQDXSymArc(TQDXBaseLibSymbol* aOwner) : TQDXSymPrimitive(aOwner, TQDXSymEle::syArc) {}

    // Leaves the derived values as they are when the three points lie on one line.
    void CalcPoints();
    int64_t BaseX() const { return fBaseX; }
    int64_t BaseY() const { return fBaseY; }
    int64_t BaseRadio() const { return fBaseRadio; }
    double StartAngle() const { return fStartAngle; }
    double EndAngle() const { return fEndAngle; }
    double SweepAngle() const { return fSweepAngle; }
    bool ClockWise() const { return fClockWise; }

    float PointMMX(uint16_t, const TQDXBaseDraw&) const override { return 0; }
    float PointMMY(uint16_t, const TQDXBaseDraw&) const override { return 0; }
    void Extent(TQDXSymExtent& aExtent) const override;
    void WriteJson(TJsonObject& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR) override;

protected:
    void ApplyJson(int32_t aVersion, const TSymMembers& aJson) override;
    int64_t CoordX(int32_t aPos) const override { return aPos == 3 ? fX3 : aPos == 2 ? fX2 : fX1; }
    int64_t CoordY(int32_t aPos) const override { return aPos == 3 ? fY3 : aPos == 2 ? fY2 : fY1; }
    void StoreX(int32_t aPos, int64_t aValue) override;
    void StoreY(int32_t aPos, int64_t aValue) override;
    // 4 and 5 are the sides of the arc's circle.
    int64_t DrawCoordX(int32_t aPos) const override;
    int64_t DrawCoordY(int32_t aPos) const override;

private:
    int64_t fX1 = 0;
    int64_t fX2 = 0;
    int64_t fX3 = 0;
    int64_t fY1 = 0;
    int64_t fY2 = 0;
    int64_t fY3 = 0;
    double fStartAngle = 0;
    double fSweepAngle = 0;
    double fEndAngle = 0;
    bool fClockWise = false;
    int64_t fBaseX = 0;
    int64_t fBaseY = 0;
    int64_t fBaseRadio = 0;
};

} // namespace qdx
