// Word wrap inside flowchart shapes: the width a line gets depends on the shape and, for the
// rounded and slanted ones, on how far down the line sits.

#include "runtime/core/units.h"
#include "visual/render/calc_state.h"
#include "visual/render/flow_shape.h"
#include "visual/render/text_metrics.h"
#include "visual/render/text_walk.h"

namespace qdx::vcl {

using namespace detail;

// Measures with the font that TQDXCalc::FontSettings last made current on this thread, so that
// call has to come first. TBoxWalk breaks the text, asking the shape for the width at each line's
// top, and the lines are centred in height afterwards.
int32_t TQDXCalc::CalcFlowTxtPoints(const QString& txt, const TQDXDraw*, TxtLines& fTxt,
                                    int32_t mWidth, int32_t mHeight, int32_t, int32_t aPadV,
                                    TQDXFlowType aFlowType, float aInter) {
    fTxt.clear();
    if (txt.isEmpty()) return 0;
    const TCalcState& s = CalcState();
    const int64_t lh = LineHeight(s.fLh, aInter);
    const TFlowShape shape(aFlowType, mWidth, mHeight, lh, s.Width(QStringLiteral("c")));

    TBoxWalk<int64_t> walk;
    walk.Width = [&s](const QString& aText) { return s.Width(aText); };
    walk.Avail = [&shape](int64_t aY) { return shape.Avail(aY); };
    walk.Place = [&](qsizetype aFirst, qsizetype aEnd, const QString& aLine, int64_t aY) {
        fTxt.push_back({static_cast<int32_t>(aFirst + 1), static_cast<int32_t>(aEnd - aFirst),
                        shape.LineX(s.Width(aLine), aY), aY});
    };
    // Without Lower a first word wider than its line ends the walk and the result is 0; with it
    // the line moves down to where the shape is wide enough.
    if (!shape.Rect())
        walk.Lower = [&shape, aPadV](int64_t aY, int64_t aWidth) {
            return shape.FirstLine(aY, aWidth, aPadV);
        };
    walk.fY = shape.StartY();
    walk.fLineHeight = lh;
    walk.fHeight = shape.Height();
    walk.fPadV = aPadV;
    if (walk.Run(txt) == TWalkEnd::weTooWide) return 0;

    const int64_t Hp = shape.Height();
    if (fTxt.size() == 1) {
        TQDXTxtInf& line = fTxt.front();
        line.bY = Hp / 2 - lh / 2;
        // These shapes take the left edge again because LineX depends on the height and the line
        // has just moved.
        const TQDXFlowType t = aFlowType;
        if (t == TQDXFlowType::ftData || t == TQDXFlowType::ftStep || t == TQDXFlowType::ftEnd)
            line.bX = shape.LineX(s.Width(txt), line.bY);
    } else if (fTxt.size() > 1 && aFlowType != TQDXFlowType::ftTerminator &&
               aFlowType != TQDXFlowType::ftDecision) {
        // With Hp 1000, three lines of 200 and a padding of 50, 300 is free and each line moves
        // down 150.
        const int64_t free = Hp - static_cast<int64_t>(fTxt.size()) * lh - 2 * int64_t{aPadV};
        if (free > 0)
            for (auto& line : fTxt)
                line.bY += RoundHalfEven(static_cast<double>(free) / 2.0);
    }
    return ClampToInt32(Hp != 0 ? Hp : walk.fY + lh);
}

} // namespace qdx::vcl
