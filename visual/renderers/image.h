#pragma once

#include "runtime/items/image.h"
#include "visual/render/image_filters.h"
#include "visual/renderers/renderer.h"

#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <functional>

namespace qdx::vcl {

class TQDXDraw;

// Where a picture and its frame go in one pass, in device units: the box, and for the circle
// frames the radius and top-left corner of the square the circle sits in.
struct TImageBox {
    QRectF dest;
    float ra = 0;
    float x1 = 0;
    float y1 = 0;
};

// The picture item on screen, in exports and on paper. The screen keeps the decoded picture
// between passes; paper decodes it for every label, from the current record when the item is
// bound to a field. Drawing never changes the document: embedded bytes come from the model
// when the picture is set or loaded.
class TQDXImage : public TQDXRenderer<TQDXImage, TQDXBaseImage> {
public:
    using TQDXRenderer::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;

    // The largest square centred in the item's box for the circle frames, else the box.
    TImageBox DrawRect(const TQDXDraw& drw, bool aPrinter) const;
    // With aFrame, moves the box in by the frame's stroke and the padding; without, fits a
    // picture of aWidth × aHeight pixels (already turned) into it when the aspect is kept.
    void AdjustDrawRect(const TQDXDraw& drw, TImageBox& aBox, bool aFrame, int32_t aWidth,
                        int32_t aHeight) const;
    static QPainterPath GetCirclePath(const QRectF& aDest);
    // The corner radius in millimetres.
    float GetDrawRadio() const;

    // The picture as the screen last decoded it; null when there is none.
    const QImage& LImage() const { return fImage; }

private:
    void LoadScreenImage();
    QImage PrintImage() const;
    // The frame as fills and strokes, alike on every device: filled with a visible colour, the
    // fill and then the outline; otherwise the outline alone, a rectangle's inside the box (the
    // box filled where the pen covers it).
    using TFrameFill = std::function<void(TAlphaColor aColor, const QPainterPath& aShape)>;
    using TFrameStroke =
        std::function<void(TAlphaColor aColor, double aWidth, const QPainterPath& aShape)>;
    void InkFrame(const QRectF& aDest, double rx, double ry, double aWidth, const TFrameFill& aFill,
                  const TFrameStroke& aStroke) const;
    void DrawFrame(TQDXDraw& drw, const QRectF& aDest) const;
    void PrintFrame(TQDXDraw& drw, const QRectF& aDest) const;
    QPainterPath FramePath(const QRectF& aDest, double rx, double ry) const;

    QImage fImage;
    TFilterCache fFiltered;
};

} // namespace qdx::vcl
