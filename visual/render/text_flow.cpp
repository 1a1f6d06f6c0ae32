// Word wrap inside flowchart shapes: the width a line gets depends on the shape and, for the
// rounded and slanted ones, on how far down the line sits.

#include "runtime/core/units.h"
#include "visual/render/calc_state.h"
#include "visual/render/text_metrics.h"
#include "visual/render/text_walk.h"

#include <cmath>

namespace qdx::vcl {

using namespace detail;

namespace {

// Any quotient, root or arc sine that is not a number counts as 0.
double Num(double aValue) {
    return std::isfinite(aValue) ? aValue : 0.0;
}

int32_t TruncNum(double aValue) {
    return static_cast<int32_t>(Trunc(Num(aValue)));
}

int32_t RoundNum(double aValue) {
    return static_cast<int32_t>(RoundHalfEven(Num(aValue)));
}

class TShape {
public:
    TShape(TQDXFlowType aType, int32_t W, int32_t H, int32_t aLh, int32_t c)
        : fType(aType), fW(W), fH(H), fLh(aLh), fC(c) {
        using enum TQDXFlowType;
        fHeight = H;
        if (aType == ftDocument) fHeight = H - W / 15;
        if (aType == ftMultiDocument) {
            fStartY = W / 15;
            fHeight = H - W / 15;
        }
        if (aType == ftDatabase) fStartY = H / 20;
        if (aType == ftManualInput) fStartY = TruncNum(H / 8.0);
        fRect = aType != ftTerminator && aType != ftDecision && aType != ftPreparation &&
                aType != ftEllipse && aType != ftStart;
    }

    int32_t StartY() const { return fStartY; }
    int32_t Height() const { return fHeight; }
    bool Rect() const { return fRect; }
    TQDXFlowType Type() const { return fType; }

    int32_t Avail(int32_t Y) const {
        using enum TQDXFlowType;
        const double W = fW, H = fH, half = H / 2;
        // The distance that sets the width: from the top in the upper half, from the bottom in
        // the lower.
        const double yp = Y <= half ? Y : std::abs(H - Y - fLh);
        switch (fType) {
        case ftTerminator: {
            const double d = Y <= half ? std::abs(Y - half) : std::abs(Y + fLh - half);
            const double s = d < half ? Num(std::sqrt(half * half - d * d)) : 0.0;
            return TruncNum(2 * s) + (fW - fH);
        }
        case ftMultiDocument:
            return fW - fW / 15;
        case ftDecision:
            return TruncNum(2 * yp * (W / 2) / half) - fC;
        case ftData:
            return fW - fW / 8 - fC;
        case ftPredefined:
            return fW - 2 * (fW / 15);
        case ftManualOperation:
            return fW - fW / 4;
        case ftPreparation:
            return TruncNum(2 * yp * (W / 4) / half) + fW / 2 - fC;
        case ftEllipse: {
            const double y2 = Y <= half ? Y : Y + fLh;
            return TruncNum(2 * (W / 2) * std::cos(Num(std::asin((half - y2) / half)))) - fC;
        }
        case ftStart:
            return TruncNum(2 * yp * (W / 8) / half) + (fW - fW / 4) - fC;
        case ftStep:
        case ftEnd:
            return fW - fW / 8 - 2 * fC;
        default:
            return fW;
        }
    }

    int32_t LineX(int32_t w, int32_t Y) const {
        using enum TQDXFlowType;
        const int32_t avail = Avail(Y);
        const double W = fW, H = fH;
        switch (fType) {
        case ftMultiDocument:
            return (fW - w) / 2 - fW / 30;
        case ftData:
            return RoundNum(W / 8 + Y * (-(W / 8) / H)) + (avail - w) / 2;
        case ftStep:
        case ftEnd: {
            const double v =
                Y > H / 2 ? std::abs(H - Y) * (W / 8) / (H / 2) : (Y + fLh) * (W / 8) / (H / 2);
            return (avail - w) / 2 + RoundNum(v);
        }
        default:
            return (fW - w) / 2;
        }
    }

private:
    TQDXFlowType fType;
    int32_t fW, fH, fLh, fC;
    int32_t fStartY = 0;
    int32_t fHeight = 0;
    bool fRect = true;
};

} // namespace

int32_t TQDXCalc::CalcFlowTxtPoints(const QString& txt, const TQDXDraw*, TxtLines& fTxt,
                                    int32_t mWidth, int32_t mHeight, int32_t, int32_t aPadV,
                                    TQDXFlowType aFlowType, float aInter) {
    fTxt.clear();
    if (txt.isEmpty()) return 0;
    const TCalcState& s = CalcState();
    const auto lh = static_cast<int32_t>(RoundHalfEven(static_cast<double>(s.fLh) * aInter));
    const TShape shape(aFlowType, mWidth, mHeight, lh, s.Width(QStringLiteral("c")));

    TBoxWalk<int32_t> walk;
    walk.Width = [&s](const QString& aText) { return s.Width(aText); };
    walk.Avail = [&shape](int32_t aY) { return shape.Avail(aY); };
    walk.Place = [&](qsizetype aFirst, qsizetype aEnd, const QString& aLine, int32_t aY) {
        fTxt.push_back({static_cast<int32_t>(aFirst + 1), static_cast<int32_t>(aEnd - aFirst),
                        shape.LineX(s.Width(aLine), aY), aY});
    };
    walk.fY = shape.StartY();
    walk.fLineHeight = lh;
    walk.fHeight = shape.Height();
    walk.fPadV = aPadV;
    walk.fRect = shape.Rect();
    if (walk.Run(txt) == TWalkEnd::weTooWide) return 0;

    const int32_t Hp = shape.Height();
    if (fTxt.size() == 1) {
        TQDXTxtInf& line = fTxt.front();
        line.bY = Hp / 2 - lh / 2;
        const TQDXFlowType t = aFlowType;
        if (t == TQDXFlowType::ftData || t == TQDXFlowType::ftStep || t == TQDXFlowType::ftEnd)
            line.bX = shape.LineX(s.Width(txt), static_cast<int32_t>(line.bY));
    } else if (fTxt.size() > 1 && aFlowType != TQDXFlowType::ftTerminator &&
               aFlowType != TQDXFlowType::ftDecision) {
        const int64_t free =
            int64_t{Hp} - static_cast<int64_t>(fTxt.size()) * lh - 2 * int64_t{aPadV};
        if (free > 0)
            for (auto& line : fTxt)
                line.bY += RoundHalfEven(free / 2.0);
    }
    return Hp != 0 ? Hp : walk.fY + lh;
}

} // namespace qdx::vcl
