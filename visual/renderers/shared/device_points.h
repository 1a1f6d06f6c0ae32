#pragma once

// Where an item's points land on the target: screen points carry the float offsets DSX/DSY,
// printed points the unrounded position plus the integer offsets DX/DY. Both in double: an
// outline kilometres long keeps its far corners to a fraction of a pixel, so that the lengths
// its dashes are laid along are the same on the screen and on paper.

#include "runtime/core/draw_convert.h"
#include "runtime/core/records.h"
#include "runtime/model/base_item.h"
#include "visual/render/draw.h"

#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qdx::vcl {

// Base units on the target, unrounded (TQDXPto::DrawX in double).
inline double DeviceUnits(int64_t aBase, int32_t aDrawScale, int32_t aDpi) {
    const int32_t div = qdx::detail::ScaledInch(aDrawScale);
    return div == 0 ? 0.0 : static_cast<double>(aBase) / div * aDpi;
}

inline QPointF ScreenPoint(const TQDXPto& p, const TQDXDraw& drw) {
    return {DeviceUnits(p.bX(), drw.DrawScale(), drw.Dpix()) + drw.DSX(),
            DeviceUnits(p.bY(), drw.DrawScale(), drw.Dpiy()) + drw.DSY()};
}

inline QPointF PrintPoint(const TQDXPto& p, const TQDXDraw& drw) {
    return {DeviceUnits(p.bX(), drw.DrawScale(), drw.Dpix()) + drw.DX(),
            DeviceUnits(p.bY(), drw.DrawScale(), drw.Dpiy()) + drw.DY()};
}

// The same as whole printer pixels.
inline QPointF PrintPixel(const TQDXPto& p, const TQDXDraw& drw) {
    return QPointF(static_cast<double>(p.PrintX(drw) + drw.DX()),
                   static_cast<double>(p.PrintY(drw) + drw.DY()));
}

// The box between an item's points 1 and 2 on each target.
inline QRectF ScreenBox(const TQDXBaseItem& aItem, const TQDXDraw& drw) {
    return QRectF(ScreenPoint(aItem.GetPoint(1), drw), ScreenPoint(aItem.GetPoint(2), drw));
}

inline QRectF PrintBox(const TQDXBaseItem& aItem, const TQDXDraw& drw) {
    return QRectF(PrintPoint(aItem.GetPoint(1), drw), PrintPoint(aItem.GetPoint(2), drw));
}

// Printer pixels as the 32-bit arithmetic of printed texts takes them: whatever lies farther than
// some hundred thousand pixels is off any sheet, and a few such positions and sizes add up within
// 32 bits.
constexpr int64_t kFarPrintPixels = int64_t{1} << 27;

inline int32_t PrintPixels(int64_t aValue) {
    return static_cast<int32_t>(std::clamp(aValue, -kFarPrintPixels, kFarPrintPixels));
}

inline int32_t PrintPixels(double aValue) {
    const auto far = static_cast<double>(kFarPrintPixels);
    return std::isnan(aValue) ? 0
                              : static_cast<int32_t>(std::lround(std::clamp(aValue, -far, far)));
}

} // namespace qdx::vcl
