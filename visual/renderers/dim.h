#pragma once

#include "runtime/items/dim.h"
#include "visual/renderers/renderer.h"
#include "visual/renderers/shared/segment_text.h"

#include <QPointF>

namespace qdx::vcl {

// A dimension in its style's look: extension lines, the dimension line or arc, heads and the
// measured text. A dimension read from a document takes its kind from the record.
class TQDXDim : public TQDXRenderer<TQDXDim, TQDXBaseDim> {
public:
    // The two-argument form, used by the readers, makes a dmtHorz.
    using TQDXRenderer::TQDXRenderer;

    void CalcValues(int16_t aMode) override;
    void DrawText(TQDXDraw& drw);
    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;

    // The direction (radians) a head at point aAt of the arc points its back along: the arc's
    // tangent turned away from the arc's interior.
    double HeadDirection(const TDimArc& aArc, int32_t aAt) const;

    // The adjacent point of a head on the arc, one head length out along its direction.
    QPointF ArcHeadBack(const TDimArc& aArc, int32_t aAt, QPointF aAtDevice,
                        const TQDXDraw& drw) const;

    // Where the shapes of a kind go: the screen or the printer. Heads take aAt's point with
    // their back toward aFrom's; HeadLook comes before the first head.
    class TDimTarget {
    public:
        virtual ~TDimTarget() = default;
        virtual void Pen(TQDLineType aType, TAlphaColor aColor, float aWidth) = 0;
        virtual void Line(int32_t a, int32_t b) = 0;
        virtual void Arc(const TDimArc& aArc) = 0;
        virtual void HeadLook() = 0;
        virtual void Head(int32_t aAt, int32_t aFrom) = 0;
        virtual void ArcHead(const TDimArc& aArc, int32_t aAt) = 0;
    };

private:
    TSegmentFont Font() const;
    bool Linear() const;
    bool Broken() const;
    void PlaceText();
    // Collinear angle points end the walk before the arc.
    void Walk(TDimTarget& aTarget) const;
};

} // namespace qdx::vcl
