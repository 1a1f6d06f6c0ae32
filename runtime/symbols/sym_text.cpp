/*
 * Changes, writes and reads back a text element: its anchor, angle, string and two alignments.
 * Both readers set the angle directly, so the limit in SetAngle applies to the setter alone, while
 * alignment numbers pass through the same checks from either form.
 */
#include "runtime/symbols/sym_text.h"

namespace qdx {

namespace {

// Alignments the drawing does not know read as the top left.
TQDXHorzAlign HorzOf(int64_t aValue) {
    // The upper bound is haJustify, so an alignment added after it would read as haLeft until the
    // bound is moved.
    return aValue >= 0 && aValue <= Ord(TQDXHorzAlign::haJustify)
               ? static_cast<TQDXHorzAlign>(aValue)
               : TQDXHorzAlign::haLeft;
}

TQDXVertAlign VertOf(int64_t aValue) {
    return aValue >= 0 && aValue <= Ord(TQDXVertAlign::vaBottom)
               ? static_cast<TQDXVertAlign>(aValue)
               : TQDXVertAlign::vaTop;
}

} // namespace

void TQDXSymText::SetAngle(float aValue) {
    if (static_cast<double>(aValue) == fAngle) return;
    // An angle out of range is reset, not wrapped: -90 and 450 both give 0, while 360 is kept.
    fAngle = aValue < 0.0f || aValue > 360.0f ? 0.0f : aValue;
}

// Other positions are ignored, so setting point 2 leaves the text where it is.
void TQDXSymText::StoreX(int32_t aPos, int64_t aValue) {
    if (aPos == 1) fX1 = aValue;
}

void TQDXSymText::StoreY(int32_t aPos, int64_t aValue) {
    if (aPos == 1) fY1 = aValue;
}

void TQDXSymText::WriteJson(TJsonObject& jo) const {
    WriteType(jo);
    WriteX(jo, "X1", 1);
    WriteY(jo, "Y1", 1);
    jo["Angle"] = fAngle;
    jo["Text"] = fText.toStdString();
    jo["AlignHorz"] = Ord(fHorzAlign);
    jo["AlignVert"] = Ord(fVertAlign);
}

void TQDXSymText::WriteData(TBinaryWriter& bW) const {
    WriteCode(bW);
    bW.WriteInt64(fX1);
    bW.WriteInt64(fY1);
    bW.WriteSingle(fAngle);
    bW.WriteString(fText);
    // Each alignment takes 16 bits, and ReadData reads them at that width and in this order.
    bW.WriteInt16(Ord(fHorzAlign));
    bW.WriteInt16(Ord(fVertAlign));
}

void TQDXSymText::ReadData(int32_t, TBinaryReader& bR) {
    fX1 = bR.ReadCoord();
    fY1 = bR.ReadCoord();
    fAngle = bR.ReadSingleIn("symbol text angle", -kStoredSymbolAngle, kStoredSymbolAngle);
    fText = bR.ReadString();
    fHorzAlign = HorzOf(bR.ReadInt16());
    fVertAlign = VertOf(bR.ReadInt16());
}

void TQDXSymText::ApplyJson(int32_t, const TSymMembers& aJson) {
    ReadX(aJson, "X1", 1);
    ReadY(aJson, "Y1", 1);
    fAngle = aJson.Angle("Angle");
    fText = aJson.String("Text");
    fHorzAlign = HorzOf(aJson.Int<int16_t>("AlignHorz"));
    fVertAlign = VertOf(aJson.Int<int16_t>("AlignVert"));
}

} // namespace qdx
