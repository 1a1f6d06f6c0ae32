#pragma once

#include "runtime/symbols/base_sym.h"

#include <cstdint>

namespace qdx {

// A drawing primitive: its coordinates are selected by position number, kept in base units and
// given and taken in the owner's unit, and converted by the owner's conversions.
class TQDXSymPrimitive : public TQDXBaseSym {
public:
    float GetPointX(int32_t aIndex) const override;
    void SetPointX(int32_t aIndex, float aValue) override;
    float GetPointY(int32_t aIndex) const override;
    void SetPointY(int32_t aIndex, float aValue) override;
    float DrawX(uint16_t aPos, const TQDXBaseDraw& aDraw) const override;
    int32_t PrintX(uint16_t aPos, const TQDXBaseDraw& aDraw) const override;
    float DrawY(uint16_t aPos, const TQDXBaseDraw& aDraw) const override;
    int32_t PrintY(uint16_t aPos, const TQDXBaseDraw& aDraw) const override;
    float PointMMX(uint16_t aPos, const TQDXBaseDraw& aDraw) const override;
    float PointMMY(uint16_t aPos, const TQDXBaseDraw& aDraw) const override;

protected:
    using TQDXBaseSym::TQDXBaseSym;

    // The stored coordinate that a position selects, in base units.
    virtual int64_t CoordX(int32_t aPos) const = 0;
    virtual int64_t CoordY(int32_t aPos) const = 0;
    virtual void StoreX(int32_t aPos, int64_t aValue) = 0;
    virtual void StoreY(int32_t aPos, int64_t aValue) = 0;
    // What DrawX and DrawY convert; the arc adds the sides of its circle.
    virtual int64_t DrawCoordX(int32_t aPos) const { return CoordX(aPos); }
    virtual int64_t DrawCoordY(int32_t aPos) const { return CoordY(aPos); }

    TQDXUnits Units() const;
    // A coordinate of aPos from the member aName, in the owner's unit.
    void ReadX(const TSymMembers& aJson, const char* aName, int32_t aPos);
    void ReadY(const TSymMembers& aJson, const char* aName, int32_t aPos);
    // A coordinate of aPos in the owner's unit, three decimals.
    void WriteX(TJsonObject& jo, const char* aName, int32_t aPos) const;
    void WriteY(TJsonObject& jo, const char* aName, int32_t aPos) const;
};

// Two points: the line, and the rectangle by two opposite corners.
class TQDXSymTwoPoints : public TQDXSymPrimitive {
public:
    void Extent(TQDXSymExtent& aExtent) const override;

protected:
    using TQDXSymPrimitive::TQDXSymPrimitive;
    int64_t CoordX(int32_t aPos) const override { return aPos == 2 ? fX2 : fX1; }
    int64_t CoordY(int32_t aPos) const override { return aPos == 2 ? fY2 : fY1; }
    void StoreX(int32_t aPos, int64_t aValue) override { (aPos == 2 ? fX2 : fX1) = aValue; }
    void StoreY(int32_t aPos, int64_t aValue) override { (aPos == 2 ? fY2 : fY1) = aValue; }
    void WritePoints(TJsonObject& jo) const;
    void ApplyPoints(const TSymMembers& aJson);
    void WritePointData(TBinaryWriter& bW) const;
    void ReadPointData(TBinaryReader& bR);

    int64_t fX1 = 0;
    int64_t fX2 = 0;
    int64_t fY1 = 0;
    int64_t fY2 = 0;
};

class TQDXSymLine : public TQDXSymTwoPoints {
public:
    explicit TQDXSymLine(TQDXBaseLibSymbol* aOwner)
        : TQDXSymTwoPoints(aOwner, TQDXSymEle::syLine) {}
    void WriteJson(TJsonObject& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR) override;

protected:
    void ApplyJson(int32_t aVersion, const TSymMembers& aJson) override;
};

// Position 3 is the corner radius.
class TQDXSymRect : public TQDXSymTwoPoints {
public:
    explicit TQDXSymRect(TQDXBaseLibSymbol* aOwner)
        : TQDXSymTwoPoints(aOwner, TQDXSymEle::syRectangle) {}
    void WriteJson(TJsonObject& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR) override;

protected:
    void ApplyJson(int32_t aVersion, const TSymMembers& aJson) override;
    int64_t CoordX(int32_t aPos) const override;
    int64_t CoordY(int32_t aPos) const override;
    void StoreX(int32_t aPos, int64_t aValue) override;
    void StoreY(int32_t aPos, int64_t aValue) override;

private:
    int64_t fRadio = 0;
};

} // namespace qdx
