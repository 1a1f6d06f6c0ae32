/*
 * Puts a terminator on both ends of a chain, on the screen through ScreenPoint and on paper
 * through PrintPoint. Each function wraps the work for one end in a lambda and runs it for the
 * first point, then for the last, handing over the neighbouring point to give the direction. The
 * screen version takes the outline colour as an argument, the printed one leaves the pen alone.
 */
#include "visual/renderers/shared/end_terminators.h"

#include "runtime/core/units.h"
#include "visual/render/colors.h"
#include "visual/render/terminators.h"
#include "visual/renderers/shared/device_points.h"

namespace qdx::vcl {

void DrawEndTerminators(TQDXDraw& drw, const TQDXTerminators& aTerm, TAlphaColor aColor,
                        const TChainEnds& aEnds) {
    const auto end = [&](TQDXTermType aType, TAlphaColor aFill, float aSize, const TQDXPto& aAt,
                         const TQDXPto& aFrom) {
        const QPointF p = ScreenPoint(aAt, drw), q = ScreenPoint(aFrom, drw);
        DrawTermType(drw, aType, aColor, aFill, HalfTermSize(aSize, drw), static_cast<float>(p.x()),
                     static_cast<float>(p.y()), static_cast<float>(q.x()),
                     static_cast<float>(q.y()), kItemTermOpening, false);
    };
    end(aTerm.GetFromType(), aTerm.GetFromColor(), aTerm.GetSizeFrom(), aEnds.fFirst,
        aEnds.fSecond);
    end(aTerm.GetToType(), aTerm.GetToColor(), aTerm.GetSizeTo(), aEnds.fLast, aEnds.fBeforeLast);
}

void PrintEndTerminators(TQDXDraw& drw, const TQDXTerminators& aTerm, const TChainEnds& aEnds) {
    const auto end = [&](TQDXTermType aType, TAlphaColor aFill, float aSize, const TQDXPto& aAt,
                         const TQDXPto& aFrom) {
        // Leaving before the brush is set means an end without a terminator does not touch it.
        // After the call the brush holds the fill of the last end drawn.
        if (aType == TQDXTermType::ttNone) return;
        drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(aFill)));
        PrintTermType(drw, aType, PrintPoint(aAt, drw), PrintPoint(aFrom, drw),
                      HalfTermSize(aSize, drw), kItemTermOpening, false);
    };
    end(aTerm.GetFromType(), aTerm.GetFromColor(), aTerm.GetSizeFrom(), aEnds.fFirst,
        aEnds.fSecond);
    end(aTerm.GetToType(), aTerm.GetToColor(), aTerm.GetSizeTo(), aEnds.fLast, aEnds.fBeforeLast);
}

} // namespace qdx::vcl
