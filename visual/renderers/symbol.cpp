// The placed symbol on both targets: its layer's style as the first drawing state and the
// placement of the definition's pixels; the elements are interpreted in symbol_draw.cpp.

#include "visual/renderers/symbol.h"

#include "runtime/model/layer.h"
#include "runtime/symbols/base_lib_symbol.h"
#include "visual/render/painter_save.h"

#include <QPainter>

namespace qdx::vcl {

void TQDXSymbol::IniConf(TQDXDraw& dr) const {
    const TQDXLayer* layer = Layer();
    if (layer == nullptr) {
        dr.aConf.Reset();
        return;
    }
    dr.aConf.Ini(layer->Color(), layer->BackColor(), layer->Fill(), layer->LineType(),
                 layer->GetPenWidth());
    dr.aConf.IniFont(layer->FontColor(), layer->Bold(), layer->Italic(), layer->Underline(),
                     layer->FontName(), layer->GetFontHeight(), 1.0f);
}

QTransform TQDXSymbol::Placement(const TQDXDraw& dr, double aX, double aY) const {
    // The model places a definition point s at P + I + R·k·(s − I) in base units; the
    // definition's own conversion may leave the drawing scale out, which SvgScale makes up.
    const TQDXPto p = GetPoint(1);
    const int64_t ix = fSymbol->BInsertX(), iy = fSymbol->BInsertY();
    QTransform t;
    t.translate(aX + dr.GetDrawX(p.bX() + ix), aY + dr.GetDrawY(p.bY() + iy));
    t.rotate(GetAngleDeg());
    t.scale(SvgScale(), SvgScale());
    t.translate(-fSymbol->DrawX(ix, dr), -fSymbol->DrawY(iy, dr));
    return t;
}

void TQDXSymbol::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& dr = AsDraw(aDraw);
    if (dr.kC == nullptr || fSymbol == nullptr) return;
    IniConf(dr);
    TPainterSave save(*dr.kC);
    dr.kC->setTransform(Placement(dr, dr.DSX(), dr.DSY()), true);
    DrawSymbol(dr, fSymbol, SvgScale());
}

void TQDXSymbol::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& dr = AsDraw(aDraw);
    if (dr.aG == nullptr || fSymbol == nullptr) return;
    IniConf(dr);
    TPainterSave save(*dr.aG);
    dr.aG->setTransform(Placement(dr, dr.DX(), dr.DY()), true);
    PrintSymbol(dr, fSymbol, SvgScale());
}

} // namespace qdx::vcl
