#pragma once

#include "runtime/items/level.h"
#include "visual/renderers/renderer.h"

#include <QPainterPath>

namespace qdx::vcl {

class TQDXDraw;

// What a gauge shows of one value: the fraction of its arc and which shapes take the value
// colour. Beyond the maximum a gauge is full and never more; below 0 it shows nothing. Without
// a maximum a radial gauge with a positive value is whole and a fluid one shows no level.
struct TGaugeShape {
    float fAngleF = 0;
    float fAngleS = 0;
    // Fluid: the whole disc in the value colour, or the segment under the level.
    bool fFull = false;
    bool fLevel = false;
    // Radial: the arc shows.
    bool fArc = false;
};
TGaugeShape GaugeShape(TQDXLevelType aType, float aValue, float aMaximum, float aAngleGap);

// A round or elliptic gauge with a caption in its centre.
class TQDXLevel : public TQDXRenderer<TQDXLevel, TQDXBaseLevel> {
public:
    using TQDXRenderer::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;
    // The caption centred in the box, turned with the item.
    void DrawText(const QString& aText, TQDXDraw& drw);
    // The value's segment: the arc of the box's ellipse closed by its chord.
    QPainterPath GetPath(const TQDXDraw& drw) const;

    float AngleF() const { return fAngleF; }
    float AngleS() const { return fAngleS; }

private:
    bool IsFluid() const;
    // Screen and export show the merged record where a person reviews the output.
    bool ShowsMerged(const TQDXDraw& drw) const;
};

} // namespace qdx::vcl
