#include "visual/render/line_types.h"

#include "runtime/core/draw_convert.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace qdx::vcl {

namespace {

// Dash and gap lengths in millimetres; empty for solid, nothing outside the enumeration.
std::optional<std::vector<float>> Pattern(TQDLineType aType) {
    using enum TQDLineType;
    switch (aType) {
    case iiSolid:
        return std::vector<float>{};
    case ii0505:
        return std::vector<float>{0.5f, 0.5f};
    case ii11:
        return std::vector<float>{1, 1};
    case ii21:
        return std::vector<float>{2, 1};
    case ii12:
        return std::vector<float>{1, 2};
    case ii22:
        return std::vector<float>{2, 2};
    case ii31:
        return std::vector<float>{3, 1};
    case ii33:
        return std::vector<float>{3, 3};
    case ii41:
        return std::vector<float>{4, 1};
    case ii42:
        return std::vector<float>{4, 2};
    case ii44:
        return std::vector<float>{4, 4};
    case ii411:
        return std::vector<float>{4, 1, 1, 1};
    }
    return std::nullopt;
}

double ScreenLength(const TQDXDraw& drw, float aMM) {
    if (aMM == 0.5f) return drw.w05;
    if (aMM == 1) return drw.w1;
    if (aMM == 2) return drw.w2;
    if (aMM == 3) return drw.w3;
    return drw.w4;
}

// A line type's dashes start where the line starts, on screen and in every file as on paper,
// so that each dash falls where it prints; the marks of a selected or reference item (the
// editor's alone) start one pixel into their first dash.
void SetDash(TQDXDraw& drw, std::vector<double> aIntervals, double aPhase) {
    drw.kP.fIntervals = std::move(aIntervals);
    drw.kP.fPhase = aPhase;
}

} // namespace

void AdjustLineType(TQDXDraw& drw, TQDLineType aType, TQDXItemState aState) {
    drw.kP.fStyle = TPaintStyle::psStroke;
    const TQDXDrawState state = drw.State();
    if ((state == TQDXDrawState::dsLabel || state == TQDXDrawState::dsEdit) &&
        aState != TQDXItemState::isNormal) {
        // Raw pixels: the marks look the same at every resolution.
        if (aState == TQDXItemState::isSelected) SetDash(drw, {12, 6}, 1);
        if (aState == TQDXItemState::isRef) SetDash(drw, {4, 2}, 1);
        return;
    }
    const auto pattern = Pattern(aType);
    if (!pattern) return;
    if (pattern->empty()) {
        drw.kP.fIntervals.clear();
        return;
    }
    std::vector<double> intervals;
    for (const float mm : *pattern)
        intervals.push_back(ScreenLength(drw, mm));
    SetDash(drw, std::move(intervals), 0);
}

void AdjustPrintLineType(TQDXDraw& drw, float aWidth, TQDLineType aType) {
    const auto pattern = Pattern(aType);
    if (!pattern) return;
    if (pattern->empty()) {
        drw.aP.setStyle(Qt::SolidLine);
        return;
    }
    // The pattern counts in widths of the pen actually drawn (DrawBasePtoX, never thinner than
    // one printer pixel): each length in printer pixels, in double, over that very width, so
    // that the dashes a far outline lays kilometres on are the screen's, not a single precision
    // ratio's.
    const double width = drw.DrawBasePtoX(aWidth);
    if (!(width > 0) || drw.Dpix() <= 0) return;
    QList<qreal> dashes;
    for (const float mm : *pattern)
        dashes.append(qdx::detail::PixelsFromMM(mm, drw.Dpix()) / std::max(width, 1.0));
    drw.aP.setDashPattern(dashes);
}

std::vector<float> LineTypePattern(TQDLineType aType) {
    return Pattern(aType).value_or(std::vector<float>{});
}

void AdjustPrintRoundCap(TQDXDraw& drw) {
    const Qt::PenCapStyle cap = drw.aConf.fRound ? Qt::RoundCap : Qt::FlatCap;
    drw.aP.setCapStyle(cap);
}

} // namespace qdx::vcl
