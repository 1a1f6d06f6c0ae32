#pragma once

#include "runtime/items/arrow_line.h"
#include "visual/renderers/renderer.h"
#include "visual/renderers/shared/segment_text.h"

namespace qdx::vcl {

// A segment with a terminator at each end and its text laid along it; the line breaks around
// the text for the positions that ask for it.
class TQDXArrowLine : public TQDXRenderer<TQDXArrowLine, TQDXBaseArrowLine> {
public:
    using TQDXRenderer::TQDXRenderer;

    void CalcValues(int16_t aMode) override;
    void CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) const override;
    void DrawText(TQDXDraw& drw);
    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;

private:
    TSegmentFont Font() const;
    // aText measured and placed along points 1 and 2, leaving the item as it is.
    TSegmentText Layout(const QString& aText) const;
    bool Broken(const QString& aText) const;
};

} // namespace qdx::vcl
