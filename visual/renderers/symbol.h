#pragma once

#include "runtime/items/symbol.h"
#include "visual/render/draw.h"
#include "visual/renderers/renderer.h"

#include <QPainterPath>

namespace qdx {
class TQDXSymPolyline;
class TQDXSymSector;
class TQDXSymBezier;
} // namespace qdx

namespace qdx::vcl {

// A placed library symbol. Its definition's elements are interpreted one by one with a running
// drawing state (the context's aConf) that starts from the item's layer.
class TQDXSymbol : public TQDXRenderer<TQDXSymbol, TQDXBaseSymbol> {
public:
    using TQDXRenderer::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;

    // Draws the elements of aSymbol on dr.kC from the state already in dr.aConf. aScale is the
    // scale the caller applied to the painter; unscaled pens are divided by it.
    static void DrawSymbol(TQDXDraw& dr, const TQDXBaseLibSymbol* aSymbol, float aScale);
    // The same on dr.aG under its current transform: paper shows what the screen does, but for
    // the connection points, which never print.
    static void PrintSymbol(TQDXDraw& dr, const TQDXBaseLibSymbol* aSymbol, float aScale);

    static QPainterPath GetPathPolyline(const TQDXDraw& dr, const TQDXSymPolyline& aElement);
    static QPainterPath GetPathSector(const TQDXDraw& dr, const TQDXSymSector& aElement);
    static QPainterPath GetPathBezier(const TQDXDraw& dr, const TQDXSymBezier& aElement);

private:
    // The layer's style as the first state of the interpreter.
    void IniConf(TQDXDraw& dr) const;
    // Definition pixels to target pixels: P + I, turned, scaled, then back by I.
    QTransform Placement(const TQDXDraw& dr, double aX, double aY) const;
};

} // namespace qdx::vcl
