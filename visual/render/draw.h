#pragma once

// The render context every Draw and Print receives (typed as the runtime's drawing target).
// The view that paints owns the painters it points to and fills the context before each pass.

#include "runtime/core/draw_target.h"
#include "runtime/core/records.h"
#include "visual/render/paint.h"

#include <QBrush>
#include <QPen>
#include <QString>
#include <QTransform>
#include <cstdint>

class QPainter;

namespace qdx::vcl {

class TQDXDraw : public TQDXBaseDraw {
public:
    TQDXDraw();

    // Printer pass: the printer's painter (text and transformed text).
    QPainter* aC = nullptr;
    // Loaded by printing renderers before rotated or scaled text, reset afterwards.
    QTransform xM;
    // The page's own transform on the printer's painter (the printer's offsets): text placed
    // through xM lies under it like everything else on the page.
    QTransform xPage;
    // Screen and export passes: the target of every Draw.
    QPainter* kC = nullptr;
    TQDXPaint kP;
    // Printer pass: the target of every Print, with its pen and brush.
    QPainter* aG = nullptr;
    QPen aP;
    QBrush aB;
    // In-place text editing: caret as characters before it, -1 for none.
    int32_t aPos = 0;
    // Working values of the symbol renderer.
    float aPosx = 0, aPosy = 0;
    int32_t aPosIx = 0, aPosIy = 0;
    float aMaxX = 0, aMaxY = 0;
    QString aTxt;
    TQDXDrawConf aConf;
    float aW = 0, aH = 0, aHT = 0, aHH = 0, aFH = 0, aFE = 0, aFP = 0;
    // 0.5, 1, 2, 3 and 4 mm in device pixels: the dash lengths of the line types, in double, as
    // a far outline's dashes need them (a pattern in single precision drifts by whole dashes
    // over kilometres).
    double w05 = 0, w1 = 0, w2 = 0, w3 = 0, w4 = 0;
    bool aDrawLinkPto = false;
    TAlphaColor aLinkPoint = 0;
    bool aFocused = false;
    int32_t aSelStart = 0, aSelEnd = 0;

    void ResetMatrix(TQDXDrawState aState);
    void ResetText();

    // The paint, the printer's pen and brush as the pass has set them up become what each item
    // starts from; a view calls it once its pass is set up. Before the first call items start
    // from whatever is there. The screen painter's anti-aliasing follows the paint at every
    // item; the painters' other state (transform, clip, font, modes) is each renderer's to put
    // back as it found it: reading it back before every item would slow the editor's pass
    // measurably.
    void StartItems();
    // The paint (with the screen painter's anti-aliasing), the printer's pen and brush and xM as
    // the pass set them up: each item gets them (ItemBegins), and so does each part of a
    // composite that draws as an item would (a table's cells, a symbol's elements, a flowchart
    // shape's text).
    void FreshPens();
    void ItemBegins() override { FreshPens(); }
    // Fills w05..w4 from the vertical resolution: the line types' lengths in the item's units at
    // any zoom or scale, a dash shorter than a pixel too, so that a dash falls where it prints.
    void SetDashLengths();

    // Device pixels to base units, never negative.
    int32_t BaseValueX(float aPoints) const;
    int32_t BaseValueY(float aPoints) const;
    // Base units to device pixels.
    float DrawValueX(int32_t aBaseValue) const;
    float DrawValueY(int32_t aBaseValue) const;

private:
    bool fStarted = false;
    TQDXPaint fStartPaint;
    QPen fStartPen;
    QBrush fStartBrush;
};

// Every item is handed the visual library's context, typed as the runtime's target.
inline TQDXDraw& AsDraw(TQDXBaseDraw& aDraw) {
    return static_cast<TQDXDraw&>(aDraw);
}

} // namespace qdx::vcl
