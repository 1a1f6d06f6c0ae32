/*
 * Carries coordinates between a primitive's stored base units and the outside: the owner's unit,
 * drawing and print positions, JSON members and binary records. A caller names a position, the
 * virtual CoordX, CoordY, StoreX and StoreY pick the field, and the owner supplies the unit or the
 * conversion. A subclass can therefore change what a position means without touching the
 * conversions, which need an owner to be set. JSON goes through the owner's unit, while the binary
 * records hold the base units as they are.
 */
#include "runtime/symbols/sym_primitive.h"

#include "runtime/core/units.h"
#include "runtime/describe/json_stored.h"
#include "runtime/symbols/base_lib_symbol.h"

namespace qdx {

float TQDXSymPrimitive::GetPointX(int32_t aIndex) const {
    return GetValue(CoordX(aIndex), fOwner->Units());
}

void TQDXSymPrimitive::SetPointX(int32_t aIndex, float aValue) {
    StoreX(aIndex, SetValue(aValue, fOwner->Units()));
}

float TQDXSymPrimitive::GetPointY(int32_t aIndex) const {
    return GetValue(CoordY(aIndex), fOwner->Units());
}

void TQDXSymPrimitive::SetPointY(int32_t aIndex, float aValue) {
    StoreY(aIndex, SetValue(aValue, fOwner->Units()));
}

float TQDXSymPrimitive::DrawX(uint16_t aPos, const TQDXBaseDraw& aDraw) const {
    // DrawCoordX instead of CoordX lets a subclass draw positions that it does not store; printing
    // and millimetres take the stored coordinate.
    return fOwner->DrawX(DrawCoordX(aPos), aDraw);
}

int32_t TQDXSymPrimitive::PrintX(uint16_t aPos, const TQDXBaseDraw& aDraw) const {
    return fOwner->PrintX(CoordX(aPos), aDraw);
}

float TQDXSymPrimitive::DrawY(uint16_t aPos, const TQDXBaseDraw& aDraw) const {
    return fOwner->DrawY(DrawCoordY(aPos), aDraw);
}

int32_t TQDXSymPrimitive::PrintY(uint16_t aPos, const TQDXBaseDraw& aDraw) const {
    return fOwner->PrintY(CoordY(aPos), aDraw);
}

float TQDXSymPrimitive::PointMMX(uint16_t aPos, const TQDXBaseDraw& aDraw) const {
    return fOwner->DrawMM(CoordX(aPos), aDraw);
}

float TQDXSymPrimitive::PointMMY(uint16_t aPos, const TQDXBaseDraw& aDraw) const {
    return fOwner->DrawMM(CoordY(aPos), aDraw);
}

TQDXUnits TQDXSymPrimitive::Units() const {
    return fOwner->Units();
}

// The member holds a bare number, so the owner's unit must already be the one it was written in.
void TQDXSymPrimitive::ReadX(const TSymMembers& aJson, const char* aName, int32_t aPos) {
    StoreX(aPos, aJson.Coord(aName, Units()));
}

void TQDXSymPrimitive::ReadY(const TSymMembers& aJson, const char* aName, int32_t aPos) {
    StoreY(aPos, aJson.Coord(aName, Units()));
}

void TQDXSymPrimitive::WriteX(TJsonObject& jo, const char* aName, int32_t aPos) const {
    jo[aName] = LengthJson(CoordX(aPos), UnitFactor(Units()));
}

void TQDXSymPrimitive::WriteY(TJsonObject& jo, const char* aName, int32_t aPos) const {
    jo[aName] = LengthJson(CoordY(aPos), UnitFactor(Units()));
}

void TQDXSymTwoPoints::Extent(TQDXSymExtent& aExtent) const {
    aExtent.Add(fX1, fY1);
    aExtent.Add(fX2, fY2);
}

void TQDXSymTwoPoints::WritePoints(TJsonObject& jo) const {
    WriteX(jo, "X1", 1);
    WriteY(jo, "Y1", 1);
    WriteX(jo, "X2", 2);
    WriteY(jo, "Y2", 2);
}

void TQDXSymTwoPoints::ApplyPoints(const TSymMembers& aJson) {
    ReadX(aJson, "X1", 1);
    ReadX(aJson, "X2", 2);
    ReadY(aJson, "Y1", 1);
    ReadY(aJson, "Y2", 2);
}

// The record order is X1, Y1, X2, Y2, not the order in which the fields are declared, and
// ReadPointData must follow it. That method does not read what WriteCode puts first, so the reader
// must already stand past it.
void TQDXSymTwoPoints::WritePointData(TBinaryWriter& bW) const {
    WriteCode(bW);
    bW.WriteInt64(fX1);
    bW.WriteInt64(fY1);
    bW.WriteInt64(fX2);
    bW.WriteInt64(fY2);
}

void TQDXSymTwoPoints::ReadPointData(TBinaryReader& bR) {
    fX1 = bR.ReadCoord();
    fY1 = bR.ReadCoord();
    fX2 = bR.ReadCoord();
    fY2 = bR.ReadCoord();
}

void TQDXSymLine::WriteJson(TJsonObject& jo) const {
    WriteType(jo);
    WritePoints(jo);
}

void TQDXSymLine::WriteData(TBinaryWriter& bW) const {
    WritePointData(bW);
}

void TQDXSymLine::ReadData(int32_t, TBinaryReader& bR) {
    ReadPointData(bR);
}

void TQDXSymLine::ApplyJson(int32_t, const TSymMembers& aJson) {
    ApplyPoints(aJson);
}

// Position 3 is picked out before the base class sees it, which would take it for the first point,
// as it does every number but 2.
int64_t TQDXSymRect::CoordX(int32_t aPos) const {
    return aPos == 3 ? fRadio : TQDXSymTwoPoints::CoordX(aPos);
}

int64_t TQDXSymRect::CoordY(int32_t aPos) const {
    return aPos == 3 ? fRadio : TQDXSymTwoPoints::CoordY(aPos);
}

void TQDXSymRect::StoreX(int32_t aPos, int64_t aValue) {
    if (aPos == 3)
        fRadio = aValue;
    else
        TQDXSymTwoPoints::StoreX(aPos, aValue);
}

// The radius is one field for both axes, so after StoreX(3, 5) and StoreY(3, 8) it is 8.
void TQDXSymRect::StoreY(int32_t aPos, int64_t aValue) {
    if (aPos == 3)
        fRadio = aValue;
    else
        TQDXSymTwoPoints::StoreY(aPos, aValue);
}

void TQDXSymRect::WriteJson(TJsonObject& jo) const {
    WriteType(jo);
    WritePoints(jo);
    // Written only when set, so that square-cornered rectangles keep their short form.
    if (fRadio != 0) WriteX(jo, "R", 3);
}

void TQDXSymRect::WriteData(TBinaryWriter& bW) const {
    WritePointData(bW);
    // Written even when it is 0, unlike in JSON, because ReadData expects a radius in each record.
    bW.WriteInt64(fRadio);
}

void TQDXSymRect::ReadData(int32_t, TBinaryReader& bR) {
    ReadPointData(bR);
    fRadio = bR.ReadCoord();
}

void TQDXSymRect::ApplyJson(int32_t, const TSymMembers& aJson) {
    ApplyPoints(aJson);
    // Without the member the radius stays as it was, which is 0 on a new rectangle.
    if (aJson.Has("R")) ReadX(aJson, "R", 3);
}

} // namespace qdx
