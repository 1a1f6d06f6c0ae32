#pragma once

// The circle and the ellipse: the same drawing of the oval in the box between points 1 and 2.

#include "runtime/items/circle.h"
#include "runtime/items/ellipse.h"
#include "visual/render/draw.h"
#include "visual/renderers/renderer.h"

namespace qdx::vcl {

// An oval in a box, as a path either target draws.
QPainterPath OvalPath(const QRectF& aBox);
void DrawOval(TQDXDraw& drw, const TQDXRoundItem& aItem);
void PrintOval(TQDXDraw& drw, const TQDXRoundItem& aItem);

template <class TSelf, class TModel> class TQDXOvalRenderer : public TQDXRenderer<TSelf, TModel> {
public:
    using TQDXRenderer<TSelf, TModel>::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override {
        if (AsDraw(aDraw).kC != nullptr) DrawOval(AsDraw(aDraw), *this);
    }
    void Print(TQDXBaseDraw& aDraw) override {
        if (AsDraw(aDraw).aG != nullptr) PrintOval(AsDraw(aDraw), *this);
    }
};

class TQDXCircle : public TQDXOvalRenderer<TQDXCircle, TQDXBaseCircle> {
public:
    using TQDXOvalRenderer::TQDXOvalRenderer;
};

class TQDXEllipse : public TQDXOvalRenderer<TQDXEllipse, TQDXBaseEllipse> {
public:
    using TQDXOvalRenderer::TQDXOvalRenderer;
};

} // namespace qdx::vcl
