#pragma once

#include "runtime/geometry/float_records.h"
#include "runtime/items/nutri.h"
#include "visual/renderers/renderer.h"

#include <array>

namespace qdx::vcl {

class TQDXDraw;

// Where the parts of a Nutri-Score badge lie on a device.
struct TNutriFrame {
    // The panel inside the margin, where the title band starts.
    TRectF fPanel;
    // The title's em; not above 0 when there is no room for it.
    float fTitleSize = 0;
    // The cells A to E, unenlarged, and their side; no cells when it is not above 0.
    std::array<TRectF, 5> fCells{};
    float fSide = 0;
    // How much the current cell grows on every side, and the letters' em.
    float fGrow = 0;
    float fLetterSize = 0;
};

// The grade badge: an item box, an optional title band and five letter cells, the current
// letter's cell enlarged and drawn last.
class TQDXNutriScore : public TQDXRenderer<TQDXNutriScore, TQDXBaseNutri> {
public:
    using TQDXRenderer::TQDXRenderer;

    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;

private:
    // The frame in the item box aBox (device units). Margin, gap and value gap are millimetres
    // whatever the label's unit.
    TNutriFrame Frame(const TRectF& aBox, const TQDXBaseDraw& drw) const;
    // The current cell, 0 to 4 for A to E; -1 for a letter outside them.
    static int CellOf(QChar aLetter);
    void DrawTitle(TQDXDraw& drw, const TNutriFrame& aFrame) const;
    void DrawCell(TQDXDraw& drw, int aCell, const TRectF& aRect, bool aCurrent,
                  float aLetterSize) const;
    void PrintTitle(TQDXDraw& drw, const TNutriFrame& aFrame) const;
    void PrintCell(TQDXDraw& drw, int aCell, const TRectF& aRect, bool aCurrent,
                   float aLetterSize) const;
    // The title reads along the band: turned a quarter more in the second style.
    TQDXAngle TitleTurn() const;
    // Both targets draw the cells in the same order: the others first, the current one grown.
    template <class TCellFn>
    void EachCell(const TNutriFrame& aFrame, QChar aLetter, TCellFn aFn) const;
};

} // namespace qdx::vcl
