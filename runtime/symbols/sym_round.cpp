/*
 * Stores, measures and serialises the shapes built from a centre and radii. Position 3 selects a
 * radius and other positions the centre, so lengths pass through the same unit conversion as
 * coordinates. Circle and sector share the code for centre and radius, and the sector adds its two
 * angles after it. The angle setters keep the slice within one turn, whereas both readers store
 * the angles without them.
 */
#include "runtime/symbols/sym_round.h"

#include <cmath>

namespace qdx {

void TQDXSymEllipse::Extent(TQDXSymExtent& aExtent) const {
    // A centre of (100, 50) with radii 30 and 20 gives (70, 30) and (130, 70).
    aExtent.Add(fX1 - fRX, fY1 - fRY);
    aExtent.Add(fX1 + fRX, fY1 + fRY);
}

void TQDXSymEllipse::WriteJson(TJsonObject& jo) const {
    WriteType(jo);
    WriteX(jo, "CX", 1);
    WriteY(jo, "CY", 1);
    WriteX(jo, "RX", 3);
    WriteY(jo, "RY", 3);
}

void TQDXSymEllipse::WriteData(TBinaryWriter& bW) const {
    WriteCode(bW);
    bW.WriteInt64(fX1);
    bW.WriteInt64(fY1);
    bW.WriteInt64(fRX);
    bW.WriteInt64(fRY);
}

void TQDXSymEllipse::ReadData(int32_t, TBinaryReader& bR) {
    fX1 = bR.ReadCoord();
    fY1 = bR.ReadCoord();
    fRX = bR.ReadCoord();
    fRY = bR.ReadCoord();
}

void TQDXSymEllipse::ApplyJson(int32_t, const TSymMembers& aJson) {
    ReadX(aJson, "CX", 1);
    ReadY(aJson, "CY", 1);
    ReadX(aJson, "RX", 3);
    ReadY(aJson, "RY", 3);
}

// A sector is bounded by its full circle too, whatever its angles.
void TQDXSymRound::Extent(TQDXSymExtent& aExtent) const {
    aExtent.Add(fX1 - fR, fY1 - fR);
    aExtent.Add(fX1 + fR, fY1 + fR);
}

void TQDXSymRound::WriteCircle(TJsonObject& jo) const {
    WriteType(jo);
    WriteX(jo, "CX", 1);
    WriteY(jo, "CY", 1);
    // The radius is written through X alone; Y would give the same field at position 3.
    WriteX(jo, "R", 3);
}

void TQDXSymRound::ApplyCircle(const TSymMembers& aJson) {
    ReadX(aJson, "CX", 1);
    ReadY(aJson, "CY", 1);
    ReadX(aJson, "R", 3);
}

void TQDXSymRound::WriteCircleData(TBinaryWriter& bW) const {
    WriteCode(bW);
    bW.WriteInt64(fX1);
    bW.WriteInt64(fY1);
    bW.WriteInt64(fR);
}

void TQDXSymRound::ReadCircleData(TBinaryReader& bR) {
    fX1 = bR.ReadCoord();
    fY1 = bR.ReadCoord();
    fR = bR.ReadCoord();
}

void TQDXSymCircle::WriteJson(TJsonObject& jo) const {
    WriteCircle(jo);
}

void TQDXSymCircle::WriteData(TBinaryWriter& bW) const {
    WriteCircleData(bW);
}

void TQDXSymCircle::ReadData(int32_t, TBinaryReader& bR) {
    ReadCircleData(bR);
}

void TQDXSymCircle::ApplyJson(int32_t, const TSymMembers& aJson) {
    ApplyCircle(aJson);
}

void TQDXSymSector::SetStart(float aValue) {
    if (static_cast<double>(aValue) == fStart) return;
    // The sign is kept: a start below -359 is as far round as the sector goes, not +359.
    if (aValue < -359.0f)
        aValue = -359.0f;
    else if (aValue > 359.0f)
        aValue = 359.0f;
    fStart = aValue;
    // A new sector has a sweep of 360, so a start of 90 or -90 cuts it to 270. Going back to 0
    // does not restore it, so set the start before the sweep.
    if (std::fabs(static_cast<double>(fStart)) + fSweep > 360.0)
        fSweep = 360.0f - std::fabs(fStart);
}

void TQDXSymSector::SetSweep(float aValue) {
    if (static_cast<double>(aValue) == fSweep) return;
    // The limit depends on the current start: at 300, a sweep of 100 becomes 60.
    if (aValue < 0.0f)
        aValue = 0.0f;
    else if (std::fabs(static_cast<double>(fStart)) + aValue > 360.0)
        aValue = 360.0f - std::fabs(fStart);
    fSweep = aValue;
}

void TQDXSymSector::WriteJson(TJsonObject& jo) const {
    WriteCircle(jo);
    jo["Start"] = fStart;
    jo["Sweep"] = fSweep;
}

void TQDXSymSector::WriteData(TBinaryWriter& bW) const {
    WriteCircleData(bW);
    bW.WriteSingle(fStart);
    bW.WriteSingle(fSweep);
}

void TQDXSymSector::ReadData(int32_t, TBinaryReader& bR) {
    ReadCircleData(bR);
    fStart = bR.ReadSingleIn("symbol start angle", -kStoredSymbolAngle, kStoredSymbolAngle);
    fSweep = bR.ReadSingleIn("symbol sweep angle", -kStoredSymbolAngle, kStoredSymbolAngle);
}

// The setters are not used here: with a start of 300, SetStart would cut a sweep of 360 to 60.
void TQDXSymSector::ApplyJson(int32_t, const TSymMembers& aJson) {
    ApplyCircle(aJson);
    // Stored as given, as the records keep them.
    fStart = aJson.Angle("Start");
    fSweep = aJson.Angle("Sweep");
}

} // namespace qdx
