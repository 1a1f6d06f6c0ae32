#pragma once

// The primitives given by a centre (position 1) and radii (position 3).

#include "runtime/symbols/sym_primitive.h"

namespace qdx {

class TQDXSymEllipse : public TQDXSymPrimitive {
public:
    explicit TQDXSymEllipse(TQDXBaseLibSymbol* aOwner)
        : TQDXSymPrimitive(aOwner, TQDXSymEle::syEllipse) {}
    // The ellipse has no millimetre conversion of its own.
    float PointMMX(uint16_t, const TQDXBaseDraw&) const override { return 0; }
    float PointMMY(uint16_t, const TQDXBaseDraw&) const override { return 0; }
    void Extent(TQDXSymExtent& aExtent) const override;
    void WriteJson(TJsonObject& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR) override;

protected:
    void ApplyJson(int32_t aVersion, const TSymMembers& aJson) override;
    int64_t CoordX(int32_t aPos) const override { return aPos == 3 ? fRX : fX1; }
    int64_t CoordY(int32_t aPos) const override { return aPos == 3 ? fRY : fY1; }
    void StoreX(int32_t aPos, int64_t aValue) override { (aPos == 3 ? fRX : fX1) = aValue; }
    void StoreY(int32_t aPos, int64_t aValue) override { (aPos == 3 ? fRY : fY1) = aValue; }

private:
    int64_t fX1 = 0;
    int64_t fY1 = 0;
    int64_t fRX = 0;
    int64_t fRY = 0;
};

// One radius, read as position 3 by X and Y alike: the circle and the sector.
class TQDXSymRound : public TQDXSymPrimitive {
public:
    void Extent(TQDXSymExtent& aExtent) const override;

protected:
    using TQDXSymPrimitive::TQDXSymPrimitive;
    int64_t CoordX(int32_t aPos) const override { return aPos == 3 ? fR : fX1; }
    int64_t CoordY(int32_t aPos) const override { return aPos == 3 ? fR : fY1; }
    void StoreX(int32_t aPos, int64_t aValue) override { (aPos == 3 ? fR : fX1) = aValue; }
    void StoreY(int32_t aPos, int64_t aValue) override { (aPos == 3 ? fR : fY1) = aValue; }
    void WriteCircle(TJsonObject& jo) const;
    void ApplyCircle(const TSymMembers& aJson);
    void WriteCircleData(TBinaryWriter& bW) const;
    void ReadCircleData(TBinaryReader& bR);

    int64_t fX1 = 0;
    int64_t fY1 = 0;
    int64_t fR = 0;
};

class TQDXSymCircle : public TQDXSymRound {
public:
    explicit TQDXSymCircle(TQDXBaseLibSymbol* aOwner)
        : TQDXSymRound(aOwner, TQDXSymEle::syCircle) {}
    void WriteJson(TJsonObject& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR) override;

protected:
    void ApplyJson(int32_t aVersion, const TSymMembers& aJson) override;
};

// The slice between the radius at Start and the radius at Start + Sweep, degrees clockwise.
class TQDXSymSector : public TQDXSymRound {
public:
    explicit TQDXSymSector(TQDXBaseLibSymbol* aOwner)
        : TQDXSymRound(aOwner, TQDXSymEle::sySector) {}
    float Start() const { return fStart; }
    float Sweep() const { return fSweep; }
    // Within -359 to 359; the sweep is cut so that the slice stays within one turn.
    void SetStart(float aValue);
    void SetSweep(float aValue);
    void WriteJson(TJsonObject& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR) override;

protected:
    void ApplyJson(int32_t aVersion, const TSymMembers& aJson) override;

private:
    float fStart = 0;
    float fSweep = 360;
};

} // namespace qdx
