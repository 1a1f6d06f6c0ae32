/*
 * Describes a text drawn at one anchor point, with an angle and two alignments. The anchor goes
 * through the position methods of the base class, the other values have their own accessors, and
 * all of them are saved both to JSON and to binary records.
 */
#pragma once

#include "runtime/core/types.h"
#include "runtime/symbols/sym_primitive.h"

#include <QString>

namespace qdx {

// A text at an anchor; every position number reads the anchor.
class TQDXSymText : public TQDXSymPrimitive {
public:
    explicit TQDXSymText(TQDXBaseLibSymbol* aOwner)
        : TQDXSymPrimitive(aOwner, TQDXSymEle::syText) {}

    QString Text() const { return fText; }
    void SetText(const QString& aValue) { fText = aValue; }
    // Degrees, counter-clockwise about the anchor; outside 0 to 360 gives 0.
    float Angle() const { return fAngle; }
    void SetAngle(float aValue);
    TQDXHorzAlign HorzAlign() const { return fHorzAlign; }
    void SetHorzAlign(TQDXHorzAlign aValue) { fHorzAlign = aValue; }
    TQDXVertAlign VertAlign() const { return fVertAlign; }
    void SetVertAlign(TQDXVertAlign aValue) { fVertAlign = aValue; }

    float PointMMX(uint16_t, const TQDXBaseDraw&) const override { return 0; }
    float PointMMY(uint16_t, const TQDXBaseDraw&) const override { return 0; }
    // Only the anchor counts; the length, height and angle of the text do not widen the extent.
    void Extent(TQDXSymExtent& aExtent) const override { aExtent.Add(fX1, fY1); }
    void WriteJson(TJsonObject& jo) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR) override;

protected:
    void ApplyJson(int32_t aVersion, const TSymMembers& aJson) override;
    int64_t CoordX(int32_t) const override { return fX1; }
    int64_t CoordY(int32_t) const override { return fY1; }
    // Narrower than reading: the anchor changes for position 1 only.
    void StoreX(int32_t aPos, int64_t aValue) override;
    void StoreY(int32_t aPos, int64_t aValue) override;

private:
    // In base units; the owner's unit applies only on the way in and out.
    int64_t fX1 = 0;
    int64_t fY1 = 0;
    QString fText;
    float fAngle = 0;
    // These two defaults are also what an unknown alignment number reads as.
    TQDXHorzAlign fHorzAlign = TQDXHorzAlign::haLeft;
    TQDXVertAlign fVertAlign = TQDXVertAlign::vaTop;
};

} // namespace qdx
